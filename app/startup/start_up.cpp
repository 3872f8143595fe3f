#include "app/startup/start_up.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/commands/install_commands.h"
#include "app/startup/command_line.h"
#include "app/window/main_window.h"
#include "catalog/record/record_buffer.h"
#include "catalog/storage/catalog_storage.h"
#include "platform/file_locking.h"
#include "player/player_state.h"
#include "platform/mci/mci.h"
#include "platform/mci/qt/mci_qt.h"
#include "platform/message_box.h"
#include "platform/qt_message_box.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kExitStopped = -1;
constexpr int kExitBadCommandLine = 2;

std::vector<std::string> ArgumentsOf(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// --help and --version answer without a display.
bool AnswersWithoutWindow(const std::vector<std::string>& arguments, int& exitCode) {
    const CommandLine line = ParseCommandLine(arguments, std::filesystem::current_path());
    if (line.showHelp) {
        std::fputs(CommandLineUsage().c_str(), stdout);
    } else if (line.showVersion) {
        std::printf("tunedex %s\n", TUNEDEX_VERSION);
    } else {
        return false;
    }
    exitCode = 0;
    return true;
}

bool TakeCurrentRecordBuffer(AppState& state) {
    CatalogStorage storage;
    if (OpenCatalog(storage, state.catalogBaseName) != 0) return false;
    state.currentDisc.currentRecordBuffer = TakeRecordBuffer(storage.catalogHandle);
    CloseCatalog(storage);
    if (!state.currentDisc.currentRecordBuffer) {
        ShowMessageBox(MessageOwner::None, LoadString(12), LoadString(1), MB_OK);
        return false;
    }
    return true;
}

// A drive or image that cannot be used leaves the device without a drive, as on a machine
// without one; the user is told why before the device reports that it has no disc.
void ChooseDrive(const AppState& state) {
    const DriveSelection selection = SelectDrive(state.drive, state.paths.dataDirectory);
    if (!selection.ok && !state.drive.empty()) {
        ShowMessageBox(MessageOwner::None, selection.error, kProgramCaption, MB_OK | MB_ICONWARNING);
    }
}

}  // namespace

int RunTunedex(int argc, char** argv) {
    int exitCode = 0;
    if (AnswersWithoutWindow(ArgumentsOf(argc, argv), exitCode)) return exitCode;

    QApplication application(argc, argv);  // takes Qt's own options out of argv
    QApplication::setApplicationName("tunedex");
    QApplication::setStyle("Fusion");  // the same grey, bevelled controls on every desktop
    InstallQtMessageBoxes();

    AppState state;
    const CommandLine line = ParseCommandLine(ArgumentsOf(argc, argv), std::filesystem::current_path());
    if (!line.error.empty()) {
        std::fprintf(stderr, "tunedex: %s\nTry 'tunedex --help' for more information.\n",
                     line.error.c_str());
        return kExitBadCommandLine;
    }
    state.paths = ResolveProgramPaths(RunningProgramDirectory(), line.home, Environment);
    state.catalogOnly = line.catalogOnly;
    state.drive = line.drive;
    state.catalogBaseName = line.catalogBaseName.empty() ? DefaultCatalogBaseName(state.paths)
                                                         : line.catalogBaseName;
    std::error_code ignored;
    std::filesystem::create_directories(state.paths.dataDirectory, ignored);
    std::filesystem::create_directories(state.paths.settingsFile.parent_path(), ignored);

    // The lock test runs where the catalog lives, so it waits for the command line.
    if (!CheckFileLocking(std::filesystem::path(state.catalogBaseName).parent_path())) {
        ShowMessageBox(MessageOwner::None, LoadString(66), kProgramCaption, MB_OK | MB_ICONSTOP);
        return kExitStopped;
    }

    state.settings = LoadSettings(state.paths.settingsFile);
    state.player = InitialPlayerState(state.settings);  // lap mode, repeat from AutoRepeat

    // The catalog is opened once here (created when new) only to prove it usable and to take the
    // record buffer that lives as long as the program; every action opens it again.
    if (!TakeCurrentRecordBuffer(state)) {
        const std::string& base = state.catalogBaseName;
        ShowMessageBox(MessageOwner::None, FormatText(LoadString(68), base.c_str(), base.c_str()),
                       kProgramCaption, MB_OK | MB_ICONSTOP);
        return kExitStopped;
    }

    InstallQtMciOutput();
    ChooseDrive(state);

    MainWindow window(state);
    SetMessageBoxMainWindow(&window);
    InstallCommands(window, state);
    window.RebuildControlMenu();
    window.ApplyTopmost();
    window.ShowAtStart();
    exitCode = QApplication::exec();
    SetMessageBoxMainWindow(nullptr);
    ShutdownMciDevice();
    return exitCode;
}

}  // namespace tunedex
