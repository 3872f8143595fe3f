#include "player/shuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace tunedex {
namespace {

std::vector<std::int16_t> Tracks(int count) {
    std::vector<std::int16_t> tracks(count);
    std::iota(tracks.begin(), tracks.end(), std::int16_t{1});
    return tracks;
}

struct ShuffleCase {
    int tracks;
    std::uint32_t seed;
};

class ShuffleOrder : public ::testing::TestWithParam<ShuffleCase> {};

TEST_P(ShuffleOrder, IsAPermutationEndedByZero) {
    const auto source = Tracks(GetParam().tracks);
    ShuffleResult result;
    result.fill(-1);
    ShuffleTracks(source, result, GetParam().seed);

    std::vector<std::int16_t> head(result.begin(), result.begin() + GetParam().tracks);
    std::sort(head.begin(), head.end());
    EXPECT_EQ(head, source);
    for (int i = GetParam().tracks; i < kShuffleResultSize; ++i) EXPECT_EQ(result[i], 0) << i;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShuffleOrder,
                         ::testing::Values(ShuffleCase{0, 1}, ShuffleCase{1, 1}, ShuffleCase{2, 7},
                                           ShuffleCase{12, 12345}, ShuffleCase{99, 1},
                                           ShuffleCase{99, 0xFFFFFFFFu}));

TEST(ShuffleOrder, DependsOnTheSeed) {
    const auto source = Tracks(20);
    ShuffleResult first;
    ShuffleResult second;
    ShuffleTracks(source, first, 1);
    ShuffleTracks(source, second, 2);
    EXPECT_NE(first, second);
    ShuffleTracks(source, second, 1);
    EXPECT_EQ(first, second);
}

// A program may hold a track more than once and more than 99 entries; each entry stays.
TEST(ShuffledTracks, KeepsEveryEntryOfAnyLength) {
    for (const int length : {0, 1, 99, 100, 150}) {
        std::vector<std::int16_t> source;
        for (int i = 0; i < length; ++i) source.push_back(static_cast<std::int16_t>(i % 7 + 1));
        std::vector<std::int16_t> shuffled = ShuffledTracks(source, 5);
        if (length > 7) {
            EXPECT_NE(shuffled, source) << length;
        }
        std::sort(shuffled.begin(), shuffled.end());
        std::sort(source.begin(), source.end());
        EXPECT_EQ(shuffled, source) << length;
    }
}

TEST(ShuffleOrder, MixesTheTracks) {
    const auto source = Tracks(20);
    ShuffleResult result;
    ShuffleTracks(source, result, 99);
    EXPECT_FALSE(std::equal(source.begin(), source.end(), result.begin()));
}

}  // namespace
}  // namespace tunedex
