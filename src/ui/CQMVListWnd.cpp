/*
 * Shows a provider's rows, numbered from 1, without storing their contents. Layout measures rows
 * downwards from a first row and records them in visible_; painting, hit tests and the index
 * queries all read that table, so it must be rebuilt when the position, size or rows change. The
 * two DrawItem methods serve both measuring (null painter) and painting, which keeps the heights
 * equal. Scroll bar, wheel, page keys and row choice meet in OnVScroll, which lays out again and
 * brings scrollPos_ and the bar into step.
 */
#include "ui/CQMVListWnd.h"

#include "data/rin/Rin.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr int kIconListIds[] = {160002, 28930};

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

// The first line of the icon form: the text shortened at its last blanks, one word at a time,
// until it fits.
QString firstLineThatFits(const QString& text, int width, qm::ListTextMeasurer& measurer,
                          const qm::ListFont& font)
{
    // The result is a prefix of the text; DrawItemWithIcon relies on that when it takes the rest
    // by length.
    QString line = text;
    while (measurer.textWidth(font, line) > width) {
        const int blank = line.lastIndexOf(QLatin1Char(' '));
        // A single word wider than the column is kept whole, since cutting further would leave an
        // empty line.
        if (blank <= 0)
            break;
        line = line.left(blank);
    }
    return line;
}

// Covers the measured width of each line, not the full row, so a highlight follows the ragged edge
// of the text.
void fillLineBackgrounds(QPainter& painter, const qm::WrappedText& wrapped, QPoint origin,
                         qm::ListTextMeasurer& measurer, const qm::ListFont& font)
{
    for (const qm::WrappedLine& line : wrapped.lines)
        painter.fillRect(
            QRect(origin + line.pos, QSize(measurer.textWidth(font, line.text), line.height)),
            kBlack);
}

} // namespace

// Returns an index into the visible table, not a row number; -1 means that no row was hit.
int CVirtualVisibleRectArray::HitTest(int x, int y) const
{
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        if (entries_[k].rect.contains(x, y))
            return int(k);
    }
    return -1;
}

CQMVListWnd::CQMVListWnd(CBaseListData* provider, QWidget* parent)
    : CQMScrollWnd(parent)
    , provider_(provider)
{
    setWindowTitle(QStringLiteral("Virtual List Window"));
    setCursor(Qt::ArrowCursor);
}

CQMVListWnd::~CQMVListWnd() = default;

bool CQMVListWnd::Create(unsigned style, unsigned listFlags, const QRect& rect, QWidget* parent,
                         int id)
{
    if (!provider_)
        return false;
    listFlags_ = listFlags;
    // Must be set before Layout runs, because the child id decides between the icon form and the
    // plain text form.
    childId_ = id;
    setParent(parent);
    if (style & WS_VSCROLL) {
        scrollBar_ = new QScrollBar(Qt::Vertical, this);
        scrollBar_->setSingleStep(1);
        scrollBar_->setPageStep(1);
        // setValue and setMaximum do not raise actionTriggered, so moving the bar from Layout or
        // OnVScroll does not come back as a scroll request.
        connect(scrollBar_, &QAbstractSlider::actionTriggered, this, &CQMVListWnd::onScrollAction);
    }
    setGeometry(rect);
    placeScrollBar();
    Layout(0, true);
    if (scrollBar_) {
        // Follows Layout, which settles the font size that the last page is measured with.
        scrollBar_->setRange(0, std::max(0, maxScrollPosition()));
        scrollBar_->setValue(0);
    }
    if (listFlags & kKeyboardChoice)
        setFocusPolicy(Qt::ClickFocus);
    if (style & WS_VISIBLE)
        show();
    return true;
}

bool CQMVListWnd::isIconList() const
{
    return std::find(std::begin(kIconListIds), std::end(kIconListIds), childId_) !=
           std::end(kIconListIds);
}

QRect CQMVListWnd::clientRect() const
{
    const int bar = scrollBar_ ? GetVScrollWidth() : 0;
    return QRect(0, 0, std::max(0, width() - bar), height());
}

