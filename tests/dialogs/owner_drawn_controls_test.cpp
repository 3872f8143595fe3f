#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs/bitmap_button.h"
#include "platform/dialogs/dialog_builder.h"
#include "platform/dialogs/widget_dialog_controls.h"
#include "tests/dialogs/dialog_fixture.h"

namespace tunedex::testing {
namespace {

enum : int { kRows = 200, kPlay = 201, kCodes = 202, kOk = 1 };

constexpr ControlTemplate kControls[] = {
    {kRows, ControlKind::ListBox, "", {4, 4, 150, 80}, kControlOwnerDrawn},
    {kPlay, ControlKind::BitmapButton, "BTN_FACE", {4, 90, 20, 10}},
    {kCodes, ControlKind::Edit, "", {40, 90, 40, 12}, kControlUpperCase},
    {kOk, ControlKind::DefaultPushButton, "OK", {100, 90, 40, 14}},
};

constexpr DialogTemplate kDialog{
    "DLG_OWNER_DRAWN", "Owner drawn", {0, 0, 160, 110}, {"DejaVu Sans", 8}, kControls};

constexpr int kRowHeight = 20;

// Each face a solid 24 x 18 colour of its own; the row bitmap a green square.
QPixmap TestBitmap(std::string_view name) {
    QPixmap pixmap(name == "DISC" ? QSize(16, 16) : QSize(24, 18));
    pixmap.fill(name == "DISC" ? Qt::green : Qt::blue);
    return pixmap;
}

class OwnerDrawnControlsTest : public DialogTest {
protected:
    OwnerDrawnControlsTest() {
        DialogHandler handler;
        handler.command = [this](DialogControls&, int id, ControlNotice notice) {
            notices.emplace_back(id, notice);
            return true;
        };
        dialog = BuildDialog(kDialog, nullptr, std::move(handler), {}, TestBitmap);
        controls = std::make_unique<WidgetDialogControls>(*dialog);
        controls->SetRowPainter(
            kRows, kRowHeight,
            [](const std::string& row) {
                RowDrawing drawing;
                drawing.bitmaps.push_back({"DISC", 1, 2});
                drawing.texts.push_back(
                    {20, row, row.rfind("red", 0) == 0 ? 0xFF0000u : kRowBlack, {}});
                return drawing;
            },
            RowSource{[this](const std::vector<RowItem>& items) { prepared.push_back(items); },
                      [this](RowItem item) {
                          ++textsAsked;
                          return item < texts.size() ? texts[item] : "item " + std::to_string(item);
                      },
                      [this](const std::vector<RowItem>& items, const std::string& typed) {
                          return firstStartingWith ? firstStartingWith(items, typed) : std::nullopt;
                      }});
        list = dialog->findChild<QListView*>("list200");
    }

    // The item of a text, made on first use.
    RowItem ItemFor(const std::string& text) {
        const auto found = std::find(texts.begin(), texts.end(), text);
        if (found != texts.end()) return static_cast<RowItem>(found - texts.begin());
        texts.push_back(text);
        return texts.size() - 1;
    }
    void AddTexts(const std::vector<std::string>& added) {
        std::vector<RowItem> items;
        for (const std::string& text : added) items.push_back(ItemFor(text));
        controls->AddRowItems(kRows, items);
    }

    std::vector<std::string> Items() const {
        std::vector<std::string> items;
        for (int i = 0; i < controls->ItemCount(kRows); ++i)
            items.push_back(controls->ItemText(kRows, i));
        return items;
    }
    int NoticesOf(int id, ControlNotice notice) const {
        int count = 0;
        for (const auto& [noticeId, kind] : notices) count += noticeId == id && kind == notice;
        return count;
    }
    QPoint RowCentre(int row) const {
        return list->visualRect(list->model()->index(row, 0)).center();
    }

