#include "catalog/view/fit_text.h"

namespace tunedex {

void FitTextToWidth(const std::function<int(const std::string&)>& measure, std::string& text,
                    int width) {
    if (width <= 9) return;
    while (!text.empty() && measure(text) > width) text.pop_back();
}

}  // namespace tunedex
