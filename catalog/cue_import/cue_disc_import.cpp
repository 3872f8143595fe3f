#include "catalog/cue_import/cue_disc_import.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "catalog/record/record_buffer.h"
#include "catalog/storage/catalog_storage.h"
#include "platform/mci/disc_image.h"
#include "platform/mci/disc_time.h"
#include "platform/utf8_text.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

namespace fs = std::filesystem;

constexpr int kNoAudioTrackText = 795;  // "the disc has no audio track."

bool IsCueSheetName(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".cue";
}

// Among many sheets, a problem names the one it is about.
std::string ProblemOfSheet(const fs::path& sheet, const std::string& problem) {
    return problem.find(sheet.string()) != std::string::npos ? problem : sheet.string() + ": " + problem;
}

std::string NameOr(const std::string& utf8, const std::string& fallback) {
    return StoredTextFromUtf8(utf8.empty() ? fallback : utf8);
}

}  // namespace

std::vector<fs::path> FindCueSheets(const fs::path& folder) {
    std::vector<fs::path> sheets;
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied,
                                          error);
    for (const fs::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
        std::error_code typeError;
        if (walk->is_regular_file(typeError) && IsCueSheetName(walk->path()))
            sheets.push_back(walk->path());
    }
    std::sort(sheets.begin(), sheets.end());
    return sheets;
}

DiscKey DiscKeyOfLayout(const DiscLayout& layout) {
    const int tracks = static_cast<int>(layout.tracks.size());
    std::array<std::int32_t, kKeyTrackLengths> lengths{};
    for (int t = 1; t <= std::min<int>(tracks, kKeyTrackLengths); ++t)
        lengths[static_cast<size_t>(t - 1)] = TrackLengthMs(layout, t);
    return MakeDiscKey(DiscLengthMs(layout), static_cast<std::int16_t>(tracks), lengths);
}

std::string RecordOfCueDisc(const DiscLayout& layout, const CdText& text, const fs::path& sheet,
                            const std::string& category, const std::string& purchaseDate) {
    const size_t trackCount = layout.tracks.size();
    std::vector<std::string> names(trackCount);
    // Each name gets an equal share of what the program writes, never more than 50 bytes.
    const size_t share = std::min(kTrackNameLimit,
                                  (kMaxSavedRecordLength - kTrackNamesOffset) / std::max<size_t>(trackCount, 1) - 1);
    for (size_t t = 0; t < trackCount && t < text.tracks.size(); ++t)
        names[t] = CutStoredText(StoredTextFromUtf8(text.tracks[t].title), share);
    std::string record(kMaxSavedRecordLength, '\0');
    WriteFormatVersion(record.data(), kRecordFormatVersion);
    WriteDiscKey(record.data(), DiscKeyOfLayout(layout));
    WriteTextField(record.data(), kArtistOffset, kArtistSize,
                   NameOr(text.disc.performer, sheet.parent_path().filename().string()));
    WriteTextField(record.data(), kTitleOffset, kTitleSize,
                   NameOr(text.disc.title, sheet.stem().string()));
    WriteTextField(record.data(), kCategoryOffset, kCategorySize, category);
    WriteTextField(record.data(), kPurchaseDateOffset, kPurchaseDateSize, purchaseDate);
    record.resize(WriteTrackNames(record.data(), record.size(), names));
    return record;
}

CueImportSummary AddDiscsFromCueSheets(const std::string& baseName,
                                       const std::vector<fs::path>& sheets,
                                       const std::string& category,
                                       const std::string& purchaseDate, ProgressMeter* progress) {
    CueImportSummary summary;
    CatalogStorage storage;
    if (OpenCatalog(storage, baseName) != 0) return summary;
    summary.catalogOpened = true;
    const RecordBuffer buffer = TakeRecordBuffer(storage.catalogHandle);
    for (size_t s = 0; buffer && s < sheets.size(); ++s) {
        const fs::path& sheet = sheets[s];
        std::string error;
        const std::unique_ptr<DiscImage> image = DiscImage::Open(sheet, error);
        if (image && image->Layout().tracks.size() == 1 && !image->Layout().tracks[0].audio)
            error = LoadString(kNoAudioTrackText);
        if (!image || !error.empty()) {
            ++summary.unreadable;
            summary.problems.push_back(ProblemOfSheet(sheet, error));
        } else {
            const std::string record =
                RecordOfCueDisc(image->Layout(), image->Text(), sheet, category, purchaseDate);
            std::copy(record.begin(), record.end(), buffer.get());
            const int16_t added = bt3VlAdd(storage.catalogHandle, buffer.get(),
                                           static_cast<int16_t>(record.size()));
            if (added > 0) {
                ++summary.added;
            } else if (added == 0) {
                ++summary.present;
            } else {
                ++summary.unreadable;
                summary.problems.push_back(ProblemOfSheet(sheet, bt3ErrText()));
            }
        }
        if (progress) progress->Advance(static_cast<int64_t>(s + 1), static_cast<int64_t>(sheets.size()));
    }
    CloseCatalog(storage);
    return summary;
}

}  // namespace tunedex
