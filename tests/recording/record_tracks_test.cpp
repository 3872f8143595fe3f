// The Record command end to end: the real CD device on a disc image of tones (manual clock),
// the CD loopback, the RIFF writer, and scripted dialogs and message boxes.

#include "recording/record_tracks.h"

#include <gtest/gtest.h>
#include <soxr.h>
#include <sys/resource.h>
#include <zlib.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <limits>
#include <map>
#include <numbers>
#include <optional>

#include "catalog/record/current_disc_actions.h"
#include "catalog/storage/catalog_storage.h"
#include "platform/mci/cd_wave_file.h"
#include "platform/mci/disc_time.h"
#include "platform/mci/mci.h"
#include "platform/mci/testing/manual_device.h"
#include "platform/wave_in/wave_in.h"
#include "recording/record_dialog.h"
#include "recording/recording_run.h"
#include "recording/rip_report.h"
#include "recording/rip_run.h"
#include "resources/show_result.h"
#include "resources/string_table.h"
#include "tests/catalog_record/fake_record_fields.h"
#include "tests/catalog_record/scripted_message_boxes.h"
#include "tests/catalog_record/stored_record.h"
#include "tests/dialogs/scripted_dialog_controls.h"
#include "tests/mci/test_folder.h"
#include "tests/recording/flac_file_check.h"
#include "tests/recording/mono_capture.h"
#include "tests/recording/wave_file_check.h"

namespace tunedex {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedDialogControls;

// Frame number of the disc's first sector: two seconds at 75 frames a second. Frame numbers from
// MsToFrame include it, so it is subtracted before indexing discPcm, which starts at the first
// audio sector.
constexpr std::int32_t kFirstFrame = 150;
// Bytes in one audio sector: 588 sample pairs of two 16-bit channels, 588 * 4 = 2352. At 75
// sectors a second that gives 44100 pairs.
constexpr std::size_t kFrameBytes = 2352;
// Seven short tracks of different lengths, in frames.
constexpr std::int32_t kTrackFrames[] = {4 * 75 + 10, 3 * 75 + 33, 4 * 75,    3 * 75 + 1,
                                         3 * 75 + 40, 3 * 75 + 5,  4 * 75 + 2};

// A tone per track, another one on each side.
std::vector<char> TrackPcm(int track, std::int32_t frames) {
    std::vector<char> pcm;
    // Counts sample pairs, not bytes. Track 3 with 300 frames gives 176400 pairs, which is four
    // seconds and 705600 bytes.
    const int samples = frames * 588;
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / 44100;
        // The inner loop runs once for the left and once for the right sample, which interleaves
        // the channels as a WAVE file expects. Track 1 gets 310 Hz on the left and 400 Hz on the
        // right, so a swapped channel or a mixed-up track shows as different bytes.
        for (const double hz : {200.0 + 110 * track, 330.0 + 70 * track}) {
            const auto s = static_cast<std::int16_t>(
                std::lround(12000 * std::sin(2 * std::numbers::pi * hz * t)));
            // Low byte first, the order of PCM in a WAVE file and in the buffers the tests compare
            // with.
            pcm.push_back(static_cast<char>(s & 0xFF));
            pcm.push_back(static_cast<char>((s >> 8) & 0xFF));
        }
    }
    return pcm;
}

// Where a data track lies: none, after the audio with the gap between the sessions before it
// (an enhanced CD), or as track 1 before the audio (a mixed-mode disc).
enum class DataTrack { None, Last, First };

// Writes the disc as a CUE sheet with one WAVE file per audio track; returns the sheet and
// keeps the disc's audio PCM from the start of the first audio track.
fs::path WriteToneDisc(const fs::path& folder, std::vector<char>& discPcm,
                       DataTrack data = DataTrack::None) {
    std::string sheet = "PERFORMER \"Bluebird\"\nTITLE \"Gold\"\n";
    if (data != DataTrack::None) {
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before the sheet that names it is loaded.
        std::ofstream(folder / "data.bin", std::ios::binary)
            << std::string(300 * kFrameBytes, '\x5A');
    }
    // A leading data track takes number 01 and moves the tones up by one: tone 1 is then disc
    // track 2. The WAVE files keep their own numbering from t1.wav.
    const int firstAudio = data == DataTrack::First ? 2 : 1;
    if (data == DataTrack::First)
        sheet += "FILE \"data.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n";
    for (std::size_t i = 0; i < std::size(kTrackFrames); ++i) {
        const auto pcm = TrackPcm(static_cast<int>(i) + 1, kTrackFrames[i]);
        const std::string name = "t" + std::to_string(i + 1) + ".wav";
        std::ofstream file(folder / name, std::ios::binary);
        const std::string head = CdWaveHeader(static_cast<std::uint32_t>(pcm.size()));
        file.write(head.data(), static_cast<std::streamsize>(head.size()));
        file.write(pcm.data(), static_cast<std::streamsize>(pcm.size()));
        // Appends without clearing, so the caller has to hand in an empty vector. Data sectors are
        // left out, which keeps byte 0 at the first audio track in all three layouts.
        discPcm.insert(discPcm.end(), pcm.begin(), pcm.end());
        char track[96];
        // The second tone alone gets an ISRC, so a test can tell a track that has one from a track
        // that has none. On the plain disc this is track 2.
        std::snprintf(track, sizeof track, "  TRACK %02zu AUDIO\n%s    INDEX 01 00:00:00\n",
                      i + firstAudio, i == 1 ? "    ISRC USRC17607839\n" : "");
        sheet += "FILE \"" + name + "\" WAVE\n" + track;
    }
    if (data == DataTrack::Last) {
        // The pregap of 2:32 is 152 * 75 = 11400 frames and stands for the gap between the two
        // sessions. Track 08 follows the seven tones.
        sheet += "FILE \"data.bin\" BINARY\n  TRACK 08 MODE1/2352\n    PREGAP 02:32:00\n"
                 "    INDEX 01 00:00:00\n";
    }
    std::ofstream(folder / "disc.cue") << sheet;
    return folder / "disc.cue";
}

// Sends a command and reads its answer as a number. The buffer starts zeroed and the command's
// result is ignored, so an answer that is missing or not a number comes out as 0.
long Reply(const std::string& command) {
    char reply[64] = {};
    mciSendString(command, reply, sizeof reply);
    return std::strtol(reply, nullptr, 10);
}

