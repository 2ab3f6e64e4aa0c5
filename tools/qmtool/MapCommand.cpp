// qmtool map DISCS RIN [KIND,START,COUNT] OUT.png: the atlas's map of RIN as its picture shows
// it, with a location hit applied (kind 220 frames hot spots START to START + COUNT - 1 in
// red; a kind of 223 or more names the caption to open, printed here).

#include "Commands.h"
#include "DiscSession.h"
#include "atlas/ui/MapHits.h"
#include "data/reference/HitList.h"
#include "data/reference/Reference.h"
#include "media/CGrfDocument.h"
#include "platform/Cp1252.h"
#include "ui/CDib.h"

#include <cstdio>

namespace qmtool {

int runMap(const QStringList& args)
{
    bool numeric = false;
    const std::uint32_t rin = args.value(1).toUInt(&numeric);
    if (args.size() < 3 || args.size() > 4 || !numeric) {
        std::fprintf(stderr, "usage: qmtool %s\n", kMapUsage);
        return 2;
    }
    auto hits = std::make_unique<CHitList>();
    if (args.size() == 4) {
        const QStringList parts = args[2].split(u',');
        bool ok = parts.size() == 3;
        int values[3] = {};
        for (int i = 0; ok && i < 3; ++i)
            values[i] = parts[i].toInt(&ok);
        if (!ok || values[0] < 0 || values[0] > 255 || values[1] < 0 || values[1] > 0x1FFFF ||
            values[2] < 0 || values[2] > 127) {
            std::fprintf(stderr, "qmtool map: a hit is KIND,START,COUNT (0-255, 0-131071, "
                                 "0-127)\n");
            return 2;
        }
        hits->Add(CHitLocation(std::uint32_t(values[0]), std::uint32_t(values[1]),
                               std::uint32_t(values[2])));
    }
    DiscSession session(args[0]);
    if (!session.IsOpen()) {
        std::fprintf(stderr, "qmtool map: %s holds no sample discs\n", qPrintable(args[0]));
        return 1;
    }
    CReference ref(rin, std::string());
    ref.SetHitList(std::move(hits));
    CGrfDocument doc;
    if (!doc.Create(ref, false))
        return 1;
    const std::unique_ptr<CDib> picture = doc.GetPicture();
    if (!picture) {
        std::fprintf(stderr, "qmtool map: %u has no picture\n", rin);
        return 1;
    }
    const QImage shown = qm::atlas::drawHitFrames(doc, picture->image());
    const QString out = args.last();
    if (!shown.save(out, "PNG")) {
        std::fprintf(stderr, "qmtool map: cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s: map %u \"%s\", %dx%d, %zu hot spots framed\n", qPrintable(out), rin,
                qm::fromCp1252(std::string(doc.GetTitle())).toLocal8Bit().constData(),
                shown.width(), shown.height(),
                qm::atlas::outlinedHotSpots(doc.GetHitList(), doc.GetHotSpotCount()).size());
    if (const int caption = qm::atlas::firstCaptionHit(doc.GetHitList())) {
        const auto text = doc.GetTextEntry(caption - qm::atlas::kFirstCaptionHit);
        std::printf("caption %d: %s\n", caption,
                    text ? qm::fromCp1252(std::string(*text)).toLocal8Bit().constData()
                         : "(no such caption)");
    }
    return 0;
}

} // namespace qmtool
