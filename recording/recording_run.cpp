#include "recording/recording_run.h"

#include <algorithm>

#include "platform/mci/mci.h"
#include "resources/show_result.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kCannotWrite = 3;  // "Cannot write file: %s"
constexpr int kTickMs = 1000;

// The progress dialog is where the recording's failures are told.
void TellCannotWrite(const std::filesystem::path& file) {
    ShowResult(Message{kCannotWrite, {file.string()}}, MessageOwner::Focus);
}

}  // namespace

RecordingRun::RecordingRun(Setup setup) : setup_(std::move(setup)) {}

std::int32_t RecordingRun::PlayEnd(const DiscToc& toc, int track, std::int16_t recordTime) {
    const std::int32_t start = TrackStart(toc, track);
    const std::int32_t end = recordTime == kRecordEntireTrack
                                 ? TrackStart(toc, track + 1) - 1
                                 : start + (std::int32_t{recordTime} + 1) * 1000;
    // The device refuses a play to a point past the end of the disc.
    const std::int32_t discEnd = TrackStart(toc, 1) + toc.discLengthMs;
    return std::min(end, discEnd);
}

void RecordingRun::Attach(WaveIn& input, std::array<WaveHeader*, 2> headers) {
    input_ = &input;
    headers_ = headers;
    QueueBuffers();
}

void RecordingRun::QueueBuffers() {
    queued_.clear();
    for (WaveHeader* header : headers_) {
        input_->UnprepareHeader(*header);
        header->bytesRecorded = 0;
        header->flags = 0;
        input_->PrepareHeader(*header);
        if (input_->AddBuffer(*header) == MMSYSERR_NOERROR) queued_.push_back(header);
    }
}

void RecordingRun::Opened(DialogControls& controls) {
    controls_ = &controls;
    entry_ = 0;
    const PcmWaveFormat& format = input_->Format();
    controls.SetText(kProgressRate, FormatText("%ld", static_cast<long>(format.samplesPerSecond)));
    controls.SetText(kProgressChannels, format.channels == 2 ? "stereo" : "mono");
    controls.SetText(kProgressBits, FormatText("%d", format.bitsPerSample));
    if (setup_.recordList.empty()) {
        Finish(0);
        return;
    }
    controls.SetText(kProgressTrack, FormatText("%d", Track()));
    StartTrack();
}

void RecordingRun::StartTrack() {
    const int track = Track();
    fileName_ = setup_.folder / FormatText("%d.wav", track - 1);
    if (file_.Open(fileName_)) {
        const auto format = PcmWaveFormatBytes(input_->Format());
        file_.CreateRiffChunk("WAVE");
        file_.CreateChunk("fmt ");
        file_.Write(format.data(), format.size());
        file_.Ascend();
        file_.CreateChunk("data");
    } else {
        TellCannotWrite(fileName_);
    }
    // The input runs before the play starts: the CD loopback hears only what the CD plays,
    // so it then has the track from its first sample.
    if (input_->Start() != MMSYSERR_NOERROR && setup_.beep) setup_.beep();
    const unsigned play = ++play_;
    const std::weak_ptr<RecordingRun> self = weak_from_this();
    const std::string command = FormatText(
        "play cdrom from %ld to %ld notify", static_cast<long>(TrackStart(setup_.toc, track)),
        static_cast<long>(PlayEnd(setup_.toc, track, setup_.recordTime)));
    mciSendString(command, nullptr, 0, [self, play](MciNotification) {
        if (auto run = self.lock()) run->PlayEnded(play);
    });
    secondsCounted_ = 0;
    controls_->SetTimer(kProgressTimer, kTickMs);
}

int RecordingRun::SecondsLimit() const {
    return setup_.recordTime == kRecordEntireTrack ? TrackLength(setup_.toc, Track()) / 1000
                                                   : setup_.recordTime;
}

