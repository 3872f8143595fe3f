#pragma once

#include <QPixmap>
#include <functional>
#include <string_view>

namespace tunedex {

// A bitmap of the resources by its name, at its own size; a null pixmap when there is none.
using BitmapLoader = std::function<QPixmap(std::string_view name)>;

}  // namespace tunedex
