#include "app/commands/tab_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "app/window/track_grid.h"

namespace tunedex {
namespace {

constexpr int kScrollBar = 300;

// The main window's controls as a disc leaves them: record fields in use with a disc, name
// fields shown up to visibleFields and in use up to the last track, time fields never in
// use, the scroll bar in use when the disc has more tracks than the grid shows.
std::vector<TabStop> WindowWithDisc(int tracks, int visibleFields, int scrollRow = 0) {
    std::vector<TabStop> order;
    const bool loaded = tracks > 0;
    for (const int id : ControlCreationOrder()) {
        TabStop stop{id, loaded, true};
        if (id >= kFirstNameField && id < kFirstNameField + kGridFields) {
            const int field = id - kFirstNameField;
            stop.visible = field < visibleFields;
            stop.enabled = loaded && 2 * scrollRow + field + 1 <= tracks;
        } else if (id >= kFirstTimeField) {
            stop.visible = id - kFirstTimeField < visibleFields;
            stop.enabled = false;
        } else if (id == kScrollBar) {
            stop.enabled = tracks > visibleFields;
        }
        order.push_back(stop);
    }
    return order;
}

std::size_t IndexOfId(const std::vector<TabStop>& order, int id) {
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i].id == id) return i;
    }
    ADD_FAILURE() << "no control " << id;
    return 0;
}

std::optional<int> TabFrom(const std::vector<TabStop>& order, int id, TabDirection direction) {
    const auto next = NextTabStop(order, IndexOfId(order, id), direction);
    if (!next) return std::nullopt;
    return order[*next].id;
}

TEST(ControlCreationOrderTest, RecordFieldsThenGridRowsThenScrollBar) {
    const std::vector<int> order = ControlCreationOrder();
    ASSERT_EQ(order.size(), 5u + 4u * kGridRows + 1u);
    EXPECT_EQ((std::vector<int>(order.begin(), order.begin() + 9)),
              (std::vector<int>{103, 102, 104, 100, 101, 200, 3000, 201, 3001}));
    EXPECT_EQ(order[order.size() - 2], 3039);
    EXPECT_EQ(order.back(), kScrollBar);
}

struct TabCase {
    const char* what;
    int tracks;
    int visibleFields;
    int from;
    TabDirection direction;
    std::optional<int> to;
};

void PrintTo(const TabCase& c, std::ostream* os) {
    *os << c.what;
}

class TabStepTest : public ::testing::TestWithParam<TabCase> {};

TEST_P(TabStepTest, MovesToTheExpectedControl) {
    const TabCase& c = GetParam();
    EXPECT_EQ(TabFrom(WindowWithDisc(c.tracks, c.visibleFields), c.from, c.direction), c.to)
        << c.what;
}

constexpr auto kFwd = TabDirection::Forward;
constexpr auto kBack = TabDirection::Backward;

INSTANTIATE_TEST_SUITE_P(
    Cases, TabStepTest,
    ::testing::Values(
        TabCase{"3 tracks: title to track 1", 3, 20, 101, kFwd, 200},
        TabCase{"3 tracks: past the time field", 3, 20, 200, kFwd, 201},
        TabCase{"3 tracks: last track round to category", 3, 20, 202, kFwd, 103},
        TabCase{"3 tracks: category back to last track", 3, 20, 103, kBack, 202},
        TabCase{"3 tracks: category to date", 3, 20, 103, kFwd, 102},
        TabCase{"3 tracks: date to codes", 3, 20, 102, kFwd, 104},
        TabCase{"3 tracks: codes to artist", 3, 20, 104, kFwd, 100},
        TabCase{"3 tracks: artist back to codes", 3, 20, 100, kBack, 104},
        TabCase{"3 tracks: track 1 back to title", 3, 20, 200, kBack, 101},
        TabCase{"30 tracks: last shown field to scroll bar", 30, 20, 219, kFwd, kScrollBar},
        TabCase{"30 tracks: scroll bar round to category", 30, 20, kScrollBar, kFwd, 103},
        TabCase{"30 tracks: category back to scroll bar", 30, 20, 103, kBack, kScrollBar},
        TabCase{"30 tracks: scroll bar back to last field", 30, 20, kScrollBar, kBack, 219},
        TabCase{"30 tracks, all rows: last track round", 30, 40, 229, kFwd, 103},
        TabCase{"30 tracks, all rows: back to track 30", 30, 40, 103, kBack, 229},
        TabCase{"no disc: forward ends in category", 0, 20, 100, kFwd, 103},
        TabCase{"no disc: backward finds nothing", 0, 20, 103, kBack, std::nullopt}));

TEST(TabWalkTest, ForwardFromCategoryVisitsEveryFieldInUseOnceAndComesBack) {
    const auto order = WindowWithDisc(3, 20);
    std::vector<int> visited;
    int id = 103;
    do {
        id = TabFrom(order, id, kFwd).value_or(-1);
        visited.push_back(id);
    } while (id != 103 && visited.size() < 20);
    EXPECT_EQ(visited, (std::vector<int>{102, 104, 100, 101, 200, 201, 202, 103}));
}

struct LastFieldCase {
    int tracks;
    int visibleFields;
    int field;
};

void PrintTo(const LastFieldCase& c, std::ostream* os) {
    *os << c.tracks << " tracks, " << c.visibleFields << " fields shown";
}

class LastTrackFieldTest : public ::testing::TestWithParam<LastFieldCase> {};

// Ctrl+End scrolls to the grid's last row and names the field of the disc's last track there.
TEST_P(LastTrackFieldTest, IsTheShownFieldOfTheLastTrack) {
    const LastFieldCase& c = GetParam();
    const int bottomRow = std::max(0, MaxRow(c.tracks, c.visibleFields));
    const int field = LastTrackNameField(c.tracks, bottomRow);
    EXPECT_EQ(field, c.field);
    EXPECT_LT(field - kFirstNameField, c.visibleFields);
    EXPECT_EQ(2 * bottomRow + (field - kFirstNameField) + 1, c.tracks);
}

INSTANTIATE_TEST_SUITE_P(Cases, LastTrackFieldTest,
                         ::testing::Values(LastFieldCase{30, 20, 219}, LastFieldCase{41, 20, 218},
                                           LastFieldCase{3, 20, 202}, LastFieldCase{40, 40, 239}));

}  // namespace
}  // namespace tunedex
