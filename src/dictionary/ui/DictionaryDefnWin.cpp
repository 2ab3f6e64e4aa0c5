/*
 * Shows dictionary text as wrapped lines, scrolls it and turns mouse input into a word selection.
 * The lines, scroll position and selection live in model_, which wraps with the widths of
 * measurer_; the document comes from the tab and may be null. Scroll bar, wheel and the tab's keys
 * meet in VScroll, which moves the model, after which Refresh fills the lines, sets the bar and
 * repaints. The mouse handlers share started_, selecting_ and mouseDown_: a press resets the
 * gesture, a move begins or extends a selection, and FinishClick ends it by handing the selected
 * text to the tab.
 */
#include "dictionary/ui/DictionaryDefnWin.h"

#include "dictionary/DictionaryDoc.h"
#include "dictionary/DictionaryFormat.h"
#include "dictionary/ui/DictionaryPrinting.h"
#include "dictionary/ui/DictionaryTabWin.h"
#include "dictionary/ui/PaneScrollBar.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/SelectionColor.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QWheelEvent>

namespace {

using qm::dict::Face;
using qm::dict::TextPos;

constexpr QColor kSelectedText(0, 0, 255);

std::array<QFont, 3> screenFonts()
{
    return {qm::dict::dictionaryFont(9, 535), qm::dict::dictionaryFont(9, 700),
            qm::dict::dictionaryFont(9, 535, true)};
}

/// Calls `visit(begin, end, face)` for each run a display line is drawn in: a word with the
/// blanks after it, or a run of blanks, in the face the markup before it set. `face` carries
/// the face from one call to the next.
template <class Visit> void forEachRun(std::string_view line, Face& face, Visit visit)
{
    std::size_t pos = 0;
    while (pos < line.size()) {
        // Windows-1252 letters above 0x7F are negative where char is signed; the cast keeps the
        // comparison below true to the byte's value.
        const auto byte = static_cast<std::uint8_t>(line[pos]);
        if (qm::dict::isMarkup(byte)) {
            // Markup bytes above kLastFaceByte are skipped like the others but leave the face as
            // it was.
            if (byte <= qm::dict::kLastFaceByte)
                face = qm::dict::faceOfMarkup(byte);
            ++pos;
            continue;
        }
        // Takes at least one byte, so the walk always moves on: on a blank the first loop stops at
        // once and the second takes the blanks. "ab  cd" gives the runs [0, 4) and [4, 6).
        std::size_t end = pos;
        while (end < line.size() && line[end] != ' ' &&
               !qm::dict::isMarkup(static_cast<std::uint8_t>(line[end])))
            ++end;
        while (end < line.size() && line[end] == ' ')
            ++end;
        visit(pos, end, face);
        pos = end;
    }
}

} // namespace

CDictionaryDefnWin::CDictionaryDefnWin(CDictionaryTabWin& tab)
    : tab_(tab)
    , measurer_(screenFonts())
    , model_(measurer_)
{
    const QFont& regular = measurer_.font(Face::Regular);
    // Rows are spaced by the regular face alone, whatever faces a line mixes.
    lineHeight_ = QFontMetrics(regular).height() - (regular.weight() > 600 ? 1 : 0);
}

CDictionaryDefnWin::~CDictionaryDefnWin() = default;

bool CDictionaryDefnWin::Create(QWidget* parent, const QRect& rect)
{
    qm::dict::setUpPane(this, parent, kId, QStringLiteral("Definition List"), rect);
    bar_ = qm::dict::makePaneScrollBar(
        this, [this](int code, int position) { VScroll(code, position); },
        [this] { SyncScrollBar(); });
    bar_->setGeometry(width() - GetVScrollWidth(), 0, GetVScrollWidth(), height());
    return true;
}

QRect CDictionaryDefnWin::textRect() const
{
    return QRect(0, 0, std::max(0, width() - GetVScrollWidth()), height());
}

