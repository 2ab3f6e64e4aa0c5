/*
 * Draws a knob on a track and turns arrow clicks, track clicks and drags into a member index. The
 * index position_ is the state that counts: SetRange sets it silently, while steps and drags
 * change it through moveTo, which clamps, reports to the callback and repaints. The knob's place
 * is worked out from position_ and step_ at each paint, and knob_ takes over only while a drag is
 * under way.
 */
#include "media/ui/browse/CMediaSlidingSelector.h"

#include "ui/CDib.h"
#include "ui/ColorResolver.h"
#include "ui/ResourceCursor.h"
#include "ui/UiKit.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kTrackWidth = 134;
constexpr int kKnobWidth = 14;
/// The control's size when its background bitmap is missing.
constexpr QSize kFallbackSize(190, 24);

} // namespace

QRect CMediaSlidingSelector::box(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

CMediaSlidingSelector::CMediaSlidingSelector(QWidget* parent)
    : QWidget(parent)
    , background_(CDib::TryLoad(kBackgroundBitmap))
    , knob_(firstKnobRect())
{
    setObjectName(QStringLiteral("Media Sliding Selector Control"));
    setCursor(qm::resourceCursor(kPointerCursor, QPoint(11, 1), Qt::PointingHandCursor));
}

CMediaSlidingSelector::~CMediaSlidingSelector() = default;

bool CMediaSlidingSelector::Create(QWidget* parent, int x, int y)
{
    setParent(parent);
    const QSize size = background_ && !background_->isEmpty()
                           ? QSize(background_->GetWidth(), background_->GetHeight())
                           : kFallbackSize;
    setGeometry(QRect(QPoint(x, y), size));
    hide();
    return true;
}

// Nothing is reported from here, so the owner can set the range without its own callback running.
// A count below 1 is treated as 1, and a position beyond the count ends on the last member.
// SetRange(5, 3) gives last_ 4, step_ 120 / 4 = 30 and position_ 2.
void CMediaSlidingSelector::SetRange(int count, int position)
{
    last_ = std::max(count, 1) - 1;
    // Whole pixels only: 50 members give 120 / 49 = 2. Above 121 members the step is 0, which is
    // why the drag code tests it before dividing.
    step_ = last_ > 0 ? (kTrackWidth - kKnobWidth) / last_ : 0;
    position_ = position <= 0 ? kNoMember : std::min(position - 1, last_);
    knob_ = firstKnobRect();
    dragging_ = false;
    update();
}

QRect CMediaSlidingSelector::StopRect(int index) const
{
    // Catches kNoMember (-1) as well as stop 0. Stop 0 lies at x 30, one pixel inside the track,
    // while the later stops count from 29: with a step of 30, stop 2 starts at 89.
    if (index <= 0)
        return firstKnobRect();
    return box(29 + index * step_, 5, 43 + index * step_, 19);
}

QRect CMediaSlidingSelector::PaintedKnobRect() const
{
    // Rounding down the step can leave the last stop short of the end: with 50 members it lies at
    // 29 + 49 * 2 = 127, yet the knob is painted at 148.
    if (!dragging_ && position_ == last_ && last_ > 0)
        return lastKnobRect(); // the last member stands at the end, whatever the step
    QRect knob = dragging_ ? knob_ : StopRect(position_);
    const QRect track = trackRect();
    if (knob.left() <= track.left())
        knob = firstKnobRect();
    else if (knob.left() + knob.width() >= track.left() + track.width())
        knob = lastKnobRect();
    return knob;
}

void CMediaSlidingSelector::tell()
{
    if (select_)
        select_(position_);
}

QString CMediaSlidingSelector::KnobText() const
{
    return position_ == kNoMember ? QString() : QString::number(position_ + 1);
}

void CMediaSlidingSelector::moveTo(int position)
{
    // Lets a drag that has not yet reached a stop ask for no member without effect. The equality
    // test below keeps the callback quiet while the pointer moves within one stop.
    if (position == kNoMember)
        return;
    position = std::clamp(position, 0, last_);
    if (position == position_)
        return;
    // Stored before the callback runs, so GetPosition already gives the new member inside it.
    position_ = position;
    tell();
    update();
}

void CMediaSlidingSelector::OnPrevious()
{
    if (position_ > 0)
        moveTo(position_ - 1);
}

void CMediaSlidingSelector::OnNext()
{
    // Holds for kNoMember too: -1 is below last_ even in a group of one, so the step goes to index
    // 0. OnPrevious does nothing from there.
    if (position_ < last_)
        moveTo(position_ + 1);
}

void CMediaSlidingSelector::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (background_ && !background_->isEmpty())
        background_->Draw(painter, 0, 0);
    else
        painter.fillRect(rect(), QColor(74, 74, 148));
    const QRect knob = PaintedKnobRect();
    painter.fillRect(knob, qm::kitColor(qm::paletteIndex(255)));
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(firstLabelRect(), Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("1"));
    painter.drawText(countLabelRect(), Qt::AlignCenter | Qt::TextSingleLine,
                     QString::number(last_ + 1));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // A one-pixel outline covers one pixel more than the rectangle's width and height, so both are
    // reduced to stay within the knob.
    painter.drawRect(knob.adjusted(0, 0, -1, -1));
    painter.drawText(knob, Qt::AlignCenter | Qt::TextSingleLine, KnobText());
}

