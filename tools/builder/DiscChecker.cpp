/*
 * Reads back the files of two disc folders and collects each fault as a line of text instead of
 * stopping at the first. checkDiscs runs one Checker, then appends the results of the dictionary,
 * Voze Duvizad, place list and reference checks to the same DiscCheck. Inside Checker the stores
 * are opened first, which fills mediaDisc_ and articles_; the later steps use these two tables to
 * decide whether a RIN leads to an item and on which disc. A store that does not open is reported
 * and its record check is skipped, while the remaining steps still run.
 */
#include "builder/DiscChecker.h"

#include "article/ArticleControlRecord.h"
#include "builder/DictionaryChecker.h"
#include "builder/OneFolderLocator.h"
#include "builder/VozeDuvizadFiles.h"
#include "builder/atlas/PlaceListCheck.h"
#include "data/db/XDatabase.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceServices.h"
#include "data/reference/RomLink.h"
#include "data/rin/Rin.h"
#include "data/store/CompressedGraphic.h"
#include "data/store/CompressedStore.h"
#include "media/BubbleFile.h"
#include "platform/ByteReader.h"
#include "search/RomLinkFile.h"
#include "search/SearchEngineSet.h"
#include "search/SearchMessages.h"
#include "search/TitleLinkFile.h"
#include "search/subject/SubjectIndex.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <sqlite3.h>
#include <string_view>
#include <tuple>

namespace qm::builder {
namespace {

// Indexed by disc number less one, like folders_ and media_.
constexpr std::array<const char*, 2> kMediaStores = {"CompressedMedia1", "CompressedMedia2"};
constexpr auto kArticleStore = "CompressedArticles";
// A record must fit the reader's 307,200-byte buffer with a byte to spare.
constexpr std::size_t kMaxArticleRecord = 307199;
constexpr auto kDatabaseFile = "qm03d2.mdb";
constexpr int kTimelineRow = 10; // type ordinal of timeline items
constexpr std::uint16_t kHotSpotCaption = 1;

// Kinds of media items with an outside file of their own, by the file code's prefix.
constexpr std::pair<std::string_view, std::uint32_t> kMediaFileKinds[] = {
    {"au", MEDIA_SOUND},      {"am", MEDIA_ANIMATION}, {"vd", MEDIA_VIDEO},
    {"si", MEDIA_SIMULATION}, {"qr", MEDIA_QTVR},      {"bu", MEDIA_PHOTOBUBBLES},
};

// Pads to seven digits with zeros, so RIN 20 is reported as 0000020.
QString rinText(std::uint32_t rin)
{
    return QStringLiteral("%1").arg(rin, 7, 10, QLatin1Char('0'));
}

// What a RIN names, without throwing for RINs outside the table.
struct Kind {
    // A map sets map and leaves picture false, so the two are never both true.
    bool article = false, picture = false, map = false;
    std::uint32_t mediaFile = 0; ///< the kind of an item with an outside media file
};
// A RIN that CRin refuses gives a Kind with nothing set, which callers read as naming no item. The
// file code prefixes are distinct and equally long, so at most one of them sets mediaFile; with no
// match it stays 0.
Kind kindOf(std::uint32_t rin)
{
    try {
        const CRin r(rin);
        Kind kind{r.IsArticle(), r.IsPicture() && !r.IsMap(), r.IsMap()};
        const std::string code = r.GetFileCode();
        for (const auto& [prefix, mediaKind] : kMediaFileKinds) {
            if (code.starts_with(prefix))
                kind.mediaFile = mediaKind;
        }
        return kind;
    } catch (const CRinException&) {
        return {};
    }
}

// Holds the open stores, the tables of what they contain and the growing result for one pair of
// discs. Meant for a single run, since run moves the result out.
class Checker {
public:
    Checker(const QString& disc1, const QString& disc2)
        : folders_{disc1, disc2}
    {
    }

