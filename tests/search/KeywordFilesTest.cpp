/*
 * Checks the page index, the entry scan, the stop-word list and the engine's lookup and search
 * against small byte images, built in memory or written to a temporary directory. The helpers lay
 * out the stored format by hand, so a format change must be repeated here. In SmallIndex, key n
 * belongs to page n, and an entry's first number selects an occurrence record, so keys, pages and
 * records must change together. Tests that check messages create a RecordingSink before the calls
 * that may send them.
 */
#include "search/KeywordFiles.h"

#include "RecordingSink.h"
#include "search/KeywordEngine.h"
#include "support/TestData.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using qm::KwPageIndex;
using qm::KwStopWords;
using qmtest::Bytes;

namespace {

std::string bytesOf(const QByteArray& b)
{
    // The explicit size keeps embedded zero bytes; a plain C-string conversion would stop at the
    // zero that starts every index image here.
    return std::string(b.constData(), std::size_t(b.size()));
}

// One keyword-list entry, field by field.
void entry(Bytes& page, std::uint32_t first, std::uint16_t count, const std::string& word)
{
    // The fixed parts take 4 + 2 + 1 bytes and the word gets a closing zero. The length is one
    // byte, so a word over 255 characters would be stored with a wrapped length.
    page.u32le(first).u16le(count).u8(std::uint8_t(word.size())).cstr(word.c_str());
}

void pad(Bytes& page, std::size_t pages)
{
    // The page count is a total, not an increment: pad(list, 2) fills up to the end of the second
    // page. The data must not already be longer, because the unsigned subtraction would wrap.
    page.zeros(pages * qm::kKwPageSize - page.size());
}

// Three pages: APPLE BANANA | CHERRY GRAPE | PEAR; keys BANAN (cut), GRAPE, PEAR.
// Every word has one occurrence, in article = its record number + 1.
struct SmallIndex {
    QTemporaryDir dir;
    SmallIndex()
    {
        Bytes list;
        entry(list, 0, 1, "APPLE");
        entry(list, 1, 1, "BANANA");
        pad(list, 1);
        entry(list, 2, 1, "CHERRY");
        entry(list, 3, 1, "GRAPE");
        pad(list, 2);
        entry(list, 4, 1, "PEAR");
        pad(list, 3);
        Bytes index;
        // Each key comes from the last word of its page, in page order. BANANA is cut to BANAN, so
        // the key alone cannot tell where words beginning with BANAN end.
        index.u8(0).text("BANAN").u8(0).text("GRAPE").u8(0).text("PEAR").u8(0);
        Bytes occurrences;
        for (std::uint16_t k = 0; k < 5; ++k)
            occurrences.u16le(k + 1).u32le(0x0A000000).u32le(k);
        const QString root = dir.path();
        qmtest::writeFile(root + "/KWMST.NDX", index);
        qmtest::writeFile(root + "/REVKWMST.NDX", index);
        qmtest::writeFile(root + "/keyword.lst", list); // names resolve without regard to case
        qmtest::writeFile(root + "/KEYWORD.REV", list);
        qmtest::writeFile(root + "/OCCURENC.LST", occurrences);
        qmtest::writeFile(root + "/dropword.lst", QByteArray("THE\r\n"));
    }
    qm::KwPaths paths() const { return {dir.path(), dir.path(), dir.path()}; }
};

} // namespace

TEST(KwPageIndex, RebuildsKeysFromSharedPrefixes)
{
    Bytes b;
    // The 3 keeps WAL from the previous key, and ER completes WALER. The run of zeros before ZEBRA
    // must add no empty keys, so the highest key number stays 2.
    b.u8(0).text("WALK").u8(0).u8(3).text("ER").zeros(3).u8(0).text("ZEBRA");
    const KwPageIndex index(bytesOf(b));
    ASSERT_EQ(index.highest(), 2);
    EXPECT_EQ(index.key(0), "WALK");
    EXPECT_EQ(index.key(1), "WALER");
    EXPECT_EQ(index.key(2), "ZEBRA");
    EXPECT_EQ(index.compareKey("WALER", 1), 0);
    EXPECT_LT(index.compareKey("WALE", 1), 0);
    EXPECT_EQ(index.compareKey("WALES", 1, 4), 0); // limited to 4 characters
    EXPECT_FALSE(KwPageIndex(std::string_view()).findPages("A").has_value());
}

TEST(KwPageIndex, FindsThePagesThatMayHoldAWord)
{
    SmallIndex files;
    Bytes b;
    b.u8(0).text("BANAN").u8(0).text("GRAPE").u8(0).text("PEAR").u8(0);
    const KwPageIndex index(bytesOf(b));
    using Range = std::pair<int, int>;
    EXPECT_EQ(index.findPages("GRAPE"), Range(1, 2));  // the last word of page 1, and the next
    EXPECT_EQ(index.findPages("CHERRY"), Range(1, 1)); // between the last words of 0 and 1
    EXPECT_EQ(index.findPages("APPLE"), Range(0, 0));
    EXPECT_EQ(index.findPages("BANANA"), Range(0, 1)); // the cut key covers its neighbours
    EXPECT_EQ(index.findPages("ZEBRA"), Range(2, 2));  // above every key: the last page
    // With only one character compared, B matches BANAN, so words in B may start on page 0 and run
    // on into page 1.
    EXPECT_EQ(index.findPages("B", 1), Range(0, 1));
}

