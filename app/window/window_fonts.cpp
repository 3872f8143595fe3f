/*
 * Chooses fonts by measured line height, so the result depends on the faces installed.
 */
#include "app/window/window_fonts.h"

#include <QFontMetrics>

namespace tunedex {

QFont FontForCellHeight(const QStringList& families, int cellHeight, int weight) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(static_cast<QFont::Weight>(weight));
    // Shrinks from the cell height until the line fits. Size 6 is the floor and is taken
    // unmeasured, so there the line may exceed the cell.
    int size = cellHeight;
    for (; size > 6; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= cellHeight) break;
    }
    // Needed when the loop runs out, since it never sets size 6 itself.
    font.setPixelSize(size);
    return font;
}

WindowFonts WindowFonts::Make() {
    const QStringList sans = {"Liberation Sans", "Arial", "DejaVu Sans"};
    const QStringList small = {"Liberation Sans Narrow", "Arial Narrow", "DejaVu Sans Condensed"};
    return {FontForCellHeight(sans, 15, QFont::Normal), FontForCellHeight(sans, 15, QFont::Bold),
            FontForCellHeight(sans, 12, QFont::Normal),
            FontForCellHeight(small, 10, QFont::Normal)};
}

}  // namespace tunedex