    // The order matters. Both media stores are opened before either is checked, because a record
    // on disc 1 is judged by whether disc 2 has the item too. The article store is opened before
    // the search files are checked, because titles are looked up in articles_.
    DiscCheck run()
    {
        for (int disc = 1; disc <= 2; ++disc)
            openMedia(disc);
        openArticles();
        for (int disc = 1; disc <= 2; ++disc)
            checkMedia(disc);
        checkArticles();
        checkDatabase();
        checkSearch();
        return std::move(result_);
    }

private:
    void problem(const QString& text) { result_.problems << text; }

    // Records the disc of each item as well as opening the store. Disc 2 is opened after disc 1
    // and overwrites its entries, so an item with records on both discs counts as a disc 2 item.
    void openMedia(int disc)
    {
        const QString base =
            QDir(folders_[disc - 1]).filePath(QString::fromLatin1(kMediaStores[disc - 1]));
        auto store = std::make_unique<CCompressedStore>(base);
        if (!store->IsReady()) {
            // media_ keeps its null pointer for this disc, which is how checkMedia knows to skip
            // it. None of the disc's items enter mediaDisc_.
            problem(QStringLiteral("%1: %2").arg(base, store->ErrorString()));
            return;
        }
        for (const auto& entry : store->Entries())
            mediaDisc_[static_cast<std::uint32_t>(entry.key)] = disc;
        media_[disc - 1] = std::move(store);
    }

    // Answers from the store's index, so an article counts as present even when its record later
    // fails to decode.
    bool isArticle(std::uint32_t rin) const { return articles_.count(rin) > 0; }

    // A RIN a record points at: an article, or a picture, map or other media item that exists.
    bool resolves(std::uint32_t rin) const
    {
        // An article is looked up among the article records alone; a RIN of no known kind fails
        // without a lookup.
        const Kind k = kindOf(rin);
        return k.article ? isArticle(rin)
                         : (k.picture || k.map || k.mediaFile) && mediaDisc_.count(rin);
    }

    // Media items of one folder must not share a file name (names use the RIN modulo 10,000).
    void checkMediaFileName(std::uint32_t rin, std::uint32_t kind, int disc, const QString& where)
    {
        // Used just to learn which data folder index this kind of item has, which becomes part of
        // the key below.
        CReference item;
        item.SetMediaType(kind);
        const QString name = CReference::FileNameForKind(kind, rin);
        // The disc is part of the key, so an item recorded on both discs does not clash with
        // itself. Names that differ only in case count as the same file.
        const auto key = std::make_tuple(disc, int(item.GetLocationIndex()), name.toLower());
        // emplace leaves an existing entry alone, so on a clash the iterator gives the RIN that
        // took the name first. Two items whose RINs both end in 0012 meet here if their kinds
        // share the folder and the naming.
        const auto [it, added] = mediaFiles_.emplace(key, rin);
        if (!added)
            problem(where + QStringLiteral(": media file %1 is also the file of %2")
                                .arg(name, rinText(it->second)));
        // Movies live in the "Movies" folder of their disc, simulations in its "Sims", sound
        // clips in disc 1's "Sound".
        const bool sound = kind == MEDIA_SOUND;
        const bool simulation = kind == MEDIA_SIMULATION;
        // Looks for the file once, from the record on the disc that should hold it. For a movie
        // recorded on both discs mediaDisc_ says 2, so the disc 1 record passes by and the disc 2
        // record does the check. A sound clip is looked for when its disc 1 record is read,
        // whatever mediaDisc_ says. The lookup with at finds an entry because openMedia listed the
        // store's records.
        if ((sound || simulation || kind == MEDIA_ANIMATION || kind == MEDIA_VIDEO) &&
            disc == (sound ? 1 : mediaDisc_.at(rin))) {
            const QString folder = sound        ? QStringLiteral("Sound/")
                                   : simulation ? QStringLiteral("Sims/")
                                                : QStringLiteral("Movies/");
            const QString path = QDir(folders_[disc - 1]).filePath(folder + name);
            if (!QFile::exists(path))
                problem(where + QStringLiteral(": its file %1 is missing").arg(path));
        }
        // As with movies, a preview record on disc 1 does not ask for the file there.
        if (kind == MEDIA_PHOTOBUBBLES && disc == mediaDisc_.at(rin))
            checkBubbleFile(QDir(folders_[disc - 1]).filePath(QStringLiteral("Photo/") + name),
                            where);
    }

