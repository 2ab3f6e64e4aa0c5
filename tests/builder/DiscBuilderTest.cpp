#include "builder/DiscBuilder.h"

#include "builder/ArticleRecords.h"
#include "builder/ContentReader.h"
#include "builder/DiscChecker.h"
#include "builder/GrRecordWriter.h"
#include "builder/StoreWriter.h"
#include "builder/generated/GeneratedTier.h"
#include "support/TestData.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace qm::builder;
using qm::content::ContentReader;
using qm::content::Encyclopedia;

namespace {

// Every file below `root` with its bytes, by relative path.
std::map<QString, QByteArray> snapshot(const QString& root)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        files[QDir(root).relativeFilePath(path)] = f.readAll();
    }
    return files;
}

DiscCheck check(const QString& root)
{
    return checkDiscs(DiscBuilder::dataFolder(root, 1), DiscBuilder::dataFolder(root, 2));
}

Encyclopedia parse(std::string_view text)
{
    Encyclopedia book;
    ContentReader::parse(text, "t.txt", book);
    return book;
}

} // namespace

// The README's discs: built from content/, sound by the checker, and the same bytes every time.
TEST(DiscBuilder, SampleDiscsAreSoundAndReproducible)
{
    const Encyclopedia book = ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
    QTemporaryDir first, second;
    DiscBuilder(book).build(first.path());
    DiscBuilder(book).build(second.path());

    const DiscCheck result = check(first.path());
    EXPECT_TRUE(result.findings().isEmpty()) << result.findings().join('\n').toStdString();
    const auto files = snapshot(first.path());
    EXPECT_TRUE(files.count("disc1/info_dat/CompressedArticles.idx"));
    EXPECT_TRUE(files.count("disc1/info_dat/qm03d2.mdb"));
    EXPECT_TRUE(files.count("disc1/info_dat/CompressedMedia1.idx"));
    EXPECT_TRUE(files.count("disc2/info_dat/CompressedMedia2.dat"));
    for (const char* name : {"KWMST.NDX", "OCCURENC.LST", "dropword.lst", "TITLELNK.DAT",
                             "ROM_LINK.DAT", "MASTER.NDX", "SSUBJECT.NDX"})
        EXPECT_TRUE(files.count(QStringLiteral("disc1/info_dat/") + name)) << name;
    EXPECT_FALSE(files.count(".building")) << "left its work folder behind";
    EXPECT_EQ(files, snapshot(second.path()));
}

// With a generated tier (from small data) beside them: still sound, still the same bytes.
TEST(DiscBuilder, DiscsWithTheGeneratedTierAreSoundAndReproducible)
{
    const QString data = qmtest::testRoot() + QStringLiteral("/builder/fixtures/generated");
    auto build = [&data](const QString& root) {
        Encyclopedia book = ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
        const auto tier = qm::generated::addGeneratedTier(
            book, {data, data, data + QStringLiteral("/elements.dict"), {}});
        EXPECT_EQ(tier.counts.total, 11);
        DiscBuilder(book).build(root);
    };
    QTemporaryDir first, second;
    build(first.path());
    build(second.path());
    const DiscCheck result = check(first.path());
    EXPECT_TRUE(result.findings().isEmpty()) << result.findings().join('\n').toStdString();
    EXPECT_EQ(snapshot(first.path()), snapshot(second.path()));
}

// An output folder named relative to the working folder gets its discs.
TEST(DiscBuilder, BuildsIntoARelativeFolder)
{
    QTemporaryDir work;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    const Encyclopedia book = parse("@picture pc000001\ntitle: P\nbackground #ffffff\n");
    EXPECT_NO_THROW(DiscBuilder(book).build(QStringLiteral("discs")));
    QDir::setCurrent(before);
    EXPECT_TRUE(QFileInfo::exists(DiscBuilder::dataFolder(work.filePath("discs"), 1)));
    EXPECT_FALSE(QFileInfo::exists(work.filePath("discs/.building")));
}

