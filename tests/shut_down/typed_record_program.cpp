// A Tunedex window over the home folder given, as the program runs it (real message boxes, the
// shut-down triggers), with a disc in the drive and an artist typed but not saved. It prints
// "ready" when the record is typed (with "modal", from inside the Options dialog it then
// opens, followed by the dialog's caption) and runs until something ends it.
//
//   typed_record_program HOME AUTOSAVE(0|1) [modal]

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/app_state.h"
#include "app/commands/install_commands.h"
#include "app/commands/program_session.h"
#include "app/commands/shut_down_triggers.h"
#include "app/window/main_window.h"
#include "catalog/record/record_buffer.h"
#include "catalog/storage/catalog_storage.h"
#include "platform/qt_message_box.h"
#include "resources/command_numbers.h"
#include "tests/shut_down/typed_record_disc.h"

namespace {

// "ready", and the caption of the dialog open then, if any.
void SayReady() {
    const QWidget* modal = QApplication::activeModalWidget();
    std::printf("ready %s\n", modal ? modal->windowTitle().toUtf8().constData() : "");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tunedex;
    if (argc < 3) return 2;
    QApplication application(argc, argv);
    InstallQtMessageBoxes();
    const std::filesystem::path home = argv[1];
    AppState state;
    state.paths.settingsFile = home / "tunedex.ini";
    state.paths.dataDirectory = home;
    state.catalogBaseName = (home / "cddat").string();
    state.catalogOnly = true;
    state.settings.AutoSave = std::strcmp(argv[2], "1") == 0 ? 1 : 0;
    {
        CatalogStorage storage;
        if (OpenCatalog(storage, state.catalogBaseName) != 0) return 3;
        state.currentDisc.currentRecordBuffer = TakeRecordBuffer(storage.catalogHandle);
        CloseCatalog(storage);
    }

    MainWindow window(state);
    window.KillPollTimer();  // the disc below stays in the drive
    SetMessageBoxMainWindow(&window);
    const InstalledCommands commands = InstallCommands(window, state);
    ShutDownTriggers::Install(window, commands.session);
    window.show();

    state.toc = testing::TypedRecordDisc();
    window.Form().FillTrackGrid();
    commands.session.LookUpCurrentDisc();
    auto* artist = qobject_cast<QLineEdit*>(window.Form().Control(kArtistField));
    if (artist == nullptr) return 4;
    artist->setFocus();
    QTest::keyClicks(artist, "Typed artist");

    if (argc > 3 && std::string(argv[3]) == "modal") {
        QTimer::singleShot(0, &window, [&window] {
            QTimer::singleShot(0, &window, SayReady);  // runs inside the dialog
            emit window.commandIssued(kCmdOptions);
        });
    } else {
        SayReady();
    }
    const int result = QApplication::exec();
    SetMessageBoxMainWindow(nullptr);
    return result;
}
