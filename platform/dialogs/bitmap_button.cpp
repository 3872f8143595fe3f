/*
 * Picks a face name from the button's focus, pressed and enabled state and paints the bitmap the
 * loader gives for it.
 */
#include "platform/dialogs/bitmap_button.h"

#include <QPainter>

namespace tunedex {

BitmapButton::BitmapButton(std::string faces, BitmapLoader bitmaps, QWidget* parent)
    : QAbstractButton(parent), faces_(std::move(faces)), bitmaps_(std::move(bitmaps)) {
    setFocusPolicy(Qt::StrongFocus);
}

const char* BitmapButton::Face() const {
    if (hasFocus() && !isDown()) return "FOCUS";
    if (isDown()) return "DOWN";
    if (!isEnabled()) return "DIS";
    return "UP";
}

QSize BitmapButton::sizeHint() const {
    // Without a loader the size is invalid, which makes the dialog builder keep the template's
    // rectangle.
    return bitmaps_ ? bitmaps_(faces_ + "_UP").size() : QSize();
}

void BitmapButton::paintEvent(QPaintEvent*) {
    if (!bitmaps_) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, bitmaps_(faces_ + "_" + Face()));
}

}  // namespace tunedex
