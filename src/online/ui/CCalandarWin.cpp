/*
 * Draws a month calendar and turns clicks into messages to the parent. The shown month, the
 * selected day and the pressed arrow are the shared state: the mouse handlers change them and ask
 * for a repaint, and painting reads them. Cell sizes are worked out from the widget's size, which
 * resizeEvent snaps so that seven columns and seven rows fit without a remainder. The header's
 * click areas depend on the neighbouring months' labels and on the width, so they are measured
 * again when either changes. Days react to the press, arrows to the release.
 */
#include "online/ui/CCalandarWin.h"

#include "online/MonthInBrief.h"
#include "platform/Message.h"
#include "platform/RegisteredMessages.h"
#include "ui/ArialFont.h"

#include <QDate>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

constexpr int kMinWidth = 295;
constexpr int kMinHeight = 114;
const QColor kBand(0, 0, 128);
const QColor kYellow(255, 255, 0);
const QColor kGrid(160, 160, 164);

QFont labelFont()
{
    return qm::arialFont(9, QFont::Thin);
}

QFont titleFont()
{
    QFont font = qm::arialFont(13, QFont::Bold);
    font.setStretch(90); // a narrow title, about 6 pixels a character
    return font;
}

// The pair is (month, year): January 2003 gives (12, 2002).
std::pair<int, int> previousMonth(int month, int year)
{
    return month == 1 ? std::pair(12, year - 1) : std::pair(month - 1, year);
}

std::pair<int, int> nextMonth(int month, int year)
{
    return month == 12 ? std::pair(1, year + 1) : std::pair(month + 1, year);
}

/// Draws `text` with its baseline at y, left-aligned, right-aligned or centred on x.
void drawOnBaseline(QPainter& painter, int x, int y, const QString& text, Qt::Alignment align)
{
    const int width = painter.fontMetrics().horizontalAdvance(text);
    if (align & Qt::AlignRight)
        x -= width;
    else if (align & Qt::AlignHCenter)
        x -= width / 2;
    painter.drawText(QPoint(x, y), text);
}

} // namespace

