/*
 * Keeps the found sites as entries and paints them from first_ downwards, wrapping each to the
 * list's width. Painting also records what the mouse code relies on: the height of each entry
 * drawn and the rectangles of the title lines. A press finds its entry by adding up those heights,
 * a move switches the red colour on and off, and a release over the title posts the selection. The
 * scroll bar counts entries, not pixels, and first_ is the entry at the top.
 */
#include "online/ui/CWebSitesListWnd.h"

#include "platform/Message.h"
#include "platform/RegisteredMessages.h"
#include "ui/ResourceCursor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// This is kTextLeft (10) plus kRightMargin (5): in a text area 300 wide, lines start at 10 and
// wrap at 285, which leaves 5 free on the right.
constexpr int kWrapMargin = 15;
constexpr int kRightMargin = 5;
const QColor kLinkBlue(0, 0, 255);
const QColor kPressedRed(255, 0, 0);
const QString kNothingFound = QStringLiteral("No websites found that match search criteria");
const QString kSeparator = QStringLiteral("  -  ");

} // namespace

CWebSitesListWnd::CWebSitesListWnd(QObject* notify, QWidget* parent)
    : QFrame(parent)
    , notify_(notify)
    , scroll_(new QScrollBar(Qt::Vertical, this))
{
    setObjectName(QString::number(kId));
    setAccessibleName(QStringLiteral("Web Sites List"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // The white background has to match the white that paintEvent fills behind the titles.
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    // Without tracking, moves arrive only while a button is held, and the hand cursor would not
    // appear over a title.
    setMouseTracking(true);
    scroll_->setRange(0, 0);
    // valueChanged is left unconnected, so first_ is changed by user actions here and by scrollTo,
    // not by every change of the bar's value.
    connect(scroll_, &QScrollBar::actionTriggered, this,
            [this](int action) { onScrollAction(action); });
    connect(scroll_, &QScrollBar::sliderMoved, this, [this](int value) { scrollTo(value); });
}

int CWebSitesListWnd::SiteSelectedMessage()
{
    static const int id = qm::RegisterMessage(QStringLiteral("CWebSitesListWnd:SiteSelected"));
    return id;
}

QFont CWebSitesListWnd::listFont() const
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(11);
    return font;
}

qm::TextWidth CWebSitesListWnd::measure() const
{
    const QFontMetrics metrics(listFont());
    // The metrics are captured by value because the returned function outlives this call.
    return [metrics](const QString& text) { return metrics.horizontalAdvance(text); };
}

int CWebSitesListWnd::lineHeight() const
{
    const QFontMetrics metrics(listFont());
    return metrics.height() + metrics.leading();
}

QRect CWebSitesListWnd::textArea() const
{
    // This depends on the bar's width as set in resizeEvent.
    return contentsRect().adjusted(0, 0, -scroll_->width(), 0);
}

int CWebSitesListWnd::WrapWidth() const
{
    return textArea().width() - kWrapMargin;
}

void CWebSitesListWnd::AddEntry(std::uint32_t rin, const QString& title, const QString& description)
{
    // The height stays 0 until the entry is first painted, and mousePressEvent stops its search at
    // such an entry.
    entries_.push_back({title, description, 0, rin});
    scroll_->setRange(0, int(entries_.size()) - 1);
    update();
}

void CWebSitesListWnd::Clear()
{
    entries_.clear();
    first_ = 0;
    // Clearing may happen while the mouse button is held. With pressed_ at -1 and pressedDrawn_
    // false, the moves and the release that follow do nothing with the old index.
    pressed_ = -1;
    pressedRects_.clear();
    pressedDrawn_ = false;
    paintedTitleRects_.clear();
    scroll_->setRange(0, 0);
    scroll_->setValue(0);
    update();
}

std::vector<QRect> CWebSitesListWnd::TitleLineRects(int index, int top) const
{
    std::vector<QRect> rects;
    const Entry& entry = entries_[static_cast<std::size_t>(index)];
    const qm::TextWidth width = measure();
    const int height = lineHeight();
    const int left = textArea().left() + kTextLeft;
    const QStringList lines = qm::WrapToWidth(entry.title, WrapWidth(), width);
    // At most ten title lines are returned, so a press on a later line of a very long title does
    // not count.
    for (int i = 0; i < lines.size() && rects.size() < 10; ++i)
        rects.emplace_back(left, top + i * height, width(lines[i]), height);
    return rects;
}

void CWebSitesListWnd::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    try {
        QPainter painter(this);
        const QRect area = textArea();
        painter.setClipRect(area);
        painter.setFont(listFont());
        const QFontMetrics metrics(listFont());
        const int height = lineHeight();
        const int left = area.left() + kTextLeft;
        if (entries_.empty()) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(QPoint(left, area.top() + 2 * height + metrics.ascent()),
                             kNothingFound);
            return;
        }
        paintedTitleRects_.clear();
        const qm::TextWidth width = measure();
        int y = area.top();
        for (int i = first_; i < int(entries_.size()) && y < area.bottom(); ++i) {
            Entry& entry = entries_[static_cast<std::size_t>(i)];
            // The whole text is drawn in black first, and the title is then drawn over it as a
            // link. The entry's height comes from this joined text, so it covers the description
            // too.
            const QStringList lines =
                qm::WrapToWidth(entry.title + kSeparator + entry.description, WrapWidth(), width);
            painter.setPen(palette().color(QPalette::WindowText));
            for (int l = 0; l < lines.size(); ++l)
                painter.drawText(QPoint(left, y + l * height + metrics.ascent()), lines[l]);
            const QColor link = (i == pressed_ && pressedDrawn_) ? kPressedRed : kLinkBlue;
            const QStringList titleLines = qm::WrapToWidth(entry.title, WrapWidth(), width);
            for (int l = 0; l < titleLines.size(); ++l) {
                const QRect line(left, y + l * height, width(titleLines[l]), height);
                painter.fillRect(line, Qt::white); // the title covers its black copy
                painter.setPen(link);
                painter.drawText(QPoint(left, line.top() + metrics.ascent()), titleLines[l]);
                painter.fillRect(QRect(left, line.top() + metrics.ascent() + 2, line.width(), 1),
                                 link);
                paintedTitleRects_.push_back(line);
            }
            // Kept for mousePressEvent and paging, which have to work with the heights as they
            // were drawn.
            entry.height = int(lines.size()) * height;
            y += entry.height;
        }
    } catch (...) {
        // a failed paint leaves the list as it was
    }
}

