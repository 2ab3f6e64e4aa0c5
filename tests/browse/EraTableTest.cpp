/*
 * Feeds small era files, written as literal bytes, to CEraTable::Parse and checks the sections,
 * entry slots, titles and RINs that come out, the inputs that make it throw EraFileError, and the
 * line break FormatEraCaption puts into a title. Sections are numbered from 1, while entry slots
 * are numbered from 0 in one run through the whole table, so a section is known by the first and
 * last slot it covers. Each test parses its own tables and shares no state with the others.
 */
#include "browse/timeframe/EraTable.h"

#include <gtest/gtest.h>

using qm::CEraTable;
using qm::EraFileError;

namespace {

struct Range {
    int first;
    int last;
};

// Index 0 of the result is section 1, since GetSection counts from 1.
std::vector<Range> ranges(const CEraTable& t)
{
    std::vector<Range> out;
    for (const auto& s : t.sections())
        out.push_back({s.first, s.last});
    return out;
}

} // namespace

TEST(EraTable, TwoSectionsOfThreeLeaveTheSlotBetweenThemEmpty)
{
    // Stone Age takes slots 0 to 2, slot 3 stays empty and Space Age takes 4 to 6. Sputnik is the
    // fifth entry of the file, yet the gap puts it in slot 5.
    const CEraTable t = CEraTable::Parse("[Stone Age]\r\n1|Flint\r\n2|Fire\r\n3|Pots\r\n"
                                         "[Space Age: The Moon]\r\n4|Apollo\r\n5|Sputnik\r\n"
                                         "6|Mir\r\n");
    ASSERT_EQ(t.GetSectionCount(), 2);
    const auto r = ranges(t);
    EXPECT_EQ(r[0].first, 0);
    EXPECT_EQ(r[0].last, 2);
    EXPECT_EQ(r[1].first, 4);
    EXPECT_EQ(r[1].last, 6);
    EXPECT_EQ(t.GetSection(2)->title, "Space Age: The Moon");
    EXPECT_EQ(t.GetEntry(5)->name, "Sputnik");
    EXPECT_EQ(t.GetEntry(5)->rin, 5);
    EXPECT_EQ(t.GetSection(3), nullptr);
    EXPECT_EQ(t.GetSection(0), nullptr);
}

TEST(EraTable, SectionWithoutEntriesHasOneEmptyEntry)
{
    // A section without entries still uses one slot, so its first and last are both 0. No further
    // gap follows it: the next section starts at slot 1.
    const CEraTable t = CEraTable::Parse("[Empty]\r\n[Full]\r\n7|Seven\r\n");
    const auto r = ranges(t);
    EXPECT_EQ(r[0].first, 0);
    EXPECT_EQ(r[0].last, 0);
    EXPECT_TRUE(t.GetEntry(0)->name.isEmpty());
    EXPECT_EQ(t.GetEntry(0)->rin, 0);
    EXPECT_EQ(r[1].first, 1);
    EXPECT_EQ(r[1].last, 1);
}

TEST(EraTable, EntryWithoutBarTakesASlotButDoesNotExtendTheSection)
{
    // The line is stored in slot 1 but last stays 0, so a walk from first to last passes over it.
    const CEraTable t = CEraTable::Parse("[A]\r\n1|One\r\nno bar\r\n");
    EXPECT_EQ(t.GetSection(1)->last, 0);
    EXPECT_EQ(t.GetEntry(1)->name, "no bar");
    // A later line with "|" extends the section over it.
    const CEraTable u = CEraTable::Parse("[A]\r\n1|One\r\nno bar\r\n3|Three\r\n");
    EXPECT_EQ(u.GetSection(1)->last, 2);
}

TEST(EraTable, NamesKeepLeadingBlanksAndRinsReadLikeALong)
{
    // Blanks around the RIN are dropped and reading stops at the first character that is no digit,
    // so "-4x" gives -4 without an error. The name is whatever follows the bar, blanks included.
    const CEraTable t = CEraTable::Parse("[A]\r\n  123  |  Name\r\n-4x|N\r\n");
    EXPECT_EQ(t.GetEntry(0)->rin, 123);
    EXPECT_EQ(t.GetEntry(0)->name, "  Name");
    EXPECT_EQ(t.GetEntry(1)->rin, -4);
}

