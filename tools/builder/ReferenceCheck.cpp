#include "builder/ReferenceCheck.h"

#include "article/ArticleControlRecord.h"
#include "builder/TimeFrameFiles.h"
#include "data/db/DatabaseError.h"
#include "data/db/SqlStatement.h"
#include "data/db/VozeDuvizadSets.h"
#include "data/db/XDatabase.h"
#include "data/rin/Rin.h"
#include "data/store/CompressedStore.h"
#include "platform/ByteReader.h"

#include <QDir>
#include <QFile>
#include <map>
#include <memory>
#include <set>
#include <sqlite3.h>

namespace qm::builder {
namespace {

struct KindName {
    ReferenceKind kind;
    const char* name;
};

constexpr KindName kKindNames[] = {
    {ReferenceKind::MenuItem, "menu item"},
    {ReferenceKind::ArticleLink, "article link"},
    {ReferenceKind::RelatedArticle, "related article"},
    {ReferenceKind::VozeDuvizadItem, "Voze Duvizad item"},
    {ReferenceKind::BrowsingList, "browsing list title"},
    {ReferenceKind::Timeline, "timeline"},
    {ReferenceKind::FirstLine, "first line"},
    {ReferenceKind::TimeFrameEra, "Time Frame era item"},
    {ReferenceKind::OnlineItem, "online item"},
    {ReferenceKind::OnlineList, "online list"},
    {ReferenceKind::UpdateList, "update list entry"},
    {ReferenceKind::FlagIncrement, "flag-increment item"},
    {ReferenceKind::MonthFile, "update file reference"},
    {ReferenceKind::Category, "category"},
};

// The RINs the reader's menus open whatever the content.
struct MenuItem {
    std::uint32_t rin;
    const char* where;
};
constexpr MenuItem kMenuItems[] = {
    {199999, "the fallback article"},        {900001, "Help > Contributors, page 1"},
    {900002, "Help > Contributors, page 2"}, {900003, "Help > Contributors, page 3"},
    {900004, "Help > Contributors, page 4"},
};

constexpr auto kArticleStore = "CompressedArticles";
constexpr const char* kMediaStores[] = {"CompressedMedia1", "CompressedMedia2"};
constexpr auto kUpdateList = "online.upd";
// The title files of the browsing features beside the database: "CODE<tab>RIN<tab>...".
constexpr const char* kTitleFiles[] = {"Jlshow.dat", "Jlookcd1.dat", "Jlookcd2.dat"};
constexpr int kTimelineOrdinal = 10;

QString rinText(std::uint32_t rin)
{
    return QStringLiteral("%1").arg(rin, 7, 10, QLatin1Char('0'));
}

// The lines of a text file without their line ends, comments, blank lines kept as empty.
QStringList fileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

bool isCommentOrTrailer(const QString& line)
{
    return line.startsWith(QLatin1Char(';')) ||
           line.startsWith(QLatin1String("checksum"), Qt::CaseInsensitive);
}

class ReferenceChecker {
public:
    ReferenceChecker(const QString& disc1, const QString& disc2, const QString& site)
        : folders_{disc1, disc2}
        , site_(site)
    {
    }

    ReferenceCheck run()
    {
        readStores();
        openDatabase();
        for (const MenuItem& item : kMenuItems)
            follow(ReferenceKind::MenuItem, QString::fromLatin1(item.where), rinText(item.rin),
                   opens(item.rin));
        followArticles();
        if (db_) {
            followItemTables();
            followOnlineTables();
        }
        followEraFile();
        followTitleFiles();
        if (!site_.isEmpty()) {
            followUpdateList();
            followUpdateFiles();
        }
        QStringList counts;
        for (const KindName& k : kKindNames)
            counts << QStringLiteral("%1 %2").arg(followed_[k.kind]).arg(QLatin1String(k.name));
        result_.summary << QStringLiteral("references followed: ") +
                               counts.join(QLatin1String(", "));
        return std::move(result_);
    }

private:
    void follow(ReferenceKind kind, const QString& where, const QString& target, bool opens)
    {
        ++followed_[kind];
        if (!opens)
            result_.dangling.push_back({kind, where, target});
    }

