/*
 * Shows headwords as a column of rows and turns mouse, wheel and scroll bar input into moves
 * through the dictionary. The tab owns the document, while the model holds the lines, the first
 * row in view and the cursor row, and painting reads only the model. Scroll steps from the bar,
 * the wheel and a drag past the edge meet in VScroll, which moves the model or passes a jump to
 * the tab. Scrolling and the mouse do nothing until the model has lines, which Rebuild reads from
 * the document.
 */
#include "dictionary/ui/DictionaryWordListWin.h"

#include "dictionary/DictionaryDoc.h"
#include "dictionary/DictionaryFormat.h"
#include "dictionary/ui/DictionaryPrinting.h"
#include "dictionary/ui/DictionaryTabWin.h"
#include "dictionary/ui/PaneScrollBar.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

using State = qm::dict::WordListModel::PaintState;
// Pixels above the first row. Painting and RowAt must use the same value, or a click would pick a
// row other than the one drawn there.
constexpr int kTop = 2;

QFont listFont()
{
    return qm::dict::dictionaryFont(9, 700);
}

} // namespace

// model_ is built from measurer_, so measurer_ has to stay declared before it. The same bold font
// fills all three faces, and lineHeight_ comes from that font too.
CDictionaryWordListWin::CDictionaryWordListWin(CDictionaryTabWin& tab)
    : tab_(tab)
    , measurer_({listFont(), listFont(), listFont()})
    , model_(measurer_)
    , lineHeight_(QFontMetrics(listFont()).height())
{
}

CDictionaryWordListWin::~CDictionaryWordListWin() = default;

bool CDictionaryWordListWin::Create(QWidget* parent, const QRect& rect)
{
    qm::dict::setUpPane(this, parent, kId, QStringLiteral("Word List"), rect);
    bar_ = qm::dict::makePaneScrollBar(
        this, [this](int code, int position) { VScroll(code, position); },
        [this] { SyncScrollBar(); });
    bar_->setGeometry(width() - GetVScrollWidth(), 0, GetVScrollWidth(), height());
    return true;
}

void CDictionaryWordListWin::Rebuild()
{
    CDictionaryDoc* doc = tab_.EnsureDocument();
    model_.SetWidth(std::max(0, width() - GetVScrollWidth()));
    if (doc && model_.Rebuild(*doc)) {
        model_.Prepare(*doc);
        SyncScrollBar();
    }
    // Repaints even when there is no document or nothing could be read; the bar then keeps its
    // former place.
    update();
}

void CDictionaryWordListWin::SyncScrollBar()
{
    const CDictionaryDoc* doc = tab_.Document();
    if (!bar_ || !doc || !model_.HasLines())
        return;
    // Keeps the bar's signals quiet, so that placing it here is not reported back as a user's
    // scroll.
    const QSignalBlocker block(bar_);
    const int visible = model_.Visible();
    bar_->setRange(0, visible);
    bar_->setPageStep(1);
    const std::int64_t length = doc->FileLength();
    // Within 500 of the end the box goes to the bottom. Otherwise it stands in proportion: offset
    // 25000 of 100000 with 20 visible rows gives 25000 * 20 / 100000 = 5. An empty file counts as
    // near the end, which also keeps the division from a zero length.
    const bool nearEnd = length <= 0 || doc->ViewOffset() >= length - 500;
    bar_->setSliderPosition(nearEnd ? visible : int(doc->ViewOffset() * visible / length));
}

void CDictionaryWordListWin::VScroll(int code, int position)
{
    CDictionaryDoc* doc = tab_.Document();
    if (!model_.HasLines() || !doc)
        return;
    State state = State::Redraw;
    switch (code) {
    case CDictionaryTabWin::kLineUp:
        state = State::LineUp;
        break;
    case CDictionaryTabWin::kPageUp:
        state = State::PageUp;
        break;
    case CDictionaryTabWin::kLineDown:
        state = State::LineDown;
        break;
    case CDictionaryTabWin::kPageDown:
        state = State::PageDown;
        break;
    default:
        // Jumps rebuild the pane through the tab, so the stepwise path below is skipped.
        tab_.PaneJump(code, position, model_.Visible());
        return;
    }
    if (!model_.Scroll(state, *doc))
        return;
    // Comes before the repaint, because paintEvent draws from the model and never asks the
    // document.
    model_.Prepare(*doc);
    update();
}

void CDictionaryWordListWin::wheelEvent(QWheelEvent* event)
{
    qm::dict::scrollPaneByWheel(TakeWheelLines(*event),
                                [this](int code, int position) { VScroll(code, position); });
    event->accept();
}