TEST(EraTable, TitlesAreWindows1252)
{
    // The byte 0xE9 is é in Windows-1252 but is not valid UTF-8 on its own. The blank after it
    // also ends the hex escape, which would otherwise swallow a following "A".
    const CEraTable t = CEraTable::Parse("[Caf\xe9 Age]\r\n");
    EXPECT_EQ(t.GetSection(1)->title, QString::fromUtf8("Café Age"));
}

TEST(EraTable, MalformedFilesAreRefused)
{
    const std::string longField(300, 'x');
    // A title of 299 characters is the longest one accepted; the cases below start at 300.
    EXPECT_NO_THROW(CEraTable::Parse("[" + std::string(299, 't') + "]\r\n"));

    const std::string cases[] = {
        "1|Before\r\n[A]\r\n",                        // entry before the first header
        "[" + longField + "]\r\n",                    // title of 300 characters
        "[A]\r\n" + longField + "|x\r\n",             // RIN text of 300 characters
        "[A]\r\n1|" + longField + "\r\n",             // name of 300 characters
        "[A]\r\n\r\n1|x\r\n",                         // blank line
        "[A] \r\n1|x\r\n",                            // blank after "]"
        "[A]\r\n1|x",                                 // last line without CR LF
        "[A]\n1|x\n",                                 // LF alone
        "[A]\r\n1|x|y\r\n",                           // second bar
        "[A]\r\n1|x]\r\n",                            // bracket inside an entry
        "[A|B]\r\n",                                  // bar inside a header
        "[A\r\n",                                     // header without "]"
        "[A]\r\n" + std::string(65530, 'x') + "\r\n", // 65,536 bytes or more
    };
    for (const std::string& bytes : cases)
        EXPECT_THROW(CEraTable::Parse(bytes), EraFileError) << bytes.substr(0, 40);
}

namespace {

// The header takes one line, so entry i stands on line i + 2 when the section opens the file.
std::string section(const std::string& title, int entries)
{
    std::string text = "[" + title + "]\r\n";
    for (int i = 0; i < entries; ++i)
        text += std::to_string(100000000 + i) + "|" + title + " " + std::to_string(i) + "\r\n";
    return text;
}

} // namespace

TEST(EraTable, SectionsFillTheTablesRoomOf125SlotsEach)
{
    // 125 entries fill a section's slots; a section between two takes one slot more.
    const CEraTable whole = CEraTable::Parse(section("Many", 125));
    ASSERT_EQ(whole.GetSectionCount(), 1);
    EXPECT_EQ(whole.GetSection(1)->last, 124);
    EXPECT_EQ(whole.GetEntry(124)->name, "Many 124");
    // Short takes slots 0 to 2, slot 3 is the gap, and Many runs from 4 to 4 + 124 = 128.
    const CEraTable two = CEraTable::Parse(section("Short", 3) + section("Many", 125));
    EXPECT_EQ(two.GetSection(2)->first, 4);
    EXPECT_EQ(two.GetSection(2)->last, 128);

    const struct {
        std::string file;
        int line;
        const char* section;
    } refused[] = {
        {section("Crowd", 126), 127, "Crowd"},
        {section("First", 125) + section("Second", 125), 252, "Second"},
    };
    for (const auto& c : refused) {
        try {
            CEraTable::Parse(c.file);
            // Without this a file that parses would pass the test unnoticed.
            ADD_FAILURE() << c.section << " was read";
        } catch (const EraFileError& e) {
            EXPECT_EQ(std::string(e.what()), "ERASORT.dat, line " + std::to_string(c.line) +
                                                 ": section \"" + c.section +
                                                 "\" passes the table's room of 125 entries a "
                                                 "section");
        }
    }
}

TEST(EraTable, EraCaptionBreaksAfterTheFirstColon)
{
    EXPECT_EQ(qm::FormatEraCaption("Ice Age"), "Ice Age");
    EXPECT_EQ(qm::FormatEraCaption("Space Age: The Moon"), "Space Age:\n The Moon");
    EXPECT_EQ(qm::FormatEraCaption("A:B:C"), "A:\nB:C");
}
