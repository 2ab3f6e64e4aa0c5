// Find Next in the article text pane.
// Find Next moves the view to the next line that holds the start of
// a search hit, and starts again from the top past the last one.

#include "article/ArticleDoc.h"
#include "article/ui/CArticleTextWin.h"
#include "data/reference/HitList.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppServices.h"

using namespace qm;

namespace {

const char* const kPassedEnd = "Find Next passed the end of the article";

} // namespace

bool CArticleTextWin::SearchAvailable() const
{
    if (searchAvailable_)
        return searchAvailable_();
    const AppServices* app = appServices();
    return app && app->GetSearchEngine();
}

void CArticleTextWin::postStatus(const QString& text)
{
    if (frame_)
        postMessage<QString>(frame_, QMM_SETSTATUSTEXT, 0, std::make_unique<QString>(text));
}

int CArticleTextWin::findHitLine(int start, bool secondPass)
{
    const CHitList& hits = *doc_->GetHitList();
    const int count = layout_.lineCount();
    // A start on a picture or an icon line moves past the run of them, and one line further.
    if (start < count && !isTextLike(line(start).kind)) {
        while (start < count && !isTextLike(line(start).kind))
            ++start;
        ++start;
    }
    for (int i = start; i < count; ++i) {
        const TextLine& rec = line(i);
        if (!isTextLike(rec.kind))
            continue;
        if (rec.firstHit >= hits.GetCount())
            return -1;
        const CHitLocation* hit = hits.GetAt(static_cast<std::uint32_t>(rec.firstHit));
        if (!hit || static_cast<int>(hit->GetParagraph()) != rec.section || hit->GetLength() == 0 ||
            hit->GetStart() < rec.offset || hit->GetStart() >= rec.offset + rec.length)
            continue;
        if (rec.firstHit == 0 && (secondPass || hits.GetCount() < 2))
            postStatus(QString::fromLatin1(kPassedEnd));
        else
            postStatusClear();
        return i;
    }
    return -1;
}

void CArticleTextWin::FindNext()
{
    if (!doc_ || !doc_->IsLoaded() || !SearchAvailable())
        return;
    const CHitList* hits = doc_->GetHitList();
    if (!hits || hits->GetCount() < 1 || hits->GetAt(0)->GetLength() == 0)
        return;
    // Hits past what idle layout has reached count too: wrapping early would skip them.
    layOutAll();
    const int visible = ClientHeight() / lineHeight_;
    const int count = layout_.lineCount();
    if (visible >= count)
        return;
    int start = topLine_ + 1 + visible / 4;
    if (topLine_ < count - visible - 1) {
        postStatusClear();
    } else {
        start = 0;
        postStatus(QString::fromLatin1(kPassedEnd));
    }
    int found = findHitLine(start, false);
    if (found < 0)
        found = findHitLine(0, true);
    if (found < 0)
        return; // the view stays where it was
    const int top = std::clamp(found - visible / 4, 0, count - visible);
    OnVScroll(kThumbTrack, top * lineHeight_);
    Refresh();
}