void CQMVListWnd::placeScrollBar()
{
    if (scrollBar_)
        scrollBar_->setGeometry(width() - GetVScrollWidth(), 0, GetVScrollWidth(), height());
}

int CQMVListWnd::textRight() const
{
    // Without a scroll bar the rows leave room for one, so that one coming later does not
    // change the wrapping. Rows are painted in the width they were measured in.
    return clientRect().right() - 1 - (scrollBar_ ? 0 : GetVScrollWidth());
}

qm::ListTextMeasurer& CQMVListWnd::measurer() const
{
    return measurer_ ? *measurer_ : qm::defaultListMeasurer();
}

int CQMVListWnd::GetFirstVisibleIndex() const
{
    return visible_.GetSize() > 0 ? visible_.GetAt(0).row : -1;
}

// The answer is 0 both when `data` is not in the table and when no entry follows it. Layout stores
// the row number as data, so the two can be used alike.
int CQMVListWnd::GetNextItemData(int data) const
{
    bool after = false;
    for (int k = 0; k < visible_.GetSize(); ++k) {
        const auto& entry = visible_.GetAt(k);
        if (after && entry.data != 0)
            return entry.data;
        if (entry.data == data)
            after = true;
    }
    return 0;
}

// Walks the table from its end, so the first entry met after the match is the one just above it; 0
// when there is none.
int CQMVListWnd::GetPrevItemIndex(int data) const
{
    bool after = false;
    for (int k = visible_.GetSize() - 1; k >= 0; --k) {
        const auto& entry = visible_.GetAt(k);
        if (after && entry.data != 0)
            return entry.row;
        if (entry.data == data)
            after = true;
    }
    return 0;
}

int CQMVListWnd::GetLastVisibleIndex() const
{
    for (int k = visible_.GetSize() - 1; k >= 0; --k) {
        if (visible_.GetAt(k).data != 0)
            return visible_.GetAt(k).row;
    }
    return -1;
}

int CQMVListWnd::GetFirstVisibleData() const
{
    return visible_.GetSize() > 0 ? visible_.GetAt(0).data : 0;
}

int CQMVListWnd::iconFor(const ListItemInfo& info) const
{
    // The provider's icon when it gives one, else the icon of the row's kind; articles have
    // none.
    if (info.image != 0)
        return info.image;
    // A value that CRin rejects gives a row without an icon instead of an exception in the middle
    // of layout or painting.
    try {
        const CRin rin(info.value);
        return rin.IsArticle() ? 0 : rin.GetIconId();
    } catch (const CRinException&) {
        return 0;
    }
}

int CQMVListWnd::Layout(int firstRow, bool invalidate)
{
    const int count = provider_ ? provider_->GetCount() : 0;
    if (isIconList())
        fontSize_ = kIconFontSize;
    // With 20 rows, a request for 0 becomes 1 and one for 25 becomes 20. The inner max keeps the
    // bounds in order for an empty list.
    firstRow = std::clamp(firstRow, 1, std::max(count, 1));
    if (listFlags_ & kFillLastPage)
        firstRow = std::min(firstRow, lastPageTop());
    // The range follows the rows and the size the list has now.
    if (scrollBar_)
        scrollBar_->setMaximum(std::max(0, maxScrollPosition()));

    visible_.RemoveAll();
    const QRect client = clientRect();
    int top = client.top() + 1;
    bool reachedBottom = false;
    for (int row = firstRow; provider_ && row <= count; ++row) {
        ListItemInfo info;
        info.row = row;
        // A row the provider cannot deliver ends the table there.
        if (!provider_->GetItemInfo(info))
            break;
        bool marker = false;
        const int bottom = measureRow(info, top, marker).bottom() + 1;
        CVirtualVisibleRectArray::Entry entry;
        entry.rect = QRect(QPoint(client.left() + 1, top), QPoint(client.right() - 1, bottom - 1));
        entry.row = row;
        entry.data = row;
        entry.marker = marker;
        // In a pane 100 high with rows of 30, the bottoms are 31, 61, 91 and 121. Row 4 is cut off
        // but still belongs to the table; with this flag the loop ends at once, without it row 5
        // is still fetched and measured but not added.
        if ((listFlags_ & kStopAtBottom) && bottom >= client.bottom() + 1 - 1) {
            visible_.Add(entry);
            break;
        }
        if (reachedBottom)
            break;
        if (bottom >= client.bottom() + 1)
            reachedBottom = true;
        visible_.Add(entry);
        top = bottom;
    }
    if (invalidate)
        update();
    // Holds the highest table index reached so far, one less than the number of rows, as the
    // distance for paging up.
    largestVisible_ = std::max(largestVisible_, visible_.GetSize() - 1);
    return GetFirstVisibleIndex() > 0 ? GetFirstVisibleIndex() : 0;
}

