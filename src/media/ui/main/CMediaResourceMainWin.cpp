#include "media/ui/main/CMediaResourceMainWin.h"

#include "data/reference/DataDirType.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceList.h"
#include "data/rin/Rin.h"
#include "media/CGrfDocument.h"
#include "media/CMediaDisplayRef.h"
#include "media/MediaMessages.h"
#include "media/MediaServices.h"
#include "media/ui/CGrfPictureWin.h"
#include "media/ui/CGrfQTWin.h"
#include "media/ui/CPhotoWin.h"
#include "media/ui/CQTAudioWin.h"
#include "media/ui/browse/CInstructionWnd.h"
#include "media/ui/browse/CMediaCaptionWin.h"
#include "media/ui/browse/CMediaListTab.h"
#include "media/ui/browse/CMediaOverviewWin.h"
#include "media/ui/browse/CMediaSlidingSelector.h"
#include "media/ui/sims/CEmbeddedSimHolder.h"
#include "notes/CStickyNoteWin.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "ui/AppServices.h"
#include "ui/CDib.h"
#include "ui/CQMStateObj.h"
#include "ui/CQMToolbar.h"
#include "ui/CRollOverButton.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>

using namespace qm;
using namespace qm::media;

namespace {

struct ButtonInfo {
    int id;
    const char* text;
    std::array<unsigned, 5> faces; // normal, pressed, disabled, checked, checked pressed
    unsigned hover;
};
// Indexed by CMediaResourceMainWin::Button.
constexpr std::array<ButtonInfo, 7> kButtons{{
    {15011, "MR Enlarge button", {8281, 8278, 8282, 8279, 0}, 8280},
    {15012, "MR Reduce button", {8286, 8283, 8287, 8284, 0}, 8285},
    {15010, "MR Instructions button", {7468, 7465, 7469, 7466, 0}, 7467},
    {15000, "MR Browse Media button", {7412, 7409, 7413, 7410, 0}, 7411},
    {15003, "MR Overlay button", {7484, 7481, 7485, 7482, 0}, 7483},
    {15001, "MR Goto Article button", {7453, 7450, 7454, 7451, 0}, 7452},
    {15002, "MR Caption button", {7427, 7424, 7428, 7425, 0}, 7426},
}};

int appScreenClass()
{
    const AppServices* app = appServices();
    return app ? app->GetScreenClass() : 0;
}

constexpr unsigned kNoteIconBitmap = 290;
constexpr int kCmdMediaTakeOver = 40013; ///< the frame's command: this window takes the main area
constexpr int kSearchFolder = 2;         ///< disc 1's data folder of the search files

/// The note icon: a picture control that runs its command on a click or a double-click.
class NoteIconControl : public QLabel {
public:
    NoteIconControl(QWidget* parent, std::function<void()> command)
        : QLabel(parent)
        , command_(std::move(command))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override { command_(); }
    void mouseDoubleClickEvent(QMouseEvent*) override { command_(); }

private:
    std::function<void()> command_;
};

QString setting(QStringView key)
{
    const AppServices* app = appServices();
    return app ? app->GetProfileValue(settings::kSectionProduct, key, QString()) : QString();
}

} // namespace

CMediaResourceMainWin::CMediaResourceMainWin(int screenClass)
    : screenClass_(std::clamp(screenClass < 0 ? appScreenClass() : screenClass, 0, 2))
{
    const ScreenValues& v = screenValues(screenClass_);
    const int top = paneTop(screenClass_);
    listRect_ = QRect(10, top, v.paneRight, v.frameOffset);
    instructionsRect_ = overlaysRect_ = listRect_;
    captionRect_ = QRect(10, top + v.frameOffset - v.captionHeight, v.paneRight, v.captionHeight);
}

CMediaResourceMainWin::~CMediaResourceMainWin()
{
    if (cursorHidden_)
        QGuiApplication::restoreOverrideCursor();
    clip_.reset();
    movie_.reset();
    picture_.reset();
    if (caption_)
        caption_->SetDocument(nullptr);
}