    void category(const QString& where, const QString& code)
    {
        follow(ReferenceKind::Category, where, code, VozeDuvizadCategoryIndex(code) > 0);
    }

    bool servedBySite(const QString& name) const { return siteFiles_.count(name.toLower()) > 0; }

    // An article, timeline or media item on a disc, or an online item the site serves.
    bool opens(std::uint32_t rin) const
    {
        try {
            const CRin item(rin);
            if (item.IsOnlineItem())
                return !site_.isEmpty() && servedBySite(QString::fromStdString(item.GetFileCode()) +
                                                        (item.IsArticle() ? QLatin1String(".rcv")
                                                                          : QLatin1String(".grf")));
            if (item.IsArticle())
                return articles_.count(rin) > 0;
            if (item.GetTypeOrdinal() == kTimelineOrdinal)
                return timelines_.count(rin) > 0;
            return media_.count(rin) > 0;
        } catch (const CRinException&) {
            return false;
        }
    }

    // A six-digit article code, as the update files and [Flag File MTL] name articles.
    bool isArticleCode(const QString& code) const
    {
        bool ok = false;
        const std::uint32_t number = code.toUInt(&ok);
        return ok && code.size() == 6 && articles_.count(number) > 0;
    }

    void readStores()
    {
        const auto keys = [](const QString& base, std::set<std::uint32_t>& into) {
            const CCompressedStore store(base);
            for (const auto& entry : store.Entries())
                into.insert(static_cast<std::uint32_t>(entry.key));
        };
        keys(QDir(folders_[0]).filePath(QString::fromLatin1(kArticleStore)), articles_);
        for (int disc = 0; disc < 2; ++disc)
            keys(
                QDir(folders_[std::size_t(disc)]).filePath(QString::fromLatin1(kMediaStores[disc])),
                media_);
        if (!site_.isEmpty())
            for (const QString& name : QDir(site_).entryList(QDir::Files))
                siteFiles_.insert(name.toLower());
    }

    void followArticles()
    {
        const CCompressedStore store(
            QDir(folders_[0]).filePath(QString::fromLatin1(kArticleStore)));
        for (const auto& entry : store.Entries()) {
            const auto rin = static_cast<std::uint32_t>(entry.key);
            auto bytes = store.Lookup(rin);
            if (!bytes)
                continue; // the disc check reports a record that does not read
            const QString where = QStringLiteral("article %1").arg(rinText(rin));
            try {
                const ArticleControlRecord record(std::move(*bytes), where.toStdString());
                for (const std::string_view target : record.linkTargets())
                    followLink(ReferenceKind::ArticleLink, where, target);
                for (const std::string_view target : record.relatedLinks())
                    followLink(ReferenceKind::RelatedArticle, where, target);
            } catch (const qm::FormatError&) {
                // reported by the disc check
            }
        }
    }

    // "qm://NNNNNN" and what follows it leads to article NNNNNN; Time Frame links lead to a
    // year, which is always there.
    void followLink(ReferenceKind kind, const QString& where, std::string_view target)
    {
        const QString link = QString::fromLatin1(target.data(), qsizetype(target.size()));
        if (link.isEmpty() || link.startsWith(QLatin1String("tf:"), Qt::CaseInsensitive))
            return;
        bool ok = false;
        const std::uint32_t article = link.mid(5, 6).toUInt(&ok);
        follow(kind, where, link,
               ok && link.startsWith(QLatin1String("qm://"), Qt::CaseInsensitive) &&
                   articles_.count(article) > 0);
    }