TEST(KwPageIndex, LookupAcrossPageBoundaries)
{
    RecordingSink sink;
    // Declared before the store and the engine, so the temporary directory is removed only after
    // both are destroyed.
    SmallIndex files;
    qm::VmStore store(qm::VmStore::Config{files.dir.path(), 200000});
    qm::KeywordEngine engine(store);
    ASSERT_TRUE(engine.open(files.paths()));
    for (const char* w : {"APPLE", "BANANA", "CHERRY", "GRAPE", "PEAR"}) {
        qm::KwEntry e;
        ASSERT_TRUE(engine.lookup(w, &e)) << w;
        EXPECT_EQ(e.word, w);
        EXPECT_EQ(e.count, 1);
    }
    qm::KwEntry e;
    EXPECT_TRUE(engine.lookup("pear's", nullptr) == false); // words are upper case
    EXPECT_TRUE(engine.lookup("PEAR'S", &e));               // a final 's is dropped
    EXPECT_TRUE(engine.lookup("C.HERRY", &e));              // a full stop after a letter too
    EXPECT_FALSE(engine.lookup("ZEBRA"));
    EXPECT_FALSE(engine.lookup("BANANAS"));
    EXPECT_TRUE(sink.messages.isEmpty());

    // Unlike lookup(), search() accepts lower case. CHERRY's entry starts at record 2, which holds
    // article 2 + 1 = 3.
    qm::KwResult* r = engine.search("cherry");
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->count, 1u);
    EXPECT_EQ(engine.hit(r, 0).article, 3);
    EXPECT_EQ(engine.hit(r, 1).article, 0); // past the end: the zero record
}

TEST(KwEntries, LongestWordTakes263Bytes)
{
    const std::string longWord(255, 'W');
    Bytes page;
    entry(page, 7, 2, longWord);
    EXPECT_EQ(page.size(), 263u);
    // This entry starts at offset 263, so it is found only if the scan steps over the whole long
    // entry, closing zero included.
    entry(page, 9, 1, "X");
    pad(page, 1);
    std::vector<qm::KwEntry> seen;
    qm::forEachKwEntry(reinterpret_cast<const std::uint8_t*>(page.data().constData()), page.size(),
                       [&](qm::KwEntry&& e) {
                           seen.push_back(std::move(e));
                           return true;
                       });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].word, longWord);
    EXPECT_EQ(seen[0].first, 7u);
    EXPECT_EQ(seen[1].word, "X");
}

TEST(KwEntries, ScanStopsAtFillerAndAtTheEntryLimit)
{
    // An entry that would run past the page end ends the scan instead of overrunning.
    Bytes page;
    // The entry starts at offset 1010 and its word at 1017; a length of 200 would take it to 1217,
    // though only three letters follow.
    page.zeros(1010).u32le(1).u16le(1).u8(200).text("ABC");
    pad(page, 1);
    int seen = 0;
    qm::forEachKwEntry(reinterpret_cast<const std::uint8_t*>(page.data().constData()), page.size(),
                       [&](qm::KwEntry&&) { return ++seen, true; });
    EXPECT_EQ(seen, 0);
}

TEST(KwStopWords, TwoHundredWordsLoadAndOneMoreFails)
{
    RecordingSink sink;
    std::string list;
    // Counting from 1000 keeps the words distinct and equally long; the last is W1199.
    for (int i = 0; i < 200; ++i)
        list += "W" + std::to_string(1000 + i) + "\r\n";
    KwStopWords words;
    EXPECT_TRUE(words.loadBytes(list));
    EXPECT_EQ(words.words().size(), 200u);
    EXPECT_TRUE(words.contains("W1199"));
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_FALSE(words.loadBytes(list + "X1\r\n"));
    EXPECT_EQ(sink.messages, QStringList{QStringLiteral("Too many dropwords!")});
}

TEST(KwStopWords, LineEndsAndSpaces)
{
    KwStopWords a;
    KwStopWords b;
    // The last word has no line end and must still be loaded.
    ASSERT_TRUE(a.loadBytes("AN\r\nTHE\r\nTO"));
    ASSERT_TRUE(b.loadBytes("AN\nTHE\nTO\n"));
    EXPECT_EQ(a.words(), b.words());
    EXPECT_TRUE(a.contains("TO"));
    EXPECT_FALSE(a.contains("to"));
    KwStopWords spaced;
    ASSERT_TRUE(spaced.loadBytes("AN \r\nTHE\r\n"));
    EXPECT_FALSE(spaced.contains("AN"));
    EXPECT_TRUE(spaced.contains("AN "));
}

TEST(KwStopWords, MissingOrEmptyFile)
{
    RecordingSink sink;
    QTemporaryDir dir;
    KwStopWords words;
    EXPECT_FALSE(words.load(dir.path() + "/dropword.lst"));
    qmtest::writeFile(dir.path() + "/empty.lst", QByteArray());
    EXPECT_FALSE(words.load(dir.path() + "/empty.lst"));
    // The extra parentheses stop the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(sink.messages, (QStringList{QStringLiteral(">>> Error opening stop word file."),
                                          QStringLiteral("Error reading dropword file")}));
}
