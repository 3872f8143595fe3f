/*
 * Does the arithmetic of a two-column track list that scrolls by whole rows, without touching any
 * widget. The state is the caller's TrackGrid: ScrollGrid changes its scrollRow, and the other
 * functions only read it to turn fields into tracks, tracks into rows, or a control number into a
 * look. Each row step shifts the tracks by two, hence the recurring 2 * scrollRow.
 */
#include "app/window/track_grid.h"

#include <algorithm>

namespace tunedex {
namespace {

bool IsNameField(int id) {
    return id >= 200 && id <= 299;
}
bool IsTimeField(int id) {
    return id >= 3000 && id <= 3099;
}

}  // namespace

// Half the tracks that don't fit, rounded up: 15 tracks in 10 fields give (15 - 10 + 1) / 2 = 3,
// and row 3 shows tracks 7 to 16.
int MaxRow(int trackCount, int visibleFields) {
    return (trackCount - visibleFields + 1) / 2;
}

int TrackOfField(const TrackGrid& grid, int fieldIndex) {
    return 2 * grid.scrollRow + fieldIndex + 1;
}

int FieldOfTrack(const TrackGrid& grid, int track) {
    return track - 1 - 2 * grid.scrollRow;
}

int RowShowingTrack(const TrackGrid& grid, int track, int trackCount) {
    const int field = FieldOfTrack(grid, track);
    if (grid.visibleFields <= 0 || (field >= 0 && field < grid.visibleFields))
        return grid.scrollRow;
    const int trackRow = (track - 1) / 2;
    // A track above the view becomes the top row, one below it the bottom row. With 10 fields at
    // row 0, track 13 is in row 6, so the view starts at 6 - 4 = 2.
    const int row = field < 0 ? trackRow : trackRow - (grid.visibleFields / 2 - 1);
    return std::clamp(row, 0, std::max(0, MaxRow(trackCount, grid.visibleFields)));
}

bool ScrollGrid(TrackGrid& grid, GridScroll request, int thumbPosition, int trackCount) {
    const int maxRow = MaxRow(trackCount, grid.visibleFields);
    const int page = grid.visibleFields / 2;
    const int before = grid.scrollRow;
    int row = before;
    bool repaint = false;
    switch (request) {
        case GridScroll::LineUp:
            if (row > 0) --row;
            break;
        case GridScroll::LineDown:
            if (row < maxRow) ++row;
            break;
        case GridScroll::PageUp:
            if (row > 0) row = std::max(0, row - page);
            break;
        case GridScroll::PageDown:
            // The test also guards a negative maxRow, which std::min would otherwise store as the
            // row.
            if (row < maxRow) row = std::min(maxRow, row + page);
            break;
        case GridScroll::ThumbTrack:
            // Stored unclamped, so the caller must pass a position within the scroll range.
            row = thumbPosition;
            repaint = true;
            break;
        case GridScroll::ThumbPosition: break;
        case GridScroll::Top:
            row = 0;
            repaint = true;
            break;
        case GridScroll::Bottom:
            row = std::max(0, maxRow);
            repaint = true;
            break;
    }
    grid.scrollRow = static_cast<int16_t>(row);
    return repaint || row != before;
}

FieldLook LookOfField(int controlId, const TrackGrid& grid, const GridDisc& disc) {
    if (!disc.loaded) return FieldLook::OutOfUse;
    const int rowOffset = 2 * grid.scrollRow;
    // Subtracting 199 gives a track number counted from 1: field 205 at scrollRow 2 shows track
    // 205 - 199 + 4 = 10.
    if (IsNameField(controlId) && controlId - 199 + rowOffset > disc.trackCount) {
        return FieldLook::OutOfUse;
    }
    if (IsTimeField(controlId) && controlId - 2999 + rowOffset > disc.trackCount) {
        return FieldLook::OutOfUse;
    }
    // Only grid fields carry the mark: with the playing track scrolled far above, its
    // computed id would otherwise land on a record field.
    const bool gridField = IsNameField(controlId) || IsTimeField(controlId);
    if (disc.active && gridField &&
        (controlId == disc.displayedTrack + 199 - rowOffset ||
         controlId == disc.displayedTrack + 2999 - rowOffset)) {
        return FieldLook::Playing;
    }
    return FieldLook::Normal;
}

}  // namespace tunedex
