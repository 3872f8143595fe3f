#include "player/resume.h"

#include "platform/message_box.h"
#include "player/cd_device.h"
#include "player/resume_points.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kResumeQuestion = 513;  // "Resume at track %d, %d:%02d?"

}  // namespace

void RememberWherePlaying(PlayerContext& ctx, std::int32_t positionMs) {
    const PlayerState& player = ctx.player;
    if (!ctx.toc.loaded || !player.active || player.intro) return;
    const int track = TrackContaining(ctx.toc, positionMs);
    if (track < 1) return;
    ctx.view.RememberResumePoint(
        {ResumeDiscKey(ctx.toc), track, positionMs - TrackStart(ctx.toc, track)});
}

bool OfferResume(PlayerContext& ctx, bool playsAnyway, bool shuffles) {
    const auto point = ctx.view.TakeResumePoint(ResumeDiscKey(ctx.toc));
    if (!point || shuffles || point->track > ctx.toc.lastAudioTrack ||
        point->offsetMs >= TrackLength(ctx.toc, point->track)) {
        return false;
    }
    if (!playsAnyway) {
        const int seconds = point->offsetMs / 1000;
        ctx.view.SetBusyCursor(false);
        ctx.view.KillPollTimer();
        const int answer = ShowMessageBox(
            MessageOwner::MainWindow,
            FormatText(LoadString(kResumeQuestion), point->track, seconds / 60, seconds % 60),
            LoadString(kProgramCaptionString), MB_YESNO | MB_ICONQUESTION);
        ctx.view.RestartPollTimer();
        if (answer != IDYES) return false;
    }
    PlayerState& player = ctx.player;
    player.listMode = false;
    player.programMode = false;
    player.paused = false;
    player.intro = false;
    PlayFrom(TrackStart(ctx.toc, point->track) + point->offsetMs);
    return true;
}

}  // namespace tunedex
