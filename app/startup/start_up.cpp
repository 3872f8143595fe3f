#include "app/startup/start_up.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/commands/install_commands.h"
#include "app/commands/program_session.h"
#include "app/commands/shut_down_triggers.h"
#include "app/mpris/mpris_service.h"
#include "app/settings/settings_file.h"
#include "app/startup/catalog_format_check.h"
#include "app/startup/command_line.h"
#include "app/startup/drive_choice.h"
#include "app/startup/prepare_start.h"
#include "app/window/main_window.h"
#include "platform/dialogs/progress_window.h"
#include "platform/mci/mci.h"
#include "platform/mci/qt/mci_qt.h"
#include "platform/mixer/system_aux_volume.h"
#include "platform/qt_file_dialog.h"
#include "platform/qt_message_box.h"
#include "platform/wave_in/qt/wave_in_qt.h"
#include "player/stored_volumes.h"
#include "resources/dialogs/dialog_templates.h"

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

// A device's volume counts as stored when either of its two keys is in the file.
StoredVolumeKeys StoredVolumeKeysIn(const std::filesystem::path& iniPath) {
    const auto has = [&iniPath](const char* key) { return SettingsFileHasKey(iniPath, key); };
    return {has("VolumeCDLeft") || has("VolumeCDRight"),
            has("VolumeLineInLeft") || has("VolumeLineInRight")};
}

}  // namespace

int RunTunedex(int argc, char** argv) {
    int exitCode = 0;
    if (AnswersWithoutWindow(ArgumentsOf(argc, argv), exitCode)) return exitCode;

    QApplication application(argc, argv);  // takes Qt's own options out of argv
    QApplication::setApplicationName("tunedex");
    QApplication::setDesktopFileName(kDesktopId);  // its menu entry and icon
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
    if (!PrepareStart(state)) return kExitStopped;
    CheckCatalogFormatAtStart(
        state, [] { return std::make_unique<ProgressWindow>(kConvRecordDialog, nullptr); });

    InstallQtMciOutput();
    InstallQtWaveInDevices();
    ChooseDrive(state);

    MainWindow window(state);
    SetMessageBoxMainWindow(&window);
    InstallQtFileDialogs(&window);
    const InstalledCommands commands = InstallCommands(window, state);
    MprisService::Start(window, state, commands.registry, commands.session);
    ShutDownTriggers::Install(window, commands.session);
    window.ApplyTopmost();
    window.ShowAtStart();
    ApplyStoredVolumes(state.settings, SystemAuxVolume(),
                       StoredVolumeKeysIn(state.paths.settingsFile));
    exitCode = QApplication::exec();
    SetMessageBoxMainWindow(nullptr);
    ShutdownMciDevice();
    return exitCode;
}

}  // namespace tunedex