QRect CQMVListWnd::measureRow(const ListItemInfo& info, int top, bool& marker)
{
    QRect rect(QPoint(1, top), QPoint(textRight(), top));
    marker = false;
    if (isIconList()) {
        DrawItemWithIcon(iconFor(info), info.text, rect, nullptr);
    } else {
        marker = qm::isOnlineArticleMissing(info.value);
        DrawItemText(info.text, rect, nullptr, marker);
    }
    return rect;
}

// Finds the first row of the last full page by adding heights from the end. With 20 rows of 30 in
// a pane 100 high, three rows use 90 of the 99 pixels and a fourth would not fit, so the result is
// 18. A last row taller than the pane is its own page, and an empty list gives 1. Since measuring
// is costly, the result is kept until the row count, client size or font size changes.
int CQMVListWnd::lastPageTop()
{
    const int count = provider_ ? provider_->GetCount() : 0;
    const QSize client = clientRect().size();
    if (lastPage_.count == count && lastPage_.client == client && lastPage_.fontSize == fontSize_)
        return lastPage_.top;
    // Rows from the last one up, until one more would not fit the area below the top pixel.
    int top = std::max(count, 1);
    int used = 0;
    for (int row = count; row >= 1; --row) {
        ListItemInfo info;
        info.row = row;
        if (!provider_->GetItemInfo(info))
            break;
        bool marker = false;
        used += measureRow(info, 0, marker).height();
        if (used > client.height() - 1)
            break;
        top = row;
    }
    lastPage_ = {count, client, fontSize_, top};
    return top;
}

int CQMVListWnd::maxScrollPosition()
{
    // A list whose rows all fit from the first has nowhere to scroll.
    const int top = lastPageTop();
    if (top <= 1)
        return 0;
    // In the example of 20 rows with 18 on top of the last page, the limit is 18 with this flag
    // and 19 without it.
    if (listFlags_ & kFillLastPage)
        return top;
    return (provider_ ? provider_->GetCount() : 0) - 1;
}

int CQMVListWnd::DrawItemText(const QString& text, QRect& rect, QPainter* painter, bool marker)
{
    qm::ListTextMeasurer& m = measurer();
    const qm::ListFont font{fontSize_, false};
    // The marker's width goes into the wrapping, so the text leaves room for it and the same row
    // breaks alike when measured and when painted.
    const int markerWidth = marker ? icons_.width(qm::kOnlineMarker) : 0;
    const qm::WrappedText wrapped =
        qm::wrapListText(text, rect.width(), m, font, markerWidth, kContinuationIndent);
    if (painter) {
        painter->save();
        if (highlight_)
            fillLineBackgrounds(*painter, wrapped, rect.topLeft(), m, font);
        painter->setPen(highlight_ ? kWhite : kBlack);
        qm::drawWrappedText(*painter, wrapped, rect.topLeft(), font);
        if (marker) {
            const QPixmap& bitmap = icons_.icon(qm::kOnlineMarker);
            if (!bitmap.isNull())
                painter->drawPixmap(rect.topLeft() + wrapped.markerPos, bitmap);
        }
        painter->restore();
    }
    // A QRect's bottom is inclusive: height 30 from top 1 ends at 30, and Layout adds 1 to get the
    // next row's top.
    rect.setBottom(rect.top() + wrapped.height - 1);
    return wrapped.height;
}

