#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>

#include "app/help/help_context.h"
#include "app/window/codes_edit.h"
#include "app/window/exit_dialog.h"
#include "tests/window/window_fixture.h"

namespace tunedex::testing {
namespace {

class FieldsTest : public WindowFixture {
protected:
    void SetUp() override {
        state.settings.Category[0] = "Rock";
        state.settings.Category[1] = "Jazz";
        Open();
        LoadDisc(5);
    }
    QLineEdit* Field(int id) const { return qobject_cast<QLineEdit*>(window->Form().Control(id)); }
};

TEST_F(FieldsTest, ControlsStandWhereTheLayoutPutsThem) {
    EXPECT_EQ(window->Form().Control(103)->geometry(), QRect(83, 177, 140, 24));
    EXPECT_EQ(window->Form().Control(102)->geometry(), QRect(335, 177, 75, 24));
    EXPECT_EQ(window->Form().Control(104)->geometry(), QRect(498, 177, 77, 24));
    EXPECT_EQ(window->Form().Control(100)->geometry(), QRect(50, 207, 240, 24));
    EXPECT_EQ(window->Form().Control(101)->geometry(), QRect(335, 207, 240, 24));
    EXPECT_EQ(window->Form().Control(203)->geometry(), QRect(335, 265, 197, 24));
    EXPECT_EQ(window->Form().Control(3003)->geometry(), QRect(536, 265, 39, 24));
    EXPECT_EQ(window->Form().Control(300)->x(), 579);
    EXPECT_EQ(Field(100)->maxLength(), 50);
    EXPECT_EQ(Field(102)->maxLength(), 10);
    EXPECT_EQ(Field(104)->maxLength(), 5);
    EXPECT_EQ(Field(239)->maxLength(), 50);
}

TEST_F(FieldsTest, ControlsAreMadeInKeyboardOrder) {
    std::vector<int> order;
    for (QObject* child : window->ClientArea()->children()) {
        if (const int id = RecordControls::IdOf(child)) order.push_back(id);
    }
    ASSERT_EQ(order.size(), 86u);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 9),
              (std::vector<int>{103, 102, 104, 100, 101, 200, 3000, 201, 3001}));
    EXPECT_EQ(order.back(), 300);
}

TEST_F(FieldsTest, TheCategoryListHoldsTheCategoriesUpToTheFirstEmptySlot) {
    auto* list = qobject_cast<QComboBox*>(window->Form().Control(103));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(1), "Jazz");
    window->Form().ShowCategory("Jazz");
    EXPECT_EQ(window->Form().SelectedCategory(), "Jazz");
}

// The field shows the disc's category whatever happens to the list: a list that was empty
// selects the first entry added by itself, and a removed entry hands the selection on.
TEST_F(FieldsTest, TheCategoryFieldShowsTheDiscsCategoryThroughListChanges) {
    auto* list = qobject_cast<QComboBox*>(window->Form().Control(103));
    struct Step {
        const char* what;
        std::function<void()> act;
        int index;             // the selected entry
        const char* shown;     // the text on the closed field
    };
    const std::vector<Step> steps{
        {"a new disc shows no category", [] {}, -1, ""},
        {"the list emptied",
         [&] {
             window->Form().RemoveCategory("Rock");
             window->Form().RemoveCategory("Jazz");
         },
         -1, ""},
        {"a first category added", [&] { window->Form().AppendCategory("Blues"); }, -1, ""},
        {"the disc's category shown", [&] { window->Form().ShowCategory("Blues"); }, 0, "Blues"},
        {"another one added", [&] { window->Form().AppendCategory("Soul"); }, 0, "Blues"},
        {"the shown one removed", [&] { window->Form().RemoveCategory("Blues"); }, -1, "Blues"},
        {"the list filled again", [&] { window->Form().FillCategoryList(); }, -1, "Blues"},
        {"a listed one shown", [&] { window->Form().ShowCategory("Jazz"); }, 1, "Jazz"},
        {"the shown one renamed", [&] { window->Form().RenameCategory("Jazz", "Bebop"); }, 1,
         "Bebop"},
        {"another one renamed", [&] { window->Form().RenameCategory("Rock", "Metal"); }, 1,
         "Bebop"},
        {"nothing shown", [&] { window->Form().ShowCategory(""); }, -1, ""},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(list->currentIndex(), step.index) << step.what;
        const QString shown = list->currentIndex() >= 0 ? list->currentText() : list->placeholderText();
        EXPECT_EQ(shown, step.shown) << step.what;
    }
}

