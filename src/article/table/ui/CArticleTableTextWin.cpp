/*
 * Draws, scrolls and prints a table's text apart from its footnote pieces, and turns mouse and key
 * input into selection, copying, link opening and word lookup. SetTable has to run first: it takes
 * the line counts and widths from the screen layout, and the scroll ranges follow from them. The
 * scroll and resize handlers then move topLine_, vpos_ and hpos_, and PieceLineX and PieceLineY
 * turn these into pane coordinates for both painting and hit testing. Draw also records where each
 * visible link line lies, which the mouse handlers use. A selection runs through StartSelection,
 * DragSelection and EndSelection, steered by selectionState_ and dragMode_.
 */
#include "article/table/ui/CArticleTableTextWin.h"

#include "article/table/ArticleTable.h"
#include "article/table/TablePaging.h"
#include "article/table/ui/CTableMainWin.h"
#include "article/table/ui/TableFontsQt.h"
#include "platform/Cp1252.h"
#include "ui/CDib.h"
#include "ui/ClipboardText.h"
#include "ui/TabDropTargets.h"
#include "ui/TextCursors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kLinkBlue(0, 0, 255);
// Pixels from one footnote mark to the next on screen; PrintPage uses the width of a "0" in the
// mark font instead.
constexpr int kMarkGap = 10;
constexpr int kNoteMarkBitmap = 239;

// Characters in line `k`. Line starts and the separator both count from the piece's own offset,
// and the last line runs up to the separator: with starts 0 and 12 and separator 20 the lines have
// 12 and 8 characters.
int lineLength(const qm::PieceLayout& L, const qm::TablePiece& piece, int k)
{
    const int start = L.lineStarts[static_cast<std::size_t>(k)];
    const int end =
        k + 1 < L.lineCount ? L.lineStarts[static_cast<std::size_t>(k + 1)] : piece.separator;
    return end - start;
}

} // namespace

CArticleTableTextWin::CArticleTableTextWin(CTableMainWin* main, QWidget* parent)
    : CTableTextPane(main, parent)
{
    setObjectName(QStringLiteral("Table Text"));
    // Without tracking, Qt sends move events only while a button is down, and the hand cursor over
    // links would not appear.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    AddScrollBars(true, true);
}

// Footnote pieces share the piece and layout arrays with the table's own, so loops over these
// arrays have to pass them over by index. A table must be present, as it is used here without a
// test.
bool CArticleTableTextWin::inFootnoteRange(int piece) const
{
    return table()->GetRecord().isFootnotePiece(piece);
}

// The result is always positive, which the stepping loop in SetTable needs in order to end. Tables
// with fewer than three columns, or without a positive pitch, move by 20 pixels.
int CArticleTableTextWin::horizontalStep() const
{
    const CArticleTable* t = table();
    if (!t || t->GetColumnCount() < 3 || t->GetPitch() <= 0)
        return 20;
    return t->GetPitch();
}

// Takes over the current table, which must exist with its screen layout done. The order matters:
// the line counts feed UpdateScrollRange and the width feeds setHorizontal, and only then are
// there limits for scrolling to the first search hit.
void CArticleTableTextWin::SetTable()
{
    // The mouse handlers ignore input while this is set. It may still be set from an opened link,
    // so clearing it at the end also makes the pane respond again.
    busy_ = true;
    const CArticleTable* t = table();
    lineHeight_ = mainWin()->GetScreenFonts().body().lineHeight;
    tableWidth_ = t->GetScreenWidth();
    totalLines_ = t->GetScreenLineCount();
    headingLines_ = t->GetHeadingLineCount();
    bodyLines_ = totalLines_ - headingLines_;
    topLine_ = vpos_ = vmax_ = hpos_ = hmax_ = 0;
    dragMode_ = 0;
    hNeeded_ = false;
    moved_ = false;
    ClearSelection();
    selectionText_.clear();
    const int margin = mainWin()->GetLeftMargin();
    body_ = QRect(QPoint(margin, headingLines_ * lineHeight_),
                  QPoint(margin + tableWidth_, (headingLines_ + bodyLines_) * lineHeight_));
    setUp_ = true;
    UpdateScrollRange();
    setHorizontal(false);
    if (t->GetFirstHitLine() > 0) {
        topLine_ = qm::firstHitTopLine(t->GetFirstHitLine(), headingLines_);
        vpos_ = std::min(topLine_ * lineHeight_, vmax_);
        topLine_ = lineHeight_ > 0 ? vpos_ / lineHeight_ : 0;
    }
    if (t->GetFirstHitLeft() > 0 && hNeeded_) {
        const int clientWidth = ClientRect().width();
        // Steps right until the hit's left edge is inside the pane's right edge. With a pane 400
        // wide, a step of 100 and a hit at 650, the position goes 100, 200, 300 and stops, since
        // 700 reaches past 650. The last step can overshoot the range, hence the cap that follows.
        while (clientWidth + hpos_ < t->GetFirstHitLeft() && hpos_ < hmax_)
            hpos_ += horizontalStep();
        hpos_ = std::min(hpos_, hmax_);
    }
    SetBar(verticalBar(), 0, vmax_, vpos_);
    SetBar(horizontalBar(), 0, hmax_, hpos_);
    busy_ = false;
    update();
}

