#include "app/startup/drive_choice.h"

#include <filesystem>

#include "platform/mci/mci.h"
#include "platform/message_box.h"
#include "platform/regular_file.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kNeitherImageNorDrive = 794;  // "\"%s\" is neither a disc image nor a CD drive: ..."

}  // namespace

std::string RefusedDriveChoice(const std::string& drive) {
    using std::filesystem::file_type;
    const file_type type = FileTypeAt(drive);
    if (type != file_type::fifo && type != file_type::socket && type != file_type::character)
        return {};
    return FormatText(LoadString(kNeitherImageNorDrive), drive.c_str(),
                      DescribeOtherFileType(type).c_str());
}

void ChooseDrive(const AppState& state) {
    std::string error = RefusedDriveChoice(state.drive);
    if (error.empty()) {
        SetCdDriveSpeed(state.settings.driveSpeed);
        const DriveSelection selection = SelectDrive(state.drive, state.paths.dataDirectory);
        if (selection.ok) return;
        error = selection.error;
    }
    ShowMessageBox(MessageOwner::None, error, LoadString(kProgramCaptionString),
                   MB_OK | MB_ICONWARNING);
}

}  // namespace tunedex