// The table of contents as the status poll reads it.
DiscToc ReadToc() {
    // The alias opened here, cdrom, is the one the later play and stop commands in these tests
    // use, so the table has to be read before any of them is sent.
    DiscToc toc;
    mciSendString("open cdaudio shareable alias cdrom", nullptr, 0);
    // Must come before the length and position queries, because their answers go unconverted into
    // fields that hold milliseconds.
    mciSendString("set cdrom time format ms", nullptr, 0);
    toc.trackCount = static_cast<std::int16_t>(Reply("status cdrom number of tracks"));
    toc.discLengthMs = static_cast<std::int32_t>(Reply("status cdrom length"));
    // Only the start of the first track is asked for. The other starts are sums of the lengths
    // before them, so each track begins exactly where the previous one ends.
    std::int32_t position = static_cast<std::int32_t>(Reply("status cdrom start position"));
    for (int t = 1; t <= toc.trackCount; ++t) {
        toc.trackLengthMs[t] =
            static_cast<std::int32_t>(Reply("status cdrom length track " + std::to_string(t)));
        toc.trackStartMs[t] = position;
        position += toc.trackLengthMs[t];
    }
    // One entry past the last track holds the end of the disc, so the end of a track can be looked
    // up as the start of the next one, for the last track too.
    toc.trackStartMs[toc.trackCount + 1] = position;
    toc.lastAudioTrack = toc.trackCount;
    // Walks back from the end over data tracks, which answer "other", and stops at the first track
    // of another type, or at 1. On the enhanced CD track 8 is skipped and 7 remains. On the
    // mixed-mode disc track 8 is audio, so the result stays 8 although track 1 holds data.
    for (char type[16] = {}; toc.lastAudioTrack > 1; --toc.lastAudioTrack) {
        const std::string query = "status cdrom type track " + std::to_string(toc.lastAudioTrack);
        mciSendString(query, type, sizeof type);
        if (std::string(type) != "other") break;
    }
    toc.loaded = true;
    return toc;
}

// Stands in for the program's windows. Each Run method plays the part of a modal dialog: it calls
// the handler as the user and the timers would, until the handler ends the dialog, then keeps the
// texts for the test. The manual device clock moves forward here and nowhere else in the tests.
class ScriptedRecordingView final : public RecordingView {
public:
    explicit ScriptedRecordingView(testing::ManualMciDevice& device) : device_(device) {}

    // Follows the order of a real dialog: the handler fills the controls, the script then
    // overwrites them with the test's choices, and the click on Record comes last. Returns the
    // code the handler ended with, or -1 if the click left the dialog open.
    int RunRecordDialog(DialogHandler handler) override {
        ++recordDialogs;
        ScriptedDialogControls controls;
        handler.opened(controls);
        if (recordScript) recordScript(controls, handler);
        handler.command(controls, kRecordButton, ControlNotice::Clicked);
        return controls.ended.empty() ? -1 : controls.ended.back();
    }

    void RunProgressDialog(DialogHandler handler) override {
        ++progressDialogs;
        // Taken while the dialog runs, because the poll timer is running again by the time the
        // test can look. The member starts as true, so a false value also shows that a progress
        // dialog was really run.
        pollTimerRunDuringProgress = pollTimerRunning;
        ScriptedDialogControls controls;
        handler.opened(controls);
        int elapsed = 0;
        // The limit of two minutes of disc time makes a recording that never ends fail its checks
        // instead of hanging the test run.
        while (controls.ended.empty() && elapsed < 120'000) {
            device_.Advance(std::chrono::milliseconds(20));
            elapsed += 20;
            // A timer fires once per second of disc time, and only if the handler has started it.
            // The first tick therefore comes after 50 steps of 20 ms.
            if (elapsed % 1000 == 0 && controls.timers.count(kProgressTimer)) {
                handler.timer(controls, kProgressTimer);
                remainingShown.push_back(controls.texts[kProgressRemaining]);
            }
            // Compared for equality against a clock that moves in steps of 20 ms, so cancelAtMs
            // and stopAtMs have to be multiples of 20. The value 2000 is met at step 100, while
            // 2010 would never be met.
            if (cancelAtMs && elapsed == *cancelAtMs)
                handler.command(controls, kProgressCancel, ControlNotice::Clicked);
            if (stopAtMs && elapsed == *stopAtMs && stopRecording) stopRecording();
            // The end of a play first, then the buffers: those of the ended track then come
            // back after the next one has begun.
            device_.DeliverNotifications();
            DeliverQueuedWaveInData();
        }
        // Copied out because the controls are local to this call, while the tests read the final
        // texts after the recording.
        progressTexts = controls.texts;
    }

    // The rip needs no disc clock, so this dialog counts timer ticks. Each round either stops the
    // rip or fires the timer, not both: with cancelAtTick at 1, tick 0 does one piece of work and
    // tick 1 is the stop.
    void RunRipProgressDialog(DialogHandler handler) override {
        ++ripDialogs;
        pollTimerRunDuringProgress = pollTimerRunning;
        ScriptedDialogControls controls;
        handler.opened(controls);
        for (int tick = 0; controls.ended.empty() && tick < 10'000; ++tick) {
            // If the stop by the window is asked for but no stop function is held, the next branch
            // clicks Cancel at the same tick instead.
            if (cancelAtTick && tick == *cancelAtTick && stopRipByWindow && stopRecording)
                stopRecording();
            else if (cancelAtTick && tick == *cancelAtTick)
                handler.command(controls, kRipCancel, ControlNotice::Clicked);
            else if (controls.timers.count(kRipTimer))
                handler.timer(controls, kRipTimer);
        }
        progressTexts = controls.texts;
    }
    // The lines replace those of an earlier report instead of adding to them, so after two rips
    // reportLines holds the second one. It stays empty when no report is shown.
    void RunRipReportDialog(DialogHandler handler) override {
        ScriptedDialogControls controls;
        handler.opened(controls);
        reportLines = controls.lists[kRipReportList].items;
    }

