/*
 * Builds the Browse Media window with its buttons, panes and note controls, and runs their
 * commands. Button clicks and pane close boxes go through OnCommand, which toggles panes and
 * caption or posts a request to the frame or the note window. A sound or movie waits behind a
 * pending flag until the window is visible, and startPendingMedia then starts it. Activate
 * suspends and resumes the viewer, while showEvent and hideEvent put the panes back to their
 * starting layout. The pane rectangles are shared state that toggles and layout both rewrite.
 */
#include "media/ui/main/CMediaResourceMainWin.h"

#include "data/reference/Reference.h"
#include "data/rin/Rin.h"
#include "media/CGrfDocument.h"
#include "media/CMediaDisplayRef.h"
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
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "ui/AppServices.h"
#include "ui/CDib.h"
#include "ui/CQMToolbar.h"
#include "ui/CRollOverButton.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

using namespace qm;
using namespace qm::media;

namespace {

struct ButtonInfo {
    int id;
    // Has to begin with "MR " and end with " button": createChildren cuts 3 characters in front
    // and 7 behind, so "MR Caption button" gives the label "Caption".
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

} // namespace

// Gives an empty string without an application, so a test for a set value such as "y" then fails.
QString CMediaResourceMainWin::productSetting(QStringView key)
{
    const AppServices* app = appServices();
    return app ? app->GetProfileValue(settings::kSectionProduct, key, QString()) : QString();
}

// A negative class asks the application, and the result is clamped to 0 to 2 because it indexes
// three-element tables such as selectorY.
CMediaResourceMainWin::CMediaResourceMainWin(int screenClass)
    : screenClass_(std::clamp(screenClass < 0 ? appScreenClass() : screenClass, 0, 2))
{
    const ScreenValues& v = screenValues(screenClass_);
    const int top = paneTop(screenClass_);
    // Provisional rectangles, from the screen class alone. LayoutPanes replaces them with ones
    // that depend on the window's real height.
    listRect_ = QRect(10, top, v.paneRight, v.frameOffset);
    instructionsRect_ = overlaysRect_ = listRect_;
    captionRect_ = QRect(10, top + v.frameOffset - v.captionHeight, v.paneRight, v.captionHeight);
}

CMediaResourceMainWin::~CMediaResourceMainWin()
{
    // The override cursor belongs to the whole application, so a movie that never started must not
    // leave it hidden after this window is gone.
    if (cursorHidden_)
        QGuiApplication::restoreOverrideCursor();
    clip_.reset();
    movie_.reset();
    picture_.reset();
    // The caption pane was given a bare pointer to document_, so it is detached before the members
    // are destroyed.
    if (caption_)
        caption_->SetDocument(nullptr);
}

bool CMediaResourceMainWin::CreateFeatureWindow(const QRect& rect, QWidget* parent)
{
    if (!Create(QStringLiteral("Main Media Resource Window"), rect, parent, kFeatureMedia))
        return false;
    return createChildren();
}

// Creates the controls in a fixed order: buttons, note icon, note window, then the panes. A pane
// that cannot be created ends the work with false, and the panes after it stay null, which is why
// later code tests them before use.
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
        // The id is captured by value, since info refers to a loop variable that is gone when the
        // click comes.
        connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
        buttons_[i] = button;
        const bool movieButton = i == Enlarge || i == Reduce;
        // On class 0 the Enlarge and Reduce buttons get no faces; they start hidden on every
        // class.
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
    // A hidden window has its first size event only when it is first shown, which may come
    // after the first item has enabled the Caption button: the buttons take their slots now.
    placeButtons();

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
    // The close box sends the same command as the button, so togglePane also updates the button's
    // check state and the caption's room.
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
    // Lets the caption pane ask for the side panes to be fitted above it again when its own
    // geometry changes.
    caption_->SetRefitCommand([this] { fitPanesAboveCaption(); });
    overlays_ = std::make_unique<CMediaOverviewWin>();
    if (!overlays_->Create(QStringLiteral("OVERLAYS"), 18, 225, this, ID_OVERLAY_TAB))
        return false;
    // Runs last because it needs the panes and the buttons. It gives the overlays pane its real
    // place instead of the one used to create it, and leaves the side panes closed.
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
    // A shown caption that has something to copy comes before the picture.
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

// Leaving stops the media and hides picture, movie and simulation; coming back shows the one there
// is. suspended_ pairs the two halves, so a simulation or QTVR movie is not suspended twice or
// resumed without having been suspended.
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
            // Just QTVR movies are closed on leaving and need reopening; other movies are stopped
            // and stay open.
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

// Reached from both the idle pass and the queued timer. Whichever comes first does the work and
// clears the flag, so the other finds nothing to start. With both flags set the clip goes first
// and the movie waits for another call.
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
        // The cursor comes back once the movie has been started; cursorHidden_ keeps each restore
        // matched to one override on Qt's cursor stack.
        if (cursorHidden_) {
            QGuiApplication::restoreOverrideCursor();
            cursorHidden_ = false;
        }
        moviePending_ = false;
    }
}

// Returns 1 when there is a movie, even one still waiting to start, and 0 otherwise. The movie
// branch returns early, so an audio clip is released just when no movie exists.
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

