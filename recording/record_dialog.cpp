#include "recording/record_dialog.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/message_box.h"
#include "recording/recording_run.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kNeededText = 25;     // "You need %ld free Bytes."
constexpr int kErrorCaption = 1;    // "Error!"
constexpr int kWarningCaption = 2;  // "Warning!"
constexpr int kFormatRefused = 51;  // the card cannot record the format
constexpr int kInvalidTrack = 62;   // "Invalid track number."
constexpr int kLittleSpace = 63;    // proceed without enough free space?
constexpr int kUnreadableLength = 351;
constexpr int kFreeSpaceFormat = 733;  // "%ld bytes free in the folder %s."
constexpr std::size_t kTrackListLimit = 100;
// RIFF, "fmt " with its 16 bytes and "data" chunk headers: what each file holds besides sound.
constexpr std::int64_t kWaveHeaderBytes = 44;
constexpr long kLongestRecordTime = 99 * 60 + 59;

// Digits only; -1 for anything else or more than five digits.
long Digits(const std::string& text) {
    if (text.empty() || text.size() > 5) return -1;
    long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Up to the terminating 0 of a table.
template <typename Table>
int LastIndex(const Table& table) {
    int last = 0;
    while (last + 1 < static_cast<int>(table.size()) && table[last + 1] != 0) ++last;
    return last;
}

// "Entire CD": the audio tracks; data tracks that end the disc give no file, and those before
// them keep their numbers.
std::vector<long> EntireCdTracks(const DiscToc& toc) {
    std::vector<long> tracks;
    for (int track = 1; track <= toc.lastAudioTrack; ++track) tracks.push_back(track);
    return tracks;
}

long FieldNumber(const std::string& text) {
    return std::strtol(text.c_str(), nullptr, 10);
}

// Parts separated by any of `separators`, empty ones skipped.
std::vector<std::string> Split(const std::string& text, const char* separators) {
    std::vector<std::string> parts;
    std::size_t at = text.find_first_not_of(separators);
    while (at != std::string::npos) {
        const std::size_t end = text.find_first_of(separators, at);
        parts.push_back(text.substr(at, end == std::string::npos ? end : end - at));
        at = text.find_first_not_of(separators, end);
    }
    return parts;
}

class RecordDialog {
public:
    explicit RecordDialog(RecordDialogContext context) : c_(std::move(context)) {}

    void Opened(DialogControls& controls) {
        controls.SetTextLimit(kRecordRateEdit, 5);
        // The length recorded last, typed or stepped to; the spin starts from the nearest step.
        if (!ReadRecordLength(RecordTimeText(c_.settings.RecordTime))) {
            c_.settings.RecordTime = RecordTimeOfStep(c_.choices.lengthChoice);
        }
        c_.choices.lengthChoice = NearestLengthStep(c_.settings.RecordTime);
        controls.SetText(kRecordLengthEdit, RecordTimeText(c_.settings.RecordTime));
        const int lastRate = LastIndex(kSamplingRates);
        c_.choices.rateChoice = static_cast<std::int16_t>(lastRate);
        for (int i = 0; i <= lastRate; ++i) {
            if (kSamplingRates[static_cast<std::size_t>(i)] >= c_.settings.RecordSamplingRate) {
                c_.choices.rateChoice = static_cast<std::int16_t>(i);
                break;
            }
        }
        controls.SetText(kRecordRateEdit,
                         FormatText("%ld", static_cast<long>(c_.settings.RecordSamplingRate)));
        CheckStoredFormat(controls);
        controls.SetChecked(kRecordDirect, c_.settings.RipDirect != 0);
        controls.SetChecked(kRecordWave, c_.settings.RipFlac == 0);
        controls.SetChecked(kRecordFlac, c_.settings.RipFlac != 0);
        controls.SetChecked(kRecordTagYear, c_.settings.RipTagYear != 0);
        EnableForDirect(controls);
        ShowFreeSpace(controls);
        const bool selected = c_.choices.selectedTracksMode;
        controls.SetChecked(kRecordEntireCd, !selected);
        controls.SetChecked(kRecordSelectedTracks, selected);
        if (selected) {
            std::string list;
            for (const std::int16_t track : c_.choices.recordList)
                list += FormatText("%d, ", track);
            if (!list.empty()) list.resize(list.size() - 2);
            controls.SetText(kRecordTrackList, list);
        } else {
            controls.Enable(kRecordTrackList, false);
        }
        ShowEstimate(controls);
    }

    bool Command(DialogControls& controls, int id, ControlNotice notice) {
        if (IsScrollCode(notice)) {
            if (id == kRecordLengthSpin) SpinLength(controls, notice);
            if (id == kRecordRateSpin) SpinRate(controls, notice);
            return true;
        }
        switch (id) {
            case kRecordMono:
            case kRecordStereo:
            case kRecord8Bit:
            case kRecord16Bit:
                if (notice != ControlNotice::Clicked || !FormatAccepted(controls)) return true;
                c_.settings.RecordStereo = controls.Checked(kRecordStereo) ? 1 : 0;
                c_.settings.Record16Bits = controls.Checked(kRecord16Bit) ? 1 : 0;
                ShowEstimate(controls);
                return true;
            case kRecordDirect:
                c_.settings.RipDirect = controls.Checked(kRecordDirect) ? 1 : 0;
                EnableForDirect(controls);
                ShowEstimate(controls);
                return true;
            case kRecordWave:
            case kRecordFlac:
                c_.settings.RipFlac = controls.Checked(kRecordFlac) ? 1 : 0;
                return true;
            case kRecordTagYear:
                c_.settings.RipTagYear = controls.Checked(kRecordTagYear) ? 1 : 0;
                return true;
            case kRecordLengthEdit:
                LengthChanged(controls);
                ShowEstimate(controls);
                return true;
            case kRecordRateEdit:
            case kRecordTrackList:
            case kRecordEntireCd:
            case kRecordSelectedTracks: ShowEstimate(controls); return true;
            case kRecordButton:
                if (notice == ControlNotice::Clicked) Record(controls);
                return true;
            case kRecordCancel:
                StoreRate(controls);
                controls.End(-1);
                return true;
            case kRecordHelp:
                if (c_.requestHelp) c_.requestHelp();
                return true;
            default: return true;
        }
    }

    void Activated(DialogControls& controls) { ShowFreeSpace(controls); }

private:
    static std::int16_t RecordTimeOfStep(int index) {
        const std::int16_t step = kRecordLengths[static_cast<std::size_t>(index)];
        return step == kEntireTrackLength ? kRecordEntireTrack : step;
    }

    // The last step not above `recordTime` (the entire track is the last step), or the first.
    static std::int16_t NearestLengthStep(std::int16_t recordTime) {
        const int last = LastIndex(kRecordLengths);
        if (recordTime == kRecordEntireTrack) return static_cast<std::int16_t>(last);
        int index = 0;
        while (index + 1 < last && kRecordLengths[static_cast<std::size_t>(index + 1)] <= recordTime)
            ++index;
        return static_cast<std::int16_t>(index);
    }

    // A direct read gives CD audio whatever the format buttons say.
    PcmWaveFormat CheckedFormat(const DialogControls& controls) const {
        if (controls.Checked(kRecordDirect)) return MakePcmWaveFormat(44100, true, true);
        const long rate = FieldNumber(controls.Text(kRecordRateEdit));
        return MakePcmWaveFormat(rate > 0 ? static_cast<std::uint32_t>(rate) : 0,
                                 controls.Checked(kRecordStereo), controls.Checked(kRecord16Bit));
    }

    void CheckStoredFormat(DialogControls& controls) {
        const bool stereo = c_.settings.RecordStereo != 0;
        const bool sixteen = c_.settings.Record16Bits != 0;
        controls.SetChecked(kRecordMono, !stereo);
        controls.SetChecked(kRecordStereo, stereo);
        controls.SetChecked(kRecord8Bit, !sixteen);
        controls.SetChecked(kRecord16Bit, sixteen);
    }

    // Asks the card about the format as the buttons now stand; a refused one puts them back.
    bool FormatAccepted(DialogControls& controls) {
        if (controls.Checked(kRecordDirect)) return true;  // no sound card takes part
        if (c_.formatSupported && c_.formatSupported(CheckedFormat(controls))) return true;
        ShowMessageBox(MessageOwner::Focus, LoadString(kFormatRefused), LoadString(kErrorCaption),
                       MB_OK | MB_ICONSTOP);
        CheckStoredFormat(controls);
        return false;
    }

    // The wave input's format is not used by a direct read; the file kind only by it.
    static void EnableForDirect(DialogControls& controls) {
        const bool direct = controls.Checked(kRecordDirect);
        for (const int id : {kRecordRateEdit, kRecordRateSpin, kRecordMono, kRecordStereo,
                             kRecord8Bit, kRecord16Bit})
            controls.Enable(id, !direct);
        for (const int id : {kRecordWave, kRecordFlac, kRecordTagYear}) controls.Enable(id, direct);
    }

    void ShowFreeSpace(DialogControls& controls) {
        // The catalog's folder, which holds the sounds folder.
        const std::string folder = std::filesystem::path(c_.catalogBaseName).parent_path().string();
        controls.SetText(kRecordFreeText,
                         FormatText(LoadString(kFreeSpaceFormat), static_cast<long>(FreeBytes()),
                                    folder.c_str()));
    }

    std::int64_t FreeBytes() const { return c_.freeBytes ? c_.freeBytes() : 0; }

    // A length that cannot be read leaves the last one in force until Record refuses it.
    void LengthChanged(DialogControls& controls) {
        const std::optional<std::int16_t> length =
            ReadRecordLength(controls.Text(kRecordLengthEdit));
        if (!length) return;
        c_.settings.RecordTime = *length;
        c_.choices.lengthChoice = NearestLengthStep(*length);
    }

    // What the files will take: each track played as the run plays it (the chosen length and
    // one second more, or the whole track), and its file's headers.
    void ShowEstimate(DialogControls& controls) {
        const bool selected = controls.Checked(kRecordSelectedTracks);
        controls.Enable(kRecordTrackList, selected);
        std::vector<long> tracks;
        if (selected) {
            tracks = TrackListNumbers(controls.Text(kRecordTrackList));
        } else {
            tracks = EntireCdTracks(c_.toc);
        }
        const PcmWaveFormat format = CheckedFormat(controls);
        std::int64_t bytes = 0;
        for (const long track : tracks) {
            if (track < 1 || track > c_.toc.trackCount) continue;
            const int t = static_cast<int>(track);
            const std::int64_t playedMs =
                RecordingRun::PlayEnd(c_.toc, t, c_.settings.RecordTime) - TrackStart(c_.toc, t);
            bytes += std::int64_t{format.averageBytesPerSecond} * std::max<std::int64_t>(playedMs, 0) /
                         1000 +
                     kWaveHeaderBytes;
        }
        c_.choices.bytesNeeded = bytes;
        controls.SetText(kRecordNeededText, FormatText(LoadString(kNeededText),
                                                       static_cast<long>(c_.choices.bytesNeeded)));
    }

    void SpinLength(DialogControls& controls, ControlNotice notice) {
        Step(c_.choices.lengthChoice, LastIndex(kRecordLengths), notice);
        c_.settings.RecordTime = RecordTimeOfStep(c_.choices.lengthChoice);
        controls.SetText(kRecordLengthEdit, RecordTimeText(c_.settings.RecordTime));
        ShowEstimate(controls);
    }

    void SpinRate(DialogControls& controls, ControlNotice notice) {
        Step(c_.choices.rateChoice, LastIndex(kSamplingRates), notice);
        const auto rate = kSamplingRates[static_cast<std::size_t>(c_.choices.rateChoice)];
        controls.SetText(kRecordRateEdit, FormatText("%ld", static_cast<long>(rate)));
        ShowEstimate(controls);
    }

    static void Step(std::int16_t& index, int last, ControlNotice notice) {
        if (notice == ControlNotice::ScrollLineUp && index < last) ++index;
        if (notice == ControlNotice::ScrollLineDown && index > 0) --index;
    }

    void StoreRate(const DialogControls& controls) {
        c_.settings.RecordSamplingRate =
            static_cast<std::int32_t>(FieldNumber(controls.Text(kRecordRateEdit)));
    }

    void Record(DialogControls& controls) {
        if (!FormatAccepted(controls)) return;
        const std::string length = controls.Text(kRecordLengthEdit);
        if (!ReadRecordLength(length)) {
            ShowMessageBox(MessageOwner::Focus, FormatText(LoadString(kUnreadableLength), length.c_str()),
                           LoadString(kErrorCaption), MB_OK | MB_ICONSTOP);
            controls.Focus(kRecordLengthEdit);
            return;
        }
        StoreRate(controls);
        c_.choices.selectedTracksMode = controls.Checked(kRecordSelectedTracks);
        std::vector<std::int16_t> list;
        if (c_.choices.selectedTracksMode) {
            std::string text = controls.Text(kRecordTrackList);
            if (text.size() > kTrackListLimit) text.resize(kTrackListLimit);
            const std::vector<long> numbers = TrackListNumbers(text);
            bool valid = !numbers.empty();
            for (const long track : numbers) {
                if (track < 1 || track > c_.toc.trackCount || list.size() == kMaxRecordList) {
                    valid = false;
                    break;
                }
                list.push_back(static_cast<std::int16_t>(track));
            }
            if (!valid) {
                ShowMessageBox(MessageOwner::Focus, LoadString(kInvalidTrack),
                               LoadString(kErrorCaption), MB_OK | MB_ICONSTOP);
                return;
            }
        } else {
            for (const long track : EntireCdTracks(c_.toc))
                list.push_back(static_cast<std::int16_t>(track));
        }
        c_.choices.recordList = std::move(list);
        if (FreeBytes() < c_.choices.bytesNeeded &&
            ShowMessageBox(MessageOwner::Focus, LoadString(kLittleSpace),
                           LoadString(kWarningCaption), MB_YESNO | MB_ICONQUESTION) == IDNO) {
            return;
        }
        controls.End(0);
    }

    RecordDialogContext c_;
};

}  // namespace

