// Month-in-brief files: which file a month uses, reading one, the events document and its
// fixed texts, the prompt rule and the day headings.
#include "online/MonthInBrief.h"

#include "data/disc/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace qm;

// The outer group opened here stays open until the brace at the end of kTrailer. Event text is
// placed between the two, so an unmatched closing brace in an event would end the document early.
const QByteArray kHeader =
    R"({\rtf1\ansi\deff0\deftab720{\fonttbl{\f0\fswiss MS Sans Serif;}{\f1\froman\fcharset2 Symbol;})"
    R"({\f2\froman Times New Roman;}{\f3\fswiss\fprq2 Arial;}}{\colortbl\red0\green0\blue0;}\deflang1033)";
const QByteArray kTrailer = R"(\pard\plain\f3\fs20 \par })";

class MonthFiles : public ::testing::Test {
protected:
    void put(const char* name, const QByteArray& bytes)
    {
        QFile file(QDir(dir_.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString folder() const { return dir_.path(); }
    QTemporaryDir dir_;
};

TEST_F(MonthFiles, NoFileGivesNothing)
{
    EXPECT_FALSE(FindNewestMonthFile(folder()));
    // Year comes before month here, while CorruptedDocument and EventsDocument take the month
    // first.
    const MonthFileContent content = ReadMonthFile(folder(), 2003, 3);
    EXPECT_EQ(content.status, MonthFileContent::Status::Missing);
}

TEST_F(MonthFiles, GreatestNameWins)
{
    put("mb200303.001", WithChecksumTrailer("p1.gif\r\n01|old\r\n"));
    // Names are compared without regard to case: by raw character codes "MB" would sort before
    // "mb", and the older .001 file would win.
    put("MB200303.002", WithChecksumTrailer("p2.gif\r\n01|new\r\n"));
    put("mb200312.001", WithChecksumTrailer("p.gif\r\n"));
    // This name sorts after mb200312.001, so it would be taken as the newest if the month were not
    // checked.
    put("mb200313.001", WithChecksumTrailer("p.gif\r\n")); // no such month
    put("mb2003x1.001", WithChecksumTrailer("p.gif\r\n"));

    const MonthFileContent march = ReadMonthFile(folder(), 2003, 3);
    ASSERT_EQ(march.status, MonthFileContent::Status::Ok);
    EXPECT_EQ(march.picture, QStringLiteral("p2.gif"));
    ASSERT_EQ(march.events.size(), 1u);
    EXPECT_EQ(march.events[0].text, "new");

    const auto newest = FindNewestMonthFile(folder());
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->year, 2003);
    EXPECT_EQ(newest->month, 12);
}

TEST_F(MonthFiles, ReadsCommentsPictureAndEventLines)
{
    // The first line that is not a comment names the picture. After it, blank lines, comments and
    // lines without a bar are skipped, which leaves two events. Only the first bar separates the
    // day from the text, so "Second|with bar" stays whole.
    put("mb200301.001", WithChecksumTrailer("; a comment\r\n;another\r\npic.gif\r\n"
                                            "05|First\r\n\r\n; skipped\r\nno bar here\r\n"
                                            "05|Second|with bar\r\n"));
    const MonthFileContent content = ReadMonthFile(folder(), 2003, 1);
    ASSERT_EQ(content.status, MonthFileContent::Status::Ok);
    EXPECT_EQ(content.picture, QStringLiteral("pic.gif"));
    ASSERT_EQ(content.events.size(), 2u);
    EXPECT_EQ(content.events[1].day, "05");
    EXPECT_EQ(content.events[1].text, "Second|with bar");
}

TEST_F(MonthFiles, PictureMustBeABareName)
{
    for (const char* picture :
         {"../secret.gif", "sub/pic.gif", "c:\\pic.gif", "..", ".pic.gif", "p ic.gif"}) {
        SCOPED_TRACE(picture);
        // Writing truncates the file, so the same name serves for every case. A refused picture
        // name leaves the status Ok and only empties the picture.
        put("mb200301.001", WithChecksumTrailer(QByteArray(picture) + "\r\n01|x\r\n"));
        const MonthFileContent content = ReadMonthFile(folder(), 2003, 1);
        EXPECT_EQ(content.status, MonthFileContent::Status::Ok);
        EXPECT_TRUE(content.picture.isEmpty());
    }
}

TEST_F(MonthFiles, CorruptedFileIsDeleted)
{
    QByteArray bytes = WithChecksumTrailer("pic.gif\r\n01|x\r\n");
    // Changed after the checksum was added: index 10 is the "1" of "01", so the contents no longer
    // match the trailer although the length is the same.
    bytes[10] = 'y';
    put("mb200303.001", bytes);
    const MonthFileContent content = ReadMonthFile(folder(), 2003, 3);
    EXPECT_EQ(content.status, MonthFileContent::Status::Corrupted);
    // The result still carries the path after the file is gone.
    EXPECT_FALSE(QFile::exists(content.path));
    EXPECT_EQ(CorruptedDocument(3, 2003),
              kHeader +
                  R"(\par \par The Month In Brief information for March 2003 has been )"
                  R"(corrupted.\par Use Quillmark's Update Now feature on the What's )"
                  R"(Online screen to restore.\par \par )" +
                  kTrailer);
}

TEST(MonthDocument, ExactText)
{
    EXPECT_EQ(NoEntryDocument(),
              kHeader + R"(\par \par There is no entry available for this month.\par \par )" +
                  kTrailer);
    // One heading for two events of one day; "5" after "05" is a new heading.
    const std::vector<MonthEvent> events = {{"05", "A"}, {"05", R"({\b B})"}, {"5", "C"}};
    // Days are grouped by their text but printed as numbers, so "05" and "5" both read "January 5"
    // under separate headings. Event text goes in as RTF, which keeps the bold group.
    EXPECT_EQ(EventsDocument(1, events),
              kHeader +
                  R"(\pard\plain\f3\fs20\b January 5\plain\f3\fs20 \par )"
                  R"(A\par \par {\b B}\par \par )"
                  R"(\pard\plain\f3\fs20\b January 5\plain\f3\fs20 \par C\par \par )" +
                  kTrailer);
}

TEST(MonthDocument, EventsCannotLeaveTheirPlace)
{
    // A closing brace without an opening one is dropped, and groups left open are closed at the
    // end: "a}{\object x" becomes "a{\object x}". Escaped braces do not count. In the last row the
    // two backslashes form an escaped backslash, so the brace after them is a real one. A lone
    // backslash at the end is dropped, since it would escape whatever follows.
    const struct {
        const char* text;
        const char* balanced;
    } cases[] = {
        {"plain", "plain"},
        {R"(a}{\object x)", R"(a{\object x})"},
        {R"(\{ and \} stay)", R"(\{ and \} stay)"},
        {"{{open", "{{open}}"},
        {"ends in \\", "ends in "},
        {R"(a\\}b)", R"(a\\b)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BalanceBraces(c.text), QByteArray(c.balanced));
    }
}

TEST(MonthDocument, PromptRule)
{
    const NewestMonth newest{2003, 3};
    // With March 2003 as the newest file, that month and later ones call for the prompt. December
    // 2002 does not, because the year is compared before the month. Being offline rules the prompt
    // out, and having no file at all calls for it.
    const struct {
        int year, month;
        std::optional<NewestMonth> newest;
        bool offline, wanted;
    } cases[] = {
        {2003, 4, newest, false, true},  {2003, 3, newest, false, true},
        {2003, 2, newest, false, false}, {2002, 12, newest, false, false},
        {2004, 1, newest, true, false},  {2003, 1, std::nullopt, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        EXPECT_EQ(WantsUpdatePrompt(c.year, c.month, c.newest, c.offline), c.wanted);
    }
}

TEST(MonthDocument, DayHeadingOnlyAtLineStart)
{
    const QStringList lines = {"", "January 15", "Rain on January 5", "January 5", "January 7x"};
    EXPECT_EQ(FindDayHeading(lines, 1, 5), 3);
    EXPECT_EQ(FindDayHeading(lines, 1, 15), 1);
    EXPECT_EQ(FindDayHeading(lines, 1, 7), -1);
    EXPECT_EQ(FindDayHeading(lines, 2, 5), -1);
}

TEST(MonthDocument, ADayWithoutEventsStandsBeforeTheNextDayWithEvents)
{
    const QStringList lines = {"January 5",         "Frost.", "",           "January 7",
                               "Rain on January 9", "",       "January 20", "Flood.",
                               "February 25"};
    const struct {
        int day, line;
        bool found;
    } cases[] = {{5, 0, true},  {7, 3, true},   {20, 6, true},  {1, 0, false},
                 {6, 3, false}, {12, 6, false}, {25, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        const DayPlace place = FindDayPlace(lines, 1, c.day);
        EXPECT_EQ(place.line, c.line);
        EXPECT_EQ(place.found, c.found);
    }
}

} // namespace