// Either scrolls or centres, not both: a table wider than the pane gets a range and no centring,
// any other gets centring and position 0. PieceLineX can therefore apply both values without
// asking which holds.
void CArticleTableTextWin::setHorizontal(bool keepProportion)
{
    const int clientWidth = ClientRect().width();
    const int oldMax = hmax_;
    if (clientWidth < tableWidth_) {
        hNeeded_ = true;
        hmax_ = qm::sidewaysRange(tableWidth_, clientWidth, horizontalStep());
        centring_ = 0;
        // After a resize the position keeps its share of the range: 50 of 200 becomes 25 when the
        // range shrinks to 100. With no earlier range there is no share to keep, and dividing by
        // it would fail.
        hpos_ = keepProportion && oldMax > 0 ? hpos_ * hmax_ / oldMax : std::min(hpos_, hmax_);
    } else {
        hNeeded_ = false;
        hmax_ = hpos_ = 0;
        centring_ = (clientWidth - tableWidth_) / 2;
    }
    if (QScrollBar* bar = horizontalBar()) {
        bar->setSingleStep(horizontalStep());
        bar->setPageStep(horizontalStep());
    }
}

// Works out how much of the body shows below the heading rows, which do not scroll, and sets the
// vertical range from it. It clamps vpos_ but leaves topLine_ alone, so a caller with a scrolled
// pane has to derive topLine_ again afterwards.
void CArticleTableTextWin::UpdateScrollRange()
{
    if (lineHeight_ <= 0)
        return;
    visibleBodyHeight_ = mainWin()->GetTextPaneHeight() - (headingLines_ + 1) * lineHeight_;
    visibleLines_ = visibleBodyHeight_ / lineHeight_;
    vmax_ = qm::bodyScrollMax(bodyLines_, visibleLines_, lineHeight_, 1);
    vpos_ = std::clamp(vpos_, 0, vmax_);
    SetBar(verticalBar(), 0, vmax_, vpos_);
    if (QScrollBar* bar = verticalBar()) {
        bar->setSingleStep(lineHeight_);
        // A page is one line less than what shows, so one line stays in view as a reading aid, but
        // it is at least one line. With 20 visible lines of 16 pixels the step is 304.
        bar->setPageStep(std::max(1, visibleLines_ - 1) * lineHeight_);
    }
}

// Refits the scroll position when the footnotes pane is hidden or shown again. IsFootnotesHidden
// must already give the new state, because it decides the direction of the shift.
void CArticleTableTextWin::OnFootnotesHidden()
{
    if (!setUp_ || lineHeight_ <= 0)
        return;
    visibleBodyHeight_ = mainWin()->GetTextPaneHeight() - headingLines_ * lineHeight_;
    visibleLines_ = visibleBodyHeight_ / lineHeight_;
    const int oldMax = vmax_;
    vmax_ = qm::bodyScrollMax(bodyLines_, visibleLines_, lineHeight_, 4);
    // The position is first rescaled to the new range and then shifted, so oldMax has to be read
    // before vmax_ is replaced. An old range of 0 means the pane was at the top.
    vpos_ = oldMax > 0 ? std::max(0, vpos_ * vmax_ / oldMax) : 0;
    // The pane grew by the footnote pane's height: move up by as many whole lines.
    const int shift = mainWin()->GetFootnotePaneHeight() / lineHeight_ * lineHeight_;
    vpos_ = std::clamp(mainWin()->IsFootnotesHidden() ? vpos_ - shift : vpos_ + shift, 0, vmax_);
    // The clamp can land on a range end that is not a whole number of lines. Text is placed by
    // topLine_, so vpos_ is rounded down to agree with it.
    vpos_ = vpos_ / lineHeight_ * lineHeight_;
    topLine_ = vpos_ / lineHeight_;
    SetBar(verticalBar(), 0, vmax_, vpos_);
    update();
}

