// The program's end: the desktop session asks for its data (commit data, save state), and the
// typed record and the settings are saved with no question while the program goes on until the
// session ends it; closing the window asks what the exit option says and writes the settings.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "app/settings/settings_file.h"
#include "tests/catalog_record/stored_record.h"
#include "tests/commands/commands_fixture.h"

namespace tunedex::testing {
namespace {

class SessionEndTest : public CommandsFixture,
                       public ::testing::WithParamInterface<int> {};

TEST_P(SessionEndTest, CommitSavesTheTypedRecordAndTheSettingsAndGoesOn) {
    state.settings.AutoSave = static_cast<std::int16_t>(GetParam());
    OpenWithDispatch();
    InsertDisc(3, false);
    auto* artist = qobject_cast<QLineEdit*>(window->Form().Control(kArtistField));
    ASSERT_NE(artist, nullptr);
    artist->setFocus();
    QTest::keyClicks(artist, "Typed artist");
    ASSERT_FALSE(std::filesystem::exists(state.paths.settingsFile));

    session->CommitSessionData();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(StoredField(state.catalogBaseName, CurrentDiscKey(state.currentDisc), kArtistOffset,
                          kArtistSize),
              "Typed artist");
    EXPECT_TRUE(std::filesystem::exists(state.paths.settingsFile));
    EXPECT_FALSE(session->ShutDownDone());
    EXPECT_TRUE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(AutoSave, SessionEndTest, ::testing::Values(0, 1));

TEST_F(CommandsFixture, ClosingWithTheConfirmedExitWritesTheSettings) {
    state.settings.onexit = 0;
    state.settings.fwd_rew_speed = 9;
    OpenWithDispatch();
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(LoadSettings(state.paths.settingsFile).fwd_rew_speed, 9);
}

TEST_F(CommandsFixture, CancelInTheExitDialogKeepsTheWindowOpen) {
    state.settings.onexit = 1;
    OpenWithDispatch();
    QTimer::singleShot(0,
                       [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(std::filesystem::exists(state.paths.settingsFile));
}

}  // namespace
}  // namespace tunedex::testing
