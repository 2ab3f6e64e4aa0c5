// The references of the article and picture records: links with the section or table they
// name, related lists, table links, inline pictures and media lists of the articles; the
// article, hot spots, zoom-out map, overlay lists and groups of the pictures and maps. A
// record that does not decode is left to the structural check, which reports it.

#include "article/ArticleControlRecord.h"
#include "builder/ReferenceWalk.h"
#include "data/rin/Rin.h"
#include "data/store/CompressedGraphic.h"
#include "data/store/CompressedStore.h"
#include "platform/ByteReader.h"
#include "platform/PathResolver.h"

#include <QDir>
#include <map>
#include <set>
#include <string_view>

namespace qm::builder {
namespace {

constexpr std::uint8_t kInlinePictureKind = 3;
constexpr std::uint16_t kHotSpotLink = 0;
constexpr std::uint16_t kHotSpotSound = 3;
constexpr int kFirstTableAnchor = 200;
constexpr std::uint32_t kSoundNumbers = 1'000'000;

// What links into an article need to know of it.
struct ArticleShape {
    int sections = 0;
    int tables = 0;
    std::vector<std::uint8_t> numberMap;
};

// The index a number stands for: the first map byte equal to it, else the number itself.
int mapNumber(const std::vector<std::uint8_t>& map, int number)
{
    constexpr std::size_t kSectionEntries = 200;
    for (std::size_t i = 0; i < kSectionEntries && i < map.size(); ++i) {
        if (map[i] == number)
            return static_cast<int>(i);
    }
    return number;
}

// The link a table cell's link opens, as the table window makes it.
QString tableLinkText(std::uint32_t article, int anchor)
{
    const QString link = QStringLiteral("qm://%1").arg(article, 6, 10, QLatin1Char('0'));
    if (anchor == 0)
        return link;
    return link + (anchor >= kFirstTableAnchor ? QStringLiteral("(T)")
                                               : QStringLiteral("(%1)").arg(anchor));
}

class RecordReferences {
public:
    explicit RecordReferences(ReferenceWalk& walk)
        : walk_(walk)
    {
    }

    void run()
    {
        forEachArticle([this](std::uint32_t rin, const ArticleControlRecord& record) {
            shapes_[rin] = {
                record.sectionCount(), record.tableCount(),
                std::vector<std::uint8_t>(record.numberMap().begin(), record.numberMap().end())};
        });
        // Every article's shape is known before any link is followed, so each link is judged
        // as it is read and none is held: a second read of the records in place of the scale
        // corpus's 300,000 links in memory.
        forEachArticle([this](std::uint32_t rin, const ArticleControlRecord& record) {
            readArticle(record, QStringLiteral("article %1").arg(rinText(rin)));
        });
        for (int disc = 1; disc <= 2; ++disc)
            readPictures(disc);
    }

private:
    // Calls `visit` with each article record of disc 1 that decodes; the disc check reports a
    // record that does not.
    template <typename Visit> void forEachArticle(Visit&& visit) const
    {
        const CCompressedStore store(
            QDir(walk_.dataFolder(1)).filePath(QString::fromLatin1(kArticleStore)));
        for (const auto& entry : store.Entries()) {
            const auto rin = static_cast<std::uint32_t>(entry.key);
            auto bytes = store.Lookup(rin);
            if (!bytes)
                continue;
            try {
                const ArticleControlRecord record(std::move(*bytes),
                                                  "article " + rinText(rin).toStdString());
                visit(rin, record);
            } catch (const qm::FormatError&) {
            }
        }
    }

    void readArticle(const ArticleControlRecord& record, const QString& where)
    {
        for (const std::string_view target : record.linkTargets())
            followLink(ReferenceKind::ArticleLink, where, target);
        for (const std::string_view target : record.relatedLinks())
            followLink(ReferenceKind::RelatedArticle, where, target);
        for (int i = 0; i < record.mediaItemCount(); ++i) {
            const std::uint32_t media = record.mediaEntries()[std::size_t(i)].rin;
            walk_.follow(ReferenceKind::MediaList, where, rinText(media),
                         walk_.mediaDisc(media) != 0);
        }
        const qm::ByteReader data(record.data(), record.source());
        for (const qm::ArticleSectionBlock& block : record.sectionBlocks()) {
            for (int p = 0; p < block.paragraphCount; ++p) {
                qm::ByteReader entry = data.sub(block.paragraphTable + std::size_t(p) * 10, 10);
                const std::uint8_t kind = entry.u8() >> 4;
                entry.seek(6);
                const std::uint32_t value = entry.u32le();
                if (kind == kInlinePictureKind && value)
                    walk_.follow(ReferenceKind::InlinePicture, where, rinText(value),
                                 walk_.opens(value));
            }
        }
        for (const qm::ArticleTableBlock& block : record.tableBlocks()) {
            for (int l = 0; l < block.linkCount; ++l) {
                qm::ByteReader link = data.sub(block.links + std::size_t(l) * 10, 10);
                link.skip(4);
                const std::uint32_t article = link.u32le();
                const QString target = tableLinkText(article, link.u16le());
                walk_.judge(ReferenceKind::TableLink, where, target, linkFault(target));
            }
        }
    }

