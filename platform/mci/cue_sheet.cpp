#include "platform/mci/cue_sheet.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "resources/string_table.h"

namespace tunedex {
namespace {

// Why a sheet is refused; the line's number is put before the reason.
constexpr int kLineText = 958;              // "Line %d: %s"
constexpr int kNoTrackText = 959;           // "The sheet has no TRACK."
constexpr int kOpenQuoteText = 960;         // "a quotation mark is not closed."
constexpr int kUnknownCommandText = 961;    // "unknown command \"%s\"."
constexpr int kFileWordsText = 962;         // "FILE needs a name and a type."
constexpr int kFileTypeText = 963;          // "file type \"%s\" is not supported ..."
constexpr int kTrackBeforeFileText = 964;   // "TRACK before any FILE."
constexpr int kTrackWordsText = 965;        // "TRACK needs a number and a mode."
constexpr int kTrackNumberText = 966;       // "track number \"%s\" is not 1 to 99."
constexpr int kTrackOrderText = 967;        // "track numbers must increase."
constexpr int kTrackModeText = 968;         // "track mode \"%s\" is not supported."
constexpr int kIndexOutsideText = 969;      // "INDEX outside a TRACK."
constexpr int kIndexWordsText = 970;        // "INDEX needs a number and a time."
constexpr int kIndexNumberText = 971;       // "index number \"%s\" is not 0 to 99."
constexpr int kTimeText = 972;              // "time \"%s\" is not mm:ss:ff."
constexpr int kIndexOrderText = 973;        // "indexes must increase."
constexpr int kGapOutsideText = 974;        // "a gap outside a TRACK."
constexpr int kGapWordsText = 975;          // "a gap needs one time."
constexpr int kPregapAfterIndexText = 976;  // "PREGAP after an INDEX."
constexpr int kNoIndex01Text = 977;         // "track %d has no INDEX 01."
constexpr int kFirstIndexText = 978;        // "the first index must be 00 or 01."

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Splits a line into words; a double-quoted word may hold blanks.
bool SplitWords(std::string_view line, std::vector<std::string>& words) {
    words.clear();
    std::size_t at = 0;
    while (at < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[at]))) {
            ++at;
        } else if (line[at] == '"') {
            const std::size_t close = line.find('"', at + 1);
            if (close == std::string_view::npos) return false;
            words.emplace_back(line.substr(at + 1, close - at - 1));
            at = close + 1;
        } else {
            std::size_t end = at;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
            words.emplace_back(line.substr(at, end - at));
            at = end;
        }
    }
    return true;
}

