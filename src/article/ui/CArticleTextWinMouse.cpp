// Pointing in the article text pane: hit tests, cursors and the hover status, word selection
// by pressing and moving, double-click look-up, dragging a selection onto a drop target, the
// selected text, and the keys.

#include "article/ArticleDoc.h"
#include "article/ArticleSection.h"
#include "article/ui/ArticleTextRange.h"
#include "article/ui/CArticleTextWin.h"
#include "ui/TextCursors.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <limits>

using namespace qm;

namespace {

/// Set while the pane has put a link's text into the status line. It starts set so that the
/// first move off a link clears whatever the status line showed.
bool g_statusShown = true;

// Turns mouse events in the pane into selections, drags, highlights and calls to the handlers in
// pointing_. A press records its point and offers it in turn to links, the lead picture, notes and
// icon lines; a selection begins only with the first move, and the release settles what the
// gesture was. selAnchor_ and selFocus_ hold the selection, while moved_, selecting_,
// draggingSelection_ and highlighting_ tell the handlers which gesture is under way. Mouse
// positions become lines through lineAt and words through wordAtPoint, so both rely on the current
// layout and topLine_.
constexpr int kDropLimit = 40; ///< characters dropped or looked up at most
constexpr int kIconWidth = 32; ///< the icon beside an icon line's title
constexpr int kIconHeight = 17;

/// Inside the edges, not on them.
bool strictlyInside(int left, int top, int right, int bottom, QPoint p)
{
    return left < p.x() && p.x() < right && top < p.y() && p.y() < bottom;
}

/// Inside a rectangle of the given size, not on its edges.
bool strictlyInside(const QRect& r, QPoint p)
{
    // QRect::right() is left plus width minus one, so the edges are computed from the size: a
    // width of 10 at left 0 accepts x from 1 to 9.
    return r.isValid() &&
           strictlyInside(r.left(), r.top(), r.left() + r.width(), r.top() + r.height(), p);
}

} // namespace

int CArticleTextWin::lineAt(int y, bool limit) const
{
    const int i = std::max(y, 0) / std::max(lineHeight_, 1) + topLine_;
    return limit ? std::min(i, layout_.lineCount() - 1) : i;
}

TextPos CArticleTextWin::wordAtPoint(int i, int x)
{
    const TextLine& rec = line(i);
    const auto section = doc_->GetSection(rec.section);
    const std::string_view text = section ? section->GetText() : std::string_view();
    const auto paragraph = section ? section->GetParagraph(rec.paragraph) : std::nullopt;
    // The end of the line is passed as a bound, and a missing section or paragraph falls back to
    // empty text or position 0.
    return wordAt(text, rec.section, CharFromPoint(i, x), static_cast<int>(rec.offset + rec.length),
                  paragraph ? paragraph->GetTextPosition() : 0);
}

int CArticleTextWin::HitTestLink(QPoint point) const
{
    for (std::size_t k = 0; k < linkRects_.size(); ++k) {
        // Link rectangles are recorded corner to corner.
        const QRect& r = linkRects_[k];
        // linkRectLink_ runs parallel to linkRects_ and turns the rectangle's index into a link
        // index; the two must be filled together. The first rectangle hit wins.
        if (strictlyInside(r.left(), r.top(), r.right(), r.bottom(), point))
            return linkRectLink_[k];
    }
    return -1;
}

int CArticleTextWin::GetIconLabelWidth(int i) const
{
    if (!doc_ || i < 0 || i >= layout_.lineCount())
        return 0;
    const int value = static_cast<int>(line(i).offset);
    std::optional<std::string_view> title;
    switch (line(i).kind) {
    case kLineMediaIcon:
        title = doc_->GetMediaTitle(value);
        break;
    case kLineTableIcon:
        title = doc_->GetTableTitle(value);
        break;
    case kLineTimeFrameIcon:
        title = doc_->GetTimelineTitle(value);
        break;
    default:
        return 0;
    }
    // A missing title has no width, which leaves just the icon to click on.
    return fonts_.width(kFontPlain, title.value_or(""));
}

int CArticleTextWin::HitTestIconLine(QPoint point) const
{
    // Only whole rows are tested: a height of 100 with lines of 16 gives 6 rows, and the strip
    // below them never hits.
    const int visible = ClientHeight() / std::max(lineHeight_, 1);
    for (int k = 0; k < visible && topLine_ + k < layout_.lineCount(); ++k) {
        const int i = topLine_ + k;
        if (!isIconLine(line(i).kind))
            continue;
        const int top = k * lineHeight_;
        // The target covers icon and title together: a title 80 wide gives a right edge of 112.
        const int right = GetIconLabelWidth(i) + kIconWidth;
        if (strictlyInside(0, top, right, top + kIconHeight, point))
            return i;
    }
    return -1;
}