// A build that fails leaves the discs that were there before.
TEST(DiscBuilder, FailedBuildKeepsTheOldDiscs)
{
    QTemporaryDir root;
    const Encyclopedia good = parse("@picture pc000001\ntitle: P\nbackground #ffffff\n");
    DiscBuilder(good).build(root.path());
    const auto before = snapshot(root.path());

    // A picture record holds at most 19 caption texts.
    std::string tooMany = "@picture pc000002\ntitle: Q\nbackground #ffffff\n";
    for (int i = 0; i < 20; ++i)
        tooMany += "hotspot: 0 0 5 5 caption text " + std::to_string(i) + "\n";
    EXPECT_ANY_THROW(DiscBuilder(parse(tooMany)).build(root.path()));
    EXPECT_EQ(snapshot(root.path()), before);
}

TEST(DiscChecker, ReportsFaultsOfTheDiscs)
{
    QTemporaryDir root;
    // Things that lead nowhere: the content reader would refuse them; the checker must find
    // them on the discs all the same.
    Encyclopedia book = parse("@article 000001\ntitle: A\ncategory: GEO\nrelated: 000002\n"
                              "= S\nSee [[000002#s|there]].\n!media mp000001\n"
                              "@article 000002\ntitle: B\ncategory: GEO\n= S {#s}\nText.\n"
                              "@map mp000001\ntitle: M\nbackground #ffffff\n"
                              "hotspot: 0 0 5 5 link pc000009\n");
    book.pictures.at("mp000001").zoomOut = "mp000007";
    DiscBuilder(book).build(root.path());
    // The article store again, without article 2.
    StoreWriter articles;
    articles.addRecord(1, writeArticleRecord(articleDraft(book.articles.at(1), book, {})));
    ASSERT_TRUE(articles.write(DiscBuilder::dataFolder(root.path(), 1) + "/CompressedArticles"));

    DiscCheck result = check(root.path());
    // Each reference to what is not there, once, and the database rows and title links of the
    // article taken off the disc; the tiny discs have no menu articles.
    QStringList findings = result.findings().filter(QRegularExpression("^(?!menu item)"));
    findings.sort();
    EXPECT_EQ(
        findings.join('\n').toStdString(),
        QStringList({
                        "TITLELNK.DAT: title 2 names 0000002, which is on no disc",
                        "Voze Duvizad item in [Voze Duvizad Data] \"B\": 0000002 leads nowhere",
                        "article link in article 0000001: qm://000002(1) leads nowhere",
                        "browsing list title in Jlshow.dat line 2: 0000002 leads nowhere",
                        "first line in [First Line]: 0000002 leads nowhere",
                        "hot spot in CompressedMedia1 record 3000001: 1000009 leads nowhere",
                        "related article in article 0000001: qm://000002 leads nowhere",
                        "zoom-out map in CompressedMedia1 record 3000001: 3000007 leads nowhere",
                    })
            .join('\n')
            .toStdString());

    // Database rows that name items which are not there, or not of their kind.
    {
        const QString path = DiscBuilder::dataFolder(root.path(), 1) + "/qm03d2.mdb";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO [First Line] ([Rin Code], [First Line]) "
                               "VALUES ('1000123', 'gone');"
                               "UPDATE [Voze Duvizad Data] SET [Content] = 'Map' "
                               "WHERE [Rin Code] = '0000001';",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const QString all = check(root.path()).findings().join('\n');
    EXPECT_TRUE(all.contains("first line in [First Line]: 1000123 leads nowhere"));
    EXPECT_TRUE(all.contains("Voze Duvizad item in [Voze Duvizad Data] \"A\": 0000001 is no Map"));

    // A damaged data file: every record fails to load.
    QFile dat(DiscBuilder::dataFolder(root.path(), 1) + "/CompressedMedia1.dat");
    ASSERT_TRUE(dat.open(QIODevice::ReadWrite));
    dat.resize(40);
    dat.close();
    result = check(root.path());
    EXPECT_TRUE(result.problems.join('\n').contains("does not load") ||
                result.problems.join('\n').contains("does not read"))
        << result.problems.join('\n').toStdString();

    // A missing store.
    QFile::remove(DiscBuilder::dataFolder(root.path(), 2) + "/CompressedMedia2.idx");
    result = check(root.path());
    EXPECT_TRUE(result.problems.join('\n').contains("CompressedMedia2"));
}

// Groups and overlay lists whose members are missing, and two sounds of one folder whose RINs
// give them one media file name.
TEST(DiscChecker, ReportsGroupsThatLeadNowhereAndSharedMediaFileNames)
{
    QTemporaryDir root;
    Encyclopedia book = parse("@article 000001\ntitle: A\ncategory: GEO\n= S\nText.\n"
                              "@map mp000001\ntitle: M\nbackground #ffffff\n");
    DiscBuilder(book).build(root.path());

    // Disc 2's media store again, with a map and three sounds.
    StoreWriter media;
    GrRecord map;
    map.rin = 3'000'002;
    map.itemLists = {{0, {{"A", 1}, {"Gone", 1'000'404}}}, {0, {{"M", 3'000'001}}}};
    map.overlays = {{0, 0, 32, 0}, {0, 0, 1, 1}, {0, 0, 16, 5}};
    for (const std::uint32_t rin : {3'000'002u, 6'012'345u, 6'022'345u, 6'012'346u}) {
        GrRecord record = rin == map.rin ? map : GrRecord{};
        record.rin = rin;
        ASSERT_TRUE(media.addRecord(rin, buildGrRecord(record)));
    }
    ASSERT_TRUE(media.write(DiscBuilder::dataFolder(root.path(), 2) + "/CompressedMedia2"));

    const QString all = check(root.path()).findings().join('\n');
    EXPECT_TRUE(all.contains(
        "group in CompressedMedia2 record 3000002, GROUP list 0: 1000404 leads nowhere"))
        << all.toStdString();
    EXPECT_FALSE(all.contains(": 0000001 ")) << all.toStdString();
    EXPECT_FALSE(all.contains(": 3000001 ")) << all.toStdString();
    EXPECT_TRUE(all.contains(
        "overlay in CompressedMedia2 record 3000002: TRA_OLAY list 5 is no list of the record"))
        << all.toStdString();
    EXPECT_TRUE(all.contains("record 6022345: media file AU002345.mov is also the file of 6012345"))
        << all.toStdString();
    EXPECT_FALSE(all.contains("AU002346.mov")) << all.toStdString();
}

// The search files of disc 1: a RIN link table that misdescribes or leaves out items, and
// index files that do not open.
TEST(DiscChecker, ReportsFaultsOfTheSearchFiles)
{
    QTemporaryDir root;
    const Encyclopedia book = parse("@article 000001\ntitle: A\ncategory: GEO\n= S\nText.\n"
                                    "@map mp000001\ntitle: M\ndisc: 2\nbackground #ffffff\n");
    DiscBuilder(book).build(root.path());
    const QString data = DiscBuilder::dataFolder(root.path(), 1);
    EXPECT_TRUE(check(root.path()).problems.isEmpty());

    // Article 1 as a picture, the map on the wrong disc, the article range's record missing.
    qmtest::writeFile(data + "/ROM_LINK.DAT", "1|1|3|0|1|0|0\r\n2000461|0|3|0|1|0|0\r\n"
                                              "3000001|1|6|0|1|0|0\r\n3000258|0|6|0|1|0|0\r\n"
                                              "4010010|0|1|0|1|0|0\r\n4020019|0|2|0|1|0|0\r\n");
    QString all = check(root.path()).problems.join('\n');
    EXPECT_TRUE(all.contains("ROM_LINK.DAT: 0000001 has kind 3 on disc 1, not kind 0 on disc 1"))
        << all.toStdString();
    EXPECT_TRUE(all.contains("ROM_LINK.DAT: 3000001 has kind 6 on disc 1, not kind 6 on disc 2"));
    EXPECT_TRUE(all.contains("ROM_LINK.DAT: no record for 0000020, which stands for its range"));

    ASSERT_TRUE(QFile::remove(data + "/MASTER.NDX"));
    ASSERT_TRUE(QFile::remove(data + "/KWMST.NDX"));
    all = check(root.path()).problems.join('\n');
    EXPECT_TRUE(all.contains("the subject index does not open")) << all.toStdString();
    EXPECT_TRUE(all.contains("the keyword index, TITLELNK.DAT or ROM_LINK.DAT does not open"));
}
