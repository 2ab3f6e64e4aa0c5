// The whole-disc reference check on small discs and a small site: sound as built, and one
// dangling reference of each kind found, named and alone.

#include "builder/ReferenceCheck.h"

#include "builder/ContentReader.h"
#include "builder/DiscBuilder.h"
#include "builder/SiteFlagRows.h"
#include "builder/SiteWriter.h"
#include "builder/StoreWriter.h"
#include "data/db/SqlStatement.h"
#include "data/db/XDatabase.h"
#include "data/store/CompressedStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace qm::builder;
using qm::content::ContentReader;
using qm::content::Encyclopedia;

namespace {

constexpr char kDiscText[] = R"(@article 000101
title: Mars
category: PHY
related: 000102

= Mars
The fourth planet has two moons; the [[199999|welcome page]] tells more.

@article 000102
title: Phobos
category: PHY

= Phobos
A small moon.

@article 199999
title: Welcome
category: HUM

= Welcome
Nothing else could be shown.
)";

constexpr char kContributorsText[] = R"(
@article 90000%1
title: Contributors %1
category: HUM

= Contributors
The people who wrote page %1.
)";

constexpr char kSiteText[] = R"(@article 000950
title: The Comet of the Month
category: PHY
extra: 000101

= Comet
A comet came by.
)";

// The update files of the site, as content/site/updates holds them.
const std::map<QString, QByteArray> kUpdates = {
    {"flg00001.inc", "; Back in Time\n"
                     "+|yb001903|Flight (1903)|1903|20030101|OC|HIS|The first flight| |000101\n"},
    {"mb200301.001", "; The Month in Brief, January 2003\npic200301.gif\n05|Frost on Mars.\n"},
    {"up200301.001", "; January 2003\nMars|000101|up000104\n\nup000104|Frost|The caps grew.\n"},
};

struct Sources {
    std::string disc;
    std::string site = kSiteText;
    std::map<QString, QByteArray> updates = kUpdates;
};

Sources soundSources()
{
    Sources sources{kDiscText};
    for (int page = 1; page <= 4; ++page)
        sources.disc += QString::fromLatin1(kContributorsText).arg(page).toStdString();
    return sources;
}

Encyclopedia parse(const std::string& text)
{
    Encyclopedia book;
    ContentReader::parse(text, "t.txt", book);
    return book;
}

