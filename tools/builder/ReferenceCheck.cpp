/*
 * Checks that references on the discs and the sample site lead somewhere, and lists those that do
 * not. A ReferenceWalk first loads what exists: article and media keys, timelines, flag items and
 * site file names. checkReferences then tries the menu items and passes the walk to the record,
 * table and site steps. The findings go through judge(), which counts each reference and keeps the
 * faulty ones. finish() gives the result away, so it comes last.
 */
#include "builder/ReferenceCheck.h"

#include "builder/ReferenceWalk.h"
#include "data/db/DatabaseError.h"
#include "data/db/SqlStatement.h"
#include "data/db/VozeDuvizadSets.h"
#include "data/db/XDatabase.h"
#include "data/rin/Rin.h"
#include "data/store/CompressedStore.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace qm::builder {
namespace {

struct KindName {
    ReferenceKind kind;
    const char* name;
};

// The order here is the order of the counts in the summary line.
constexpr KindName kKindNames[] = {
    {ReferenceKind::MenuItem, "menu item"},
    {ReferenceKind::ArticleLink, "article link"},
    {ReferenceKind::RelatedArticle, "related article"},
    {ReferenceKind::TableLink, "table link"},
    {ReferenceKind::InlinePicture, "inline picture"},
    {ReferenceKind::MediaList, "media list item"},
    {ReferenceKind::PictureArticle, "picture's article"},
    {ReferenceKind::HotSpot, "hot spot"},
    {ReferenceKind::ZoomOut, "zoom-out map"},
    {ReferenceKind::Overlay, "overlay"},
    {ReferenceKind::Group, "group"},
    {ReferenceKind::VozeDuvizadItem, "Voze Duvizad item"},
    {ReferenceKind::BrowsingList, "browsing list title"},
    {ReferenceKind::Timeline, "timeline"},
    {ReferenceKind::FirstLine, "first line"},
    {ReferenceKind::TimeFrameEra, "Time Frame era item"},
    {ReferenceKind::OnlineItem, "online item"},
    {ReferenceKind::OnlineList, "online list"},
    {ReferenceKind::FlagKeyword, "web site keyword"},
    {ReferenceKind::UpdateList, "update list entry"},
    {ReferenceKind::FlagIncrement, "flag-increment item"},
    {ReferenceKind::FlagDelete, "flag-increment deletion"},
    {ReferenceKind::MonthFile, "update file reference"},
    {ReferenceKind::UpdateKey, "update key"},
    {ReferenceKind::Category, "category"},
};
// Catches a kind added without a name. The count derives from Category, so that has to stay the
// last enumerator.
static_assert(std::size(kKindNames) == kReferenceKindCount);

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

constexpr int kTimelineOrdinal = 10;

} // namespace

// Pads to seven digits, so 199999 reads "0199999".
QString rinText(std::uint32_t rin)
{
    return QStringLiteral("%1").arg(rin, 7, 10, QLatin1Char('0'));
}

// Upper and lower case are equal, but spaces are not trimmed.
bool isOnlineArticleType(const QString& type)
{
    return type.compare(QLatin1String("OC"), Qt::CaseInsensitive) == 0 ||
           type.compare(QLatin1String("OL"), Qt::CaseInsensitive) == 0;
}

// A file that does not open gives an empty list. Text ending in a newline gives a last empty line:
// "a\r\nb\n" becomes "a", "b" and "". Latin-1 gives every byte a character, so decoding cannot
// fail.
QStringList textFileLines(const QString& path)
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

ReferenceWalk::ReferenceWalk(const QString& disc1Data, const QString& disc2Data,
                             const QString& siteFolder)
    : folders_{disc1Data, disc2Data}
    , site_(siteFolder)
{
    // Both loads run here, so the lookups are filled before a reference can be judged.
    readStores();
    openDatabase();
}

ReferenceWalk::~ReferenceWalk() = default;

void ReferenceWalk::CloseDatabase::operator()(sqlite3* db) const
{
    sqlite3_close(db);
}

void ReferenceWalk::readStores()
{
    // Articles are looked up on disc 1 only.
    const CCompressedStore articles(QDir(folders_[0]).filePath(QString::fromLatin1(kArticleStore)));
    for (const auto& entry : articles.Entries())
        articles_.insert(static_cast<std::uint32_t>(entry.key));
    for (int disc = 2; disc >= 1; --disc) {
        // Disc 1 also holds the previews of disc 2's items: the item lies on disc 2.
        const CCompressedStore media(
            QDir(dataFolder(disc)).filePath(QString::fromLatin1(kMediaStores[disc - 1])));
        // emplace keeps an entry that is already there, and disc 2 is read first, so a RIN found
        // on both discs stays with disc 2. Counting upwards would reverse that.
        for (const auto& entry : media.Entries())
            media_.emplace(static_cast<std::uint32_t>(entry.key), disc);
    }
    if (hasSite())
        for (const QString& name : QDir(site_).entryList(QDir::Files))
            siteFiles_.insert(name.toLower());
}