void CMediaSlidingSelector::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !controlRect().contains(pos))
        return;
    const QRect knob = StopRect(position_);
    knob_ = knob;
    pressX_ = pos.x();
    // Taken before any step below, because the drag counts from this member and a release away
    // from the knob returns to it. A press on the knob itself only records this start.
    pressPosition_ = position_;
    if (leftArrowRect().contains(pos))
        OnPrevious();
    else if (rightArrowRect().contains(pos))
        OnNext();
    else if (knob.contains(pos))
        return;
    else if (pos.x() > knob.right())
        OnNext();
    else
        OnPrevious();
}

void CMediaSlidingSelector::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::LeftButton || event->modifiers() != Qt::NoModifier)
        return;
    const QPoint pos = event->position().toPoint();
    // Outside the track the drag is suspended, not ended: knob and member stay as they were until
    // the pointer comes back or the button is released.
    if (last_ == 0 || !trackRect().contains(pos)) {
        update();
        return;
    }
    // The knob follows the pointer from where it was pressed, within the track; the member is
    // the one whose stop the knob has reached, counted from the member at the press.
    dragging_ = true;
    const QRect start = StopRect(pressPosition_);
    const int left =
        std::clamp(start.left() + pos.x() - pressX_, firstKnobRect().left(), lastKnobRect().left());
    knob_ = box(left, 5, left + kKnobWidth, 19);
    // The division drops the remainder, so the member changes only after a whole step. With step
    // 30, a knob pressed at stop 1 (left 59) and pulled 35 pixels right stands at 94, and 35 / 30
    // = 1 gives member index 2.
    const int moved = step_ > 0 ? (left - start.left()) / step_ : 0;
    // From no member the knob starts at stop 0: the stop it reaches names the member.
    if (pressPosition_ == kNoMember)
        moveTo(moved > 0 ? moved : kNoMember);
    else
        moveTo(pressPosition_ + moved);
    update();
}

void CMediaSlidingSelector::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    // Cleared first, so that PaintedKnobRect below gives the resting place of the member reached
    // and not the dragged knob. StopRect is tested as well because the two differ for a last
    // member painted at the end.
    dragging_ = false;
    if (pressPosition_ != kNoMember && !PaintedKnobRect().contains(event->position().toPoint()) &&
        !StopRect(position_).contains(event->position().toPoint())) {
        // Released away from the knob: back to the member shown when the drag began.
        position_ = pressPosition_;
        // Members passed during the drag were already reported, so the owner has to be told of the
        // return as well.
        tell();
    }
    update();
}
