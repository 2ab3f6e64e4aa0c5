/*
 * Feeds query text to the parser and compares the internal form, the split parts and the messages
 * that result. Where messages matter, a RecordingSink is created first, since it takes over the
 * message sink for its lifetime. The table runs each row as its own test with a fresh parser; the
 * other tests cover errors, splitting, scope wrappers, refusal by size and upper-casing.
 */
#include "search/QueryParser.h"

#include "RecordingSink.h"
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

using qm::QueryParser;

namespace {

// scope decides the letter of an operator that names none: in the rows below 1 gives w, 2 gives s,
// 3 gives p and 5 gives a.
struct ParseCase {
    const char* query;
    int scope;
    const char* internal;
};

class QueryParserTable : public ::testing::TestWithParam<ParseCase> {};

} // namespace

TEST_P(QueryParserTable, RewritesToTheInternalForm)
{
    RecordingSink sink;
    QueryParser parser;
    parser.setScope(GetParam().scope);
    const auto out = parser.parse(GetParam().query);
    ASSERT_TRUE(out.has_value()) << GetParam().query;
    EXPECT_EQ(*out, GetParam().internal) << GetParam().query;
    EXPECT_TRUE(sink.messages.isEmpty());
}

// An operator's own letter beats the scope: nearw3 gives &w3 under 3 and 5 too. Operators group
// from the left, so the first row means (cat or dog) and mouse, with the mouse part copied into
// both alternatives. near300 ends as 44, which is 300 - 256.
INSTANTIATE_TEST_SUITE_P(
    Queries, QueryParserTable,
    ::testing::Values(
        ParseCase{"cat or dog and mouse", 2, "CAT&s0(MOUSE)|(DOG&s0(MOUSE))"},
        ParseCase{"cat notp2 dog", 2, "CAT!p2(DOG)"}, ParseCase{"cat not dog", 2, "CAT!s0(DOG)"},
        ParseCase{"cat near3 dog", 2, "CAT&s3(DOG)"}, ParseCase{"cat nearw3 dog", 2, "CAT&w3(DOG)"},
        ParseCase{"cat /t", 2, "CAT\xED(T)"}, ParseCase{"A AND B", 3, "A&p0(B)"},
        ParseCase{"A near3 B", 3, "A&p3(B)"}, ParseCase{"A nearw3 B", 3, "A&w3(B)"},
        ParseCase{"A nearw3 B", 5, "A&w3(B)"}, ParseCase{"a and b", 5, "A&a0(B)"},
        ParseCase{"a not b", 1, "A!w0(B)"}, ParseCase{"a anda b", 2, "A&a0(B)"},
        ParseCase{"a nota b", 2, "A!a0(B)"}, ParseCase{"a withouth4 b", 2, "A!h4(B)"},
        ParseCase{"a &p b", 2, "A&p0(B)"}, ParseCase{"AT&T", 2, "AT&s0(T)"},
        ParseCase{"BRAND", 2, "BRAND"}, ParseCase{"nearly", 2, "NEARLY"},
        ParseCase{"\"cat and dog\"", 2, "\"CAT AND DOG\""}, ParseCase{"((cat))", 2, "CAT"},
        ParseCase{"(cat) or (dog)", 2, "CAT|(DOG)"},
        ParseCase{"cat or dog or mouse", 2, "CAT|(DOG)|(MOUSE)"},
        ParseCase{"a and b and c", 2, "A&s0(B)&s0(C)"}, ParseCase{"not cat", 2, "NOT CAT"},
        ParseCase{"!cat", 2, "!CAT"}, ParseCase{"  black cat  ", 2, "BLACK CAT"},
        ParseCase{"a near300 b", 2, "A&s44(B)"}));

TEST(QueryParser, ReportsOnlyTheFirstError)
{
    struct Case {
        const char* query;
        const char* message;
    };
    for (const Case& c : {Case{"(cat or dog", "Missing right parenthesis"},
                          Case{"cat or dog)", "Missing left parenthesis"},
                          Case{"\"cat or dog", "Missing quotation mark"},
                          Case{"(cat or \"dog", "Missing right parenthesis"}}) {
        RecordingSink sink;
        QueryParser parser;
        EXPECT_FALSE(parser.parse(c.query).has_value()) << c.query;
        ASSERT_EQ(sink.messages.size(), 1) << c.query;
        EXPECT_EQ(sink.messages[0], QString::fromLatin1(c.message)) << c.query;
    }
}

TEST(QueryParser, SplittingOutsideAParseReportsNothing)
{
    RecordingSink sink;
    QueryParser parser;
    // split takes the internal form; the unclosed parenthesis makes it fail, here without a
    // message.
    EXPECT_FALSE(parser.split("(A&s0(B)").has_value());
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST(QueryParser, SplitsAtTheRightmostTopLevelOperator)
{
    QueryParser parser;
    // The or inside the parentheses lies deeper and does not count, so and5 is the rightmost
    // operator.
    const auto s = parser.splitQuery("a or b and5 (c or d)");
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->type, qm::QpAnd);
    EXPECT_EQ(s->distance, 5);
    EXPECT_EQ(s->left, "a or b");
    EXPECT_EQ(s->right, "c or d");
    EXPECT_FALSE(parser.splitQuery("\"a or b\"").has_value());
    EXPECT_FALSE(parser.splitQuery("not a").has_value()); // an operator at the start
}

TEST(QueryParser, ScopeWrappersAndTrim)
{
    const auto s = QueryParser::scopeOf(" p[12](A&s0(B)) ");
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->number, 3);
    EXPECT_EQ(s->distance, 12);
    EXPECT_EQ(s->inside, "A&s0(B)");
    EXPECT_FALSE(QueryParser::scopeOf("p[1](A)|(B)").has_value());
    // Outer parentheses go only when they pair with each other; in (A) or (B) the first one closes
    // too early.
    EXPECT_EQ(QueryParser::trim(" ((A) ) "), "A");
    EXPECT_EQ(QueryParser::trim("(A) or (B)"), "(A) or (B)");
}

TEST(QueryParser, QueriesThatMultiplyOutAreRefused)
{
    RecordingSink sink;
    QueryParser parser;
    // Fourteen pairs joined by and would spread into 2^14 = 16384 alternatives.
    std::string query = "(a0 or b0)";
    for (int i = 1; i < 14; ++i)
        query += " and (a" + std::to_string(i) + " or b" + std::to_string(i) + ")";
    EXPECT_FALSE(parser.parse(query).has_value());
    EXPECT_EQ(sink.messages.size(), 1);
}

TEST(QueryParser, UpperCaseOfEveryByteIsTheUnicodeUpperCaseWindows1252Holds)
{
    for (int b = 0; b < 256; ++b) {
        const char c = char(b);
        const QString upper = qm::fromCp1252(std::string_view(&c, 1)).toUpper();
        const std::string back = qm::toCp1252(upper, '\0');
        // A byte stays as it is when its upper case is not a single character of the code page:
        // 0xDF (ß) would become SS.
        const char expected = (back.size() == 1 && back[0] != '\0') ? back[0] : c;
        EXPECT_EQ(qm::upperCp1252(std::string_view(&c, 1)), std::string(1, expected)) << b;
    }
}