    void KillPollTimer() override { pollTimerRunning = false; }
    void RestartPollTimer() override { pollTimerRunning = true; }
    // Sends a real stop through the alias that ReadToc opened, so the disc is silent before the
    // recording starts its own play.
    void ForceStopPlayer() override {
        ++forcedStops;
        mciSendString("stop cdrom", nullptr, 0);
    }
    void Beep() override { ++beeps; }
    void RequestHelp() override {}
    // The stop function is valid between this call and RecordingEnded, which drops it. The dialog
    // loops check it before calling, because calling an empty std::function throws.
    void RecordingStarted(std::function<void()> stop) override { stopRecording = std::move(stop); }
    void RecordingEnded() override {
        ++recordingsEnded;
        stopRecording = nullptr;
    }

    std::function<void(ScriptedDialogControls&, DialogHandler&)> recordScript;
    std::optional<int> cancelAtMs;
    // Index of the rip dialog's round, counted from 0. It has no relation to the milliseconds of
    // cancelAtMs.
    std::optional<int> cancelAtTick;
    bool stopRipByWindow = false;  // the window's stop at cancelAtTick instead of Cancel
    // The stop the window was given, called at that point instead of Cancel.
    std::optional<int> stopAtMs;
    std::function<void()> stopRecording;
    int recordingsEnded = 0;
    int recordDialogs = 0;
    int ripDialogs = 0;
    std::vector<std::string> reportLines;
    int progressDialogs = 0;
    int forcedStops = 0;
    int beeps = 0;
    bool pollTimerRunning = true;
    bool pollTimerRunDuringProgress = true;
    std::vector<std::string> remainingShown;
    std::map<int, std::string> progressTexts;

private:
    testing::ManualMciDevice& device_;
};

// Gives each test a fresh folder with a tone disc in the drive, its table of contents and a
// current disc with artist and title. A test sets its choices with Choose and calls Record, or
// calls Rip for both, then compares the files with PCM cut from discPcm.
class RecordTracksTest : public ::testing::Test {
public:
    RecordTracksTest() {
        InstallWaveInDevices(DefaultWaveInServices());
        // Checked with EXPECT because an ASSERT returns from the function, which a constructor
        // does not allow. The disc has to be in the drive before ReadToc asks for its tracks.
        EXPECT_TRUE(device.InsertImage(WriteToneDisc(folder, discPcm)));
        toc = ReadToc();
        disc.artist = "Bluebird";
        disc.title = "Gold";
    }
    // Empties the queue of recorded buffers while the fixture's members still exist, then puts the
    // default devices back, because some tests install their own and the installed set is not
    // owned by the fixture.
    ~RecordTracksTest() override {
        DeliverQueuedWaveInData();
        InstallWaveInDevices(DefaultWaveInServices());
    }

    void Choose(std::int32_t rate, bool stereo, bool sixteen, std::int16_t recordTime,
                const std::string& tracks) {
        settings.RecordSamplingRate = rate;
        settings.RecordStereo = stereo;
        settings.Record16Bits = sixteen;
        settings.RecordTime = recordTime;
        // The track list is captured by value, since the script runs later, inside Record. An
        // empty list selects the entire CD and any other text the selected tracks.
        view.recordScript = [tracks](ScriptedDialogControls& controls, DialogHandler&) {
            controls.checked[kRecordEntireCd] = tracks.empty();
            controls.checked[kRecordSelectedTracks] = !tracks.empty();
            controls.texts[kRecordTrackList] = tracks;
        };
    }

    void Record() {
        // Built anew for each call from the fixture's members, so a second Record in the same test
        // starts from the disc, settings and choices the first one left behind.
        RecordingContext context{toc,
                                 player,
                                 disc,
                                 baseName,
                                 settings,
                                 choices,
                                 view,
                                 fields,
                                 [] { return std::int64_t{1} << 40; },
                                 allocate,
                                 {}};
        // The outcome goes through the same message display as in the program, so a refusal ends
        // up in boxes.shown, where the tests read it.
        ShowResult(RecordTracks(context), MessageOwner::MainWindow);
    }

    // The disc as the poll leaves it: its key in the current record's buffer.
    void PutDiscKeyInBuffer() {
        CatalogStorage storage;
        // A failed ASSERT leaves this helper but not the test that called it. The test then goes
        // on and fails at its own checks.
        ASSERT_EQ(OpenCatalog(storage, baseName), 0);
        // The buffer is taken while the catalog is open. The key needs only the table of contents
        // and is written after the catalog is closed.
        disc.currentRecordBuffer = TakeRecordBuffer(storage.catalogHandle);
        CloseCatalog(storage);
        StoreDiscKey(disc, MakeDiscKey(toc.discLengthMs, toc.trackCount, TrackLengths(toc)));
    }
    // The waveFolder of the disc's stored record; "(none)" without one.
    std::string StoredWaveFolder() {
        // Reads from the catalog on disk, not from disc.waveFolder, so it shows whether the folder
        // was really saved. The key comes from the record buffer, so PutDiscKeyInBuffer has to run
        // first.
        return testing::StoredField(baseName, CurrentDiscKey(disc), kWaveFolderOffset,
                                    kWaveFolderSize);
    }

    // A fast rip of the entire tracks of the list, of the entire CD when it is empty.
    void Rip(const std::string& tracks, bool flac) {
        settings.RipDirect = 1;
        settings.RipFlac = flac ? 1 : 0;
        settings.RecordTime = kRecordEntireTrack;
        // Sets both radio buttons and the direct option, because the handler has already filled
        // the controls from the settings when the script runs.
        view.recordScript = [tracks](ScriptedDialogControls& controls, DialogHandler&) {
            controls.checked[kRecordSelectedTracks] = !tracks.empty();
            controls.checked[kRecordEntireCd] = tracks.empty();
            controls.checked[kRecordDirect] = true;
            controls.texts[kRecordTrackList] = tracks;
        };
        Record();
    }