void CDictionaryDefnWin::Rebuild()
{
    CDictionaryDoc* doc = tab_.EnsureDocument();
    model_.SetWidth(textRect().width());
    // A gesture under way is dropped, since its positions refer to the lines about to be replaced.
    // The width is set first because the model wraps to it.
    started_ = selecting_ = mouseDown_ = false;
    if (doc)
        model_.Rebuild(*doc);
    Refresh();
}

void CDictionaryDefnWin::Refresh()
{
    // Filled before the bar is set, so that bar and paint both work from the new lines.
    if (CDictionaryDoc* doc = tab_.Document())
        model_.Fill(*doc);
    SyncScrollBar();
    update();
}

void CDictionaryDefnWin::SyncScrollBar()
{
    if (!bar_)
        return;
    // Setting the range and the position makes the bar emit signals; unblocked, they could come
    // back to VScroll as if the reader had moved the box.
    const QSignalBlocker block(bar_);
    bar_->setRange(0, model_.Visible());
    bar_->setPageStep(1);
    if (const CDictionaryDoc* doc = tab_.Document(); doc && model_.HasLines())
        bar_->setSliderPosition(model_.ScrollBoxPosition(*doc));
}

std::optional<std::string> CDictionaryDefnWin::GetSelectedText(int limit) const
{
    return model_.Selection().Text(model_.Lines(), limit);
}

void CDictionaryDefnWin::VScroll(int code, int position)
{
    if (!model_.HasLines())
        return;
    bool moved = false;
    switch (code) {
    case CDictionaryTabWin::kLineDown:
        moved = model_.ScrollDown(1);
        break;
    case CDictionaryTabWin::kPageDown:
        moved = model_.ScrollDown(model_.Visible());
        break;
    case CDictionaryTabWin::kLineUp:
    case CDictionaryTabWin::kPageUp:
        if (const CDictionaryDoc* doc = tab_.Document())
            moved =
                model_.ScrollUp(code == CDictionaryTabWin::kLineUp ? 1 : model_.Visible(), *doc);
        break;
    default:
        // A jump that the tab handles rebuilds the pane from there, so nothing is left to refresh.
        // Leaving here also keeps the focus in the word box after a jump to the top or bottom,
        // where GoToWord has put it.
        if (tab_.PaneJump(code, position, model_.Visible()))
            return;
        break;
    }
    if (moved)
        Refresh();
    // Keys still work with the focus here, as keyPressEvent sends them on to the tab.
    setFocus();
}

void CDictionaryDefnWin::wheelEvent(QWheelEvent* event)
{
    qm::dict::scrollPaneByWheel(TakeWheelLines(*event),
                                [this](int code, int position) { VScroll(code, position); });
    event->accept();
}

void CDictionaryDefnWin::resizeEvent(QResizeEvent* event)
{
    CQMScrollWnd::resizeEvent(event);
    // bar_ stays null until Create has made the bar, and a resize can come before that.
    if (bar_)
        bar_->setGeometry(width() - GetVScrollWidth(), 0, GetVScrollWidth(), height());
    // At a height of 300 and a line height of 15 this is 286 / 15 + 1 = 20 rows. A height of 0
    // gives 1, as the division truncates toward zero. The max keeps a zero line height from
    // dividing.
    model_.SetVisible((height() - 14) / std::max(1, lineHeight_) + 1);
    model_.SetWidth(textRect().width());
    // A hidden pane only notes its new size; Toggle calls Rebuild when it shows the pane, and that
    // wraps the text to the new width.
    CDictionaryDoc* doc = isVisible() ? tab_.EnsureDocument() : nullptr;
    if (!doc)
        return;
    // Rewrapped through the tab at the entry of the top line; a headword left over from an
    // earlier pick would move the pane elsewhere.
    doc->SetCurrentHeadword({});
    if (const auto entry = model_.EntryOfLine(model_.First()))
        doc->TakeHeadwordAt(*entry, CDictionaryDoc::kDefinitionStops);
    // Sent, not posted: the tab has handled it through OnPaneMoved(false) when this returns.
    qm::sendMessage(&tab_, qm::QMM_DICTTOGGLEPANE);
}

