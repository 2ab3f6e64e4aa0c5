// The Browse Media window's private messages: showing a list of media, the disc and tab
// notices, and the welcome screen shown before any item.

#include "data/reference/Reference.h"
#include "media/CGrfDocument.h"
#include "media/CMediaDisplayRef.h"
#include "media/MediaMessages.h"
#include "media/MediaServices.h"
#include "media/ui/CGrfQTWin.h"
#include "media/ui/CQTAudioWin.h"
#include "media/ui/browse/CInstructionWnd.h"
#include "media/ui/browse/CMediaCaptionWin.h"
#include "media/ui/browse/CMediaListTab.h"
#include "media/ui/browse/CMediaOverviewWin.h"
#include "media/ui/main/CMediaResourceMainWin.h"
#include "media/ui/sims/CEmbeddedSimHolder.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "ui/AppServices.h"
#include "ui/CQMStateObj.h"
#include "ui/CQMToolbar.h"
#include "ui/CRollOverButton.h"

#include <QScopedValueRollback>

using namespace qm;
using namespace qm::media;

namespace {

constexpr int kCmdMediaTakeOver = 40013; ///< the frame's command: this window takes the main area
constexpr int kSearchFolder = 2;         ///< disc 1's data folder of the search files

} // namespace

bool CMediaResourceMainWin::OnPrivateMessage(MessageEvent& message)
{
    switch (message.id()) {
    case QMM_OPENREFERENCE: {
        auto ref = message.take<CReference>();
        if (ref) { // a hot-spot link comes this way without the list's checks
            const QString refusal =
                restrictionMessage(ref->GetMediaType(), productSetting(settings::kKeyDisableVideo),
                                   productSetting(settings::kKeyDisableSound));
            if (!refusal.isEmpty()) {
                refuse(refusal);
                ref.reset();
            }
        }
        const bool shown = ref && ShowItem(std::move(ref));
        // A link (a hot spot's target) gets a history entry of its own, so that Back returns
        // to the item it was followed from; a request is pushed by its own handling.
        if (shown && !requesting_ && document_ && document_->GetReference())
            pushShownItem(std::make_unique<CMediaDisplayRef>(document_->GetReference(), nullptr, 0),
                          false);
        message.setResult(shown ? 1 : 0);
        return true;
    }
    case QMM_SHOWMEDIALIST:
        message.setResult(onShowMediaList(message, false));
        return true;
    case QMM_RESTORESTATE:
        message.setResult(onShowMediaList(message, true));
        return true;
    case QMM_QUERYDISC:
        message.setResult(onQueryDisc(message.peek<CReference>()));
        return true;
    case QMM_DISCWAIT:
        onDiscWait(static_cast<int>(message.wParam()), message.lParam());
        return true;
    case QMM_PLACESTICKYNOTE:
        openNote();
        return true;
    case QMM_NOTERESULT:
        queryNote();
        placeViewer();
        return true;
    case QMM_OPTIONSCHANGED:
        updateOptions();
        return true;
    case QMM_STOP:
        message.setResult(OnStopMedia());
        return true;
    case QMM_TABVISIBLE:
        onTabVisible(message.wParam(), reinterpret_cast<QWidget*>(message.lParam()));
        return true;
    case QMM_MEDIARESET:
    case QMM_MEDIARESET + 1:
        message.setResult(0);
        return true;
    case QMM_MEDIARESET + 2: // close the movie
        if (movie_) {
            movie_.reset();
            enable(Enlarge, false);
            buttons_[Enlarge]->hide();
            buttons_[Reduce]->hide();
            update();
        }
        return true;
    case MM_MCINOTIFY:
        if (message.wParam() == MCI_NOTIFY_SUCCESSFUL || message.wParam() == MCI_NOTIFY_FAILURE) {
            clipPlaying_ = false;
            clip_.reset();
            unsetCursor();
        }
        message.setResult(0);
        return true;
    default:
        return CQMMainWin::OnPrivateMessage(message);
    }
}

qintptr CMediaResourceMainWin::onShowMediaList(MessageEvent& message, bool restore)
{
    std::unique_ptr<CMediaDisplayRef> state = message.take<CMediaDisplayRef>();
    if (!state)
        if (auto any = message.take<CQMStateObj>())
            if (auto* display = dynamic_cast<CMediaDisplayRef*>(any.get())) {
                any.release();
                state.reset(display);
            }
    AppServices* app = appServices();
    if (!state || !state->GetCurrent()) {
        if (!restore && !somethingShown_)
            showWelcome();
        if (app)
            app->ShowMainWin(kFeatureMedia);
        return 0;
    }
    if (!restore && message.wParam() == -1) { // an overlay of the item shown
        if (!ShowOverlayItem(state->GetCurrent()->Clone()) || !document_)
            return 0; // nothing was read: no history entry for it
        state->SetTitle(fromCp1252(document_->GetTitle()));
        // Back to it brings back the media list shown beside it, not the overlays.
        rememberListBeside(*state, true);
        state->SetListShown(0);
        postState(frame(), QMM_PUSHSTATE, 0, std::move(state));
        return 1;
    }
    const QString refusal = restrictionMessage(state->GetCurrent()->GetMediaType(),
                                               productSetting(settings::kKeyDisableVideo),
                                               productSetting(settings::kKeyDisableSound));
    if (!refusal.isEmpty()) {
        refuse(refusal);
        return 0;
    }
    {
        const QScopedValueRollback<bool> asking(requesting_, true);
        if (!sendMessage<CReference>(frame(), QMM_OPENREFERENCE, kFeatureMedia,
                                     state->GetCurrent()->Clone()) ||
            !document_)
            return 0;
    }
    hideSearchTabWithoutItsFolder();
    pushShownItem(std::move(state), restore);
    if (app)
        app->ShowMainWin(kFeatureMedia);
    return 1;
}