    // The PCM of an entire track read `offset` pairs later, silence past the disc's end.
    std::vector<char> TrackPcmAt(int track, int offset) const {
        // Position of the track's first sample pair, the sum of the tracks before it. For track 3
        // that is (310 + 258) * 588 = 333984. Tracks are counted by tone here, so on a mixed-mode
        // disc the disc's track number is one higher.
        std::int64_t first = 0;
        for (int t = 1; t < track; ++t) first += kTrackFrames[t - 1] * 588;
        std::vector<char> pcm;
        for (std::int64_t i = 0; i < kTrackFrames[track - 1] * 588; ++i) {
            // Pairs become byte positions with a factor of 4. With an offset of 30 the last 30
            // pairs of track 7 lie beyond discPcm and are filled with zeros, which keeps the
            // result as long as the track.
            const auto at = static_cast<std::size_t>((first + offset + i) * 4);
            for (std::size_t b = 0; b < 4; ++b)
                pcm.push_back(at + b < discPcm.size() ? discPcm[at + b] : '\0');
        }
        return pcm;
    }

    // "G", the disc's minutes and seconds, sequence number 1.
    std::string DiscFolderName() const {
        // Whole seconds, rounded down. The plain disc has 1891 frames, a little over 25 seconds,
        // so its folder is G002501.
        const int seconds = toc.discLengthMs / 1000;
        return FormatText("G%02d%02d01", seconds / 60, seconds % 60);
    }
    fs::path TrackFile(int track, const char* extension = ".wav") const {
        // Files are numbered from zero: track 1 is 0.wav and track 7 is 6.wav.
        return folder / "sounds" / "B" / DiscFolderName() / (std::to_string(track - 1) + extension);
    }

    // The CD's PCM between two positions of a play command.
    std::vector<char> PlayedPcm(std::int32_t fromMs, std::int32_t toMs) const {
        // The frame of fromMs is included and the frame of toMs is not. The end is cut to the size
        // of discPcm, so a very large toMs means up to the end of the disc. The start is not cut
        // and must lie on the disc.
        const auto from = std::size_t(MsToFrame(fromMs) - kFirstFrame) * kFrameBytes;
        const auto to = std::size_t(MsToFrame(toMs) - kFirstFrame) * kFrameBytes;
        return {discPcm.begin() + std::ptrdiff_t(from),
                discPcm.begin() + std::ptrdiff_t(std::min(to, discPcm.size()))};
    }
    std::vector<char> TrackPlay(int track, std::int16_t recordTime) const {
        // The end comes from the same PlayEnd the recording uses, so a wrong end would go
        // unnoticed by this comparison. The full-quality test therefore checks PlayEnd on its own.
        return PlayedPcm(TrackStart(toc, track), RecordingRun::PlayEnd(toc, track, recordTime));
    }

    // The order of the members matters: view keeps a reference to device, and baseName is built
    // from folder, so device and folder have to come before them.
    testing::ManualMciDevice device;
    fs::path folder = FreshTestFolder();
    std::string baseName = (folder / "cddat").string();
    std::vector<char> discPcm;
    DiscToc toc;
    PlayerState player;
    CurrentDisc disc;
    Settings settings;
    RecordChoices choices;
    ScriptedRecordingView view{device};
    testing::FakeRecordFields fields;
    testing::ScriptedMessageBoxes boxes;
    // Empty unless a test sets it. The out-of-memory case puts a failing allocator here.
    std::function<std::unique_ptr<char[]>(std::size_t)> allocate;
};

TEST_F(RecordTracksTest, EntireTracksAtFullQualityHoldTheDiscsSamplesExactly) {
    Choose(44100, true, true, kRecordEntireTrack, "2 4 7");
    Record();
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text;
    EXPECT_EQ(disc.waveFolder, "B\\" + DiscFolderName());
    EXPECT_FALSE(disc.recordModified);
    // An entire track is stored as -1, the same value the tests pass to PlayEnd and TrackPlay. A
    // positive value is a number of seconds.
    EXPECT_EQ(settings.RecordTime, -1);
    for (const int track : {2, 4, 7}) {
        SCOPED_TRACE(track);
        const auto wave = testing::ReadWaveFile(TrackFile(track));
        ASSERT_TRUE(wave);
        EXPECT_EQ(wave->channels, 2);
        EXPECT_EQ(wave->rate, 44100u);
        EXPECT_EQ(wave->bytesPerSecond, 176400u);
        EXPECT_EQ(wave->blockAlign, 4);
        EXPECT_EQ(wave->bits, 16);
        // The last track to the disc's last sector, though its length stops a frame short.
        const std::vector<char> expected =
            track == 7 ? PlayedPcm(TrackStart(toc, 7), std::numeric_limits<std::int32_t>::max())
                       : TrackPlay(track, -1);
        EXPECT_EQ(wave->data.size(), expected.size());
        // Compared as a bool, so a failure prints this short text and not hundreds of thousands of
        // bytes.
        EXPECT_TRUE(wave->data == expected) << "the samples differ";
        // A second, independent reader, so a mistake shared by the writer and ReadWaveFile would
        // still be seen.
        const auto sox = testing::AskSox(TrackFile(track));
        ASSERT_TRUE(sox);
        EXPECT_EQ(sox->channels, 2);
        EXPECT_EQ(sox->rate, 44100);
        EXPECT_EQ(sox->samples, static_cast<long>(expected.size() / 4));
    }
    // Track 4 plays to a millisecond before track 5; the last track to the end of the disc.
    EXPECT_EQ(RecordingRun::PlayEnd(toc, 4, -1), TrackStart(toc, 5) - 1);
    EXPECT_EQ(RecordingRun::PlayEnd(toc, 7, -1), TrackStart(toc, 1) + toc.discLengthMs);
    // The end position falls inside the last frame: index 1890 of 1891, hence the + 1. Because
    // PlayedPcm leaves out the frame of its end, the expected data of track 7 is cut with the
    // largest integer instead.
    EXPECT_EQ(MsToFrame(RecordingRun::PlayEnd(toc, 7, -1)) - kFirstFrame + 1,
              static_cast<std::int32_t>(discPcm.size() / kFrameBytes));
    EXPECT_FALSE(fs::exists(TrackFile(1)));
    EXPECT_EQ(view.progressTexts[kProgressRate], "44100");
    EXPECT_EQ(view.progressTexts[kProgressChannels], "stereo");
    EXPECT_EQ(view.progressTexts[kProgressBits], "16");
    EXPECT_EQ(view.progressTexts[kProgressTrack], "7");
    // One stop for the whole recording, although three tracks were recorded.
    EXPECT_EQ(view.forcedStops, 1);
    EXPECT_FALSE(view.pollTimerRunDuringProgress);
    EXPECT_TRUE(view.pollTimerRunning);
}