int CQMVListWnd::DrawItemWithIcon(int iconId, const QString& text, QRect& rect, QPainter* painter)
{
    qm::ListTextMeasurer& m = measurer();
    // The icon form has a fixed font size, which replaces whatever SetFontPointSize set.
    fontSize_ = kIconFontSize;
    const qm::ListFont font{fontSize_, false};
    // Moves the caller's rectangle as well; the icon is later drawn in the margin this opens on
    // the left.
    rect.setLeft(rect.left() + kIconMargin);
    const QString whole = text.trimmed();
    const QString first = firstLineThatFits(whole, rect.width(), m, font);
    const int lineHeight = m.lineHeight(font);
    qm::WrappedText wrapped;
    wrapped.lines.push_back({first, QPoint(0, 0), lineHeight});
    wrapped.height = lineHeight;
    const QString rest = whole.mid(first.size()).trimmed();
    if (!rest.isEmpty()) {
        qm::WrappedText more = qm::wrapListText(rest, rect.width(), m, font, 0, 0);
        for (qm::WrappedLine& line : more.lines) {
            // The rest was wrapped from 0 and moves below the first line: with a line height of
            // 16, its lines at 0 and 16 land at 16 and 32, and the row is 48 high.
            line.pos.ry() += lineHeight;
            wrapped.lines.push_back(line);
        }
        wrapped.height += more.height;
    }
    if (painter) {
        painter->save();
        if (highlight_)
            fillLineBackgrounds(*painter, wrapped, rect.topLeft(), m, font);
        painter->setPen(highlight_ ? kWhite : kBlack);
        qm::drawWrappedText(*painter, wrapped, rect.topLeft(), font);
        const QPixmap& icon = icons_.icon(iconId);
        if (iconId != 0 && !icon.isNull())
            painter->drawPixmap(rect.left() - kIconMargin, rect.top(), qm::kListIconSize,
                                qm::kListIconSize, icon);
        painter->restore();
    }
    rect.setBottom(rect.top() + wrapped.height - 1);
    return wrapped.height;
}

void CQMVListWnd::Paint(QPainter& painter)
{
    const QRect client = clientRect();
    painter.fillRect(client, kWhite);
    // Rows must be drawn from the top down, because each one clears everything beneath it.
    for (int k = 0; provider_ && k < visible_.GetSize(); ++k) {
        const auto& entry = visible_.GetAt(k);
        ListItemInfo info;
        info.row = entry.data;
        if (!provider_->GetItemInfo(info))
            continue;
        QRect rect(QPoint(1, entry.rect.top()), QPoint(textRight(), entry.rect.bottom()));
        // The row the reader clicked shows as chosen.
        const bool highlight = std::exchange(highlight_, highlight_ || entry.row == clicked_);
        if (isIconList())
            DrawItemWithIcon(iconFor(info), info.text, rect, &painter);
        else
            DrawItemText(info.text, rect, &painter, entry.marker);
        // Puts back the value from before this row; otherwise the rows below the clicked one would
        // show as chosen too.
        highlight_ = highlight;
        // Nothing of an earlier, longer layout stays below the row.
        painter.fillRect(
            QRect(QPoint(client.left(), entry.rect.bottom() + 1), client.bottomRight()), kWhite);
    }
}

// Besides scrolling, this makes `row` the selection that LoadSelectedRow uses. With kFillLastPage
// the table may start higher, for example at 18 when row 20 is asked for.
int CQMVListWnd::SetTopIndex(int row)
{
    Layout(row, true);
    scrollPos_ = row;
    selection_ = row;
    if (scrollBar_)
        scrollBar_->setValue(row);
    return row;
}

void CQMVListWnd::Relayout()
{
    // Keeps the same row on top after a change of size or font. An empty table gives 0 and is left
    // as it is.
    if (const int data = GetFirstVisibleData())
        SetTopIndex(data);
    if (followChosen_ && clicked_ > 0) // a new size keeps the chosen row in view
        scrollToRow(clicked_);
}

