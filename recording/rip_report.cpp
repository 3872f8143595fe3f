#include "recording/rip_report.h"

#include <memory>
#include <optional>

#include "recording/accuraterip.h"
#include "resources/show_result.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kAccurate = 501;        // "accurate (confidence %d)"
constexpr int kNotInDatabase = 502;   // "not in the database"
constexpr int kMismatch = 503;        // "does not match"
constexpr int kTrackLine = 504;       // "Track %2d   v1 %08X   v2 %08X   CRC %08X   %s"
constexpr int kNoAnswer = 505;        // "The AccurateRip database did not answer (%s)."
constexpr int kUnreadable = 506;      // its answer cannot be read
constexpr int kNotChecked = 508;      // "not checked"
constexpr int kPartOfTrack = 510;     // "part of the track, no AccurateRip check"
constexpr int kChecked = 511;         // "Checked against %s"
constexpr int kNoDiscId = 512;        // the disc has no audio track to key an entry

std::string VerdictText(const AccurateRipTrackResult& result) {
    switch (result.verdict) {
        case AccurateRipVerdict::Accurate:
            return FormatText(LoadString(kAccurate), result.confidence);
        case AccurateRipVerdict::Mismatch: return LoadString(kMismatch);
        case AccurateRipVerdict::NotInDatabase: break;
    }
    return LoadString(kNotInDatabase);
}

class RipReport {
public:
    explicit RipReport(RipReportContext context) : c_(std::move(context)) {}

    void Opened(DialogControls& controls) {
        verdicts_.assign(c_.tracks.size(), LoadString(kNotChecked));
        ShowLines(controls);
    }

    bool Command(DialogControls& controls, int id, ControlNotice notice) {
        if (id == kRipReportCheck && notice == ControlNotice::Clicked) {
            ShowResult(Check(controls), MessageOwner::Focus);
        }
        if (id == kRipReportClose && notice == ControlNotice::Clicked) controls.End(0);
        return true;
    }

private:
    void ShowLines(DialogControls& controls) {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < c_.tracks.size(); ++i) {
            const RippedTrack& t = c_.tracks[i];
            lines.push_back(FormatText(LoadString(kTrackLine), t.track, t.v1, t.v2, t.crc32,
                                       t.whole ? verdicts_[i].c_str() : LoadString(kPartOfTrack)));
        }
        controls.ClearItems(kRipReportList);
        controls.AddItems(kRipReportList, lines);
    }

    // Asks the database and shows its verdicts; what kept it from them comes back.
    Result Check(DialogControls& controls) {
        const auto id = AccurateRipDiscIdOf(c_.layout);
        if (!id) return Message{kNoDiscId, {}};
        const std::string url = c_.server + AccurateRipEntryPath(*id);
        const DatabaseAnswer answer = c_.fetch ? c_.fetch(url) : DatabaseAnswer{};
        std::vector<AccurateRipBlock> blocks;
        if (!answer.reached || (answer.status != 200 && answer.status != 404)) {
            const std::string why =
                answer.reached ? FormatText("HTTP %d", answer.status) : answer.detail;
            return Message{kNoAnswer, {why}};
        }
        if (answer.status == 200) {
            const auto parsed = ParseAccurateRipEntry(answer.body);
            if (!parsed) return Message{kUnreadable, {}};
            blocks = *parsed;
        }
        for (std::size_t i = 0; i < c_.tracks.size(); ++i) {
            const RippedTrack& t = c_.tracks[i];
            verdicts_[i] = VerdictText(VerifyTrack(blocks, t.track, t.v1, t.v2));
        }
        controls.SetText(kRipReportStatus, FormatText(LoadString(kChecked), c_.server.c_str()));
        ShowLines(controls);
        return {};
    }

    RipReportContext c_;
    std::vector<std::string> verdicts_;
};

}  // namespace

DialogHandler RipReportProc(RipReportContext context) {
    return HandlerOf(std::make_shared<RipReport>(std::move(context)));
}

}  // namespace tunedex
