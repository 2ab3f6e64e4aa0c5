/*
 * Shows a table's footnotes in a pane that scrolls by whole lines, prints them at a given line
 * offset, and opens the article behind a clicked link. Text, layout and hot spots come from the
 * main window's table; the pane itself holds the scroll state and the flags ready_ and busy_.
 * Detach comes before that table is replaced, and AttachTable after the main window has laid out
 * its children, because the scroll range depends on the pane height kept there. Painting stores
 * the hot spot rectangles on the table, and the mouse handlers work from them.
 */
#include "article/table/ui/CTableFootnoteWin.h"

#include "article/table/ArticleTable.h"
#include "article/table/TablePaging.h"
#include "article/table/ui/CTableMainWin.h"
#include "article/table/ui/TableFontsQt.h"
#include "ui/TextCursors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kLinkBlue(0, 0, 255);

/// The footnote font of a piece style.
qm::TableFont footnoteFont(int style)
{
    // The style is matched as a whole value, not as bits, so a style outside these three cases is
    // decided by isRaisedTableStyle alone.
    switch (style) {
    case 1:
        return qm::TableFont::Bold;
    case 2:
        return qm::TableFont::Italic;
    case 16:
        return qm::TableFont::Underlined;
    default:
        // A power in a note is small and raised, as in the table's cells.
        return qm::isRaisedTableStyle(style) ? qm::TableFont::Small : qm::TableFont::Plain;
    }
}

/// Visits each line of each footnote piece: (piece index, its layout, line, offset, length).
template <class Visit>
void forEachFootnoteLine(const CArticleTable& table, const std::vector<qm::PieceLayout>& layout,
                         Visit visit)
{
    const qm::TableRecord& record = table.GetRecord();
    const int first = record.firstFootnotePiece();
    // Clipped to the layout, so a layout that is empty or shorter than the record gives fewer
    // visits, not an index past its end.
    const int end =
        std::min<int>(first + record.footnotePieceCount(), static_cast<int>(layout.size()));
    for (int c = first; c < end; ++c) {
        const qm::PieceLayout& L = layout[static_cast<std::size_t>(c)];
        const qm::TablePiece& piece = record.pieces()[static_cast<std::size_t>(c)];
        for (int i = 0; i < L.lineCount; ++i) {
            // Line starts count from the piece's own offset, and the last line ends at the
            // separator. With offset 100, starts 0 and 12 and separator 20, the visits get (100,
            // 12) and (112, 8).
            const int lineStart = L.lineStarts[static_cast<std::size_t>(i)];
            const int lineEnd = i + 1 < L.lineCount ? L.lineStarts[static_cast<std::size_t>(i + 1)]
                                                    : piece.separator;
            visit(c, L, piece, i, piece.offset + static_cast<std::uint32_t>(lineStart),
                  lineEnd - lineStart);
        }
    }
}

} // namespace

CTableFootnoteWin::CTableFootnoteWin(CTableMainWin* main, QWidget* parent)
    : CTableTextPane(main, parent)
{
    setObjectName(QStringLiteral("Table Footnotes"));
    // Without tracking, Qt sends moves only while a button is down, and the hand cursor would not
    // appear over a link.
    setMouseTracking(true);
    AddScrollBars(true, false);
}

void CTableFootnoteWin::AttachTable()
{
    // While the fields change, busy_ keeps the mouse out and ready_ keeps painting and resizing
    // out. Both are turned round only after the range is set.
    busy_ = true;
    ready_ = false;
    ClearSelection();
    lineHeight_ = mainWin()->GetScreenFonts().body().lineHeight;
    // No real height equals 0, so the next resize to a visible height works out the range afresh.
    lastHeight_ = 0;
    scrollMax_ = position_ = firstVisible_ = 0;
    const CArticleTable* t = table();
    hasFootnotes_ = t && t->GetRecord().hasFootnotes();
    lineCount_ = hasFootnotes_ ? t->GetFootnoteLineCount() : 0;
    // Needs the line height, line count and position set above.
    updateRange();
    ready_ = true;
    busy_ = false;
    update();
}

void CTableFootnoteWin::Detach()
{
    // Only the flag changes: the old counts and position stay until AttachTable resets them. Until
    // then a paint fills the ground, a resize leaves the range alone and no hot spot is found.
    ready_ = false;
}

