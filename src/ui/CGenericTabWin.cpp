/*
 * Draws and operates a pane with its own frame, caption, optional icon and close box. The
 * rectangles of these parts are computed from the current window size, and painting and mouse
 * handling share them, so what is drawn is also what is hit. A left press activates the pane and
 * then arms the close box or starts a drag; moves apply the dragged geometry, and the release ends
 * the drag or closes the pane. Hiding the pane cancels both.
 */
#include "ui/CGenericTabWin.h"

#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/CDib.h"
#include "ui/RaiseOnClick.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

namespace {

constexpr qm::ColorRef kOutlineColor = qm::paletteIndex(56);
constexpr int kTitleTop = 5;
constexpr int kTitleStart = 5;
/// Both toolbar tab buttons up.
constexpr qintptr kReleaseBothTabs = 3;

// Used both to measure the title and to paint it; the two must agree or the shortened title would
// not fit.
QFont captionFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    font.setBold(true);
    return font;
}

// Draws two nested one-pixel boxes, light at the top left and dark at the bottom right when
// raised, the reverse when sunken. The bottom and right lines come last and so own the shared
// corners.
void drawEdge(QPainter& p, const QRect& r, bool raised)
{
    const QColor light = raised ? QColor(255, 255, 255) : QColor(128, 128, 128);
    const QColor dark = raised ? QColor(64, 64, 64) : QColor(255, 255, 255);
    const QColor innerLight = raised ? QColor(223, 223, 223) : QColor(64, 64, 64);
    const QColor innerDark = raised ? QColor(128, 128, 128) : QColor(223, 223, 223);
    auto box = [&](const QRect& b, const QColor& tl, const QColor& br) {
        p.setPen(tl);
        p.drawLine(b.topLeft(), b.topRight());
        p.drawLine(b.topLeft(), b.bottomLeft());
        p.setPen(br);
        p.drawLine(b.bottomLeft(), b.bottomRight());
        p.drawLine(b.topRight(), b.bottomRight());
    };
    box(r, light, dark);
    box(r.adjusted(1, 1, -1, -1), innerLight, innerDark);
}

} // namespace

CGenericTabWin::CGenericTabWin(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    // The margins keep a layout's children off the frame and the caption, which this window paints
    // itself.
    setContentsMargins(kFrame, kFrame + kCaptionHeight, kFrame, kFrame);
    setAttribute(Qt::WA_StyledBackground, false);
    qm::raiseOnClick(this); // a click on any child too, not only on the frame and caption
    focusWatch_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            if ((old && (old == this || isAncestorOf(old))) ||
                (now && (now == this || isAncestorOf(now))))
                RedrawCaption();
        });
}

CGenericTabWin::~CGenericTabWin()
{
    // The focus leaves this window's children while QWidget is destroyed; stop listening first.
    disconnect(focusWatch_);
}

bool CGenericTabWin::Create(const QString& title, const QRect& rect, QWidget* parent, int childId,
                            int iconId)
{
    iconId_ = iconId;
    childId_ = childId;
    // Reparenting resets the window type and moves the widget to (0, 0), so it is skipped for an
    // unchanged parent and must come before setGeometry.
    if (parent != parentWidget())
        setParent(parent);
    setWindowTitle(title);
    setGeometry(rect);
    hide();
    return true;
}

QSize CGenericTabWin::closeBoxSize() const
{
    const auto box = CDib::TryLoad(kCloseBoxId);
    return box ? QSize(box->GetWidth(), box->GetHeight()) : QSize();
}

// The left and top follow the contents margins, while the right and bottom stop kFrame short of
// the window. The clamping gives a window smaller than its frame an empty area instead of a
// negative one.
QRect CGenericTabWin::clientRect() const
{
    const QRect r = contentsRect();
    const int left = std::min(r.left(), width());
    const int top = std::min(r.top(), height());
    return QRect(left, top, std::max(0, width() - kFrame - left),
                 std::max(0, height() - kFrame - top));
}

QRect CGenericTabWin::captionRect() const
{
    // A QRect built from two points includes both, hence the -1 on the right and bottom. In a low
    // window the band shrinks to what the frame leaves.
    return QRect(
        QPoint(kFrame, kFrame),
        QPoint(width() - kFrame - 1, std::min(kFrame + kCaptionHeight, height() - kFrame) - 1));
}

