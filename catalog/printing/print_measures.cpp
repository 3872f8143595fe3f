#include "catalog/printing/print_measures.h"

namespace tunedex {
namespace {

constexpr const char* kPrintFace = "Times New Roman";

}  // namespace

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return 0;
    const int64_t product = static_cast<int64_t>(number) * numerator;
    const int64_t half = (denominator < 0 ? -denominator : denominator) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const int64_t magnitude = ((product < 0 ? -product : product) + half) /
                              (denominator < 0 ? -denominator : denominator);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

PrintMeasures MeasurePage(const PageDevice& device) {
    PrintMeasures measures;
    measures.width = device.Width();
    measures.height = device.Height();
    measures.dpiX = device.DotsPerInchX();
    measures.dpiY = device.DotsPerInchY();
    measures.leftMargin = measures.Across(50);
    measures.topMargin = measures.Across(30);
    measures.bottomMargin = measures.Across(40);
    return measures;
}

PrintFont TimesFont(const PrintMeasures& measures, int points, int weight, bool italic) {
    return PrintFont{kPrintFace, measures.Down(points), weight, italic};
}

PrintFont TitleFont(const PrintMeasures& measures) {
    return TimesFont(measures, 16, 700, true);
}

int LineHeight(const PageDevice& device) {
    return device.FontHeight() * 5 / 4;
}

int CentredX(const PageDevice& device, const PrintMeasures& measures, const std::string& text) {
    return measures.width / 2 - device.TextWidth(text) / 2;
}

void FitTextToWidth(const PageDevice& device, std::string& text, int width) {
    if (width <= 9) return;
    while (!text.empty() && device.TextWidth(text) > width) text.pop_back();
}

}  // namespace tunedex