// One-shot conversion of what was played, worked out here: mono by averaging, soxr at high
// quality, 8-bit unsigned.
std::vector<int> ElevenKiloMonoEightBit(const std::vector<char>& cd) {
    std::vector<float> mono;
    // The + 3 makes sure a whole pair is left, so an incomplete one at the end would be dropped.
    for (std::size_t at = 0; at + 3 < cd.size(); at += 4) {
        // The cast to unsigned char keeps a low byte of 0x80 or more from being sign-extended,
        // which would set all the high bits and spoil the upper byte.
        const auto left = static_cast<std::int16_t>(static_cast<unsigned char>(cd[at]) |
                                                    static_cast<unsigned char>(cd[at + 1]) << 8);
        const auto right = static_cast<std::int16_t>(static_cast<unsigned char>(cd[at + 2]) |
                                                     static_cast<unsigned char>(cd[at + 3]) << 8);
        mono.push_back((left / 32768.0f + right / 32768.0f) / 2);
    }
    // The rate drops by exactly 4, from 44100 to 11025. The 16 extra places leave room for
    // rounding at the end, and the number really produced comes back in made.
    std::vector<float> out(mono.size() / 4 + 16);
    std::size_t made = 0;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_oneshot(44100, 11025, 1, mono.data(), mono.size(), nullptr, out.data(), out.size(), &made,
                 &io, &quality, nullptr);
    std::vector<int> values;
    // Maps -1..1 to unsigned bytes with silence at 128. Full scale would give 1.0 * 128 + 128 =
    // 256, which no longer fits a byte, so the value is limited to 255.
    for (std::size_t i = 0; i < made; ++i)
        values.push_back(std::clamp(static_cast<int>(std::lround(out[i] * 128)) + 128, 0, 255));
    return values;
}

TEST_F(RecordTracksTest, FiveSecondsAtElevenKiloMonoEightBitHoldAboutSixSecondsOfTheDisc) {
    Choose(11025, false, false, 5, "1 3");
    Record();
    ASSERT_TRUE(boxes.shown.empty()) << boxes.shown[0].text;
    EXPECT_EQ(settings.RecordTime, 5);
    for (const int track : {1, 3}) {
        SCOPED_TRACE(track);
        const auto wave = testing::ReadWaveFile(TrackFile(track));
        ASSERT_TRUE(wave);
        EXPECT_EQ(wave->channels, 1);
        EXPECT_EQ(wave->rate, 11025u);
        EXPECT_EQ(wave->bits, 8);
        const std::vector<int> expected = ElevenKiloMonoEightBit(TrackPlay(track, 5));
        // At one byte per sample, six seconds are 66150 bytes, and 2 percent of a second allows
        // about 220 either way. The next check is the tight one, within one sample of the
        // reference conversion.
        ASSERT_NEAR(static_cast<double>(wave->data.size()), 6.0 * 11025, 11025 * 0.02);
        ASSERT_NEAR(static_cast<double>(wave->data.size()), static_cast<double>(expected.size()),
                    1);
        // The largest difference over all samples. One step of 8 bits is allowed for rounding,
        // because the reference is converted in a single call.
        int worst = 0;
        for (std::size_t i = 0; i < std::min(expected.size(), wave->data.size()); ++i) {
            worst =
                std::max(worst, std::abs(static_cast<unsigned char>(wave->data[i]) - expected[i]));
        }
        EXPECT_LE(worst, 1);
        const auto sox = testing::AskSox(TrackFile(track));
        ASSERT_TRUE(sox);
        EXPECT_EQ(sox->channels, 1);
        EXPECT_EQ(sox->rate, 11025);
        EXPECT_EQ(sox->bits, 8);
        EXPECT_EQ(sox->samples, static_cast<long>(wave->data.size()));
    }
    EXPECT_EQ(view.progressTexts[kProgressChannels], "mono");
    EXPECT_EQ(view.progressTexts[kProgressBits], "8");
    // Two tracks of five seconds: the first tick leaves nine.
    ASSERT_FALSE(view.remainingShown.empty());
    EXPECT_EQ(view.remainingShown.front(), "0:09");
}

TEST_F(RecordTracksTest, AListOfTracksGoesToFilesNumberedFromZero) {
    // The list mixes a comma and spaces to show that both separate track numbers.
    Choose(22050, true, false, 1, "3, 5 7");
    Record();
    for (const int track : {1, 2, 4, 6}) EXPECT_FALSE(fs::exists(TrackFile(track))) << track;
    for (const int track : {3, 5, 7}) {
        const auto wave = testing::ReadWaveFile(TrackFile(track));
        ASSERT_TRUE(wave) << track;
        // One second chosen, two recorded.
        EXPECT_NEAR(static_cast<double>(wave->data.size()), 2.0 * 22050 * 2, 22050 * 2 * 0.02);
    }
    // The parsed list is kept in the choices, which outlive the command.
    EXPECT_EQ(choices.recordList, (std::vector<std::int16_t>{3, 5, 7}));
}

// Cancel in the progress dialog, or the window's stop when the program is to end.
class EndedEarlyTest : public RecordTracksTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EndedEarlyTest, KeepsAValidShorterFileAndStoresTheFolder) {
    const bool byWindow = GetParam();
    // With AutoSave off the folder must still reach the stored record, which the last check of
    // this test reads back.
    settings.AutoSave = 0;
    PutDiscKeyInBuffer();
    Choose(44100, true, true, kRecordEntireTrack, "1 2");
    (byWindow ? view.stopAtMs : view.cancelAtMs) = 2000;
    Record();
    const auto wave = testing::ReadWaveFile(TrackFile(1));
    ASSERT_TRUE(wave);
    const std::vector<char> whole = TrackPlay(1, -1);
    ASSERT_GT(wave->data.size(), 0u);
    // Track 1 lasts 310 frames, about 4.1 seconds, so the stop at 2 seconds falls in the middle of
    // it and track 2 has not begun.
    ASSERT_LT(wave->data.size(), whole.size());
    EXPECT_EQ(wave->data.size() % kRecordBufferBytes, 0u) << "whole buffers only";
    // The shorter file has to be the exact beginning of the track: nothing lost, repeated or out
    // of order.
    EXPECT_TRUE(std::equal(wave->data.begin(), wave->data.end(), whole.begin()));
    EXPECT_TRUE(testing::AskSox(TrackFile(1)));
    EXPECT_FALSE(fs::exists(TrackFile(2)));
    EXPECT_EQ(view.forcedStops, 1);
    EXPECT_TRUE(view.pollTimerRunning);
    EXPECT_EQ(view.recordingsEnded, 1);
    EXPECT_EQ(StoredWaveFolder(), "B\\" + DiscFolderName());
}

