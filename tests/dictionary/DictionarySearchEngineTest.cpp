// The dictionary engine over index files laid out by hand from the format tables.
#include "dictionary/DictionarySearchEngine.h"

#include "DictionaryTestSupport.h"
#include "dictionary/DictionaryFormat.h"
#include "dictionary/DictionaryWords.h"

#include <gtest/gtest.h>

using dicttest::block;
using dicttest::DictionaryFolder;
using dicttest::masterRecord;
using qm::dict::kBlockIndexName;
using qm::dict::kMasterIndexName;

namespace {

// 59 characters is also the length to which a look-up cuts the typed word, as the case with 70
// letters below shows.
const std::string kLongWord(59, 'Z');

/// Five blocks; the master keys are the blocks' last words, the sixth-letter one cut to the
/// five characters a record with prefix 0 can hold.
void writeSmallIndex(DictionaryFolder& folder)
{
    // Each entry pairs a definition offset with its word. The offsets are all different, so a
    // result tells exactly which entry was chosen.
    folder.write(kBlockIndexName, block({{10, "AARDVARK"}, {20, "BOX"}, {30, "CAT"}}) +
                                      block({{40, "FAST"}, {50, "FLY"}, {60, "GLASS"}}) +
                                      block({{70, "HOUSE"}, {80, "ICECREAM"}, {90, "OCLOCK"}}) +
                                      block({{100, "TREE"}, {110, "WALK"}, {120, "WATCH"}}) +
                                      block({{130, "WISH"}, {140, "ZEBRA"}, {150, kLongWord}}));
    // One record for each block, in block order. OCLOCK sorts after its cut key OCLOC, yet it has
    // to be found in the third block, so a key cut at five letters must still cover the longer
    // word.
    folder.write(kMasterIndexName, masterRecord(0, "CAT") + masterRecord(0, "GLASS") +
                                       masterRecord(0, "OCLOC") + masterRecord(0, "WATCH") +
                                       masterRecord(0, "ZZZZZ"));
}

// One look-up with its expected result. attempts lists the words tried, in order and after
// normalising, so a case checks the route taken as well as the offset reached.
struct LookUpCase {
    const char* label;
    std::string word;
    std::uint32_t offset;
    std::vector<std::string> attempts;
};

} // namespace

