#pragma once

#include <QFont>
#include <QStringList>

namespace tunedex {

// The main window's four fonts. The layout was made for raster faces that the font mapper
// rounds to a size it has: asked for 18 pixels it gave a 16-pixel cell, asked for 8 its
// smallest, 13-pixel one. Outline faces are wider for their height, so each font here gets
// the largest pixel size whose line fits a cell one pixel smaller still; that keeps the
// labels and the date inside their rectangles.
struct WindowFonts {
    QFont field;      // category, date, codes, track fields, labels, row numbers
    QFont boldField;  // artist and title
    QFont key;        // over the track keys
    QFont panelText;  // the decorative text of the panel

    static WindowFonts Make();
};

QFont FontForCellHeight(const QStringList& families, int cellHeight, int weight);

}  // namespace tunedex