void CWebSitesListWnd::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const QRect inside = contentsRect();
    const int barWidth = scroll_->sizeHint().width();
    // QRect::right() is the last column inside, hence the + 1: for columns 0 to 199 and a bar 16
    // wide, x is 184.
    scroll_->setGeometry(inside.right() + 1 - barWidth, inside.top(), barWidth, inside.height());
}

bool CWebSitesListWnd::overRects(const std::vector<QRect>& rects, QPoint point) const
{
    return std::any_of(rects.begin(), rects.end(),
                       [point](const QRect& rect) { return rect.contains(point); });
}

void CWebSitesListWnd::setPressedDrawn(bool drawn)
{
    if (pressedDrawn_ == drawn)
        return;
    pressedDrawn_ = drawn;
    // Repaints at once instead of queueing an update, so the change of colour follows the mouse
    // directly.
    repaint();
}

void CWebSitesListWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    const QRect area = textArea();
    int top = area.top();
    for (int i = first_; i < int(entries_.size()); ++i) {
        const int height = entries_[static_cast<std::size_t>(i)].height;
        // Walks the entries in the same order and from the same top as paintEvent, and ends where
        // painting ended.
        if (height <= 0 || top >= area.bottom())
            break;
        const QRect entryRect(QPoint(area.left() + kTextLeft, top),
                              QPoint(area.right() - kRightMargin, top + height - 1));
        if (entryRect.contains(point)) {
            std::vector<QRect> rects = TitleLineRects(i, top);
            if (overRects(rects, point)) {
                setCursor(qm::resourceCursor(kHandCursor, QPoint(8, 1), Qt::PointingHandCursor));
                pressed_ = i;
                pressedRects_ = std::move(rects);
                // Qt keeps sending moves to the pressed widget until the release, even from
                // outside it, so the title can lose its red and regain it during one press.
                capturing_ = true;
                setPressedDrawn(true);
            }
            return;
        }
        top += height;
    }
}

void CWebSitesListWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (!capturing_) {
        if (overRects(paintedTitleRects_, point))
            setCursor(qm::resourceCursor(kHandCursor, QPoint(8, 1), Qt::PointingHandCursor));
        else
            unsetCursor();
        return;
    }
    // Clear() has dropped the press while the button was still down.
    if (pressed_ < 0)
        return;
    const bool over = overRects(pressedRects_, point);
    if (over)
        setCursor(qm::resourceCursor(kHandCursor, QPoint(8, 1), Qt::PointingHandCursor));
    else
        unsetCursor();
    setPressedDrawn(over);
}

void CWebSitesListWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !capturing_)
        return;
    capturing_ = false;
    // pressedDrawn_ is true only while the pointer is over the pressed title, so letting go
    // elsewhere cancels the selection. pressed_ is reset only after the post, which still needs it
    // for the index and the RIN.
    if (pressedDrawn_ && pressed_ >= 0) {
        setPressedDrawn(false);
        qm::postMessage(notify_.data(), SiteSelectedMessage(), pressed_,
                        static_cast<qintptr>(entries_[static_cast<std::size_t>(pressed_)].rin));
    }
    pressed_ = -1;
    pressedRects_.clear();
}

void CWebSitesListWnd::wheelEvent(QWheelEvent* event)
{
    // One wheel notch is 120, and turning it away from the user is positive: a delta of 240 with
    // first_ at 5 scrolls to 3.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        scrollTo(first_ - steps);
    // Accepted even at either end of the list, so the wheel does not go on to scroll a parent.
    event->accept();
}

void CWebSitesListWnd::scrollTo(int first)
{
    // An empty list gives 0 here instead of -1, since std::clamp needs an upper bound no lower
    // than the lower one.
    const int last = std::max(0, int(entries_.size()) - 1);
    first_ = std::clamp(first, 0, last);
    scroll_->setValue(first_);
    update();
}

void CWebSitesListWnd::onScrollAction(int action)
{
    const int last = std::max(0, int(entries_.size()) - 1);
    const int client = textArea().height();
    const auto heightOf = [this](int i) {
        // An entry that has not been painted yet has height 0 and counts as one pixel.
        return std::max(1, entries_[static_cast<std::size_t>(i)].height);
    };
    int target = first_;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        target = first_ - 1;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        target = first_ + 1;
        break;
    case QAbstractSlider::SliderPageStepSub: {
        // Back by as many entries as fit, with the old first one, in the client height.
        int used = heightOf(first_);
        int i = first_;
        while (i > 0 && used + heightOf(i - 1) <= client)
            used += heightOf(--i);
        // With heights 30, 50, 40 and 60, a client height of 100 and entry 3 on top, 60 + 40 fits
        // but another 50 does not, so entry 2 becomes the first. The min moves back by at least
        // one entry even when none fits.
        target = std::min(i, first_ - 1);
        break;
    }
    case QAbstractSlider::SliderPageStepAdd: {
        int used = 0;
        int i = first_;
        while (i < last && used + heightOf(i) <= client)
            used += heightOf(i++);
        // With the same heights and entry 0 on top, 30 + 50 fits and 40 more does not, so entry 2,
        // which was cut off, comes to the top. The max gets past an entry taller than the list.
        target = std::max(i, first_ + 1);
        break;
    }
    case QAbstractSlider::SliderToMinimum:
        target = 0;
        break;
    case QAbstractSlider::SliderToMaximum:
        target = last;
        break;
    case QAbstractSlider::SliderMove:
        target = scroll_->sliderPosition();
        break;
    default:
        return;
    }
    // The bar moves its own slider after the action: give it the target instead.
    first_ = std::clamp(target, 0, last);
    scroll_->setSliderPosition(first_);
    update();
}