bool CArticleTextWin::IsInSelection(int section, int offset, int length) const
{
    return inRange(selAnchor_, selFocus_, section, offset, length);
}

bool CArticleTextWin::IsInHighlightDrag(int section, int offset, int length) const
{
    return inRange(hlAnchor_, hlFocus_, section, offset, length);
}

bool CArticleTextWin::inRange(const TextPos& anchor, const TextPos& focus, int section, int offset,
                              int length)
{
    if (!anchor.isSet() || !focus.isSet())
        return false;
    // Both ends are put in order first, since a selection may be drawn backwards. Touching the
    // start counts as inside: for a range from 10 to 20, a run at 5 of length 5 is in and one of
    // length 4 is out. The end is inclusive, so offset 20 is in and 21 is out. Sections between
    // the two ends are wholly inside.
    const TextRange r = normalise(anchor, focus);
    if (section < r.startSection || section > r.endSection)
        return false;
    if (section == r.startSection && offset + length < r.startOffset)
        return false;
    return !(section == r.endSection && offset > r.endOffset);
}

bool CArticleTextWin::IsPointInSelection(QPoint point)
{
    if (!doc_ || layout_.lineCount() == 0 || !selectionShown_)
        return false;
    const int i = lineAt(point.y(), true);
    // A line without characters cannot be part of the selection, even between two selected
    // paragraphs.
    if (!isTextLike(line(i).kind) || line(i).length == 0)
        return false;
    return IsInSelection(line(i).section, CharFromPoint(i, point.x()), 0);
}

int CArticleTextWin::nearestTextLine(int i, bool down) const
{
    const int step = down ? 1 : -1;
    for (int j = i + step; j >= 0 && j < layout_.lineCount(); j += step) {
        // A picture or icon line ends the search instead of being skipped, so a selection never
        // jumps across one.
        if (!isTextLike(line(j).kind))
            return -1;
        if (line(j).length > 0)
            return j;
    }
    return -1;
}

void CArticleTextWin::SelectWordAt(QPoint point)
{
    // With the point's own y as the direction, a blank line resolves upward.
    selectWordAt(point, point.y());
}

