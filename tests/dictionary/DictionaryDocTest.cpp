// The definitions document over a "DICTDEFS.ROM" laid out by hand from the role table,
// larger than three reading windows.
#include "dictionary/DictionaryDoc.h"

#include "DictionaryTestSupport.h"
#include "dictionary/DefinitionsReader.h"
#include "dictionary/DictionaryFormat.h"

#include <gtest/gtest.h>

using dicttest::DictionaryFolder;
using qm::dict::DefinitionsReader;
using qm::dict::kDefinitionsName;

namespace {

// Entry 700 takes 168 bytes: 24 for its headword line, two definition lines of 71 and 2 for the
// 0xCA line. JumpsToAFractionOfTheFile relies on this, because a jump to the very bottom looks for
// an entry from 500 bytes before the end and would find none if the last entry were longer than
// that.
constexpr int kEntries = 701; // the last entry (i % 7 == 0) is shorter than 500 bytes

/// Entry i: 0xBD, "Word<i>" in bold, 0xBF, the rest of its first line, i % 7 + 2 definition
/// lines of about 70 bytes, the 0xCA line. Records each entry's offset.
QByteArray definitionsFile(std::vector<std::int64_t>& offsets)
{
    QByteArray file;
    for (int i = 0; i < kEntries; ++i) {
        // Taken before anything of the entry is appended, so offsets[i] is the position of entry
        // i's 0xBD byte.
        offsets.push_back(file.size());
        file += "\xBD\xB3Word" + QByteArray::number(i) + "\xB4\xBF (w\xB6\xF6rd), n.\n";
        // With the headword line this gives i % 7 + 3 lines of text, the count the tests expect,
        // since the 0xCA line yields no line of its own. Entry 300 has 300 % 7 = 6, so eight
        // definition lines and nine lines in all.
        for (int line = 0; line < i % 7 + 2; ++line) {
            file += "   " + QByteArray::number(line + 1) + ". The \xB3meaning\xB4 of word " +
                    QByteArray::number(i) + ", told at some length to fill the line.\n";
        }
        file += "\xCA\n";
    }
    return file + '\x1A';
}

class DictionaryDocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bytes = definitionsFile(offsets);
        // With a smaller file the reader might hardly have to move its window, and the test that
        // reads across it both ways would prove little.
        ASSERT_GT(bytes.size(), 3 * DefinitionsReader::kWindowSize);
        folder.write(kDefinitionsName, bytes);
    }

    // Uses EXPECT because gtest's ASSERT macros return without a value and do not compile in a
    // function that returns one. A test that needs a faulty file must call makeFaulty before this.
    std::unique_ptr<CDictionaryDoc> open()
    {
        auto doc = CDictionaryDoc::Create(folder.services());
        EXPECT_TRUE(doc && doc->IsOpen());
        return doc;
    }

    // A fixture member, so it outlives the documents that the tests create from its services() as
    // locals.
    DictionaryFolder folder;
    QByteArray bytes;
    std::vector<std::int64_t> offsets;
};

// Entry i's first line as BuildDefinitionLines returns it: the markup bytes stay in, 0xBF among
// them, and the line end is left off.
std::string headwordLine(int i)
{
    return "\xBD\xB3Word" + std::to_string(i) + "\xB4\xBF (w\xB6\xF6rd), n.";
}

} // namespace