bool CMediaResourceMainWin::CreateFeatureWindow(const QRect& rect, QWidget* parent)
{
    if (!Create(QStringLiteral("Main Media Resource Window"), rect, parent, kFeatureMedia))
        return false;
    return createChildren();
}

bool CMediaResourceMainWin::createChildren()
{
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const ButtonInfo& info = kButtons[i];
        auto* button = new CRollOverButton(this);
        button->setObjectName(QString::fromLatin1(info.text));
        button->setAccessibleName(QString::fromLatin1(info.text));
        // Shown only when the faces are missing.
        button->setText(QString::fromLatin1(info.text).mid(3).chopped(7));
        const int id = info.id;
        connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
        buttons_[i] = button;
        const bool movieButton = i == Enlarge || i == Reduce;
        if (!movieButton || screenClass_ > 0) {
            const auto& f = info.faces;
            if (button->LoadBitmaps(f[0], f[1], 0, f[2], f[3], 0, 0, 0))
                button->SizeToBitmap();
            else
                button->resize(buttonSlot(screenClass_, 5).size());
            button->SetHoverBitmap(info.hover);
        }
        button->SetCheckState(false);
        button->setVisible(!movieButton);
    }
    buttonsCreated_ = true;

    auto* noteIcon = new NoteIconControl(this, [this] { OnCommand(ID_NOTE_ICON); });
    noteIcon->setObjectName(QStringLiteral("MR Note icon"));
    noteIcon->setProperty("controlId", int(ID_NOTE_ICON));
    noteIcon->setGeometry(0, 0, 26, 17);
    if (const auto picture = CDib::TryLoad(kNoteIconBitmap))
        noteIcon->setPixmap(QPixmap::fromImage(picture->image()));
    noteIcon->hide();
    noteIcon_ = noteIcon;

    notes_ = std::make_unique<CStickyNoteWin>();
    notes_->Create(this);
    notes_->hide();

    list_ = std::make_unique<CMediaListTab>();
    if (!list_->Create(QStringLiteral("BROWSE MEDIA"), listRect_.x(), listRect_.y(), this,
                       ID_LIST_TAB))
        return false;
    list_->SetCloseCommand([this] { OnCommand(ID_MEDIA_CLOSE); });
    instructions_ = std::make_unique<CInstructionWnd>();
    if (!instructions_->Create(QStringLiteral("INSTRUCTIONS"), instructionsRect_.x(),
                               instructionsRect_.y(), this, ID_INSTRUCTIONS_WND))
        return false;
    selector_ = std::make_unique<CMediaSlidingSelector>();
    const int selectorY[3] = {88, 100, 124};
    if (!selector_->Create(this, 14, selectorY[screenClass_]))
        return false;
    selector_->SetSelectCallback([this](int index) { SelectGroupItem(index); });
    selector_->hide();
    caption_ = std::make_unique<CMediaCaptionWin>();
    if (!caption_->Create(captionRect_, this, ID_CAPTION_TAB))
        return false;
    caption_->setWindowTitle(QStringLiteral("CAPTION"));
    caption_->SetBackgroundColor(QColor(255, 255, 255));
    caption_->SetCloseCommand([this] { OnCommand(ID_CAPTION); });
    caption_->SetRefitCommand([this] { fitPanesAboveCaption(); });
    overlays_ = std::make_unique<CMediaOverviewWin>();
    if (!overlays_->Create(QStringLiteral("OVERLAYS"), 18, 225, this, ID_OVERLAY_TAB))
        return false;
    LayoutPanes(true, true, true, true);
    return true;
}

QWidget* CMediaResourceMainWin::frame() const
{
    const AppServices* app = appServices();
    QWidget* base = app ? app->GetBaseWindow() : nullptr;
    return base ? base : parentWidget();
}

// ---- Operations of the frame ---------------------------------------------------------------

