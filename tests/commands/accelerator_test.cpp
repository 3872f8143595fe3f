#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands/accelerator_table.h"
#include "app/commands/menu_table.h"
#include "catalog/record/record_fields_view.h"
#include "resources/command_numbers.h"
#include "resources/string_table.h"
#include "tests/commands/commands_fixture.h"

namespace tunedex::testing {
namespace {

// A key of the table as the tests press it and name it.
std::string KeyName(const Accelerator& a) {
    return QKeySequence(a.key).toString().toStdString();
}

}  // namespace
}  // namespace tunedex::testing

namespace tunedex {
void PrintTo(const Accelerator& a, std::ostream* os) {
    *os << testing::KeyName(a);
}
}  // namespace tunedex

namespace tunedex::testing {
namespace {

class AcceleratorTest : public CommandsFixture, public ::testing::WithParamInterface<Accelerator> {
protected:
    void SetUp() override {
        OpenRecordingCommands();
        // Playing track 2 of 3: every command of the table is available.
        InsertDisc(3, true, 2);
        artist = static_cast<QLineEdit*>(window->Form().Control(kArtistField));
        artist->setText("Miles");
        // Ctrl+V must not paste this, nor Ctrl+C copy the field over it.
        QApplication::clipboard()->setText("pasted");
        artist->selectAll();
        artist->setFocus();
        LetEventsRun();
    }
    QLineEdit* artist = nullptr;
    // The field's own edits reach the dispatch too, as notifications.
    long AcceleratorCommandsSent() const {
        return std::count_if(received.begin(), received.end(), [](const ReceivedCommand& r) {
            return r.source == CommandSource::Accelerator;
        });
    }
};

// The keys every text field uses for editing: in a field they edit, as on every desktop.
bool EditsInAField(const Accelerator& a) {
    for (const char* editing : {"Ctrl+A", "Ctrl+C", "Ctrl+V"}) {
        if (KeyName(a) == editing) return true;
    }
    return false;
}

std::vector<Accelerator> KeysAFieldLeavesToTheirCommands() {
    std::vector<Accelerator> keys;
    for (const Accelerator& a : TunedexAccelerators()) {
        if (!EditsInAField(a)) keys.push_back(a);
    }
    return keys;
}

class KeyInAFieldTest : public AcceleratorTest {};

TEST_P(KeyInAFieldTest, SendsItsCommandAndTypesNothing) {
    const Accelerator& a = GetParam();
    Press(QKeySequence(a.key));
    EXPECT_EQ(received, (std::vector<ReceivedCommand>{{a.command, CommandSource::Accelerator}}));
    EXPECT_EQ(artist->text(), "Miles");
    EXPECT_EQ(QApplication::clipboard()->text(), "pasted");
}

TEST_P(AcceleratorTest, TheKeyOutsideAFieldSendsItsCommand) {
    const Accelerator& a = GetParam();
    window->setFocus();
    LetEventsRun();
    Press(QKeySequence(a.key));
    EXPECT_EQ(received, (std::vector<ReceivedCommand>{{a.command, CommandSource::Accelerator}}));
}

INSTANTIATE_TEST_SUITE_P(EveryKey, AcceleratorTest,
                         ::testing::ValuesIn(TunedexAccelerators().begin(),
                                             TunedexAccelerators().end()));
INSTANTIATE_TEST_SUITE_P(AllButTheEditingKeys, KeyInAFieldTest,
                         ::testing::ValuesIn(KeysAFieldLeavesToTheirCommands()));

TEST_F(AcceleratorTest, TheEditingKeysEditTheFieldAndSendNothing) {
    struct Case {
        std::vector<const char*> keys;
        const char* text;       // the field's text after the keys
        const char* clipboard;  // after the keys
    };
    // Each case starts on "Miles", all of it selected, with "pasted" on the clipboard.
    const Case cases[] = {
        {{"Ctrl+C"}, "Miles", "Miles"},   {{"Ctrl+Insert"}, "Miles", "Miles"},
        {{"Ctrl+V"}, "pasted", "pasted"}, {{"Shift+Insert"}, "pasted", "pasted"},
        {{"Ctrl+X"}, "", "Miles"},        {{"Ctrl+V", "Ctrl+Z"}, "Miles", "pasted"}};
    for (const Case& c : cases) {
        artist->setText("Miles");
        artist->selectAll();
        QApplication::clipboard()->setText("pasted");
        for (const char* key : c.keys) Press(QKeySequence(QString::fromLatin1(key)));
        EXPECT_EQ(artist->text(), c.text) << c.keys.back();
        EXPECT_EQ(QApplication::clipboard()->text(), c.clipboard) << c.keys.back();
    }
    EXPECT_EQ(AcceleratorCommandsSent(), 0);
    // Ctrl+A selects all of what the caret was in.
    artist->setText("Miles Davis");
    artist->deselect();
    Press(QKeySequence(QStringLiteral("Ctrl+A")));
    EXPECT_EQ(artist->selectedText(), "Miles Davis");
    EXPECT_EQ(AcceleratorCommandsSent(), 0);
}

// The menu tells what a key does now: in a field an editing key is the field's.
TEST_F(AcceleratorTest, TheMenuShowsTheEditingKeysOnlyOutsideAField) {
    QMenu* edit = Menu("&Edit");
    emit edit->aboutToShow();
    EXPECT_NE(Item(edit, "&Categories..."), nullptr);
    EXPECT_NE(Item(edit, "&Records...\tCtrl+D"), nullptr);
    window->setFocus();
    LetEventsRun();
    emit edit->aboutToShow();
    EXPECT_NE(Item(edit, "&Categories...\tCtrl+C"), nullptr);
}

TEST_F(AcceleratorTest, CtrlBreakAsXReportsItOpensTheCategories) {
    // Ctrl held on Pause: the key symbol Break, for which Qt has no key code.
    constexpr quint32 kBreakKeySymbol = 0xff6b;
    QKeyEvent press(QEvent::KeyPress, 0, Qt::ControlModifier, 127, kBreakKeySymbol, 0);
    QApplication::sendEvent(artist, &press);
    LetEventsRun();
    EXPECT_EQ(received, (std::vector<ReceivedCommand>{{146, CommandSource::Accelerator}}));
}

// The key a menu item shows beside its text does what the item does. The Help item's F1 is the
// main window's F1, which opens the same help; Alt+F4 closes the window through the desktop.
TEST(AcceleratorTableTest, TheKeyAMenuItemShowsSendsThatItemsCommand) {
    std::set<std::string> shown;
    for (const MenuDefinition& menu : TunedexMenu()) {
        for (const MenuEntry& entry : menu.entries) {
            const std::string_view text(LoadString(entry.text));
            const size_t tab = text.find('\t');
            if (entry.kind != MenuEntry::Item || tab == std::string_view::npos) continue;
            const std::string keys(text.substr(tab + 1));
            const QKeyCombination key = QKeySequence(QString::fromStdString(keys))[0];
            if (entry.command == kCmdExit) {
                EXPECT_EQ(AcceleratorCommand(key), std::nullopt) << keys;
                continue;
            }
            const int sent = entry.command == kCmdHelpMenu ? kCmdHelpForMainWindow : entry.command;
            EXPECT_EQ(AcceleratorCommand(key), sent) << keys;
            shown.insert(keys);
        }
    }
    // The keys no item shows: the title bar's Esc, the intro's Insert, and the old keyboards'
    // Ctrl+Break for the categories.
    std::set<std::string> unshown;
    for (const Accelerator& a : TunedexAccelerators()) {
        if (!shown.contains(KeyName(a))) unshown.insert(KeyName(a));
    }
    EXPECT_EQ(unshown, (std::set<std::string>{"Esc", "Ins", "Ctrl+Pause"}));
}

// A key listed twice would never reach its second command.
TEST(AcceleratorTableTest, EachKeyHasOneCommandAndOtherKeysNone) {
    std::set<std::string> keys;
    for (const Accelerator& a : TunedexAccelerators()) {
        EXPECT_TRUE(keys.insert(KeyName(a)).second) << KeyName(a);
    }
    EXPECT_EQ(AcceleratorCommand(QKeyCombination(Qt::ShiftModifier, Qt::Key_F2)), std::nullopt);
    EXPECT_EQ(AcceleratorCommand(QKeyCombination(Qt::Key_A)), std::nullopt);
}

struct GreyedCase {
    const char* what;
    int tracks;  // 0: no disc
    bool playing;
    int track;
    const char* keys;
    std::vector<int> sent;
};

void PrintTo(const GreyedCase& c, std::ostream* os) {
    *os << c.what;
}

class GreyedAcceleratorTest : public CommandsFixture,
                              public ::testing::WithParamInterface<GreyedCase> {};

TEST_P(GreyedAcceleratorTest, AGreyedCommandsKeySendsNothing) {
    const GreyedCase& c = GetParam();
    OpenRecordingCommands();
    if (c.tracks > 0) InsertDisc(c.tracks, c.playing, c.track);
    Press(QKeySequence(QString::fromLatin1(c.keys)));
    std::vector<int> sent;
    for (const ReceivedCommand& r : received) sent.push_back(r.command);
    EXPECT_EQ(sent, c.sent) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GreyedAcceleratorTest,
    ::testing::Values(GreyedCase{"Pause while stopped", 3, false, 1, "F3", {}},
                      GreyedCase{"Stop while stopped", 3, false, 1, "F4", {}},
                      GreyedCase{"Fast forward while stopped", 3, false, 1, "F7", {}},
                      GreyedCase{"Rewind while stopped", 3, false, 1, "F8", {}},
                      GreyedCase{"Play while stopped", 3, false, 1, "F2", {106}},
                      GreyedCase{"Previous on track 1", 3, true, 1, "F6", {}},
                      GreyedCase{"Previous on track 2", 3, true, 2, "F6", {110}},
                      GreyedCase{"Next on the last track", 3, true, 3, "F5", {}},
                      GreyedCase{"Next on track 2", 3, true, 2, "F5", {109}},
                      GreyedCase{"Save without a disc", 0, false, 0, "Ctrl+S", {}},
                      GreyedCase{"Save with a disc", 3, false, 1, "Ctrl+S", {1000}},
                      GreyedCase{"Play without a disc", 0, false, 0, "F2", {}},
                      GreyedCase{"Record without a disc", 0, false, 0, "Ctrl+R", {}},
                      // It closes the tray or puts the image back.
                      GreyedCase{"Eject without a disc", 0, false, 0, "Ctrl+E", {132}},
                      GreyedCase{"Open catalog without a disc", 0, false, 0, "Ctrl+O", {120}},
                      GreyedCase{"Options without a disc", 0, false, 0, "Ctrl+F10", {113}},
                      GreyedCase{"Help without a disc", 0, false, 0, "F1", {10001}}));

TEST_F(CommandsFixture, KeysOutsideTheTableReachTheField) {
    OpenRecordingCommands();
    InsertDisc(3, false);
    auto* title = static_cast<QLineEdit*>(window->Form().Control(kTitleField));
    title->setFocus();
    LetEventsRun();
    QTest::keyClicks(title, "Kind of Blue");
    EXPECT_EQ(title->text(), "Kind of Blue");
    // Each edit reaches the dispatch as the field's notification.
    ASSERT_FALSE(received.empty());
    for (const ReceivedCommand& r : received) {
        EXPECT_EQ(r, (ReceivedCommand{kTitleField, CommandSource::Window}));
    }
}

}  // namespace
}  // namespace tunedex::testing