TEST_F(DictionaryDocTest, ReadingCrossesTheWindowBothWaysAsAWholeFileReadDoes)
{
    qm::dict::DictionaryContext context(folder.services());
    DefinitionsReader reader(context);
    reader.Attach(qm::dict::openFileReadOnly(
        folder.LocateDataPath(DATADIR_DICTIONARY, 1, false).value() + kDefinitionsName));
    reader.SeekTo(0);
    QByteArray forward;
    // The position is compared before each byte is taken, so a window refilled from the wrong
    // offset fails at the byte where it happens, not just in the comparison of the whole file
    // afterwards. The closing 0x1A counts as data, and AtEnd() turns true after it.
    while (!reader.AtEnd()) {
        ASSERT_EQ(reader.Position(), forward.size());
        forward += static_cast<char>(reader.Byte());
        reader.NextByte();
    }
    EXPECT_EQ(forward, bytes) << "forward, up to and with the final 0x1A";

    reader.SetMode(DefinitionsReader::Mode::Backward);
    // The last readable byte is at size - 1; the size itself is already past the data.
    reader.SeekTo(bytes.size() - 1);
    QByteArray backward;
    // The byte under the cursor has to be taken before stepping back. PreviousByte() returns false
    // at offset 0, where the first byte of the file has already been prepended, so a loop that
    // tested first would lose a byte.
    do {
        ASSERT_EQ(reader.Position(), bytes.size() - 1 - backward.size());
        backward.prepend(static_cast<char>(reader.Byte()));
    } while (reader.PreviousByte());
    EXPECT_EQ(backward, bytes) << "backward, down to offset 0";
    // Running into either end of the file is a normal result and must not be reported as a read
    // error.
    EXPECT_TRUE(folder.reports.messages.isEmpty());
}

TEST_F(DictionaryDocTest, BuildsEntriesForTheDefinitionPane)
{
    auto doc = open();
    const int first = 300;
    // The current entry and the read cursor are set separately: building downwards reads from the
    // cursor, while building upwards starts from the current entry.
    doc->SetCurrentEntry(offsets[first]);
    doc->SeekTo(offsets[first]);
    int index = 0;
    // A reference to the document's own lines, so the checks below see what later builds put there
    // without fetching it again.
    const CDictionaryDefnLines& lines = doc->BuildDefinitionLines(false, false, index);
    ASSERT_EQ(lines.entryLines.size(), static_cast<std::size_t>(first % 7 + 3));
    EXPECT_EQ(lines.entryLines[0], headwordLine(first));
    EXPECT_EQ(doc->Position(), offsets[first + 1]) << "the cursor waits at the next entry";

    // entryLines holds the entry built last, while paneLines keeps growing: nine lines of entry
    // 300 and three of entry 301 (301 % 7 = 0) make twelve.
    doc->BuildDefinitionLines(false, false, index);
    EXPECT_EQ(lines.paneLines.size(),
              static_cast<std::size_t>(first % 7 + 3 + (first + 1) % 7 + 3));

    // Scrolling above the first line: the entry before the current one goes in at the top.
    index = 0;
    // index goes in as the row to insert at and comes out as the row after the inserted lines.
    // Entry 299 has 299 % 7 = 5, so eight lines go in and the former top line is found at row 8.
    doc->BuildDefinitionLines(true, true, index);
    EXPECT_EQ(doc->CurrentEntry(), offsets[first - 1]);
    EXPECT_EQ(doc->ViewOffset(), offsets[first - 1]);
    EXPECT_EQ(lines.paneLines[0], headwordLine(first - 1));
    EXPECT_EQ(index, (first - 1) % 7 + 3);
    EXPECT_EQ(lines.paneLines[static_cast<std::size_t>(index)], headwordLine(first));
    EXPECT_FALSE(doc->IsAtEnd());

    // The last entry runs into the end of the data.
    doc->SetCurrentEntry(offsets.back());
    doc->SeekTo(offsets.back());
    // Building the last entry does not yet set the end. The next build finds no further entry,
    // returns no lines and sets it, so a caller can show the last entry before it sees IsAtEnd().
    doc->BuildDefinitionLines(false, false, index);
    EXPECT_EQ(lines.entryLines[0], headwordLine(kEntries - 1));
    EXPECT_FALSE(doc->IsAtEnd());
    doc->BuildDefinitionLines(false, false, index);
    EXPECT_TRUE(doc->IsAtEnd());
    EXPECT_TRUE(lines.entryLines.empty());
}

