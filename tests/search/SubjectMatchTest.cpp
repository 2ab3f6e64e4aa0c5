/*
 * Checks the text rules behind topic queries, each with a table of cases and without any index
 * file. Normalising turns what the user typed into the upper-case form of the headings; inverting
 * derives the "last name, first name" form from it. The two match functions compare such a form
 * with a heading and give a class, or nothing, and the key comparison places a text among the keys
 * of the index blocks. Inputs to all but the first step are already in normalised form.
 */
#include "search/subject/SubjectMatch.h"

#include <gtest/gtest.h>

using qm::SiSuffix;

TEST(SubjectNormalise, QueriesAreWrittenTheWayHeadingsAre)
{
    struct Case {
        const char* query;
        const char* normalised;
        // True only where a comma is left in the normalised text: "King, Jr." loses its comma with
        // the suffix and "salt," loses it at the end.
        bool hadComma;
        SiSuffix suffix;
    };
    // Endings are handled per word: "cities" turns IES into Y, while "ies" has nothing in front
    // and stays. "Lincoln's" drops the whole 's, but "o'neill" loses only the apostrophe.
    const Case cases[] = {
        {"Washington, George", "WASHINGTON, GEORGE", true, SiSuffix::None},
        {"George Washington", "GEORGE WASHINGTON", false, SiSuffix::None},
        {"cities", "CITY", false, SiSuffix::None},
        {"Lincoln's", "LINCOLN", false, SiSuffix::None},
        {"The Alamo", "ALAMO", false, SiSuffix::None},
        {"U.S.A.", "USA", false, SiSuffix::None},
        {"King, Jr.", "KING", false, SiSuffix::Jr},
        {"Davis Sr", "DAVIS", false, SiSuffix::Sr},
        {"mercury [planet]", "MERCURY", false, SiSuffix::None},
        {"Jr", "JR", false, SiSuffix::None},            // the first word is kept
        {"an  apple ", "APPLE", false, SiSuffix::None}, // spaces collapsed, article dropped
        {"rock,roll", "ROCK, ROLL", true, SiSuffix::None},
        {"a, b, c", "A, B C", true, SiSuffix::None}, // later commas become spaces
        {"salt,", "SALT", false, SiSuffix::None},    // a final comma is a space
        {"st. louis", "ST LOUIS", false, SiSuffix::None},
        {"anglo-saxon!", "ANGLO-SAXON", false, SiSuffix::None},
        {"o'neill", "ONEILL", false, SiSuffix::None},
        {"ies", "IES", false, SiSuffix::None}, // not at the start of a word
    };
    for (const Case& c : cases) {
        const qm::SiNormalised n = qm::siNormalise(c.query);
        EXPECT_EQ(n.text, c.normalised) << c.query;
        EXPECT_EQ(n.hadComma, c.hadComma) << c.query;
        EXPECT_EQ(n.suffix, c.suffix) << c.query;
    }
}

TEST(SubjectInvert, NamesAreTurnedRound)
{
    // The last word moves to the front, and a particle such as OF or DE stays behind with the
    // words before it. A closing Roman numeral moves together with its name, so GEORGE HENRY VIII
    // can be turned while HENRY VIII has nothing left to put after the comma. A null second value
    // means that no inverted form exists.
    const std::pair<const char*, const char*> cases[] = {
        {"GEORGE WASHINGTON", "WASHINGTON, GEORGE"},
        {"BATTLE OF HASTINGS", "HASTINGS, BATTLE OF"},
        {"CHARLES DE GAULLE", "GAULLE, CHARLES DE"},
        {"GEORGE HENRY VIII", "HENRY VIII, GEORGE"},
        {"BATTLE OF THE BULGE", "BULGE, BATTLE OF THE"},
        {"HENRY VIII", nullptr},
        {"WASHINGTON", nullptr},
        {"LORD OF", nullptr}, // nothing after the particle
    };
    for (const auto& [query, inverted] : cases) {
        const auto got = qm::siInvert(query);
        if (inverted == nullptr)
            EXPECT_FALSE(got) << query << " gave " << got.value_or("");
        else
            EXPECT_EQ(got.value_or("(none)"), inverted) << query;
    }
}

