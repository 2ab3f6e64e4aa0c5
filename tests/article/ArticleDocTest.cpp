/*
 * Checks how an article document gets its record, from the compressed store on a disc or from a
 * downloaded record file, and what it answers once the record is there. The ArticleDocOpen tests
 * write real files into a temporary folder, open a reference through the fixture's services and
 * look at the result, the error text and the download requests. The other document tests skip the
 * files: they build a record in memory, attach it and query the document. The last tests tie the
 * checked-in fixture files to the functions that produce their bytes.
 */
#include "article/ArticleDoc.h"

#include "ArticleFixtures.h"
#include "article/ArticleFileCheck.h"
#include "article/ArticleTextFind.h"
#include "builder/ArticleRecordWriter.h"
#include "builder/StoreWriter.h"
#include "data/ReferenceTestSupport.h"
#include "data/article/ArticleRecordLoader.h"
#include "data/reference/HitList.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceFactory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using articletest::toVector;
using namespace qm::builder;

namespace {

/// Writes folder/CompressedArticles.idx and .dat holding `records` by key.
void writeArticleStore(const QString& folder, const std::map<std::uint32_t, QByteArray>& records)
{
    // The records are handed over as spans on the map's own bytes, so nothing is converted on the
    // way. The folder is made before the write because some callers name one that may not exist
    // yet. A failed ASSERT_TRUE here leaves only this helper: the calling test is marked as failed
    // but runs on.
    qm::builder::StoreWriter store;
    for (const auto& [key, record] : records)
        store.addRecord(key, std::span(reinterpret_cast<const std::uint8_t*>(record.constData()),
                                       static_cast<std::size_t>(record.size())));
    QDir().mkpath(folder);
    QString error;
    ASSERT_TRUE(store.write(folder + "/CompressedArticles", &error)) << error.toStdString();
}

QByteArray asBytes(const std::vector<std::uint8_t>& v)
{
    return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

QByteArray readAll(const QString& path)
{
    // A file that cannot be opened gives a marker instead of empty bytes, so a comparison fails
    // visibly and a missing file is not mistaken for an empty one.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

/// A disc folder with an article store, a download folder and the reference services.
class ArticleDocOpen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both paths end in a slash because the tests append file names to them directly. The
        // locator gets its folder before the services are built on its address; a test may change
        // that folder later, as the cancelled prompt does. Being declared before services_, the
        // locator is also destroyed after it.
        ASSERT_TRUE(temp_.isValid());
        disc_ = temp_.path() + "/disc1/";
        downloads_ = temp_.path() + "/downloads/";
        QDir().mkpath(disc_);
        QDir().mkpath(downloads_);
        folders_.folder = disc_;
        services_ = std::make_unique<qmtest::ScopedReferenceServices>(qmtest::defaultRomLinks(),
                                                                      &folders_, downloads_);
    }

    CArticleDoc::Services docServices()
    {
        CArticleDoc::Services services;
        services.loader = &loader_;
        services.factory = &factory_;
        services.downloadOnlineItem = [this](const CReference& item) {
            downloads.push_back(item.GetRin());
            return downloadSucceeds;
        };
        return services;
    }

    QTemporaryDir temp_;
    QString disc_;
    QString downloads_;
    qmtest::FakeFolderLocator folders_;
    std::unique_ptr<qmtest::ScopedReferenceServices> services_;
    qm::ArticleRecordLoader loader_;
    CReferenceFactory factory_;
    std::vector<std::uint32_t> downloads;
    bool downloadSucceeds = false;
};

} // namespace

