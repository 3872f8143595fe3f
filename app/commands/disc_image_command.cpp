#include "app/commands/disc_image_command.h"

#include <QFile>
#include <QFileDialog>

#include "platform/mci/mci.h"
#include "platform/message_box.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kErrorCaption = 1;

}  // namespace

void LoadDiscImageCommand(QWidget* owner) {
    const QString file = QFileDialog::getOpenFileName(
        owner, QStringLiteral("Load disc image"), QString(),
        QStringLiteral("Disc images (*.cue *.toc *.nrg);;All files (*)"));
    if (!file.isEmpty()) LoadDiscImageFile(QFile::encodeName(file).toStdString());
}

void LoadDiscImageFile(const std::filesystem::path& image) {
    const DriveSelection loaded = LoadDiscImage(image);
    if (!loaded.ok) {
        ShowMessageBox(MessageOwner::MainWindow, loaded.error, LoadString(kErrorCaption),
                       MB_OK | MB_ICONSTOP);
    }
}

}  // namespace tunedex