// Height and width are handled apart, each only when it differs from the last one seen, so a
// change of width alone leaves the vertical position as it is. Before SetTable there is nothing to
// fit.
void CArticleTableTextWin::resizeEvent(QResizeEvent* event)
{
    CTableTextPane::resizeEvent(event);
    if (!setUp_ || !table())
        return;
    if (height() != lastHeight_) {
        lastHeight_ = height();
        const int oldMax = vmax_;
        const int margin = mainWin()->GetLeftMargin();
        body_ = QRect(QPoint(margin, headingLines_ * lineHeight_),
                      QPoint(std::max(margin, ClientRect().width()),
                             (headingLines_ + bodyLines_) * lineHeight_));
        UpdateScrollRange();
        vpos_ = oldMax > 0 ? std::max(0, vpos_ * vmax_ / oldMax) : 0;
        if (lineHeight_ > 0) {
            // Keeps vpos_ on a line boundary and brings topLine_ into step, which
            // UpdateScrollRange does not do.
            vpos_ = vpos_ / lineHeight_ * lineHeight_;
            topLine_ = vpos_ / lineHeight_;
        }
        SetBar(verticalBar(), 0, vmax_, vpos_);
    }
    if (width() != lastWidth_) {
        lastWidth_ = width();
        setHorizontal(true);
        SetBar(horizontalBar(), 0, hmax_, hpos_);
    }
    update();
}

void CArticleTableTextWin::OnScroll(Qt::Orientation orientation, ScrollCode code, int thumb)
{
    if (orientation == Qt::Vertical)
        onVScroll(code, thumb);
    else
        onHScroll(code, thumb);
}

void CArticleTableTextWin::onVScroll(ScrollCode code, int thumb)
{
    if (lineHeight_ <= 0)
        return;
    // When the pane has room for all lines and three more, scrolling is refused and the pane just
    // repaints. With 10 body lines and 2 heading lines this starts at 16 visible lines, as 16 - 1
    // equals 10 + 2 + 3.
    if ((visibleLines_ - 1) * lineHeight_ >= (bodyLines_ + headingLines_ + 3) * lineHeight_) {
        update();
        return;
    }
    int position = vpos_;
    switch (code) {
    case ScrollCode::LineUp:
        position -= lineHeight_;
        break;
    case ScrollCode::LineDown:
        position += lineHeight_;
        break;
    case ScrollCode::PageUp:
        position -= (visibleLines_ - 1) * lineHeight_;
        break;
    case ScrollCode::PageDown:
        position += (visibleLines_ - 1) * lineHeight_;
        break;
    case ScrollCode::ThumbTrack:
    case ScrollCode::ThumbPosition:
        // The thumb can stop between lines, so it is rounded down: with lines of 16 pixels, 50
        // becomes 48.
        position = thumb / lineHeight_ * lineHeight_;
        break;
    case ScrollCode::Top:
        position = 0;
        break;
    case ScrollCode::Bottom:
        position = vmax_;
        break;
    default:
        return;
    }
    position = std::clamp(position, 0, vmax_);
    // The bar is set even if the position has not changed, which moves a thumb dropped between two
    // lines back to the line boundary.
    SetBar(verticalBar(), 0, vmax_, position);
    topLine_ = position / lineHeight_;
    if (position != vpos_) {
        vpos_ = position;
        update();
    }
}

void CArticleTableTextWin::onHScroll(ScrollCode code, int thumb)
{
    const int step = horizontalStep();
    int position = hpos_;
    switch (code) {
    // Sideways, the line, page and end codes all move by one horizontalStep. Only the thumb can
    // travel further, and its position is taken to the pixel without rounding.
    case ScrollCode::LineDown:
    case ScrollCode::PageDown:
    case ScrollCode::Bottom:
        position += step;
        break;
    case ScrollCode::LineUp:
    case ScrollCode::PageUp:
    case ScrollCode::Top:
        position -= step;
        break;
    case ScrollCode::ThumbTrack:
    case ScrollCode::ThumbPosition:
        position = thumb;
        break;
    default:
        return;
    }
    position = std::clamp(position, 0, hmax_);
    if (position == hpos_)
        return;
    hpos_ = position;
    SetBar(horizontalBar(), 0, hmax_, hpos_);
    update();
}

// The first line starts at the piece's own left, later lines at the column edge. Pinned columns
// ignore sideways scrolling: with left 130, column edge 120 and hpos_ 40, an unpinned piece has
// its first line at 90 and the next at 80, a pinned one at 130 and 120.
int CArticleTableTextWin::PieceLineX(int piece, int k) const
{
    const qm::PieceLayout& L = table()->GetScreenLayout()[static_cast<std::size_t>(piece)];
    const int x = (k == 0 ? L.left : L.columnEdge) + centring_;
    return L.pinnedColumn != 0 ? x : x - hpos_;
}

