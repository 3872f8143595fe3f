#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/help/help_context.h"
#include "platform/mci/channel_volume.h"
#include "platform/mci/mci.h"
#include "platform/mixer/system_aux_volume.h"
#include "tests/commands/commands_fixture.h"

namespace tunedex::testing {
namespace {

// Ctrl+V in the real window opens the dialog over the program's own devices: the CD-audio
// volume is that of our playback stream.
class VolumeDialogCommandTest : public CommandsFixture {
protected:
    void SetUp() override {
        OpenWithDispatch();
        InsertDisc(3, false);
        window->setFocus();  // a text field keeps Ctrl+V for pasting
    }
    void TearDown() override { SetCdAudioVolume(kFullVolume); }

    QString RunDialog(const std::function<void(QDialog&)>& act) {
        QString caption;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            caption = dialog->windowTitle();
            helpWhileOpen = HelpContext();
            act(*dialog);
        });
        Press(QKeySequence(QString::fromLatin1("Ctrl+V")));
        return caption;
    }

    static QScrollBar* Bar(QDialog& dialog, int id) {
        return dialog.findChild<QScrollBar*>(QStringLiteral("scroll%1").arg(id));
    }

    static QRect Part(QScrollBar* bar, QStyle::SubControl part) {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
    }

    static void Mouse(QScrollBar* bar, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, bar->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    }

    // Drags the thumb from where it is to the top of the bar and lets it go there.
    static void DragThumbToTop(QScrollBar* bar) {
        const QPoint from = Part(bar, QStyle::SC_ScrollBarSlider).center();
        const QPoint to(from.x(), 0);
        Mouse(bar, QEvent::MouseButtonPress, from, Qt::LeftButton);
        Mouse(bar, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        Mouse(bar, QEvent::MouseMove, to, Qt::LeftButton);
        Mouse(bar, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    long helpWhileOpen = -1;
};

TEST_F(VolumeDialogCommandTest, BarsMoveTheCdStreamAndCancelPutsItBackExactly) {
    const std::uint32_t opening = PackVolume(40 * 256 + 7, 100 * 256 + 9);
    SetCdAudioVolume(opening);
    state.settings.VolumeCDLeft = 40 * 256 + 7;
    state.settings.VolumeCDRight = 100 * 256 + 9;
    const bool lineIn = SystemAuxVolume().Get(kAuxLineIn).has_value();
    std::uint32_t afterLine = 0;
    std::uint32_t afterDrag = 0;
    const QString caption = RunDialog([&](QDialog& dialog) {
        QScrollBar* left = Bar(dialog, 1082);
        QScrollBar* right = Bar(dialog, 1083);
        ASSERT_TRUE(left && right && Bar(dialog, 1084) && Bar(dialog, 1085));
        EXPECT_TRUE(left->isEnabled());
        EXPECT_EQ(Bar(dialog, 1084)->isEnabled(), lineIn);
        EXPECT_EQ(Bar(dialog, 1085)->isEnabled(), lineIn);
        EXPECT_EQ(left->value(), 255 - 40);
        EXPECT_EQ(right->value(), 255 - 100);
        EXPECT_TRUE(dialog.findChild<QCheckBox*>("check1018")->isChecked());
        QTest::mouseClick(left, Qt::LeftButton, {},
                          Part(left, QStyle::SC_ScrollBarSubLine).center());
        afterLine = CdAudioVolume();
        DragThumbToTop(right);
        afterDrag = CdAudioVolume();
        EXPECT_EQ(right->value(), 0);
        QTest::mouseClick(dialog.findChild<QPushButton*>("button2"), Qt::LeftButton);
    });
    EXPECT_EQ(caption, "Set volume");
    EXPECT_EQ(helpWhileOpen, kHelpVolume);
    EXPECT_EQ(HelpContext(), 0);
    EXPECT_TRUE(messages.empty());
    // Locked: the pair keeps the difference it had at opening, low bytes included.
    EXPECT_EQ(afterLine, PackVolume(41 * 256, 101 * 256 + 2));
    EXPECT_EQ(afterDrag, PackVolume(195 * 256 - 2, 255 * 256));
    EXPECT_EQ(CdAudioVolume(), opening);
    EXPECT_EQ(state.settings.VolumeCDLeft, 40 * 256 + 7);
    EXPECT_EQ(state.settings.VolumeCDRight, 100 * 256 + 9);
}

TEST_F(VolumeDialogCommandTest, OkKeepsTheVolumeInTheSettings) {
    SetCdAudioVolume(PackVolume(0x8000, 0x8000));
    RunDialog([&](QDialog& dialog) {
        QScrollBar* left = Bar(dialog, 1082);
        QTest::mouseClick(left, Qt::LeftButton, {},
                          Part(left, QStyle::SC_ScrollBarAddLine).center());
        QTest::mouseClick(dialog.findChild<QPushButton*>("button1"), Qt::LeftButton);
    });
    EXPECT_EQ(CdAudioVolume(), PackVolume(0x7F00, 0x7F00));
    EXPECT_EQ(state.settings.VolumeCDLeft, 0x7F00);
    EXPECT_EQ(state.settings.VolumeCDRight, 0x7F00);
}

}  // namespace
}  // namespace tunedex::testing
