/*
 * Draws runs of table text with the selection and the search hits marked, finds hot spots under a
 * point and manages the scroll bars of a pane. `anchor_` and `moving_` keep the two ends in the
 * order of the drag; the selection getters sort them and widen them to whole words, and drawing
 * takes the result through `shownSelection`. A bar never scrolls anything by itself: its action
 * goes through `onBarAction` to the virtual OnScroll, and SetBar is the way to move the bar.
 */
#include "article/table/ui/CTableTextPane.h"

#include "article/table/ArticleTable.h"
#include "article/table/ui/CTableMainWin.h"
#include "article/table/ui/TableFontsQt.h"
#include "ui/SelectionColor.h"

#include <QPainter>
#include <QScrollBar>

namespace {
const QColor kSelectedText(0, 0, 255);
const QColor kHitText(255, 0, 0);
} // namespace

CTableTextPane::CTableTextPane(CTableMainWin* main, QWidget* parent)
    : CQMScrollWnd(parent)
    , main_(main)
{
}

CTableTextPane::~CTableTextPane() = default;

// Asked for at each use and not kept, because the main window owns the table and can replace it.
// Callers must cope with null.
const CArticleTable* CTableTextPane::table() const
{
    return main_ ? main_->GetTable() : nullptr;
}

// The edges are outside: a spot from 10 to 50 holds x from 11 to 49. Where spots overlap, the
// first in the table's order wins.
int CTableTextPane::findHotSpot(QPoint point, bool footnote) const
{
    const CArticleTable* t = table();
    if (!t)
        return -1;
    const auto& spots = t->GetHotSpots();
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const auto& s = spots[i];
        if (s.footnote == footnote && s.left < point.x() && point.x() < s.right &&
            s.top < point.y() && point.y() < s.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

// A placed anchor alone is no selection yet, so a plain click marks nothing.
std::optional<qm::TextSelection> CTableTextPane::shownSelection() const
{
    if (selectionState_ != kDragging && selectionState_ != kSelected)
        return std::nullopt;
    return qm::TextSelection{GetSelectionStart(), GetSelectionEnd()};
}

// Cuts the run into selected, hit and plain pieces and draws them left to right, moving `x` on by
// the width of each. `y` serves only the selection's background; the text stands on `baseline`. A
// start beyond the text draws nothing and returns 0.
int CTableTextPane::DrawTextRun(QPainter& painter, const QFont& font, int x, int y, int baseline,
                                const std::string& text, std::uint32_t start, int length,
                                const QColor& colour)
{
    // Each run searches the hits from the first one, so it does not depend on the run drawn before
    // it.
    hitCursor_ = 0;
    const CArticleTable* t = table();
    std::span<const CHitLocation> hits;
    if (t)
        hits = t->GetHits();
    if (start > text.size())
        return hitCursor_;
    // With 100 characters of text, a run of 10 from 95 is cut to 5.
    length = std::min<int>(length, static_cast<int>(text.size() - start));
    const auto pieces = qm::splitTableRun(start, length, shownSelection(), hits, hitCursor_);
    painter.save();
    painter.setFont(font);
    const QFontMetrics metrics(font, painter.device());
    for (const qm::RunPiece& piece : pieces) {
        // `piece.start` counts from the start of the whole text, not of the run.
        const QString shown = qm::QtTableFonts::decode(
            std::string_view(text).substr(piece.start, static_cast<std::size_t>(piece.length)));
        const int width = metrics.horizontalAdvance(shown);
        switch (piece.kind) {
        case qm::RunPieceKind::Selected:
            painter.fillRect(QRect(x, y, width, metrics.height()), qm::kSelectionColor);
            painter.setPen(kSelectedText);
            break;
        case qm::RunPieceKind::Hit:
            painter.setPen(kHitText);
            break;
        case qm::RunPieceKind::Plain:
            painter.setPen(colour);
            break;
        }
        painter.drawText(QPoint(x, baseline), shown);
        x += width;
    }
    painter.restore();
    return hitCursor_;
}

bool CTableTextPane::SelectionOverlaps(std::uint32_t position, int length) const
{
    const auto selection = shownSelection();
    return selection && selection->Overlaps(position, length);
}

std::uint32_t CTableTextPane::GetSelectionStart() const
{
    const TextPosition& end = anchor_.position() <= moving_.position() ? anchor_ : moving_;
    const CArticleTable* t = table();
    if (!t)
        return end.position();
    return qm::snapToWordStart(t->GetText(), end.position(), end.offset);
}

std::uint32_t CTableTextPane::GetSelectionEnd() const
{
    const TextPosition& end = anchor_.position() <= moving_.position() ? moving_ : anchor_;
    const CArticleTable* t = table();
    if (!t)
        return end.position();
    // The piece's last character stands just before its separator: offset 200 and separator 12
    // give 211. With separator 0 the result stays at the offset; without the `max`, offset 0 would
    // wrap round to a huge number.
    const std::uint32_t last =
        end.offset + static_cast<std::uint32_t>(std::max(0, end.separator - 1));
    return qm::snapToWordEnd(t->GetText(), end.position(), last);
}

// Resets the state only; no repaint is asked for here.
void CTableTextPane::ClearSelection()
{
    selectionState_ = kNoSelection;
    anchor_ = {};
    moving_ = {};
    hitTest_ = {};
}

void CTableTextPane::AddScrollBars(bool vertical, bool horizontal)
{
    // The pane is the bar's parent, so Qt deletes it. A bar stays hidden until SetBar gives it a
    // range.
    const auto make = [this](Qt::Orientation orientation) {
        auto* bar = new QScrollBar(orientation, this);
        bar->setRange(0, 0);
        bar->hide();
        connect(bar, &QAbstractSlider::actionTriggered, this,
                [this, bar, orientation](int action) { onBarAction(bar, orientation, action); });
        return bar;
    };
    if (vertical && !vbar_)
        vbar_ = make(Qt::Vertical);
    if (horizontal && !hbar_)
        hbar_ = make(Qt::Horizontal);
    placeBars();
}

void CTableTextPane::SetBar(QScrollBar* bar, int minimum, int maximum, int position)
{
    if (!bar)
        return;
    const QSignalBlocker block(bar);
    // The range goes first, because `setValue` clamps to the range in force.
    bar->setRange(minimum, std::max(minimum, maximum));
    bar->setValue(position);
    // As on the original platform, a bar with nothing to scroll is not shown.
    bar->setVisible(maximum > minimum);
    // Showing or hiding one bar changes the length of the other.
    placeBars();
}

void CTableTextPane::onBarAction(QScrollBar* bar, Qt::Orientation orientation, int action)
{
    // Stands for actions not listed below.
    ScrollCode code = ScrollCode::EndScroll;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        code = ScrollCode::LineUp;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        code = ScrollCode::LineDown;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = ScrollCode::PageUp;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = ScrollCode::PageDown;
        break;
    case QAbstractSlider::SliderToMinimum:
        code = ScrollCode::Top;
        break;
    case QAbstractSlider::SliderToMaximum:
        code = ScrollCode::Bottom;
        break;
    case QAbstractSlider::SliderMove:
        code = ScrollCode::ThumbTrack;
        break;
    default:
        break;
    }
    // Qt has moved the slider but not yet the value, and takes the slider's position as the value
    // after this signal. With value 40 and a page step of 10 this reads 50; the reset to 40 then
    // stops Qt from scrolling the bar itself, so the read must come first.
    const int requested = bar->sliderPosition();
    // The pane decides where the bar goes: put the slider back where the pane keeps it.
    bar->setSliderPosition(bar->value());
    OnScroll(orientation, code, requested);
}

QRect CTableTextPane::ClientRect() const
{
    QRect r = rect();
    // `isHidden` and not `isVisible`, which is false for every child while the pane itself is not
    // on screen.
    if (vbar_ && !vbar_->isHidden())
        r.setRight(r.right() - vbar_->width());
    if (hbar_ && !hbar_->isHidden())
        r.setBottom(r.bottom() - hbar_->height());
    return r;
}

// Each bar gives way to the other when that one is shown, leaving the corner free: in a pane of
// 400 by 300 with 16-pixel bars, the vertical one is 284 high and the horizontal one 384 wide.
void CTableTextPane::placeBars()
{
    const int vw = vbar_ && !vbar_->isHidden() ? GetVScrollWidth() : 0;
    const int hh = hbar_ && !hbar_->isHidden() ? GetHScrollHeight() : 0;
    if (vbar_)
        vbar_->setGeometry(width() - GetVScrollWidth(), 0, GetVScrollWidth(), height() - hh);
    if (hbar_)
        hbar_->setGeometry(0, height() - GetHScrollHeight(), width() - vw, GetHScrollHeight());
}

void CTableTextPane::resizeEvent(QResizeEvent* event)
{
    placeBars();
    CQMScrollWnd::resizeEvent(event);
}
