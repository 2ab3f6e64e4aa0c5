#include "builder/DiscChecker.h"

#include "data/rin/Rin.h"
#include "data/store/CompressedGraphic.h"
#include "data/store/CompressedStore.h"

#include <QDir>
#include <QImage>

#include <array>
#include <map>
#include <memory>

namespace qm::builder {
namespace {

constexpr std::array<const char*, 2> kMediaStores = {"CompressedMedia1", "CompressedMedia2"};
constexpr std::uint16_t kHotSpotLink = 0;
constexpr std::uint16_t kHotSpotCaption = 1;
constexpr std::uint16_t kOverlayZoomOut = 8;

QString rinText(std::uint32_t rin) { return QStringLiteral("%1").arg(rin, 7, 10, QLatin1Char('0')); }

// What a RIN names, without throwing for RINs outside the table.
struct Kind {
    bool article = false, picture = false, map = false;
};
Kind kindOf(std::uint32_t rin)
{
    try {
        const CRin r(rin);
        return {r.IsArticle(), r.IsPicture() && !r.IsMap(), r.IsMap()};
    } catch (const CRinException&) {
        return {};
    }
}

class Checker {
public:
    Checker(const QString& disc1, const QString& disc2) : folders_{disc1, disc2} {}

    DiscCheck run()
    {
        for (int disc = 1; disc <= 2; ++disc)
            openMedia(disc);
        for (int disc = 1; disc <= 2; ++disc)
            checkMedia(disc);
        return std::move(result_);
    }

private:
    void problem(const QString& text) { result_.problems << text; }

    void openMedia(int disc)
    {
        const QString base =
            QDir(folders_[disc - 1]).filePath(QString::fromLatin1(kMediaStores[disc - 1]));
        auto store = std::make_unique<CCompressedStore>(base);
        if (!store->IsReady()) {
            problem(QStringLiteral("%1: %2").arg(base, store->ErrorString()));
            return;
        }
        for (const auto& entry : store->Entries())
            mediaDisc_[static_cast<std::uint32_t>(entry.key)] = disc;
        media_[disc - 1] = std::move(store);
    }

    bool isMedia(std::uint32_t rin, bool wantMap) const
    {
        return mediaDisc_.count(rin) && (wantMap ? kindOf(rin).map : kindOf(rin).picture);
    }

    // Articles are checked against the article store once it is on the disc; until then an
    // article RIN only has to be an article RIN.
    bool isArticle(std::uint32_t rin) const { return kindOf(rin).article; }

    // A RIN a record points at: an article, a picture or a map that exists.
    bool resolves(std::uint32_t rin) const
    {
        const Kind k = kindOf(rin);
        return k.article ? isArticle(rin) : (k.picture || k.map) && mediaDisc_.count(rin);
    }

    void checkMedia(int disc)
    {
        const CCompressedStore* store = media_[disc - 1].get();
        if (!store)
            return;
        int pictures = 0, components = 0;
        for (const auto& entry : store->Entries()) {
            const auto rin = static_cast<std::uint32_t>(entry.key);
            const QString where = QStringLiteral("%1 record %2")
                                      .arg(QString::fromLatin1(kMediaStores[disc - 1]), rinText(rin));
            const Kind kind = kindOf(rin);
            if (!kind.picture && !kind.map) {
                problem(where + QStringLiteral(": the RIN names no picture or map"));
                continue;
            }
            CCompressedGraphic graphic;
            if (!graphic.Load(*store, rin)) {
                problem(where + QStringLiteral(": does not load"));
                continue;
            }
            ++pictures;
            const PictureDescriptor& d = graphic.GetDescriptor();
            if (d.rin != rin)
                problem(where + QStringLiteral(": names itself %1").arg(rinText(d.rin)));
            if (d.relatedRin && !isArticle(d.relatedRin))
                problem(where + QStringLiteral(": related article %1 is not an article")
                                    .arg(rinText(d.relatedRin)));
            components += checkComponents(graphic, where);
            int captions = 0;
            for (const PictureHotSpot& h : graphic.GetHotSpots()) {
                if (h.kind == kHotSpotLink && h.value && !resolves(h.value))
                    problem(where + QStringLiteral(": hot spot leads to %1, which is on no disc")
                                        .arg(rinText(h.value)));
                captions += h.kind == kHotSpotCaption;
            }
            if (captions > d.textCount)
                problem(where + QStringLiteral(": %1 caption hot spots but %2 texts")
                                    .arg(captions)
                                    .arg(d.textCount));
            for (const OverlayItem& item : graphic.GetOverlayItems()) {
                if (item.kind == kOverlayZoomOut && !isMedia(item.value, true))
                    problem(where + QStringLiteral(": zooms out to %1, which is no map on a disc")
                                        .arg(rinText(item.value)));
            }
        }
        result_.summary << QStringLiteral("%1: %2 picture records, %3 pictures decoded")
                               .arg(QString::fromLatin1(kMediaStores[disc - 1]))
                               .arg(pictures)
                               .arg(components);
    }

    // The main picture and the thumbnail must be there; every picture present must decode.
    int checkComponents(CCompressedGraphic& graphic, const QString& where)
    {
        int decoded = 0;
        for (int c = 1; c <= 4; ++c) {
            const auto info = graphic.GetComponentInfo(c);
            if (info[1] == 0) {
                if (c >= 3)
                    problem(where + QStringLiteral(": component %1 is missing").arg(c));
                continue;
            }
            graphic.SetComponent(c);
            const auto bytes = graphic.ReadComponent();
            if (!bytes) {
                problem(where + QStringLiteral(": component %1 does not read").arg(c));
                continue;
            }
            const QImage image = QImage::fromData(bytes->data(), static_cast<int>(bytes->size()), "GIF");
            if (image.isNull())
                problem(where + QStringLiteral(": component %1 is not a readable GIF").arg(c));
            else
                ++decoded;
        }
        return decoded;
    }

    std::array<QString, 2> folders_;
    std::array<std::unique_ptr<CCompressedStore>, 2> media_;
    std::map<std::uint32_t, int> mediaDisc_; // RIN -> disc
    DiscCheck result_;
};

} // namespace

DiscCheck checkDiscs(const QString& disc1Data, const QString& disc2Data)
{
    return Checker(disc1Data, disc2Data).run();
}

} // namespace qm::builder
