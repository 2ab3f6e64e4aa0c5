#include "media/ui/CThumbnail.h"

#include "data/reference/Reference.h"
#include "media/ui/MediaWindowKit.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppServices.h"

#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFile>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

namespace {

CThumbnail* g_hovered = nullptr;

// Releases are spaced a second apart program-wide: the time before which the next release
// waits, on a clock that runs from the first release.
QElapsedTimer& releaseClock()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock;
}
qint64 g_releaseFreeAt = 0;

QObject* frameWindow()
{
    return qm::mediaFrameWindow();
}

QCursor cursorResource(int id)
{
    return id == CThumbnail::kHandCursor
               ? qm::mediaCursor(id, QPoint(11, 1), Qt::PointingHandCursor)
               : qm::mediaCursor(id, QPoint(1, 1), Qt::ForbiddenCursor);
}

} // namespace

CThumbnail::CThumbnail()
{
    setMouseTracking(true);
}

CThumbnail::~CThumbnail()
{
    if (g_hovered == this)
        unhover();
}

bool CThumbnail::Create(QWidget* parent, const QRect& rect)
{
    if (!parent)
        return false;
    setParent(parent);
    setGeometry(rect);
    updateCursor();
    show();
    return true;
}

bool CThumbnail::CreateAt(QWidget* parent, int x, int y)
{
    return Create(parent, QRect(x, y, kDefaultWidth, kDefaultHeight));
}

void CThumbnail::Move(const QRect& rect)
{
    setGeometry(rect);
    update();
}

std::unique_ptr<CReference> CThumbnail::CloneReference() const
{
    return reference_ ? reference_->Clone() : nullptr;
}

void CThumbnail::SetReference(std::unique_ptr<CReference> reference)
{
    reference_ = std::move(reference);
    updateCursor();
}

int CThumbnail::CursorId() const
{
    return !reference_ || reference_->IsAvailable() ? kHandCursor : kUnavailableCursor;
}

CThumbnail* CThumbnail::HoveredThumbnail()
{
    return g_hovered;
}

void CThumbnail::updateCursor()
{
    setCursor(cursorResource(CursorId()));
}

void CThumbnail::hover()
{
    if (g_hovered == this)
        return;
    g_hovered = this;
    qm::postMessage(frameWindow(), qm::QMM_SETSTATUSTEXT, 0,
                    std::make_unique<QString>(statusText_));
}

void CThumbnail::unhover()
{
    g_hovered = nullptr;
    qm::postMessage(frameWindow(), qm::QMM_SETSTATUSTEXT);
}

void CThumbnail::enterEvent(QEnterEvent* e)
{
    // An online item may have been downloaded since the pointer was last here.
    updateCursor();
    hover();
    CQMScrollWnd::enterEvent(e);
}

void CThumbnail::leaveEvent(QEvent* e)
{
    if (g_hovered == this)
        unhover();
    CQMScrollWnd::leaveEvent(e);
}

void CThumbnail::mouseMoveEvent(QMouseEvent* e)
{
    hover();
    CQMScrollWnd::mouseMoveEvent(e);
}

void CThumbnail::mousePressEvent(QMouseEvent* e)
{
    // A double click reaches here as a second press (QWidget's default double-click handler).
    if (e->button() == Qt::LeftButton && reference_)
        qm::postMessage(parentWidget(), qm::QMM_THUMBCLICKED, 0, reference_->Clone());
}

void CThumbnail::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !reference_)
        return;
    const qint64 now = releaseClock().elapsed();
    if (now >= g_releaseFreeAt) {
        g_releaseFreeAt = now + kReleaseSpacingMs;
        postReleased();
        return;
    }
    // Too soon after the last release: deliver it when its second is over, keeping the event
    // loop running. The timer dies with the thumbnail.
    const qint64 delay = g_releaseFreeAt - now;
    g_releaseFreeAt += kReleaseSpacingMs;
    QTimer::singleShot(static_cast<int>(delay), this, [this] { postReleased(); });
}

void CThumbnail::postReleased()
{
    if (reference_)
        qm::postMessage(parentWidget(), qm::QMM_THUMBRELEASED, 0, reference_->Clone());
}
