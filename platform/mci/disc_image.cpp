#include "platform/mci/disc_image.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/mci/cue_sheet.h"
#include "platform/mci/sheet_audio.h"
#include "platform/regular_file.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr std::uintmax_t kLargestSheet = 1 << 20;

constexpr int kNotRegularText = 950;    // ": it is %s, not a regular file"
constexpr int kNamedFileText = 951;     // "The file \"%s\" named in the sheet cannot be opened%s."
constexpr int kFileReasonText = 952;    // "The file \"%s\" %s"
constexpr int kUnreadableText = 953;    // "The disc image \"%s\" cannot be read%s."
constexpr int kOutOfOrderText = 954;    // "In the CUE sheet, track %d starts before ..."
constexpr int kShorterText = 955;       // "The file \"%s\" is shorter than the CUE sheet says ..."
constexpr int kTooLongText = 956;       // "The disc image is too long."
constexpr int kDamagedSheetText = 957;  // "The CUE sheet \"%s\" is damaged. %s"

// A data track the image holds no sectors of (a ripper leaves it out) is kept in the table of
// contents, as on the disc, with the shortest length a track may have: 4 seconds.
constexpr std::int32_t kUnreadDataFrames = 4 * 75;

// ": it is a named pipe, not a regular file" when that is why a file was not opened.
std::string WhyNotOpened(const OpenedFile& file) {
    const std::string other = DescribeOtherFileType(file.type);
    return other.empty() ? std::string() : FormatText(LoadString(kNotRegularText), other.c_str());
}

// A name as the sheet writes it, from the sheet's folder. Sheets written on Windows separate
// folders with backslashes; on this system a backslash may be part of a name, so the name as
// written is taken when something stands there.
std::filesystem::path SheetFilePath(const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path written = folder / name;
    if (name.find('\\') == std::string::npos ||
        FileTypeAt(written) != std::filesystem::file_type::not_found)
        return written;
    std::string slashed = name;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    return folder / slashed;
}

std::unique_ptr<SheetAudio> OpenSheetFile(const std::filesystem::path& folder, const CueFile& file,
                                          std::string& error) {
    const OpenedFile opened = OpenRegularFile(SheetFilePath(folder, file.name));
    if (opened.descriptor < 0) {
        error =
            FormatText(LoadString(kNamedFileText), file.name.c_str(), WhyNotOpened(opened).c_str());
        return nullptr;
    }
    std::string why;
    auto audio = OpenSheetAudio(opened.descriptor, opened.bytes, file.type, why);
    if (!audio) error = FormatText(LoadString(kFileReasonText), file.name.c_str(), why.c_str());
    return audio;
}

// The whole sheet, or an error text.
bool ReadSheet(const std::filesystem::path& cueSheet, std::string& text, std::string& error) {
    const OpenedFile opened = OpenRegularFile(cueSheet);
    bool ok = opened.descriptor >= 0 && opened.bytes <= kLargestSheet;
    text.resize(ok ? opened.bytes : 0);
    std::size_t got = 0;
    while (ok && got < text.size()) {
        const ssize_t n = ::read(opened.descriptor, text.data() + got, text.size() - got);
        if (n == 0) break;
        ok = n > 0;
        if (ok) got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    if (opened.descriptor >= 0) ::close(opened.descriptor);
    if (!ok) {
        error =
            FormatText(LoadString(kUnreadableText), cueSheet.c_str(), WhyNotOpened(opened).c_str());
    }
    return ok;
}

// The sheet's names in UTF-8, whichever of it or Windows-1252 the sheet was written in.
CdText SheetCdText(const CueSheet& sheet) {
    const auto utf8 = [](const CdTextEntry& entry) {
        CdTextEntry read(CdTextField(entry.performer), CdTextField(entry.title));
        read.songwriter = CdTextField(entry.songwriter);
        read.composer = CdTextField(entry.composer);
        read.arranger = CdTextField(entry.arranger);
        read.message = CdTextField(entry.message);
        read.code = CdTextField(entry.code);
        return read;
    };
    CdText text(utf8(sheet.text), {});
    text.genre = CdTextField(sheet.genre);
    text.discId = CdTextField(sheet.discId);
    for (const CueTrack& track : sheet.tracks) text.tracks.push_back(utf8(track.text));
    return text;
}

// Where the tracks lie on the disc and where each stretch of it comes from. A track's area
// runs from its first index to the next track's first index in the same file, or to the end
// of the file; an INDEX 00 left in the file before its INDEX 01's makes the area begin with
// the rest of that file.
bool LayOutDisc(const CueSheet& sheet, const std::vector<std::unique_ptr<SheetAudio>>& files,
                DiscLayout& layout,
                std::vector<DiscImage::Extent>& extents, std::string& error) {
    std::int32_t cursor = kFirstTrackFrame;
    std::size_t fileInUse = sheet.files.size();  // of the piece before
    std::uint64_t byteStart = 0;                 // of the next piece in that file
    std::int32_t lastIndex = 0;                  // offset of the last index seen in that file
    for (std::size_t t = 0; t < sheet.tracks.size(); ++t) {
        const CueTrack& track = sheet.tracks[t];
        if (track.pregapFrames > 0)
            extents.push_back({cursor, track.pregapFrames, -1, 0, 0, kAudioFrameBytes});
        cursor += track.pregapFrames;
        const CueIndex& start = CueSheet::Start(track);
        for (const std::size_t file : {track.indexes.front().file, start.file}) {
            // The gap at the end of the file before, or the area from its first index here.
            const bool gapPiece = file != start.file;
            const std::int32_t from =
                file == track.indexes.front().file ? CueSheet::FirstOffset(track) : 0;
            if (file != fileInUse) {
                fileInUse = file;
                byteStart = std::uint64_t(from) * track.sectorBytes;
            } else if (from < lastIndex) {
                error = FormatText(LoadString(kOutOfOrderText), track.number);
                return false;
            }
            for (const CueIndex& index : track.indexes)
                if (index.file == file) lastIndex = index.frame;
            const std::uint64_t fileBytes = files[file]->Bytes();
            const std::string shorter =
                FormatText(LoadString(kShorterText), sheet.files[file].name.c_str(), track.number);
            const bool nextHere =
                t + 1 < sheet.tracks.size() && sheet.tracks[t + 1].indexes.front().file == file;
            const std::int32_t startInPiece = gapPiece ? 0 : start.frame - from;
            const bool unread = !gapPiece && !track.audio && !nextHere &&
                                byteStart + std::uint64_t(startInPiece) * track.sectorBytes >=
                                    fileBytes;
            std::int64_t frames;
            if (nextHere) {
                frames = CueSheet::FirstOffset(sheet.tracks[t + 1]) - from;
            } else if (unread) {
                frames = startInPiece + kUnreadDataFrames;
            } else {
                if (byteStart > fileBytes) {
                    error = shorter;
                    return false;
                }
                const std::uint64_t left = fileBytes - byteStart;
                frames = std::int64_t((left + track.sectorBytes - 1) / track.sectorBytes);
            }
            if (!gapPiece && frames <= startInPiece) {
                error = shorter;
                return false;
            }
            if (cursor + frames + track.postgapFrames > INT32_MAX / 1000) {
                error = LoadString(kTooLongText);
                return false;
            }
            if (!gapPiece) layout.tracks.push_back({cursor + startInPiece, track.audio});
            const auto pieceFrames = static_cast<std::int32_t>(frames);
            if (pieceFrames > 0)
                extents.push_back({cursor, pieceFrames, unread ? -1 : static_cast<int>(file),
                                   byteStart, fileBytes, track.sectorBytes});
            cursor += pieceFrames;
            byteStart += std::uint64_t(pieceFrames) * track.sectorBytes;
            if (!gapPiece) break;
        }
        if (track.postgapFrames > 0)
            extents.push_back({cursor, track.postgapFrames, -1, 0, 0, kAudioFrameBytes});
        cursor += track.postgapFrames;
    }
    layout.leadOutFrame = cursor;
    return true;
}

}  // namespace

