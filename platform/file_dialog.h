#pragma once

// The desktop's file dialogs as domain code asks for them: what to choose and where to start;
// the answer is the chosen paths. The Qt shell installs the real handler; tests install
// scripted choosers.

#include <functional>
#include <string>
#include <vector>

namespace tunedex {

enum class FileDialogKind {
    OpenOne,   // one existing file
    OpenMany,  // one or more existing files of one folder
    Save,      // a new or existing file; an existing one is confirmed before it is chosen
};

struct FileFilter {
    std::string name;     // what the user reads, e.g. "Catalog-Files"
    std::string pattern;  // e.g. "*.st"
};

struct FileDialogRequest {
    FileDialogKind kind;
    std::string title;
    std::string folder;    // where the dialog starts; empty for the current folder
    std::string fileName;  // the name it offers at first
    std::vector<FileFilter> filters;
    std::string defaultSuffix;  // added to a typed name without one (Save), e.g. "st"
};

using FileDialogHandler = std::function<std::vector<std::string>(const FileDialogRequest&)>;

// The chosen paths, in the order the dialog lists them; empty when the user cancelled. Without
// a handler nothing is chosen.
std::vector<std::string> ShowFileDialog(const FileDialogRequest& request);

// Installs a handler and returns the previous one.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

}  // namespace tunedex
