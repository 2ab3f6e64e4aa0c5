/*
 * Lays out and paints the pad and runs its drop-down list. What lies below the title depends on
 * the title's measured height, so layout() runs after a resize, before the list opens and when the
 * locator changes. Opening the list remembers the focused widget and puts an event filter on the
 * whole application; CloseOverlayList undoes both. listShown_ tells the filter whether a click
 * matters.
 */
#include "atlas/ui/CAtlasControlPad.h"

#include "atlas/ui/AtlasSharedState.h"
#include "atlas/ui/CAtlasOverlayList.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AtlasOverlayState.h"
#include "ui/CDib.h"
#include "ui/CDibButton.h"
#include "ui/CQMListWindow.h"
#include "ui/RaiseOnClick.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QStyle>

namespace {

constexpr int kTitleLeft = 10;
constexpr int kTitleTop = 29;
constexpr int kTitleRight = 192;
constexpr int kTextInset = 6;
constexpr int kTextBoxRight = 169;

QFont titleFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(11);
    return font;
}

} // namespace

CAtlasControlPad::CAtlasControlPad() = default;

// Both windows are Qt children of the pad as well as unique_ptr members. Deleting them here takes
// them off the pad's child list before QWidget deletes what is left on it.
CAtlasControlPad::~CAtlasControlPad()
{
    locator_.reset();
    overlayList_.reset();
}

bool CAtlasControlPad::Create(int x, int y, QWidget* parent, int id)
{
    std::optional<CDib> background = CDib::TryLoad(kBackgroundBitmap);
    if (!background)
        return false;
    background_ = std::make_unique<CDib>(std::move(*background));
    setParent(parent);
    setObjectName(QStringLiteral("Overlay Control Pad"));
    setProperty("controlId", id);
    owner_ = parent;
    setGeometry(x, y, background_->GetWidth(), background_->GetHeight());
    qm::raiseOnClick(this); // over a tab window that lay on it, as a tab window comes over it

    close_ = new CDibButton(1, this);
    close_->setProperty("controlId", kCloseButtonId);
    close_->LoadBitmaps(429, 428, 429, 429);
    close_->SizeToBitmap();
    connect(close_, &QAbstractButton::clicked, this,
            [this] { qm::postMessage(owner_, qm::QMM_TOGGLEPAD); });
    layout();
    show();
    return true;
}

// Measures afresh at each call, since the title and the overlay list can change between a layout
// and a paint. The split gets two width functions, one for the pad's own font and one for the
// title font.
qm::atlas::PadTitle CAtlasControlPad::MeasureTitle() const
{
    const qm::atlas::AtlasSharedState& state = qm::atlas::atlasState();
    const QFontMetrics plain(font());
    const QFontMetrics title(titleFont());
    return qm::atlas::splitPadTitle(
        qm::AtlasOverlayTitle(), state.overlayList != nullptr,
        [&plain](const QString& t) { return plain.horizontalAdvance(t); },
        [&title](const QString& t) { return title.horizontalAdvance(t); });
}

void CAtlasControlPad::updateTitleRect()
{
    // A QRect made from two points includes both, so the right edge is one less than kTitleRight:
    // x runs from 10 to 191, 182 pixels.
    titleRect_ = QRect(QPoint(kTitleLeft, kTitleTop),
                       QPoint(kTitleRight - 1, kTitleTop + MeasureTitle().height - 1));
}

void CAtlasControlPad::layout()
{
    if (close_) {
        close_->move(kCloseButtonAt);
        close_->raise();
        close_->show();
    }
    updateTitleRect();
    const int locatorTop = titleRect_.bottom() + 1;
    const int locatorBottom = height() - 10;
    if (overlayList_) {
        const int scrollWidth = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // With a scroll bar 17 pixels wide the list runs from x 10 to 192, and it is always 141
        // pixels high.
        listRect_ = QRect(QPoint(kTitleLeft, locatorTop),
                          QPoint(177 + scrollWidth - 1 - 1, locatorTop + 141 - 1));
        overlayList_->setGeometry(listRect_);
        overlayList_->raise();
    }
    if (locator_) {
        const QSize size(locator_->dib().GetWidth(), locator_->dib().GetHeight());
        const int x = (width() - size.width()) / 2;
        // Centres the locator between the title and a margin of 10 pixels at the bottom: a top of
        // 60, a bottom of 260 and a height of 100 give y 110.
        const int y = locatorTop + (locatorBottom - locatorTop - size.height()) / 2;
        locator_->setGeometry(QRect(QPoint(x, y), size));
        locator_->show();
        if (overlayList_)
            overlayList_->raise();
    }
    QPainterPath round;
    round.addRoundedRect(QRectF(0, 0, width() + 2, height() + 2), 18, 18);
    // The mask is cut for the present size, so it must be set again whenever the pad is resized.
    setMask(QRegion(round.toFillPolygon().toPolygon()));
}

void CAtlasControlPad::resizeEvent(QResizeEvent*)
{
    layout();
}