TEST_F(DictionaryDocTest, BuildsHeadwordLinesForTheWordList)
{
    auto doc = open();
    doc->SeekTo(offsets[10]);
    // The headword ends at the 0xBF, which is left out, while the bold bytes around the word stay.
    // The rest of the entry is skipped, so the cursor stands on the next 0xBD and a second call
    // yields Word11.
    EXPECT_EQ(doc->BuildWordListLine(false).lines, std::vector<std::string>{"\xBD\xB3Word10\xB4"});
    EXPECT_EQ(doc->Position(), offsets[11]);
    EXPECT_EQ(doc->BuildWordListLine(false).lines, std::vector<std::string>{"\xBD\xB3Word11\xB4"});

    doc->SetCurrentEntry(offsets[10]);
    // Going backwards counts from the current entry, not from where the last forward call stopped:
    // from entry 10 it yields entry 9, which then becomes the current one.
    EXPECT_EQ(doc->BuildWordListLine(true).lines, std::vector<std::string>{"\xBD\xB3Word9\xB4"});
    EXPECT_EQ(doc->CurrentEntry(), offsets[9]);
}

TEST_F(DictionaryDocTest, JumpsToAFractionOfTheFile)
{
    auto doc = open();
    doc->JumpToFraction(0, 100);
    EXPECT_EQ(doc->CurrentHeadword(), "Word0");
    doc->JumpToFraction(50, 100);
    // Finds the first entry starting at or after the middle byte. Subtracting 1 lets an entry that
    // starts exactly there count, since upper_bound looks for a strictly greater offset.
    const auto middle = std::upper_bound(offsets.begin(), offsets.end(), (bytes.size() / 2) - 1);
    EXPECT_EQ(doc->CurrentHeadword(), "Word" + std::to_string(middle - offsets.begin()));
    EXPECT_EQ(doc->HeadwordEntry(), *middle) << "the entry jumped to goes with its headword";
    // 500 bytes before the end lies inside entry 699, which is 594 bytes long, so the next entry
    // start found from there is that of entry 700.
    doc->JumpToFraction(100, 100);
    EXPECT_EQ(doc->CurrentHeadword(), "Word" + std::to_string(kEntries - 1))
        << "the very bottom still shows the last entry";
    EXPECT_FALSE(doc->IsAtEnd());
}

TEST(DictionaryDoc, SmallFilesAtTheEdges)
{
    // An entry whose first line has no comma or 0xBF, an entry longer than 500 bytes at the
    // end, a 2,048-byte line, and text before the first 0xBD.
    const std::string longLine(2048, 'x');
    // The lead-in takes 8 bytes, so the first entry starts at offset 8, the position used below.
    const QByteArray file = QByteArray("lead-in\n") + "\xBDPlain headword line\n\xCA\n" +
                            "\xBD\xB3Long\xB4\xBF n.\n" + longLine.c_str() + "\n\xCA\n\x1A";
    DictionaryFolder folder;
    folder.write(kDefinitionsName, file);
    auto doc = CDictionaryDoc::Create(folder.services());
    ASSERT_TRUE(doc);

    doc->SetCurrentEntry(8);
    doc->MoveToPreviousEntry();
    EXPECT_EQ(doc->CurrentEntry(), 0) << "no 0xBD before the first entry";

    // With neither a comma nor a 0xBF to stop at, the headword runs to the end of its line.
    doc->SeekTo(8);
    EXPECT_EQ(doc->BuildWordListLine(false).lines,
              std::vector<std::string>{"\xBDPlain headword line"});

    int index = 0;
    // No seek here: the word list call has left the cursor on the second entry, which is the one
    // built.
    const auto& lines = doc->BuildDefinitionLines(false, false, index).entryLines;
    ASSERT_EQ(lines.size(), 2u);
    // A line is cut to 2,047 bytes, and the byte left over does not turn up as a third line.
    EXPECT_EQ(lines[1], longLine.substr(0, 2047));

    doc->JumpToFraction(1, 1);
    EXPECT_TRUE(doc->IsAtEnd()) << "500 bytes before the end lies inside the last entry";

    const QByteArray one = "\xBD\xB3Only\xB4\xBF n.\n\xCA\n\x1A";
    // Replaces the file on disk, so a second document is created to read the new content.
    folder.write(kDefinitionsName, one);
    auto single = CDictionaryDoc::Create(folder.services());
    single->SetCurrentEntry(0);
    single->MoveToPreviousEntry();
    EXPECT_EQ(single->CurrentEntry(), 0) << "stepping back from the first entry stays at 0";
}