void CArticleTextWin::selectWordAt(QPoint point, int towardY)
{
    allSelected_ = false;
    int i = lineAt(point.y(), false);
    if (!moved_ && i >= layout_.lineCount() - 1) {
        ClearSelection();
        return;
    }
    i = std::min(i, layout_.lineCount() - 1);
    int x = point.x();
    if (isTextLike(line(i).kind) && line(i).length == 0) {
        // The blank space between paragraphs: the nearest text toward the pointer, from its
        // first character going down, from its last going up.
        const bool down = towardY > point.y();
        i = nearestTextLine(i, down);
        x = down ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    // The test for a negative index must come first, since nearestTextLine may have found nothing
    // and line(i) would then be out of range.
    if (i < 0 || !isTextLike(line(i).kind) || line(i).length == 0) {
        ClearSelection();
        return;
    }
    // A point inside the shown selection leaves it alone and selecting_ unset, which lets
    // mouseMoveEvent start dragging the selection instead.
    if (selectionShown_ && IsInSelection(line(i).section, CharFromPoint(i, x), 0))
        return;
    selAnchor_ = selFocus_ = wordAtPoint(i, x);
    selLine_ = i;
    selecting_ = true;
    selectionShown_ = true;
    Refresh();
}

bool CArticleTextWin::focusAt(QPoint point, int& focusLine, TextPos& focus)
{
    // Past the top or the bottom the text scrolls a line.
    if (point.y() < 0) {
        OnVScroll(kLineUp);
        point = QPoint(0, 0);
    } else if (point.y() >= ClientHeight()) {
        OnVScroll(kLineDown);
        // After the scroll the point is pulled back to the last pixel inside the pane, so the
        // focus lands on a line that is in view.
        point = QPoint(ClientWidth() - 1, ClientHeight() - 1);
    }
    int i = lineAt(point.y(), true);
    const TextLine& rec = line(i);
    // Pictures and icon lines hold no words; the outputs stay untouched, though a scroll may
    // already have happened.
    if (rec.kind == kLinePicture || isIconLine(rec.kind))
        return false;
    focus = wordAtPoint(i, point.x());
    while (i > 0 && line(i).length == 0)
        --i;
    focusLine = i;
    return true;
}

void CArticleTextWin::ExtendSelection(QPoint point)
{
    // The members are passed as outputs, so a refused point keeps the previous focus and needs no
    // redraw.
    if (focusAt(point, selLine_, selFocus_))
        Refresh();
}

std::string CArticleTextWin::GetSelectedText(int maxChars) const
{
    if (!selectionShown_ || !selAnchor_.isSet() || !doc_ || !doc_->IsLoaded())
        return {};
    const TextRange range = normalise(selAnchor_, selFocus_);
    std::string text;
    for (int s = range.startSection; s <= range.endSection; ++s) {
        const auto section = doc_->GetSection(s);
        // A section that cannot be had discards the text gathered so far rather than returning a
        // selection with a gap.
        if (!section)
            return {};
        const int length = static_cast<int>(section->GetText().size());
        const int from = s == range.startSection ? std::clamp(range.startOffset, 0, length) : 0;
        // The end offset is inclusive, hence the added one: offsets 10 to 14 give the bounds 10
        // and 15, five characters.
        const int to = s == range.endSection ? std::clamp(range.endOffset + 1, 0, length) : length;
        for (int j = 0; j < section->GetParagraphCount(); ++j) {
            const auto paragraph = section->GetParagraph(j);
            if (!paragraph || paragraph->IsInlinePicture())
                continue;
            const int start = paragraph->GetTextPosition();
            const int end = start + paragraph->GetTextLength();
            const int partStart = std::max(from, start);
            const int partEnd = std::min(to, end);
            if (partEnd <= partStart)
                continue;
            // Centring is imitated with 20 spaces, which count toward maxChars.
            if (paragraph->IsCentered() && !paragraph->IsMediaRow())
                text.append(20, ' ');
            text += section->GetText().substr(static_cast<std::size_t>(partStart),
                                              static_cast<std::size_t>(partEnd - partStart));
            // The paragraph holding the end of the range ends the text without a break.
            const bool holdsEnd = s == range.endSection && to <= end;
            // With paragraphs ending at 10 and 25 and an end bound of 15, the first is followed by
            // a break and the second is not; a bound of 25 gives the same result through holdsEnd.
            if (end <= to && !holdsEnd)
                text += "\r\n\r\n";
        }
        // The limit is applied after a whole section has been added, and a negative maxChars means
        // no limit.
        if (maxChars >= 0 && static_cast<int>(text.size()) > maxChars) {
            text.resize(static_cast<std::size_t>(maxChars));
            return text;
        }
    }
    return text;
}

void CArticleTextWin::clearHoverStatus()
{
    // The flag keeps a clear message from being posted on each move over plain text.
    if (!g_statusShown)
        return;
    postStatusClear();
    g_statusShown = false;
}

void CArticleTextWin::hover(QPoint point)
{
    // While highlighting, links are ignored so that text under them can be marked, but the lead
    // picture and icon lines still show the hand.
    const int link = point.y() > 0 && !highlighterOn_ ? HitTestLink(point) : -1;
    const bool onLead = point.y() > 0 && strictlyInside(leadPictureRect_, point);
    const bool onIcon = point.y() > 0 && HitTestIconLine(point) >= 0;
    if (link < 0 && !onLead && !onIcon) {
        if (highlighterOn_)
            setCursor(highlighterCursor());
        else
            unsetCursor();
        clearHoverStatus();
        return;
    }
    if (link < 0) {
        setCursor(handCursor());
        return;
    }
    const LinkRecord& record = links_[static_cast<std::size_t>(link)];
    if (record.isTimeFrame) {
        setCursor(timeFrameLinkCursor());
        return;
    }
    if (pointing_.linkStatus && frame_) {
        postMessage<QString>(frame_, QMM_SETSTATUSTEXT, 0,
                             std::make_unique<QString>(pointing_.linkStatus(record.link)));
        g_statusShown = true;
    }
    setCursor(handCursor());
}

void CArticleTextWin::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const bool down = (event->buttons() & Qt::LeftButton) != 0;
    if (soundPlaying_ || !doc_ || layout_.lineCount() == 0) {
        moved_ = true;
        return;
    }
    // A drag starts where the button went down, however far the first move has gone: the
    // selection is anchored there, and a press inside the selection drags it.
    const QPoint from = pressed_ ? pressPoint_ : point;
    // This must run before moved_ is set, because selectWordAt treats the first move differently.
    // The press point fixes the anchor, while the current y only tells which way to leave a blank
    // line.
    if (down && !selecting_ && !draggingSelection_ && !IsDraggingNote() && !highlighterOn_)
        selectWordAt(from, point.y());
    moved_ = true;
    if (busy_)
        return;
    if (down) {
        if (selecting_) {
            ExtendSelection(point);
        } else if (highlighting_) {
            ExtendHighlight(point);
        } else if (IsDraggingNote()) {
            MoveDraggedNote(point);
        } else if (!draggingSelection_ && IsPointInSelection(from)) {
            draggingSelection_ = true;
            setCursor(Qt::UpArrowCursor);
        }
        return;
    }
    hover(point);
}

