// Find Next in the article text pane: it moves the view to the next line that holds the start
// of a search hit, and starts again from the top past the last one.

#include "article/ArticleDoc.h"
#include "article/ArticleHitLines.h"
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
    // On from the hit shown last while it is in view, else from the top of the view; past the
    // last hit it starts again from the top, and says so.
    const bool foundShows = foundLine_ >= topLine_ && foundLine_ < topLine_ + visible;
    int found = nextLineWithHitStart(layout_, *hits, foundShows ? foundLine_ + 1 : topLine_);
    const bool wrapped = found < 0;
    if (wrapped)
        found = nextLineWithHitStart(layout_, *hits, 0);
    if (found < 0)
        return; // no hit stands in the text: the view stays where it was
    if (wrapped)
        postStatus(QString::fromLatin1(kPassedEnd));
    else
        postStatusClear();
    foundLine_ = found;
    const int top = std::clamp(found - visible / 4, 0, count - visible);
    OnVScroll(kThumbTrack, top * lineHeight_);
    Refresh();
}