INSTANTIATE_TEST_SUITE_P(Stops, EndedEarlyTest, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "ByTheWindow" : "ByCancel"; });

// Without AutoSave the record still learns its folder, so the next recording, after the
// program was closed without saving, goes into the same folder and orphans nothing.
TEST_F(RecordTracksTest, TheNextRecordingOfTheDiscFindsItsFolderInTheRecord) {
    settings.AutoSave = 0;
    PutDiscKeyInBuffer();
    Choose(11025, false, false, 1, "1");
    Record();
    ASSERT_EQ(StoredWaveFolder(), "B\\" + DiscFolderName());

    disc.waveFolder.clear();  // a new start: the disc is shown from its record
    RecordContext record{disc, fields, settings, baseName};
    // Looks the disc up in the catalog by its key and takes the folder back from the record, which
    // is how the second recording can know it.
    ASSERT_TRUE(LookUpCurrentDisc(record));
    Choose(11025, false, false, 1, "2");
    Record();
    EXPECT_TRUE(fs::exists(TrackFile(1)));
    EXPECT_TRUE(fs::exists(TrackFile(2)));
    EXPECT_EQ(disc.waveFolder, "B\\" + DiscFolderName());
    // The name the next sequence number would give: G0025 from G002501, plus 02, is G002502. If
    // that folder exists, the second recording ignored the stored one.
    const std::string second = DiscFolderName().substr(0, 5) + "02";
    EXPECT_FALSE(fs::exists(folder / "sounds" / "B" / second));
    EXPECT_EQ(view.recordingsEnded, 2);
}

TEST_F(RecordTracksTest, AFullDiskStopsTheRecordingAndKeepsWhatWasWritten) {
    Choose(44100, true, true, kRecordEntireTrack, "1 2");
    // By default this signal ends the process when a write passes the file size limit. With the
    // signal ignored, the write fails with an error the program can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    rlimit limit = previous;
    limit.rlim_cur = 250000;  // room for the header and two buffers
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    Record();
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    // Exactly one box: the error is reported once, and no second one comes from track 2.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Cannot write file: " + TrackFile(1).string());
    EXPECT_EQ(boxes.shown[0].caption, "Error!");
    const auto wave = testing::ReadWaveFile(TrackFile(1));
    ASSERT_TRUE(wave);
    // The third buffer no longer fits and leaves nothing behind in the data. The file still reads
    // as a valid WAVE file with the two buffers before it.
    EXPECT_EQ(wave->data.size(), 2 * kRecordBufferBytes);
    const std::vector<char> whole = TrackPlay(1, -1);
    EXPECT_TRUE(std::equal(wave->data.begin(), wave->data.end(), whole.begin()));
    EXPECT_FALSE(fs::exists(TrackFile(2))) << "the recording stopped";
}

struct RefusalCase {
    const char* name;
    // Called after Choose and just before Record, so it can override anything the choices have
    // set.
    std::function<void(RecordTracksTest&)> arrange;
    // All texts in the order they are shown. An empty list means the command gives up silently.
    std::vector<std::string> messages;
    // Tells where the refusal happens: 0 if it comes before the record dialog opens, 1 if it comes
    // after Record was clicked.
    int recordDialogs;
};

// The command's refusals, in the order it checks.
class RecordRefusalTest : public RecordTracksTest,
                          public ::testing::WithParamInterface<RefusalCase> {
public:
    static void Playing(RecordTracksTest& t) { t.player.active = true; }
    static void NoTitle(RecordTracksTest& t) { t.disc.title.clear(); }
    static void NoDisc(RecordTracksTest& t) { t.toc.loaded = false; }
    // A set of services without any device in it.
    static void NoDevice(RecordTracksTest&) { InstallWaveInDevices({}); }
    static void MonoOnly(RecordTracksTest& t) {
        WaveInServices services;
        services.devices.push_back(std::make_unique<testing::MonoCapture>());
        // Drops whatever the device posts. The case ends before any recorded data is needed.
        services.post = [](std::function<void()>) {};
        InstallWaveInDevices(std::move(services));
        t.settings.RecordStereo = 1;  // stored while another card was in
    }
    static void InputBusy(RecordTracksTest&) {
        WaveInServices services;
        auto busy = std::make_unique<testing::MonoCapture>();
        // The device is present but refuses to open with this error, so two boxes are expected:
        // the general message and then the text for this code.
        busy->failOpen = MMSYSERR_ALLOCATED;
        services.devices.push_back(std::move(busy));
        services.post = [](std::function<void()>) {};
        InstallWaveInDevices(std::move(services));
    }
    static void NoMemory(RecordTracksTest& t) {
        // Fails on the second allocation, not the first, so the command has to give up with one
        // buffer already in hand. The count lives in the lambda and starts at 0 for each test.
        t.allocate = [count = 0](std::size_t bytes) mutable {
            return ++count == 2 ? nullptr : std::make_unique<char[]>(bytes);
        };
    }
};

TEST_P(RecordRefusalTest, SaysWhyAndRecordsNothing) {
    Choose(11025, settings.RecordStereo != 0, false, 5, "1");
    GetParam().arrange(*this);
    Record();
    // Gathered into one vector so that the number, the order and the wording of the messages are
    // compared in a single check.
    std::vector<std::string> texts;
    for (const auto& box : boxes.shown) texts.push_back(box.text);
    EXPECT_EQ(texts, GetParam().messages);
    EXPECT_EQ(view.recordDialogs, GetParam().recordDialogs);
    EXPECT_EQ(view.progressDialogs, 0);
    EXPECT_TRUE(view.pollTimerRunning);
    EXPECT_FALSE(fs::exists(TrackFile(1)));
}

