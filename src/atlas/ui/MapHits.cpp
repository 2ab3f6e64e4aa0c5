/*
 * Turns a map's location hits into the hot spots to frame and the caption to open, and draws the
 * frames on a picture. The drawing takes its numbers from outlinedHotSpots, so they are already
 * limited to spots the map has.
 */
#include "atlas/ui/MapHits.h"

#include "data/reference/HitList.h"
#include "media/CGrfDocument.h"

#include <QPainter>

namespace qm::atlas {

std::vector<int> outlinedHotSpots(const CHitList* hits, int hotSpotCount)
{
    std::vector<int> out;
    for (int i = 0; hits && i < hits->GetCount(); ++i) {
        const CHitLocation& hit = *hits->GetAt(std::uint32_t(i));
        if (hit.GetParagraph() != kOutlineHotSpotsHit)
            continue;
        // Start 3 with length 2 gives 3 and 4. Overlapping hits repeat a number.
        const int start = int(hit.GetStart());
        for (int n = start; n < start + int(hit.GetLength()); ++n) {
            if (n >= 1 && n <= hotSpotCount)
                out.push_back(n);
        }
    }
    return out;
}

int firstCaptionHit(const CHitList* hits)
{
    for (int i = 0; hits && i < hits->GetCount(); ++i) {
        const int kind = int(hits->GetAt(std::uint32_t(i))->GetParagraph());
        if (kind >= kFirstCaptionHit)
            return kind;
    }
    return 0;
}

QImage drawHitFrames(const CGrfDocument& document, QImage picture)
{
    const std::vector<int> framed =
        outlinedHotSpots(document.GetHitList(), document.GetHotSpotCount());
    if (framed.empty() || picture.isNull())
        return picture;
    // QPainter cannot draw on a palette-indexed image.
    picture = picture.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(255, 0, 0), 1));
    painter.setBrush(Qt::NoBrush);
    for (int n : framed) {
        // The numbers count from 1, GetHotSpot from 0.
        const GrfHotSpot& h = *document.GetHotSpot(n - 1);
        // A QRect made from two corners includes both, so left 10 and right 20 give a width of 10.
        painter.drawRect(QRect(QPoint(h.left, h.top), QPoint(h.right - 1, h.bottom - 1)));
    }
    return picture;
}

} // namespace qm::atlas
