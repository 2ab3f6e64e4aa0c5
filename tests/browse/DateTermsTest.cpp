/*
 * Checks the conversion between a year with its span and the search term that stands for them.
 * BuildDateQuery turns a four-digit field into a term and a title, and ParseDateTerm goes the
 * other way. NormaliseYearText prepares the field by clearing the digits the span does not cover,
 * and TermOfLink cuts the term out of a link.
 */
#include "browse/timeframe/DateTerms.h"

#include <gtest/gtest.h>

using namespace qm::timeframe;

TEST(DateTerms, TermAndTitleOfEachSpan)
{
    struct Case {
        const char* field;
        int digit;
        bool ad;
        const char* term;
        const char* title;
    };
    // The digit is the index of the last one that counts, from 0 for a millennium to 3 for a year.
    // Leading zeros are dropped, the first digit past the span becomes "#" and later ones stay 0:
    // "0500" with digit 1 gives A5#0D. A year of all zeros keeps a single 0.
    const Case cases[] = {
        {"1000", 0, true, "A1#00D", "1000's"}, {"1000", 0, false, "B1#00C", "1000's B.C."},
        {"1900", 1, true, "A19#0D", "1900's"}, {"1900", 1, false, "B19#0C", "1900's B.C."},
        {"1990", 2, true, "A199#D", "1990's"}, {"1990", 2, false, "B199#C", "1990's B.C."},
        {"1994", 3, true, "A1994D", "1994"},   {"0044", 3, false, "B44C", "0044 B.C."},
        {"0500", 1, true, "A5#0D", "0500's"},  {"0000", 3, true, "A0D", "0000"},
        {"0000", 2, true, "A#D", "0000's"},    {"0000", 0, true, "A#00D", "0000's"},
        {"0005", 3, true, "A5D", "0005"},
    };
    for (const Case& c : cases) {
        const DateQuery q = BuildDateQuery(c.field, c.digit, c.ad);
        EXPECT_EQ(q.term, c.term) << c.field;
        EXPECT_EQ(q.title, c.title) << c.field;
    }
}

TEST(DateTerms, NormalisingPadsAndClearsTheDigitsPastTheSpan)
{
    EXPECT_EQ(NormaliseYearText("1994", SignificantDigit(kDecade)), "1990");
    EXPECT_EQ(NormaliseYearText("1994", SignificantDigit(kCentury)), "1900");
    EXPECT_EQ(NormaliseYearText("1994", SignificantDigit(kMillennium)), "1000");
    EXPECT_EQ(NormaliseYearText("1994", SignificantDigit(kYear)), "1994");
    // Short text is padded on the left, so 44 stays the year 44 and does not become 4400.
    EXPECT_EQ(NormaliseYearText("44", SignificantDigit(kYear)), "0044");
    EXPECT_EQ(NormaliseYearText("", SignificantDigit(kDecade)), "0000");
}

TEST(DateTerms, TermsLeadBackToTheirPeriod)
{
    struct Case {
        const char* term;
        int span;
        int year;
        bool ad;
    };
    const Case cases[] = {
        {"A1994D", kYear, 1994, true},
        {"A199#D", kDecade, 1990, true},
        {"A19#0D", kCentury, 1900, true},
        {"B1#00C", kMillennium, 1000, false},
        {"B44C", kYear, 44, false},
        {"A5#0D", kCentury, 500, true},
        // "#" right after the letter: the first decade, century or millennium.
        {"A#D", kDecade, 0, true},
        {"A#0D", kCentury, 0, true},
        {"A#00D", kMillennium, 0, true},
        {"A0D", kYear, 0, true},
    };
    for (const Case& c : cases) {
        const auto p = ParseDateTerm(QString::fromLatin1(c.term));
        ASSERT_TRUE(p) << c.term;
        EXPECT_EQ(p->span, c.span) << c.term;
        EXPECT_EQ(p->year, c.year) << c.term;
        EXPECT_EQ(p->ad, c.ad) << c.term;
    }
    // Every term the panel builds reads back as the period it came from.
    for (int span = kYear; span <= kMillennium; ++span) {
        // The spans give 1776, 1770, 1700 and 1000 in turn; the loop relies on their constants
        // being consecutive.
        const QString year = NormaliseYearText("1776", SignificantDigit(span));
        const auto p = ParseDateTerm(BuildDateQuery(year, SignificantDigit(span), true).term);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->span, span);
        EXPECT_EQ(p->year, year.toInt());
    }
}

TEST(DateTerms, TextsOutsideTheGrammarAreRefused)
{
    // Among these are five digits, a doubled "#", digits after a leading "#", small letters and a
    // trailing blank: a term must match as a whole.
    for (const char* bad : {"", "A", "AD", "1994", "X1994D", "A1994X", "A19944D", "A1##0D",
                            "A#123D", "a1994d", "A19 4D", "A1994D ", "1905"})
        EXPECT_FALSE(ParseDateTerm(QString::fromLatin1(bad))) << bad;
}

TEST(DateTerms, LinkTextCarriesItsTermFromTheSixthCharacter)
{
    EXPECT_EQ(TermOfLink("tf://A1905D"), "A1905D");
    EXPECT_EQ(TermOfLink("tf://"), "");
    EXPECT_EQ(TermOfLink("tf://A"), "A");
}
