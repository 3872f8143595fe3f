#include "player/mci_reply.h"

#include <gtest/gtest.h>

namespace tunedex {
namespace {

struct NumberCase {
    const char* reply;
    std::int32_t value;
};

class ReplyNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReplyNumber, ReadsTheLeadingDecimal) {
    EXPECT_EQ(ParseReplyNumber(GetParam().reply), GetParam().value)
        << '"' << GetParam().reply << '"';
}

INSTANTIATE_TEST_SUITE_P(Replies, ReplyNumber,
                         ::testing::Values(NumberCase{"2001", 2001}, NumberCase{"  \t 17", 17},
                                           NumberCase{"+42", 42}, NumberCase{"-250", -250},
                                           NumberCase{"12:34", 12}, NumberCase{"7 tracks", 7},
                                           NumberCase{"", 0}, NumberCase{"true", 0},
                                           NumberCase{"- 5", 0}, NumberCase{"\n5", 0},
                                           NumberCase{"2147483647", 2147483647},
                                           NumberCase{"-2147483648", -2147483647 - 1}));

TEST(ReplyFlag, OnlyTheExactWordsCount) {
    EXPECT_TRUE(ReplyIsTrue("true"));
    EXPECT_FALSE(ReplyIsTrue("TRUE"));
    EXPECT_FALSE(ReplyIsTrue("true "));
    EXPECT_FALSE(ReplyIsTrue(" true"));
    EXPECT_FALSE(ReplyIsTrue(""));
    EXPECT_TRUE(ReplyIsFalse("false"));
    EXPECT_FALSE(ReplyIsFalse("False"));
    EXPECT_FALSE(ReplyIsFalse("0"));
    EXPECT_FALSE(ReplyIsFalse(""));
}

}  // namespace
}  // namespace tunedex