// The box ends 2 pixels before the right end of the caption band and sits one pixel above its
// vertical centre. Without a close box bitmap the result is null, which callers take as no box.
QRect CGenericTabWin::closeBoxRect() const
{
    const QSize size = closeBoxSize();
    if (size.isEmpty())
        return {};
    const int bandRight = width() - kFrame;
    const int x = bandRight - 2 - size.width();
    const int y = kFrame + (kCaptionHeight - size.height()) / 2 - 1;
    return QRect(QPoint(x, y), size);
}

// Measured from the left end of the caption band, not from the window.
int CGenericTabWin::titleLeft() const
{
    int x = kTitleStart;
    if (iconId_ != 0)
        x += kIconAdvance;
    return x;
}

// Tries the full title in capitals, then ever shorter beginnings with dots: "Tools" goes through
// "TOOLS", "TOOL...", "TOO..." and "TO...". The last form is returned even when it does not fit,
// so the caption keeps some text.
QString CGenericTabWin::fitTitle(const QString& title,
                                 const std::function<bool(const QString&)>& fits)
{
    const QString caps = title.toUpper();
    if (fits(caps))
        return caps;
    for (qsizetype m = caps.size() - 1; m >= 2; --m) {
        const QString candidate = caps.left(m) + QStringLiteral("...");
        if (fits(candidate))
            return candidate;
    }
    return caps.left(2) + QStringLiteral("...");
}

QString CGenericTabWin::shownTitle() const
{
    const QFontMetrics metrics(captionFont());
    const QRect box = closeBoxRect();
    const int closeLeft = box.isNull() ? width() - kFrame : box.left();
    const int available = closeLeft - kFrame;
    const int x = titleLeft();
    return fitTitle(windowTitle(), [&](const QString& text) {
        // Leaves 2 pixels free after the text: with 100 available and a start at 5, a text of 93
        // pixels fits and one of 94 does not.
        return available >= x + metrics.horizontalAdvance(text) + 2;
    });
}

bool CGenericTabWin::focusInside() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void CGenericTabWin::RedrawCaption()
{
    // Paints at once instead of queueing an update, so a pressed close box or a focus change shows
    // immediately.
    repaint(QRect(0, 0, width(), kFrame + kCaptionHeight));
}

// Works from the outside in: raised edge, outline, sunken edge, then the caption. The rectangle
// shrinks after each ring so that the next lies inside it.
void CGenericTabWin::paintFrame(QPainter& p)
{
    QRect r = rect();
    drawEdge(p, r, true);
    r.adjust(kEdge, kEdge, -kEdge, -kEdge);
    p.setPen(qm::kitColor(kOutlineColor));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
    drawEdge(p, r, false);

    const QRect band = captionRect();
    if (band.isEmpty())
        return;
    p.save();
    p.setClipRect(band);
    // From here on coordinates are relative to the band, so titleLeft() is used as it is and the
    // close box position has the band's origin subtracted.
    p.translate(band.topLeft());
    p.fillRect(0, 0, band.width(), kCaptionHeight, qm::kitColor(GetCaptionBkColor()));
    p.setPen(Qt::black);
    p.drawLine(0, kCaptionHeight - 1, band.width() - 1, kCaptionHeight - 1);

    if (iconId_ != 0) {
        if (const auto icon = CDib::TryLoad(static_cast<unsigned>(iconId_)))
            icon->Draw(p, kTitleStart, (kCaptionHeight - icon->GetHeight()) / 2);
    }
    p.setFont(captionFont());
    p.setPen(
        qm::kitColor(focusInside() ? GetActiveCaptionTextColor() : GetInactiveCaptionTextColor()));
    p.drawText(QRect(titleLeft(), kTitleTop, band.width(), kCaptionHeight),
               Qt::AlignLeft | Qt::AlignTop, shownTitle());

    const QRect box = closeBoxRect();
    if (!box.isNull()) {
        if (const auto face = CDib::TryLoad(closeBoxPressed_ ? kCloseBoxPressedId : kCloseBoxId))
            face->Draw(p, box.left() - band.left(), box.top() - band.top());
    }
    p.restore();
}

void CGenericTabWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintFrame(painter);
}

void CGenericTabWin::activatePane()
{
    raise();
    // A child that already has the focus keeps it; only a pane without the focus takes it.
    if (!focusInside())
        setFocus(Qt::MouseFocusReason);
    RedrawCaption();
}

