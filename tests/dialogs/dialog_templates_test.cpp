#include "resources/dialogs/dialog_templates.h"

#include <gtest/gtest.h>

#include <set>

namespace tunedex::testing {
namespace {

class ProgramDialogs : public ::testing::TestWithParam<const DialogTemplate*> {};

TEST_P(ProgramDialogs, EveryControlLiesInsideTheDialog) {
    const DialogTemplate& dialog = *GetParam();
    for (const ControlTemplate& control : dialog.controls) {
        EXPECT_GE(control.place.x, 0) << control.text;
        EXPECT_GE(control.place.y, 0) << control.text;
        EXPECT_LE(control.place.x + control.place.width, dialog.place.width) << control.text;
        EXPECT_LE(control.place.y + control.place.height, dialog.place.height) << control.text;
    }
}

TEST_P(ProgramDialogs, HasOneDefaultButtonAndNoIdTwice) {
    int defaults = 0;
    std::set<int> ids;
    for (const ControlTemplate& control : GetParam()->controls) {
        if (control.kind == ControlKind::DefaultPushButton) ++defaults;
        if (control.id == -1) continue;
        EXPECT_TRUE(ids.insert(control.id).second) << control.id;
    }
    EXPECT_EQ(defaults, 1);
}

INSTANTIATE_TEST_SUITE_P(Templates, ProgramDialogs,
                         ::testing::Values(&kExitTunedexDialog, &kAboutBoxDialog, &kProgramDialog,
                                           &kOptionsDialog, &kStartOptionsDialog,
                                           &kInsertCatalogDialog, &kExportCatalogDialog),
                         [](const auto& param) { return std::string(param.param->name); });

}  // namespace
}  // namespace tunedex::testing