void RecordingRun::Tick(DialogControls& controls) {
    if (secondsCounted_ < SecondsLimit()) ++secondsCounted_;
    int remaining = 0;
    if (setup_.recordTime == kRecordEntireTrack) {
        for (std::size_t i = entry_; i < setup_.recordList.size(); ++i)
            remaining += TrackLength(setup_.toc, setup_.recordList[i]) / 1000;
    } else {
        remaining = static_cast<int>(setup_.recordList.size() - entry_) * setup_.recordTime;
    }
    remaining -= secondsCounted_;
    controls.SetText(kProgressRemaining, FormatText("%d:%02d", remaining / 60, remaining % 60));
}

bool RecordingRun::Append(const WaveHeader& header) {
    if (!file_.IsOpen()) return true;  // the track plays without a file
    file_.Write(header.data, header.bytesRecorded);
    if (file_.Flush()) return true;
    TellCannotWrite(fileName_);
    return false;
}

void RecordingRun::StopInput() {
    input_->Reset();
    input_->Stop();
}

// After a reset: the buffers still in the queue are done, in the order they were filled; the
// input's hand-backs of them are left alone (they carry the reset they came before).
void RecordingRun::WriteHandedBack() {
    bool written = true;
    for (WaveHeader* header : queued_) {
        if (written && (header->flags & WHDR_DONE) != 0) written = Append(*header);
    }
    queued_.clear();
    if (!written) file_.Close();
}

void RecordingRun::CloseFile() {
    if (!file_.IsOpen()) return;
    file_.Ascend();  // "data"
    file_.Ascend();  // "RIFF"
    file_.Close();
}

void RecordingRun::Finish(int result) {
    ++play_;  // a notification still on its way is not waited for
    for (WaveHeader* header : headers_) {
        if (header && input_) input_->UnprepareHeader(*header);
    }
    if (controls_) {
        controls_->KillTimer(kProgressTimer);
        DialogControls* controls = controls_;
        controls_ = nullptr;
        controls->End(result);
    }
}

void RecordingRun::PlayEnded(unsigned play) {
    if (play != play_ || !controls_ || !input_) return;
    controls_->KillTimer(kProgressTimer);
    StopInput();
    const bool wasOpen = file_.IsOpen();
    WriteHandedBack();
    const bool diskFull = wasOpen && !file_.IsOpen();
    CloseFile();
    if (diskFull || entry_ + 1 >= setup_.recordList.size()) {
        Finish(0);
        return;
    }
    QueueBuffers();
    ++entry_;
    StartTrack();
    if (controls_) controls_->SetText(kProgressTrack, FormatText("%d", Track()));
}

void RecordingRun::BufferFilled(const WaveInData& data) {
    if (!input_ || !controls_ || data.resetCount != input_->ResetCount()) return;
    if (queued_.empty() || queued_.front() != data.header) return;
    queued_.pop_front();
    if (!Append(*data.header)) {
        // The disk is full: the recording stops as Cancel stops it, keeping what was written.
        Stop();
        return;
    }
    if (input_->AddBuffer(*data.header) == MMSYSERR_NOERROR) queued_.push_back(data.header);
}

bool RecordingRun::Command(DialogControls&, int id, ControlNotice notice) {
    if (id == kProgressCancel && notice == ControlNotice::Clicked) Stop();
    return true;
}

void RecordingRun::Stop() {
    if (!controls_ || !input_) return;
    StopInput();
    queued_.clear();
    CloseFile();  // the file keeps what was written so far
    Finish(kProgressCancel);
}

DialogHandler ProgressDialogProc(std::shared_ptr<RecordingRun> run) {
    DialogHandler handler;
    handler.opened = [run](DialogControls& controls) { run->Opened(controls); };
    handler.command = [run](DialogControls& controls, int id, ControlNotice notice) {
        return run->Command(controls, id, notice);
    };
    handler.timer = [run](DialogControls& controls, int timerId) {
        if (timerId == kProgressTimer) run->Tick(controls);
    };
    return handler;
}

void RecordFilterWndProc(RecordingRun& run, const WaveInData& data) {
    run.BufferFilled(data);
}

}  // namespace tunedex