    std::vector<std::string> texts;  // by item
    // The handler's answer to typed letters; without it the handler cannot tell.
    std::function<std::optional<int>(const std::vector<RowItem>&, const std::string&)>
        firstStartingWith;
    std::vector<std::vector<RowItem>> prepared;
    int textsAsked = 0;
    std::vector<std::pair<int, ControlNotice>> notices;
    std::unique_ptr<QDialog> dialog;
    std::unique_ptr<WidgetDialogControls> controls;
    QListView* list = nullptr;
};

TEST_F(OwnerDrawnControlsTest, RowsAreInsertedReplacedAndDeletedAtTheirPosition) {
    ASSERT_NE(list, nullptr);
    AddTexts({"a", "b", "c"});
    controls->InsertRowItem(kRows, 1, ItemFor("a1"));
    controls->InsertRowItem(kRows, 99, ItemFor("end"));
    controls->SetSelection(kRows, 2);
    controls->SetRowItem(kRows, 2, ItemFor("B"));
    controls->AddItem(kRows, "texts are not items");
    EXPECT_EQ(controls->ItemCount(kRows), 5);
    EXPECT_EQ(controls->Selection(kRows), 2);
    controls->DeleteItem(kRows, 0);
    controls->DeleteItem(kRows, 42);
    EXPECT_EQ(Items(), (std::vector<std::string>{"a1", "B", "c", "end"}));
    EXPECT_EQ(controls->Items(kRows), Items()) << "read at once as row by row";
    EXPECT_EQ(controls->RowItemAt(kRows, 1), ItemFor("B"));
    EXPECT_EQ(controls->RowItems(kRows).size(), 4u);
    EXPECT_EQ(controls->Selection(kRows), 1);  // the selected row moved up with its text
    EXPECT_EQ(controls->SelectedItems(kRows), std::vector<int>{1});
    controls->DeleteItem(kRows, 1);
    EXPECT_EQ(controls->Selection(kRows), -1);
    controls->ClearItems(kRows);
    EXPECT_EQ(controls->ItemCount(kRows), 0);
}

// Only the rows in view are asked for their texts, and the source hears of them first; a
// changed source's texts are drawn at once.
TEST_F(OwnerDrawnControlsTest, OnlyTheRowsInViewAreAskedForTheirTexts) {
    std::vector<RowItem> many(100000);
    for (std::size_t i = 0; i < many.size(); ++i) many[i] = 1000 + i;
    controls->AddRowItems(kRows, many);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    const int inView = list->viewport()->height() / kRowHeight + 1;
    ASSERT_FALSE(prepared.empty());
    EXPECT_EQ(prepared.back().front(), 1000u);
    EXPECT_LE(static_cast<int>(prepared.back().size()), inView);
    EXPECT_GT(textsAsked, 0);
    EXPECT_LE(textsAsked, 4 * inView) << "a few paints of the rows in view at most";
    controls->SetTopItem(kRows, 50000);
    const int asked = textsAsked;
    list->viewport()->repaint();
    EXPECT_EQ(prepared.back().front(), 51000u);
    EXPECT_LE(textsAsked - asked, inView);
    EXPECT_EQ(controls->ItemText(kRows, 99999), "item 100999");
    texts.assign(1001, "");
    texts[1000] = "red now";
    controls->SetTopItem(kRows, 0);
    controls->RedrawRows(kRows);
    const QImage image = list->viewport()->grab().toImage();
    const QRect first = list->visualRect(list->model()->index(0, 0));
    bool redText = false;
    for (int x = first.left() + 20; x < first.left() + 80; ++x) {
        for (int y = first.top(); y <= first.bottom(); ++y) {
            const QColor colour = image.pixelColor(x, y);
            redText = redText || (colour.red() > 200 && colour.green() < 60 && colour.blue() < 60);
        }
    }
    EXPECT_TRUE(redText);
}

TEST_F(OwnerDrawnControlsTest, RowsHaveTheHeightTheHandlerGave) {
    AddTexts({"a", "b"});
    EXPECT_EQ(list->visualRect(list->model()->index(1, 0)).top() -
                  list->visualRect(list->model()->index(0, 0)).top(),
              kRowHeight);
}

TEST_F(OwnerDrawnControlsTest, DoubleClickAndEnterOnARowAreDoubleClicks) {
    AddTexts({"first", "second"});
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(1));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, RowCentre(1));
    EXPECT_EQ(NoticesOf(kRows, ControlNotice::DoubleClicked), 1);
    EXPECT_GE(NoticesOf(kRows, ControlNotice::SelectionChanged), 1);
    EXPECT_EQ(controls->Selection(kRows), 1);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(NoticesOf(kRows, ControlNotice::DoubleClicked), 2);
    EXPECT_EQ(NoticesOf(kOk, ControlNotice::Clicked), 0);  // not the default button
}

