/*
 * Shows a document's movie and makes its hot spots react to the mouse. Create has to succeed
 * first, since it supplies the document the handlers work with and the path of the movie. A mouse
 * position goes through ToMovie into the document's hit test, and a hit on a link becomes a
 * reference posted to the top-level window. While the pointer is over a hot spot the window holds
 * a mouse grab, with capturing_ recording it so that grabs and releases stay paired.
 */
#include "media/ui/CGrfQTWin.h"

#include "data/reference/Reference.h"
#include "data/rin/Rin.h"
#include "media/CGrfDocument.h"
#include "media/MediaServices.h"
#include "media/MoviePlayer.h"
#include "media/ui/MediaWindowKit.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"

#include <QMouseEvent>
#include <exception>

namespace {

const QString kCannotCreate = QStringLiteral("Unable to create movie window.");

} // namespace

CGrfQTWin::CGrfQTWin(QWidget* parent)
    : CQTWin(parent)
{
    // Without tracking, Qt reports moves only while a button is held, and the hand cursor would
    // not appear on a plain hover.
    setMouseTracking(true);
}

bool CGrfQTWin::Create(const CreateParams& params)
{
    document_ = params.document;
    if (!document_ || !document_->GetReference())
        return false;
    try {
        const std::optional<QString> folder = document_->GetMediaDirectory(true);
        if (!folder)
            return false;
        const QString path = *folder + document_->GetMediaFileName();
        // The last three characters are replaced whatever they are: "maps/nile.mov" becomes
        // "maps/nile.rgb".
        colorPath_ = path.chopped(3) + QStringLiteral("rgb");
        const bool qtvr = document_->GetReference()->GetMediaType() == MEDIA_QTVR;
        if (!CQTWin::Create(params.parent, &params.rect, path, qtvr)) {
            qm::warnReader(kCannotCreate);
            return false;
        }
        return true;
    } catch (const std::exception& error) {
        qm::warnReader(QString::fromLocal8Bit(error.what()));
        return false;
    }
}

void CGrfQTWin::OpenFailed()
{
    CQTWin::OpenFailed();
    qm::warnReader(kCannotCreate);
}

// Subtracts the frame's origin, then scales. With a frame at x = 10, 640 wide, and a movie 320
// wide, window x 330 gives 320 * 320 / 640 = 160. Multiplying before dividing keeps the integer
// result from collapsing to 0. With no player or an empty size the point comes back unchanged,
// which also avoids dividing by zero.
QPoint CGrfQTWin::ToMovie(QPoint pos) const
{
    const QRect shown = FrameRect();
    const QSize natural = Player() ? Player()->naturalSize() : QSize();
    if (natural.isEmpty() || shown.isEmpty())
        return pos;
    return QPoint((pos.x() - shown.x()) * natural.width() / shown.width(),
                  (pos.y() - shown.y()) * natural.height() / shown.height());
}

std::optional<int> CGrfQTWin::FeatureForKind(std::uint32_t kind)
{
    switch (kind) {
    case MEDIA_ARTICLE:
    case MEDIA_TABLE:
        return qm::kFeatureArticle;
    case MEDIA_MAP:
        return qm::kFeatureAtlas;
    case MEDIA_ANIMATION:
    case MEDIA_VIDEO:
    case MEDIA_PICTURE:
    case MEDIA_PICTUREANDSOUND:
    case MEDIA_SIMULATION:
    case MEDIA_QTVR:
    case MEDIA_SOUND:
    case MEDIA_PHOTOBUBBLES:
        return qm::kFeatureMedia;
    default:
        return std::nullopt;
    }
}

void CGrfQTWin::openHotSpot(int hot)
{
    // Hot-spot numbers start at 1, because 0 from HitTest means no hit. GetHotSpot takes an index
    // from 0, while CreateHotSpotReference below takes the number itself.
    const GrfHotSpot* spot = document_->GetHotSpot(hot - 1);
    if (!spot || spot->kind != GrfHotSpot::kLink)
        return;
    std::unique_ptr<CReference> target = document_->CreateHotSpotReference(hot);
    if (!target)
        return;
    // A target of any other kind is dropped here.
    if (const std::optional<int> feature = FeatureForKind(target->GetMediaType()))
        qm::postMessage<CReference>(window(), qm::QMM_OPENREFERENCE, *feature, std::move(target));
}

void CGrfQTWin::mousePressEvent(QMouseEvent* event)
{
    if (document_ && event->button() == Qt::LeftButton) {
        const QPoint at = ToMovie(event->position().toPoint());
        if (const int hot = document_->HitTest(at.x(), at.y()))
            openHotSpot(hot);
    }
    CQTWin::mousePressEvent(event);
}

void CGrfQTWin::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = ToMovie(event->position().toPoint());
    const bool over = document_ && document_->HitTest(at.x(), at.y()) != 0;
    // Acts only on entering or leaving a hot spot. The grab keeps moves coming here even when the
    // pointer goes straight from a hot spot out of the window, so the release branch still gets
    // its turn.
    if (over && !capturing_) {
        capturing_ = true;
        grabMouse(qm::mediaCursor(kHotSpotCursor, QPoint(11, 1), Qt::PointingHandCursor));
    } else if (!over && capturing_) {
        capturing_ = false;
        releaseMouse();
    }
    CQTWin::mouseMoveEvent(event);
}

void CGrfQTWin::hideEvent(QHideEvent* event)
{
    Stop();
    // The grab must not outlast the window's time on screen. Clearing the flag lets the next hover
    // after showing grab the mouse again.
    if (capturing_) {
        capturing_ = false;
        releaseMouse();
    }
    CQTWin::hideEvent(event);
}