void CDictionaryDefnWin::keyPressEvent(QKeyEvent* event)
{
    tab_.ForwardKey(*event);
}

// ---- Painting ----------------------------------------------------------------------------------

void CDictionaryDefnWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = textRect();
    painter.fillRect(area, Qt::white);
    painter.setClipRect(area);
    Face face = Face::Regular;
    const auto& lines = model_.Lines();
    const auto& selection = model_.Selection();
    for (int row = 0; row < model_.RowCount(); ++row) {
        const int index = model_.First() + row;
        const std::string& line = lines[std::size_t(index)];
        const int y = row * lineHeight_;
        int x = qm::dict::DefinitionPaneModel::kMargin;
        forEachRun(line, face, [&](std::size_t pos, std::size_t end, Face runFace) {
            const std::string_view word = std::string_view(line).substr(pos, end - pos);
            const int w = measurer_.width(word, runFace);
            const QFont& font = measurer_.font(runFace);
            painter.setFont(font);
            // Only the run's first byte is tested, so a word is highlighted as a whole, together
            // with the blanks after it.
            const bool selected = selection.IsWordSelected(index, int(pos));
            if (selected)
                painter.fillRect(QRect(x, y, w, lineHeight_), qm::kSelectionColor);
            painter.setPen(selected ? kSelectedText : QColor(Qt::black));
            // drawText places the baseline, so the ascent of the run's font is added to the top of
            // the row.
            painter.drawText(QPoint(x, y + QFontMetrics(font).ascent()), qm::fromCp1252(word));
            x += w;
        });
    }
}

// ---- Selection by mouse ------------------------------------------------------------------------

TextPos CDictionaryDefnWin::PositionAt(QPoint point) const
{
    const auto& lines = model_.Lines();
    if (lines.empty())
        return {};
    const int row = std::max(0, point.y()) / std::max(1, lineHeight_);
    const int line = std::clamp(model_.First() + row, 0, model_.Total() - 1);
    const std::string& text = lines[std::size_t(line)];
    // Measured run by run as the paint draws them, so that the byte found is the one drawn
    // under the pointer (characters measured one by one drift from the drawn text).
    TextPos found{line, std::max(0, int(text.size()) - 1)};
    bool hit = false;
    Face face = Face::Regular;
    int x = qm::dict::DefinitionPaneModel::kMargin;
    forEachRun(text, face, [&](std::size_t pos, std::size_t end, Face runFace) {
        const std::string_view run = std::string_view(text).substr(pos, end - pos);
        const int w = measurer_.width(run, runFace);
        // The walk can't be stopped from inside, so `hit` keeps the first match. A point left of
        // the margin matches the first run at its first byte; one past the last run keeps the
        // line's last byte, set above.
        if (!hit && point.x() < x + w) {
            std::size_t k = 0;
            // Finds the byte whose right edge lies beyond the pointer. For a run at x = 4 with
            // prefix widths 6, 12 and 18 and the pointer at 11: 11 >= 10 steps to byte 1, 11 >= 16
            // fails, so byte 1 is found.
            while (k + 1 < run.size() &&
                   point.x() >= x + measurer_.width(run.substr(0, k + 1), runFace))
                ++k;
            found = {line, int(pos + k)};
            hit = true;
        }
        x += w;
    });
    return found;
}

void CDictionaryDefnWin::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The selection is left as it is here; whether it is kept, cleared or replaced depends on the
    // move or release that follows.
    lastPress_ = event->timestamp();
    started_ = false;
    mouseDown_ = true;
    setFocus(Qt::MouseFocusReason);
}

