#pragma once

#include <functional>
#include <string>

namespace tunedex {

// Shortens `text` from its end until its width, as `measure` gives it in pixels, is at most
// `width`; a width of 9 pixels or less leaves it alone.
void FitTextToWidth(const std::function<int(const std::string&)>& measure, std::string& text,
                    int width);

}  // namespace tunedex