struct SearchCase {
    const char* typed;
    int row;
};

class KeyboardSearch : public OwnerDrawnControlsTest,
                       public ::testing::WithParamInterface<SearchCase> {};

TEST_P(KeyboardSearch, TypedLettersJumpToTheFirstRowBeginningWithThem) {
    AddTexts({"Abba\tx", "beatles\ty", "1\ttrack", "Bach\tz", "Cream\tw"});
    controls->SetSelection(kRows, 4);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    list->setFocus();
    QTest::keyClicks(list, GetParam().typed);
    EXPECT_EQ(controls->Selection(kRows), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Typed, KeyboardSearch,
                         ::testing::Values(SearchCase{"c", 4}, SearchCase{"B", 1},
                                           SearchCase{"a", 0}, SearchCase{"ba", 3},
                                           SearchCase{"bx", 1}));

// A handler that can tell the row is asked, with every row's item and the letters so far; its
// answer stands, here one that reading the texts would not give.
TEST_F(OwnerDrawnControlsTest, TypedLettersTakeTheHandlersAnswerWhenItHasOne) {
    AddTexts({"Abba\tx", "beatles\ty", "Cream\tw", "cello\tv"});
    std::vector<std::string> asked;
    firstStartingWith = [&](const std::vector<RowItem>& items, const std::string& typed) {
        EXPECT_EQ(items.size(), 4u);
        asked.push_back(typed);
        return std::optional<int>(0);
    };
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    list->setFocus();
    list->keyboardSearch(QStringLiteral("c"));
    list->keyboardSearch(QStringLiteral("e"));
    EXPECT_EQ(asked, (std::vector<std::string>{"c", "ce"}));
    EXPECT_EQ(controls->Selection(kRows), 0);
}

TEST_F(OwnerDrawnControlsTest, RowsAreDrawnWhiteWithTheirBitmapAndTextAndInvertedWhenSelected) {
    AddTexts({"red row", "black row"});
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    controls->SetSelection(kRows, 1);
    const QImage image = list->viewport()->grab().toImage();
    const QRect red = list->visualRect(list->model()->index(0, 0));
    const QRect selected = list->visualRect(list->model()->index(1, 0));
    EXPECT_EQ(image.pixelColor(red.right() - 2, red.top() + 1), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(red.left() + 5, red.top() + 6), QColor(Qt::green));
    // The selected row's white is black, its green bitmap magenta.
    EXPECT_EQ(image.pixelColor(selected.right() - 2, selected.top() + 1), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(selected.left() + 5, selected.top() + 6), QColor(Qt::magenta));
    bool redText = false;
    for (int x = red.left() + 20; x < red.left() + 80; ++x) {
        for (int y = red.top(); y <= red.bottom(); ++y) {
            const QColor colour = image.pixelColor(x, y);
            redText = redText || (colour.red() > 200 && colour.green() < 60 && colour.blue() < 60);
        }
    }
    EXPECT_TRUE(redText);
}

// Under a dark desktop palette the white becomes the palette's base and black texts its text;
// red stays red.
TEST_F(OwnerDrawnControlsTest, RowsTakeTheColoursOfADarkPalette) {
    QPalette dark = list->palette();
    dark.setColor(QPalette::Base, QColor(20, 20, 30));
    dark.setColor(QPalette::Text, QColor(250, 250, 200));
    list->setPalette(dark);
    AddTexts({"black row"});
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    const QImage image = list->viewport()->grab().toImage();
    const QRect row = list->visualRect(list->model()->index(0, 0));
    EXPECT_EQ(image.pixelColor(row.right() - 2, row.top() + 1), QColor(20, 20, 30));
    bool lightText = false;
    for (int x = row.left() + 20; x < row.left() + 80; ++x) {
        for (int y = row.top(); y <= row.bottom(); ++y) {
            lightText = lightText || image.pixelColor(x, y).lightness() > 180;
        }
    }
    EXPECT_TRUE(lightText);
}

TEST_F(OwnerDrawnControlsTest, TheBitmapButtonShowsItsFaceAndReportsClicks) {
    auto* button = dialog->findChild<BitmapButton*>("button201");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->size(), QSize(24, 18));
    EXPECT_STREQ(button->Face(), "UP");
    controls->Enable(kPlay, false);
    EXPECT_STREQ(button->Face(), "DIS");
    controls->Enable(kPlay, true);
    button->setDown(true);
    EXPECT_STREQ(button->Face(), "DOWN");
    button->setDown(false);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    QApplication::setActiveWindow(dialog.get());
    button->setFocus();
    EXPECT_STREQ(button->Face(), "FOCUS");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(NoticesOf(kPlay, ControlNotice::Clicked), 1);
}