std::unique_ptr<DiscImage> DiscImage::Open(const std::filesystem::path& cueSheet,
                                           std::string& error) {
    std::string text;
    if (!ReadSheet(cueSheet, text, error)) return nullptr;
    const CueParseResult parsed = ParseCueSheet(text);
    if (!parsed.sheet) {
        error = FormatText(LoadString(kDamagedSheetText), cueSheet.c_str(), parsed.error.c_str());
        return nullptr;
    }
    const CueSheet& sheet = *parsed.sheet;

    std::unique_ptr<DiscImage> image(new DiscImage);
    for (const CueFile& file : sheet.files) {
        image->files_.push_back(OpenSheetFile(cueSheet.parent_path(), file, error));
        if (!image->files_.back()) return nullptr;
    }

    if (!LayOutDisc(sheet, image->files_, image->layout_, image->extents_, error)) return nullptr;
    image->text_ = SheetCdText(sheet);
    return image;
}

DiscImage::~DiscImage() = default;

bool DiscImage::ReadExtent(const Extent& extent, std::int32_t skip, std::int32_t take,
                           char* out) const {
    // Audio frames lie back to back; data sectors of other sizes are only read here by
    // mistake, so each gives its own bytes, zero-padded to a frame.
    const bool packed = extent.sectorBytes == kAudioFrameBytes;
    const std::int32_t pieces = packed ? 1 : take;
    const std::uint64_t pieceBytes =
        packed ? std::uint64_t(take) * kAudioFrameBytes : std::uint64_t(extent.sectorBytes);
    for (std::int32_t i = 0; i < pieces; ++i) {
        const std::uint64_t at = extent.byteOffset + std::uint64_t(skip + i) * extent.sectorBytes;
        if (at >= extent.fileBytes) break;
        const std::uint64_t want =
            std::min({pieceBytes, extent.fileBytes - at,
                      std::uint64_t(packed ? pieceBytes : kAudioFrameBytes)});
        if (!files_[std::size_t(extent.file)]->Read(at, static_cast<std::size_t>(want),
                                                    out + std::size_t(i) * kAudioFrameBytes))
            return false;
    }
    return true;
}

bool DiscImage::ReadAudio(std::int32_t frame, std::int32_t count, char* out) const {
    if (frame < kFirstTrackFrame || count < 0 || frame + count > layout_.leadOutFrame) return false;
    std::memset(out, 0, std::size_t(count) * kAudioFrameBytes);
    auto extent =
        std::upper_bound(extents_.begin(), extents_.end(), frame,
                         [](std::int32_t f, const Extent& e) { return f < e.firstFrame; });
    if (extent != extents_.begin()) --extent;
    while (count > 0 && extent != extents_.end()) {
        const std::int32_t skip = frame - extent->firstFrame;
        const std::int32_t take = std::min(count, extent->frames - skip);
        if (take <= 0) return false;
        if (extent->file >= 0 && !ReadExtent(*extent, skip, take, out)) return false;
        out += std::size_t(take) * kAudioFrameBytes;
        frame += take;
        count -= take;
        ++extent;
    }
    return count == 0;
}

}  // namespace tunedex