std::optional<int> ParseNumber(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// "mm:ss:ff" in frames.
std::optional<std::int32_t> ParseMsf(std::string_view text) {
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto minutes = ParseNumber(text.substr(0, first), 0, 999);
    const auto seconds = ParseNumber(text.substr(first + 1, second - first - 1), 0, 59);
    const auto frames = ParseNumber(text.substr(second + 1), 0, 74);
    if (!minutes || !seconds || !frames) return std::nullopt;
    return (*minutes * 60 + *seconds) * 75 + *frames;
}

struct TrackMode {
    const char* name;
    bool audio;
    std::int32_t sectorBytes;
};
constexpr TrackMode kTrackModes[] = {
    {"audio", true, 2352},       {"mode1/2048", false, 2048}, {"mode1/2352", false, 2352},
    {"mode2/2048", false, 2048}, {"mode2/2324", false, 2324}, {"mode2/2328", false, 2328},
    {"mode2/2332", false, 2332}, {"mode2/2336", false, 2336}, {"mode2/2352", false, 2352},
    {"cdi/2336", false, 2336},   {"cdi/2352", false, 2352},
};

// Rippers that did not read the data track name it with a mode they leave open
// ("MODEx/2xxx"): a data track all the same, of raw sectors where the sheet places it.
bool IsUnreadDataMode(std::string_view mode) {
    return mode.starts_with("mode") || mode.starts_with("cdi");
}

// Where a sheet's text line goes in the CD-Text of the disc or of a track.
struct TextCommand {
    const char* name;
    std::string CdTextEntry::*field;
};
constexpr TextCommand kTextCommands[] = {
    {"performer", &CdTextEntry::performer}, {"title", &CdTextEntry::title},
    {"songwriter", &CdTextEntry::songwriter}, {"composer", &CdTextEntry::composer},
    {"arranger", &CdTextEntry::arranger},   {"message", &CdTextEntry::message},
    {"upc_ean", &CdTextEntry::code},        {"catalog", &CdTextEntry::code},
    {"isrc", &CdTextEntry::code},
};

// Lines that say nothing about where the audio lies, nor anything the program keeps.
constexpr const char* kIgnoredCommands[] = {"rem", "cdtextfile", "flags"};

class SheetParser {
public:
    CueParseResult Parse(std::string_view text) {
        int lineNumber = 0;
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find('\n', at);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(at, end - at);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++lineNumber;
            if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
            if (auto error = ParseLine(line); !error.empty())
                return {std::nullopt, FormatText(LoadString(kLineText), lineNumber, error.c_str())};
            at = end + 1;
        }
        if (auto error = FinishTrack(); !error.empty())
            return {std::nullopt, FormatText(LoadString(kLineText), lineNumber, error.c_str())};
        if (sheet_.tracks.empty()) return {std::nullopt, LoadString(kNoTrackText)};
        return {std::move(sheet_), {}};
    }

private:
    std::string ParseLine(std::string_view line) {
        const bool closed = SplitWords(line, words_);
        if (words_.empty() && closed) return {};
        const std::string command = Lower(FirstWord(line));
        if (std::find(std::begin(kIgnoredCommands), std::end(kIgnoredCommands), command) !=
            std::end(kIgnoredCommands))
            return {};
        for (const TextCommand& text : kTextCommands)
            if (command == text.name) return ParseText(line, text.field);
        if (command == "genre" || command == "disc_id") return ParseDiscText(line, command);
        if (!closed) return LoadString(kOpenQuoteText);
        if (command == "file") return ParseFile();
        if (command == "track") return ParseTrack();
        if (command == "index") return ParseIndex();
        if (command == "pregap" || command == "postgap") return ParseGap(command == "pregap");
        return FormatText(LoadString(kUnknownCommandText), words_[0].c_str());
    }

    // Before the first TRACK the disc's, after one that track's.
    std::string ParseText(std::string_view line, std::string CdTextEntry::*field) {
        CdTextEntry& entry = sheet_.tracks.empty() ? sheet_.text : sheet_.tracks.back().text;
        entry.*field = TextAfterCommand(line);
        return {};
    }

    std::string ParseDiscText(std::string_view line, const std::string& command) {
        (command == "genre" ? sheet_.genre : sheet_.discId) = TextAfterCommand(line);
        return {};
    }

    // The rest of a line after its command. Names say nothing about the audio, so one that is
    // not quoted, holds quotation marks of its own or lacks its closing one is taken as its
    // author wrote it rather than refused.
    static std::string TextAfterCommand(std::string_view line) {
        const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)); };
        const std::string_view command = FirstWord(line);
        const auto* start = std::find_if_not(command.end(), line.end(), blank);
        auto end = line.end();
        while (end != start && blank(*(end - 1))) --end;
        std::string_view text(start, end);
        if (text.starts_with('"')) {
            text.remove_prefix(1);
            if (text.ends_with('"')) text.remove_suffix(1);
        }
        return std::string(text);
    }

    static std::string_view FirstWord(std::string_view line) {
        const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)); };
        const auto* start = std::find_if_not(line.begin(), line.end(), blank);
        return {start, std::find_if(start, line.end(), blank)};
    }

    std::string ParseFile() {
        if (words_.size() != 3) return LoadString(kFileWordsText);
        const std::string type = Lower(words_[2]);
        CueFile file{words_[1], CueFileType::Binary};
        if (type == "wave") {
            file.type = CueFileType::Wave;
        } else if (type != "binary") {
            return FormatText(LoadString(kFileTypeText), words_[2].c_str());
        }
        // A track whose INDEX 01 is still to come goes on in the new file.
        if (!trackOpen_ || !AwaitsStart(sheet_.tracks.back()))
            if (auto error = FinishTrack(); !error.empty()) return error;
        sheet_.files.push_back(std::move(file));
        return {};
    }

    std::string ParseTrack() {
        if (sheet_.files.empty()) return LoadString(kTrackBeforeFileText);
        if (words_.size() != 3) return LoadString(kTrackWordsText);
        const auto number = ParseNumber(words_[1], 1, 99);
        if (!number) return FormatText(LoadString(kTrackNumberText), words_[1].c_str());
        if (auto error = FinishTrack(); !error.empty()) return error;
        if (!sheet_.tracks.empty() && *number <= sheet_.tracks.back().number)
            return LoadString(kTrackOrderText);
        const std::string mode = Lower(words_[2]);
        const auto* found = std::find_if(std::begin(kTrackModes), std::end(kTrackModes),
                                         [&](const TrackMode& m) { return mode == m.name; });
        if (found == std::end(kTrackModes) && !IsUnreadDataMode(mode))
            return FormatText(LoadString(kTrackModeText), words_[2].c_str());
        CueTrack track;
        track.number = *number;
        track.file = sheet_.files.size() - 1;
        track.audio = found != std::end(kTrackModes) && found->audio;
        track.sectorBytes = found != std::end(kTrackModes) ? found->sectorBytes : 2352;
        sheet_.tracks.push_back(track);
        trackOpen_ = true;
        return {};
    }

    std::string ParseIndex() {
        if (!trackOpen_) return LoadString(kIndexOutsideText);
        if (words_.size() != 3) return LoadString(kIndexWordsText);
        const auto number = ParseNumber(words_[1], 0, 99);
        const auto frame = ParseMsf(words_[2]);
        if (!number) return FormatText(LoadString(kIndexNumberText), words_[1].c_str());
        if (!frame) return FormatText(LoadString(kTimeText), words_[2].c_str());
        auto& indexes = sheet_.tracks.back().indexes;
        const std::size_t file = sheet_.files.size() - 1;
        if (!indexes.empty() && (*number <= indexes.back().number ||
                                 (indexes.back().file == file && *frame < indexes.back().frame)))
            return LoadString(kIndexOrderText);
        indexes.push_back({*number, *frame, file});
        return {};
    }

    std::string ParseGap(bool pregap) {
        if (!trackOpen_) return LoadString(kGapOutsideText);
        if (words_.size() != 2) return LoadString(kGapWordsText);
        const auto frames = ParseMsf(words_[1]);
        if (!frames) return FormatText(LoadString(kTimeText), words_[1].c_str());
        CueTrack& track = sheet_.tracks.back();
        if (pregap) {
            if (!track.indexes.empty()) return LoadString(kPregapAfterIndexText);
            track.pregapFrames = *frames;
        } else {
            track.postgapFrames = *frames;
        }
        return {};
    }

    // Only its INDEX 00 has come so far.
    static bool AwaitsStart(const CueTrack& track) {
        return track.indexes.size() == 1 && track.indexes.front().number == 0;
    }

    // Checks the track that the next FILE or TRACK line ends.
    std::string FinishTrack() {
        if (!trackOpen_) return {};
        trackOpen_ = false;
        CueTrack& track = sheet_.tracks.back();
        if (track.indexes.empty()) return FormatText(LoadString(kNoIndex01Text), track.number);
        if (track.indexes.front().number > 1) return LoadString(kFirstIndexText);
        // Some rippers mark a track by its INDEX 00 alone: it starts there.
        const bool hasStart = std::any_of(track.indexes.begin(), track.indexes.end(),
                                          [](const CueIndex& index) { return index.number == 1; });
        if (!hasStart) track.indexes.front().number = 1;
        return {};
    }

    CueSheet sheet_;
    std::vector<std::string> words_;
    bool trackOpen_ = false;
};

}  // namespace

const CueIndex& CueSheet::Start(const CueTrack& track) {
    for (const CueIndex& index : track.indexes)
        if (index.number == 1) return index;
    return track.indexes.front();
}

CueParseResult ParseCueSheet(std::string_view text) {
    return SheetParser().Parse(text);
}

}  // namespace tunedex
