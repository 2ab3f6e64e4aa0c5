// The first lines that thumbnails show under an item's title.
#include "builder/ContentRows.h"

#include <gtest/gtest.h>

// A full stop after a single capital is passed over, as in "W. H. Hudson", and so is one after a
// short title such as "Mrs." or "St.". A longer word, a number or a closing bracket before it lets
// it end the sentence, so "UK." ends one.
TEST(ContentRows, TheFirstSentenceEndsAtAFullStopButNotAtAnInitialOrAbbreviation)
{
    struct Case {
        // In "It reached the U.S.A. in 1900. Then." the stops inside and after U.S.A. each follow
        // a single capital, so the first to count is the one after 1900.
        const char* text;
        // Includes the closing mark but not the space after it. A text without such an end comes
        // back whole, and an empty one stays empty.
        const char* sentence;
    } cases[] = {
        {"Swans are large birds. They fly.", "Swans are large birds."},
        {"Is it a bird? No.", "Is it a bird?"},
        {"Look up! A swan.", "Look up!"},
        {"W. H. Hudson: British naturalist (1841-1922). He wrote.",
         "W. H. Hudson: British naturalist (1841-1922)."},
        {"John L. Lewis: United States labor leader. He led.",
         "John L. Lewis: United States labor leader."},
        {"Born in (W. Africa). Then.", "Born in (W. Africa)."},
        {"It reached the U.S.A. in 1900. Then.", "It reached the U.S.A. in 1900."},
        {"Wales lies in the UK. It has.", "Wales lies in the UK."},
        {"Mrs. Henry Wood: English novelist. She wrote.", "Mrs. Henry Wood: English novelist."},
        {"Mr. Smith left. Then.", "Mr. Smith left."},
        {"Dr. Watson: a friend. Then.", "Dr. Watson: a friend."},
        {"Lake St. Clair: a lake. It lies.", "Lake St. Clair: a lake."},
        {"Mt. Everest is high. It is.", "Mt. Everest is high."},
        {"Ft. Worth is a city. It is.", "Ft. Worth is a city."},
        {"Born in the U.S. in 1900. Then.", "Born in the U.S. in 1900."},
        {"J. Smith wrote it. Then.", "J. Smith wrote it."},
        {"A friend (Mrs. Brown) came. Then.", "A friend (Mrs. Brown) came."},
        {"He lived in the Sahara. It is dry.", "He lived in the Sahara."},
        {"She married in 1928. Then.", "She married in 1928."},
        // At the end of the text an abbreviation's full stop ends it all the same.
        {"He was born in Washington, D.C.", "He was born in Washington, D.C."},
        {"He was a doctor, like Dr.", "He was a doctor, like Dr."},
        {"A town of 1,234.5 people", "A town of 1,234.5 people"},
        {"No full stop", "No full stop"},
        {"Ends at the end.", "Ends at the end."},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qm::builder::firstSentence(c.text), c.sentence) << c.text;
}
