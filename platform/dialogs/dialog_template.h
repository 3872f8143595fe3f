#pragma once

#include <span>
#include <string_view>

namespace tunedex {

// A place and size in dialog units: across, a quarter of the dialog font's average character
// width; down, an eighth of its height.
struct DialogRect {
    int x;
    int y;
    int width;
    int height;
};

enum class ControlKind {
    PushButton,
    DefaultPushButton,
    TextLeft,
    TextCentre,
    TextRight,
    Icon,  // the text names the bitmap; the icon keeps its own size
    Edit,
    CheckBox,
    RadioButton,
    GroupBox,
    ListBox,
    ComboBox,  // the height is that of the open list; the closed field keeps its own
    ScrollBar,
    // A push button drawn from four bitmaps named by its text: "<text>_UP", "_DOWN", "_FOCUS"
    // and "_DIS" (disabled).
    BitmapButton,
    // An image the handler sets (DialogControls::SetImage), scaled to fit; an image file the
    // user drops on it is told as FileDropped, its path the control's Text.
    Picture,
    // The headings of a list's columns, separated by tabs in the text; the handler gives their
    // widths (DialogControls::SetColumnWidths). A click on one is reported as Clicked, with the
    // column's number from 0 as Value; SetValue marks the column the list is sorted by.
    ColumnHeading,
};

enum ControlStyle : unsigned {
    kControlPlain = 0,
    kControlDisabled = 1u << 0,
    kControlReadOnly = 1u << 1,           // edit
    kControlExtendedSelection = 1u << 2,  // list box: several items with Shift and Ctrl
    kControlVertical = 1u << 3,           // scroll bar; horizontal without it
    // List box whose rows its handler draws (DialogControls::SetRowPainter); it keeps one
    // number per row and asks for the texts of the rows in view, so it holds millions.
    kControlOwnerDrawn = 1u << 4,
    kControlUpperCase = 1u << 5,  // edit: typed letters become upper case
    // In a resizable dialog: how a control follows the dialog's right and bottom edges. It grows
    // with them, or moves with them; without either it keeps its place and size.
    kControlGrowAcross = 1u << 6,
    kControlGrowDown = 1u << 7,
    kControlFollowRight = 1u << 8,
    kControlFollowBottom = 1u << 9,
};

// Texts are Windows-1252, as everywhere in the program.
struct ControlTemplate {
    int id;  // -1 for controls nobody addresses
    ControlKind kind;
    std::string_view text;
    DialogRect place;
    unsigned style = kControlPlain;
};

struct DialogFontTemplate {
    std::string_view face;
    int pointSize;
};

struct DialogTemplate {
    std::string_view name;
    std::string_view caption;
    DialogRect place;  // x and y from the owner's top-left corner
    DialogFontTemplate font;
    std::span<const ControlTemplate> controls;
    // The user may make it larger; its place's size is the smallest it gets.
    bool resizable = false;
};

}  // namespace tunedex