void CGenericTabWin::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    activatePane();
    const QPoint pos = event->position().toPoint();
    // The order of the tests matters: the close box wins over the resize edges, and these over the
    // caption. A press in the client area only activates the pane.
    if (!clientRect().contains(pos)) {
        if (closeBoxRect().contains(pos)) {
            closeBoxPressed_ = true;
            RedrawCaption();
        } else if (const Qt::Edges edges = resizeEdgesAt(pos); edges) {
            beginDrag(event, edges);
        } else if (captionRect().contains(pos)) {
            beginDrag(event, {});
        }
    }
    event->accept();
}

// A corner yields two edges, so a press at the top left resizes both ways.
Qt::Edges CGenericTabWin::resizeEdgesAt(const QPoint& pos) const
{
    Qt::Edges edges;
    if (!resizable_ || !rect().contains(pos))
        return edges;
    if (pos.x() < kFrame)
        edges |= Qt::LeftEdge;
    if (pos.x() >= width() - kFrame)
        edges |= Qt::RightEdge;
    if (pos.y() < kFrame)
        edges |= Qt::TopEdge;
    if (pos.y() >= height() - kFrame)
        edges |= Qt::BottomEdge;
    return edges;
}

void CGenericTabWin::beginDrag(QMouseEvent* event, Qt::Edges edges)
{
    // A window of its own is moved by the window manager where it can.
    if (isWindow() && !edges && windowHandle() && windowHandle()->startSystemMove())
        return;
    dragging_ = true;
    dragEdges_ = edges;
    // Global coordinates are needed because the window moves under the pointer, which would shift
    // local ones.
    dragStart_ = event->globalPosition().toPoint();
    dragGeometry_ = geometry();
}

// Computes from the geometry at the start of the drag, not the last one, so limits hit on the way
// leave no lasting offset.
QRect CGenericTabWin::draggedGeometry(const QPoint& globalPos) const
{
    const QPoint delta = globalPos - dragStart_;
    QRect r = dragGeometry_;
    if (!dragEdges_) {
        r.translate(delta);
        // A pane keeps part of its caption inside its parent, so it can always be grabbed.
        if (const QWidget* parent = isWindow() ? nullptr : parentWidget()) {
            constexpr int kGrip = 40;
            // A pane 200 wide in a parent 400 wide can have its left edge from -160 to 360, which
            // keeps 40 pixels in view.
            r.moveLeft(std::clamp(r.left(), kGrip - r.width(), parent->width() - kGrip));
            r.moveTop(std::clamp(r.top(), 0, std::max(0, parent->height() - kCaptionHeight)));
        }
        return r;
    }
    const QSize least = QSize(2 * kFrame + 4 * kCaptionHeight, kFrame + kCaptionHeight + 2 * kFrame)
                            .expandedTo(leastDragSize_);
    // Only the dragged edge moves, and it stops at the least size. With left 100, right 299 and a
    // least width of 80, the left edge goes no further than 220.
    if (dragEdges_ & Qt::LeftEdge)
        r.setLeft(std::min(r.left() + delta.x(), r.right() + 1 - least.width()));
    if (dragEdges_ & Qt::RightEdge)
        r.setRight(std::max(r.right() + delta.x(), r.left() - 1 + least.width()));
    if (dragEdges_ & Qt::TopEdge)
        r.setTop(std::min(r.top() + delta.y(), r.bottom() + 1 - least.height()));
    if (dragEdges_ & Qt::BottomEdge)
        r.setBottom(std::max(r.bottom() + delta.y(), r.top() - 1 + least.height()));
    return r;
}

void CGenericTabWin::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_) {
        setGeometry(draggedGeometry(event->globalPosition().toPoint()));
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void CGenericTabWin::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragging_) {
        dragging_ = false;
        event->accept();
        return;
    }
    if (!closeBoxPressed_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    closeBoxPressed_ = false;
    RedrawCaption();
    // Releasing outside the box cancels the close.
    if (closeBoxRect().contains(event->position().toPoint())) {
        if (QWidget* main = qm::uiKit().mainWindow())
            qm::sendMessage(main, qm::QMM_TOOLBARRELEASE, 0, kReleaseBothTabs);
        // Queued so that the window closes after this handler has returned, not in the middle of
        // it.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void CGenericTabWin::showEvent(QShowEvent* event)
{
    closeBoxPressed_ = false;
    qm::uiKit().retractToolPalette();
    QWidget::showEvent(event);
}

void CGenericTabWin::hideEvent(QHideEvent* event)
{
    closeBoxPressed_ = false;
    // The release may never reach a hidden window; a drag left on would resume at the next mouse
    // move.
    dragging_ = false;
    QWidget::hideEvent(event);
}