    // A bubble view's file opens with every view, spot and panorama sound.
    void checkBubbleFile(const QString& path, const QString& where)
    {
        // Only a FormatError becomes a finding; another exception would leave the whole check.
        try {
            qm::media::loadBubbleFile(path);
        } catch (const qm::FormatError& e) {
            problem(where + QStringLiteral(": ") + QString::fromStdString(e.what()));
        }
    }

    // Walks the store's index and takes each record as far as it will go: a wrong kind or a failed
    // load ends that record, while later faults are reported and the record goes on.
    void checkMedia(int disc)
    {
        const CCompressedStore* store = media_[disc - 1].get();
        if (!store)
            return;
        int pictures = 0, components = 0;
        for (const auto& entry : store->Entries()) {
            const auto rin = static_cast<std::uint32_t>(entry.key);
            const QString where =
                QStringLiteral("%1 record %2")
                    .arg(QString::fromLatin1(kMediaStores[disc - 1]), rinText(rin));
            // Article RINs are refused here too, since they have no place in a media store.
            const Kind kind = kindOf(rin);
            if (!kind.picture && !kind.map && !kind.mediaFile) {
                problem(where + QStringLiteral(": the RIN names no media item"));
                continue;
            }
            // Done before loading, so the outside file is checked even when the picture record
            // itself is broken.
            if (kind.mediaFile)
                checkMediaFileName(rin, kind.mediaFile, disc, where);
            CCompressedGraphic graphic;
            if (!graphic.Load(*store, rin)) {
                problem(where + QStringLiteral(": does not load"));
                continue;
            }
            ++pictures;
            const PictureDescriptor& d = graphic.GetDescriptor();
            // The record carries its own RIN beside the key it is stored under, and the two must
            // agree.
            if (d.rin != rin)
                problem(where + QStringLiteral(": names itself %1").arg(rinText(d.rin)));
            // Disc 1's record of a disc-2 item is its preview, without the main picture.
            const bool preview = disc == 1 && mediaDisc_.at(rin) == 2;
            // With 3 as the last required component a preview may lack component 4, while a full
            // record needs both 3 and 4.
            components += checkComponents(graphic, where, preview ? 3 : 4);
            int captions = 0;
            // Each comparison adds 1 or 0, so this counts the caption hot spots.
            for (const PictureHotSpot& h : graphic.GetHotSpots())
                captions += h.kind == kHotSpotCaption;
            // Fewer captions than texts is accepted; a caption beyond the number of texts is the
            // fault.
            if (captions > d.textCount)
                problem(where + QStringLiteral(": %1 caption hot spots but %2 texts")
                                    .arg(captions)
                                    .arg(d.textCount));
        }
        result_.summary << QStringLiteral("%1: %2 picture records, %3 pictures decoded")
                               .arg(QString::fromLatin1(kMediaStores[disc - 1]))
                               .arg(pictures)
                               .arg(components);
    }