TEST_F(ArticleDocOpen, OpensFromTheStoreByRinAndTakesTheHits)
{
    // The reference starts with a wrong title and a hit in section 1, so the checks below show
    // that the title is replaced by the record's while the hits are carried over into the
    // document.
    writeArticleStore(disc_, {{12345, articletest::currentRecord()}});
    auto reference = factory_.CreateReference(12345, "old title", 0);
    auto hits = std::make_unique<CHitList>();
    hits->Add(CHitLocation(1, 4, 2));
    reference->SetHitList(std::move(hits));

    CArticleDoc doc(docServices());
    ASSERT_TRUE(doc.Open(std::move(reference))) << doc.OpenErrorDetail();
    EXPECT_TRUE(doc.IsLoaded());
    EXPECT_EQ(doc.GetReference()->GetTitle(), "Title");
    EXPECT_EQ(doc.GetFirstHitSection(), 1);
    ASSERT_NE(doc.GetHitList(), nullptr);
    EXPECT_EQ(doc.GetSectionCount(), 2);
    EXPECT_TRUE(downloads.empty()); // disc media need no download

    // The same article with other hits: no reload.
    const auto* record = doc.GetRecord();
    // The record pointer has to stay the same, which proves that an equal RIN keeps the loaded
    // record. The hits do follow the new reference: it has none, so the list becomes null and the
    // first hit section falls back to 0.
    doc.SetReference(factory_.CreateReference(12345, "", 0));
    EXPECT_EQ(doc.GetRecord(), record);
    EXPECT_EQ(doc.GetHitList(), nullptr);
    EXPECT_EQ(doc.GetFirstHitSection(), 0);
}

TEST_F(ArticleDocOpen, MissingOrUnreadableRecordsFailTheOpen)
{
    // Four failures are told apart. A key absent from the store and a disc that cannot be located
    // leave the error text empty, so nothing is reported; a record that is found but cut to 200
    // bytes gives a message, with the article's number in the detail; a null reference is simply
    // refused.
    QByteArray broken = articletest::currentRecord();
    broken.truncate(200);
    writeArticleStore(disc_, {{12345, articletest::currentRecord()}, {12346, broken}});

    CArticleDoc missing(docServices());
    EXPECT_FALSE(missing.Open(factory_.CreateReference(99999, "", 0)));
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_TRUE(missing.OpenError().isEmpty()); // quietly
    EXPECT_EQ(missing.GetSectionCount(), 0);

    CArticleDoc bad(docServices());
    EXPECT_FALSE(bad.Open(factory_.CreateReference(12346, "", 0)));
    EXPECT_EQ(bad.OpenError(), "Unable to access article data");
    EXPECT_NE(bad.OpenErrorDetail().find("article 12346"), std::string::npos);

    CArticleDoc none(docServices());
    EXPECT_FALSE(none.Open(nullptr));

    // Article 12345 is in the store and whole, so only the missing folder can make this open fail.
    folders_.folder.clear(); // disc 1 cannot be located: the prompt was cancelled
    CArticleDoc cancelled(docServices());
    EXPECT_FALSE(cancelled.Open(factory_.CreateReference(12345, "", 0)));
    EXPECT_TRUE(cancelled.OpenError().isEmpty());
}