int CArticleTableTextWin::PieceLineY(int piece, int k) const
{
    const qm::PieceLayout& L = table()->GetScreenLayout()[static_cast<std::size_t>(piece)];
    const int line = L.firstLine + k;
    return (L.pinnedRow != 0 ? line : line - topLine_) * lineHeight_;
}

void CArticleTableTextWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Draw(painter);
}

// Paints the background even when there is no table, then each piece line by line, refreshing the
// links' hot spots on the way. Clicks on links thus go by what the latest painting showed.
void CArticleTableTextWin::Draw(QPainter& painter)
{
    painter.fillRect(rect(), GetBkColor());
    CArticleTable* t = mainWin() ? mainWin()->GetTable() : nullptr;
    if (!t || !setUp_ || t->GetScreenLayout().empty())
        return;
    const QRect client = ClientRect();
    painter.setClipRect(client);
    mainWin()->SetTextBackground(GetBkColor());
    const qm::QtTableFonts& fonts = mainWin()->GetScreenFonts();
    const std::string& text = t->GetText();
    const auto& layout = t->GetScreenLayout();
    const auto& pieces = t->GetRecord().pieces();
    auto& spots = t->GetHotSpots();
    const int pinnedEdge = t->GetPinnedEdge();
    const int headingBottom = headingLines_ * lineHeight_;
    for (int p = 0; p < static_cast<int>(layout.size()); ++p) {
        if (inFootnoteRange(p))
            continue;
        const qm::PieceLayout& L = layout[static_cast<std::size_t>(p)];
        const qm::TablePiece& piece = pieces[static_cast<std::size_t>(p)];
        const QFont& font = fonts.styleFont(piece.style);
        const QFontMetrics metrics(font);
        int lastRight = 0;
        int lastY = 0;
        bool lastVisible = false;
        for (int k = 0; k < L.lineCount; ++k) {
            const int length = lineLength(L, piece, k);
            const int x = PieceLineX(p, k);
            const int y = PieceLineY(p, k);
            const int spot = L.firstHotSpot >= 0 ? L.firstHotSpot + k : -1;
            const bool hasSpot = spot >= 0 && spot < static_cast<int>(spots.size());
            // Each line of a link piece has its own hot spot, numbered on from firstHotSpot. Its
            // rectangle is emptied before the visibility test, so a line scrolled out of view
            // leaves no clickable area behind; link and footnote numbers are kept.
            if (hasSpot)
                spots[static_cast<std::size_t>(spot)] = {
                    0,
                    0,
                    0,
                    0,
                    spots[static_cast<std::size_t>(spot)].link,
                    spots[static_cast<std::size_t>(spot)].footnote};
            const std::uint32_t start = piece.offset + L.lineStarts[static_cast<std::size_t>(k)];
            const int width =
                length > 0
                    ? metrics.horizontalAdvance(qm::QtTableFonts::decode(
                          std::string_view(text).substr(start, static_cast<std::size_t>(length))))
                    : 0;
            // Drawn where it shows: inside the client area, clear of the pinned column unless
            // pinned itself, and below the heading rows unless one of them.
            const bool visible =
                length > 0 && x < client.right() && x + width > 0 && y < client.bottom() &&
                y + lineHeight_ > 0 &&
                (L.pinnedColumn != 0 || pinnedEdge == 0 || x > pinnedEdge + centring_) &&
                (L.pinnedRow != 0 || y >= headingBottom);
            // Recorded before hidden lines are skipped, so that after the loop these describe the
            // piece's last line, whether drawn or not.
            lastRight = x + width;
            lastY = y;
            lastVisible = visible;
            if (!visible)
                continue;
            DrawTextRun(
                painter, font, x, y,
                qm::tablePieceBaseline(piece.style, y, metrics.ascent(), fonts.body().ascent), text,
                start, length, L.linkFlag == 2 ? kLinkBlue : kBlack);
            if (hasSpot) {
                auto& s = spots[static_cast<std::size_t>(spot)];
                s.left = x;
                s.top = y;
                s.right = x + width;
                s.bottom = y + lineHeight_;
            }
        }
        // Marks appear only with the last line, which also gives the place for marks that follow
        // the text.
        if (piece.markCount() > 0 && L.lineCount > 0 && lastVisible)
            drawMarks(painter, p, L.lineCount, lastRight, PieceLineX(p, 0), lastY);
    }
    // Drawn last so that the icon lies over the table text; mousePressEvent tests for it first in
    // the same way.
    if (mainWin()->HasStickyNote()) {
        if (auto dib = CDib::TryLoad(kNoteMarkBitmap))
            dib->DrawInRect(painter, QRect(QPoint(5, 5), dib->image().size()));
    }
}