// The cases with 0 dialogs are checks on the state of the disc and the player. The input device,
// its format and the memory are looked at after the dialog, when the chosen format is known.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordRefusalTest,
    ::testing::Values(
        RefusalCase{"NoDisc", RecordRefusalTest::NoDisc, {}, 0},
        RefusalCase{
            "Playing", RecordRefusalTest::Playing, {"Can't record while CD is playing."}, 0},
        RefusalCase{
            "NoTitle", RecordRefusalTest::NoTitle, {"Please specify artist and title first!"}, 0},
        RefusalCase{
            "NoDevice", RecordRefusalTest::NoDevice, {"No input device for recording found!"}, 1},
        RefusalCase{"FormatRefused",
                    RecordRefusalTest::MonoOnly,
                    {"The sound input does not support the selected format for recording."},
                    1},
        RefusalCase{"InputBusy",
                    RecordRefusalTest::InputBusy,
                    {"Cannot open input device!", waveInGetErrorText(MMSYSERR_ALLOCATED)},
                    1},
        RefusalCase{"NoMemory", RecordRefusalTest::NoMemory, {"Not enough memory!"}, 1}),
    [](const ::testing::TestParamInfo<RefusalCase>& c) { return c.param.name; });

}  // namespace
}  // namespace tunedex

namespace tunedex {
namespace {

// The inner call with a null pointer returns the start value of the checksum, and the outer one
// runs over the PCM.
std::uint32_t Crc32Of(const std::vector<char>& pcm) {
    return static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0),
                                            reinterpret_cast<const Bytef*>(pcm.data()),
                                            static_cast<uInt>(pcm.size())));
}

TEST_F(RecordTracksTest, AFastRipHoldsExactlyTheTracksSamplesInWaveOrFlacFiles) {
    // Both formats are ripped from the same disc into the same folder. The files differ in their
    // extension, so the second round leaves the WAVE files in place.
    for (const bool flac : {false, true}) {
        SCOPED_TRACE(flac ? "FLAC" : "WAV");
        Rip("1 4 7", flac);
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text;
        EXPECT_EQ(view.progressDialogs, 0);  // nothing played, no wave input
        EXPECT_FALSE(view.pollTimerRunDuringProgress);
        EXPECT_TRUE(view.pollTimerRunning);
        // 0xD7 is the multiplication sign in Windows-1252, so the speed was shown as a factor.
        EXPECT_NE(view.progressTexts[kRipSpeed].find('\xD7'), std::string::npos);
        ASSERT_EQ(view.reportLines.size(), 3u);
        for (const int track : {1, 4, 7}) {
            SCOPED_TRACE(track);
            const std::vector<char> expected = TrackPcmAt(track, 0);
            if (flac) {
                const auto read = testing::DecodeFlacFile(TrackFile(track, ".flac"));
                ASSERT_TRUE(read);
                EXPECT_EQ(read->channels, 2u);
                EXPECT_EQ(read->rate, 44100u);
                EXPECT_EQ(read->bits, 16u);
                EXPECT_TRUE(read->pcm == expected);
            } else {
                const auto read = testing::ReadWaveFile(TrackFile(track));
                ASSERT_TRUE(read);
                EXPECT_EQ(read->rate, 44100u);
                EXPECT_EQ(read->channels, 2u);
                EXPECT_EQ(read->bits, 16u);
                EXPECT_TRUE(read->data == expected);
            }
            const std::string line = view.reportLines[track == 1 ? 0 : track == 4 ? 1 : 2];
            EXPECT_NE(line.find(FormatText("CRC %08X", Crc32Of(expected))), std::string::npos)
                << line;
            EXPECT_NE(line.find("not checked"), std::string::npos) << line;
        }
    }
}

TEST_F(RecordTracksTest, TheReadOffsetMovesWhatIsRippedAndChecked) {
    settings.ReadOffset = 30;
    Rip("7", false);
    const auto read = testing::ReadWaveFile(TrackFile(7));
    ASSERT_TRUE(read);
    const std::vector<char> expected = TrackPcmAt(7, 30);  // the last 30 pairs past the end
    EXPECT_TRUE(read->data == expected);
    // Shows that the shift changes the samples at all. Otherwise a rip that ignored the offset
    // would pass as well.
    EXPECT_NE(TrackPcmAt(7, 0), expected);
    ASSERT_EQ(view.reportLines.size(), 1u);
    EXPECT_NE(view.reportLines[0].find(FormatText("CRC %08X", Crc32Of(expected))),
              std::string::npos);
}

TEST_F(RecordTracksTest, FlacFilesCarryTheRecordsTagsAndACueSheetListsThem) {
    disc.category = "Jazz";
    disc.shownDate = "03/14/1994";
    // Track names are indexed from 0, so this is the title of track 2. Track 5 keeps an empty one.
    disc.trackNames[1] = "Second";
    // The second round writes the same files again, so the DATE tag has to appear when the setting
    // is turned on.
    for (const bool year : {false, true}) {
        SCOPED_TRACE(year);
        settings.RipTagYear = year ? 1 : 0;
        Rip("2 5", true);
        const auto tags = testing::ReadFlacTags(TrackFile(2, ".flac"));
        ASSERT_TRUE(tags);
        // Gives a missing tag a visible text, so that it cannot be mistaken for a tag with an
        // empty value.
        const auto value = [&tags](const char* name) {
            const auto found = tags->find(name);
            return found == tags->end() ? std::string("(none)") : found->second;
        };
        EXPECT_EQ(value("ARTIST"), "Bluebird");
        EXPECT_EQ(value("ALBUM"), "Gold");
        EXPECT_EQ(value("TITLE"), "Second");
        EXPECT_EQ(value("TRACKNUMBER"), "2");
        EXPECT_EQ(value("TRACKTOTAL"), "7");
        EXPECT_EQ(value("GENRE"), "Jazz");
        // A MusicBrainz disc ID is a SHA-1 of 20 bytes in a base64 form, which makes 28 characters
        // with the padding.
        EXPECT_EQ(value("MUSICBRAINZ_DISCID").size(), 28u);
        EXPECT_EQ(value("DATE"), year ? "1994" : "(none)");
        EXPECT_EQ(value("ISRC"), "USRC17607839");  // from the disc's sheet
        const auto fifth = testing::ReadFlacTags(TrackFile(5, ".flac"));
        // A track without a title or an ISRC gets no such tag at all, rather than an empty one.
        EXPECT_EQ(fifth->count("TITLE"), 0u);
        EXPECT_EQ(fifth->count("ISRC"), 0u);
    }
    std::ifstream sheet(TrackFile(2).parent_path() / "tracks.cue");
    const std::string text((std::istreambuf_iterator<char>(sheet)), {});
    // The sheet numbers its own tracks from 01 without gaps, while the file names keep the
    // numbering of the disc: track 5 is TRACK 02 in 4.flac. Lines end in CR LF, and an unknown
    // title or ISRC leaves its line out.
    EXPECT_EQ(text,
              "PERFORMER \"Bluebird\"\r\nTITLE \"Gold\"\r\n"
              "FILE \"1.flac\" WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE \"Second\"\r\n"
              "    ISRC USRC17607839\r\n    INDEX 01 00:00:00\r\n"
              "FILE \"4.flac\" WAVE\r\n  TRACK 02 AUDIO\r\n    INDEX 01 00:00:00\r\n");
}

