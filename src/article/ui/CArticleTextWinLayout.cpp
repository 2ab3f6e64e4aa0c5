// The text pane's layout driver and scrolling: how much of the article is laid out when, the
// scroll range and position, going to an item, the idle step and size changes.

#include "article/ArticleDoc.h"
#include "article/ArticleHitLines.h"
#include "article/ui/CArticleTextWin.h"
#include "data/reference/HitList.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

using namespace qm;

// Lays out the article a few sections at a time and keeps the scroll position in step with the
// lines there are. LayOutArticle extends the layout, sets the scroll range and picks a top line;
// OnVScroll moves the view. firstLayout chooses how much to lay out at first, LayOutNextSection
// adds sections in idle time, and GoToItem and layOutAll force more. A place is saved as section,
// offset and lines below, since line numbers change with the width. scrollByProgram_ has to be set
// before a scroll the reader did not make, because OnVScroll clears it.
void CArticleTextWin::LayOutArticle(bool layOutSections, bool restoreTop, int sectionLimit)
{
    if (!doc_ || !doc_->IsLoaded())
        return;
    layoutInProgress_ = true;
    const int width = ArticleLayout::layoutWidth(ClientWidth());
    const int fontHeight = measurer_.fontLineHeight();
    lineHeight_ = fontHeight < 18 ? kMinLineHeight : fontHeight;
    const int oldPos = scrollBar_->value();
    const int oldMax = scrollBar_->maximum();

    if (layOutSections) {
        const int count = doc_->GetSectionCount();
        // -1 asks for the first 7 sections and -2 for one more than are laid out; other values are
        // the total wanted, not a number to add. The cap below lets firstLayout pass 10000 for a
        // whole article.
        int target = sectionLimit == -1   ? 7
                     : sectionLimit == -2 ? layout_.sectionsLaidOut() + 1
                                          : sectionLimit;
        target = std::min(target, count);
        if (layout_.sectionsLaidOut() == 0)
            BuildLinkTable();
        layout_.layOutSections(*doc_, target, width, measurer_, layoutHost());
        laidOut_ = true;
        QueryNotes(); // the marks come back after every layout
    }

    const int h = layout_.lineCount() * lineHeight_;
    const int v = ClientHeight() / lineHeight_;
    {
        // setRange can change the bar's value and emit valueChanged; nothing should react to that
        // while the layout is half updated.
        const QSignalBlocker block(scrollBar_);
        // An article that fits the view has nothing to scroll.
        scrollBar_->setRange(0, v * lineHeight_ < h ? h - v * lineHeight_ : 0);
        scrollBar_->setSingleStep(lineHeight_);
        scrollBar_->setPageStep(std::max(1, v * lineHeight_));
    }

    const int count = layout_.lineCount();
    if (sectionLimit == -2) {
        positionThumbnails();
        (void)oldPos;
    } else if (oldMax > 0 || restoreTop || (layOutSections && goToFirstHit_)) {
        // A saved top is brought back even when the previous article had nothing to scroll.
        int target = 0;
        if (layOutSections && goToFirstHit_) {
            target = firstHitTop(v, count);
            keepTopForHit_ = false;
            // FindNext goes on after foundLine_ while that line is in view, so it does not stop at
            // this first hit again.
            if (foundLine_ < 0 && doc_->GetHitList() && doc_->GetHitList()->GetCount() > 0)
                foundLine_ = nextLineWithHitStart(layout_, *doc_->GetHitList(), 0);
            shownScrollPos_ = scrollPos_ = topLine_ = 0;
        } else if (restoreTop) {
            target = std::max(std::min(savedTopLine(), count - v), 0);
            shownScrollPos_ = scrollPos_ = topLine_ = 0;
        }
        scrollByProgram_ = true;
        OnVScroll(kThumbTrack, target * lineHeight_);
    }
    busy_ = false;
    layoutInProgress_ = false;
}