void CArticleTableTextWin::drawMarks(QPainter& painter, int piece, int lineCount, int lastLineRight,
                                     int firstX, int lastY) const
{
    const CArticleTable* t = table();
    const qm::TablePiece& p = t->GetRecord().pieces()[static_cast<std::size_t>(piece)];
    const int count = p.markCount();
    const QFont& font = mainWin()->GetScreenFonts().markFont();
    const QFontMetrics metrics(font);
    painter.save();
    painter.setFont(font);
    painter.setPen(kBlack);
    // Marks in front of the text start far enough left for all of them to fit: with the text at
    // 100 and two marks they stand at 80 and 90.
    int x = p.marksAfter() ? lastLineRight : firstX - kMarkGap * count;
    if (qm::marksFollowPower(t->GetRecord(), piece))
        x += qm::powerMarkGap(mainWin()->GetScreenFonts());
    // Trailing marks go on the last line and leading ones on the first, in both cases raised by 3
    // pixels.
    const int y = (p.marksAfter() ? lastY : PieceLineY(piece, 0)) - 3;
    (void)lineCount;
    for (int k = 0; k < count; ++k) {
        painter.drawText(QPoint(x, y + metrics.ascent()),
                         QString(QLatin1Char(qm::tableMarkCharacter(*t, piece, k))));
        x += kMarkGap;
    }
    painter.restore();
}

// Prints table lines `first` to `last` from the print layout, with the heading rows repeated above
// them. Screen scrolling and centring play no part. The painter's state is saved and restored, as
// fonts and pen change on the way.
void CArticleTableTextWin::PrintPage(QPainter& painter, const qm::QtTableFonts& fonts,
                                     int lineHeight, int pageWidth, int leftMargin,
                                     int topMarginLines, int first, int last) const
{
    const CArticleTable* t = table();
    if (!t)
        return;
    const auto& layout = t->GetPrintLayout();
    const auto& pieces = t->GetRecord().pieces();
    const std::string& text = t->GetText();
    const int H = t->GetPrintHeadingLineCount();
    const int M = topMarginLines;
    const int bottom = (H + M + (last - first) + 1) * lineHeight;
    const int bodyTop = (H + M + 1) * lineHeight;
    painter.save();
    painter.setPen(kBlack);
    for (int p = 0; p < static_cast<int>(layout.size()) && p < static_cast<int>(pieces.size());
         ++p) {
        if (inFootnoteRange(p))
            continue;
        const qm::PieceLayout& L = layout[static_cast<std::size_t>(p)];
        const qm::TablePiece& piece = pieces[static_cast<std::size_t>(p)];
        const QFont& font =
            fonts.font(piece.style > 15 ? qm::TableFont::Plain : qm::tableFontOfStyle(piece.style));
        // Measured for the painter's device, since screen metrics would give wrong widths at a
        // printer's resolution.
        const QFontMetrics metrics(font, painter.device());
        painter.setFont(font);
        const auto yOf = [&](int k) {
            // Heading rows repeat at the top of every page; the page's lines follow them.
            return L.pinnedRow != 0 ? (L.firstLine + k + M + 1) * lineHeight
                                    : (L.firstLine + k + H + M - first + 1) * lineHeight;
        };
        const auto shows = [&](int x, int y) {
            return x > 0 && x < pageWidth && y <= bottom && (L.pinnedRow != 0 || y >= bodyTop);
        };
        int lastRight = 0;
        for (int k = 0; k < L.lineCount; ++k) {
            const int length = lineLength(L, piece, k);
            const int x = (k == 0 ? L.left : L.columnEdge) + leftMargin;
            const int y = yOf(k);
            const QString shown =
                length > 0 ? qm::QtTableFonts::decode(std::string_view(text).substr(
                                 piece.offset + L.lineStarts[static_cast<std::size_t>(k)],
                                 static_cast<std::size_t>(length)))
                           : QString();
            // Worked out for lines off the page too, because marks after the text are placed from
            // the last line's right edge.
            lastRight = x + metrics.horizontalAdvance(shown);
            if (length > 0 && shows(x, y))
                painter.drawText(QPoint(x, qm::tablePieceBaseline(piece.style, y, metrics.ascent(),
                                                                  fonts.body().ascent)),
                                 shown);
        }
        if (piece.markCount() == 0 || L.lineCount == 0)
            continue;
        painter.setFont(fonts.markFont());
        const QFontMetrics markMetrics(fonts.markFont(), painter.device());
        const int step = markMetrics.horizontalAdvance(QLatin1Char('0'));
        if (piece.marksAfter()) {
            const int y = yOf(L.lineCount - 1);
            int x =
                lastRight + (qm::marksFollowPower(t->GetRecord(), p) ? qm::powerMarkGap(fonts) : 0);
            for (int k = 0; k < piece.markCount(); ++k, x += step) {
                // Trailing marks must also keep one print pitch clear of the right page edge, a
                // tighter limit than the text has.
                if (x > 0 && x < pageWidth - t->GetPrintPitch() && shows(x, y))
                    painter.drawText(QPoint(x, y + metrics.ascent()),
                                     QString(QLatin1Char(qm::tableMarkCharacter(*t, p, k))));
            }
        } else {
            const int y = yOf(0);
            const int x = L.left + leftMargin - metrics.horizontalAdvance(QLatin1Char('0'));
            if (shows(x, y))
                painter.drawText(QPoint(x, y + metrics.ascent()),
                                 QString(QLatin1Char(qm::tableMarkCharacter(*t, p, 0))));
        }
    }
    painter.restore();
}

