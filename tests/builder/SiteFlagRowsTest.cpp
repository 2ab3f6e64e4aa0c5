// The online site's articles in the content database's flag table.
#include "builder/SiteFlagRows.h"

#include "builder/ContentReader.h"
#include "builder/ContentRows.h"
#include "data/db/FlagSet.h"
#include "data/db/XDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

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
    EXPECT_EQ(flags.m_Description, "This article arrived online.");
    flags.Close();
    flags.SetParam(QStringLiteral("Rit"), QStringLiteral("yb001903"));
    flags.OpenSet(QString(), true);
    EXPECT_TRUE(flags.IsEOF());
}
