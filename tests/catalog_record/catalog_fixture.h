#pragma once

// A catalog in a fresh temporary folder, the current disc with its start-up buffer, and the
// main window's fields, for running the look-up and save through the real storage.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalog/record/current_disc_actions.h"
#include "tests/catalog_record/fake_record_fields.h"
#include "tests/catalog_record/scripted_message_boxes.h"

namespace tunedex::testing {

class CatalogFixture : public ::testing::Test {
protected:
    CatalogFixture();
    ~CatalogFixture() override;

    RecordContext Context() { return RecordContext{disc, fields, settings, baseName}; }

    // What the poll does with a new disc: its key into the buffer, then the look-up.
    void InsertDisc(const DiscKey& key);
    // What the poll does when it leaves: offer to save, then clear.
    void RemoveDisc();
    // Types into a field as the user would, with the notification the window sends.
    void Type(int controlId, const std::string& text);
    void TypeTrackName(int track, const std::string& name);

    // Every record of the catalog as stored, in disc-key order.
    std::vector<std::vector<char>> StoredRecords();
    // Adds `record` (its first `length` bytes) to the catalog directly.
    void PlantRecord(const std::vector<char>& record);

    std::filesystem::path folder;
    std::string baseName;
    Settings settings;
    FakeRecordFields fields;
    CurrentDisc disc;
    ScriptedMessageBoxes boxes;

private:
    std::filesystem::path previousDirectory_;
};

}  // namespace tunedex::testing