// Cancel in the rip's progress dialog, or the window's stop when the program is to end.
class RipEndedEarlyTest : public RecordTracksTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RipEndedEarlyTest, KeepsAValidPartialFileAndStoresTheFolder) {
    settings.AutoSave = 0;
    PutDiscKeyInBuffer();
    view.stopRipByWindow = GetParam();
    view.cancelAtTick = 1;  // a piece of the first track read
    Rip("3 6", false);
    EXPECT_EQ(view.recordingsEnded, 1);
    EXPECT_EQ(StoredWaveFolder(), "B\\" + DiscFolderName());
    const auto partial = testing::ReadWaveFile(TrackFile(3));
    ASSERT_TRUE(partial);
    EXPECT_GT(partial->data.size(), 0u);
    // The file is shorter than the track but still readable, so its header matches the data
    // written up to the stop.
    EXPECT_LT(partial->data.size(), TrackPcmAt(3, 0).size());
    EXPECT_FALSE(fs::exists(TrackFile(6)));
    EXPECT_TRUE(view.reportLines.empty());  // no track was read whole
    EXPECT_FALSE(fs::exists(TrackFile(3).parent_path() / "tracks.cue"));
}

INSTANTIATE_TEST_SUITE_P(Stops, RipEndedEarlyTest, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "ByTheWindow" : "ByCancel"; });

TEST_F(RecordTracksTest, ARipWhileTheCdPlaysIsRefusedByTheDevice) {
    std::vector<char> frames(kFrameBytes);
    mciSendString("play cdrom", nullptr, 0);
    // The same read is tried while the disc plays and after the stop, which shows that playing is
    // the reason for the refusal.
    EXPECT_FALSE(ReadDiscAudio(kFirstFrame, 1, frames.data()));
    mciSendString("stop cdrom", nullptr, 0);
    EXPECT_TRUE(ReadDiscAudio(kFirstFrame, 1, frames.data()));
    // One frame before the first sector of the disc is out of range, even with the disc stopped.
    EXPECT_FALSE(ReadDiscAudio(kFirstFrame - 1, 1, frames.data()));
}

// A disc with a data track, inserted instead of the plain one.
class DataTrackTest : public RecordTracksTest {
public:
    void Insert(DataTrack data) {
        // The fixture's constructor has already filled discPcm from the plain disc, and
        // WriteToneDisc appends. Without the clear, every expected position would still point into
        // the first disc's copy.
        discPcm.clear();
        EXPECT_TRUE(device.InsertImage(WriteToneDisc(folder, discPcm, data)));
        // The table of the plain disc no longer fits the new one, so it has to be read again after
        // the insertion.
        toc = ReadToc();
    }
};

// An enhanced CD: the audio session's lead-out lies 11 400 frames before the data track.
class EnhancedCdTest : public DataTrackTest {
public:
    // Runs after the base constructor, so the plain disc is inserted first and then replaced by
    // this one.
    EnhancedCdTest() { Insert(DataTrack::Last); }
};

TEST_F(EnhancedCdTest, TheEntireCdIsItsAudioTracksTheLastEndingWithTheAudioSession) {
    ASSERT_EQ(toc.trackCount, 8);
    ASSERT_EQ(toc.lastAudioTrack, 7);
    Rip("", false);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(view.reportLines.size(), 7u);
    for (int track = 1; track <= 7; ++track) {
        SCOPED_TRACE(track);
        const auto read = testing::ReadWaveFile(TrackFile(track));
        ASSERT_TRUE(read);
        // For track 7 this also checks the end: it has to stop after its own 302 frames, without
        // any of the gap before the data track.
        EXPECT_TRUE(read->data == TrackPcmAt(track, 0));
    }
    EXPECT_FALSE(fs::exists(TrackFile(8)));
    EXPECT_FALSE(fs::exists(TrackFile(8, ".flac")));
}

TEST_F(EnhancedCdTest, RecordingTheEntireCdWhilePlayingMakesNoFileForTheDataTrack) {
    // The empty list stands for the entire CD. One second per track is enough here, because the
    // test looks only at which files exist.
    Choose(11025, false, false, 1, "");
    Record();
    EXPECT_TRUE(boxes.shown.empty());
    for (int track = 1; track <= 7; ++track) EXPECT_TRUE(fs::exists(TrackFile(track))) << track;
    EXPECT_FALSE(fs::exists(TrackFile(8)));
}

TEST_F(DataTrackTest, AFastRipOfAMixedModeDiscReadsItsAudioTracksOnly) {
    Insert(DataTrack::First);
    ASSERT_EQ(toc.trackCount, 8);
    Rip("", false);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(view.reportLines.size(), 7u);
    // Track 1 holds the data, so 0.wav must be missing. The files begin with 1.wav for disc track
    // 2.
    EXPECT_FALSE(fs::exists(TrackFile(1)));
    // Counts the tones. Tone 1 is disc track 2, so the file is looked up one track higher than the
    // expected PCM.
    for (int tone = 1; tone <= 7; ++tone) {
        SCOPED_TRACE(tone);
        const auto read = testing::ReadWaveFile(TrackFile(tone + 1));
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->data == TrackPcmAt(tone, 0));
    }
}

}  // namespace
}  // namespace tunedex