void CTableFootnoteWin::ResetScrollBar()
{
    // Touches the bar alone; position_, scrollMax_ and the first visible line keep their values.
    SetBar(verticalBar(), 0, 0, 0);
}

void CTableFootnoteWin::updateRange()
{
    scrollMax_ = qm::footnoteScrollMax(lineCount_, mainWin()->GetFootnotePaneHeight(), lineHeight_);
    // A shorter range pulls the position back to its new end.
    position_ = std::clamp(position_, 0, scrollMax_);
    SetBar(verticalBar(), 0, scrollMax_, position_);
    if (QScrollBar* bar = verticalBar()) {
        // Arrow and page steps are both one line, as in OnScroll, and at least 1 even when the
        // line height is 0.
        bar->setSingleStep(std::max(1, lineHeight_));
        bar->setPageStep(std::max(1, lineHeight_));
    }
}

void CTableFootnoteWin::OnScroll(Qt::Orientation, ScrollCode code, int thumb)
{
    // The height is a divisor below, and it is 0 until a table has been attached.
    if (lineHeight_ <= 0)
        return;
    int position = position_;
    switch (code) {
    case ScrollCode::LineUp:
    case ScrollCode::PageUp:
        position -= lineHeight_;
        break;
    case ScrollCode::LineDown:
    case ScrollCode::PageDown:
        position += lineHeight_;
        break;
    case ScrollCode::ThumbTrack:
    case ScrollCode::ThumbPosition:
        position = thumb / lineHeight_ * lineHeight_;
        break;
    default:
        return;
    }
    position = std::clamp(position, 0, scrollMax_);
    if (position == position_)
        return;
    position_ = position;
    firstVisible_ = position_ / lineHeight_;
    SetBar(verticalBar(), 0, scrollMax_, position_);
    update();
}

void CTableFootnoteWin::resizeEvent(QResizeEvent* event)
{
    CTableTextPane::resizeEvent(event);
    if (!ready_)
        return;
    // A change of width alone needs only the repaint. For a new height, a position of 50 in a
    // range of 100 becomes 30 when the range shrinks to 60; an old range of 0 gives 0, which also
    // avoids dividing by it.
    if (height() != lastHeight_) {
        lastHeight_ = height();
        const int oldMax = scrollMax_;
        const int oldPosition = position_;
        scrollMax_ =
            qm::footnoteScrollMax(lineCount_, mainWin()->GetFootnotePaneHeight(), lineHeight_);
        // The thumb keeps its proportion; the first visible line stays.
        position_ = oldMax > 0 ? oldPosition * scrollMax_ / oldMax : 0;
        SetBar(verticalBar(), 0, scrollMax_, position_);
    }
    update();
}

void CTableFootnoteWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), GetBkColor());
    if (!ready_ || !table() || table()->GetScreenLayout().empty())
        return;
    painter.setClipRect(ClientRect());
    draw(painter);
}

void CTableFootnoteWin::draw(QPainter& painter)
{
    CArticleTable* t = mainWin()->GetTable();
    const qm::QtTableFonts& fonts = mainWin()->GetScreenFonts();
    const std::string& text = t->GetText();
    auto& spots = t->GetHotSpots();
    forEachFootnoteLine(
        *t, t->GetScreenLayout(),
        [&](int c, const qm::PieceLayout& L, const qm::TablePiece& piece, int i,
            std::uint32_t start, int length) {
            const QFont& font = fonts.font(footnoteFont(piece.style));
            // The first line of a piece starts at its own left; the lines it wraps to are set in
            // at the column edge, where the mark of the first line also stands.
            const int x = i == 0 ? L.left : L.columnEdge;
            const int y = (L.firstLine + i - firstVisible_) * lineHeight_;
            if (length > 0)
                DrawTextRun(painter, font, x, y,
                            qm::tablePieceBaseline(piece.style, y, QFontMetrics(font).ascent(),
                                                   fonts.body().ascent),
                            text, start, length, L.linkFlag == 2 ? kLinkBlue : kBlack);
            // A linked piece has one hot spot per line, numbered on from its first. The rectangles
            // are in scrolled pane coordinates, so they hold only until the next scroll and are
            // written again by its repaint.
            const int spot = L.firstHotSpot >= 0 ? L.firstHotSpot + i : -1;
            if (spot >= 0 && spot < static_cast<int>(spots.size())) {
                const int width = QFontMetrics(font).horizontalAdvance(
                    qm::QtTableFonts::decode(std::string_view(text).substr(
                        start, static_cast<std::size_t>(std::max(0, length)))));
                auto& s = spots[static_cast<std::size_t>(spot)];
                s.left = x;
                s.top = y;
                s.right = x + width;
                s.bottom = y + lineHeight_;
            }
            if (i == 0 && piece.markCount() > 0) {
                painter.setFont(fonts.font(qm::TableFont::Bold));
                painter.setPen(kBlack);
                painter.drawText(QPoint(L.columnEdge, y + QFontMetrics(painter.font()).ascent()),
                                 QString(QLatin1Char(qm::tableMarkCharacter(*t, c, 0))));
            }
        });
}