CCalandarWin::CCalandarWin(QWidget* parent)
    : QWidget(parent)
{
    const QDate today = QDate::currentDate();
    month_ = today.month();
    year_ = today.year();
    // Qt does not clear the background for an opaque widget, so paintEvent has to cover the whole
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

bool CCalandarWin::Create(const QRect& rect, QWidget* parent, int id)
{
    setParent(parent);
    setObjectName(QStringLiteral("CalandarWin"));
    setProperty("childId", id);
    setGeometry(QRect(rect.topLeft(), SnapSize(rect.size())));
    // setParent hides a widget, so it has to be shown again.
    show();
    return true;
}

int CCalandarWin::NewDaySelectedMessage()
{
    static const int id = qm::RegisterMessage(QStringLiteral("CalandarWin:NewDaySelected"));
    return id;
}

int CCalandarWin::NewMonthSelectedMessage()
{
    static const int id = qm::RegisterMessage(QStringLiteral("CalandarWin:NewMonthSelected"));
    return id;
}

// A month outside 1 to 12 has 0 days, so loops over its days do nothing. Century years are leap
// only when divisible by 400: February has 29 days in 2000 and 28 in 1900.
int CCalandarWin::DaysInMonth(int month, int year)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

int CCalandarWin::FirstWeekday(int month, int year)
{
    // Sunday's 7 wraps to 0 and gives 1, while Saturday's 6 gives 7. An invalid date has weekday 0
    // and so also gives 1.
    return QDate(year, month, 1).dayOfWeek() % 7 + 1; // Qt counts Monday 1 … Sunday 7
}

// Rounds down to whole cells, but not below the minimum, which is itself a snapped size. The extra
// pixel in the width is for the closing grid line. A request of 300 by 120 becomes 42 * 7 + 1 =
// 295 by 13 * 7 + 23 = 114. Snapping a snapped size changes nothing.
QSize CCalandarWin::SnapSize(QSize requested)
{
    int w = requested.width() < kMinWidth + 1 ? kMinWidth : requested.width();
    int h = requested.height() < kMinHeight + 1 ? kMinHeight : requested.height();
    w = ((w - 1) / 7) * 7 + 1;
    h = ((h - kHeaderHeight) / 7) * 7 + kHeaderHeight;
    return {w, h};
}

QString CCalandarWin::HeaderText(int month, int year)
{
    return QStringLiteral("%1, %2").arg(qm::MonthName(month)).arg(year);
}

// Leaves out the grid lines to the left and above. With cells of 42 by 13, column 2, row 1 starts
// at (85, 36) and is 41 by 12.
QRect CCalandarWin::CellRect(int column, int row) const
{
    return QRect(column * cellWidth() + 1, row * cellHeight() + kHeaderHeight, cellWidth() - 1,
                 cellHeight() - 1);
}

QRect CCalandarWin::DayRect(int day) const
{
    // k counts cells from 0 at the first Sunday position. March 2003 begins on a Saturday (7), so
    // day 1 has k 6, the last column of row 1; day 2 has k 7, the first column of row 2; day 31
    // has k 36, in row 6, the last there is.
    const int k = day + FirstWeekday(month_, year_) - 2;
    return CellRect(k % 7, k / 7 + 1);
}

// An invalid month is ignored and leaves everything as it was. The selection is dropped because
// the day may not exist in the new month.
void CCalandarWin::SetMonth(int month, int year)
{
    if (month < 1 || month > 12)
        return;
    month_ = month;
    year_ = year;
    selectedDay_ = -1;
    updateHotRects();
    update();
}

// February 1997 may step back to January; January 1997 may not, as that would reach 1996.
bool CCalandarWin::previousAllowed() const
{
    return previousMonth(month_, year_).second >= kFirstYear;
}

void CCalandarWin::updateHotRects()
{
    // Must be the font the labels are painted with, or the click areas would not match them. Each
    // area takes in the arrow and the label beside it.
    const QFontMetrics metrics(labelFont());
    const auto [pm, py] = previousMonth(month_, year_);
    const auto [nm, ny] = nextMonth(month_, year_);
    previousHot_ =
        QRect(QPoint(1, 3), QPoint(metrics.horizontalAdvance(HeaderText(pm, py)) + 16 - 1, 20 - 1));
    nextHot_ = QRect(QPoint(width() - metrics.horizontalAdvance(HeaderText(nm, ny)) - 18, 3),
                     QPoint(width() - 1 - 1, 20 - 1));
}

void CCalandarWin::resizeEvent(QResizeEvent*)
{
    const QSize snapped = SnapSize(size());
    // resize() can bring on another resizeEvent before it returns; the flag keeps that inner call
    // from resizing in turn.
    if (snapped != size() && !snapping_) {
        snapping_ = true;
        resize(snapped);
        snapping_ = false;
    }
    updateHotRects();
}

void CCalandarWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(QRect(0, 0, w, kHeaderHeight), kBand);
    painter.fillRect(QRect(0, kHeaderHeight, w, h - kHeaderHeight), Qt::white);
    painter.setPen(Qt::black);
    painter.drawPolyline(
        QPolygon({QPoint(0, 23), QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(w - 1, 22)}));
    paintCalendar(painter);
}

void CCalandarWin::paintCalendar(QPainter& painter)
{
    const int w = width();
    const int h = height();
    const int cw = cellWidth();
    const int ch = cellHeight();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(kYellow);
    painter.setBrush(kYellow);
    painter.drawPolygon(QPolygon({QPoint(9, 5), QPoint(3, 11), QPoint(9, 17)}));
    painter.drawPolygon(QPolygon({QPoint(w - 10, 5), QPoint(w - 10, 17), QPoint(w - 4, 11)}));

    painter.setPen(kGrid);
    // Row line i lies one pixel above the cells of row i, where CellRect leaves room for it. The
    // outer edges come from paintEvent.
    for (int i = 1; i <= 6; ++i) {
        painter.drawLine(i * cw, kHeaderHeight, i * cw, h - 1);
        painter.drawLine(1, i * ch + 22, w - 1, i * ch + 22);
    }

    updateHotRects();
    const auto [pm, py] = previousMonth(month_, year_);
    const auto [nm, ny] = nextMonth(month_, year_);
    painter.setFont(labelFont());
    painter.setPen(Qt::white);
    drawOnBaseline(painter, 15, 16, HeaderText(pm, py), Qt::AlignLeft);
    drawOnBaseline(painter, w - 16, 16, HeaderText(nm, ny), Qt::AlignRight);

    painter.setFont(titleFont());
    painter.setPen(kYellow);
    // The title is centred in the gap between the click areas: with one ending at 100 and the
    // other starting at 201, it is centred on 151.
    const int titleX = previousHot_.right() + 1 + (nextHot_.left() - previousHot_.right() - 1) / 2;
    drawOnBaseline(painter, titleX, 16, HeaderText(month_, year_), Qt::AlignHCenter);

    // The dotted frame shows only while the pointer is over the pressed arrow, that is, while
    // letting go would change the month.
    if (pressed_ != Arrow::None && pointerInside_) {
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        const QRect hot = pressed_ == Arrow::Previous ? previousHot_ : nextHot_;
        painter.drawRect(hot.adjusted(0, 0, -1, -1));
    }

    // Filled before the numbers are drawn, or it would hide the selected one.
    if (selectedDay_ > 0)
        painter.fillRect(DayRect(selectedDay_), kYellow);

    painter.setFont(qm::arialFont(ch - 2, QFont::Bold));
    painter.setPen(Qt::black);
    const QString letters = QStringLiteral("SMTWTFS");
    for (int i = 0; i < 7; ++i)
        drawOnBaseline(painter, i * cw + cw / 2 + 3, ch + 20, letters.mid(i, 1), Qt::AlignHCenter);
    const int first = FirstWeekday(month_, year_);
    for (int d = 1; d <= DaysInMonth(month_, year_); ++d) {
        // The same cell count as in DayRect. The baseline sits 2 pixels above the line that closes
        // the cell's row.
        const int k = d + first - 2;
        drawOnBaseline(painter, (k % 7) * cw + cw / 2 + 2, (k / 7 + 2) * ch + 20,
                       QString::number(d), Qt::AlignHCenter);
    }
}