    // Time Frame links lead to a year, which is always there; a related list's headings have
    // no link.
    void followLink(ReferenceKind kind, const QString& where, std::string_view target)
    {
        const QString link = QString::fromLatin1(target.data(), qsizetype(target.size()));
        if (!link.isEmpty() && !link.startsWith(QLatin1String("tf:"), Qt::CaseInsensitive))
            walk_.judge(kind, where, link, linkFault(link));
    }

    // "qm://012345", "qm://012345(3)", "qm://012345(T)" or "qm://012345(T2)": what is wrong
    // with the link, empty when it opens.
    QString linkFault(const QString& link) const
    {
        if (!link.startsWith(QLatin1String("qm://"), Qt::CaseInsensitive) || link.size() < 11)
            return QStringLiteral("is no link form the reader knows");
        bool ok = false;
        const std::uint32_t article = link.mid(5, 6).toUInt(&ok);
        if (!ok || !walk_.isArticle(article))
            return QStringLiteral("leads nowhere");
        const QString place = link.mid(11);
        const auto shape = shapes_.find(article);
        if (place.isEmpty() || place.compare(QLatin1String("(T)"), Qt::CaseInsensitive) == 0 ||
            shape == shapes_.end())
            return {}; // an article that does not decode is reported as such
        const bool table = place.startsWith(QLatin1String("(T"), Qt::CaseInsensitive);
        const int number = place.mid(table ? 2 : 1, place.size() - (table ? 3 : 2)).toInt(&ok);
        if (!ok || !place.endsWith(QLatin1Char(')')))
            return QStringLiteral("has a place the reader cannot read");
        // The reader opens table n - 1 (position 199 + n), whatever the tables' numbers.
        if (table)
            return number < 1 || number > shape->second.tables
                       ? QStringLiteral("names a table the article does not have")
                       : QString();
        return number < 1 || mapNumber(shape->second.numberMap, number) >= shape->second.sections
                   ? QStringLiteral("names a section the article does not have")
                   : QString();
    }

    // The records of the items that lie on `disc`; disc 1's previews of disc 2's items are
    // followed in disc 2's records, which the viewers read.
    void readPictures(int disc)
    {
        const QString name = QString::fromLatin1(kMediaStores[disc - 1]);
        const CCompressedStore store(QDir(walk_.dataFolder(disc)).filePath(name));
        for (const auto& entry : store.Entries()) {
            const auto rin = static_cast<std::uint32_t>(entry.key);
            CCompressedGraphic graphic;
            if (walk_.mediaDisc(rin) == disc && graphic.Load(store, rin))
                readPicture(graphic, QStringLiteral("%1 record %2").arg(name, rinText(rin)));
        }
    }

    void readPicture(const CCompressedGraphic& graphic, const QString& where)
    {
        if (const std::uint32_t article = graphic.GetDescriptor().relatedRin)
            walk_.follow(ReferenceKind::PictureArticle, where, rinText(article),
                         walk_.isArticle(article));
        for (const PictureHotSpot& spot : graphic.GetHotSpots()) {
            if (spot.kind == kHotSpotLink && spot.value)
                walk_.follow(ReferenceKind::HotSpot, where, rinText(spot.value),
                             walk_.opens(spot.value));
            else if (spot.kind == kHotSpotSound && spot.value)
                followSound(where, spot.value);
        }
        std::set<std::uint32_t> listsFollowed;
        for (const OverlayItem& item : graphic.GetOverlayItems()) {
            if (item.name == "ZOOM_OUT")
                walk_.follow(ReferenceKind::ZoomOut, where, rinText(item.value),
                             isMap(item.value) && walk_.mediaDisc(item.value) != 0);
            else if (item.NamesItemList() && listsFollowed.insert(item.value).second)
                followList(graphic, item, where);
        }
    }

    // A sound hot spot plays "AU" + its number (six digits) + ".mov" of disc 1's sound folder.
    void followSound(const QString& where, std::uint32_t sound)
    {
        const QString file =
            QStringLiteral("Sound/AU%1.mov").arg(sound % kSoundNumbers, 6, 10, QLatin1Char('0'));
        walk_.follow(ReferenceKind::HotSpot, where, file,
                     resolvePathNoCase(walk_.dataFolder(1), file).has_value());
    }

    // An overlay list or group the record names, and each of its members.
    void followList(const CCompressedGraphic& graphic, const OverlayItem& item,
                    const QString& where)
    {
        const ReferenceKind kind =
            item.name == "GROUP" ? ReferenceKind::Group : ReferenceKind::Overlay;
        const QString list =
            QStringLiteral("%1 list %2").arg(QString::fromStdString(item.name)).arg(item.value);
        const auto members = item.value < graphic.GetDescriptor().itemListCount
                                 ? graphic.GetItemList(int(item.value))
                                 : std::nullopt;
        walk_.judge(kind, where, list,
                    members ? QString() : QStringLiteral("is no list of the record"));
        if (members)
            for (const PictureListItem& member : *members)
                walk_.follow(kind, where + QStringLiteral(", ") + list, rinText(member.rin),
                             walk_.opens(member.rin));
    }

    static bool isMap(std::uint32_t rin)
    {
        try {
            return CRin(rin).IsMap();
        } catch (const CRinException&) {
            return false;
        }
    }

    ReferenceWalk& walk_;
    std::map<std::uint32_t, ArticleShape> shapes_;
};

} // namespace

void followRecordReferences(ReferenceWalk& walk)
{
    RecordReferences(walk).run();
}

} // namespace qm::builder
