#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <array>

#include "app/window/codes_edit.h"
#include "app/window/track_grid.h"
#include "app/window/window_fonts.h"

namespace tunedex {

constexpr int kGridScrollBar = 300;
constexpr int kGridTop = 237;  // top of the first grid row
constexpr int kRowPitch = 28;  // distance between grid rows

// The child controls below the panel. Each carries its control number in the property
// "controlId", and they are made in the order the keyboard walks them.
struct RecordControls {
    QComboBox* category = nullptr;                // 103
    QLineEdit* purchaseDate = nullptr;            // 102
    CodesEdit* codes = nullptr;                   // 104
    QLineEdit* artist = nullptr;                  // 100
    QLineEdit* title = nullptr;                   // 101
    std::array<QLineEdit*, kGridFields> names{};  // 200 + k
    std::array<QLineEdit*, kGridFields> times{};  // 3000 + k
    QScrollBar* scrollBar = nullptr;              // 300

    // The control with that number, or null.
    QWidget* ById(int controlId) const;
    // The number of a control made here, 0 for any other widget.
    static int IdOf(const QObject* control);
};

RecordControls CreateRecordControls(QWidget* client, const WindowFonts& fonts);

}  // namespace tunedex