// Any id other than the three side panes gives the caption's rectangle.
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
    // A reference to the member, so the assignments below update the rectangle that PaneRect
    // reports.
    QRect& rect = paneId == ID_LIST_TAB      ? listRect_
                  : paneId == ID_OVERLAY_TAB ? overlaysRect_
                                             : instructionsRect_;
    if (!pane)
        return;
    // Computed anew at each toggle, because the window's height may have changed while the pane
    // was closed.
    rect = sidePaneRect(screenClass_, height());
    // A pane covered by another side pane counts as not seen, so its button brings it to the front
    // instead of hiding it.
    if (IsPaneSeen(pane)) {
        pane->hide();
        placeCaption(); // the room the pane leaves goes to the caption
        showPaneButtons();
        return;
    }
    if (ToolPalette* palette = frameToolPalette())
        palette->CloseNow();
    if (captionShown_ && caption_ && caption_->isVisible()) {
        // The caption gives back the room it took while no side pane was open.
        captionRect_ = captionPaneRect(screenClass_, height(), true);
        caption_->setGeometry(captionRect_);
        // The caption takes its smaller place first, since the side pane is then fitted against
        // that rectangle.
        rect = fitAboveCaption(screenClass_, rect, captionRect_);
    }
    // Opens the instructions at the topic for the shown item's media type; topic 0 leaves the
    // pane's present topic alone.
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
        // The centre point decides: a pane overlapped at its edge still counts as seen, while one
        // whose centre lies under another does not.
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
    // Permission and document are handed over before ShowCaption, so the pane has both when it is
    // asked to show the text.
    caption_->SetAllowed(captionShown_);
    setStrip();
    caption_->SetDocument(document_.get());
    caption_->SetCaption(nullptr);
    captionRect_ = captionPaneRect(screenClass_, height(), sidePaneOpen());
    if (captionShown_) {
        caption_->setGeometry(captionRect_);
        caption_->ShowCaption(nullptr);
        // Needs captionShown_ set and the caption's new geometry, because it fits the side panes
        // against that geometry.
        fitPanesAboveCaption();
        caption_->raise();
        caption_->show();
    } else {
        caption_->hide();
        // Must follow hide(), as it does nothing while the caption is visible.
        growPanesIntoCaptionRoom();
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
    // The article opens when its content folder can be located; ownership of the reference then
    // passes to the message. Otherwise the reference is dropped at the end of this method.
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
    // A setting of "y" or "Y" forbids printing; a missing setting reads as empty and leaves the
    // choice to the document.
    printAllowed_ =
        document_->CanPrint() && productSetting(settings::kKeyDisableGraphicsPrinting)
                                         .compare(QLatin1String("y"), Qt::CaseInsensitive) != 0;
    if (palette)
        palette->EnableTools(printAllowed_, true, false, true, true);
}

void CMediaResourceMainWin::queryNote()
{
    const bool had = hasNote_;
    hasNote_ = document_ && notes_ && notes_->FindNoteIndexForRin(document_->GetRin()) >= 0;
    // paintEvent draws the note mark from hasNote_, so a repaint is needed just when the value
    // changes.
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

void CMediaResourceMainWin::SelectGroupItem(int index)
{
    if (!group_ || index < 0 || index >= group_->GetCount())
        return;
    // Shows a clone, so the group keeps its own member and can offer it again.
    if (const CReference* member = group_->GetAt(index))
        ShowInPlace(member->Clone());
}

bool CMediaResourceMainWin::CanGotoArticle() const
{
    // While a movie waits to start the answer is no; startPendingMedia enables the button itself
    // when the movie starts.
    if (!itemShown_ || !document_ || moviePending_)
        return false;
    // An online item qualifies when it belongs to a group or has overlays; any other item
    // qualifies at once.
    return !CRin(document_->GetRin()).IsOnlineItem() || group_ || overlaysAvailable_;
}

void CMediaResourceMainWin::showEvent(QShowEvent* event)
{
    CQMMainWin::showEvent(event);
    // startPendingMedia does nothing in a hidden window and leaves its flags set, so the start is
    // queued again here.
    if (clipPending_ || moviePending_)
        queueMediaStart();
    // An item put up while the window was hidden (Back from its article, a link from another
    // feature) keeps its Goto Article; with nothing shown the button stays off.
    check(GotoArticle, false);
    enable(GotoArticle, CanGotoArticle());
    // While the welcome text is up the panes stay as they are; after it, each showing begins with
    // the side panes closed.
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
    // Without the list pane the children were not built, so there is nothing to lay out or stop.
    if (!list_)
        return;
    // Hiding the window ends the welcome text, so the next showEvent takes the ordinary path.
    welcome_ = false;
    LayoutPanes(true, true, true, true);
    if (caption_)
        caption_->SetAllowed(true);
    OnStopMedia();
}

void CMediaResourceMainWin::mouseReleaseEvent(QMouseEvent* event)
{
    // The painted mark is no widget, so its clicks are found by comparing the position with the
    // rectangle placeViewer set.
    if (hasNote_ && noteRect_.contains(event->position().toPoint()))
        openNote();
    CQMMainWin::mouseReleaseEvent(event);
}
