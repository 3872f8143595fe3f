#include "player/play_modes.h"

#include "platform/message_box.h"
#include "player/transport.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kStopBeforeProgramMessage = 65;

}  // namespace

void StartIntro(PlayerContext& ctx) {
    if (!ctx.toc.loaded) return;
    PlayerState& player = ctx.player;
    player.programMode = false;
    player.listMode = false;
    StopPlayer(ctx, StopRefresh::No);
    Play(ctx);
    player.intro = true;
    player.introCountdown = ctx.settings.IntroSeconds;
    player.introIndex = 0;
}

void TrackKey(PlayerContext& ctx, int command) {
    PlayerState& player = ctx.player;
    if (command == kTrackKeyPlusTen) {
        if (player.tensEntry < ctx.toc.trackCount / 10) {
            ++player.tensEntry;
            ctx.view.RefreshDisplay();
        }
        return;
    }
    if (command == kTrackKeyZero) {
        if (player.tensEntry == 0) return;
        const int track = 10 * player.tensEntry;
        player.tensEntry = 0;
        ctx.view.RefreshDisplay();
        PlayTrack(ctx, track);
        return;
    }
    if (command < kTrackKeyZero || command > kTrackKeyPlusTen) return;
    const int track = 10 * player.tensEntry + (command - kTrackKeyZero);
    const bool tensPending = player.tensEntry != 0;
    player.tensEntry = 0;
    if (tensPending) ctx.view.RefreshDisplay();
    PlayTrack(ctx, track);
}

void ClearTensEntryForCommand(PlayerState& player, int command) {
    if (command < kTrackKeyZero || command > kTrackKeyPlusTen) player.tensEntry = 0;
}

void OpenProgramDialog(PlayerContext& ctx) {
    if (!ctx.toc.loaded) return;
    if (ctx.player.active) {
        ShowMessageBox(MessageOwner::MainWindow, LoadString(kStopBeforeProgramMessage),
                       kProgramCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    ctx.view.RunProgramDialog();
}

}  // namespace tunedex