void CMediaResourceMainWin::Print()
{
    if (picture_)
        picture_->Print();
}

bool CMediaResourceMainWin::CanPrint() const
{
    return printAllowed_;
}

void CMediaResourceMainWin::Copy()
{
    if (caption_ && captionShown_ && caption_->CanCopy())
        caption_->CopyCaption();
    else if (document_ && picture_ && document_->CanCopy())
        picture_->CopyToClipboard();
}

bool CMediaResourceMainWin::OnUpdateCopy() const
{
    return (document_ && document_->CanCopy()) ||
           (caption_ && captionShown_ && caption_->CanCopy());
}

void CMediaResourceMainWin::Activate(bool becomingCurrent)
{
    if (becomingCurrent) {
        queryNote();
        if (!document_ || !document_->GetReference() ||
            !document_->GetReference()->GetDirectory(true))
            return;
        if (picture_)
            picture_->show();
        else if (sim_) {
            if (suspended_)
                sim_->Resume();
            suspended_ = false;
            if (sim_->Window())
                sim_->Window()->show();
        } else if (movie_) {
            if (suspended_ && movie_->IsQtvr())
                movie_->ReopenMovie();
            suspended_ = false;
            movie_->show();
        }
        return;
    }
    OnStopMedia();
    for (QWidget* viewer :
         {static_cast<QWidget*>(picture_.get()), static_cast<QWidget*>(movie_.get())})
        if (viewer)
            viewer->hide();
    if (sim_ && !suspended_) {
        if (sim_->Window())
            sim_->Window()->hide();
        sim_->Suspend();
        suspended_ = true;
    }
    if (movie_) {
        if (!movie_->IsQtvr())
            movie_->Stop();
        else if (!suspended_) {
            movie_->CloseMovie();
            suspended_ = true;
        }
    }
    if (instructions_)
        instructions_->hide();
    enable(Overlay, false);
}

int CMediaResourceMainWin::OnIdle(int)
{
    startPendingMedia();
    return 0;
}

void CMediaResourceMainWin::queueMediaStart()
{
    // Started from the event loop as soon as the item is up, not at an idle pass, which may
    // wait for the reader's next input.
    QTimer::singleShot(0, this, &CMediaResourceMainWin::startPendingMedia);
}

void CMediaResourceMainWin::startPendingMedia()
{
    if (!isVisible()) // started when the window is shown
        return;
    if (clipPending_) {
        PlayAudioClip(clipPath_);
        enable(GotoArticle, true);
        clipPending_ = false;
    } else if (moviePending_ && movie_) {
        enable(GotoArticle, true);
        movie_->Start();
        if (cursorHidden_) {
            QGuiApplication::restoreOverrideCursor();
            cursorHidden_ = false;
        }
        moviePending_ = false;
    }
}

int CMediaResourceMainWin::OnStopMedia()
{
    if (picture_)
        picture_->StopSound();
    if (cursorHidden_) { // the movie that hid it will not start now
        QGuiApplication::restoreOverrideCursor();
        cursorHidden_ = false;
    }
    if (movie_) {
        movie_->Stop();
        moviePending_ = false;
        return 1;
    }
    if (clip_) {
        clipPlaying_ = false;
        clip_.reset();
    }
    return 0;
}

// ---- Commands ------------------------------------------------------------------------------

void CMediaResourceMainWin::OnCommand(int id)
{
    switch (id) {
    case ID_MEDIA_CLOSE:
    case ID_OVERLAY:
    case ID_INSTRUCTIONS:
        togglePane(id);
        break;
    case ID_CAPTION:
        toggleCaption();
        break;
    case ID_GOTO_ARTICLE:
        gotoArticle();
        break;
    case ID_ENLARGE:
        OnEnlarge();
        break;
    case ID_REDUCE:
        OnReduce();
        break;
    case ID_NOTE_ICON:
    case ID_NOTE:
        openNote();
        break;
    default:
        break;
    }
}