    // The thumbnail (component 3) and, up to `lastRequired`, the main picture must be there;
    // every picture present must decode.
    int checkComponents(CCompressedGraphic& graphic, const QString& where, int lastRequired)
    {
        int decoded = 0;
        // Components 1 and 2 are optional, but are decoded like the others when present. The
        // return value counts the pictures that decoded, not those found.
        for (int c = 1; c <= 4; ++c) {
            const auto info = graphic.GetComponentInfo(c);
            // A zero in the second value marks a component that the record does not have.
            if (info[1] == 0) {
                if (c >= 3 && c <= lastRequired)
                    problem(where + QStringLiteral(": component %1 is missing").arg(c));
                continue;
            }
            // ReadComponent takes no number and reads the component selected here, so this call
            // must come first.
            graphic.SetComponent(c);
            const auto bytes = graphic.ReadComponent();
            if (!bytes) {
                problem(where + QStringLiteral(": component %1 does not read").arg(c));
                continue;
            }
            const QImage image =
                QImage::fromData(bytes->data(), static_cast<int>(bytes->size()), "GIF");
            if (image.isNull())
                problem(where + QStringLiteral(": component %1 is not a readable GIF").arg(c));
            else
                ++decoded;
        }
        return decoded;
    }

    // Articles come from disc 1 alone. If the store does not open, articles_ stays empty, and
    // checkTitleLinks will then also report every article title it reads as being on no disc.
    void openArticles()
    {
        const QString base = QDir(folders_[0]).filePath(QString::fromLatin1(kArticleStore));
        articleStore_ = std::make_unique<CCompressedStore>(base);
        if (!articleStore_->IsReady()) {
            problem(QStringLiteral("%1: %2").arg(base, articleStore_->ErrorString()));
            // The null pointer tells checkArticles that there is nothing to walk.
            articleStore_.reset();
            return;
        }
        for (const auto& entry : articleStore_->Entries())
            articles_.insert(static_cast<std::uint32_t>(entry.key));
    }

    void checkArticles()
    {
        if (!articleStore_)
            return;
        int decoded = 0, pictures = 0;
        for (const auto& entry : articleStore_->Entries()) {
            const auto rin = static_cast<std::uint32_t>(entry.key);
            const QString where = QStringLiteral("%1 record %2")
                                      .arg(QString::fromLatin1(kArticleStore), rinText(rin));
            // The key must name an article; a picture RIN in this store is reported and its bytes
            // are not read.
            if (!kindOf(rin).article) {
                problem(where + QStringLiteral(": the RIN names no article"));
                continue;
            }
            auto bytes = articleStore_->Lookup(rin);
            if (!bytes) {
                problem(where + QStringLiteral(": does not read"));
                continue;
            }
            if (bytes->empty() || bytes->size() > kMaxArticleRecord) {
                problem(
                    where +
                    QStringLiteral(": %1 bytes, more than a record may hold").arg(bytes->size()));
                continue;
            }
            try {
                // The bytes are moved into the record, so their size has to be tested before this
                // line. Building the record does the decoding and throws FormatError when it
                // fails, which skips the count below.
                const ArticleControlRecord record(std::move(*bytes), where.toStdString());
                ++decoded;
                pictures += checkInlinePictures(record, where);
            } catch (const qm::FormatError& e) {
                problem(where + QStringLiteral(": does not decode: ") +
                        QString::fromStdString(e.what()));
            }
        }
        result_.summary << QStringLiteral("%1: %2 article records decoded, %3 inline pictures")
                               .arg(QString::fromLatin1(kArticleStore))
                               .arg(decoded)
                               .arg(pictures);
    }

    // Every inline picture of the record decodes; their count.
    int checkInlinePictures(const ArticleControlRecord& record, const QString& where)
    {
        // Serves as the index in the message as well as the count, so it rises for an unreadable
        // picture too and the first picture is number 0.
        int pictures = 0;
        for (const auto& gif : record.inlinePictures()) {
            if (QImage::fromData(gif.data(), static_cast<int>(gif.size()), "GIF").isNull())
                problem(where +
                        QStringLiteral(": inline picture %1 is not a readable GIF").arg(pictures));
            ++pictures;
        }
        return pictures;
    }