std::string RecordTimeText(std::int16_t recordTime) {
    if (recordTime == kRecordEntireTrack) return "Entire";
    return FormatText("%d:%02d", recordTime / 60, recordTime % 60);
}

std::optional<std::int16_t> ReadRecordLength(const std::string& text) {
    const std::string length = Trimmed(text);
    if (strcasecmp(length.c_str(), "Entire") == 0) return kRecordEntireTrack;
    const std::size_t colon = length.find(':');
    long seconds = -1;
    if (colon == std::string::npos) {
        seconds = Digits(length);
    } else {
        const long minutes = Digits(Trimmed(length.substr(0, colon)));
        const long rest = Digits(Trimmed(length.substr(colon + 1)));
        if (minutes >= 0 && rest >= 0 && rest < 60) seconds = minutes * 60 + rest;
    }
    if (seconds < 1 || seconds > kLongestRecordTime) return std::nullopt;
    return static_cast<std::int16_t>(seconds);
}

std::vector<long> TrackListNumbers(const std::string& text) {
    std::vector<long> numbers;
    for (const std::string& part : Split(text, " ,")) {
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(part.c_str(), &end, 10);
        const bool number = end != part.c_str() && *end == '\0' && errno == 0;
        numbers.push_back(number ? value : 0);
    }
    return numbers;
}

DialogHandler RecordDialogProc(RecordDialogContext context) {
    auto dialog = std::make_shared<RecordDialog>(std::move(context));
    DialogHandler handler = HandlerOf(dialog);
    handler.activated = [dialog](DialogControls& controls) { dialog->Activated(controls); };
    return handler;
}

}  // namespace tunedex
