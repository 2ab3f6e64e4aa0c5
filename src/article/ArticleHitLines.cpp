#include "article/ArticleHitLines.h"

#include "article/ArticleLayout.h"
#include "data/reference/HitList.h"

namespace qm {

int lineHoldingText(const ArticleLayout& layout, int section, unsigned offset)
{
    for (int i = 0; i < layout.lineCount(); ++i) {
        const TextLine& rec = layout.lineAt(i);
        if (isTextLike(rec.kind) && rec.section == section && rec.offset <= offset &&
            offset < rec.offset + rec.length)
            return i;
    }
    return -1;
}

int nextLineWithHitStart(const ArticleLayout& layout, const CHitList& hits, int from)
{
    for (int i = from < 0 ? 0 : from; i < layout.lineCount(); ++i) {
        const TextLine& rec = layout.lineAt(i);
        if (!isTextLike(rec.kind) || rec.length == 0)
            continue;
        // The hits are in text order: those from the line's first one on that start before
        // its end may start on it.
        for (int h = rec.firstHit; h >= 0 && h < hits.GetCount(); ++h) {
            const CHitLocation& hit = *hits.GetAt(static_cast<unsigned>(h));
            if (static_cast<int>(hit.GetParagraph()) != rec.section ||
                hit.GetStart() >= rec.offset + rec.length)
                break;
            if (hit.GetLength() > 0 && hit.GetStart() >= rec.offset)
                return i;
        }
    }
    return -1;
}

} // namespace qm
