#pragma once

#include <QAbstractButton>
#include <string>

#include "platform/dialogs/bitmap_loader.h"

namespace tunedex {

// A push button drawn from four bitmaps "<faces>_FOCUS", "_DOWN", "_DIS" and "_UP": the
// focus face while it has the focus and is not pressed, else the pressed face, else the
// disabled face when it is disabled, else the up face; each placed at its top-left corner.
class BitmapButton : public QAbstractButton {
public:
    BitmapButton(std::string faces, BitmapLoader bitmaps, QWidget* parent);

    // The face that is drawn now: "FOCUS", "DOWN", "DIS" or "UP".
    const char* Face() const;
    QSize sizeHint() const override;  // the up face's

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string faces_;
    BitmapLoader bitmaps_;
};

}  // namespace tunedex