int CArticleTableTextWin::FindHotSpot(QPoint point) const
{
    return setUp_ ? findHotSpot(point, false) : -1;
}

// Finds the character under `point` and fills `at` with the piece's offset and separator, its
// index, the line and the character's index within the piece. On a miss it returns false and
// leaves `at` alone. A hit also turns kNoSelection into kAnchored, and StartSelection relies on
// this to learn whether it hit.
bool CArticleTableTextWin::HitTestText(TextPosition& at, QPoint point)
{
    const CArticleTable* t = table();
    if (!t || lineHeight_ <= 0)
        return false;
    const auto& layout = t->GetScreenLayout();
    const auto& pieces = t->GetRecord().pieces();
    const std::string& text = t->GetText();
    const qm::QtTableFonts& fonts = mainWin()->GetScreenFonts();
    // bandLine counts from the top of the pane, line from the top of the table. Pinned rows are
    // compared with the first and scrolled rows with the second.
    const int bandLine = point.y() / lineHeight_;
    const int line = bandLine + topLine_;
    if (line >= totalLines_) {
        // Beyond the last line: the end of the table's last piece.
        for (int p = static_cast<int>(layout.size()) - 1; p >= 0; --p) {
            const qm::PieceLayout& L = layout[static_cast<std::size_t>(p)];
            if (L.lineCount == 0 || inFootnoteRange(p))
                continue;
            const qm::TablePiece& piece = pieces[static_cast<std::size_t>(p)];
            at = {piece.offset, piece.separator, p, L.lineCount - 1,
                  std::max(0, piece.separator - 1)};
            if (selectionState_ == kNoSelection)
                selectionState_ = kAnchored;
            return true;
        }
        return false;
    }
    for (int p = 0; p < static_cast<int>(layout.size()); ++p) {
        const qm::PieceLayout& L = layout[static_cast<std::size_t>(p)];
        if (L.lineCount == 0 || inFootnoteRange(p))
            continue;
        const qm::TablePiece& piece = pieces[static_cast<std::size_t>(p)];
        // Heading rows stay at the top: their lines are counted from the top of the pane.
        const int pointLine = L.pinnedRow != 0 ? bandLine : line;
        if (pointLine < L.firstLine || pointLine >= L.firstLine + L.lineCount)
            continue;
        const int k = pointLine - L.firstLine;
        const int x = PieceLineX(p, k);
        const int length = lineLength(L, piece, k);
        const QString shown = qm::QtTableFonts::decode(
            std::string_view(text).substr(piece.offset + L.lineStarts[static_cast<std::size_t>(k)],
                                          static_cast<std::size_t>(std::max(0, length))));
        const QFontMetrics metrics(fonts.styleFont(piece.style));
        const int width = metrics.horizontalAdvance(shown);
        // Right of the table there is no text to hit, so the first piece in layout order on that
        // line is taken, at its line's last character.
        const bool beyondTable = point.x() > tableWidth_ + centring_;
        if (point.x() < x || (point.x() >= x + width && !beyondTable))
            continue;
        int n = static_cast<int>(shown.size());
        // Drops characters until the rest ends at or before the point, which leaves the index of
        // the character under it. With characters 8 wide starting at 100, a point at 119 gives n =
        // 2, the third character. The index is used as a text offset, so decode has to yield one
        // character per byte.
        while (n > 0 && x + metrics.horizontalAdvance(shown.left(n)) > point.x())
            --n;
        n = std::min(n, std::max(0, length - 1));
        at = {piece.offset, piece.separator, p, k, L.lineStarts[static_cast<std::size_t>(k)] + n};
        if (selectionState_ == kNoSelection)
            selectionState_ = kAnchored;
        return true;
    }
    return false;
}