TEST_F(OwnerDrawnControlsTest, EditsTypeThroughLimitFilterAndUpperCaseAndReportDoubleClicks) {
    controls->SetTextLimit(kCodes, 3);
    controls->SetCharacterFilter(kCodes, [](const std::string& text, char typed) {
        return typed >= 'A' && typed <= 'Z' && text.find(typed) == std::string::npos;
    });
    auto* edit = dialog->findChild<QLineEdit*>("edit202");
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "ab1axyz");
    EXPECT_EQ(controls->Text(kCodes), "ABX");
    // A paste brings in what typing would: upper case, through the filter (after Qt's own cut
    // at the limit).
    for (const auto& [pasted, kept] : {std::pair{"ab1a", "AB"}, std::pair{"y-X", "YX"},
                                       std::pair{"12 \xc3\xa9", ""}}) {
        controls->SetText(kCodes, "");
        QApplication::clipboard()->setText(QString::fromUtf8(pasted));
        edit->paste();
        EXPECT_EQ(controls->Text(kCodes), kept) << pasted;
    }
    QTest::mouseDClick(edit, Qt::LeftButton);
    EXPECT_EQ(NoticesOf(kCodes, ControlNotice::DoubleClicked), 1);
}

// The limit counts the bytes the text is stored in: one each in Windows-1252, more in UTF-8
// once a character needs it.
TEST_F(OwnerDrawnControlsTest, AnEditsLimitCountsTheBytesOfTheStoredText) {
    controls->SetTextLimit(kCodes, 5);
    auto* edit = dialog->findChild<QLineEdit*>("edit202");
    ASSERT_NE(edit, nullptr);
    const QString threeZhe = QString::fromStdString("\xD0\x96\xD0\x96\xD0\x96");
    edit->insert(threeZhe);
    EXPECT_EQ(controls->Text(kCodes), "\xD0\x96\xD0\x96") << "two letters of two bytes";
    controls->SetText(kCodes, "");
    for (int i = 0; i < 2; ++i)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(QChar(0xC9)),
                            Qt::NoModifier);
    EXPECT_EQ(controls->Text(kCodes), "\xC9\xC9") << "Windows-1252: a byte each";
    edit->insert(threeZhe);
    EXPECT_EQ(controls->Text(kCodes), "\xC9\xC9") << "even one letter would make 6 bytes of UTF-8";
}

TEST_F(OwnerDrawnControlsTest, TextsAreMeasuredInTheDialogsFont) {
    const QFontMetrics metrics(dialog->font());
    // The sum of the characters' advances, as the old device contexts measured.
    EXPECT_EQ(controls->TextWidth("100."), 2 * metrics.horizontalAdvance('0') +
                                               metrics.horizontalAdvance('1') +
                                               metrics.horizontalAdvance('.'));
    EXPECT_EQ(controls->TextWidth("\xe9"), metrics.horizontalAdvance(QChar(0xe9)));
    EXPECT_EQ(controls->HorizontalBaseUnit(), LetterUnits(dialog->font()).charWidth);
}

}  // namespace
}  // namespace tunedex::testing