void CCalandarWin::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = Arrow::None;
    pointerInside_ = false;
    const QPoint p = event->position().toPoint();
    if (p.y() < kHeaderHeight) {
        if (previousHot_.contains(p) && previousAllowed())
            pressed_ = Arrow::Previous;
        else if (nextHot_.contains(p))
            pressed_ = Arrow::Next;
        if (pressed_ != Arrow::None) {
            pointerInside_ = true;
            // The grab brings moves and the release here even when the pointer leaves the widget;
            // mouseReleaseEvent must undo it.
            grabMouse();
            update(QRect(0, 0, width(), kHeaderHeight));
        }
        return;
    }
    const int cw = cellWidth();
    const int ch = cellHeight();
    for (int d = 1; d <= DaysInMonth(month_, year_); ++d) {
        const QRect cell = DayRect(d);
        // The full cell size adds the grid lines to the right and below, so a click on a line
        // counts for the cell before it. A click on a cell without a day matches nothing.
        if (!QRect(cell.left(), cell.top(), cw, ch).contains(p))
            continue;
        // A second click on the selected day posts no message.
        if (d == selectedDay_)
            return;
        if (selectedDay_ > 0)
            update(DayRect(selectedDay_));
        selectedDay_ = d;
        update(cell);
        // Paints the new highlight at once, before the parent is told of the day.
        repaint(cell);
        qm::postMessage(parentWidget(), NewDaySelectedMessage(), d, 0);
        return;
    }
}

void CCalandarWin::mouseMoveEvent(QMouseEvent* event)
{
    if (pressed_ == Arrow::None)
        return;
    const QRect hot = pressed_ == Arrow::Previous ? previousHot_ : nextHot_;
    const bool inside = hot.contains(event->position().toPoint());
    if (inside != pointerInside_) {
        pointerInside_ = inside;
        update(hot);
    }
}

void CCalandarWin::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressed_ == Arrow::None)
        return;
    releaseMouse();
    // The arrow is copied before the state is cleared, because the area and the step below still
    // need it. Letting go outside the area cancels the step.
    const Arrow arrow = pressed_;
    const QRect hot = arrow == Arrow::Previous ? previousHot_ : nextHot_;
    pressed_ = Arrow::None;
    pointerInside_ = false;
    update(hot);
    if (hot.contains(event->position().toPoint()))
        StepMonth(arrow);
}

// Unlike SetMonth, this tells the parent. The first-year limit is not tested here; mousePressEvent
// has already refused the arrow.
void CCalandarWin::StepMonth(Arrow arrow)
{
    const auto [month, year] =
        arrow == Arrow::Previous ? previousMonth(month_, year_) : nextMonth(month_, year_);
    month_ = month;
    year_ = year;
    selectedDay_ = -1;
    qm::postMessage(parentWidget(), NewMonthSelectedMessage(), month, year);
    updateHotRects();
    update();
}