    void openDatabase()
    {
        const QString path = QDir(folders_[0]).filePath(QString::fromLatin1(kDatabaseFileName));
        sqlite3* db = nullptr;
        if (QFile::exists(path) && sqlite3_open_v2(path.toUtf8().constData(), &db,
                                                   SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            db_.reset(db);
            for (SqlStatement rows(db, QStringLiteral("SELECT [RIN] FROM [Timelines]"));
                 rows.step();)
                timelines_.insert(std::uint32_t(rows.int64(0)));
            for (SqlStatement rows(db, QStringLiteral("SELECT [RIT] FROM [Flag File]"));
                 rows.step();)
                flagItems_.insert(rows.text(0).trimmed().toLower());
        } else {
            sqlite3_close(db);
            result_.problems << path + QStringLiteral(": the content database does not open");
        }
    }

    // The items of the browsing features and the thumbnails' first lines.
    void followItemTables()
    {
        for (SqlStatement rows(db_.get(), QStringLiteral("SELECT [Rin Code], [Title], [Category] "
                                                         "FROM [Voze Duvizad Data]"));
             rows.step();) {
            const QString code = rows.text(0).trimmed();
            const QString where = QStringLiteral("[Voze Duvizad Data] \"%1\"").arg(rows.text(1));
            follow(ReferenceKind::VozeDuvizadItem, where, code, opens(code.toUInt()));
            category(where, rows.text(2));
        }
        for (SqlStatement rows(db_.get(),
                               QStringLiteral("SELECT [RIN], [Article RIN] FROM [Timelines]"));
             rows.step();)
            follow(ReferenceKind::Timeline,
                   QStringLiteral("[Timelines] %1").arg(rinText(std::uint32_t(rows.int64(0)))),
                   rinText(std::uint32_t(rows.int64(1))),
                   articles_.count(std::uint32_t(rows.int64(1))) > 0);
        for (SqlStatement rows(db_.get(), QStringLiteral("SELECT [Rin Code] FROM [First Line]"));
             rows.step();)
            follow(ReferenceKind::FirstLine, QStringLiteral("[First Line]"), rows.text(0),
                   opens(rows.text(0).toUInt()));
    }

    // The online items the disc articles list, and the Back in Time and online articles.
    void followOnlineTables()
    {
        for (SqlStatement rows(db_.get(), QStringLiteral("SELECT [RIT], [Type], [Category] "
                                                         "FROM [Flag File]"));
             rows.step();) {
            const QString rit = rows.text(0).trimmed();
            const QString where = QStringLiteral("[Flag File] %1").arg(rit);
            if (isOnlineArticleType(rows.text(1)) && !site_.isEmpty())
                follow(ReferenceKind::OnlineItem, where, rit + QStringLiteral(".rcv"),
                       servedBySite(rit + QStringLiteral(".rcv")));
            category(where, rows.text(2));
        }
        for (SqlStatement rows(db_.get(), QStringLiteral("SELECT [MTL Number], [RIT] FROM "
                                                         "[Flag File MTL]"));
             rows.step();) {
            const QString lister = rows.text(0).trimmed(), rit = rows.text(1).trimmed();
            const QString where = QStringLiteral("[Flag File MTL] %1 -> %2").arg(lister, rit);
            follow(ReferenceKind::OnlineList, where, lister, isArticleCode(lister));
            follow(ReferenceKind::OnlineList, where, rit, flagItems_.count(rit.toLower()) > 0);
        }
    }

    static bool isOnlineArticleType(const QString& type)
    {
        return type.compare(QLatin1String("OC"), Qt::CaseInsensitive) == 0 ||
               type.compare(QLatin1String("OL"), Qt::CaseInsensitive) == 0;
    }

    // The era file: "[Era]" headings, then "RIN|title" lines.
    void followEraFile()
    {
        const QString name = QString::fromLatin1(kEraFileName);
        const QStringList lines = fileLines(QDir(folders_[0]).filePath(name));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            if (line.isEmpty() || line.startsWith(QLatin1Char('[')))
                continue;
            const QString rin = line.section(QLatin1Char('|'), 0, 0);
            follow(ReferenceKind::TimeFrameEra, QStringLiteral("%1 line %2").arg(name).arg(i + 1),
                   rin, opens(rin.toUInt()));
        }
    }

    void followTitleFiles()
    {
        for (const char* file : kTitleFiles) {
            const QString name = QString::fromLatin1(file);
            const QStringList lines = fileLines(QDir(folders_[0]).filePath(name));
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const QString rin = lines[i].section(QLatin1Char('\t'), 1, 1);
                if (!lines[i].isEmpty())
                    follow(ReferenceKind::BrowsingList,
                           QStringLiteral("%1 line %2").arg(name).arg(i + 1), rin,
                           opens(rin.toUInt()));
            }
        }
    }