    // The content database opens and its timelines have timeline RINs.
    void checkDatabase()
    {
        const QString path = QDir(folders_[0]).filePath(QString::fromLatin1(kDatabaseFile));
        sqlite3* db = nullptr;
        // The existence test comes first, so for a missing file db is still null at the close
        // below, which SQLite accepts. A failed open can leave a handle that has to be closed.
        // SQLite expects the path in UTF-8.
        if (!QFile::exists(path) || sqlite3_open_v2(path.toUtf8().constData(), &db,
                                                    SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            problem(path + QStringLiteral(": the content database does not open"));
            sqlite3_close(db);
            return;
        }
        // What the rows name is followed by the reference check.
        const int rows = query(db, "SELECT [RIN] FROM [Timelines]", [&](sqlite3_stmt* st) {
            const auto rin = static_cast<std::uint32_t>(sqlite3_column_int64(st, 0));
            if (ordinalOf(rin) != kTimelineRow)
                problem(QStringLiteral("[Timelines]: %1 is no timeline RIN").arg(rinText(rin)));
        });
        sqlite3_close(db);
        result_.summary
            << QStringLiteral("%1: %2 timelines").arg(QString::fromLatin1(kDatabaseFile)).arg(rows);
    }

    // The search files of disc 1 open as the reader opens them, and every RIN they name
    // leads to an item, with the kind and disc the RIN link table gives it.
    void checkSearch()
    {
        // The parts below append file names directly to this string, so it has to end with a
        // slash.
        const QString folder = folders_[0] + u'/';
        // Declared before the engines so that it receives what they say while opening, and, as
        // locals are destroyed in reverse order, is still in place when they are destroyed.
        SearchProblems messages(*this);
        OneFolderLocator locator(folder);
        CSearchEngineSet set({&locator, folder, {}, VmStore::Config{QDir::tempPath()}});
        // A failure here does not end the check: the title and link files are opened again below
        // and read on their own.
        if (!set.Initialize())
            problem(folder + QStringLiteral(": the keyword index, TITLELNK.DAT or ROM_LINK.DAT "
                                            "does not open"));
        SubjectIndex subjects;
        if (!subjects.open({folder, folder}))
            problem(folder + QStringLiteral(": the subject index does not open"));
        const int titles = checkTitleLinks(folder);
        const std::size_t records = checkRomLinks(folder);
        result_.summary << QStringLiteral("search files: %1 titles, %2 RIN link records checked")
                               .arg(titles)
                               .arg(records);
    }

    // Every title names an item on the discs; a picture's parent is an article's title.
    int checkTitleLinks(const QString& folder)
    {
        TitleLinkFile file;
        // No finding is added here, because the message in checkSearch already names this file.
        if (!file.open(folder + QString::fromLatin1(kTitleLinkFile)))
            return 0;
        // Maps title number to RIN for the parent test after the loop.
        std::map<std::uint16_t, std::uint32_t> rinOf;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> pictures; // title, parent
        // Title numbers start at 1 and are slot numbers, so they have gaps after long titles. The
        // counter is wider than 16 bits so that a step past 65,535 ends the loop instead of
        // wrapping round to a low number.
        std::uint32_t t = 1;
        for (; t < 0xFFFF;) {
            const std::optional<TitleLink> link = file.read(std::uint16_t(t));
            // The table ends at the first slot that cannot be read or has neither link nor title.
            if (!link || (link->link == 0 && link->title.empty()))
                break;
            // The RIN is the low 24 bits and the top byte is dropped: 0x010F4241 gives 0x0F4241,
            // which is RIN 1000001.
            const std::uint32_t rin = link->link & 0xFFFFFF;
            // Stored even when the RIN does not resolve, so a picture whose parent is a missing
            // article does not bring a second finding.
            rinOf[std::uint16_t(t)] = rin;
            if (!resolves(rin))
                problem(QStringLiteral("TITLELNK.DAT: title %1 names %2, which is on no disc")
                            .arg(t)
                            .arg(rinText(rin)));
            else if (!kindOf(rin).article)
                pictures.emplace_back(std::uint16_t(t), link->parent);
            // Steps over the slots this title takes, rounded up. A title that exactly fills two
            // slots with its header and one extra byte moves t by 2; one byte more moves it by 3.
            // A wrong step would read the middle of a title as a new one.
            t += std::uint32_t((kTitleLinkHeader + link->title.size() + 1 + kTitleLinkSlot - 1) /
                               kTitleLinkSlot);
        }
        // Done after the whole table is read, because a parent may stand later in the file than
        // its picture.
        for (const auto& [title, parent] : pictures) {
            const auto it = rinOf.find(parent);
            if (it == rinOf.end() || !kindOf(it->second).article)
                problem(QStringLiteral("TITLELNK.DAT: picture title %1 has no article title "
                                       "%2 as its parent")
                            .arg(title)
                            .arg(parent));
        }
        return int(rinOf.size());
    }

    // Every range has the record that stands for its RINs without one, and every article,
    // picture and map finds a record of its kind and disc.
    std::size_t checkRomLinks(const QString& folder)
    {
        QFile file(folder + QString::fromLatin1(kRomLinkFile));
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray text = file.readAll();
        // Keyed by RIN, so when the file repeats a RIN the later record wins and the returned size
        // counts it once.
        std::map<std::uint32_t, RomLinkRecord> records;
        try {
            // The parse finishes before the first record is stored. On an overflow the map is
            // therefore still empty, and each of the range records below is reported as missing as
            // well.
            for (const RomLinkRecord& r :
                 parseRomLinks(std::string_view(text.constData(), std::size_t(text.size()))))
                records[r.rin] = r;
        } catch (const RomLinkOverflow& e) {
            problem(QStringLiteral("ROM_LINK.DAT: %1").arg(QString::fromLatin1(e.what())));
        }
        for (std::uint32_t range : {20u, 2'000'461u, 3'000'258u, 4'010'010u, 4'020'019u}) {
            if (!records.count(range))
                problem(QStringLiteral("ROM_LINK.DAT: no record for %1, which stands for its "
                                       "range")
                            .arg(rinText(range)));
        }
        // An item without a record of its own takes its range's record, as the reader does.
        auto expect = [&](std::uint32_t rin, char kind, int disc) {
            // Looks for the item's own record, then for its range's. The range record's disc is
            // compared too, so an item on another disc than its range's record needs a record of
            // its own.
            auto it = records.find(rin);
            if (it == records.end())
                it = records.find(romLinkDefaultRin(rin));
            if (it == records.end())
                return; // reported with the range records
            // The file holds kind and disc as characters: disc 2 is compared as '2', not as the
            // number 2.
            if (it->second.kind != kind || it->second.disc != char('0' + disc))
                problem(QStringLiteral("ROM_LINK.DAT: %1 has kind %2 on disc %3, not kind %4 "
                                       "on disc %5")
                            .arg(rinText(rin), QChar(it->second.kind), QChar(it->second.disc),
                                 QChar(kind))
                            .arg(disc));
        };
        for (const std::uint32_t rin : articles_)
            expect(rin, '0', 1);
        // An item on both discs is expected on disc 2, as mediaDisc_ has it. Media items that are
        // neither picture, map nor sound are not compared with the table.
        for (const auto& [rin, disc] : mediaDisc_) {
            const Kind kind = kindOf(rin);
            if (kind.picture || kind.map)
                expect(rin, kind.map ? '6' : '3', disc);
            else if (kind.mediaFile == MEDIA_SOUND)
                expect(rin, '4', disc); // a sound clip is filed as a picture with sound
        }
        return records.size();
    }

    // The engines' messages are problems of the discs.
    class SearchProblems : public SearchMessageSink {
    public:
        // Installs itself as the message sink and keeps the one it replaces. checker_ is declared
        // before previous_ and so is set before a message can arrive.
        explicit SearchProblems(Checker& checker)
            : checker_(checker)
            , previous_(setSearchMessageSink(this))
        {
        }
        // Puts the former sink back, so no pointer to this object remains once checkSearch
        // returns, by whatever way.
        ~SearchProblems() override { setSearchMessageSink(previous_); }
        void show(const QString& text) override { checker_.problem(text.trimmed()); }

    private:
        Checker& checker_;
        SearchMessageSink* previous_;
    };

    // Gives 0 for a RIN that CRin refuses; checkDatabase compares with 10, so such a RIN is
    // reported as no timeline.
    static int ordinalOf(std::uint32_t rin)
    {
        try {
            return CRin(rin).GetTypeOrdinal();
        } catch (const CRinException&) {
            return 0;
        }
    }

    // Runs a fixed query (no outside input) and hands each row to `row`; the row count.
    template <typename Row> int query(sqlite3* db, const char* sql, Row&& row)
    {
        sqlite3_stmt* st = nullptr;
        // When preparing fails SQLite leaves st null, so there is nothing to finalize. The error
        // text belongs to the connection and must be read before the caller closes it.
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
            problem(QStringLiteral("%1: %2").arg(QString::fromLatin1(kDatabaseFile),
                                                 QString::fromUtf8(sqlite3_errmsg(db))));
            return 0;
        }
        int count = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // The statement is valid only during this call; the callback must copy what it wants
            // to keep.
            row(st);
            ++count;
        }
        // Must come before the caller's sqlite3_close, which refuses to close a connection with
        // unfinished statements.
        sqlite3_finalize(st);
        return count;
    }

