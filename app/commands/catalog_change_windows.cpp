#include "app/commands/catalog_change_windows.h"

#include <QApplication>

#include "app/commands/dialog_help_button.h"
#include "app/help/help_context.h"
#include "app/window/main_window.h"
#include "catalog/categories/category_name_dialogs.h"
#include "platform/dialogs/dialog_builder.h"
#include "resources/dialogs/dialog_templates.h"

namespace tunedex {
namespace {

constexpr int kOkButton = 1;

// The dialog the new one opens over: the innermost modal one, else the main window.
QWidget* DialogOwner(MainWindow& window) {
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr ? modal : &window;
}

}  // namespace

std::string ChooseCodes(MainWindow& window, const CodeNames& names, const std::string& codes) {
    const ScopedHelpContext help(kHelpSelectCodes);
    std::string chosen = codes;
    RunDialog(kSelectCodesDialog, DialogOwner(window),
              SelCodes(chosen, names, HelpRequest(window)));
    return chosen;
}

WalkProgressWindow::StoppedPoll::StoppedPoll(MainWindow& window)
    : wasActive(window.PollTimerActive()) {
    window.KillPollTimer();
}

WalkProgressWindow::WalkProgressWindow(MainWindow& window, const DialogTemplate& dialogTemplate)
    : window_(window), stopped_(window), progress_(dialogTemplate, DialogOwner(window)) {}

WalkProgressWindow::~WalkProgressWindow() {
    if (stopped_.wasActive) window_.RestartPollTimer();
}

void MainWindowCategoryField::AppendCategory(const std::string& name) {
    window_.Form().AppendCategory(name);
}

void MainWindowCategoryField::RenameCategory(const std::string& oldName,
                                             const std::string& newName) {
    window_.Form().RenameCategory(oldName, newName);
}

void MainWindowCategoryField::RemoveCategory(const std::string& name) {
    window_.Form().RemoveCategory(name);
}

void MainWindowCategoryField::ShowCategory(const std::string& name) {
    window_.Form().ShowCategory(name);
}

std::optional<std::string> WindowCategoryDialogs::AskNewName(const CategorySlots& categories) {
    std::string name;
    if (RunDialog(kAddNewCategoryDialog, DialogOwner(window_), AddNewCategory(categories, name)) !=
        kOkButton) {
        return std::nullopt;
    }
    return name;
}

std::optional<std::string> WindowCategoryDialogs::AskRenamed(const CategorySlots& categories,
                                                             const std::string& oldName) {
    std::string name;
    if (RunDialog(kEditCategoryDialog, DialogOwner(window_),
                  EditCategory(categories, oldName, name)) != kOkButton) {
        return std::nullopt;
    }
    return name;
}

DeleteCategoryChoice WindowCategoryDialogs::AskDelete(const CategorySlots& categories,
                                                      const std::string& oldName) {
    const ScopedHelpContext help(kHelpDeleteCategory);
    DeleteCategoryChoice choice;
    RunDialog(kDeleteCategoryDialog, DialogOwner(window_),
              DeleteCategory(categories, oldName, choice, [this] { RequestHelp(); }));
    return choice;
}

std::unique_ptr<ProgressMeter> WindowCategoryDialogs::OpenBrowseWindow() {
    return std::make_unique<WalkProgressWindow>(window_, kBrowseDialog);
}

void WindowCategoryDialogs::SaveSettings() {
    window_.SaveSettingsFile();
}

void WindowCategoryDialogs::RequestHelp() {
    HelpRequest(window_)();
}

}  // namespace tunedex