TEST(DictionaryDoc, TakesTheHeadwordFromTheEntryItself)
{
    // Some literals are split after 0xBD because a following letter such as C or b would be read
    // as another digit of the hex escape.
    const std::vector<QByteArray> entries = {
        "\xBD\xB3Glass\xB4\xBF (gl\xE4s), n.\n   1. a definition line\n\xCA\n",
        "\xBD\xB3\xB6Marked\xB4\xBF\n\xCA\n",
        "\xBDWo\xB3rd\xBF, more\n\xCA\n",
        "\xBD"
        "Comma, list\xBF\n\xCA\n",
        "\xBDParen(s)\xBF\n\xCA\n",
        "\xBD"
        "bear\xBF (1), v. t.\n\xCA\n",
    };
    QByteArray file;
    std::vector<std::int64_t> at;
    for (const QByteArray& entry : entries) {
        at.push_back(file.size());
        file += entry;
    }
    DictionaryFolder folder;
    folder.write(kDefinitionsName, file + '\x1A');
    auto doc = CDictionaryDoc::Create(folder.services());
    // Entry 4 is taken twice: the parenthesis ends the headword under kWordListStops but not under
    // kDefinitionStops. Markup bytes before the first letter are skipped, while one inside the
    // word ends it, so "Wo", 0xB3, "rd" gives "Wo".
    const struct {
        const char* label;
        std::size_t entry;
        std::string_view stops;
        const char* headword;
    } cases[] = {
        {"bold headword", 0, CDictionaryDoc::kDefinitionStops, "Glass"},
        {"two markup bytes at the start", 1, CDictionaryDoc::kDefinitionStops, "Marked"},
        {"markup later ends it", 2, CDictionaryDoc::kDefinitionStops, "Wo"},
        {"comma", 3, CDictionaryDoc::kDefinitionStops, "Comma"},
        {"parenthesis in the word list", 4, CDictionaryDoc::kWordListStops, "Paren"},
        {"parenthesis kept in the definition pane", 4, CDictionaryDoc::kDefinitionStops,
         "Paren(s)"},
        {"0xBF ends a headword in no face", 5, CDictionaryDoc::kDefinitionStops, "bear"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        doc->TakeHeadwordAt(at[c.entry], c.stops);
        EXPECT_EQ(doc->CurrentHeadword(), c.headword);
        EXPECT_EQ(doc->HeadwordEntry(), at[c.entry]);
    }
    // One byte past the 0xBD of entry 5. The expected "bear" is what the last case of the loop
    // left behind, so that case has to stay last.
    doc->TakeHeadwordAt(at[5] + 1, CDictionaryDoc::kDefinitionStops);
    EXPECT_EQ(doc->CurrentHeadword(), "bear") << "no entry starts there: unchanged";
    doc->SetCurrentHeadword("typed");
    EXPECT_FALSE(doc->HeadwordEntry()) << "a word set by hand belongs to no entry";
}

TEST(DictionaryDoc, FindsTheFirstEntryLineFromAStart)
{
    const std::vector<std::string> lines = {"\xBD"
                                            "a",
                                            "   1. text",
                                            "\xBD"
                                            "b",
                                            "   more"};
    EXPECT_EQ(CDictionaryDoc::FirstEntryLine(lines, 0), 0);
    EXPECT_EQ(CDictionaryDoc::FirstEntryLine(lines, 1), 2);
    EXPECT_EQ(CDictionaryDoc::FirstEntryLine(lines, 3), 0) << "on from the first line";
    EXPECT_EQ(CDictionaryDoc::FirstEntryLine({"   none"}, 0), -1);
    EXPECT_EQ(CDictionaryDoc::FirstEntryLine({}, 0), -1);
}

TEST_F(DictionaryDocTest, ClosesAndReopensAroundTheCurrentEntry)
{
    auto doc = open();
    // No seek is made, so the position checked after Reopen() can come only from the current
    // entry, which has to survive Close().
    doc->SetCurrentEntry(offsets[400]);
    doc->Close();
    EXPECT_FALSE(doc->IsOpen());
    doc->Reopen();
    ASSERT_TRUE(doc->IsOpen());
    EXPECT_EQ(doc->Position(), offsets[400]);
    int index = 0;
    EXPECT_EQ(doc->BuildDefinitionLines(false, false, index).entryLines[0], headwordLine(400));
}

TEST_F(DictionaryDocTest, ReadFailuresAreReportedAndEndTheData)
{
    // Set up before open(), so that the document receives the faulty device. Opening still
    // succeeds, and the error appears with the first seek.
    folder.makeFaulty(kDefinitionsName, [](dicttest::FaultyDevice& d) { d.failReads = true; });
    auto doc = open();
    doc->SeekTo(100);
    EXPECT_EQ(folder.reports.messages,
              QStringList{"search: >>> Error reading dict_definition_file"});
    EXPECT_EQ(doc->Byte(), qm::dict::kEndOfData);
    int index = 0;
    // A failed read looks like the end of the data, so a caller that builds entries until
    // IsAtEnd() stops instead of looping.
    EXPECT_TRUE(doc->BuildDefinitionLines(false, false, index).entryLines.empty());
    EXPECT_TRUE(doc->IsAtEnd());
}

TEST_F(DictionaryDocTest, AFailedSeekReadsOnFromWhereTheFileStands)
{
    folder.makeFaulty(kDefinitionsName, [](dicttest::FaultyDevice& d) { d.failSeeks = true; });
    auto doc = open();
    doc->SeekTo(offsets[500]);
    EXPECT_EQ(folder.reports.messages,
              QStringList{"search: >>> Error seeking dict_definition_file"});
    // The window holds the file's first bytes, and says so: every byte is where it claims.
    for (int step = 0; step < 100; ++step) {
        // Position() must describe the bytes really held, not the offset asked for. The cast is
        // needed because char may be signed, and bytes such as 0xBD would then compare as negative
        // numbers.
        ASSERT_EQ(doc->Byte(),
                  static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(doc->Position())]));
        doc->NextByte();
    }
}

TEST(DictionaryDoc, AFileThatDoesNotOpenLeavesADocumentWithoutAFile)
{
    DictionaryFolder folder;
    // Two failures are told apart: a folder that is not located gives no document and no message,
    // while a located folder without the file gives a document that is not open and one message.
    folder.located = false;
    EXPECT_EQ(CDictionaryDoc::Create(folder.services()), nullptr);
    EXPECT_TRUE(folder.reports.messages.isEmpty());

    folder.located = true;
    auto doc = CDictionaryDoc::Create(folder.services());
    ASSERT_TRUE(doc);
    EXPECT_FALSE(doc->IsOpen());
    EXPECT_EQ(folder.reports.messages,
              QStringList{"search: >>> Error opening dict_definition_file"});
    // Seeking without a file is allowed and leaves the reader at the end of the data.
    doc->SeekTo(0);
    EXPECT_EQ(doc->Byte(), qm::dict::kEndOfData);
}
