#include "media/ui/CPhotoWin.h"

#include "media/ui/PanoramaViewer.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"

#include <QCloseEvent>
#include <QMouseEvent>

using namespace qm::media;

namespace {

// One bubble view at a time in the whole program.
struct BubbleState {
    std::unique_ptr<BubbleViewer> viewer;
    CPhotoWin* viewerWindow = nullptr; ///< the window the viewer draws into
    CPhotoWin* lastCreated = nullptr;
    BubbleViewerFactory factory;
};

BubbleState& state()
{
    static BubbleState s;
    return s;
}

} // namespace

CPhotoWin::CPhotoWin() = default;

CPhotoWin::~CPhotoWin()
{
    destroyViewer();
    if (state().lastCreated == this)
        state().lastCreated = nullptr;
}

BubbleViewer* CPhotoWin::Viewer()
{
    return state().viewer.get();
}

CPhotoWin* CPhotoWin::LastCreated()
{
    return state().lastCreated;
}

void CPhotoWin::SetViewerFactory(BubbleViewerFactory factory)
{
    state().factory = std::move(factory);
}

bool CPhotoWin::Create(QWidget* parent, const QString& path, const QRect& rect)
{
    setParent(parent);
    setObjectName(QStringLiteral("Photobubble"));
    setWindowTitle(QStringLiteral("Photobubble"));
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(rect);
    BubbleState& s = state();
    s.lastCreated = this;
    // The viewer before this one goes first, whichever window it drew into.
    s.viewer.reset();
    s.viewerWindow = nullptr;
    const BubbleViewerFactory factory = s.factory ? s.factory : panoramaViewerFactory();
    s.viewer = factory(this);
    s.viewerWindow = this;
    if (s.viewer->Open(path) != 0) {
        error_ = s.viewer->ErrorText();
        return false;
    }
    error_.clear();
    return true;
}

int CPhotoWin::Redraw()
{
    return Viewer() && state().viewerWindow == this ? Viewer()->Redraw() : -1;
}

std::vector<QColor> CPhotoWin::CreatePalette() const
{
    return Viewer() && state().viewerWindow == this ? Viewer()->Colours() : std::vector<QColor>{};
}

void CPhotoWin::destroyViewer()
{
    // Only the viewer drawing into this window: a bubble window closed late must not take
    // the next window's view with it.
    BubbleState& s = state();
    if (s.viewer && s.viewerWindow == this) {
        s.viewer.reset();
        s.viewerWindow = nullptr;
    }
}

bool CPhotoWin::event(QEvent* event)
{
    if (event->type() == qm::MessageEvent::eventType()) {
        auto* message = static_cast<qm::MessageEvent*>(event);
        if (message->id() == qm::QMM_VIEWERPALETTE) {
            if (CPhotoWin* last = state().lastCreated)
                last->palette_ = last->CreatePalette();
            message->setResult(0);
            return true;
        }
    }
    return QWidget::event(event);
}

void CPhotoWin::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (Viewer() && state().viewerWindow == this) {
        const std::optional<QString> spot = Viewer()->SpotAt(event->position().toPoint());
        if (spot && *spot == QLatin1String(kResetSpot)) {
            Viewer()->Reset();
            event->accept();
            return;
        }
    }
    QWidget::mouseDoubleClickEvent(event);
}

void CPhotoWin::closeEvent(QCloseEvent* event)
{
    destroyViewer();
    event->ignore(); // the window itself stays until its owner deletes it
}
