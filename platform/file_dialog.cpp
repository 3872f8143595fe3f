#include "platform/file_dialog.h"

#include <utility>

namespace tunedex {
namespace {

FileDialogHandler& CurrentHandler() {
    static FileDialogHandler handler;
    return handler;
}

}  // namespace

std::vector<std::string> ShowFileDialog(const FileDialogRequest& request) {
    if (const FileDialogHandler& handler = CurrentHandler()) return handler(request);
    return {};
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
    return std::exchange(CurrentHandler(), std::move(handler));
}

}  // namespace tunedex