QWidget* CMediaResourceMainWin::paneWindow(int paneId) const
{
    switch (paneId) {
    case ID_LIST_TAB:
        return list_.get();
    case ID_INSTRUCTIONS_WND:
        return instructions_.get();
    case ID_OVERLAY_TAB:
        return overlays_.get();
    case ID_CAPTION_TAB:
        return caption_.get();
    default:
        return nullptr;
    }
}

QRect CMediaResourceMainWin::PaneRect(int paneId) const
{
    switch (paneId) {
    case ID_LIST_TAB:
        return listRect_;
    case ID_INSTRUCTIONS_WND:
        return instructionsRect_;
    case ID_OVERLAY_TAB:
        return overlaysRect_;
    default:
        return captionRect_;
    }
}

void CMediaResourceMainWin::togglePane(int command)
{
    const int paneId = command == ID_MEDIA_CLOSE ? ID_LIST_TAB
                       : command == ID_OVERLAY   ? ID_OVERLAY_TAB
                                                 : ID_INSTRUCTIONS_WND;
    QWidget* pane = paneWindow(paneId);
    QRect& rect = paneId == ID_LIST_TAB      ? listRect_
                  : paneId == ID_OVERLAY_TAB ? overlaysRect_
                                             : instructionsRect_;
    if (!pane)
        return;
    rect = sidePaneRect(screenClass_, height());
    if (IsPaneSeen(pane)) {
        pane->hide();
        showPaneButtons();
        return;
    }
    if (ToolPalette* palette = frameToolPalette())
        palette->CloseNow();
    if (captionShown_ && caption_ && caption_->isVisible())
        rect = fitAboveCaption(screenClass_, rect, captionRect_);
    if (command == ID_INSTRUCTIONS && document_ && document_->GetReference())
        if (const int topic = instructionTopic(document_->GetReference()->GetMediaType()))
            instructions_->OnTopicCommand(topic);
    pane->setGeometry(rect);
    pane->raise();
    pane->show();
    showPaneButtons();
}

bool CMediaResourceMainWin::IsPaneSeen(const QWidget* pane) const
{
    if (!pane || !pane->isVisibleTo(this))
        return false;
    // A later sibling is drawn above: a side pane shown over this one hides it.
    const QObjectList& stack = children();
    const qsizetype at = stack.indexOf(const_cast<QWidget*>(pane));
    for (const QWidget* other :
         {static_cast<QWidget*>(list_.get()), static_cast<QWidget*>(instructions_.get()),
          static_cast<QWidget*>(overlays_.get())}) {
        if (other && other != pane && other->isVisibleTo(this) &&
            stack.indexOf(const_cast<QWidget*>(other)) > at &&
            other->geometry().contains(pane->geometry().center()))
            return false;
    }
    return true;
}

void CMediaResourceMainWin::showPaneButtons()
{
    check(BrowseMedia, IsPaneSeen(list_.get()));
    check(Instructions, IsPaneSeen(instructions_.get()));
    check(Overlay, IsPaneSeen(overlays_.get()));
}

void CMediaResourceMainWin::toggleCaption()
{
    captionShown_ = !captionShown_;
    if (!caption_)
        return;
    caption_->SetAllowed(captionShown_);
    setStrip();
    caption_->SetDocument(document_.get());
    caption_->SetCaption(nullptr);
    captionRect_ = captionPaneRect(screenClass_, height());
    if (captionShown_) {
        caption_->setGeometry(captionRect_);
        caption_->ShowCaption(nullptr);
        fitPanesAboveCaption();
        caption_->raise();
        caption_->show();
    } else {
        caption_->hide();
    }
    check(Caption, captionShown_);
}

void CMediaResourceMainWin::gotoArticle()
{
    if (!document_)
        return;
    std::unique_ptr<CReference> article = document_->CreateArticleReference();
    check(GotoArticle, true);
    QString folder;
    AppServices* app = appServices();
    if (article && app && app->LocateDataPath(folder, DATADIR_CONTENT, 1, true))
        postMessage<CReference>(frame(), QMM_OPENREFERENCE, kFeatureArticle, std::move(article));
}

