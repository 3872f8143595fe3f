#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/help/help_context.h"
#include "tests/commands/commands_fixture.h"

namespace tunedex::testing {
namespace {

class CatalogViewCommandTest : public CommandsFixture {
protected:
    void SetUp() override {
        OpenWithDispatch();
        InsertDisc(3, false);
    }
};

TEST_F(CatalogViewCommandTest, CtrlDSavesTheDiscInTheDriveThenListsTheCatalog) {
    auto* artist = qobject_cast<QLineEdit*>(window->Control(kArtistField));
    ASSERT_NE(artist, nullptr);
    artist->setFocus();
    QTest::keyClicks(artist, "Typed artist");
    QString caption;
    QString firstRow;
    long helpWhileOpen = -1;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        helpWhileOpen = HelpContext();
        const auto* list = dialog->findChild<QAbstractItemView*>("list1000");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->model()->rowCount(), 1);
        firstRow = list->model()->index(0, 0).data().toString();
        QTest::mouseClick(dialog->findChild<QPushButton*>("button1"), Qt::LeftButton);
    });
    Press(QKeySequence(QStringLiteral("Ctrl+D")));
    EXPECT_EQ(caption, "Edit/View records");
    EXPECT_EQ(helpWhileOpen, kHelpCatalogView);
    EXPECT_TRUE(firstRow.startsWith("Typed artist\t")) << firstRow.toStdString();
    EXPECT_EQ(HelpContext(), 0);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace tunedex::testing
