/*
 * Runs an interactive panorama inside a window it does not own, by filtering that window's events.
 * A drag or a held zoom key only records state and starts the timer; Step applies that state to
 * the navigator at each tick and requests a repaint, which returns through the filter to paint.
 * The wheel and the stepping keys change the navigator at once. Until Open succeeds, the filter
 * paints grey and leaves other events to the window.
 */
#include "media/ui/PanoramaViewer.h"

#include "platform/ByteReader.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace qm::media {
namespace {

constexpr int kStepMs = 30;
constexpr double kTurnPerPixel = 0.02; ///< degrees a step, per pixel dragged
constexpr int kClickSlop = 3;          ///< pixels a click may move and still be a click
constexpr double kZoomIn = 0.95;       ///< field-of-view factor a step while Shift is held
constexpr double kZoomOut = 1 / kZoomIn;
constexpr double kWheelZoom = 0.9; ///< per wheel notch

} // namespace

PanoramaViewer::PanoramaViewer(QWidget* window)
    : window_(window)
{
    timer_.setInterval(kStepMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
    if (window_) {
        // paint covers the whole window in both its branches, so Qt need not clear the background
        // first, which would flicker during a turn.
        window_->setAttribute(Qt::WA_OpaquePaintEvent);
        window_->installEventFilter(this);
    }
}

PanoramaViewer::~PanoramaViewer()
{
    if (window_) {
        window_->removeEventFilter(this);
        window_->unsetCursor();
        window_->update();
    }
}

int PanoramaViewer::Open(const QString& path)
{
    try {
        navigator_ = std::make_unique<BubbleNavigator>(loadBubbleFile(path));
        error_.clear();
        Redraw();
        return 0;
    } catch (const FormatError& e) {
        // A file that fails to load also closes the panorama that was open before.
        navigator_.reset();
        error_ = QString::fromStdString(e.what());
        return 1;
    }
}

void PanoramaViewer::Reset()
{
    if (!navigator_)
        return;
    navigator_->Reset();
    Redraw();
}

std::optional<QString> PanoramaViewer::SpotAt(QPoint point)
{
    if (!navigator_ || !window_)
        return std::nullopt;
    if (const BubbleSpot* spot = navigator_->SpotAt(window_->size(), point))
        return spot->name;
    return std::nullopt;
}

int PanoramaViewer::Redraw()
{
    if (!window_ || !navigator_)
        return 1;
    // This only schedules a paint; several requests before the next one merge into a single paint.
    window_->update();
    return 0;
}

QImage PanoramaViewer::Render(QSize size)
{
    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::gray);
    if (navigator_)
        navigator_->Paint(out);
    return out;
}

void PanoramaViewer::paint()
{
    QPainter painter(window_);
    if (!navigator_) {
        painter.fillRect(window_->rect(), Qt::gray);
        return;
    }
    // The buffer is kept between paints and made anew only when the window's size changes.
    if (frame_.size() != window_->size())
        frame_ = QImage(window_->size(), QImage::Format_RGB32);
    navigator_->Paint(frame_);
    painter.drawImage(0, 0, frame_);
}

void PanoramaViewer::Step()
{
    if (!navigator_) {
        timer_.stop();
        return;
    }
    if (dragging_) {
        const QPoint pulled = pointer_ - pressedAt_;
        // The speed grows with the distance from the press point. Held 50 pixels right and 10 up,
        // the view turns 1 degree across and 0.2 up a step, about 33 degrees a second across. The
        // sign of y flips because window coordinates grow downwards.
        navigator_->Turn(pulled.x() * kTurnPerPixel, -pulled.y() * kTurnPerPixel);
    }
    if (zoomStep_ != 1)
        navigator_->Zoom(zoomStep_);
    // Events only start the timer; it stops here, on the first step that finds neither a drag nor
    // a zoom.
    if (!dragging_ && zoomStep_ == 1)
        timer_.stop();
    Redraw();
}

