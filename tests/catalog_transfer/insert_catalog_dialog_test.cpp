#include "catalog/transfer/insert_catalog_dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/dialogs/scripted_dialog_controls.h"

namespace tunedex::testing {
namespace {

TEST(InsertCatalogDialogTest, OkEndsWithTheCheckedModeCancelWithMinusOne) {
    struct Case {
        const char* name;
        bool selectedChecked;  // the user checked "Selected" before the button
        int button;
        std::vector<int> ended;
        int helpRequests;
    } const cases[] = {
        {"OK with All records", false, 1, {kInsertAll}, 0},
        {"OK with Selected", true, 1, {kInsertSelected}, 0},
        {"Cancel", true, 2, {kInsertCancelled}, 0},
        {"Help leaves the dialog open", false, 1061, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int helpRequests = 0;
        DialogHandler handler =
            InsertCatalogProc("/x/other contains 3 records.", [&helpRequests] { ++helpRequests; });
        ScriptedDialogControls controls;
        handler.opened(controls);
        EXPECT_EQ(controls.Text(kInsertCatalogText), "/x/other contains 3 records.");
        EXPECT_TRUE(controls.Checked(kInsertAllRecords));
        EXPECT_FALSE(controls.Checked(kInsertSelectedRecords));
        if (c.selectedChecked) {
            controls.SetChecked(kInsertAllRecords, false);
            controls.SetChecked(kInsertSelectedRecords, true);
            EXPECT_FALSE(handler.command(controls, kInsertSelectedRecords, ControlNotice::Clicked))
                << "a radio button is the dialog's own";
        }
        EXPECT_TRUE(handler.command(controls, c.button, ControlNotice::Clicked));
        EXPECT_EQ(controls.ended, c.ended);
        EXPECT_EQ(helpRequests, c.helpRequests);
    }
}

}  // namespace
}  // namespace tunedex::testing