void CDictionaryDefnWin::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !model_.HasLines())
        return;
    const QPoint point = event->position().toPoint();
    auto& selection = model_.Selection();
    // First move since the press. Outside the selection it begins a new one; inside, selecting_
    // stays false, so later moves change nothing and FinishClick settles it at the release.
    if (!started_ && !selecting_) {
        const TextPos pos = PositionAt(point);
        if (!selection.Contains(pos)) {
            selection.Start(model_.Lines(), pos);
            selecting_ = true;
            update();
        }
        started_ = mouseDown_ = true;
        return;
    }
    if (!selecting_)
        return;
    TextPos pos;
    const int rows = model_.RowCount();
    // Beyond the upper or lower edge each move event scrolls one line. The scroll comes first, so
    // that the selection extends to the line newly brought into view.
    if (point.y() < 0) {
        VScroll(CDictionaryTabWin::kLineUp);
        pos = {model_.First(), 0};
    } else if (point.y() >= rows * lineHeight_) {
        VScroll(CDictionaryTabWin::kLineDown);
        const int last = std::min(model_.First() + model_.RowCount(), model_.Total()) - 1;
        if (last < 0)
            return;
        pos = {last, std::max(0, int(model_.Lines()[std::size_t(last)].size()) - 1)};
    } else {
        pos = PositionAt(point);
    }
    selection.Extend(model_.Lines(), pos);
    update();
}

void CDictionaryDefnWin::FinishClick(QPoint point)
{
    auto& selection = model_.Selection();
    // After a drag the selection stands. A click without a move clears it, inside or outside. If
    // the pointer moved after a press inside the selection, releasing inside it starts a new one
    // at that point.
    if (!selecting_) {
        const TextPos pos = PositionAt(point);
        if (selection.Contains(pos)) {
            if (started_)
                selection.Start(model_.Lines(), pos);
            else
                selection.Clear();
        } else if (!selection.IsEmpty() && !started_) {
            selection.Clear();
        }
    }
    if (const auto text = GetSelectedText(kEditLimit)) {
        // The text also becomes the document's current headword, which Print passes on as its
        // title.
        if (CDictionaryDoc* doc = tab_.Document())
            doc->SetCurrentHeadword(*text);
        tab_.SetEditFromPane(*text);
    }
    selecting_ = mouseDown_ = false;
    update();
}

void CDictionaryDefnWin::mouseReleaseEvent(QMouseEvent* event)
{
    // mouseDown_ is already false after a completed double-click, so the release that follows it
    // isn't taken for another click.
    if (event->button() != Qt::LeftButton || !mouseDown_)
        return;
    FinishClick(event->position().toPoint());
    setFocus(Qt::MouseFocusReason);
}

bool CDictionaryDefnWin::FirstClickWasHere(const QMouseEvent& doubleClick) const
{
    const auto interval = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    // Timestamps are unsigned, so the order is checked before subtracting; otherwise an earlier
    // time would wrap to a huge one. With a press at 1000 and an interval of 400, 1200 passes and
    // 1500 doesn't.
    return lastPress_ && doubleClick.timestamp() >= *lastPress_ &&
           doubleClick.timestamp() - *lastPress_ <= interval;
}

void CDictionaryDefnWin::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !model_.HasLines())
        return;
    // The double-click stands for the second press; one whose first went elsewhere is a
    // plain press, which its release ends as a click.
    if (!FirstClickWasHere(*event)) {
        mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    auto& selection = model_.Selection();
    selection.Clear();
    started_ = false;
    mouseDown_ = true;
    selection.Start(model_.Lines(), PositionAt(point));
    // Makes FinishClick keep the word: with started_ false it would see a plain click inside the
    // selection and clear it.
    started_ = true;
    selecting_ = false;
    FinishClick(point);
    tab_.FocusEdit();
    // Go() reads the word box, which FinishClick has just filled with the selected text.
    tab_.Go();
}

void CDictionaryDefnWin::Print()
{
    CDictionaryDoc* doc = tab_.Document();
    if (!doc)
        return;
    qm::dict::printDefinitions(this, doc->DefinitionLines().paneLines,
                               qm::fromCp1252(doc->CurrentHeadword()));
}
