// The order of two stored keys as KeyDefinition::Compare gives it, for texts whose ends and
// differences fall before, on and after the boundaries of the words it compares at once.

#include <gtest/gtest.h>

#include <string>

#include "catalog/isam/bt3.h"
#include "catalog/isam/key_definition.h"

namespace tunedex::bt3 {
namespace {

constexpr int kTextLength = 21;  // two words and five bytes

// A text field of kTextLength bytes: `text`, then NULs, then `after` at the end of the field.
std::string Field(const std::string& text, const std::string& after = "") {
    std::string field = text;
    field.resize(kTextLength - after.size(), '\0');
    return field + after;
}

struct TextCase {
    const char* name;
    std::string a;
    std::string b;
    int order;  // of a against b, ascending
};

TEST(KeyCompare, TextsCompareUpToTheirFirstNul) {
    const TextCase cases[] = {
        {"equal short texts", Field("Abba"), Field("Abba"), 0},
        {"bytes after the NUL take no part", Field("Abba", "xyz"), Field("Abba", "XYZ"), 0},
        {"equal words past the NUL, then others", Field(std::string("Ab\0cdefgh1", 11)),
         Field(std::string("Ab\0cdefgh2", 11)), 0},
        {"a difference in the first word", Field("Abbb"), Field("Abba"), 1},
        {"a difference in the second word", Field("Beach Boys"), Field("Beach Bays"), 1},
        {"a difference in the last bytes", Field(std::string(20, 'q') + "a"),
         Field(std::string(20, 'q') + "b"), -1},
        {"a NUL closing the first word", Field("Eurythm"), Field("Eurythmics"), -1},
        {"a NUL opening the second word", Field("Eurythmi", "s"), Field("Eurythmi", "x"), 0},
        {"a NUL just after it", Field("Eurythmic"), Field("Eurythmics"), -1},
        {"bytes above 127 after plain ones", Field("Caf\xE9"), Field("Cafz"), 1},
        {"a text filling the whole field", Field(std::string(21, 'r')), Field(std::string(20, 'r')),
         1},
        {"two full fields alike", Field(std::string(21, 'r')), Field(std::string(21, 'r')), 0},
    };
    const KeyDefinition ascending{kBt3KeyText, {{0, kTextLength}}};
    const KeyDefinition descending{kBt3KeyText | kBt3KeyDescending, {{0, kTextLength}}};
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.a.size(), static_cast<size_t>(kTextLength));
        ASSERT_EQ(c.b.size(), static_cast<size_t>(kTextLength));
        EXPECT_EQ(ascending.Compare(c.a, c.b), c.order);
        EXPECT_EQ(ascending.Compare(c.b, c.a), -c.order);
        EXPECT_EQ(descending.Compare(c.a, c.b), -c.order);
    }
}

TEST(KeyCompare, EqualTextsWithDuplicatesGoBySerialNumber) {
    const KeyDefinition key{kBt3KeyText | kBt3KeyDuplicates, {{0, kTextLength}}};
    const auto stored = [&key](const std::string& text, int32_t serial) {
        return key.Build(reinterpret_cast<const uint8_t*>(text.data()), kTextLength, serial);
    };
    EXPECT_EQ(key.Compare(stored(Field("Queen", "a"), 7), stored(Field("Queen", "b"), 9)), -1);
    EXPECT_EQ(key.Compare(stored(Field("Queen"), 9), stored(Field("Queen"), 7)), 1);
    EXPECT_EQ(key.Compare(stored(Field("Queen"), 7), stored(Field("Queen"), 7)), 0);
    // The text decides before the serial number does.
    EXPECT_EQ(key.Compare(stored(Field("Queens"), 1), stored(Field("Queen"), 9)), 1);
    EXPECT_TRUE(key.SameFields(stored(Field("Queen", "a"), 1), stored(Field("Queen", "b"), 9)));
}

}  // namespace
}  // namespace tunedex::bt3
