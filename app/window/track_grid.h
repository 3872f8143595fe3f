#pragma once

#include <cstdint>

namespace tunedex {

// The track grid: 20 rows of two track-name fields (ids 200 + k) with time fields
// (3000 + k); field k shows track 2 * scrollRow + k + 1.
constexpr int kGridRows = 20;
constexpr int kGridFields = 2 * kGridRows;
constexpr int kFirstNameField = 200;
constexpr int kFirstTimeField = 3000;

struct TrackGrid {
    int16_t scrollRow = 0;  // first row shown; row r shows tracks 2r + 1 and 2r + 2
    int visibleFields = 0;  // name fields that fit the window's height, even, 0 to 40
};

// The last value scrollRow can take (negative when every track fits).
int MaxRow(int trackCount, int visibleFields);

int TrackOfField(const TrackGrid& grid, int fieldIndex);

// The field index showing `track`, which may lie outside 0..39 when it is scrolled away.
int FieldOfTrack(const TrackGrid& grid, int track);

// The first row to show so that `track` is among the shown fields: the present row when it is,
// else the nearest row that shows it.
int RowShowingTrack(const TrackGrid& grid, int track, int trackCount);

enum class GridScroll {
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    ThumbTrack,
    ThumbPosition,
    Top,
    Bottom
};

// Moves scrollRow for one scroll request; returns whether the row numbers must be repainted
// (every change, and always for top, bottom and thumb track).
bool ScrollGrid(TrackGrid& grid, GridScroll request, int thumbPosition, int trackCount);

enum class FieldLook {
    OutOfUse,  // disabled, black on dark grey
    Normal,    // black on light grey
    Playing,   // white on red: the track being played
};

struct GridDisc {
    bool loaded = false;
    int trackCount = 0;
    bool active = false;
    int displayedTrack = 0;
};

// How a record field (100-104), track-name field or time field is drawn.
FieldLook LookOfField(int controlId, const TrackGrid& grid, const GridDisc& disc);

}  // namespace tunedex
