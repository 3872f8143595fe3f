#include "recording/rip_run.h"

#include <zlib.h>

#include <fstream>
#include <utility>

#include "platform/discid/disc_ids.h"
#include "recording/accuraterip.h"
#include "resources/show_result.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kCannotWrite = 3;   // "Cannot write file: %s"
constexpr int kCannotRead = 500;  // "Cannot read the disc at track %d."
constexpr int kSpeedText = 507;   // "%d×"
constexpr int kDoneText = 509;    // "%d%% of %d:%02d"
constexpr std::int64_t kPieceSamples = 44100;  // a second of audio a tick
constexpr double kSampleRate = 44100.0;

// The rip's progress dialog is where its failures are told.
void TellError(Message failure) {
    ShowResult(std::move(failure), MessageOwner::Focus);
}

}  // namespace

// The track being read: its reader, its file, its checksums.
class RipRun::Track {
public:
    Track(const RipSetup& setup, int number, SampleRange range, std::unique_ptr<TrackFile> made)
        : reader(setup.read, setup.layout, range, setup.readOffset),
          file(std::move(made)),
          sums(range.count, number == 1, number == LastAudioTrack(setup.layout)),
          total(range.count) {
        result.track = number;
        result.whole = setup.recordTime < 0;
        result.crc32 = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
    }

    TrackReader reader;
    std::unique_ptr<TrackFile> file;  // null: the track is read but not kept
    AccurateRipChecksum sums;
    std::int64_t total;
    RippedTrack result;
    std::filesystem::path path;
    std::vector<char> piece;
};

RipRun::RipRun(RipSetup setup) : setup_(std::move(setup)) {
    if (!setup_.now) setup_.now = [] { return std::chrono::steady_clock::now(); };
    // A data track holds no audio to read (a mixed-mode disc's track 1): it gets no file.
    std::erase_if(setup_.recordList, [this](std::int16_t track) {
        return track < 1 || track > static_cast<int>(setup_.layout.tracks.size()) ||
               !setup_.layout.tracks[static_cast<std::size_t>(track - 1)].audio;
    });
}

RipRun::~RipRun() = default;

void RipRun::Opened(DialogControls& controls) {
    controls_ = &controls;
    started_ = setup_.now();
    entry_ = 0;
    if (setup_.recordList.empty()) {
        Finish(0);
        return;
    }
    StartTrack(controls);
    controls.SetTimer(kRipTimer, 0);
}

void RipRun::StartTrack(DialogControls& controls) {
    const int number = setup_.recordList[entry_];
    const int seconds = setup_.recordTime < 0 ? -1 : setup_.recordTime + 1;
    const SampleRange range = TrackSampleRange(setup_.layout, number, seconds);
    const std::filesystem::path path = setup_.folder / TrackFileName(setup_.kind, number - 1);
    auto file = CreateTrackFile(setup_.kind, path, TagsForTrack(setup_.disc, number), range.count);
    if (!file) TellError({kCannotWrite, {path.string()}});
    track_ = std::make_unique<Track>(setup_, number, range, std::move(file));
    track_->path = path;
    controls.SetText(kRipTrack, FormatText("%d", number));
    ShowProgress(controls);
}

void RipRun::ShowProgress(DialogControls& controls) {
    const int seconds = static_cast<int>(track_->total / 44100);
    const std::int64_t read = track_->total - track_->reader.Remaining();
    const int percent = track_->total > 0 ? static_cast<int>(read * 100 / track_->total) : 100;
    controls.SetText(kRipDone, FormatText(LoadString(kDoneText), percent, seconds / 60, seconds % 60));
    const double elapsed = std::chrono::duration<double>(setup_.now() - started_).count();
    if (elapsed > 0 && samplesRead_ > 0) {
        const int speed = static_cast<int>(static_cast<double>(samplesRead_) / kSampleRate / elapsed + 0.5);
        controls.SetText(kRipSpeed, FormatText(LoadString(kSpeedText), speed));
    }
}

void RipRun::Tick(DialogControls& controls) {
    if (!track_ || !controls_) return;
    Track& t = *track_;
    t.piece.clear();
    if (!t.reader.Next(kPieceSamples, t.piece)) {
        TellError({kCannotRead, {t.result.track}});
        EndTrack();
        Finish(kRipCancel);
        return;
    }
    samplesRead_ += static_cast<std::int64_t>(t.piece.size() / 4);
    t.sums.Update(t.piece.data(), t.piece.size());
    t.result.crc32 = static_cast<std::uint32_t>(
        crc32(t.result.crc32, reinterpret_cast<const Bytef*>(t.piece.data()),
              static_cast<uInt>(t.piece.size())));
    if (t.file && !t.file->Write(t.piece.data(), t.piece.size())) {
        // The disk is full: the rip stops, keeping what was written.
        TellError({kCannotWrite, {t.path.string()}});
        EndTrack();
        Finish(kRipCancel);
        return;
    }
    ShowProgress(controls);
    if (t.reader.Remaining() > 0) return;
    t.result.v1 = t.sums.V1();
    t.result.v2 = t.sums.V2();
    done_.push_back(t.result);
    EndTrack();
    if (++entry_ < setup_.recordList.size()) {
        StartTrack(controls);
        return;
    }
    completed_ = true;
    Finish(0);
}

void RipRun::EndTrack() {
    if (!track_) return;
    if (track_->file && track_->file->Finish() && track_->reader.Remaining() == 0)
        written_.push_back(track_->result.track);
    track_.reset();
}

void RipRun::Finish(int result) {
    DialogControls* controls = std::exchange(controls_, nullptr);
    if (!controls) return;
    controls->KillTimer(kRipTimer);
    if (!written_.empty()) {
        std::ofstream sheet(setup_.folder / kRipCueSheetName, std::ios::binary | std::ios::trunc);
        sheet << RipCueSheet(setup_.disc, written_, setup_.kind);
    }
    controls->End(result);
}

bool RipRun::Command(DialogControls&, int id, ControlNotice notice) {
    if (id == kRipCancel && notice == ControlNotice::Clicked) Stop();
    return true;
}

void RipRun::Stop() {
    EndTrack();  // the file keeps what was read so far
    Finish(kRipCancel);
}

DialogHandler RipProgressProc(std::shared_ptr<RipRun> run) {
    DialogHandler handler = HandlerOf(run);
    handler.timer = [run](DialogControls& controls, int timerId) {
        if (timerId == kRipTimer) run->Tick(controls);
    };
    return handler;
}

}  // namespace tunedex
