#include <array>

#include "resources/dialogs/dialog_templates.h"

namespace tunedex {
namespace {

constexpr char kLabels[] = "A:B:C:D:E:F:G:H:I:J:K:L:M:N:O:P:Q:R:S:T:U:V:W:X:Y:Z:";
constexpr int kRows = 13;  // A to M on the left, N to Z on the right
constexpr int kRowHeight = 15;

// Each letter's label and its name field, then the buttons.
constexpr std::array<ControlTemplate, 55> MakeControls() {
    std::array<ControlTemplate, 55> controls{};
    for (int i = 0; i < 26; ++i) {
        const int x = i < kRows ? 8 : 158;
        const int y = 8 + (i % kRows) * kRowHeight;
        controls[static_cast<size_t>(2 * i)] = {
            -1, ControlKind::TextLeft, std::string_view(kLabels + 2 * i, 2), {x, y + 2, 10, 8}};
        controls[static_cast<size_t>(2 * i + 1)] = {
            1016 + i, ControlKind::Edit, "", {x + 12, y, 128, 12}};
    }
    const int buttons = 8 + kRows * kRowHeight + 6;
    controls[52] = {1, ControlKind::DefaultPushButton, "OK", {8, buttons, 50, 14}};
    controls[53] = {2, ControlKind::PushButton, "Cancel", {128, buttons, 50, 14}};
    controls[54] = {1061, ControlKind::PushButton, "&Help", {248, buttons, 50, 14}};
    return controls;
}

constexpr std::array<ControlTemplate, 55> kControls = MakeControls();

}  // namespace

const DialogTemplate kEditCodesDialog{"DLG_EDIT_CODES",
                                      "Edit codes",
                                      {10, 10, 306, 8 + kRows* kRowHeight + 26},
                                      kDialogFont,
                                      kControls};

}  // namespace tunedex