    std::array<QString, 2> folders_;
    // Null until openArticles succeeds, and null again after it fails.
    std::unique_ptr<CCompressedStore> articleStore_;
    // Keys of the article store as they stand in its index, filled before any record is read.
    std::set<std::uint32_t> articles_;
    std::array<std::unique_ptr<CCompressedStore>, 2> media_;
    // Holds 2 for an item recorded on both discs; checkMedia recognises disc 1 previews by this.
    std::map<std::uint32_t, int> mediaDisc_; // RIN -> disc
    // Media file names by disc, data folder and lower-case name, with the RIN that has them.
    std::map<std::tuple<int, int, QString>, std::uint32_t> mediaFiles_;
    DiscCheck result_;
};

} // namespace

// Joins the two lists without sorting or removing repeats.
QStringList DiscCheck::findings() const
{
    return problems + danglingTexts();
}

QStringList DiscCheck::danglingTexts() const
{
    QStringList lines;
    for (const DanglingReference& reference : dangling)
        lines << reference.text();
    return lines;
}

// Each part adds to the same problems and summary, so the lines come out in the order of the
// calls. None of the parts is skipped because an earlier one found faults.
DiscCheck checkDiscs(const QString& disc1Data, const QString& disc2Data, const QString& siteFolder)
{
    // The Checker is a temporary, so its stores are closed before the other checks open the same
    // folders.
    DiscCheck result = Checker(disc1Data, disc2Data).run();
    const DictionaryCheck dictionary = checkDictionary(disc1Data);
    result.problems << dictionary.problems;
    result.summary << dictionary.summary;
    // Appends straight to the two lists passed in, as the place list check does; the dictionary
    // and reference checks return their own lists, which are added here.
    checkVozeDuvizad(QDir(disc1Data).filePath(QString::fromLatin1(kDatabaseFileName)), disc1Data,
                     result.problems, result.summary);
    checkPlaceLists(disc1Data, result.problems, result.summary);
    ReferenceCheck references = checkReferences(disc1Data, disc2Data, siteFolder);
    result.problems << references.problems;
    result.summary << references.summary;
    // Kept apart from problems so that a caller can list the references alone; findings puts the
    // two together.
    result.dangling = std::move(references.dangling);
    return result;
}

} // namespace qm::builder
