/*
 * Starts and stops the one sound clip that the speaker buttons share. A left click goes through
 * Toggle(), which either ends the running clip or makes a hidden clip window as a child of the
 * clicked button. The end of a clip comes back as an MM_MCINOTIFY message, and event() then
 * removes the window and the mouse grab.
 */
#include "media/ui/CAudioPopUpButton.h"

#include "media/MediaMessages.h"
#include "media/ui/CQTAudioWin.h"
#include "media/ui/MediaWindowKit.h"
#include "platform/Message.h"
#include "platform/SettingsKeys.h"
#include "ui/AppServices.h"
#include "ui/MessageBoxes.h"
#include "ui/UiKit.h"

#include <QMouseEvent>

namespace {

const QString kPlayError = QStringLiteral(
    "An error has occurred while attempting to play a QuickTime\naudio file.  If this error "
    "persists, please reinstall the\nQuillmark Multimedia Encyclopedia to ensure that you\nhave "
    "the correct version of QuickTime installed.\n");

// Guarded: the window dies with the button that made it, whichever button asks next.
QPointer<CQTAudioWin>& sharedClip()
{
    static QPointer<CQTAudioWin> clip;
    return clip;
}

CAudioPopUpButton::MessageBoxFn& messageBox()
{
    static CAudioPopUpButton::MessageBoxFn show;
    return show;
}

bool soundsDisabled()
{
    const qm::AppServices* services = qm::appServices();
    // Without application services the sounds count as enabled.
    return services &&
           services->GetProfileValue(qm::settings::kSectionProduct, qm::settings::kKeyDisableSound)
                   .compare(QStringLiteral("y"), Qt::CaseInsensitive) == 0;
}

} // namespace

CAudioPopUpButton::CAudioPopUpButton(QWidget* parent)
    : CDibButton(1, parent)
{
}

CAudioPopUpButton::~CAudioPopUpButton()
{
    // The clip window is a child of the button that started it, so the end of another button
    // leaves the clip playing.
    if (sharedClip() && sharedClip()->parentWidget() == this)
        stopSharedClip();
}

CQTAudioWin* CAudioPopUpButton::SharedClipWindow()
{
    return sharedClip().data();
}

void CAudioPopUpButton::SetMessageBox(MessageBoxFn show)
{
    messageBox() = std::move(show);
}

void CAudioPopUpButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (soundsDisabled()) {
            qm::uiKit().showMessage(QStringLiteral("Sounds have been disabled."));
            return;
        }
        releaseMouse();
        Toggle();
    }
    CDibButton::mousePressEvent(event);
}

void CAudioPopUpButton::stopSharedClip()
{
    releaseMouse();
    delete sharedClip().data(); // stops the clip
    sharedClip() = nullptr;
}

void CAudioPopUpButton::Toggle()
{
    // A running clip is ended and nothing new starts: while button A's clip plays, Toggle() on
    // button B just stops it.
    if (sharedClip()) {
        stopSharedClip();
        return;
    }
    auto* clip = new CQTAudioWin(this);
    if (!clip->Create(this)) {
        // sharedClip() is still null here, so the next click tries again from the start.
        delete clip;
        if (messageBox())
            messageBox()(this, QStringLiteral("QuickTime Error"), kPlayError);
        else
            qm::showWarningBox(this, kPlayError, QStringLiteral("QuickTime Error"));
        return;
    }
    sharedClip() = clip;
    // While the mouse is grabbed, clicks elsewhere in the program come to this button too, so the
    // next left click stops the clip wherever it lands.
    grabMouse(qm::mediaCursor(kPlayingCursor, QPoint(1, 1), Qt::PointingHandCursor));
    // A clip that cannot be opened leaves the window silent until the next click.
    clip->Play(clipPath_);
}

bool CAudioPopUpButton::event(QEvent* event)
{
    if (event->type() == qm::MessageEvent::eventType()) {
        auto* message = static_cast<qm::MessageEvent*>(event);
        // Other notify codes leave the clip alone but are still answered with 0.
        if (message->id() == qm::MM_MCINOTIFY) {
            if (message->wParam() == qm::MCI_NOTIFY_SUCCESSFUL ||
                message->wParam() == qm::MCI_NOTIFY_FAILURE) {
                // The notice of a clip stopped by a click comes after that click; by then the
                // shared window may hold a new clip, which plays on (with its capture).
                if (!sharedClip() || !sharedClip()->IsClipPlaying())
                    stopSharedClip();
            }
            message->setResult(0);
            return true;
        }
    }
    return CDibButton::event(event);
}
