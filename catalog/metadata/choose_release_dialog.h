#pragma once

// DLG_CHOOSE_RELEASE: one of several releases the online database gave for the disc.

#include <string>
#include <vector>

#include "platform/dialogs/dialog_handler.h"

namespace tunedex {

constexpr int kReleaseList = 4201;

// Lists the rows with the first selected. OK, or a double click on a row, ends the dialog with
// 1 and puts the selected row into `chosen`; Cancel ends it with 2 and leaves `chosen` -1.
DialogHandler ChooseReleaseProc(std::vector<std::string> rows, int& chosen);

}  // namespace tunedex