int CQMVListWnd::SetFontPointSize(int tenths)
{
    // Hands back the old size so that it can be restored. Nothing is laid out here, so the rows
    // keep their old heights until the next layout.
    return std::exchange(fontSize_, tenths);
}

int CQMVListWnd::LoadSelectedRow()
{
    return provider_ ? provider_->EnsureRowLoaded(selection_) : 0;
}

// Each case lays out from a new first row and works out the matching position, which is then
// limited to the scroll range. Layout limits its own row separately, and the repaint is asked for
// once at the end.
void CQMVListWnd::OnVScroll(int code, int thumbPosition)
{
    const int last = maxScrollPosition();
    const int first = GetFirstVisibleIndex();
    const int page = visible_.GetSize() - 1;
    int position = scrollPos_;
    switch (code) {
    case SB_LINEUP:
        if (first > 0) {
            Layout(first - 1, false);
            position -= 1;
        }
        break;
    case SB_LINEDOWN:
        if (first + 1 < last) {
            Layout(first + 1, false);
            position += 1;
        } else {
            // When all rows fit, `last` is 0, and Layout turns that into row 1.
            Layout(last, false);
            position = last;
        }
        break;
    case SB_PAGEUP:
        // The heights of the rows above are not known yet, so the step is the largest table seen
        // so far. The position is read back because Layout may have stopped at row 1.
        Layout(first - largestVisible_, false);
        position = GetFirstVisibleIndex();
        break;
    case SB_PAGEDOWN:
        // The last row in the table, often cut off, becomes the first: with rows 5 to 8 showing,
        // page is 3 and the new top is 8.
        Layout(first + page, false);
        position += page;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        Layout(thumbPosition, false);
        position = thumbPosition;
        break;
    case SB_TOP:
        Layout(0, false);
        position = 0;
        break;
    case SB_BOTTOM:
        Layout(last, false);
        position = last;
        break;
    default:
        return;
    }
    scrollPos_ = std::clamp(position, 0, std::max(0, last));
    if (scrollBar_)
        scrollBar_->setValue(scrollPos_);
    update();
}

void CQMVListWnd::onScrollAction(int action)
{
    struct ActionCode {
        int action;
        int code;
    };
    static constexpr ActionCode kCodes[] = {
        {QAbstractSlider::SliderSingleStepSub, SB_LINEUP},
        {QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN},
        {QAbstractSlider::SliderPageStepSub, SB_PAGEUP},
        {QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN},
        {QAbstractSlider::SliderToMinimum, SB_TOP},
        {QAbstractSlider::SliderToMaximum, SB_BOTTOM},
        {QAbstractSlider::SliderMove, SB_THUMBTRACK},
    };
    const auto* found = std::find_if(std::begin(kCodes), std::end(kCodes),
                                     [action](const ActionCode& c) { return c.action == action; });
    if (found == std::end(kCodes))
        return;
    // Once the reader scrolls, a later Relayout no longer pulls the chosen row back into view.
    followChosen_ = false;
    // Qt has already moved the slider position for this action, but takes it over as the value
    // only after this slot returns, so it can still be corrected here.
    OnVScroll(found->code, scrollBar_->sliderPosition());
    // The bar shows the position of the table, not the one the slider computed.
    scrollBar_->setSliderPosition(scrollPos_);
}

void CQMVListWnd::clickAt(const QPoint& pos, bool doubleClick)
{
    const int index = clientRect().contains(pos) ? visible_.HitTest(pos.x(), pos.y()) : -1;
    if (index < 0)
        return;
    selection_ = visible_.GetAt(index).row;
    clicked_ = selection_;
    followChosen_ = false;
    // Sent after the selection is stored, so a receiver that calls LoadSelectedRow gets the
    // clicked row.
    emit command(childId_, kClickCode);
    update();
    if (doubleClick && isIconList())
        emit iconListDoubleClicked();
}