// Builds the discs and the site under `root` as qmbuild does. The site serves the Back in Time
// article of the flag-increment file as a copy of its own article.
void build(const Sources& sources, const QString& root)
{
    const Encyclopedia book = parse(sources.disc);
    DiscBuilder(book).build(root);
    const Encyclopedia site = parse(sources.site);
    addSiteFlagRows(site, QDir(DiscBuilder::dataFolder(root, 1)).filePath(qm::kDatabaseFileName));
    const QDir updates(root + QStringLiteral("/updates"));
    updates.mkpath(QStringLiteral("."));
    for (const auto& [name, text] : sources.updates) {
        QFile file(updates.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    const QString siteFolder = root + QStringLiteral("/site");
    writeSampleSite(site, updates.path(), siteFolder);
    QFile::copy(siteFolder + QStringLiteral("/000950.rcv"),
                siteFolder + QStringLiteral("/yb001903.rcv"));
}

ReferenceCheck check(const QString& root)
{
    return checkReferences(DiscBuilder::dataFolder(root, 1), DiscBuilder::dataFolder(root, 2),
                           root + QStringLiteral("/site"));
}

void runSql(const QString& root, const char* sql)
{
    CXDatabase db;
    db.Open(QDir(DiscBuilder::dataFolder(root, 1)).filePath(qm::kDatabaseFileName));
    qm::execSql(db.Handle(), QString::fromLatin1(sql));
}

// Replaces `from` by `to` (of the same length) in every article record of disc 1.
void spoilRecords(const QString& root, const QByteArray& from, const QByteArray& to)
{
    const QString base = QDir(DiscBuilder::dataFolder(root, 1)).filePath("CompressedArticles");
    StoreWriter writer;
    {
        const CCompressedStore store(base);
        for (const auto& entry : store.Entries()) {
            const auto record = store.Lookup(static_cast<std::uint32_t>(entry.key));
            ASSERT_TRUE(record);
            QByteArray bytes(reinterpret_cast<const char*>(record->data()),
                             qsizetype(record->size()));
            bytes.replace(from, to);
            writer.addRecord(static_cast<std::uint32_t>(entry.key),
                             std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                       std::size_t(bytes.size())));
        }
    }
    ASSERT_TRUE(writer.write(base));
}

void append(const QString& path, const char* text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(text);
}

// One spoiled reference: a text of the sources replaced before the build ("disc", "site" or
// an update file's name), or after it the bytes of the article records ("record"; the builder
// refuses a link that leads nowhere), an SQL statement run on disc 1's database or a text
// appended to a built file.
struct Spoil {
    const char* name;
    ReferenceKind kind;
    const char* source;
    const char* from;
    const char* to;
    const char* sql;
    const char* appendTo;
    const char* where;
    const char* target;
};

const Spoil kSpoils[] = {
    {"menu item", ReferenceKind::MenuItem, "disc", "@article 900004", "@article 000104", nullptr,
     nullptr, "Help > Contributors, page 4", "0900004"},
    {"article link", ReferenceKind::ArticleLink, "record", "qm://199999", "qm://199977", nullptr,
     nullptr, "article 0000101", "qm://199977"},
    {"related article", ReferenceKind::RelatedArticle, "record", "qm://000102", "qm://000178",
     nullptr, nullptr, "article 0000101", "qm://000178"},
    {"Voze Duvizad item", ReferenceKind::VozeDuvizadItem, nullptr, nullptr, nullptr,
     "INSERT INTO [Voze Duvizad Data] ([Title], [Rin Code], [Category], [Content]) "
     "VALUES ('Gone', '0000177', 'PHY', 'Artcl')",
     nullptr, "[Voze Duvizad Data] \"Gone\"", "0000177"},
    {"browsing list", ReferenceKind::BrowsingList, nullptr, nullptr, nullptr, nullptr,
     "disc1/info_dat/Jlshow.dat", "Jlshow.dat line 8", "0000177"},
    {"timeline", ReferenceKind::Timeline, nullptr, nullptr, nullptr,
     "INSERT INTO [Timelines] VALUES (0, 'Lost', 177, 'Gone')", nullptr, "[Timelines] 0000000",
     "0000177"},
    {"first line", ReferenceKind::FirstLine, nullptr, nullptr, nullptr,
     "INSERT INTO [First Line] VALUES ('0000177', 'Gone.')", nullptr, "[First Line]", "0000177"},
    {"era item", ReferenceKind::TimeFrameEra, nullptr, nullptr, nullptr, nullptr,
     "disc1/info_dat/ERASORT.dat", "ERASORT.dat line 5", "177"},
    {"online item", ReferenceKind::OnlineItem, nullptr, nullptr, nullptr,
     "INSERT INTO [Flag File] ([RIT], [Type], [Category]) VALUES ('sy000009', 'OL', 'PHY')",
     nullptr, "[Flag File] sy000009", "sy000009.rcv"},
    {"online list", ReferenceKind::OnlineList, nullptr, nullptr, nullptr,
     "INSERT INTO [Flag File MTL] VALUES ('000177', '000950')", nullptr,
     "[Flag File MTL] 000177 -> 000950", "000177"},
    {"update list", ReferenceKind::UpdateList, nullptr, nullptr, nullptr, nullptr,
     "site/online.upd", "online.upd SO", "so209901.001"},
    {"flag-increment item", ReferenceKind::FlagIncrement, "flg00001.inc", "|yb001903|",
     "|yb001999|", nullptr, nullptr, "flg00001.inc line 2", "yb001999.rcv"},
    {"flag-increment lister", ReferenceKind::FlagIncrement, "flg00001.inc", "| |000101",
     "| |000177", nullptr, nullptr, "flg00001.inc line 2", "000177"},
    {"month picture", ReferenceKind::MonthFile, "mb200301.001", "pic200301.gif", "pic209901.gif",
     nullptr, nullptr, "mb200301.001", "pic209901.gif"},
    {"update article", ReferenceKind::MonthFile, "up200301.001", "Mars|000101", "Mars|000177",
     nullptr, nullptr, "up200301.001 line 2", "000177"},
    {"flag category", ReferenceKind::Category, "flg00001.inc", "|OC|HIS|", "|OC|SCI|", nullptr,
     nullptr, "flg00001.inc line 2", "SCI"},
    {"item category", ReferenceKind::Category, nullptr, nullptr, nullptr,
     "UPDATE [Voze Duvizad Data] SET [Category] = 'SCI' WHERE [Title] = 'Phobos'", nullptr,
     "[Voze Duvizad Data] \"Phobos\"", "SCI"},
};

void replace(std::string& text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

} // namespace

TEST(ReferenceCheck, SoundDiscsAndSiteLeaveNothingDangling)
{
    QTemporaryDir root;
    build(soundSources(), root.path());
    const ReferenceCheck result = check(root.path());
    EXPECT_TRUE(result.dangling.empty()) << result.dangling.front().text().toStdString();
    EXPECT_TRUE(result.problems.isEmpty());
}

TEST(ReferenceCheck, EachDanglingReferenceIsNamed)
{
    for (const Spoil& spoil : kSpoils) {
        SCOPED_TRACE(spoil.name);
        Sources sources = soundSources();
        const std::string source = spoil.source ? spoil.source : "";
        if (!source.empty() && source != "record") {
            if (source == "disc")
                replace(sources.disc, spoil.from, spoil.to);
            else if (source == "site")
                replace(sources.site, spoil.from, spoil.to);
            else
                sources.updates[QString::fromLatin1(spoil.source)].replace(spoil.from, spoil.to);
        }
        QTemporaryDir root;
        build(sources, root.path());
        if (source == "record")
            spoilRecords(root.path(), spoil.from, spoil.to);
        if (spoil.sql)
            runSql(root.path(), spoil.sql);
        if (spoil.appendTo)
            append(root.path() + u'/' + QLatin1String(spoil.appendTo),
                   spoil.kind == ReferenceKind::UpdateList     ? "SO:so209901.001\r\n"
                   : spoil.kind == ReferenceKind::BrowsingList ? "PHY\t0000177\t1\tGone\n"
                                                               : "[Lost]\r\n177|Gone\r\n");
        const ReferenceCheck result = check(root.path());
        const DanglingReference expected{spoil.kind, QString::fromUtf8(spoil.where),
                                         QString::fromLatin1(spoil.target)};
        ASSERT_EQ(result.dangling.size(), 1u)
            << (result.dangling.empty() ? std::string() : result.dangling[0].text().toStdString());
        EXPECT_EQ(result.dangling[0].text().toStdString(), expected.text().toStdString());
    }
}

TEST(ReferenceCheck, FindingsNameKindPlaceAndTarget)
{
    EXPECT_EQ((DanglingReference{ReferenceKind::MenuItem, "Help > Contributors, page 1", "0900001"}
                   .text()),
              QStringLiteral("menu item in Help > Contributors, page 1: 0900001 leads nowhere"));
    EXPECT_EQ((DanglingReference{ReferenceKind::Category, "flg00001.inc line 2", "SCI"}.text()),
              QStringLiteral("category in flg00001.inc line 2: SCI is no category the reader "
                             "knows"));
}