// Walks the print layout in place of the screen one and leaves the hot spots alone, so printing
// does not disturb the links on screen. It does not depend on ready_ or on the scroll position.
void CTableFootnoteWin::PrintFootnotes(QPainter& painter, const qm::QtTableFonts& fonts,
                                       int lineHeight, int offset) const
{
    const CArticleTable* t = table();
    if (!t || !t->GetRecord().hasFootnotes())
        return;
    const std::string& text = t->GetText();
    painter.save();
    painter.setPen(kBlack);
    forEachFootnoteLine(
        *t, t->GetPrintLayout(),
        [&](int c, const qm::PieceLayout& L, const qm::TablePiece& piece, int i,
            std::uint32_t start, int length) {
            const QFont& font = fonts.font(footnoteFont(piece.style)); // printers underline none
            const int x = i == 0 ? L.left : L.columnEdge;
            const int y = (L.firstLine + i + offset) * lineHeight;
            // Measured for the painter's device, because a printer's resolution gives other
            // ascents than the screen.
            const QFontMetrics metrics(font, painter.device());
            if (length > 0) {
                painter.setFont(font);
                painter.drawText(QPoint(x, qm::tablePieceBaseline(piece.style, y, metrics.ascent(),
                                                                  fonts.body().ascent)),
                                 qm::QtTableFonts::decode(std::string_view(text).substr(
                                     start, static_cast<std::size_t>(length))));
            }
            if (i == 0 && piece.markCount() > 0) {
                painter.setFont(fonts.font(qm::TableFont::Bold));
                painter.drawText(QPoint(L.columnEdge, y + metrics.ascent()),
                                 QString(QLatin1Char(qm::tableMarkCharacter(*t, c, 0))));
            }
        });
    painter.restore();
}

int CTableFootnoteWin::FindHotSpot(QPoint point) const
{
    // Between Detach and AttachTable the answer is -1, so spots of a table on its way out are not
    // used.
    return ready_ ? findHotSpot(point, true) : -1;
}

void CTableFootnoteWin::mouseMoveEvent(QMouseEvent* event)
{
    if (busy_)
        return;
    if (FindHotSpot(event->position().toPoint()) >= 0)
        setCursor(qm::handCursor());
    else
        unsetCursor();
}

void CTableFootnoteWin::mousePressEvent(QMouseEvent* event)
{
    if (busy_ || event->button() != Qt::LeftButton)
        return;
    const int spot = FindHotSpot(event->position().toPoint());
    if (spot < 0)
        return;
    const CArticleTable* t = table();
    const auto& links = t->GetRecord().links();
    // The spot holds an index into the record's links; one outside the list makes the click do
    // nothing.
    const int link = t->GetHotSpots()[static_cast<std::size_t>(spot)].link;
    if (link < 0 || link >= static_cast<int>(links.size()))
        return;
    const qm::TableLink& target = links[static_cast<std::size_t>(link)];
    // Moves are ignored while busy_ is set, so the hand must go now or it would stay. If OpenLink
    // returns false, busy_ stays false and the pane goes on taking clicks.
    unsetCursor();
    // Deaf to the mouse until the table window is current again.
    busy_ = mainWin()->OpenLink(qm::tableLinkText(target.article, target.anchor));
}
