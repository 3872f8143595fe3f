#include "player/play_modes.h"

#include <algorithm>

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
    player.introMarks.clear();
}

void MarkIntroTrack(PlayerContext& ctx) {
    PlayerState& player = ctx.player;
    if (!player.intro) return;
    const auto track = static_cast<std::int16_t>(player.introIndex + 1);
    auto& marks = player.introMarks;
    const auto marked = std::find(marks.begin(), marks.end(), track);
    if (marked != marks.end())
        marks.erase(marked);
    else if (marks.size() < kPlayOrderSize - 1)
        marks.push_back(track);
    ctx.view.RefreshDisplay();
}

void ProgramFromIntroMarks(PlayerContext& ctx) {
    PlayerState& player = ctx.player;
    if (player.introMarks.empty()) return;
    player.playOrder.fill(0);
    std::copy(player.introMarks.begin(), player.introMarks.end(), player.playOrder.begin());
    player.introMarks.clear();
    player.listMode = true;
    player.programMode = true;
    player.listIndex = 0;
    ctx.view.RefreshDisplay();
    if (ctx.toc.loaded && !player.active) ctx.view.RunProgramDialog();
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
    if (ctx.player.intro) {
        MarkIntroTrack(ctx);
        return;
    }
    if (ctx.player.active) {
        ShowMessageBox(MessageOwner::MainWindow, LoadString(kStopBeforeProgramMessage),
                       LoadString(kProgramCaptionString), MB_OK | MB_ICONINFORMATION);
        return;
    }
    ctx.view.RunProgramDialog();
}

}  // namespace tunedex