// Moves the view by one scroll code; pos is in pixels and counts only for the two thumb codes. The
// cases settle topLine_, and scrollPos_ is then derived from it, so the view rests on a line
// boundary.
void CArticleTextWin::OnVScroll(ScrollCode code, int pos)
{
    const int lh = lineHeight_;
    const int v = ClientHeight() / lh;
    const int page = v * lh;
    const int count = layout_.lineCount();
    if (!scrollByProgram_) {
        StopSound();
        if (!hasFocus())
            setFocus();
    }
    const int max = scrollBar_->maximum();
    // When all lines fit, only kThumbTrack gets through, so a program scroll can still bring the
    // top back to 0.
    if (v < count || code == kThumbTrack) {
        const int before = scrollPos_;
        switch (code) {
        case kLineUp: {
            scrollPos_ -= std::min(lh, scrollPos_);
            if (scrollPos_ != shownScrollPos_)
                topLine_ = std::max(topLine_ - 1, 0);
            break;
        }
        case kLineDown: {
            scrollPos_ += std::max(0, max < scrollPos_ + lh ? max - scrollPos_ : lh);
            if (scrollPos_ != before)
                ++topLine_;
            break;
        }
        case kPageUp: {
            const int step = scrollPos_ <= page ? scrollPos_ : page;
            scrollPos_ -= step;
            if (scrollPos_ != before)
                topLine_ = std::max(topLine_ - step / lh, 0);
            break;
        }
        case kPageDown: {
            // Cut to what is left: with a maximum of 1440, a page of 360 and a position of 1260
            // the step is 180, or 10 lines of 18 pixels.
            const int step = std::max(0, max <= scrollPos_ + page ? max - scrollPos_ : page);
            scrollPos_ += step;
            if (scrollPos_ != before)
                topLine_ += step / lh;
            break;
        }
        case kThumbPosition:
        case kThumbTrack:
            topLine_ = static_cast<int>(static_cast<unsigned>(std::max(pos, 0)) /
                                        static_cast<unsigned>(lh));
            topLine_ = std::max(std::min(topLine_, count - v), 0);
            if (count <= v)
                topLine_ = 0;
            break;
        }
        scrollPos_ = topLine_ * lh;
        moveBy(scrollPos_ - shownScrollPos_);
        const QSignalBlocker block(scrollBar_);
        scrollBar_->setValue(scrollPos_);
    }
    if (!scrollByProgram_ && count > 0) {
        const int probe = topLine_ + v >= count ? count - 1 : topLine_ + v / 4;
        postMessage(parentWidget(), QMM_OUTLINESELECT, 0, sectionOfLine(probe));
    }
    // The flag holds for one call, so code that lays out and then scrolls sets it again in
    // between.
    scrollByProgram_ = false;
}

// During a layout only the shift is recorded; repainting is left to the code that asked for the
// layout.
void CArticleTextWin::moveBy(int delta)
{
    if (delta == 0)
        return;
    shownScrollPos_ += delta;
    if (!layoutInProgress_)
        Refresh();
}

int CArticleTextWin::sectionOfLine(int i) const
{
    return i >= 0 && i < layout_.lineCount() ? line(i).section : 0;
}

// The laid-out line that shows an item of `kind`, or -1 when no line laid out so far does;
// `inTextBefore` counts the in-text media before a media item, which have no thumbnail.
int CArticleTextWin::FindItemLine(int kind, long value, int inTextBefore) const
{
    int mediaIcons = 0;
    for (int i = 0; i < layout_.lineCount(); ++i) {
        const TextLine& rec = line(i);
        switch (kind) {
        case kItemSection:
            if (rec.section == value)
                return i;
            break;
        case kItemMedia:
            // Thumbnails are numbered without the in-text media: if one of the entries 0 to 2
            // stands in the text, entry 3 has thumbnail 2.
            if ((rec.kind == kLineThumbLeft || rec.kind == kLineThumbRight) &&
                rec.thumb == value - inTextBefore)
                return i;
            break;
        case kItemTable:
            if (rec.kind == kLineTableIcon && rec.offset == static_cast<std::uint32_t>(value))
                return i;
            break;
        case kItemTimeFrame:
            if (rec.kind == kLineTimeFrameIcon && rec.offset == static_cast<std::uint32_t>(value))
                return i;
            break;
        case kItemInTextMedia:
            if (rec.kind == kLineMediaIcon) {
                const auto media = layout_.inTextMedia();
                // The value may be the icon's own offset or the inTextMedia entry at the icon's
                // place in the order, which is why the icon lines passed are counted.
                if (rec.offset == static_cast<std::uint32_t>(value) ||
                    (static_cast<std::size_t>(mediaIcons) < media.size() &&
                     media[static_cast<std::size_t>(mediaIcons)] ==
                         static_cast<std::uint32_t>(value)))
                    return i;
                ++mediaIcons;
            }
            break;
        default:
            return -1;
        }
    }
    return -1;
}