TEST(DictionaryWords, StripSuffixFollowsTheEndingRules)
{
    // ES goes as a whole after S, X, Z, CH and SH; otherwise just the S goes, so TREES gives TREE.
    // IES also loses only its S and has a kind of its own, by which the look-up can turn FLIE into
    // FLY. A double S is no exception: GLASS becomes GLAS.
    const struct {
        const char* word;
        const char* stem;
        qm::dict::SuffixKind kind;
    } cases[] = {
        {"FLIES", "FLIE", qm::dict::SuffixKind::Ies},
        {"CATS", "CAT", qm::dict::SuffixKind::S},
        {"BOXES", "BOX", qm::dict::SuffixKind::Other},
        {"WATCHES", "WATCH", qm::dict::SuffixKind::Other},
        {"WISHES", "WISH", qm::dict::SuffixKind::Other},
        {"BUZZES", "BUZZ", qm::dict::SuffixKind::Other},
        {"TREES", "TREE", qm::dict::SuffixKind::Other},
        {"HOUSES", "HOUS", qm::dict::SuffixKind::Other},
        {"ES", "E", qm::dict::SuffixKind::Other},
        {"WALKED", "WALK", qm::dict::SuffixKind::Other},
        {"WALKING", "WALK", qm::dict::SuffixKind::Other},
        {"FASTER", "FAST", qm::dict::SuffixKind::Other},
        {"FASTEST", "FAST", qm::dict::SuffixKind::Other},
        {"GLASS", "GLAS", qm::dict::SuffixKind::S},
        {"WORD", "WORD", qm::dict::SuffixKind::None},
        {"", "", qm::dict::SuffixKind::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // stripSuffix shortens the string in place and returns the kind, so it needs a copy that
        // it can change.
        std::string word = c.word;
        EXPECT_EQ(qm::dict::stripSuffix(word), c.kind);
        EXPECT_EQ(word, c.stem);
    }
    // Letters become capitals and digits stay, while spaces, hyphens, apostrophes and the byte
    // 0xE9 are dropped.
    EXPECT_EQ(qm::dict::normaliseWord("ice-cream o'clock 7up\xE9"), "ICECREAMOCLOCK7UP");
}

TEST(DictionarySearchEngine, LooksWordsUpAsTheRulesSay)
{
    // When no form is found, the nearest entry is the neighbour sharing more leading letters.
    // FASTX shares four with FAST and one with FLY, so FAST wins; FB shares one with each, so the
    // later FLY does. CATALOGS sorts after the key CAT, so the second block alone is searched, and
    // it lands on FAST although CAT in the first block is closer.
    const LookUpCase cases[] = {
        {"two hyphens: the first entry", "--", 10, {""}},
        {"found as typed", "glass", 60, {"GLASS"}},
        {"IES becomes Y", "Flies", 50, {"FLIES", "FLIE", "FLY"}},
        {"S dropped", "cats", 30, {"CATS", "CAT"}},
        {"ES after X", "boxes", 20, {"BOXES", "BOX"}},
        {"ES after CH", "WATCHES", 120, {"WATCHES", "WATCH"}},
        {"ES after SH", "wishes", 130, {"WISHES", "WISH"}},
        {"S of ES", "trees", 100, {"TREES", "TREE"}},
        {"HOUS lands on its nearest", "houses", 70, {"HOUSES", "HOUS"}},
        {"ED", "walked", 110, {"WALKED", "WALK"}},
        {"ING", "walking", 110, {"WALKING", "WALK"}},
        {"ER", "faster", 40, {"FASTER", "FAST"}},
        {"EST", "fastest", 40, {"FASTEST", "FAST"}},
        {"hyphen removed", "ice-cream", 80, {"ICECREAM"}},
        {"apostrophe removed, under a key cut to five letters", "o'clock", 90, {"OCLOCK"}},
        {"S put back for the nearest entry", "floats", 50, {"FLOATS", "FLOAT", "FLOATS"}},
        {"the nearest entry comes from the span only",
         "catalogs",
         40,
         {"CATALOGS", "CATALOG", "CATALOGS"}},
        {"longer common prefix: the entry before", "fastx", 40, {"FASTX"}},
        {"equal prefixes: the later entry", "fb", 50, {"FB"}},
        {"above the last key: the final block",
         "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz",
         150,
         {kLongWord}},
        {"70 characters: the first 59", std::string(70, 'z'), 150, {kLongWord}},
    };
    DictionaryFolder folder;
    writeSmallIndex(folder);
    // One engine serves all the cases, so LastAttempts() must start afresh with each look-up, and
    // the block index stays open from one to the next.
    CDictionarySearchEngine engine(folder.services());
    for (const LookUpCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Compared as an optional, because offset 0 is a valid answer and must stay distinct from
        // a look-up that failed.
        EXPECT_EQ(engine.LookUp(c.word), std::optional<std::uint32_t>(c.offset));
        EXPECT_EQ(engine.LastAttempts(), c.attempts);
    }
    // A word that is not in the index is no error: landing on the nearest entry reports nothing.
    EXPECT_TRUE(folder.reports.messages.isEmpty())
        << folder.reports.messages.join("\n").toStdString();
    EXPECT_TRUE(engine.IsIndexOpen());
}

TEST(DictionarySearchEngine, ReadsASpanOfMoreThan127BlocksOnlyUpTo65500Bytes)
{
    // 130 blocks whose keys all compare equal to "A" (the word ends where each key goes on
    // with '-'), then a block keyed "B": the span runs over all 131 blocks. Each block holds
    // 46 entries of 11 bytes with words below "A", so the scan runs to the end of the bytes
    // read: 127 whole blocks and 476 bytes of the 128th, in which the entry at byte 473
    // is cut and the one at byte 462 is the last whole one.
    DictionaryFolder folder;
    QByteArray blocks, master;
    std::uint32_t number = 0;
    for (int b = 0; b < 131; ++b) {
        std::vector<std::pair<std::uint32_t, std::string>> entries;
        // number runs on from block to block, so the entry at place e of block b has the offset b
        // * 46 + e. That is how the expected result below is worked out.
        for (int e = 0; e < 46; ++e, ++number) {
            // Room for five digits and the closing zero; the highest number is 131 * 46 - 1 =
            // 6025. Digits sort before letters, which puts each of these words below "A".
            char word[6];
            std::snprintf(word, sizeof word, "%05u", number);
            entries.emplace_back(number, word);
        }
        blocks += block(entries);
        char key[6];
        std::snprintf(key, sizeof key, "%03d", b);
        // The first record spells out "A-000". Each one after it keeps the first two characters of
        // the key before it and adds its own three digits, giving "A-001" and so on. The last
        // record starts anew with prefix 0.
        master += b == 130 ? masterRecord(0, "B")
                  : b == 0 ? masterRecord(0, std::string("A-") + key)
                           : masterRecord(2, key);
    }
    folder.write(kBlockIndexName, blocks);
    folder.write(kMasterIndexName, master);
    CDictionarySearchEngine engine(folder.services());
    // Entry 42 of the block with index 127, at byte 42 * 11 = 462: 5842 + 42 = 5884. With no word
    // at or above "A" in the bytes read, the last whole entry is the nearest one.
    EXPECT_EQ(engine.LookUp("a"), std::optional<std::uint32_t>(127 * 46 + 42));
    EXPECT_TRUE(folder.reports.messages.isEmpty())
        << folder.reports.messages.join("\n").toStdString();
}

TEST(DictionarySearchEngine, DamagedIndexesEndTheLookUpWithAClearFailure)
{
    const QByteArray goodBlock = block({{40, "FAST"}, {50, "FLY"}});
    // 36 entries of 11 bytes, then one at byte 396 whose length (127) runs past the block.
    std::vector<std::pair<std::uint32_t, std::string>> many;
    // "F1000" to "F1035" are five characters long, which makes each entry 11 bytes and puts the
    // next one at 36 * 11 = 396.
    for (std::uint32_t i = 0; i < 36; ++i)
        many.emplace_back(i, "F" + std::to_string(1000 + i));
    QByteArray overlong = block(many);
    overlong[396] = 1;
    // The length byte of an entry follows the four bytes of its offset.
    overlong[396 + 4] = 127;
    QByteArray reread = block({{40, "FAST"}, {50, "FLY"}});
    // The entry for FAST takes 10 bytes, so four bytes of the second entry are left.
    reread.truncate(14); // the file ends inside the second entry
    // In the first case the key length is the 196 characters kept plus the record's five, 201 in
    // all, one more than allowed. Its first key, CAT, sorts below the word, so the look-up has to
    // go on to that second record.
    const struct {
        const char* label;
        QByteArray blocks;
        QByteArray master;
        const char* message;
    } cases[] = {
        {"a master record building a key past 200 characters", goodBlock + goodBlock,
         masterRecord(0, "CAT") + masterRecord(196, "X"), "builds a key of 201 characters"},
        {"an entry not whole inside its block", overlong, masterRecord(0, "FZZZZ"),
         "runs past its block"},
        {"an entry not whole inside the bytes read", reread, masterRecord(0, "FLY"),
         "runs past the 14 bytes read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        DictionaryFolder folder;
        folder.write(kBlockIndexName, c.blocks);
        folder.write(kMasterIndexName, c.master);
        CDictionarySearchEngine engine(folder.services());
        // FZ sorts after all the sound words in these blocks, so the scan cannot stop before it
        // reaches the damaged entry.
        EXPECT_EQ(engine.LookUp("fz"), std::nullopt);
        // An ASSERT, because the checks below read the first message. It also requires that one
        // fault is reported just once.
        ASSERT_EQ(folder.reports.messages.size(), 1);
        EXPECT_TRUE(folder.reports.messages[0].startsWith("search: >>> "));
        EXPECT_TRUE(folder.reports.messages[0].contains(QString::fromLatin1(c.message)))
            << folder.reports.messages[0].toStdString();
    }
}

TEST(DictionarySearchEngine, AFailedSeekEndsTheLookUp)
{
    DictionaryFolder folder;
    writeSmallIndex(folder);
    // The master index stays readable, so the look-up gets as far as choosing a block and then
    // fails on the seek to it. Unlike the definitions document, the engine does not read on from
    // where the file stands: entries of another block would give a wrong offset.
    folder.makeFaulty(kBlockIndexName, [](dicttest::FaultyDevice& d) { d.failSeeks = true; });
    CDictionarySearchEngine engine(folder.services());
    EXPECT_EQ(engine.LookUp("glass"), std::nullopt);
    EXPECT_EQ(folder.reports.messages,
              QStringList{"search: >>> Fseek on dictionary index file failed"});
}

TEST(DictionarySearchEngine, AnEmptyMasterIndexOrSpanGivesOffsetZeroWithTheErrorReported)
{
    DictionaryFolder folder;
    folder.write(kBlockIndexName, block({{40, "FAST"}}));
    folder.write(kMasterIndexName, QByteArray());
    CDictionarySearchEngine engine(folder.services());
    // FAST is in the block index at offset 40, but without master keys no block can be chosen. The
    // answer is then offset 0, not an empty result as for a damaged index, and the report alone
    // shows that something went wrong.
    EXPECT_EQ(engine.LookUp("fast"), std::optional<std::uint32_t>(0));
    EXPECT_EQ(folder.reports.messages,
              QStringList{"search: >>> The dictionary master index is empty"});

    DictionaryFolder empty;
    empty.write(kBlockIndexName, QByteArray());
    // Here the master index does name a block, but the block index has no bytes to read for it.
    empty.write(kMasterIndexName, masterRecord(0, "FAST"));
    CDictionarySearchEngine emptySpan(empty.services());
    EXPECT_EQ(emptySpan.LookUp("fast"), std::optional<std::uint32_t>(0));
    EXPECT_EQ(empty.reports.messages,
              QStringList{"search: >>> Error reading dictionary index file"});
}

TEST(DictionarySearchEngine, FilesThatDoNotOpenAbandonTheLookUp)
{
    DictionaryFolder folder;
    writeSmallIndex(folder);
    folder.located = false;
    CDictionarySearchEngine engine(folder.services());
    EXPECT_EQ(engine.LookUp("glass"), std::nullopt);
    EXPECT_TRUE(folder.reports.messages.isEmpty()) << "a disc the reader did not supply is silent";

    folder.located = true;
    // The folder is found now, so a missing file is reported. The message is the same for either
    // index; IsIndexOpen() shows which of the two failed.
    folder.remove(kMasterIndexName);
    EXPECT_EQ(engine.LookUp("glass"), std::nullopt);
    EXPECT_EQ(folder.reports.messages, QStringList{"box: Error opening dictionary_ndx_file"});
    EXPECT_TRUE(engine.IsIndexOpen()) << "the block index opened before the master failed";

    // Closed first, so that the next look-up has to open the block index, which is removed here.
    engine.CloseIndex();
    folder.remove(kBlockIndexName);
    // Cleared so that the comparison below sees the new message alone, since the expected text is
    // the same as before.
    folder.reports.messages.clear();
    EXPECT_EQ(engine.LookUp("glass"), std::nullopt);
    EXPECT_EQ(folder.reports.messages, QStringList{"box: Error opening dictionary_ndx_file"});
    EXPECT_FALSE(engine.IsIndexOpen());
}

TEST(DictionarySearchEngine, TheTabReopensAndClosesTheBlockIndex)
{
    DictionaryFolder folder;
    writeSmallIndex(folder);
    CDictionarySearchEngine engine(folder.services());
    // This refusal is silent: the messages are not cleared in this test, and the check at its end
    // finds just the one from the last reopening.
    EXPECT_FALSE(engine.ReopenIndex()) << "no look-up has named the file yet";
    EXPECT_EQ(engine.LookUp("fly"), std::optional<std::uint32_t>(50));
    engine.CloseIndex();
    EXPECT_FALSE(engine.IsIndexOpen());
    EXPECT_TRUE(engine.ReopenIndex());
    EXPECT_TRUE(engine.IsIndexOpen());

    // The master index is read afresh by every look-up.
    folder.write(kMasterIndexName, masterRecord(0, "ZZZZZ"));
    // The new file has a single block. With the old master keys FLY would be sought in the second
    // block, under GLASS, so finding offset 7 proves that the new master index was read.
    folder.write(kBlockIndexName, block({{7, "FLY"}}));
    EXPECT_EQ(engine.LookUp("fly"), std::optional<std::uint32_t>(7));

    engine.CloseIndex();
    folder.remove(kBlockIndexName);
    EXPECT_FALSE(engine.ReopenIndex());
    // A failed reopening is reported under "search", whereas a look-up that cannot open the same
    // file reports it under "box".
    EXPECT_EQ(folder.reports.messages, QStringList{"search: Error opening dictionary_ndx_file"});
}
