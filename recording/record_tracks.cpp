#include "recording/record_tracks.h"

#include <array>
#include <filesystem>
#include <new>

#include "catalog/record/current_disc_actions.h"
#include "platform/discid/disc_ids.h"
#include "platform/mci/mci.h"
#include "platform/wave_in/wave_in.h"
#include "recording/disc_folder.h"
#include "recording/record_dialog.h"
#include "recording/recording_run.h"
#include "recording/rip_run.h"

namespace tunedex {
namespace {

constexpr int kNotEnoughMemory = 12;
constexpr int kNeedArtistAndTitle = 28;
constexpr int kNoInputDevice = 43;
constexpr int kCannotOpenInput = 44;
constexpr int kStillPlaying = 55;

// What the command says before it records: the program's caption, no error.
Message Notice(int text) {
    return Message{text, {}, kProgramCaptionNumber, MB_ICONINFORMATION};
}

std::int64_t FreeBytesOf(const std::string& catalogBaseName) {
    std::error_code code;
    const auto space =
        std::filesystem::space(std::filesystem::path(catalogBaseName).parent_path(), code);
    return code ? 0 : static_cast<std::int64_t>(space.available);
}

// The fast rip: the tracks read straight from the disc while the status poll rests, then
// their checksums.
void RipTracks(RecordingContext& c, const std::filesystem::path& folder) {
    const auto layout = CurrentDiscLayout();
    if (!layout) return;
    const auto ids = ComputeDiscIds(*layout);
    std::vector<std::string> isrcs;
    for (const CdTextEntry& entry : CurrentDiscText().tracks) isrcs.push_back(entry.code);
    RipDiscInfo disc{c.disc.artist,
                     c.disc.title,
                     c.disc.category,
                     c.disc.shownDate,
                     c.settings.RipTagYear != 0,
                     ids ? ids->musicBrainz : std::string(),
                     {c.disc.trackNames.begin(), c.disc.trackNames.end()},
                     std::move(isrcs),
                     c.toc.trackCount};
    auto run = std::make_shared<RipRun>(
        RipSetup{*layout, c.choices.recordList, c.settings.RecordTime, folder,
                 c.settings.RipFlac != 0 ? TrackFileKind::Flac : TrackFileKind::Wave,
                 std::move(disc), c.settings.ReadOffset, ReadDiscAudio, {}});
    c.view.KillPollTimer();
    const std::weak_ptr<RipRun> running = run;
    c.view.RecordingStarted([running] {
        if (auto target = running.lock()) target->Stop();
    });
    c.view.RunRipProgressDialog(RipProgressProc(run));
    c.view.RestartPollTimer();
    RecordContext record{c.disc, c.fields, c.settings, c.catalogBaseName};
    StoreWaveFolder(record);
    c.view.RecordingEnded();
    if (run->Tracks().empty()) return;
    c.view.RunRipReportDialog(
        RipReportProc({*layout, run->Tracks(), c.settings.accurateRipServer, c.fetchDatabase}));
}

}  // namespace

Result RecordTracks(RecordingContext& c) {
    if (!c.toc.loaded || c.toc.trackCount == 0) return {};
    if (c.player.active) return Notice(kStillPlaying);
    if (c.disc.artist.empty() || c.disc.title.empty()) return Notice(kNeedArtistAndTitle);

    const auto freeBytes = c.freeBytes ? c.freeBytes : std::function<std::int64_t()>([&c] {
        return FreeBytesOf(c.catalogBaseName);
    });
    RecordDialogContext dialog{c.settings, c.choices, c.toc, c.catalogBaseName,
                               // Without any device the command says so after the
                               // dialog, rather than blaming the format.
                               [](const PcmWaveFormat& format) {
                                   return waveInGetNumDevs() == 0 ||
                                          waveInQueryFormat(WAVE_MAPPER, format) ==
                                              MMSYSERR_NOERROR;
                               },
                               freeBytes, [&c] { c.view.RequestHelp(); }};
    if (c.view.RunRecordDialog(RecordDialogProc(std::move(dialog))) != 0) return {};

    std::filesystem::path folder;
    Result prepared = PrepareDiscFolder(c.disc, c.toc.discLengthMs, c.catalogBaseName, folder);
    if (prepared.Failed() || folder.empty()) return prepared;
    if (c.settings.RipDirect != 0) {
        RipTracks(c, folder);
        return {};
    }

    if (waveInGetNumDevs() == 0) return Message{kNoInputDevice, {}};

    // The run stands in for the hidden window that took the filled buffers.
    auto run = std::make_shared<RecordingRun>(RecordingRun::Setup{
        c.toc, c.choices.recordList, c.settings.RecordTime, folder, [&c] { c.view.Beep(); }});
    const PcmWaveFormat format = MakePcmWaveFormat(
        static_cast<std::uint32_t>(std::max<std::int32_t>(c.settings.RecordSamplingRate, 0)),
        c.settings.RecordStereo != 0, c.settings.Record16Bits != 0);
    std::unique_ptr<WaveIn> input;
    const std::weak_ptr<RecordingRun> filter = run;
    const unsigned opened =
        waveInOpen(input, WAVE_MAPPER, format, [filter](const WaveInData& data) {
            if (auto target = filter.lock()) RecordFilterWndProc(*target, data);
        });
    if (opened != MMSYSERR_NOERROR) {
        Result failure = Message{kCannotOpenInput, {}};
        failure.Append(Message{kTextAsGivenString, {waveInGetErrorText(opened).substr(0, 255)}});
        return failure;
    }

    // Without both buffers there is no recording.
    const auto allocate = c.allocateBuffer ? c.allocateBuffer : [](std::size_t bytes) {
        return std::unique_ptr<char[]>(new (std::nothrow) char[bytes]);
    };
    std::array<std::unique_ptr<char[]>, 2> memory{allocate(kRecordBufferBytes),
                                                  allocate(kRecordBufferBytes)};
    if (!memory[0] || !memory[1]) return Message{kNotEnoughMemory, {}};
    std::array<WaveHeader, 2> headers{WaveHeader{memory[0].get(), kRecordBufferBytes},
                                      WaveHeader{memory[1].get(), kRecordBufferBytes}};
    run->Attach(*input, {&headers[0], &headers[1]});

    c.view.KillPollTimer();
    const std::weak_ptr<RecordingRun> running = run;
    c.view.RecordingStarted([running] {
        if (auto target = running.lock()) target->Stop();
    });
    c.view.RunProgressDialog(ProgressDialogProc(run));

    c.view.ForceStopPlayer();
    run->Detach();
    input.reset();
    run.reset();
    c.view.RestartPollTimer();
    RecordContext record{c.disc, c.fields, c.settings, c.catalogBaseName};
    StoreWaveFolder(record);
    c.view.RecordingEnded();
    return {};
}

}  // namespace tunedex
