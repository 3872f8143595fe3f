#pragma once

// Measures and fonts of both print jobs, in the device units of the page device.

#include <cstdint>

#include "platform/printing/page_device.h"

namespace tunedex {

// number × numerator / denominator in 64 bits, rounded half away from zero, as the old
// platform's MulDiv; 0 for a zero denominator.
int MulDiv(int number, int numerator, int denominator);

struct PrintMeasures {
    int width = 0;   // of the printable area
    int height = 0;  // of the printable area
    int dpiX = 0;
    int dpiY = 0;
    int leftMargin = 0;    // 50 points
    int topMargin = 0;     // 30 points: the first text line and the page number
    int bottomMargin = 0;  // 40 points

    // A length of `points` across the page; margins down the page are measured this way too.
    int Across(int points) const { return MulDiv(points, dpiX, 72); }
    // A length of `points` down the page, and font heights.
    int Down(int points) const { return MulDiv(points, dpiY, 72); }
    int PercentOfWidth(int percent) const { return MulDiv(width, percent, 100); }
};

PrintMeasures MeasurePage(const PageDevice& device);

// "Times New Roman" of `points` at the device's vertical resolution.
PrintFont TimesFont(const PrintMeasures& measures, int points, int weight = 400,
                    bool italic = false);
// The title line: the program caption, 16 points, bold italic.
PrintFont TitleFont(const PrintMeasures& measures);

// Line height of the selected font: its height × 5 / 4.
int LineHeight(const PageDevice& device);

// Centred across the page: x = width / 2 − text width / 2.
int CentredX(const PageDevice& device, const PrintMeasures& measures, const std::string& text);

// Takes characters off the end of `text` until it is at most `width` wide in the selected font;
// a width of 9 or less leaves it as it is.
void FitTextToWidth(const PageDevice& device, std::string& text, int width);

inline constexpr int kTextPoints = 12;    // page header, page number, track table
inline constexpr int kDetailPoints = 14;  // the current record's details
inline constexpr int kListPoints = 10;    // the lines of the lists

}  // namespace tunedex
