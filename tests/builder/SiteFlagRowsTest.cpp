// The online site's articles in the content database's flag table and among the Voze Duvizad
// items.
#include "builder/SiteFlagRows.h"

#include "builder/ContentReader.h"
#include "builder/ContentRows.h"
#include "builder/VozeDuvizadFiles.h"
#include "data/db/FlagSet.h"
#include "data/db/VozeDuvizadSets.h"
#include "data/db/XDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace qm::builder;

TEST(SiteFlagRows, EverySiteArticleIsListedWithItsFirstSentence)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(qm::kDatabaseFileName));
    writeContentDatabase(qm::content::Encyclopedia{}, path);
    const auto site = qm::content::ContentReader::readFolder(
        QDir(QStringLiteral(QM_CONTENT_ROOT)).filePath(qm::content::kSiteFolder));
    ASSERT_FALSE(site.articles.empty());
    // Articles coded by another kind (Back in Time "yb", Special Report "sy") are listed by the
    // flag-increment files instead.
    const auto sixDigit =
        std::count_if(site.articles.begin(), site.articles.end(), [](const auto& entry) {
            return entry.first < qm::content::kFirstOtherArticleKind;
        });
    ASSERT_LT(sixDigit, qsizetype(site.articles.size()));
    EXPECT_EQ(addSiteFlagRows(site, path), int(sixDigit));

    CXDatabase db;
    db.Open(path);
    CFlagSet flags(&db);
    flags.SetFilter(QStringLiteral("[RIT] = :Rit"));
    flags.SetParam(QStringLiteral("Rit"), QStringLiteral("000950"));
    flags.OpenSet(QString(), true);
    ASSERT_FALSE(flags.IsEOF());
    EXPECT_EQ(flags.m_Title, "The Comet of the Month");
    EXPECT_EQ(flags.m_Type, "OL");
    EXPECT_EQ(flags.m_Category, "PHY");
    // The first sentence without its markup.
    EXPECT_EQ(flags.m_Description, "This month's comet is Hale-Bopp, the great comet of 1997 "
                                   "and perhaps the most widely seen comet of the twentieth "
                                   "century.");
    flags.Close();
    flags.SetParam(QStringLiteral("Rit"), QStringLiteral("yb001947"));
    flags.OpenSet(QString(), true);
    EXPECT_TRUE(flags.IsEOF());
}

// Voze Duvizad's "Special Reports" choice picks them as it picks the Special Reports that
// Update Now imports, and the unfiltered list names them.
TEST(SiteFlagRows, SiteArticlesAreVozeDuvizadSpecialReports)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(qm::kDatabaseFileName));
    writeContentDatabase(qm::content::Encyclopedia{}, path);
    const int added = addSiteFlagRows(
        qm::content::ContentReader::readFolder(
            QDir(QStringLiteral(QM_CONTENT_ROOT)).filePath(qm::content::kSiteFolder)),
        path);
    ASSERT_GE(added, 2);
    EXPECT_EQ(writeVozeDuvizadTitleFile(path, dir.path()).toStdString(),
              (QDir::toNativeSeparators(dir.filePath(QString::fromLatin1(kTitleFileName))) +
               QStringLiteral(": %1 titles").arg(added))
                  .toStdString());

    CXDatabase db;
    db.Open(path);
    CVozeDuvizadStatsSet stats(&db);
    stats.SetContent(9); // Special Reports
    stats.OpenSet(QString(), true);
    ASSERT_FALSE(stats.IsEOF());
    const int count = stats.GetCategoryCount(0);
    EXPECT_EQ(count, added);
    CVozeDuvizadRandomSet pick(&db);
    pick.SetContent(9);
    pick.SetRange(0, count - 1);
    pick.OpenSet(QString(), true);
    std::set<QString> picked;
    for (; !pick.IsEOF(); pick.MoveNext())
        picked.insert(pick.m_RinCode + QLatin1Char(' ') + pick.m_Title);
    EXPECT_EQ(picked.size(), std::size_t(added));
    // The online article's number, which opens the article the site serves.
    EXPECT_TRUE(picked.count(QStringLiteral("10000950 The Comet of the Month")));
    EXPECT_TRUE(picked.count(QStringLiteral("10000951 Spotlight: The Night Sky This Month")));

    QStringList problems, summary;
    checkVozeDuvizad(path, dir.path(), problems, summary);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

// The Back in Time page offers "yearly events from 1922 to the present": each Back in Time item
// of the site's flag-increment files (type OC) is of such a year, the one its title names, and
// its article tells of that year.
TEST(SiteFlagRows, BackInTimeItemsAreOfTheYearsThePageCovers)
{
    const QDir updates(QDir(QStringLiteral(QM_CONTENT_ROOT)).filePath(qm::content::kSiteFolder) +
                       QStringLiteral("/updates"));
    const auto site = qm::content::ContentReader::readFolder(
        QDir(QStringLiteral(QM_CONTENT_ROOT)).filePath(qm::content::kSiteFolder));
    int items = 0;
    for (const QString& name : updates.entryList({QStringLiteral("flg*.inc")}, QDir::Files)) {
        QFile file(updates.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << name.toStdString();
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            const QStringList fields = line.split(u'|');
            if (fields.size() < 6 || fields[0] != QLatin1String("+") ||
                fields[5] != QLatin1String("OC"))
                continue;
            ++items;
            SCOPED_TRACE(line.toStdString());
            const int year = fields[3].toInt();
            EXPECT_GE(year, 1922);
            EXPECT_LE(year, 2002);
            EXPECT_TRUE(fields[2].endsWith(QStringLiteral(" (%1)").arg(year)));
            // The article the item downloads, "yb" and its number.
            const auto article =
                std::find_if(site.articles.begin(), site.articles.end(), [&](const auto& entry) {
                    return entry.second.title == fields[2].toStdString();
                });
            ASSERT_NE(article, site.articles.end());
            const std::string words = [&] {
                std::string all;
                for (const auto& section : article->second.sections)
                    for (const auto& paragraph : section.paragraphs)
                        all += paragraph.body.text + ' ';
                return all;
            }();
            EXPECT_NE(words.find(std::to_string(year)), std::string::npos);
        }
    }
    EXPECT_GE(items, 4);
}
