#include "platform/file_dialog.h"

#include <utility>

namespace tunedex {
namespace {

FileDialogHandler& CurrentHandler() {
    static FileDialogHandler handler;
    return handler;
}

}  // namespace

FileDialogChoice ShowFileDialogChoosingFilter(const FileDialogRequest& request) {
    if (const FileDialogHandler& handler = CurrentHandler()) return handler(request);
    return {};
}

std::vector<std::string> ShowFileDialog(const FileDialogRequest& request) {
    return ShowFileDialogChoosingFilter(request).paths;
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
    return std::exchange(CurrentHandler(), std::move(handler));
}

}  // namespace tunedex