void PanoramaViewer::updateCursor()
{
    const QPoint pulled = pointer_ - pressedAt_;
    // Until the pointer has left the click range there is no clear direction to show.
    if (!moved_) {
        window_->setCursor(Qt::SizeAllCursor);
        return;
    }
    // The arrow closest to the direction of the turn.
    const double angle = std::atan2(-pulled.y(), pulled.x()) * 180 / 3.14159265358979;
    // The arrows have two heads, so opposite directions share one and the mask folds eight
    // directions into four. A pull up and left is 135 degrees, giving 3; down and right is -45,
    // giving -1, which the mask also turns into 3.
    const int octant = int(std::lround(angle / 45)) & 3;
    static constexpr Qt::CursorShape kArrows[4] = {Qt::SizeHorCursor, Qt::SizeBDiagCursor,
                                                   Qt::SizeVerCursor, Qt::SizeFDiagCursor};
    window_->setCursor(kArrows[octant]);
}

bool PanoramaViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_)
        return false;
    // Handled ahead of the navigator test, so the window is painted even with nothing opened.
    // Returning true keeps the window's own paint handler from running.
    if (event->type() == QEvent::Paint) { // with nothing opened, a grey area
        paint();
        return true;
    }
    if (!navigator_) // nothing opened: the window handles the rest
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return mouseEvent(event->type(), *static_cast<QMouseEvent*>(event));
    case QEvent::Wheel: {
        // A notch is 120 units. Two notches up give 2 and a factor of 0.81, a narrower field of
        // view; two down give -2 and about 1.23.
        const int notches = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
        navigator_->Zoom(std::pow(kWheelZoom, notches));
        Redraw();
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return keyEvent(event->type() == QEvent::KeyPress, static_cast<QKeyEvent*>(event)->key());
    default:
        return false;
    }
}

// A drag turns the view while the button is held; a click that did not move follows the hot
// spot under it.
bool PanoramaViewer::mouseEvent(QEvent::Type type, const QMouseEvent& mouse)
{
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse.button() != Qt::LeftButton)
            return false;
        pressedAt_ = pointer_ = mouse.position().toPoint();
        dragging_ = true;
        moved_ = false;
        updateCursor();
        timer_.start();
        return true;
    case QEvent::MouseMove:
        if (!dragging_)
            return false;
        pointer_ = mouse.position().toPoint();
        // Once set, this stays set until the next press, so dragging back to the start does not
        // become a click. The distance adds both axes: 2 right and 1 down is still a click, 2 and
        // 2 is a drag.
        moved_ = moved_ || (pointer_ - pressedAt_).manhattanLength() > kClickSlop;
        updateCursor();
        return true;
    default:
        if (!dragging_ || mouse.button() != Qt::LeftButton)
            return false;
        dragging_ = false;
        window_->unsetCursor();
        // The spot is looked up where the button went down, not where it was released. A negative
        // target leads nowhere.
        if (!moved_)
            if (const BubbleSpot* spot = navigator_->SpotAt(window_->size(), pressedAt_);
                spot && spot->target >= 0) {
                navigator_->GoTo(spot->target);
                Redraw();
            }
        return true;
    }
}

// Shift and Control zoom in and out while held; plus, minus and the arrows step.
bool PanoramaViewer::keyEvent(bool press, int key)
{
    if (key == Qt::Key_Shift || key == Qt::Key_Control) {
        // Step multiplies by this factor at each tick, so holding Shift for ten steps narrows the
        // field of view to about 0.6 of its width. On release the factor is exactly 1, the value
        // Step compares with to stop.
        zoomStep_ = !press ? 1 : key == Qt::Key_Shift ? kZoomIn : kZoomOut;
        if (press)
            timer_.start();
        return true;
    }
    if (!press)
        return false;
    // Key_Equal is accepted too, because on many keyboards plus is the shifted equals key.
    if (key == Qt::Key_Plus || key == Qt::Key_Equal)
        navigator_->Zoom(kWheelZoom);
    else if (key == Qt::Key_Minus)
        navigator_->Zoom(1 / kWheelZoom);
    else if (key == Qt::Key_Left || key == Qt::Key_Right)
        navigator_->Turn(key == Qt::Key_Left ? -5 : 5, 0);
    else if (key == Qt::Key_Up || key == Qt::Key_Down)
        navigator_->Turn(0, key == Qt::Key_Up ? 5 : -5);
    else
        return false;
    Redraw();
    return true;
}

BubbleViewerFactory panoramaViewerFactory()
{
    // The caller owns the viewer it gets; the window stays with its own owner.
    return [](QWidget* window) { return std::make_unique<PanoramaViewer>(window); };
}

} // namespace qm::media