// Lays out as far as the item needs and puts it about a quarter down the view. An item that is not
// found sends the view to the top.
void CArticleTextWin::GoToItem(int kind, long value)
{
    StopSound();
    if (!doc_ || !doc_->IsLoaded())
        return;
    const int v = ClientHeight() / lineHeight_;
    const int sections = doc_->GetSectionCount();
    auto layOutTo = [&](int n) {
        if (layout_.sectionsLaidOut() < n) {
            scrollByProgram_ = true;
            LayOutArticle(true, false, n);
        }
    };
    int inTextBefore = 0;
    if (kind == kItemMedia) {
        for (long i = 0; i <= value; ++i) {
            const auto* entry = doc_->GetMediaEntry(static_cast<std::uint16_t>(i));
            if (entry && entry->isInTextMedia())
                ++inTextBefore;
        }
    }
    if (kind == kItemSection)
        layOutTo(std::min(static_cast<int>(value) + 5, sections));

    int target = FindItemLine(kind, value, inTextBefore);
    // Only a section number tells beforehand how far to lay out; other items are looked for ten
    // sections at a time until the article ends.
    while (target < 0 && layout_.sectionsLaidOut() < sections) {
        layOutTo(std::min(layout_.sectionsLaidOut() + 10, sections));
        target = FindItemLine(kind, value, inTextBefore);
    }
    if (target < 0)
        target = 0;
    // Sections after the item give room to scroll; without them the clamp to the last full view
    // could leave the item low in the pane.
    layOutTo(std::min(sectionOfLine(target) + 5, sections));
    target = std::max(target - v / 4, 0);
    if (target < layout_.lineCount() && line(target).kind == kLinePicture &&
        line(target).paragraph == 0)
        target = 0;
    target = std::max(std::min(target, layout_.lineCount() - v), 0);
    scrollByProgram_ = true;
    OnVScroll(kThumbTrack, target * lineHeight_);
    Refresh();
}

// The result tells whether sections are left, not whether this call laid one out: it is true also
// while sound plays or the content is unavailable.
bool CArticleTextWin::LayOutNextSection(int idleCount)
{
    if (!doc_ || !doc_->IsLoaded())
        return false;
    if (layout_.sectionsLaidOut() >= doc_->GetSectionCount())
        return false;
    if (contentUnavailable_ || soundPlaying_)
        return true;
    // Once this fails the flag stays set, and later calls return above without asking again.
    if (contentAvailable_ && !contentAvailable_()) {
        contentUnavailable_ = true;
        return true;
    }
    // One section is added for every ten counts, at 5, 15, 25 and so on.
    if (idleCount % 10 == 5) {
        const int before = layout_.lineCount();
        LayOutArticle(true, false, -2);
        // New lines can show only if the old ones ended in the view or just below it; otherwise no
        // repaint is needed.
        if (before < topLine_ + ClientHeight() / lineHeight_ + 1)
            Refresh();
    }
    return true;
}

void CArticleTextWin::OnSize(int width)
{
    // A new width breaks the lines elsewhere, so the top is noted by its text. A width of 0 is
    // remembered too, and the size after it then leaves the saved place as it was.
    if (previousWidth_ != 0 && topLine_ < layout_.lineCount()) {
        savedSection_ = line(topLine_).section;
        savedOffset_ = line(topLine_).offset;
        savedLinesBelow_ = 0;
    }
    // At an unchanged width the line breaks still hold, so only the scroll range and the top are
    // worked out again.
    if (width != previousWidth_ && width != 0)
        Relayout(false);
    else if (width != 0)
        LayOutArticle(false, true, savedSection_);
    previousWidth_ = width;
    Refresh();
}

void CArticleTextWin::layOutAll()
{
    if (!doc_ || !doc_->IsLoaded() || layout_.sectionsLaidOut() >= doc_->GetSectionCount())
        return;
    // The layout may scroll to the top or to the first hit, so the old top is put back afterwards.
    const int top = topLine_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    scrollByProgram_ = true;
    LayOutArticle(true, false, doc_->GetSectionCount());
    QApplication::restoreOverrideCursor();
    scrollByProgram_ = true;
    OnVScroll(kThumbTrack, top * lineHeight_);
}

int CArticleTextWin::firstLineAt(int section, std::uint32_t offset) const
{
    for (int i = 0; i < layout_.lineCount(); ++i) {
        if (line(i).section == section && line(i).offset >= offset)
            return i;
    }
    return -1;
}