// Without a sticky note the corner belongs to the table, and clicks there go on to links and text.
bool CArticleTableTextWin::HitNoteIcon(QPoint point) const
{
    if (!mainWin()->HasStickyNote())
        return false;
    const int size = style()->pixelMetric(QStyle::PM_LargeIconSize);
    return point.x() >= 5 && point.x() < 5 + size && point.y() >= 5 && point.y() < size;
}

// Cuts the selected text out again and must follow each change of the ends, as Copy and the word
// lookup read the stored string. Both ends are inclusive: 10 to 14 gives 5 characters. A reversed
// or out-of-text range gives an empty string.
void CArticleTableTextWin::updateSelectionText()
{
    const CArticleTable* t = table();
    if (!t)
        return;
    const std::uint32_t from = GetSelectionStart();
    const std::uint32_t to = GetSelectionEnd();
    const std::string& text = t->GetText();
    selectionText_ =
        from <= to && from < text.size()
            ? text.substr(from, std::min<std::size_t>(to - from + 1, text.size() - from))
            : std::string();
}

void CArticleTableTextWin::ExtendSelection(QPoint point)
{
    if (body_.isEmpty())
        return;
    dragMode_ = 2;
    // The result is not needed: on a miss moving_ keeps its last place, so the selection holds
    // while the pointer crosses empty space.
    HitTestText(moving_, point);
    update();
    updateSelectionText();
}

// Clears the state first so that a change to kAnchored can only come from a hit. The mouse is then
// grabbed to follow the drag outside the pane, and whoever ends the selection has to release it.
// On a miss dragMode_ returns to 0 and later drag steps do nothing.
void CArticleTableTextWin::StartSelection(QPoint point)
{
    selectionState_ = kNoSelection;
    ExtendSelection(point);
    if (selectionState_ == kAnchored) {
        anchor_ = moving_;
        if (isVisible())
            grabMouse();
    } else {
        dragMode_ = 0;
    }
}

// Beyond the upper or lower edge, each move scrolls one line and puts the point in the pane's
// corner, so the selection grows with the scrolling. moved_ lets EndSelection tell a drag from a
// plain click.
void CArticleTableTextWin::DragSelection(QPoint point)
{
    moved_ = true;
    if (dragMode_ == 0)
        return;
    const QRect client = ClientRect();
    if (point.y() < 0) {
        onVScroll(ScrollCode::LineUp, 0);
        point = QPoint(0, 0);
    } else if (point.y() >= client.bottom()) {
        onVScroll(ScrollCode::LineDown, 0);
        point = client.bottomRight();
    }
    ExtendSelection(point);
}

// Decides whether a finished selection stays. One that lies within a single piece starting with
// white space is dropped; one that spans pieces is kept.
void CArticleTableTextWin::settleSelection()
{
    const CArticleTable* t = table();
    const std::string& text = t->GetText();
    const bool samePiece = anchor_.piece == moving_.piece;
    const bool blankStart =
        anchor_.offset < text.size() && qm::isTableWhiteSpace(text[anchor_.offset]);
    selectionState_ = samePiece && blankStart ? kNoSelection : kSelected;
}

void CArticleTableTextWin::EndSelection(QPoint point)
{
    if (moved_ && dragMode_ == 2) {
        ExtendSelection(point);
        settleSelection();
        releaseMouse();
    } else if (!moved_) {
        // A press and release without a move is a plain click, which removes the selection.
        ClearSelection();
        releaseMouse();
    }
    dragMode_ = 0;
    update();
}

// Selects from the first to the last of all pieces, without passing over footnotes. The layout
// must have an entry for each piece, since it is indexed by the last piece's number. Taking the
// focus lets a following Ctrl+C arrive here.
void CArticleTableTextWin::SelectAll()
{
    const CArticleTable* t = table();
    if (!t || t->GetRecord().pieces().empty())
        return;
    ClearSelection();
    const auto& pieces = t->GetRecord().pieces();
    const auto& layout = t->GetScreenLayout();
    const qm::TablePiece& first = pieces.front();
    const int lastIndex = static_cast<int>(pieces.size()) - 1;
    const qm::TablePiece& last = pieces.back();
    anchor_ = {first.offset, first.separator, 0, 0, 0};
    moving_ = {last.offset, last.separator, lastIndex,
               std::max(0, layout[static_cast<std::size_t>(lastIndex)].lineCount - 1),
               std::max(0, last.separator - 1)};
    selectionState_ = kSelected;
    updateSelectionText();
    update();
    setFocus();
}

