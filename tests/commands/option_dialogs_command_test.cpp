#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/help/help_context.h"
#include "app/settings/settings_file.h"
#include "tests/commands/commands_fixture.h"

namespace tunedex::testing {
namespace {

// The option dialogs run from their keys in the real window; each test acts in the modal
// dialog once it is up.
class OptionDialogsCommandTest : public CommandsFixture {
protected:
    void SetUp() override {
        OpenWithDispatch();
        InsertDisc(3, false);
        window->Form().Control(kArtistField)->setFocus();
    }

    // Presses `keys` and runs `act` on the dialog they open; returns the dialog's caption.
    QString RunDialog(const char* keys, const std::function<void(QDialog&)>& act) {
        QString caption;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            caption = dialog->windowTitle();
            helpWhileOpen = HelpContext();
            act(*dialog);
        });
        Press(QKeySequence(QString::fromLatin1(keys)));
        return caption;
    }

    std::string SettingsFileBytes() const {
        std::ifstream in(state.paths.settingsFile, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void Click(QDialog& dialog, const char* name) {
        auto* widget = dialog.findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr) << name;
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    // A click on the top arrow of a spin, where the user would press it.
    static void ClickUpArrow(QDialog& dialog, const char* name) {
        auto* bar = dialog.findChild<QScrollBar*>(name);
        ASSERT_NE(bar, nullptr) << name;
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        const QRect arrow = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                         QStyle::SC_ScrollBarSubLine, bar);
        ASSERT_FALSE(arrow.isEmpty());
        QTest::mouseClick(bar, Qt::LeftButton, {}, arrow.center());
    }

    static QString FieldText(QDialog& dialog, const char* name) {
        auto* edit = dialog.findChild<QLineEdit*>(name);
        return edit != nullptr ? edit->text() : QString();
    }

    long helpWhileOpen = -1;
};

TEST_F(OptionDialogsCommandTest, OptionsSpinStepsUpAndCancelLeavesTheFileAsItWas) {
    state.settings.fwd_rew_speed = 75;
    SaveSettings(state.settings, state.paths.settingsFile, std::nullopt);
    const std::string before = SettingsFileBytes();
    ASSERT_FALSE(before.empty());
    QString shown;
    QString stepped;
    bool bothGroupsChecked = false;
    const QString caption = RunDialog("Ctrl+F10", [&](QDialog& dialog) {
        shown = FieldText(dialog, "edit1016");
        // On exit: continue play; on new CD: none; each group keeps its own choice.
        bothGroupsChecked = dialog.findChild<QAbstractButton*>("radio1009")->isChecked() &&
                            dialog.findChild<QAbstractButton*>("radio1037")->isChecked();
        ClickUpArrow(dialog, "scroll1022");
        stepped = FieldText(dialog, "edit1016");
        Click(dialog, "check1042");
        Click(dialog, "button2");
    });
    EXPECT_EQ(caption, "Options");
    EXPECT_EQ(helpWhileOpen, kHelpOptions);
    EXPECT_EQ(HelpContext(), 0);
    EXPECT_EQ(shown, "1:15");
    EXPECT_TRUE(bothGroupsChecked);
    EXPECT_EQ(stepped, "1:30");
    EXPECT_EQ(state.settings.fwd_rew_speed, 75);
    EXPECT_EQ(state.settings.on_top, 0);
    EXPECT_EQ(SettingsFileBytes(), before);
}

TEST_F(OptionDialogsCommandTest, OptionsOkStoresWritesAndAppliesTopmost) {
    RunDialog("Ctrl+F10", [&](QDialog& dialog) {
        auto* interval = dialog.findChild<QLineEdit*>("edit1016");
        ASSERT_NE(interval, nullptr);
        interval->setText("2:30");
        Click(dialog, "check1042");
        Click(dialog, "button1");
    });
    EXPECT_EQ(state.settings.fwd_rew_speed, 150);
    EXPECT_EQ(state.settings.on_top, 1);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const Settings stored = LoadSettings(state.paths.settingsFile);
    EXPECT_EQ(stored.fwd_rew_speed, 150);
    EXPECT_EQ(stored.on_top, 1);
}

TEST_F(OptionDialogsCommandTest, StartOptionsAutoRepeatLightsTheRepeatLampAtOnce) {
    ASSERT_FALSE(state.player.repeat);
    const QString caption = RunDialog("Ctrl+F9", [&](QDialog& dialog) {
        Click(dialog, "check1014");
        Click(dialog, "button1");
    });
    EXPECT_EQ(caption, "Start options");
    EXPECT_EQ(helpWhileOpen, kHelpStartOptions);
    EXPECT_TRUE(state.player.repeat);
    window->ClientArea()->repaint();
    EXPECT_TRUE(ShowsBitmap("REPE_AN", 282, 54));
    EXPECT_EQ(LoadSettings(state.paths.settingsFile).AutoRepeat, 1);
}

}  // namespace
}  // namespace tunedex::testing
