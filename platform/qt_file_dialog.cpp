#include "platform/qt_file_dialog.h"

#include <QFile>
#include <QFileDialog>
#include <QPointer>

#include "platform/file_dialog.h"

namespace tunedex {
namespace {

QStringList NameFilters(const std::vector<FileFilter>& filters) {
    QStringList names;
    for (const FileFilter& filter : filters) {
        names << QString::fromStdString(filter.name + " (" + filter.pattern + ")");
    }
    return names;
}

std::vector<std::string> Choose(QWidget* owner, const FileDialogRequest& request) {
    QFileDialog dialog(owner, QString::fromStdString(request.title),
                       QFile::decodeName(QByteArray::fromStdString(request.folder)));
    dialog.setNameFilters(NameFilters(request.filters));
    switch (request.kind) {
        case FileDialogKind::OpenOne: dialog.setFileMode(QFileDialog::ExistingFile); break;
        case FileDialogKind::OpenMany: dialog.setFileMode(QFileDialog::ExistingFiles); break;
        case FileDialogKind::Save:
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setDefaultSuffix(QString::fromStdString(request.defaultSuffix));
            break;
    }
    if (!request.fileName.empty()) {
        dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(request.fileName)));
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    std::vector<std::string> chosen;
    for (const QString& path : dialog.selectedFiles()) {
        chosen.push_back(QFile::encodeName(path).toStdString());
    }
    return chosen;
}

}  // namespace

void InstallQtFileDialogs(QWidget* owner) {
    SetFileDialogHandler([window = QPointer<QWidget>(owner)](const FileDialogRequest& request) {
        return Choose(window.data(), request);
    });
}

}  // namespace tunedex
