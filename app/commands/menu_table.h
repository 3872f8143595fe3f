#pragma once

#include <span>

namespace tunedex {

// One entry of a pull-down menu. The text (a string number) carries its "&" mnemonic, and
// after a "\t" the key shown at its right.
struct MenuEntry {
    enum Kind { Item, Separator, TrackSubmenu };
    Kind kind;
    int command;  // TrackSubmenu: the command of its first item, "1"
    int text;     // 0 for a separator
};

struct MenuDefinition {
    int title;  // a string number
    std::span<const MenuEntry> entries;
};

// The menu bar TunedexMenu, left to right; the last menu (Help) stands at the right.
std::span<const MenuDefinition> TunedexMenu();

}  // namespace tunedex
