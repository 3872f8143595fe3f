#pragma once

// The two forms of a purchase date: stored YYYYMMDD, shown MM/DD/YYYY.

#include <string>

namespace tunedex {

// How a form pads a part that is shorter than its width: the main window right-aligns, the
// record editor pads on the right (and does not validate).
enum class DateForm { MainWindow, RecordEditor };

// Exactly 10 characters, '/' at 2 and 5, month 1-12, day 1-31, year 1900-2999. Each number is
// read like a C integer from the start of its characters.
bool IsValidShownDate(const std::string& shown);

// The local date, MM/DD/YYYY.
std::string TodayAsShownDate();

std::string StoredDateToShown(const std::string& stored, DateForm form = DateForm::MainWindow);
std::string ShownDateToStored(const std::string& shown, DateForm form = DateForm::MainWindow);

}  // namespace tunedex
