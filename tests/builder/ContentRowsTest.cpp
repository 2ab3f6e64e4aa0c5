// The first lines that thumbnails show under an item's title.
#include "builder/ContentRows.h"

#include <gtest/gtest.h>

TEST(ContentRows, TheFirstSentenceEndsAtAFullStopButNotAtAnInitial)
{
    struct Case {
        const char* text;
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
        {"A town of 1,234.5 people", "A town of 1,234.5 people"},
        {"No full stop", "No full stop"},
        {"Ends at the end.", "Ends at the end."},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qm::builder::firstSentence(c.text), c.sentence) << c.text;
}