void CMediaResourceMainWin::updateOptions()
{
    ToolPalette* palette = frameToolPalette();
    if (!document_) {
        if (palette)
            palette->EnableTools(false, false, false, true, true);
        return;
    }
    printAllowed_ =
        document_->CanPrint() && setting(settings::kKeyDisableGraphicsPrinting)
                                         .compare(QLatin1String("y"), Qt::CaseInsensitive) != 0;
    if (palette)
        palette->EnableTools(printAllowed_, true, false, true, true);
}

void CMediaResourceMainWin::queryNote()
{
    const bool had = hasNote_;
    hasNote_ = document_ && notes_ && notes_->FindNoteIndexForRin(document_->GetRin()) >= 0;
    if (had != hasNote_)
        update();
}

void CMediaResourceMainWin::openNote()
{
    if (notes_)
        postMessage(notes_.get(), QMM_SHOWNOTE, -1, 0);
}

void CMediaResourceMainWin::enable(Button b, bool on)
{
    if (buttons_[b])
        buttons_[b]->setEnabled(on);
}

void CMediaResourceMainWin::check(Button b, bool on)
{
    if (buttons_[b])
        buttons_[b]->SetCheckState(on);
}

void CMediaResourceMainWin::refuse(const QString& text)
{
    warnReader(text);
}

// ---- Messages ------------------------------------------------------------------------------

bool CMediaResourceMainWin::OnPrivateMessage(MessageEvent& message)
{
    switch (message.id()) {
    case QMM_OPENREFERENCE: {
        auto ref = message.take<CReference>();
        if (ref) { // a hot-spot link comes this way without the list's checks
            const QString refusal =
                restrictionMessage(ref->GetMediaType(), setting(settings::kKeyDisableVideo),
                                   setting(settings::kKeyDisableSound));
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
    const QString refusal =
        restrictionMessage(state->GetCurrent()->GetMediaType(), setting(settings::kKeyDisableVideo),
                           setting(settings::kKeyDisableSound));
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
        }
    } else if (pane == list_.get() || pane == overlays_.get() || pane == instructions_.get()) {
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

void CMediaResourceMainWin::SelectGroupItem(int index)
{
    if (!group_ || index < 0 || index >= group_->GetCount())
        return;
    if (const CReference* member = group_->GetAt(index))
        ShowInPlace(member->Clone());
}

bool CMediaResourceMainWin::CanGotoArticle() const
{
    if (!itemShown_ || !document_ || moviePending_)
        return false;
    return !CRin(document_->GetRin()).IsOnlineItem() || group_ || overlaysAvailable_;
}

void CMediaResourceMainWin::showEvent(QShowEvent* event)
{
    CQMMainWin::showEvent(event);
    if (clipPending_ || moviePending_)
        queueMediaStart();
    // An item put up while the window was hidden (Back from its article, a link from another
    // feature) keeps its Goto Article; with nothing shown the button stays off.
    check(GotoArticle, false);
    enable(GotoArticle, CanGotoArticle());
    if (!welcome_) {
        LayoutPanes(true, true, true, true);
        if (caption_)
            caption_->SetAllowed(true);
    }
}

void CMediaResourceMainWin::hideEvent(QHideEvent* event)
{
    CQMMainWin::hideEvent(event);
    check(GotoArticle, false);
    enable(GotoArticle, false);
    if (!list_)
        return;
    welcome_ = false;
    LayoutPanes(true, true, true, true);
    if (caption_)
        caption_->SetAllowed(true);
    OnStopMedia();
}

void CMediaResourceMainWin::mouseReleaseEvent(QMouseEvent* event)
{
    if (hasNote_ && noteRect_.contains(event->position().toPoint()))
        openNote();
    CQMMainWin::mouseReleaseEvent(event);
}
