#include "app/startup/drive_choice.h"

#include <filesystem>

#include "platform/mci/mci.h"
#include "platform/message_box.h"
#include "platform/regular_file.h"
#include "resources/string_table.h"

namespace tunedex {

std::string RefusedDriveChoice(const std::string& drive) {
    using std::filesystem::file_type;
    const file_type type = FileTypeAt(drive);
    if (type != file_type::fifo && type != file_type::socket && type != file_type::character)
        return {};
    return "\"" + drive + "\" is neither a disc image nor a CD drive: it is " +
           DescribeOtherFileType(type) + ".";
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
