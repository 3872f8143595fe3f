#include "catalog/printing/record_filters.h"

#include <gtest/gtest.h>

namespace tunedex::testing {
namespace {

struct FilterCase {
    const char* filter;
    const char* field;
    bool matches;
};

class TextFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(TextFilterTest, PassesTheFieldsTheFilterNames) {
    EXPECT_EQ(MatchesTextFilter(GetParam().field, GetParam().filter), GetParam().matches)
        << '"' << GetParam().filter << "\" against \"" << GetParam().field << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFilterTest,
    ::testing::Values(
        // A range over first letters, in either case; D lies past it.
        FilterCase{"a-c", "Abba", true}, FilterCase{"a-c", "beatles", true},
        FilterCase{"a-c", "Cream", true}, FilterCase{"a-c", "cure", true},
        FilterCase{"a-c", "Doors", false}, FilterCase{"A-C", "deep purple", false},
        FilterCase{"a-c", "1927", false},
        // A prefix.
        FilterCase{"B", "Bach", true}, FilterCase{"B", "bowie", true},
        FilterCase{"B", "Abba", false}, FilterCase{"b", "", false},
        // Either of two names.
        FilterCase{"Smith,Jones", "Smith, Patti", true}, FilterCase{"Smith,Jones", "jones", true},
        FilterCase{"smith,jones", "JONES GIRLS", true}, FilterCase{"Smith,Jones", "Simon", false},
        FilterCase{"Smith,Jones", "Doors", false},
        // Open ranges: an empty bound passes.
        FilterCase{"-B", "Abba", true}, FilterCase{"-B", "Cream", false},
        FilterCase{"M-", "Zappa", true}, FilterCase{"M-", "Abba", false},
        // Bounds compared over their own length.
        FilterCase{"Be-Bo", "Beatles", true}, FilterCase{"Be-Bo", "Bowie", true},
        FilterCase{"Be-Bo", "Bach", false}, FilterCase{"Be-Bo", "Byrds", false},
        // Letters beyond ASCII are compared as they are.
        FilterCase{"\xc4", "\xc4rzte", true}, FilterCase{"\xe4", "\xc4rzte", false},
        // An empty filter passes everything.
        FilterCase{"", "Doors", true}, FilterCase{"", "", true}));

struct ExpressionCase {
    const char* expression;
    const char* codes;
    bool matches;
};

class CodeExpressionTest : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(CodeExpressionTest, PassesTheCodesTheExpressionNames) {
    EXPECT_EQ(MatchesCodeExpression(GetParam().codes, GetParam().expression), GetParam().matches)
        << '"' << GetParam().expression << "\" against \"" << GetParam().codes << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodeExpressionTest,
    ::testing::Values(
        // One letter: only records that carry it.
        ExpressionCase{"A", "A", true}, ExpressionCase{"A", "XYA", true},
        ExpressionCase{"A", "B", false},
        // "and" binds tighter: A or (B and C).
        ExpressionCase{"A or B and C", "A", true}, ExpressionCase{"A or B and C", "BC", true},
        ExpressionCase{"A or B and C", "CB", true}, ExpressionCase{"A or B and C", "B", false},
        ExpressionCase{"A or B and C", "C", false}, ExpressionCase{"A or B and C", "D", false},
        ExpressionCase{"A and B or C", "C", true}, ExpressionCase{"A and B or C", "A", false},
        ExpressionCase{"A and B and C", "ABC", true}, ExpressionCase{"A and B and C", "AB", false},
        ExpressionCase{"A or B or C or D or E", "E", true},
        ExpressionCase{"A or B or C or D or E", "F", false},
        // A record without codes passes no expression; an empty expression passes all.
        ExpressionCase{"A", "", false}, ExpressionCase{"A or B and C", "", false},
        ExpressionCase{"", "", true}, ExpressionCase{"", "Q", true},
        // An operator with nothing after it is left out.
        ExpressionCase{"A and ", "A", true}, ExpressionCase{"A and ", "B", false},
        ExpressionCase{"A or ", "B", false}, ExpressionCase{"A or B and ", "B", true}));

}  // namespace
}  // namespace tunedex::testing