void CArticleTableTextWin::Copy()
{
    const CArticleTable* t = table();
    if (!t || !HasSelection())
        return;
    // The stored text and the start offset must belong to the same selection, because
    // tableCopyText uses the offset to find the cells the characters come from.
    const std::string copied = qm::tableCopyText(*t, selectionText_, GetSelectionStart());
    qm::copyToClipboard(copied);
    setFocus();
}

// A selection with no letter or digit leaves an empty word, and nothing is looked up.
void CArticleTableTextWin::lookUpSelectedWord()
{
    const std::string word = qm::bareWord(selectionText_);
    if (!word.empty())
        mainWin()->LookUpWord(qm::fromCp1252(word));
}

void CArticleTableTextWin::mouseMoveEvent(QMouseEvent* event)
{
    if (busy_)
        return;
    const QPoint point = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton) {
        // A drag that begins with no selection, or over a finished one, starts afresh here; later
        // moves extend it. An old selection thus survives the press and is replaced only once the
        // mouse moves.
        if (dragMode_ == 0 && (selectionState_ == kNoSelection || selectionState_ == kSelected)) {
            StartSelection(point);
        } else if (selectionState_ == kAnchored || selectionState_ == kDragging) {
            DragSelection(point);
            selectionState_ = kDragging;
        }
        return;
    }
    if (FindHotSpot(point) >= 0)
        setCursor(qm::handCursor());
    else
        unsetCursor();
}

void CArticleTableTextWin::mousePressEvent(QMouseEvent* event)
{
    moved_ = false;
    if (busy_ || event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    if (HitNoteIcon(point)) {
        mainWin()->OpenStickyNote();
        return;
    }
    const int spot = FindHotSpot(point);
    // A click on a link does not start a selection, even when its link number is out of range and
    // nothing opens.
    if (spot >= 0) {
        const CArticleTable* t = table();
        const int link = t->GetHotSpots()[static_cast<std::size_t>(spot)].link;
        const auto& links = t->GetRecord().links();
        if (link < 0 || link >= static_cast<int>(links.size()))
            return;
        // Done before the link opens, because mouseMoveEvent returns early while busy_ is set and
        // the hand cursor would stay.
        unsetCursor();
        const qm::TableLink& target = links[static_cast<std::size_t>(link)];
        // If OpenLink returns true, the pane ignores the mouse until SetTable clears the flag.
        busy_ = mainWin()->OpenLink(qm::tableLinkText(target.article, target.anchor));
        return;
    }
    if (selectionState_ == kNoSelection)
        StartSelection(point);
    setFocus();
}

void CArticleTableTextWin::mouseReleaseEvent(QMouseEvent* event)
{
    if (busy_ || event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    if (selectionState_ == kAnchored || selectionState_ == kDragging) {
        EndSelection(point);
        return;
    }
    // Reached when the press did not start a selection, for instance over a finished one: a click
    // without a move clears it.
    if (!moved_) {
        ClearSelection();
        update();
    }
    releaseMouse();
    dragMode_ = 0;
}

void CArticleTableTextWin::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (busy_ || event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    StartSelection(point);
    if (selectionState_ == kNoSelection)
        return;
    // StartSelection sets the anchor only after it has cut the text, so this second call cuts it
    // again with both ends in place for the lookup.
    ExtendSelection(point);
    settleSelection();
    releaseMouse();
    dragMode_ = 0;
    if (selectionState_ == kSelected)
        lookUpSelectedWord();
}

void CArticleTableTextWin::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+C and Ctrl+A act when the key comes up, also when Ctrl came up first.
    const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
    if (control && (event->key() == Qt::Key_C || event->key() == Qt::Key_A)) {
        pendingKey_ = event->key();
        return;
    }
    // Any other key press forgets the waiting one, so its later release does not act without Ctrl.
    pendingKey_ = 0;
    CTableTextPane::keyPressEvent(event);
}

void CArticleTableTextWin::keyReleaseEvent(QKeyEvent* event)
{
    const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
    const int key = event->key();
    // With Ctrl released first, `control` is false but the key still matches pendingKey_ and the
    // command runs. Auto-repeat releases are left out, so holding the key acts once.
    if ((key == Qt::Key_C || key == Qt::Key_A) && !event->isAutoRepeat() &&
        (control || key == pendingKey_)) {
        pendingKey_ = 0;
        if (key == Qt::Key_C)
            Copy();
        else
            SelectAll();
        return;
    }
    CTableTextPane::keyReleaseEvent(event);
}