void CAtlasControlPad::SetLocator(std::unique_ptr<CDib> picture)
{
    CloseOverlayList();
    update();
    locator_.reset();
    if (picture) {
        locator_ = std::make_unique<CDibWin>(std::move(picture), this);
        locator_->setObjectName(QStringLiteral("Map Locator/Legend Win."));
        // Kept hidden until layout() has placed it, so it does not flash at the pad's corner.
        locator_->hide();
        locator_->SizeToBitmap();
    }
    layout();
    update();
}

void CAtlasControlPad::ToggleOverlayList()
{
    const std::shared_ptr<CReferenceList>& current = qm::atlas::atlasState().overlayList;
    // builtFrom_ is weak, so remembering the list does not keep it alive. When it is empty or its
    // list is gone, lock() gives null, which differs from any current list and causes a new build.
    if (current && current != builtFrom_.lock()) {
        builtFrom_ = current;
        overlayList_.reset();
        auto list = std::make_unique<CAtlasOverlayList>();
        if (list->Create(QStringLiteral("Atlas Overlays List Control"), 0, 0, this,
                         kOverlayListId)) {
            list->hide();
            list->Fill(current);
            connect(list.get(), &CAtlasOverlayList::closeRequested, this,
                    &CAtlasControlPad::CloseOverlayList);
            overlayList_ = std::move(list);
        }
    }
    if (!overlayList_)
        return;
    if (overlayList_->isVisible())
        CloseOverlayList();
    else if (current)
        openOverlayList();
    update();
}

void CAtlasControlPad::openOverlayList()
{
    // The title may have grown from one line to two since the last layout, which moves the list
    // down.
    layout();
    overlayList_->show();
    listShown_ = true;
    // A drop-down list takes the keyboard, so its rows answer the arrows, Enter and Escape.
    focusBeforeList_ = QApplication::focusWidget();
    overlayList_->listBox()->setFocus(Qt::PopupFocusReason);
    // The filter goes on the application because a click outside the list is delivered to some
    // other widget, not to the pad.
    qApp->installEventFilter(this);
}

void CAtlasControlPad::CloseOverlayList()
{
    qApp->removeEventFilter(this);
    // isHidden is false for an open list even while the pad itself is out of sight, so such a list
    // is closed too.
    if (!overlayList_ || overlayList_->isHidden()) {
        listShown_ = false;
        return;
    }
    // Asked before hide(), which moves the focus away. If the reader has already put the keyboard
    // elsewhere, it stays there.
    const bool hadFocus = overlayList_->isAncestorOf(QApplication::focusWidget());
    overlayList_->hide();
    listShown_ = false;
    if (hadFocus && focusBeforeList_)
        focusBeforeList_->setFocus(Qt::OtherFocusReason);
    focusBeforeList_ = nullptr;
    update();
}

bool CAtlasControlPad::eventFilter(QObject* watched, QEvent* event)
{
    // Application filters also see events of objects that are not widgets, such as native windows,
    // so the type is tested before the cast.
    if (event->type() == QEvent::MouseButtonPress && listShown_ && watched->isWidgetType()) {
        auto* target = static_cast<QWidget*>(watched);
        // The position is relative to the widget clicked, so it can be compared with titleRect_
        // only when that widget is the pad. Closing on a title click here would make
        // mousePressEvent open the list again at once. The click is not swallowed: it still
        // reaches its target.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const bool inList = target == overlayList_.get() || overlayList_->isAncestorOf(target);
        // The title box toggles the list itself.
        const bool onTitle = target == this && titleRect_.contains(at);
        if (!inList && !onTitle)
            CloseOverlayList();
    }
    return QWidget::eventFilter(watched, event);
}

bool CAtlasControlPad::event(QEvent* event)
{
    if (event->type() != qm::MessageEvent::eventType())
        return QWidget::event(event);
    auto& message = static_cast<qm::MessageEvent&>(*event);
    if (message.id() == qm::QMM_SETLOCATOR) {
        SetLocator(message.take<CDib>());
        return true;
    }
    return QWidget::event(event);
}

void CAtlasControlPad::mousePressEvent(QMouseEvent* event)
{
    if (titleRect_.contains(event->position().toPoint()))
        ToggleOverlayList();
}

void CAtlasControlPad::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (background_)
        background_->Draw(painter, 0, 0);
    const qm::atlas::PadTitle title = MeasureTitle();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // The box starts one pixel above titleRect_ and is 36 pixels high for two lines, 19 for one.
    painter.drawRect(QRect(10, 28, 182, title.twoLines ? 36 : 19));
    if (qm::atlas::atlasState().overlayList) {
        if (const auto marker = CDib::TryLoad(kListMarkerBitmap))
            marker->Draw(painter, kListMarkerAt.x(), kListMarkerAt.y());
    }
    painter.setFont(titleFont());
    const QRect rect = titleRect_;
    if (!title.twoLines) {
        painter.drawText(rect.adjusted(kTextInset, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         title.lineOne);
        return;
    }
    // Both lines run from x 16 to 168, which ends them before the list marker at 173. The first
    // gets 16 pixels of height, the second the rest.
    const QRect box(QPoint(rect.left() + kTextInset, rect.top()),
                    QPoint(kTextBoxRight - 1, rect.top() + 16 - 1));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, title.lineOne);
    const QRect second(QPoint(box.left(), box.top() + 16), QPoint(box.right(), rect.bottom()));
    painter.drawText(second, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title.lineTwo);
}
