// The record-format test of start-up, in its place: after the catalog was opened once and
// before the window saves any disc into it.

#include "app/startup/catalog_format_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup/prepare_start.h"
#include "catalog/record/current_disc_actions.h"
#include "catalog/record/shown_date.h"
#include "catalog/storage/catalog_storage.h"
#include "tests/catalog_record/fake_record_fields.h"
#include "tests/catalog_record/scripted_message_boxes.h"
#include "tests/isam/sample_records.h"

namespace tunedex::testing {
namespace {

// Sample disc `number` in the previous record format: no fields between title and names.
std::string OldRecordOf(int number) {
    std::string record = MakeRecord(NumberedDisc(number)).substr(0, kWaveFolderOffset);
    WriteFormatVersion(record.data(), 100);
    return record + "First\0Second" + '\0';
}

void Plant(const std::string& baseName, const std::vector<int>& numbers) {
    ASSERT_EQ(CreateCatalog(baseName), 0);
    Bt3Handle handle = bt3Open(baseName.c_str(), kCatalogOpenMode);
    ASSERT_NE(handle, nullptr);
    RecordBuffer buffer = TakeRecordBuffer(handle);
    for (const int number : numbers) {
        const std::string record = OldRecordOf(number);
        std::memcpy(buffer.get(), record.data(), record.size());
        EXPECT_GT(bt3VlAdd(handle, buffer.get(), static_cast<int>(record.size())), 0);
    }
    EXPECT_EQ(bt3Close(handle), 0);
}

// The format version of every record, in disc-key order.
std::vector<int> Versions(const std::string& baseName) {
    std::vector<int> versions;
    Bt3Handle handle = bt3Open(baseName.c_str(), kCatalogReadOnlyMode);
    EXPECT_NE(handle, nullptr);
    if (!handle) return versions;
    RecordBuffer buffer = TakeRecordBuffer(handle);
    for (int16_t length = bt3Start(handle, buffer.get());
         length > 0 && bt3Status(handle) != kBt3AtEnd; length = bt3Next(handle, buffer.get())) {
        versions.push_back(ReadFormatVersion(buffer.get()));
    }
    bt3Close(handle);
    return versions;
}

TEST(CatalogFormatAtStartTest, AnOldCatalogIsConvertedBeforeTheFirstSaveCouldHideItsFormat) {
    struct Case {
        const char* name;
        bool checkFirst;  // the start-up order: the check, then the window's saves
        std::vector<int> versions;
    } const cases[] = {
        {"checked at start-up, before any save", true, {200, 200, 200, 200}},
        // Sample disc 1 comes first in disc-key order, so the check then sees version 200.
        {"a disc saved first leaves every old record unconverted", false, {200, 100, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(scratch.Path());
        ScriptedMessageBoxes boxes;
        AppState state;
        state.paths.programDirectory = scratch.Path();
        state.paths.settingsFile = scratch.Path() + "/tunedex.ini";
        state.paths.dataDirectory = scratch.Path();
        state.catalogBaseName = scratch.BaseName();
        Plant(state.catalogBaseName, {5, 6, 7});
        ASSERT_TRUE(PrepareStart(state));
        int progressWindows = 0;
        const auto openProgress = [&progressWindows]() -> std::unique_ptr<ProgressMeter> {
            ++progressWindows;
            return nullptr;
        };

        if (c.checkFirst) CheckCatalogFormatAtStart(state, openProgress);
        FakeRecordFields fields;
        RecordContext record{state.currentDisc, fields, state.settings, state.catalogBaseName};
        const SampleDisc first = NumberedDisc(1);
        StoreDiscKey(state.currentDisc, ReadDiscKey(MakeRecord(first).data()));
        state.currentDisc.artist = first.artist;
        state.currentDisc.shownDate = TodayAsShownDate();
        ASSERT_EQ(SaveCurrentRecord(record), 0);
        if (!c.checkFirst) CheckCatalogFormatAtStart(state, openProgress);

        EXPECT_EQ(Versions(state.catalogBaseName), c.versions);
        EXPECT_EQ(progressWindows, c.checkFirst ? 1 : 0);
        EXPECT_TRUE(boxes.shown.empty());
        std::filesystem::current_path(previous);
    }
}

}  // namespace
}  // namespace tunedex::testing