int CArticleTextWin::savedTopLine() const
{
    const int found = firstLineAt(savedSection_, savedOffset_);
    return found < 0 ? -1 : found + savedLinesBelow_;
}

int CArticleTextWin::firstHitTop(int v, int count) const
{
    const int last = std::max(count - v, 0);
    // The line of the end of the first hit, and of its start.
    const int end = std::max(layout_.firstHitLine(), 0);
    const CHitList* hits = doc_->GetHitList();
    const CHitLocation* first = hits ? hits->GetAt(0) : nullptr;
    // A hit broken over two lines has different start and end lines, and both must be in view for
    // it to show whole.
    const int start =
        first && first->GetLength() > 0
            ? lineHoldingText(layout_, static_cast<int>(first->GetParagraph()), first->GetStart())
            : end;
    const auto showsHit = [&](int top) { return start >= top && end < top + v; };
    // Find in the article on show: a hit that shows whole where the reader is leaves the view.
    if (keepTopForHit_) {
        const int kept = std::clamp(savedTopLine(), 0, last);
        if (savedTopLine() >= 0 && showsHit(kept))
            return kept;
    }
    int target = std::clamp(end - v / 4, 0, last);
    // The article's opening picture shows whole from the top, while the hit shows with it.
    if (target < count && line(target).kind == kLinePicture && line(target).paragraph == 0 &&
        showsHit(0))
        target = 0;
    return target;
}

TextTop CArticleTextWin::TopPosition() const
{
    // With no line to read the place from, the saved one is still where the view is to go.
    if (!laidOut_ || topLine_ >= layout_.lineCount())
        return {savedSection_, savedOffset_, savedLinesBelow_};
    // Picture and icon lines hold no text offset of their own: the lines below the first
    // line that the section and offset find say where in such a block the top is.
    const TextLine& top = line(topLine_);
    const int first = firstLineAt(top.section, top.offset);
    return {top.section, top.offset, std::max(topLine_ - first, 0)};
}

void CArticleTextWin::GoToPosition(const TextTop& top)
{
    savedSection_ = std::max(top.section, 0);
    savedOffset_ = top.offset;
    savedLinesBelow_ = std::max(top.linesBelow, 0);
    // LayOutArticle looks at this flag before the saved top, so left set it would send the view to
    // the hit.
    goToFirstHit_ = false;
    if (!laidOut_ || !doc_ || !doc_->IsLoaded())
        return; // the first layout starts there
    const int wanted = std::min(savedSection_ + 7, doc_->GetSectionCount());
    scrollByProgram_ = true;
    LayOutArticle(layout_.sectionsLaidOut() < wanted, true, wanted);
    Refresh();
}

// doc_ must be set, as it is used here before LayOutArticle checks it. A short article is laid out
// whole; a longer one goes some sections past the hit or saved place, so the view can be filled
// from there.
void CArticleTextWin::firstLayout()
{
    const int n = doc_->GetSectionCount();
    if (n < 8 && savedSection_ == 0)
        LayOutArticle(true, !goToFirstHit_, 10000);
    else if (goToFirstHit_)
        LayOutArticle(true, false, doc_->GetFirstHitSection() + 7);
    else
        LayOutArticle(true, true, savedSection_ + 7);
}

void CArticleTextWin::positionThumbnails()
{
    if (layout_.thumbnailCount() <= 0)
        return;
    const int count = layout_.lineCount();
    for (int i = 0; i < count; ++i) {
        const TextLine& rec = line(i);
        if (rec.kind != kLineThumbLeft && rec.kind != kLineThumbRight)
            continue;
        QWidget* thumb = thumbs_[rec.thumb];
        if (!thumb)
            continue;
        const int h = thumb->height();
        const int w = thumb->width();
        // A height outside 0 to 300 ends the pass, and the thumbnails after it keep their old
        // places.
        if (h < 0 || h > 300)
            break;
        const int y = (i - topLine_) * lineHeight_;
        // A right thumbnail is placed as if the pane were at least 300 pixels wide: in a pane of
        // 250, one 100 wide stands at 193 and runs past the edge.
        const int x = rec.kind == kLineThumbLeft ? 0 : std::max(ClientWidth(), 300) - w - 7;
        thumb->setGeometry(x, y, w, h);
        thumb->setVisible(y + h > 0 && y < ClientHeight());
        i += h / lineHeight_ + 1;
        if ((i + 1 < count && line(i + 1).kind == kLineThumbLeft) ||
            (i < count && line(i).kind == kLineThumbRight))
            --i;
    }
}
