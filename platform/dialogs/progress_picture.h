#pragma once

// What a progress window shows while a walk over the catalog goes on: the frame, the bar and
// the percentage, as pixel places and numbers. Plain arithmetic, so the walks and their tests
// need no widgets; platform/dialogs/progress_window paints it.

#include <algorithm>
#include <cstdint>

#include "platform/dialogs/dialog_units.h"

namespace tunedex {

struct ProgressColour {
    int red;
    int green;
    int blue;
};

inline constexpr ProgressColour kProgressShadow{128, 128, 128};  // top and left of the edges
inline constexpr ProgressColour kProgressLight{255, 255, 255};   // bottom and right
inline constexpr ProgressColour kProgressFace{192, 192, 192};    // the bar's fill

struct ProgressPicture {
    PixelRect frame;   // outline only, one pixel outside the area
    PixelRect edge;    // the sunken edge, two pixels inside the area
    PixelRect bar;     // from the area's left; width 0 before the first record
    int percent = -1;  // -1 before the first record: nothing is written
    friend bool operator==(const ProgressPicture&, const ProgressPicture&) = default;
};

// The area in the lower part of a client rectangle: 5 pixels in from the left and right
// edges, from 35 to 5 pixels above the bottom edge.
constexpr PixelRect ProgressArea(int clientWidth, int clientHeight) {
    return {5, clientHeight - 35, clientWidth - 10, 30};
}

// count / total × 100, truncated; a count past the total stays at 100.
constexpr int ProgressPercent(int64_t count, int64_t total) {
    if (total <= 0 || count <= 0) return 0;
    return static_cast<int>(std::min<int64_t>(count, total) * 100 / total);
}

// width × count / total; a bar narrower than 2 pixels is drawn 2 pixels wider, so the first
// records already show.
constexpr int ProgressBarWidth(int areaWidth, int64_t count, int64_t total) {
    if (total <= 0 || count <= 0) return 0;
    const auto width = static_cast<int>(areaWidth * std::min<int64_t>(count, total) / total);
    return width < 2 ? width + 2 : width;
}

// The picture after `count` of `total` records; count 0 shows the empty frame.
constexpr ProgressPicture ProgressPictureFor(int clientWidth, int clientHeight, int64_t count,
                                             int64_t total) {
    const PixelRect area = ProgressArea(clientWidth, clientHeight);
    ProgressPicture picture{
        {area.x - 1, area.y - 1, area.width + 2, area.height + 2},
        {area.x + 2, area.y + 2, area.width - 4, area.height - 4},
        {area.x, area.y, ProgressBarWidth(area.width, count, total), area.height},
        -1,
    };
    if (count > 0) picture.percent = ProgressPercent(count, total);
    return picture;
}

}  // namespace tunedex