TEST(SubjectMatch, AsTyped)
{
    struct Case {
        const char* query;
        const char* heading;
        std::uint8_t flags;
        // Class 1 means the heading ends, or has a comma, right after the matched words. Class 2
        // means that more words follow or that one was skipped in between, as the H in GEORGE H
        // WASHINGTON.
        int cls; // 0: no match
        // The length of the ending that differs, on either side: 1 for CATS/CAT, 2 for BOX/BOXES,
        // 3 for CAUCUS/CAUCUSSES.
        int plural;
        bool hyphen;
    };
    const Case cases[] = {
        {"GEORGE WASHINGTON", "GEORGE WASHINGTON", 0, 1, 0, false},
        {"GEORGE WASHINGTON", "GEORGE WASHINGTON BRIDGE", 0, 2, 0, false},
        {"GEORGE WASHINGTON", "GEORGE H WASHINGTON", 0, 2, 0, false},
        {"GEORGE WASHINGTON", "GEORGE", 0, 0, 0, false},
        {"MERCURY", "MERCURY, PLANET", 0, 1, 0, false},
        {"CATS", "CAT", 0, 1, 1, false},
        {"BOX", "BOXES", 0, 1, 2, false},
        {"GLASS", "GLASSES", 0, 1, 2, false},
        {"CAUCUS", "CAUCUSSES", 0, 1, 3, false},
        {"CATS", "CAT", qm::kSiNoPlural, 0, 0, false},
        {"SAINT SAENS", "SAINT-SAENS", 0, 1, 0, true},
        {"ANGLO", "ANGLO-SAXON", 0, 2, 0, true},
        {"GEORGE", "GEORGIA", 0, 0, 0, false},
        {"ROME", "ROMAN", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        const auto m = qm::siMatch(c.query, c.heading, c.flags);
        const std::string what = std::string(c.query) + " / " + c.heading;
        // Stops the test on a mismatch, so that past the next check the result is known to hold a
        // value.
        ASSERT_EQ(m.has_value(), c.cls != 0) << what;
        if (!m)
            continue;
        EXPECT_EQ(m->cls, c.cls) << what;
        EXPECT_EQ(m->plural, c.plural) << what;
        EXPECT_EQ(m->hyphenSkipped, c.hyphen) << what;
    }
}

TEST(SubjectMatch, Inverted)
{
    struct Case {
        const char* inverted;
        const char* heading;
        std::uint8_t flags;
        int cls; // 0: no match
        // Set when the name after the comma fits only by its beginning, as GEO does, or after
        // skipping a word. A single initial such as G counts as a full match.
        bool partial;
    };
    // A heading that ends after the family name still matches, as class 3, but WASHINGTON STATE
    // does not, because another word stands where the comma should be. A number between name and
    // comma, Roman or Arabic, is stepped over at the cost of class 2.
    const Case cases[] = {
        {"WASHINGTON, GEORGE", "WASHINGTON, GEORGE", 0, 1, false},
        {"WASHINGTON, G", "WASHINGTON, GEORGE", 0, 1, false},            // an initial
        {"WASHINGTON, GEO", "WASHINGTON, GEORGE", 0, 1, true},           // a beginning
        {"WASHINGTON, GEORGE", "WASHINGTON, MARTHA GEORGE", 0, 1, true}, // a word skipped first
        {"WASHINGTON, GEORGE", "WASHINGTON", 0, 3, false},               // heading used up
        {"WASHINGTON, GEORGE", "WASHINGTON STATE", 0, 0, false},
        {"HENRY, KING", "HENRY VIII, KING OF ENGLAND", 0, 2, false}, // regnal number
        {"LOUIS, KING", "LOUIS 14, KING", 0, 2, false},
        {"WASHINGTONS, GEORGE", "WASHINGTON, GEORGE", 0, 1, false},
        {"WASHINGTONS, GEORGE", "WASHINGTON, GEORGE", qm::kSiNoPlural, 0, false},
        {"ADAMS, JOHN", "WASHINGTON, GEORGE", 0, 0, false},
        {"HASTINGS, BATTLE OF", "HASTINGS, BATTLE OF", 0, 1, false},
    };
    for (const Case& c : cases) {
        const auto m = qm::siMatchInverted(c.inverted, c.heading, c.flags);
        const std::string what = std::string(c.inverted) + " / " + c.heading;
        ASSERT_EQ(m.has_value(), c.cls != 0) << what;
        if (!m)
            continue;
        EXPECT_EQ(m->cls, c.cls) << what;
        EXPECT_EQ(m->partial, c.partial) << what;
    }
}

// The sign works as in strcmp, with the text first and the key second. Zero also covers a text
// that ends where a word ends in the key, as GEORGE in "GEORGE WA". WASH against WASHI stays below
// zero, since the key goes on within the same word.
TEST(SubjectMatch, BlockKeys)
{
    EXPECT_EQ(qm::siCompareKey("GEORGE", "GEORG"), 0);              // the key's length reached
    EXPECT_EQ(qm::siCompareKey("WASHINGTON,", "WASHINGTON, G"), 0); // text ends at a comma
    EXPECT_EQ(qm::siCompareKey("GEORGE", "GEORGE WA"), 0);
    EXPECT_EQ(qm::siCompareKey("ANGLO", "ANGLO-S"), 0);
    EXPECT_LT(qm::siCompareKey("WASH", "WASHI"), 0);
    EXPECT_LT(qm::siCompareKey("ADAMS", "BAKER"), 0);
    EXPECT_GT(qm::siCompareKey("ZEBRA", "BAKER"), 0);
}
