// Catalogs whose index entries hold other bytes than this library writes where the bytes have
// no meaning: after a text key's NUL, and past the end of a record shorter than its key
// fields. Another writer may fill them so; every operation must still find the record's
// entry, and the files must keep the layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "catalog/isam/file_set_check.h"
#include "tests/isam/catalog_fixture.h"

namespace tunedex::testing {
namespace {

constexpr int kOrdinaryRecords = 60;
constexpr int kIndexes = 4;

// Offsets in `nx` of the stored keys of index `k`, by the address of their record.
std::map<int32_t, size_t> StoredKeyOffsets(const std::string& nx, int k) {
    const size_t block = 250 * static_cast<size_t>(k);
    const auto keyLength = static_cast<size_t>(Int16At(nx, block + 52));
    std::map<int32_t, size_t> offsets;
    std::function<void(size_t, int)> visit = [&](size_t page, int depth) {
        ASSERT_LT(depth, 10);
        const size_t count = static_cast<uint8_t>(nx.at(page));
        if (const int32_t first = Int32At(nx, page + 1))
            visit(static_cast<size_t>(first), depth + 1);
        for (size_t i = 0; i < count; ++i) {
            const size_t at = page + 5 + i * (keyLength + 8);
            offsets[Int32At(nx, at + keyLength + 4)] = at;
            if (const int32_t child = Int32At(nx, at + keyLength)) {
                visit(static_cast<size_t>(child), depth + 1);
            }
        }
    };
    if (const int32_t root = Int32At(nx, block + 40)) visit(static_cast<size_t>(root), 0);
    return offsets;
}

// The first thing the checker found, for a failure's message.
std::string FirstFinding(const bt3::FileSetReport& report) {
    if (!report.problems.empty()) return report.problems.front();
    return report.marks.empty() ? "" : report.marks.front();
}

void PatchBytes(const std::string& path, size_t at, const std::string& bytes) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(at));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One way of padding otherwise: the two subject records, how their entries are patched, and
// the rewrite that changes their length but none of their key fields.
struct PaddingCase {
    const char* name;
    std::string (*subject)(int number);
    // (index, offset in the stored key, bytes) patched into a subject's entries.
    std::vector<std::tuple<int, size_t, std::string>> (*patches)(const std::string& record);
    size_t otherLength;
};

std::string FullRecord(int number) {
    return MakeRecord(NumberedDisc(number, 40));
}

// 125 bytes as records of the old layout were: the purchase date lies past the end.
std::string OldLayoutRecord(int number) {
    return MakeRecord(NumberedDisc(number)).substr(0, 125);
}

// 12 bytes: disc length, track count and the first track length; the rest of the disc key
// lies past the end.
std::string KeyPrefixRecord(int number) {
    return MakeRecord(NumberedDisc(number)).substr(0, 12);
}

std::vector<std::tuple<int, size_t, std::string>> AfterTextNuls(const std::string& record) {
    const size_t artist = std::strlen(record.c_str() + 20),
                 title = std::strlen(record.c_str() + 71);
    return {{1, 4 + artist + 1, std::string(49 - artist, 'Z')},
            {2, 4 + title + 1, std::string(49 - title, '\x7f')}};
}

// ASCII zeros where this library writes NULs: after every zero date, before every real one.
std::vector<std::tuple<int, size_t, std::string>> DatePastTheEnd(const std::string&) {
    return {{3, 4, "00000000"}};
}

std::vector<std::tuple<int, size_t, std::string>> DiscKeyPastTheEnd(const std::string&) {
    return {{0, 10, std::string(8, '\xa5')}};
}

const PaddingCase kCases[] = {
    {"text keys with other bytes after their NUL", FullRecord, AfterTextNuls, 168 + 70},
    {"old-layout records with a stored date past their end", OldLayoutRecord, DatePastTheEnd, 140},
    // Growing into the key's last bytes: the entry holds other bytes there, so it moves.
    {"short records with stored disc-key bytes past their end", KeyPrefixRecord, DiscKeyPastTheEnd,
     16},
};

class Bt3StoredKeyPadding : public CatalogTest {
protected:
    // Walks index `k`; the addresses in order, with a 0 for every call that failed.
    std::vector<int32_t> Walk(int k) {
        std::vector<int32_t> order;
        EXPECT_EQ(bt3Select(handle_, k), 0);
        for (int n = bt3Start(handle_, buffer_); bt3Status(handle_) != kBt3AtEnd && n != 0;
             n = bt3Next(handle_, buffer_)) {
            EXPECT_GT(n, 0) << bt3ErrText();
            order.push_back(n > 0 ? bt3GetCur(handle_) : 0);
            if (order.size() > 2 * kOrdinaryRecords) break;
        }
        return order;
    }
    std::vector<std::vector<int32_t>> WalkAll() {
        std::vector<std::vector<int32_t>> orders;
        for (int k = 0; k < kIndexes; ++k) orders.push_back(Walk(k));
        return orders;
    }
    // The address after `address` in `order`; 0 after the last.
    static int32_t After(const std::vector<int32_t>& order, int32_t address) {
        const auto at = std::find(order.begin(), order.end(), address);
        return at == order.end() || at + 1 == order.end() ? 0 : *(at + 1);
    }
    // The step after a record at `address` in `order` reads the one after it, or ends.
    void ExpectNextAfter(const std::vector<int32_t>& order, int32_t address) {
        const int16_t length = bt3Next(handle_, buffer_);
        if (const int32_t next = After(order, address)) {
            EXPECT_GT(length, 0) << bt3ErrText();
            EXPECT_EQ(bt3GetCur(handle_), next);
        } else {
            EXPECT_EQ(bt3Status(handle_), kBt3AtEnd);
        }
    }
    // With index `k` current: positions on `address` and rewrites it as `record`.
    void Rewrite(int k, int32_t address, const std::string& record) {
        ASSERT_EQ(bt3Select(handle_, k), 0);
        ASSERT_GT(bt3SetCur(handle_, address, buffer_), 0) << bt3ErrText();
        record.copy(buffer_, record.size());
        ASSERT_EQ(bt3VlWrite(handle_, buffer_, static_cast<int>(record.size())),
                  static_cast<int>(record.size()))
            << bt3ErrText();
    }
};

TEST_F(Bt3StoredKeyPadding, EveryOperationFindsTheEntriesAndTheFilesKeepTheLayout) {
    const std::string pristine = folder_.BaseName("pristine");
    Open();
    for (int i = 1; i <= kOrdinaryRecords; ++i) Add(MakeRecord(NumberedDisc(i, i % 3 * 40)));
    Close();
    for (const char* extension : {".nx", ".mp", ".st"}) {
        std::ofstream(pristine + extension, std::ios::binary) << FileBytes(base_ + extension);
    }
    for (const PaddingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The copy as it was taken: its files hold every record of the journal of then.
        DropJournalBeside(base_ + ".st");
        for (const char* extension : {".nx", ".mp", ".st"}) {
            std::ofstream(base_ + extension, std::ios::binary) << FileBytes(pristine + extension);
        }
        // Two subjects among the ordinary records: the first is rewritten, the second deleted.
        const int32_t first = kOrdinaryRecords + 1, second = kOrdinaryRecords + 2;
        const std::string records[] = {c.subject(101), c.subject(102)};
        Open();
        ASSERT_EQ(Add(records[0]), first);
        ASSERT_EQ(Add(records[1]), second);
        const std::vector<std::vector<int32_t>> orders = WalkAll();
        Close();
        ASSERT_TRUE(bt3::CheckFileSet(base_).Clean());
        int patchedIndex = -1;
        for (int32_t address : {first, second}) {
            for (const auto& [k, at, bytes] : c.patches(records[address - first])) {
                const size_t entry = StoredKeyOffsets(Index(), k).at(address);
                ASSERT_NE(Index().substr(entry + at, bytes.size()), bytes);
                PatchBytes(base_ + ".nx", entry + at, bytes);
                patchedIndex = k;
            }
        }
        // What the patches made is a file set as the format allows it.
        const bt3::FileSetReport patched = bt3::CheckFileSet(base_);
        ASSERT_TRUE(patched.Clean()) << FirstFinding(patched);
        ASSERT_EQ(patched.indexOrder, orders);

        Open();
        EXPECT_EQ(WalkAll(), orders);
        for (int k = 0; k < kIndexes; ++k) {
            SCOPED_TRACE(k);
            ASSERT_EQ(bt3Select(handle_, k), 0);
            for (int32_t address : {first, second}) {
                EXPECT_EQ(bt3SetCur(handle_, address, buffer_),
                          static_cast<int>(records[address - first].size()))
                    << bt3ErrText();
                ExpectNextAfter(orders[static_cast<size_t>(k)], address);
            }
        }
        const auto changedIndex = static_cast<size_t>(patchedIndex);
        std::string changed = records[0];
        changed[0] = 'v';  // the format version: in no key
        Rewrite(patchedIndex, first, changed);
        ExpectNextAfter(orders[changedIndex], first);
        changed.resize(c.otherLength, '\0');
        Rewrite(patchedIndex, first, changed);
        ExpectNextAfter(orders[changedIndex], first);
        EXPECT_EQ(WalkAll(), orders);
        Rewrite(patchedIndex, first, MakeRecord(NumberedDisc(500)));
        const int32_t afterRewrite =
            bt3Next(handle_, buffer_) > 0 && bt3Status(handle_) != kBt3AtEnd ? bt3GetCur(handle_)
                                                                             : 0;
        const std::vector<std::vector<int32_t>> rewrittenOrders = WalkAll();
        EXPECT_EQ(afterRewrite, After(rewrittenOrders[changedIndex], first));
        ASSERT_EQ(bt3Select(handle_, patchedIndex), 0);
        ASSERT_GT(bt3SetCur(handle_, second, buffer_), 0) << bt3ErrText();
        ASSERT_EQ(bt3Delete(handle_), 0) << bt3ErrText();
        ExpectNextAfter(rewrittenOrders[changedIndex], second);
        const std::vector<std::vector<int32_t>> changedOrders = WalkAll();
        Close();

        // The files keep the layout, with the changed record in its new place in every index.
        const bt3::FileSetReport report = bt3::CheckFileSet(base_);
        EXPECT_TRUE(report.Clean()) << FirstFinding(report);
        EXPECT_EQ(report.records.size(), static_cast<size_t>(kOrdinaryRecords + 1));
        EXPECT_EQ(report.records.at(first).userBytes, MakeRecord(NumberedDisc(500)));
        EXPECT_EQ(report.indexOrder, changedOrders);
    }
}

}  // namespace
}  // namespace tunedex::testing