TEST_F(FieldsTest, TypingInAFieldSendsItsNumber) {
    QSignalSpy spy(window.get(), &MainWindow::commandIssued);
    QTest::keyClicks(Field(100), "A");
    QTest::keyClicks(Field(203), "b");
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].toInt(), 100);
    EXPECT_EQ(spy[1][0].toInt(), 203);
    EXPECT_EQ(window->Form().FieldText(203), "b");
}

TEST_F(FieldsTest, SettingAFieldDoesNotSendItsNumber) {
    QSignalSpy spy(window.get(), &MainWindow::commandIssued);
    window->Form().SetFieldText(100, "Artist \xe9");
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(window->Form().FieldText(100), "Artist \xe9");
}

struct CodesCase {
    friend void PrintTo(const CodesCase& c, std::ostream* os) {
        *os << '"' << c.typed << "\" then pasted \"" << c.pasted << '"';
    }
    const char* typed;
    const char* shown;
    const char* pasted = "";  // after typing
};

class CodesField : public FieldsTest, public ::testing::WithParamInterface<CodesCase> {};

TEST_P(CodesField, KeepsAtMostFiveDifferentLettersInUpperCase) {
    QTest::keyClicks(Field(104), GetParam().typed);
    if (*GetParam().pasted != '\0') {
        QApplication::clipboard()->setText(GetParam().pasted);
        Field(104)->paste();
    }
    EXPECT_EQ(Field(104)->text().toStdString(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Typing, CodesField,
                         ::testing::Values(CodesCase{"abc", "ABC"}, CodesCase{"aAbB", "AB"},
                                           CodesCase{"a1b-c ", "ABC"},
                                           CodesCase{"abcdefg", "ABCDE"}, CodesCase{"zyx", "ZYX"}));

// Pasted text gets in only as far as typing would have let it.
INSTANTIATE_TEST_SUITE_P(Pasting, CodesField,
                         ::testing::Values(CodesCase{"", "AB", "ab1a"}, CodesCase{"a", "AB", "Ab"},
                                           CodesCase{"", "XYZ", "x-y z\t"},
                                           CodesCase{"", "", "12 \xc3\xa9"},
                                           CodesCase{"", "ABCDE", "abcdefgh"}));

TEST_F(FieldsTest, BackspaceStillWorksInTheCodesField) {
    QTest::keyClicks(Field(104), "ab");
    QTest::keyClick(Field(104), Qt::Key_Backspace);
    QTest::keyClicks(Field(104), "b");
    EXPECT_EQ(Field(104)->text(), "AB");
}

std::string Times(int count, const std::string& piece) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// One key press for each character, as a keyboard of that script sends it.
void Type(QLineEdit* edit, const std::string& utf8) {
    for (const char32_t character : QString::fromStdString(utf8).toUcs4())
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString::fromUcs4(&character, 1),
                            Qt::NoModifier);
}

// Texts in UTF-8; the fields hold what their stored form (Windows-1252 where it can be, UTF-8
// otherwise) fits in the record's bytes.
struct ByteLimitCase {
    friend void PrintTo(const ByteLimitCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int field;
    std::size_t bytes;
    std::string before;
    std::string typed;
    std::string pasted;
    std::string shown;
};

class FieldByteLimit : public FieldsTest, public ::testing::WithParamInterface<ByteLimitCase> {};

TEST_P(FieldByteLimit, TypingAndPastingStopAtTheStoredBytes) {
    const ByteLimitCase& c = GetParam();
    QLineEdit* edit = Field(c.field);
    edit->setText(QString::fromStdString(c.before));
    edit->setFocus();
    Type(edit, c.typed);
    if (!c.pasted.empty()) {
        QApplication::clipboard()->setText(QString::fromStdString(c.pasted));
        edit->paste();
    }
    EXPECT_EQ(edit->text().toStdString(), c.shown);
    EXPECT_LE(window->Form().FieldText(c.field).size(), c.bytes);
}

const std::string kE = "\xC3\xA9", kEuro = "\xE2\x82\xAC", kZhe = "\xD0\x96",
                  kEast = "\xE6\x9D\xB1";

INSTANTIATE_TEST_SUITE_P(
    Texts, FieldByteLimit,
    ::testing::Values(
        ByteLimitCase{"ascii", 100, 50, Times(48, "a"), "bcd", "", Times(48, "a") + "bc"},
        ByteLimitCase{"windows_1252", 100, 50, Times(48, "a"), kE + kEuro + kE, "",
                      Times(48, "a") + kE + kEuro},
        ByteLimitCase{"cyrillic", 101, 50, "", Times(26, kZhe), "", Times(25, kZhe)},
        ByteLimitCase{"japanese", 203, 50, "", Times(17, kEast), "", Times(16, kEast)},
        ByteLimitCase{"cyrillic_makes_windows_1252_longer", 201, 50, Times(30, kE), kZhe, "",
                      Times(30, kE)},
        ByteLimitCase{"paste_crossing_inside_a_letter", 100, 50, Times(45, "a"), "", Times(4, kZhe),
                      Times(45, "a") + Times(2, kZhe)},
        ByteLimitCase{"paste_into_the_date", 102, 10, "", "", Times(4, kEast), Times(3, kEast)}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FieldsTest, AFullFieldStillTakesWhatReplacesItsSelection) {
    QLineEdit* edit = Field(100);
    edit->setText(QString::fromStdString(Times(25, kZhe)));
    edit->setFocus();
    edit->setSelection(0, 2);
    Type(edit, kEast + kZhe);
    EXPECT_EQ(edit->text().toStdString(), kEast + Times(23, kZhe)) << "3 bytes for 4, then full";
    QTest::keyClick(edit, Qt::Key_Backspace);
    Type(edit, kZhe);
    EXPECT_EQ(edit->text().toStdString(), kZhe + Times(23, kZhe));
}

struct ExitCase {
    friend void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.button; }
    const char* button;
    int result;
    int exitAction;
};

class ExitDialog : public WindowFixture, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitDialog, EachButtonGivesItsExitAction) {
    const char* button = GetParam().button;
    QTimer::singleShot(0, [button] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Tunedex");
        EXPECT_EQ(HelpContext(), kHelpOptions) << "F1 tells of the choices on exit";
        if (std::string(button) == "Esc") {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            dialog->findChild<QPushButton*>(button)->click();
        }
    });
    const int result = RunExitDialog(nullptr);
    EXPECT_EQ(result, GetParam().result);
    EXPECT_EQ(ExitActionOfButton(result), GetParam().exitAction);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ExitDialog,
                         ::testing::Values(ExitCase{"button1", 1, 0},
                                           ExitCase{"button1002", 1002, 2},
                                           ExitCase{"button1003", 1003, 3},
                                           ExitCase{"button2", 2, -1}, ExitCase{"Esc", 2, -1}));

}  // namespace
}  // namespace tunedex::testing

