#include "app/startup/start_up.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/startup/command_line.h"
#include "app/window/main_window.h"
#include "platform/file_locking.h"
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

}  // namespace

int RunTunedex(int argc, char** argv) {
    int exitCode = 0;
    if (AnswersWithoutWindow(ArgumentsOf(argc, argv), exitCode)) return exitCode;

    QApplication application(argc, argv);  // takes Qt's own options out of argv
    QApplication::setApplicationName("tunedex");
    QApplication::setApplicationDisplayName(kProgramCaption);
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

    MainWindow window(state);
    SetMessageBoxMainWindow(&window);
    if (state.settings.minimized) window.showMinimized();
    else window.show();
    exitCode = QApplication::exec();
    SetMessageBoxMainWindow(nullptr);
    return exitCode;
}

}  // namespace tunedex