void CMediaResourceMainWin::pushShownItem(std::unique_ptr<CMediaDisplayRef> state, bool restore)
{
    if (const CReference* opened = document_->GetReference();
        opened && opened->GetRin() != state->GetCurrent()->GetRin())
        state->ReplaceCurrent(*opened);
    state->SetTitle(fromCp1252(document_->GetTitle()));
    keepMediaList(*state, restore);
    state->SetListShown(0);
    sendState(frame(), QMM_PUSHSTATE, restore ? QMM_RESTORESTATE : 0, std::move(state));
}

qintptr CMediaResourceMainWin::onQueryDisc(const CReference* ref) const
{
    if (!ref && document_)
        ref = document_->GetReference();
    if (!ref)
        return makeDiscAnswer(1, DATADIR_DATA);
    const auto folder = folderForKind(ref->GetMediaType());
    if (!folder) { // answered as a kind the frame cannot look for: no disc check passes
        warnReader(QStringLiteral("This kind of media item is not supported."));
        return 0;
    }
    return makeDiscAnswer(ref->GetDisc(), *folder);
}

void CMediaResourceMainWin::onDiscWait(int disc, qintptr found)
{
    if (!document_ || !document_->GetReference())
        return;
    if (disc == document_->GetReference()->GetDisc() && found) {
        if (suspended_ && movie_ && movie_->IsQtvr())
            movie_->ReopenMovie();
        if (suspended_ && sim_)
            sim_->Resume();
        suspended_ = false;
        return;
    }
    OnStopMedia();
    if (sim_ && !suspended_) {
        sim_->Suspend();
        suspended_ = true;
    }
    if (movie_) {
        if (movie_->IsQtvr() && !suspended_) {
            movie_->CloseMovie();
            suspended_ = true;
        } else {
            movie_->Stop();
        }
    }
}

void CMediaResourceMainWin::onTabVisible(qintptr shown, QWidget* pane)
{
    if (!buttonsCreated_ || !pane)
        return;
    if (pane == caption_.get()) {
        if (shown == 1) {
            captionShown_ = true;
            check(Caption, true);
            fitPanesAboveCaption();
        } else {
            captionShown_ = false;
            if (shown == 0)
                check(Caption, false);
            growPanesIntoCaptionRoom();
        }
    } else if (pane == list_.get() || pane == overlays_.get() || pane == instructions_.get()) {
        // A pane opened or closed: the caption takes or gives back the room above it.
        if (captionShown_ && caption_ && caption_->isVisible()) {
            placeCaption();
            fitPanesAboveCaption();
        }
        showPaneButtons();
        if (pane == overlays_.get())
            enable(Overlay, overlaysAvailable_);
    }
}

void CMediaResourceMainWin::keepMediaList(CMediaDisplayRef& state, bool restore)
{
    if (!list_)
        return;
    if (!state.GetListShown() && state.GetMediaList()) {
        list_->SetMediaList(state.GetMediaList());
        // Arriving from a content window with its media: the list offers them.
        if (!restore && list_->GetMediaList() && list_->GetMediaList()->GetCount() > 0)
            list_->SelectSource(CReferenceTab::kCurrent);
    }
    // Back and Forward bring the list that stood beside the item, with the item's row chosen.
    if (restore && state.GetListSource() != CMediaDisplayRef::kNoListSource) {
        list_->SelectSource(state.GetListSource());
        list_->ChooseItemRow(*state.GetCurrent(), state.GetTitle());
    }
    rememberListBeside(state, false);
}

void CMediaResourceMainWin::rememberListBeside(CMediaDisplayRef& state, bool replaceList) const
{
    if (!list_)
        return;
    if (replaceList || !state.GetMediaList())
        state.ReplaceMediaList(list_->GetMediaList());
    state.SetListSource(list_->GetSource());
}

void CMediaResourceMainWin::hideSearchTabWithoutItsFolder()
{
    AppServices* app = appServices();
    QString folder;
    if (!app || app->LocateDataPath(folder, kSearchFolder, 1, false))
        return;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->property("tabId").toInt() == kFeatureSearchTab)
            child->hide();
}

void CMediaResourceMainWin::showWelcome()
{
    show();
    if (!list_)
        return;
    // A null marker on the history (Back leaves the welcome for the step before it), then the
    // frame's own take-over of the main area.
    QWidget* top = frame();
    postMessage(top, QMM_PUSHSTATE, 0, 0);
    if (auto* host = dynamic_cast<ToolbarHost*>(top))
        QMetaObject::invokeMethod(
            top, [host] { host->runCommand(kCmdMediaTakeOver); }, Qt::QueuedConnection);
    ShowItem(nullptr);
    listRect_ = sidePaneRect(screenClass_, height());
    list_->setGeometry(listRect_);
    list_->raise();
    list_->show();
    showPaneButtons();
    welcome_ = true;
    list_->SelectSource(1);
    if (ToolPalette* palette = frameToolPalette())
        palette->EnableTools(false, false, false, true, true);
    update();
}
