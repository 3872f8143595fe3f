// The Qt file dialog behind ShowFileDialog: which of the request's types the user left it on,
// and the suffix a name typed without one gets from that type.

#include "platform/qt_file_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>

#include "platform/file_dialog.h"
#include "tests/dialogs/dialog_fixture.h"

namespace tunedex::testing {
namespace {

class QtFileDialogTest : public DialogTest {
protected:
    QtFileDialogTest() : previous_(SetFileDialogHandler({})) {
        InstallQtFileDialogs(nullptr);
        folder = std::filesystem::temp_directory_path() /
                 ("tunedex-file-dialog-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    ~QtFileDialogTest() override {
        SetFileDialogHandler(previous_);
        std::filesystem::remove_all(folder);
    }

    // Saves under `typed` after moving the type list down `steps` times, as the arrow keys do.
    FileDialogChoice SaveAs(const std::string& typed, int steps) {
        QTimer::singleShot(0, [typed, steps] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(types, nullptr);
            ASSERT_NE(name, nullptr);
            for (int i = 0; i < steps; ++i) QTest::keyClick(types, Qt::Key_Down);
            name->setText(QString::fromStdString(typed));
            QTest::keyClick(name, Qt::Key_Return);
        });
        return ShowFileDialogChoosingFilter({FileDialogKind::Save,
                                             "Save",
                                             folder.string(),
                                             "list.csv",
                                             {{"Rows", "*.csv"}, {"Page", "*.html"}, {"All", "*"}},
                                             "csv"});
    }

    std::filesystem::path folder;

private:
    FileDialogHandler previous_;
};

TEST_F(QtFileDialogTest, TellsTheChosenTypeAndGivesItsSuffix) {
    struct Case {
        int steps;
        const char* typed;
        int filter;
        const char* saved;
    } cases[] = {
        {0, "list", 0, "list.csv"},
        {1, "list", 1, "list.html"},
        {1, "list.txt", 1, "list.txt"},
        {2, "list", 2, "list.csv"},  // a type without a suffix leaves the request's
    };
    for (const Case& c : cases) {
        const FileDialogChoice choice = SaveAs(c.typed, c.steps);
        EXPECT_EQ(choice.filter, c.filter) << c.steps << " " << c.typed;
        ASSERT_EQ(choice.paths.size(), 1u);
        EXPECT_EQ(choice.paths[0], (folder / c.saved).string()) << c.steps << " " << c.typed;
    }
}

}  // namespace
}  // namespace tunedex::testing
