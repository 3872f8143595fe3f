#include "tests/player/player_fixture.h"

#include <algorithm>
#include <string>

#include "platform/mci/disc_time.h"
#include "player/cd_device.h"
#include "player/status_poll.h"
#include "player/transport.h"

namespace tunedex::testing {
namespace {

constexpr std::int32_t kFrameMs = 14;  // a disc frame is 13 1/3 ms

}  // namespace

PlayerFixture::PlayerFixture() : player(InitialPlayerState(settings)) {
    // A parameterized test's name holds a '/', which would nest the folder and leave its parent.
    std::string testName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(testName.begin(), testName.end(), '/', '_');
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("player_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               testName);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    previousHandler_ = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
        messages.push_back(request);
        return IDOK;
    });
    OpenCdDevice(false);
    messages.clear();  // the drive is empty until a test inserts a disc
}

PlayerFixture::~PlayerFixture() {
    CloseCdDevice();
    SetMessageBoxHandler(previousHandler_);
    std::filesystem::remove_all(folder_);
}

void PlayerFixture::InsertDisc(const std::vector<TrackSpec>& tracks) {
    const std::string name = "disc" + std::to_string(++imageCount_);
    InsertImage(WriteDiscImage(folder_, name.c_str(), tracks));
}

void PlayerFixture::InsertImage(const std::filesystem::path& cueSheet) {
    std::string error;
    ASSERT_TRUE(device_.InsertImage(cueSheet, &error)) << error;
}

void PlayerFixture::InsertAudioDisc(const std::vector<int>& trackSeconds) {
    std::vector<TrackSpec> tracks;
    for (int seconds : trackSeconds) tracks.push_back(TrackSpec{seconds * kFramesPerSecond});
    InsertDisc(tracks);
}

void PlayerFixture::LoadAudioDisc(const std::vector<int>& trackSeconds) {
    InsertAudioDisc(trackSeconds);
    Poll();
    ASSERT_TRUE(toc.loaded);
}

void PlayerFixture::Tick() {
    AdvanceSecond();
    PollCdStatus(ctx);
}

void PlayerFixture::AdvanceSecond() {
    Advance(std::chrono::milliseconds(1000));
}

void PlayerFixture::Advance(std::chrono::milliseconds time) {
    device_.Advance(time);
}

void PlayerFixture::Ticks(int count) {
    for (int i = 0; i < count; ++i) Tick();
}

void PlayerFixture::Poll() {
    PollCdStatus(ctx);
}

std::int32_t PlayerFixture::SeekTo(std::int32_t positionMs) {
    for (std::int32_t from = positionMs; from < positionMs + 2 * kFrameMs; ++from) {
        PlayFrom(from);
        if (Position() >= positionMs) return Position();
    }
    ADD_FAILURE() << "the drive does not reach " << positionMs;
    return Position();
}

std::int32_t PlayerFixture::SeekBefore(std::int32_t positionMs) {
    for (std::int32_t from = positionMs - 1; from > positionMs - 2 * kFrameMs; --from) {
        PlayFrom(from);
        if (Position() < positionMs) return Position();
    }
    ADD_FAILURE() << "the drive does not stop before " << positionMs;
    return Position();
}

std::int32_t PlayerFixture::Position() const {
    return QueryPosition();
}

int PlayerFixture::PlayingTrack() const {
    return TrackAfter(toc, Position()) - 1;
}

void PlayerFixture::StartProgram(const std::vector<int>& tracks, int listIndex) {
    player.playOrder.fill(0);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        player.playOrder[i] = static_cast<std::int16_t>(tracks[i]);
    }
    player.listMode = true;
    player.programMode = true;
    player.listIndex = static_cast<std::int16_t>(listIndex);
    Play(ctx);
}

}  // namespace tunedex::testing