// Unlike a click, this sends no command. A row out of range clears the choice but leaves the
// selection and the scroll position alone.
void CQMVListWnd::ChooseRow(int row)
{
    const int count = provider_ ? provider_->GetCount() : 0;
    if (row < 1 || row > count) {
        clicked_ = 0;
        update();
        return;
    }
    selection_ = row;
    clicked_ = row;
    followChosen_ = true;
    scrollToRow(row);
    update();
}

bool CQMVListWnd::isRowWhole(int row) const
{
    const int bottom = clientRect().bottom();
    // Only the bottom edge needs a test, because the table begins at the top of a row.
    for (int k = 0; k < visible_.GetSize(); ++k)
        if (visible_.GetAt(k).row == row)
            return visible_.GetAt(k).rect.bottom() <= bottom;
    return false;
}

void CQMVListWnd::scrollToRow(int row)
{
    if (isRowWhole(row))
        return;
    const int last = std::max(0, maxScrollPosition());
    const bool above = row < GetFirstVisibleIndex();
    // Puts the row at the top, or as near to it as the scroll range allows; for a row above the
    // view that is the final place.
    OnVScroll(SB_THUMBPOSITION, std::min(row, last));
    if (above)
        return;
    // From below: scroll back while the row stays whole, so that it ends at the bottom.
    while (scrollPos_ > 1) {
        // With three whole rows per page and row 10 wanted, the top goes from 10 to 9 and 8; at 7
        // the row is cut off, so 8 is restored. A row taller than the pane is never whole and
        // stays at the top after one trial step.
        const int from = scrollPos_;
        OnVScroll(SB_THUMBPOSITION, from - 1);
        if (!isRowWhole(row)) {
            OnVScroll(SB_THUMBPOSITION, from);
            break;
        }
    }
}

bool CQMVListWnd::ChooseByKey(int key)
{
    if (!provider_)
        return false;
    const int count = provider_->GetCount();
    const int chosen = clicked_ > 0 ? clicked_ : 0;
    switch (key) {
    case Qt::Key_Home:
        ChooseRow(1);
        return true;
    case Qt::Key_End:
        ChooseRow(count);
        return true;
    case Qt::Key_Up:
        // With no row chosen yet, Up and Down both start at the first visible row. In an empty
        // list that is -1, which ChooseRow treats as no choice.
        ChooseRow(chosen > 0 ? std::max(1, chosen - 1) : GetFirstVisibleIndex());
        return true;
    case Qt::Key_Down:
        ChooseRow(chosen > 0 ? std::min(count, chosen + 1) : GetFirstVisibleIndex());
        return true;
    case Qt::Key_PageUp:
        // The page keys move only the view; the chosen row stays chosen and may leave the screen.
        followChosen_ = false;
        OnVScroll(SB_PAGEUP);
        return true;
    case Qt::Key_PageDown:
        followChosen_ = false;
        OnVScroll(SB_PAGEDOWN);
        return true;
    default:
        return false;
    }
}

void CQMVListWnd::keyPressEvent(QKeyEvent* event)
{
    // Keys that are not used here go to the base class, so they can still reach the parent.
    if ((listFlags_ & kKeyboardChoice) && ChooseByKey(event->key()))
        event->accept();
    else
        CQMScrollWnd::keyPressEvent(event);
}

void CQMVListWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter);
}

void CQMVListWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        clickAt(event->position().toPoint(), false);
}

void CQMVListWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        clickAt(event->position().toPoint(), true);
}

void CQMVListWnd::resizeEvent(QResizeEvent* event)
{
    CQMScrollWnd::resizeEvent(event);
    // Only the bar follows the new size here; the rows keep their layout until Relayout or a
    // scroll.
    placeScrollBar();
}

void CQMVListWnd::wheelEvent(QWheelEvent* event)
{
    // The wheel's rows go through the scroll table one line at a time.
    const int rows = TakeWheelLines(*event);
    // Accepted even when the turn is less than a notch, so that the parent does not scroll on the
    // same event.
    event->accept();
    if (!provider_)
        return;
    followChosen_ = false;
    for (int i = 0; i < std::abs(rows); ++i)
        OnVScroll(rows > 0 ? SB_LINEUP : SB_LINEDOWN);
}