void CDictionaryWordListWin::resizeEvent(QResizeEvent* event)
{
    CQMScrollWnd::resizeEvent(event);
    if (bar_)
        bar_->setGeometry(width() - GetVScrollWidth(), 0, GetVScrollWidth(), height());
    // With height 304 and line height 15 this gives 300 / 15 + 1 = 21 rows; the added one is the
    // row cut off at the bottom edge.
    model_.SetVisible((height() - 4) / std::max(1, lineHeight_) + 1);
    model_.SetWidth(std::max(0, width() - GetVScrollWidth()));
}

void CDictionaryWordListWin::keyPressEvent(QKeyEvent* event)
{
    tab_.ForwardKey(*event);
}

// Copies RowCount() lines from First() on, just as the model stores them; paintEvent drops markup
// bytes itself.
std::vector<std::string> CDictionaryWordListWin::VisibleRows() const
{
    std::vector<std::string> rows;
    for (int row = 0; row < model_.RowCount(); ++row)
        rows.push_back(model_.Lines()[std::size_t(model_.First() + row)]);
    return rows;
}

void CDictionaryWordListWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area(0, 0, std::max(0, width() - GetVScrollWidth()), height());
    // setUpPane marks the pane as opaque, so Qt erases nothing beforehand and old rows would show
    // through without this fill.
    painter.fillRect(area, Qt::white);
    painter.setClipRect(area);
    const QFont& font = measurer_.font(qm::dict::Face::Bold);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const auto rows = VisibleRows();
    const int cursor = model_.CursorRow();
    for (int row = 0; row < int(rows.size()); ++row) {
        const int y = kTop + row * lineHeight_;
        const bool inverted = row == cursor;
        if (inverted)
            painter.fillRect(QRect(0, y, area.width(), lineHeight_), Qt::black);
        painter.setPen(inverted ? Qt::white : Qt::black);
        std::string text;
        for (const char c : rows[std::size_t(row)]) {
            if (!qm::dict::isMarkup(static_cast<std::uint8_t>(c)))
                text += c;
        }
        painter.drawText(QPoint(qm::dict::WordListModel::kLeft, y + metrics.ascent()),
                         qm::fromCp1252(text));
    }
    // The cursor can stand below the last filled row, since RowAt goes by Visible() and not by
    // RowCount(). With 5 rows and cursor 7, a plain bar is drawn at y = 2 + 7 * 15 = 107.
    if (cursor >= int(rows.size()) && cursor >= 0)
        painter.fillRect(QRect(0, kTop + cursor * lineHeight_, area.width(), lineHeight_),
                         Qt::black);
}

// At line height 15, y = 47 gives (47 - 2) / 15 = row 3. Points above or below are held to the
// first or last visible row, which needs Visible() to be at least 1.
int CDictionaryWordListWin::RowAt(int y) const
{
    return std::clamp((y - kTop) / std::max(1, lineHeight_), 0, model_.Visible() - 1);
}

void CDictionaryWordListWin::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !model_.HasLines())
        return;
    const int row = RowAt(event->position().toPoint().y());
    model_.SetCursorRow(row);
    update();
}

void CDictionaryWordListWin::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !model_.HasLines())
        return;
    const int y = event->position().toPoint().y();
    const int lastRow = model_.Visible() - 1;
    // Past either edge the cursor stays on the edge row and the list moves one line beneath it per
    // mouse move. The lower zone already starts at the top of the last row, as that one may be cut
    // off.
    if (y < 0) {
        model_.SetCursorRow(0);
        VScroll(CDictionaryTabWin::kLineUp);
    } else if (y >= kTop + lastRow * lineHeight_) {
        model_.SetCursorRow(lastRow);
        VScroll(CDictionaryTabWin::kLineDown);
    } else {
        model_.SetCursorRow(RowAt(y));
    }
    update();
}

void CDictionaryWordListWin::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !model_.HasLines())
        return;
    const QPoint point = event->position().toPoint();
    // Letting go outside the rows cancels the choice.
    if (point.y() < 0 || point.y() >= kTop + model_.Visible() * lineHeight_ || point.x() < 0 ||
        point.x() >= width())
        return;
    const std::string word = model_.HeadwordAtRow(model_.CursorRow());
    if (word.empty())
        return;
    if (CDictionaryDoc* doc = tab_.Document())
        doc->SetCurrentHeadword(word);
    // Go falls back on the edit's text, so the edit must hold the word before Go runs.
    tab_.SetEditFromPane(word);
    tab_.Go();
}

void CDictionaryWordListWin::Print()
{
    const CDictionaryDoc* doc = tab_.Document();
    qm::dict::printWordList(this, VisibleRows(),
                            doc ? qm::fromCp1252(doc->CurrentHeadword()) : QString());
}
