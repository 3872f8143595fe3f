#pragma once

// Drives the player against the real CD-audio device on generated disc images, with time
// moved by hand: one Tick() is one second of play followed by one poll.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "settings/settings.h"
#include "platform/mci/testing/disc_image_writer.h"
#include "platform/mci/testing/manual_device.h"
#include "platform/message_box.h"
#include "player/player_view.h"
#include "tests/player/scripted_player_view.h"

namespace tunedex::testing {

class PlayerFixture : public ::testing::Test {
protected:
    PlayerFixture();
    ~PlayerFixture() override;

    // Puts an image of audio tracks of the given lengths (whole seconds) in the drive.
    void InsertAudioDisc(const std::vector<int>& trackSeconds);
    void InsertDisc(const std::vector<TrackSpec>& tracks);
    void InsertImage(const std::filesystem::path& cueSheet);
    // A folder of this test's own, removed afterwards.
    const std::filesystem::path& Folder() const { return folder_; }
    // Inserts an audio disc and lets the poll read it.
    void LoadAudioDisc(const std::vector<int>& trackSeconds);

    // One second of play, then one poll.
    void Tick();
    void AdvanceSecond();
    // Play time passing without a poll (a tick that comes late).
    void Advance(std::chrono::milliseconds time);
    void Ticks(int count);
    // A poll without time passing.
    void Poll();

    // Moves the drive to the first position it reports at or after `positionMs` (positions
    // come in whole disc frames) and returns that position. Play goes on from there.
    std::int32_t SeekTo(std::int32_t positionMs);
    // The same, for the last position the drive reports before `positionMs`.
    std::int32_t SeekBefore(std::int32_t positionMs);

    std::int32_t Position() const;
    // The track the drive is playing, by its position.
    int PlayingTrack() const;
    // Sets up a user program of the given tracks (as the program dialog would) and plays it
    // from entry `listIndex`.
    void StartProgram(const std::vector<int>& tracks, int listIndex = 0);

    Settings settings;
    DiscToc toc;
    PlayerState player;
    ScriptedPlayerView view{toc, player};
    PlayerContext ctx{toc, player, settings, false, view};
    std::vector<MessageBoxRequest> messages;

private:
    ManualMciDevice device_;
    std::filesystem::path folder_;
    int imageCount_ = 0;
    MessageBoxHandler previousHandler_;
};

}  // namespace tunedex::testing
