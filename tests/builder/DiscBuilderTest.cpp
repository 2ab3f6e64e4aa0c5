#include "builder/ContentReader.h"
#include "builder/DiscBuilder.h"
#include "builder/DiscChecker.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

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
    EXPECT_TRUE(result.problems.isEmpty()) << result.problems.join('\n').toStdString();
    const auto files = snapshot(first.path());
    EXPECT_TRUE(files.count("disc1/info_dat/CompressedMedia1.idx"));
    EXPECT_TRUE(files.count("disc2/info_dat/CompressedMedia2.dat"));
    EXPECT_FALSE(files.count(".building")) << "left its work folder behind";
    EXPECT_EQ(files, snapshot(second.path()));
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
    // A hot spot and a zoom-out that lead nowhere (the content reader would refuse them; the
    // checker must find them on the discs all the same).
    Encyclopedia book = parse("@map mp000001\ntitle: M\nbackground #ffffff\n"
                              "hotspot: 0 0 5 5 link pc000009\n");
    book.pictures.at("mp000001").zoomOut = "mp000007";
    DiscBuilder(book).build(root.path());
    DiscCheck result = check(root.path());
    ASSERT_EQ(result.problems.size(), 2) << result.problems.join('\n').toStdString();
    EXPECT_TRUE(result.problems[0].contains("hot spot leads to 1000009"));
    EXPECT_TRUE(result.problems[1].contains("zooms out to 3000007"));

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
