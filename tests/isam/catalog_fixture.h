#pragma once

// A scratch catalog with the catalog's key table, and the byte-level helpers the tests use to
// look into its files.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "catalog/isam/bt3.h"
#include "catalog/isam/file_set_check.h"
#include "catalog/storage/catalog_storage.h"
#include "tests/isam/sample_records.h"

namespace tunedex::testing {

inline std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline int32_t Int32At(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<uint8_t>(bytes.at(at + static_cast<size_t>(i)));
    return static_cast<int32_t>(value);
}

inline int Int16At(const std::string& bytes, size_t at) {
    return static_cast<int16_t>(static_cast<uint8_t>(bytes.at(at)) |
                                static_cast<uint8_t>(bytes.at(at + 1)) << 8);
}

// A file of a set changed behind the library's back stands for a disk whose bytes changed
// after the last checkpoint: the journal beside the files would play its records back over
// them, so it goes.
inline void DropJournalBeside(const std::string& path) {
    std::filesystem::path journal(path);
    journal.replace_extension(".jn");
    std::filesystem::remove(journal);
}

inline void PatchInt16(const std::string& path, long at, int value) {
    DropJournalBeside(path);
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
    file.seekp(at);
    file.write(bytes, 2);
}

inline void PatchInt32(const std::string& path, long at, int32_t value) {
    DropJournalBeside(path);
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    char bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    file.seekp(at);
    file.write(bytes, 4);
}

// The three files of the file set `from` copied to `to`, over any there.
inline void CopyFileSet(const std::string& from, const std::string& to) {
    for (const char* extension : {".nx", ".mp", ".st"}) {
        std::filesystem::copy_file(from + extension, to + extension,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

inline void PatchBytes(const std::string& path, long at, const std::string& bytes) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(at);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every rule of the layout holds, no mark of an open is left, and no byte of the store lies
// outside a slot: the file set as the library leaves it on closing.
inline ::testing::AssertionResult IsIntact(const bt3::FileSetReport& report) {
    if (!report.problems.empty()) return ::testing::AssertionFailure() << report.problems.front();
    if (!report.marks.empty()) return ::testing::AssertionFailure() << report.marks.front();
    if (!report.storeGaps.empty()) {
        return ::testing::AssertionFailure()
               << "store bytes at " << report.storeGaps.front().offset << " in no slot";
    }
    return ::testing::AssertionSuccess();
}

class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = folder_.BaseName();
        ASSERT_EQ(bt3VlCreate(base_.c_str(), CatalogKeyTable, 200, 5000, 64), 0) << bt3ErrText();
    }
    void TearDown() override {
        if (buffer_) bt3FreeBuff(buffer_);
        if (handle_) bt3Close(handle_);
    }

    void Open() {
        handle_ = bt3Open(base_.c_str(), kCatalogOpenMode);
        ASSERT_NE(handle_, nullptr) << bt3ErrText();
        if (!buffer_) buffer_ = bt3GetBuff(handle_, kCatalogMaxRecordLength);
        ASSERT_NE(buffer_, nullptr);
    }
    void Close() {
        ASSERT_EQ(bt3Close(handle_), 0) << bt3ErrText();
        handle_ = nullptr;
    }
    void Reopen() {
        Close();
        Open();
    }

    // Adds `record`; its address, or 0 when the add did not return the length.
    int32_t Add(const std::string& record) {
        record.copy(buffer_, record.size());
        if (bt3VlAdd(handle_, buffer_, static_cast<int>(record.size())) !=
            static_cast<int>(record.size()))
            return 0;
        return bt3GetCur(handle_);
    }
    int32_t Hidden(const char* buffer) const {
        return static_cast<int32_t>(static_cast<uint8_t>(buffer[-4]) |
                                    static_cast<uint8_t>(buffer[-3]) << 8 |
                                    static_cast<uint8_t>(buffer[-2]) << 16 |
                                    static_cast<uint32_t>(static_cast<uint8_t>(buffer[-1])) << 24);
    }
    // The files as they are once the changes made so far are committed.
    std::string Mapper() const { return Committed(".mp"); }
    std::string Store() const { return Committed(".st"); }
    std::string Index() const { return Committed(".nx"); }
    std::string Committed(const char* extension) const {
        if (handle_) {
            EXPECT_EQ(bt3Commit(handle_), 0) << bt3ErrText();
        }
        return FileBytes(base_ + extension);
    }
    // Mapper entry of `address`: slot offset and length value.
    int32_t SlotOf(int32_t address) const {
        return Int32At(Mapper(), 538 + 6 * static_cast<size_t>(address - 1));
    }

    ScratchFolder folder_;
    std::string base_;
    Bt3Handle handle_ = nullptr;
    char* buffer_ = nullptr;
};

}  // namespace tunedex::testing