    // "KEY:name|name|..." lines name files of the site; the sizes and the checksum do not.
    void followUpdateList()
    {
        for (const QString& line :
             fileLines(QDir(site_).filePath(QString::fromLatin1(kUpdateList)))) {
            const QString key = line.section(QLatin1Char(':'), 0, 0);
            if (isCommentOrTrailer(line) || !line.contains(QLatin1Char(':')) ||
                key.endsWith(QLatin1String("SZ")))
                continue;
            for (const QString& name :
                 line.section(QLatin1Char(':'), 1).split(QLatin1Char('|'), Qt::SkipEmptyParts))
                follow(ReferenceKind::UpdateList,
                       QStringLiteral("%1 %2").arg(QLatin1String(kUpdateList), key), name.trimmed(),
                       servedBySite(name.trimmed()));
        }
    }

    void followUpdateFiles()
    {
        for (const QString& name : QDir(site_).entryList(QDir::Files, QDir::Name)) {
            const QStringList lines = fileLines(QDir(site_).filePath(name));
            if (name.startsWith(QLatin1String("flg"), Qt::CaseInsensitive))
                followFlagIncrement(name, lines);
            else if (name.startsWith(QLatin1String("mb"), Qt::CaseInsensitive))
                followMonthInBrief(name, lines);
            else if (name.startsWith(QLatin1String("up"), Qt::CaseInsensitive) ||
                     name.startsWith(QLatin1String("so"), Qt::CaseInsensitive))
                followArticleLines(name, lines);
        }
    }

    // "+|RIT|title|year or URL|time stamp|type|category|description|keywords|MTL numbers"
    void followFlagIncrement(const QString& name, const QStringList& lines)
    {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QStringList fields = lines[i].split(QLatin1Char('|'));
            if (!lines[i].startsWith(QLatin1Char('+')) || fields.size() < 10)
                continue;
            const QString where = QStringLiteral("%1 line %2").arg(name).arg(i + 1);
            const QString file = fields[1].trimmed() + QStringLiteral(".rcv");
            if (isOnlineArticleType(fields[5]))
                follow(ReferenceKind::FlagIncrement, where, file, servedBySite(file));
            category(where, fields[6].trimmed());
            for (const QString& lister : fields[9].split(QLatin1Char(';'), Qt::SkipEmptyParts))
                if (!lister.trimmed().isEmpty())
                    follow(ReferenceKind::FlagIncrement, where, lister.trimmed(),
                           isArticleCode(lister.trimmed()));
        }
    }

    // The first line that is no comment names the month's picture.
    void followMonthInBrief(const QString& name, const QStringList& lines)
    {
        for (const QString& line : lines) {
            if (line.isEmpty() || isCommentOrTrailer(line))
                continue;
            follow(ReferenceKind::MonthFile, name, line.trimmed(), servedBySite(line.trimmed()));
            return;
        }
    }

    // Article updates and "Spotlight On" files name disc articles as "text|NNNNNN|...".
    void followArticleLines(const QString& name, const QStringList& lines)
    {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString article = lines[i].section(QLatin1Char('|'), 1, 1).trimmed();
            if (isCommentOrTrailer(lines[i]) || article.size() != 6 || !article.front().isDigit())
                continue;
            follow(ReferenceKind::MonthFile, QStringLiteral("%1 line %2").arg(name).arg(i + 1),
                   article, isArticleCode(article));
        }
    }

    struct CloseDatabase {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };

    std::array<QString, 2> folders_;
    QString site_;
    std::set<std::uint32_t> articles_, media_, timelines_;
    std::set<QString> siteFiles_, flagItems_; // lower case
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    std::map<ReferenceKind, int> followed_;
    ReferenceCheck result_;
};

} // namespace

QString referenceKindName(ReferenceKind kind)
{
    for (const KindName& k : kKindNames)
        if (k.kind == kind)
            return QString::fromLatin1(k.name);
    return {};
}

QString DanglingReference::text() const
{
    return QStringLiteral("%1 in %2: %3 %4")
        .arg(referenceKindName(kind), where, target,
             kind == ReferenceKind::Category ? QStringLiteral("is no category the reader knows")
                                             : QStringLiteral("leads nowhere"));
}

ReferenceCheck checkReferences(const QString& disc1Data, const QString& disc2Data,
                               const QString& siteFolder)
{
    return ReferenceChecker(disc1Data, disc2Data, siteFolder).run();
}

} // namespace qm::builder
