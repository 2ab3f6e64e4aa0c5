#include "media/ui/CQTAudioWin.h"

#include "media/MediaMessages.h"
#include "media/MoviePlayer.h"
#include "media/ui/MediaWindowKit.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"

CQTAudioWin::CQTAudioWin(QWidget* parent)
    : CQTWin(parent)
{
    SetAudio();
    setWindowTitle(QStringLiteral("QTAudioWin"));
}

CQTAudioWin::~CQTAudioWin()
{
    qm::postMessage(qm::mediaFrameWindow(), qm::QMM_ENABLESTOP, 0, 0);
    // A clip that already ended has told its owner; only one cut short says so now.
    if (clipPlaying_)
        Finish();
}

bool CQTAudioWin::Create(QWidget* parent)
{
    if (!qm::IsMoviePlayerReady())
        return false;
    setParent(parent);
    setObjectName(QStringLiteral("QTAudioWin"));
    setGeometry(QRect());
    hide();
    return true;
}

int CQTAudioWin::Play(const QString& path)
{
    if (!OpenMovie(path, nullptr))
        return 1;
    Start();
    qm::postMessage(qm::mediaFrameWindow(), qm::QMM_ENABLESTOP, 0, 1);
    clipPlaying_ = true;
    return 0;
}

void CQTAudioWin::Finish()
{
    endClip(qm::MCI_NOTIFY_SUCCESSFUL);
}

void CQTAudioWin::endClip(int notify)
{
    clipPlaying_ = false; // before stopping: the player's own stop notice must not end it again
    Stop();
    qm::postMessage(qm::mediaFrameWindow(), qm::QMM_ENABLESTOP, 0, 0);
    qm::postMessage(parentWidget(), qm::MM_MCINOTIFY, notify, 0);
}

void CQTAudioWin::PlayingChanged(bool playing)
{
    if (clipPlaying_ && !playing)
        Finish();
}

void CQTAudioWin::OpenFailed()
{
    // Hidden already; the owner hears that this clip will not play.
    if (clipPlaying_)
        endClip(qm::MCI_NOTIFY_FAILURE);
}

bool CQTAudioWin::event(QEvent* event)
{
    if (event->type() == qm::MessageEvent::eventType() &&
        static_cast<qm::MessageEvent*>(event)->id() == qm::MM_MCINOTIFY) {
        Finish();
        return true;
    }
    return CQTWin::event(event);
}
