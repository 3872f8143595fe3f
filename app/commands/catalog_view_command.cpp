#include "app/commands/catalog_view_command.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/app_state.h"
#include "app/commands/catalog_change_windows.h"
#include "app/commands/dialog_help_button.h"
#include "app/commands/disc_extras_commands.h"
#include "app/commands/window_record.h"
#include "app/help/help_context.h"
#include "app/window/bitmaps.h"
#include "app/window/main_window.h"
#include "catalog/extra/extra_store.h"
#include "catalog/record/catalog_record.h"
#include "catalog/record/current_disc.h"
#include "catalog/record/current_disc_actions.h"
#include "catalog/view/catalog_view_dialog.h"
#include "platform/dialogs/dialog_builder.h"
#include "platform/sound/qt/qt_sound_player.h"
#include "resources/dialogs/dialog_templates.h"

namespace tunedex {

void RunCatalogView(MainWindow& window, AppState& state) {
    // The view writes the catalog; unsaved changes kept by Cancel would later overwrite it.
    RecordContext record = RecordOf(window, state);
    if (OfferToSaveChanges(record) != 0) return;
    const ScopedHelpContext help(kHelpCatalogView);
    QtSoundPlayer sound;
    CatalogViewContext context{state.catalogBaseName, state.settings, sound, {}, {}, {}, {}, {}};
    // The editors belong to the catalog view, which is the modal dialog while they open.
    const auto runEditor = [&window](const DialogTemplate& editor, long topic) {
        return [&window, &editor, topic](DialogHandler handler) {
            const ScopedHelpContext editorHelp(topic);
            QWidget* owner = QApplication::activeModalWidget();
            RunDialog(editor, owner != nullptr ? owner : &window, std::move(handler));
        };
    };
    context.runRecordEditor = runEditor(kEditRecordDialog, kHelpRecordEditor);
    context.runTrackNameEditor = runEditor(kEditTrackNameDialog, kHelpCatalogView);
    context.selectCodes = [&window, &state](const std::string& codes) {
        return ChooseCodes(window, state.settings.Code, codes);
    };
    context.requestHelp = HelpRequest(window);
    // The main window shows the disc in the drive as the view leaves its record.
    context.recordChanged = [&state, &record](const DiscKey& key, StoredRecordChange change) {
        if (state.toc.loaded && key == CurrentDiscKey(state.currentDisc))
            ShowStoredRecord(record, change);
    };
    context.editExtras = [&state](const char* shown) {
        MoreAboutCatalogDisc(QApplication::activeModalWidget(), state.catalogBaseName,
                             ReadDiscKey(shown));
    };
    context.coverOf = [&state](const char* shown) {
        return ReadDiscExtras(state.catalogBaseName, ReadDiscKey(shown)).coverImage;
    };
    const std::unique_ptr<QDialog> view =
        BuildDialog(kCatalogViewDialog, &window, ViewCatalogProc(std::move(context)), {},
                    [](std::string_view name) { return LoadBitmap(std::string(name).c_str()); });
    // The size the user gave it last time, kept in the settings file.
    Settings& settings = state.settings;
    if (settings.catalogViewWidth > 0 && settings.catalogViewHeight > 0) {
        // Within the screen, which may be smaller or more scaled than it was.
        const QSize room = view->screen()->availableGeometry().size();
        view->resize(std::min(settings.catalogViewWidth, room.width()),
                     std::min(settings.catalogViewHeight, room.height()));
    }
    // Only the user's own resizing is kept, not a fit to a smaller screen.
    const QSize opened = view->size();
    view->exec();
    if (view->size() != opened) {
        settings.catalogViewWidth = view->width();
        settings.catalogViewHeight = view->height();
        window.SaveSettingsFile();
    }
    if (state.toc.loaded) ShowStoredRecord(record, StoredRecordChange::Unknown);
}

}  // namespace tunedex