void CArticleTextWin::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    // The press is recorded before any early return, so that later moves and the release measure
    // from this press and not an older one.
    moved_ = false;
    pressed_ = true;
    pressPoint_ = point;
    setFocus(Qt::MouseFocusReason);
    if (busy_ || !doc_ || layout_.lineCount() == 0)
        return;
    // A press during a clip does nothing but silence it; what lies under the pointer is not
    // opened.
    if (soundPlaying_) {
        StopSound();
        return;
    }
    StopSound(); // the caption of a clip that has ended goes
    if (IsPointInSelection(point))
        setCursor(Qt::UpArrowCursor);
    draggingSelection_ = false;
    // With the highlighter on, a press over a link falls through and can begin a highlight.
    if (const int link = highlighterOn_ ? -1 : HitTestLink(point); link >= 0) {
        if (pointing_.openLink)
            pointing_.openLink(links_[static_cast<std::size_t>(link)].link);
        return;
    }
    if (strictlyInside(leadPictureRect_, point)) {
        if (pointing_.openLeadPicture)
            pointing_.openLeadPicture();
        return;
    }
    if (const int note = HitTestNote(point); note >= 0) {
        // Setting the index is enough to start the drag: moves then go to MoveDraggedNote and the
        // release to DropDraggedNote.
        draggedNote_ = note;
        return;
    }
    if (const int icon = HitTestIconLine(point); icon >= 0) {
        if (pointing_.openIconLine)
            pointing_.openIconLine(icon);
        return;
    }
    if (highlighterOn_)
        BeginHighlight(point);
}

void CArticleTextWin::dropSelection(QPoint globalPoint)
{
    const std::string text = GetSelectedText(kDropLimit);
    if (text.empty() || !pointing_.dropText)
        return;
    // widgetAt gives null when no widget of this application is under the pointer, and the handler
    // receives that as it is.
    QWidget* target = QApplication::widgetAt(globalPoint);
    // The selection goes only when the target took the text; otherwise it stays for another try.
    if (pointing_.dropText(target, ArticleFonts::decode(kFontPlain, text)))
        ClearSelection();
}

void CArticleTextWin::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    // Cleared ahead of the early returns, so a release while busy does not leave the next move
    // starting from an old press point.
    pressed_ = false;
    if (busy_ || !doc_ || layout_.lineCount() == 0)
        return;
    if (IsDraggingNote()) {
        DropDraggedNote(point);
        return;
    }
    // A selection just drawn is kept by entering this branch, which shields it from the click
    // rules below.
    if (selecting_ || draggingSelection_ || highlighterOn_) {
        if (draggingSelection_ && !highlighterOn_) {
            draggingSelection_ = false;
            unsetCursor();
            dropSelection(event->globalPosition().toPoint());
        }
    } else if (IsPointInSelection(point)) {
        if (moved_) {
            // The anchor is unset first because selectWordAt would otherwise find the point inside
            // the selection and return without choosing the single word.
            selAnchor_ = TextPos{};
            SelectWordAt(point);
        } else {
            ClearSelection();
        }
    } else if (selectionShown_ && !moved_) {
        // A plain click outside the selection removes it; a release after a move leaves it.
        ClearSelection();
    }
    // This comes after the branches because SelectWordAt sets selecting_ again.
    selecting_ = false;
    if (highlighterOn_ && highlighting_) {
        if (eraseHighlight_)
            EraseHighlight();
        else
            CommitHighlight();
    }
}

void CArticleTextWin::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || busy_ || highlighterOn_ || !doc_ ||
        layout_.lineCount() == 0)
        return;
    // The word stays selected: the release that follows ends the selecting.
    SelectWordAt(event->position().toPoint());
    // The look-up gets at most kDropLimit characters, and a point that selected nothing gives
    // empty text and no call.
    const std::string word = GetSelectedText(kDropLimit);
    if (!word.empty() && pointing_.lookUp)
        pointing_.lookUp(ArticleFonts::decode(kFontPlain, word));
}

void CArticleTextWin::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // While the left button is held a drag may go on outside the pane, so its cursor and the
    // status line are left alone.
    if (!(QApplication::mouseButtons() & Qt::LeftButton)) {
        if (!highlighterOn_)
            unsetCursor();
        clearHoverStatus();
    }
}