TEST_F(ArticleDocOpen, RecordFileIsReadUpTo255BlocksWhenTheBlockCountIsZero)
{
    // RIN 10012345 is read from 012345.rcv. Filler brings the file to 140,000 bytes, while 255
    // blocks of 512 bytes are 130,560, so the last 9,440 bytes must be left out. The real record
    // lies at the front, which is why the title can still be read from the shortened data.
    QByteArray record = articletest::currentRecord();
    record.append(QByteArray(140'000 - record.size(), 'x')); // longer than 255 blocks
    qmtest::writeFile(downloads_ + "012345.rcv", record);
    auto reference = factory_.CreateReference(10'012'345, "", 0); // the online article
    // The limit is applied when the reference carries no block count, so this has to hold for the
    // test to mean anything.
    ASSERT_EQ(reference->GetBlockCount(), 0);

    CArticleDoc doc(docServices());
    ASSERT_TRUE(doc.Open(std::move(reference))) << doc.OpenErrorDetail();
    EXPECT_EQ(doc.GetRecord()->data().size(), 255u * 512u);
    EXPECT_EQ(doc.GetTitle(), "Title");
}

TEST_F(ArticleDocOpen, DamagedDownloadedRecordGoesSoTheNextOpenFetchesItAgain)
{
    // Two kinds of damage, a record cut in half and 4,000 bytes of filler, are each tried with and
    // without a removal callback, four passes in all. With no callback the document deletes the
    // file itself; with one it leaves that to the callback. The message and the end state must be
    // the same both ways.
    QByteArray cut = articletest::currentRecord();
    cut.truncate(cut.size() / 2);
    const QString path = downloads_ + "012345.rcv";
    for (const bool withRemover : {false, true}) {
        for (const QByteArray& damaged : {cut, QByteArray(4000, '\x5a')}) {
            SCOPED_TRACE(withRemover ? "the program removes it" : "removed here");
            // Each pass writes the file again because the open before it removed it.
            qmtest::writeFile(path, damaged);
            EXPECT_FALSE(qm::OpensAsArticle(path));
            CArticleDoc::Services services = docServices();
            // The callback holds this vector by reference, so it is declared before the document
            // that keeps the callback and is destroyed after it.
            std::vector<std::uint32_t> removed;
            if (withRemover)
                services.removeDamagedDownload = [&](const CReference& item) {
                    removed.push_back(item.GetRin());
                    return QFile::remove(item.GetFilePath());
                };
            CArticleDoc doc(services);
            EXPECT_FALSE(doc.Open(factory_.CreateReference(10'012'345, "", 0)));
            EXPECT_EQ(doc.OpenError(), "The downloaded copy of this article was damaged and has "
                                       "been removed.  Open the article again to download it "
                                       "anew.");
            EXPECT_TRUE(doc.OpenErrorIsFault());
            EXPECT_FALSE(QFile::exists(path));
            // A new reference to the same article must report it as not available, the state from
            // which a later open can fetch it again.
            EXPECT_FALSE(factory_.CreateReference(10'012'345, "", 0)->IsAvailable());
            // With the callback set it is called exactly once, for this article; without it the
            // list stays empty.
            EXPECT_EQ(removed, withRemover ? std::vector<std::uint32_t>{10'012'345}
                                           : std::vector<std::uint32_t>{});
        }
    }
    // A whole record opens, and passes the download's check.
    qmtest::writeFile(path, articletest::currentRecord());
    // The same check that refused the damaged files accepts a whole record, and answers false for
    // a file that does not exist.
    EXPECT_TRUE(qm::OpensAsArticle(path));
    EXPECT_FALSE(qm::OpensAsArticle(downloads_ + "none.rcv"));
    CArticleDoc doc(docServices());
    EXPECT_TRUE(doc.Open(factory_.CreateReference(10'012'345, "", 0)));
}

TEST_F(ArticleDocOpen, MissingRecordFileAbandonsTheOpenWithTheMessage)
{
    // No record file is written here. The path is taken before the open because the reference is
    // moved into it and cannot be asked afterwards.
    auto reference = factory_.CreateReference(10'012'345, "", 0);
    const QString path = reference->GetFilePath();
    CArticleDoc doc(docServices());
    EXPECT_FALSE(doc.Open(std::move(reference)));
    EXPECT_EQ(doc.OpenError(), "Unable to access single article RCV file: " + path);
}

TEST_F(ArticleDocOpen, OnlineMediaMustBeDownloadedBeforeTheArticleOpens)
{
    // One picture is on the disc and one is online; only the online one, 11012345, may reach the
    // download callback. While the callback reports failure the article does not open at all,
    // although its own record is in the store and whole.
    ArticleDraft a;
    a.title = "With online picture";
    a.media = {{2000001, 'P', 0, "Disc picture"}, {11'012'345, 'P', 1, "Online picture"}};
    writeArticleStore(disc_, {{12345, asBytes(writeArticleRecord(a))}});

    CArticleDoc refused(docServices());
    EXPECT_FALSE(refused.Open(factory_.CreateReference(12345, "", 0)));
    EXPECT_EQ(downloads, std::vector<std::uint32_t>{11'012'345});

    downloadSucceeds = true;
    CArticleDoc fetched(docServices());
    EXPECT_TRUE(fetched.Open(factory_.CreateReference(12345, "", 0)));

    // Once the file is there, nothing is fetched.
    downloads.clear();
    // The online picture 11012345 is looked for as pc012345.grf; its presence is what counts here,
    // since two bytes of content are enough.
    qmtest::writeFile(downloads_ + "pc012345.grf", "GR");
    CArticleDoc present(docServices());
    EXPECT_TRUE(present.Open(factory_.CreateReference(12345, "", 0)));
    EXPECT_TRUE(downloads.empty());
}

TEST(ArticleRecordLoader, StoreRecordSizeLimits)
{
    // A record may be at most one byte shorter than the article buffer: kArticleBufferSize - 1
    // bytes load in full, kArticleBufferSize bytes throw. Key 3 was never written and throws the
    // same exception type, so a caller needs one handler for both.
    QTemporaryDir temp;
    const QByteArray largest(static_cast<qsizetype>(qm::kArticleBufferSize - 1), 'a');
    const QByteArray tooLarge(static_cast<qsizetype>(qm::kArticleBufferSize), 'a');
    writeArticleStore(temp.path(), {{1, largest}, {2, tooLarge}});
    // The loader is given the store's path without an extension, the common stem of the .idx and
    // .dat files.
    qm::ArticleRecordLoader loader([&] { return temp.path() + "/CompressedArticles"; });
    // Any path naming the content data file means the store.
    EXPECT_EQ(loader.LoadArticleData("/elsewhere/QM.DAT", 1, 0).size(), largest.size());
    EXPECT_THROW(loader.LoadArticleData("qm.dat", 2, 0), qm::ArticleLoadError);
    EXPECT_THROW(loader.LoadArticleData("qm.dat", 3, 0), qm::ArticleLoadError);
}

TEST(ArticleDoc, WithoutARecordEveryQueryAnswersNothing)
{
    // A document that never received a record must be safe to query. Counts, slots and RINs come
    // back as 0, and the title and string lists as no list at all, which differs from an empty
    // list: callers have to test the result before dereferencing it.
    CArticleDoc doc;
    EXPECT_FALSE(doc.IsLoaded());
    EXPECT_EQ(doc.GetSectionCount(), 0);
    EXPECT_EQ(doc.GetMediaEntryCount(), 0);
    EXPECT_EQ(doc.GetTitle(), "");
    EXPECT_FALSE(doc.GetSectionTitles());
    EXPECT_FALSE(doc.GetMediaTitles());
    EXPECT_FALSE(doc.GetMediaTitle(0));
    EXPECT_EQ(doc.GetTableEntry(0, true), nullptr);
    EXPECT_EQ(doc.GetSection(0), nullptr);
    EXPECT_EQ(doc.GetMediaRin(0), 0u);
    EXPECT_TRUE(doc.GetInlinePictureArea().empty());
    EXPECT_EQ(doc.GetTimelineOutlineSlot(), 0);
}

TEST(ArticleDoc, EarlyRecordsHalveTheMediaList)
{
    // The early record counts 7 media entries, and whole-number halving leaves 3 titles, M1 to M3.
    // The record itself still holds 4, so the document's list is the one cut to size.
    CArticleDoc doc;
    doc.Attach(ArticleControlRecord(toVector(articletest::earlyRecord())));
    EXPECT_EQ(doc.GetMediaEntryCount(), 7);
    EXPECT_EQ(*doc.GetMediaTitles(), (CArticleDoc::StringList{"M1", "M2", "M3"}));
    EXPECT_EQ(doc.GetRecord()->mediaTitles().size(), 4u);
    EXPECT_EQ(*doc.GetExtraStrings(), CArticleDoc::StringList{"xxxxx1234567890"});
    EXPECT_EQ(doc.GetTimelineOutlineSlot(), 1);
}

TEST(ArticleDoc, TableEntriesAreTranslatedAfterTheBoundTest)
{
    // The two tables carry the numbers 1 and 9, so the number of the returned entry tells which
    // table was reached. With translation, 1 means table 0; without it, 1 is the plain index of
    // the second table.
    ArticleDraft a;
    a.version = 2001;
    a.title = "Tables";
    a.sections.resize(1);
    a.tables.resize(2);
    a.tables[0].title = "first";
    a.tables[0].number = 1; // links name table 0 "1"
    a.tables[1].title = "second";
    a.tables[1].number = 9;
    CArticleDoc doc;
    doc.Attach(ArticleControlRecord(writeArticleRecord(a)));

    EXPECT_EQ(doc.GetTableEntry(2, true), nullptr); // n is compared with B first
    const auto* entry = doc.GetTableEntry(1, true);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->number, 1);
    // A successful look-up also changes the current table, so this check has to stand directly
    // after the call it belongs to: first 0, then 1 after the untranslated look-up.
    EXPECT_EQ(doc.GetCurrentTable(), 0);
    EXPECT_EQ(doc.GetTableEntry(1, false)->number, 9);
    EXPECT_EQ(doc.GetCurrentTable(), 1);
    // No map byte is 0 among the tables, but the unused slots are: the translation lands
    // past the table count and finds nothing.
    EXPECT_EQ(doc.GetTableEntry(0, true), nullptr);
    EXPECT_EQ(doc.MapSectionNumber(0), 0);
    EXPECT_EQ(*doc.GetTableTitle(1), "second");
}

TEST(ArticleDoc, TimelineOutlineSlotCountsTheLeadingMediaRowAndIconLine)
{
    struct Case {
        const char* name;
        std::vector<ArticleParagraphDraft> paragraphs;
        int slot;
    };
    // The slot is 1, plus the number of pictures in the leading media row, plus 1 for an icon line
    // after it: a row of 3 with an icon line gives 1 + 3 + 1 = 5. An inline picture before the row
    // adds nothing, so a row of 2 behind one gives 3.
    const Case cases[] = {
        {"text first", {ArticleParagraphDraft::textParagraph({{"x"}})}, 1},
        {"media row of 3", {ArticleParagraphDraft::mediaRow(0, 3)}, 4},
        {"media row and icon line",
         {ArticleParagraphDraft::mediaRow(0, 3), ArticleParagraphDraft::iconLine(4, 0)},
         5},
        {"picture then media row of 2",
         {ArticleParagraphDraft::inlinePicture(), ArticleParagraphDraft::mediaRow(0, 2)},
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArticleDraft a;
        a.title = "T";
        a.sections.resize(1);
        a.sections[0].paragraphs = c.paragraphs;
        // A paragraph that shows an inline picture needs a picture in the record to refer to; the
        // six signature bytes of a GIF are enough, as nothing is drawn here.
        if (c.paragraphs.front().kind == ArticleParagraphDraft::kInlinePicture)
            a.inlinePictures = {{'G', 'I', 'F', '8', '9', 'a'}};
        CArticleDoc doc;
        doc.Attach(ArticleControlRecord(writeArticleRecord(a)));
        EXPECT_EQ(doc.GetTimelineOutlineSlot(), c.slot);
    }
}

TEST(ArticleDoc, SaveAsTextWritesEveryParagraphButPictures)
{
    QTemporaryDir temp;
    CArticleDoc doc;
    doc.Attach(ArticleControlRecord(toVector(articletest::currentRecord())));
    const QString path = temp.path() + "/article.txt";
    // SaveAsText returns its error, so a result that tests false means success.
    ASSERT_FALSE(doc.SaveAsText(path)) << "no failure";
    // Section 1's media row has no text but still ends with its empty line; the lines end in
    // line feeds, as text files here do.
    EXPECT_EQ(readAll(path), QByteArray("Hello\n\nWorld!\n\n\n\nTL\n\n"));

    // Saving to the same path again must replace the earlier text. A section without paragraphs
    // writes nothing, not even an empty line, so only "abc" and its two line feeds remain.
    ArticleDraft a;
    a.title = "T";
    a.sections.resize(2); // the first section has no paragraphs
    a.sections[1].paragraphs = {ArticleParagraphDraft::textParagraph({{"abc"}})};
    CArticleDoc small;
    small.Attach(ArticleControlRecord(writeArticleRecord(a)));
    ASSERT_FALSE(small.SaveAsText(path));
    EXPECT_EQ(readAll(path), QByteArray("abc\n\n"));
}

TEST(ArticleDoc, SaveAsTextReportsAFailedWrite)
{
    // Two ways for the write to fail: the folders on the path do not exist and are not created,
    // and the path names a folder instead of a file. Both must come back as an error.
    QTemporaryDir temp;
    CArticleDoc doc;
    doc.Attach(ArticleControlRecord(toVector(articletest::currentRecord())));
    EXPECT_TRUE(doc.SaveAsText(temp.path() + "/no/such/folder/article.txt"));
    EXPECT_TRUE(doc.SaveAsText(temp.path())); // a folder
}

// The files under tests/article/fixtures that the qmtool tests read. They are the bytes of the
// hand-made records above; this test keeps them so, and the disabled one rewrites them.
TEST(ArticleTextFind, WholeWordsInEverySectionWithoutRegardToCase)
{
    ArticleDraft a;
    a.title = "Moons";
    a.sections.resize(2);
    // The accented letter's escape stands in a literal of its own because a hex escape takes in
    // every hex digit that follows, and the "c" of "cole" is one.
    a.sections[0].paragraphs = {
        ArticleParagraphDraft::textParagraph({{"Mars has two moons. Moonlight \xC9" "cole"}})};
    a.sections[1].paragraphs = {ArticleParagraphDraft::textParagraph({{"The MOONS, and moons."}})};
    CArticleDoc doc;
    doc.Attach(ArticleControlRecord(writeArticleRecord(a)));
    const std::string first(doc.GetSection(0)->GetText());
    const std::string second(doc.GetSection(1)->GetText());
    // The expected offsets are searched for in the section's own text. This search respects case,
    // so "MOONS" and "moons" in the second section give two different places, in the order in
    // which the hits must be listed.
    const auto at = [](const std::string& text, const char* word, std::size_t from = 0) {
        return static_cast<std::uint32_t>(text.find(word, from));
    };

    struct Case {
        const char* word;
        std::vector<CHitLocation> hits; // empty: nothing found
    };
    // A hit is section, offset and length in characters: "two moons" has length 3 + 1 + 5 = 9, one
    // hit for the whole phrase.
    const Case cases[] = {
        {"moons",
         {{0, at(first, "moons"), 5},
          {1, at(second, "MOONS"), 5},
          {1, at(second, "moons"), 5}}},
        {"moon", {}},                                   // only inside longer words
        {"\xE9" "cole", {{0, at(first, "\xC9"), 5}}}, // Windows-1252 letters fold too
        {"two moons", {{0, at(first, "two"), 9}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const auto found = qm::findWordInArticle(doc, c.word);
        // Finding nothing is reported as a null list, never as a list with no entries.
        if (c.hits.empty()) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        ASSERT_EQ(found->GetCount(), static_cast<int>(c.hits.size()));
        for (std::size_t i = 0; i < c.hits.size(); ++i)
            EXPECT_EQ(*found->GetAt(static_cast<std::uint32_t>(i)), c.hits[i]) << i;
    }
    // A word longer than a hit can mark is not looked for.
    EXPECT_EQ(qm::findWordInArticle(doc, std::string(128, 'a')), nullptr);
}

TEST(ArticleFixtures, CheckedInFilesMatchTheirRecipes)
{
    // A change to either record function makes this fail until the files are written anew by the
    // disabled test below. The path and the key 777 must agree between the two tests.
    const QString folder = qmtest::testRoot() + "/article/fixtures";
    EXPECT_EQ(readAll(folder + "/current.rcv"), articletest::currentRecord());
    qm::ArticleRecordLoader loader([&] { return folder + "/disc/CompressedArticles"; });
    EXPECT_EQ(asBytes(loader.LoadArticleData("qm.dat", 777, 0)), articletest::earlyRecord());
}

TEST(ArticleFixtures, DISABLED_WriteFixtures)
{
    // GoogleTest skips tests whose names start with DISABLED_ unless told to run them too, so an
    // ordinary run never overwrites the checked-in files.
    const QString folder = qmtest::testRoot() + "/article/fixtures";
    qmtest::writeFile(folder + "/current.rcv", articletest::currentRecord());
    writeArticleStore(folder + "/disc", {{777, articletest::earlyRecord()}});
}