// A database that does not open, or a table that does not read, is reported by the disc
// check and by the table's own walk.
void ReferenceWalk::openDatabase()
{
    const QString path = QDir(folders_[0]).filePath(QString::fromLatin1(kDatabaseFileName));
    sqlite3* db = nullptr;
    if (!QFile::exists(path) || sqlite3_open_v2(path.toUtf8().constData(), &db,
                                                SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it must still be closed. If
        // the file is missing, db is null and closing does nothing.
        sqlite3_close(db);
        return;
    }
    // From here db_ owns the connection, so an exception from the queries below cannot leak it.
    db_.reset(db);
    try {
        for (SqlStatement rows(db, QStringLiteral("SELECT [RIN] FROM [Timelines]")); rows.step();)
            timelines_.insert(std::uint32_t(rows.int64(0)));
        // Keys are trimmed and lower-cased, and isFlagItem() must treat its argument the same way.
        for (SqlStatement rows(db, QStringLiteral("SELECT [RIT] FROM [Flag File]")); rows.step();)
            flagItems_.insert(rows.text(0).trimmed().toLower());
    } catch (const DatabaseError&) {
    }
}

// The yes-or-no form of judge(), for references with just one way to fail.
void ReferenceWalk::follow(ReferenceKind kind, const QString& where, const QString& target,
                           bool leads)
{
    judge(kind, where, target, leads ? QString() : QStringLiteral("leads nowhere"));
}

// An empty fault means the reference is good. In a stored DanglingReference, by contrast, an empty
// fault reads as "leads nowhere".
void ReferenceWalk::judge(ReferenceKind kind, const QString& where, const QString& target,
                          const QString& fault)
{
    // Counted before the fault is looked at, so the summary includes good and dangling references
    // alike.
    ++followed_[kind];
    if (!fault.isEmpty())
        result_.dangling.push_back({kind, where, target, fault});
}

void ReferenceWalk::category(const QString& where, const QString& code)
{
    // Only an index above 0 counts as a known category.
    judge(ReferenceKind::Category, where, code,
          VozeDuvizadCategoryIndex(code) > 0 ? QString()
                                             : QStringLiteral("is no category the reader knows"));
}

bool ReferenceWalk::isArticleCode(const QString& code) const
{
    bool ok = false;
    const std::uint32_t number = code.toUInt(&ok);
    // The length matters as well as the number: "012345" has the right form, "12345" does not.
    return ok && code.size() == 6 && isArticle(number);
}

// Returns 0 when neither disc holds the item, so callers also use it as a test of existence.
int ReferenceWalk::mediaDisc(std::uint32_t rin) const
{
    const auto found = media_.find(rin);
    return found == media_.end() ? 0 : found->second;
}

bool ReferenceWalk::isFlagItem(const QString& rit) const
{
    return flagItems_.count(rit.trimmed().toLower()) > 0;
}

bool ReferenceWalk::servedBySite(const QString& name) const
{
    return siteFiles_.count(name.toLower()) > 0;
}

// Decides by the type of the RIN where to look for the item. A number that CRin rejects with an
// exception opens nothing.
bool ReferenceWalk::opens(std::uint32_t rin) const
{
    try {
        const CRin item(rin);
        // The online test comes first, because an online article would otherwise be sought on the
        // disc. Without a site the online mark is enough; with one, the site must serve the file
        // code with ".rcv" for an article or ".grf" for anything else.
        if (item.IsOnlineItem())
            return !hasSite() ||
                   servedBySite(QString::fromStdString(item.GetFileCode()) +
                                (item.IsArticle() ? QLatin1String(".rcv") : QLatin1String(".grf")));
        if (item.IsArticle())
            return isArticle(rin);
        // Timelines live in the database, so they must be sorted out before the media lookup
        // below.
        if (item.GetTypeOrdinal() == kTimelineOrdinal)
            return isTimeline(rin);
        return mediaDisc(rin) != 0;
    } catch (const CRinException&) {
        return false;
    }
}

// Call once, after the last reference: the result is moved out of the walk. Kinds that were never
// followed appear with a count of 0.
ReferenceCheck ReferenceWalk::finish()
{
    QStringList counts;
    for (const KindName& k : kKindNames)
        counts << QStringLiteral("%1 %2").arg(followed_[k.kind]).arg(QLatin1String(k.name));
    result_.summary << QStringLiteral("references followed: ") + counts.join(QLatin1String(", "));
    return std::move(result_);
}

// A kind without a table entry gives an empty string.
QString referenceKindName(ReferenceKind kind)
{
    for (const KindName& k : kKindNames)
        if (k.kind == kind)
            return QString::fromLatin1(k.name);
    return {};
}

QString DanglingReference::text() const
{
    // For example "menu item in Help > Contributors, page 1: 0900001 leads nowhere". All four
    // texts go into one arg() call, so a percent sign in a file name or target is not taken for a
    // placeholder.
    return QStringLiteral("%1 in %2: %3 %4")
        .arg(referenceKindName(kind), where, target,
             fault.isEmpty() ? QStringLiteral("leads nowhere") : fault);
}

ReferenceCheck checkReferences(const QString& disc1Data, const QString& disc2Data,
                               const QString& siteFolder)
{
    ReferenceWalk walk(disc1Data, disc2Data, siteFolder);
    // Menu items come first, so their findings head the list, ahead of those from records, tables
    // and site.
    for (const MenuItem& item : kMenuItems)
        walk.follow(ReferenceKind::MenuItem, QString::fromLatin1(item.where), rinText(item.rin),
                    walk.opens(item.rin));
    followRecordReferences(walk);
    followTableReferences(walk);
    if (walk.hasSite())
        followSiteReferences(walk);
    return walk.finish();
}

} // namespace qm::builder