namespace tunedex::testing {
namespace {

// The form follows the desktop's light or dark palette; the panel stays black.
TEST_F(FieldsTest, TheFormFollowsADarkPaletteAndThePanelKeepsItsBlack) {
    Open();
    LoadDisc(3);
    const auto base = [this](int id) {
        return window->Form().Control(id)->palette().color(QPalette::Active, QPalette::Base);
    };
    EXPECT_EQ(base(kArtistField), QColor(192, 192, 192)) << "the program's own grey";
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(25, 25, 25));
    dark.setColor(QPalette::Text, QColor(240, 240, 240));
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    EXPECT_EQ(base(kArtistField), QColor(25, 25, 25));
    EXPECT_EQ(
        window->Form().Control(kArtistField)->palette().color(QPalette::Active, QPalette::Text),
        QColor(240, 240, 240));
    EXPECT_EQ(window->ClientArea()->palette().color(QPalette::Window), QColor(40, 40, 40));
    EXPECT_EQ(Grab(300, 5, 1, 1).pixelColor(0, 0), QColor(Qt::black)) << "the panel";
    QApplication::setPalette(light);
    QCoreApplication::processEvents();
    EXPECT_EQ(base(kArtistField), QColor(192, 192, 192));
}

}  // namespace
}  // namespace tunedex::testing
