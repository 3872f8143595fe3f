#pragma once

#include <QFont>
#include <QStringList>

namespace tunedex {

// The main window's four fonts. Heights are cell heights in pixels, as the layout was made
// for; each font gets the largest pixel size whose line fits that cell.
struct WindowFonts {
    QFont field;      // 18, for the category, date, codes, track fields, labels, row numbers
    QFont boldField;  // 18 bold, for artist and title
    QFont key;        // 8, over the track keys
    QFont panelText;  // 10, the decorative text of the panel

    static WindowFonts Make();
};

QFont FontForCellHeight(const QStringList& families, int cellHeight, int weight);

}  // namespace tunedex
