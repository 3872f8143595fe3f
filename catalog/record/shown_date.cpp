#include "catalog/record/shown_date.h"

#include <cctype>
#include <ctime>

#include "resources/string_table.h"

namespace tunedex {
namespace {

// A C integer read from the start of `text`: leading blanks, an optional sign, then digits up
// to the first non-digit; none gives 0.
long ReadLeadingInteger(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    long value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        value = value * 10 + (text[at++] - '0');
    }
    return negative ? -value : value;
}

// The characters of `text` from `offset` on, at most `width` of them; empty beyond its end.
std::string Part(const std::string& text, size_t offset, size_t width) {
    return offset < text.size() ? text.substr(offset, width) : std::string();
}

// A part padded with blanks to `width`: in front for the main window, behind for the editor.
std::string Padded(const std::string& text, size_t offset, size_t width, DateForm form) {
    std::string part = Part(text, offset, width);
    const std::string blanks(width - part.size(), ' ');
    return form == DateForm::MainWindow ? blanks + part : part + blanks;
}

}  // namespace

bool IsValidShownDate(const std::string& shown) {
    if (shown.size() != 10 || shown[2] != '/' || shown[5] != '/') return false;
    const long month = ReadLeadingInteger(shown.substr(0, 2));
    const long day = ReadLeadingInteger(shown.substr(3, 2));
    const long year = ReadLeadingInteger(shown.substr(6, 4));
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 1900 && year <= 2999;
}

std::string TodayAsShownDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FormatText("%02d/%02d/%04d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
}

std::string StoredDateToShown(const std::string& stored, DateForm form) {
    return Padded(stored, 4, 2, form) + "/" + Padded(stored, 6, 2, form) + "/" +
           Padded(stored, 0, 4, form);
}

std::string ShownDateToStored(const std::string& shown, DateForm form) {
    return Padded(shown, 6, 4, form) + Padded(shown, 0, 2, form) + Padded(shown, 3, 2, form);
}

}  // namespace tunedex
