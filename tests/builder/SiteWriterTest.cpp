// The sample online site: its update list and the month-in-brief files with their pictures.
#include "builder/SiteWriter.h"

#include "builder/ContentReader.h"
#include "online/MonthInBrief.h"
#include "ui/GifDecoder.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qm::builder;

TEST(SiteWriter, ListsEveryMonthPictureAndTheNewestVersionOnly)
{
    QTemporaryDir updates;
    QTemporaryDir out;
    for (const char* name : {"mb200211.001", "mb200212.001", "up200301.001", "up200301.002"}) {
        QFile file(QDir(updates.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(name).startsWith("mb") ? "; month\npic.gif\n03|An event.\n" : "x\n");
    }
    const QString site = QDir(out.path()).filePath(QStringLiteral("site"));
    writeSampleSite(qm::content::Encyclopedia{}, updates.path(), site);

    QFile list(QDir(site).filePath(QStringLiteral("online.upd")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QByteArray text = list.readAll();
    EXPECT_TRUE(text.contains("MBGIF:pic200211.gif|pic200212.gif\r\n")) << text.constData();
    EXPECT_TRUE(text.contains("UP:up200301.002\r\n")) << text.constData();

    // The month file reads back with its checksum; its picture decodes and differs by month.
    const qm::MonthFileContent month = qm::ReadMonthFile(site, 2002, 11);
    ASSERT_EQ(month.status, qm::MonthFileContent::Status::Ok);
    ASSERT_EQ(month.events.size(), 1u);
    QByteArray pictures[2];
    for (int i = 0; i < 2; ++i) {
        QFile gif(QDir(site).filePath(i == 0 ? QStringLiteral("pic200211.gif")
                                             : QStringLiteral("pic200212.gif")));
        ASSERT_TRUE(gif.open(QIODevice::ReadOnly));
        pictures[i] = gif.readAll();
        const qm::GifResult decoded = qm::decodeGif(pictures[i].constData(), pictures[i].size());
        ASSERT_EQ(decoded.status, qm::GifStatus::Ok);
        EXPECT_EQ(decoded.image.width, 140);
    }
    EXPECT_NE(pictures[0], pictures[1]);
}

// Every article row of the sample site's flag-increment files (Back in Time "OC", Special
// Report "OL") has its article served under its code, filed under the same subject, which is
// one of the reader's; a served article coded by such a kind has a row.
TEST(SiteWriter, TheSampleSiteServesEveryArticleItsFlagFilesList)
{
    const QDir content(QStringLiteral(QM_CONTENT_ROOT));
    const auto site = qm::content::ContentReader::readFolder(content.filePath("site"));
    const QDir updates(content.filePath(QStringLiteral("site/updates")));
    QTemporaryDir out;
    writeSampleSite(site, updates.path(), out.path());

    const QSet<QString> subjects = {"GEO", "HIS", "HUM", "IND", "LIF", "PHY", "REC", "SOC"};
    QSet<std::uint32_t> listed;
    for (const QString& name : updates.entryList({QStringLiteral("flg*.inc")})) {
        QFile file(updates.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        while (!file.atEnd()) {
            const QStringList fields = QString::fromLatin1(file.readLine()).trimmed().split('|');
            if (fields.size() < 7 || fields[0] != "+")
                continue;
            SCOPED_TRACE(fields[1].toStdString());
            EXPECT_TRUE(subjects.contains(fields[6])) << fields[6].toStdString();
            if (fields[5] != "OC" && fields[5] != "OL")
                continue;
            EXPECT_TRUE(QFile::exists(QDir(out.path()).filePath(fields[1] + ".rcv")));
            const std::uint32_t rin = qm::content::rinOf(fields[1].toStdString());
            listed.insert(rin);
            ASSERT_EQ(site.articles.count(rin), 1u);
            EXPECT_EQ(site.articles.at(rin).category, fields[6].toStdString());
        }
    }
    for (const auto& [number, article] : site.articles) {
        if (number >= qm::content::kFirstOtherArticleKind) {
            EXPECT_TRUE(listed.contains(number)) << article.title;
        }
    }
}
