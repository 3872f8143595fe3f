#include "app/commands/disc_image_command.h"

#include <system_error>
#include <vector>

#include "platform/file_dialog.h"
#include "platform/mci/mci.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kErrorCaption = 1;
constexpr int kLoadDiscImageTitle = 734;  // "Load disc image"
constexpr int kDiscImagesFilter = 735;    // "Disc images"
constexpr int kAllFilesFilter = 736;      // "All files"

}  // namespace

void LoadDiscImageCommand(std::string& folder) {
    std::error_code error;
    // A folder that has gone since is no place to start; the dialog then starts where it likes.
    const bool stillThere = !folder.empty() && std::filesystem::is_directory(folder, error);
    const std::vector<std::string> chosen = ShowFileDialog(
        {FileDialogKind::OpenOne,
         LoadString(kLoadDiscImageTitle),
         stillThere ? folder : std::string(),
         {},
         {{LoadString(kDiscImagesFilter), "*.cue *.toc *.nrg"}, {LoadString(kAllFilesFilter), "*"}},
         {}});
    if (chosen.empty()) return;
    const std::filesystem::path image(chosen.front());
    folder = image.parent_path().string();
    LoadDiscImageFile(image);
}

void LoadDiscImageFile(const std::filesystem::path& image) {
    const DriveSelection loaded = LoadDiscImage(image);
    if (!loaded.ok) {
        ShowMessageBox(MessageOwner::MainWindow, loaded.error, LoadString(kErrorCaption),
                       MB_OK | MB_ICONSTOP);
    }
}

}  // namespace tunedex
