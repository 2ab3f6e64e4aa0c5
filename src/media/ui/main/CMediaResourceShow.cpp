// Showing a media item in the Browse Media window: tearing down the old viewer, making the one
// of the item's kind, its group, overlays, caption and title; members of a group and overlays
// shown in place; sound clips; enlarging and reducing movies.

#include "data/reference/DataDirType.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceList.h"
#include "data/rin/Rin.h"
#include "media/CGrfDocument.h"
#include "media/MediaServices.h"
#include "media/ui/CGrfPictureWin.h"
#include "media/ui/CGrfQTWin.h"
#include "media/ui/CMovieBar.h"
#include "media/ui/CPhotoWin.h"
#include "media/ui/CQTAudioWin.h"
#include "media/ui/MediaWindowKit.h"
#include "media/ui/browse/CInstructionWnd.h"
#include "media/ui/browse/CMediaCaptionWin.h"
#include "media/ui/browse/CMediaOverviewWin.h"
#include "media/ui/browse/CMediaSlidingSelector.h"
#include "media/ui/main/CMediaResourceMainWin.h"
#include "media/ui/sims/CEmbeddedSimHolder.h"
#include "notes/CStickyNoteWin.h"
#include "platform/Cp1252.h"
#include "ui/AppServices.h"
#include "ui/CRollOverButton.h"
#include "ui/WaitCursor.h"

#include <QGuiApplication>

using namespace qm;
using namespace qm::media;

namespace {

const QString kMovieError = QStringLiteral(
    "An error has occurred while attempting to play a QuickTime\nmovie.  If this error "
    "persists, please reinstall the\nQuillmark Multimedia Encyclopedia to ensure that you\nhave "
    "the correct version of QuickTime installed.\n");
const QString kAudioError = QStringLiteral(
    "An error has occurred while attempting to play a QuickTime\naudio file.  If this error "
    "persists, please reinstall the\nQuillmark Multimedia Encyclopedia to ensure that you\nhave "
    "the correct version of QuickTime installed.\n");

bool isMovieKind(std::uint32_t kind)
{
    return kind == MEDIA_VIDEO || kind == MEDIA_ANIMATION || kind == MEDIA_QTVR;
}

const QSize kLargeMovie(512, 384);
const QSize kSmallMovie(256, 192);

} // namespace

void CMediaResourceMainWin::tearDownViewers(const CReference* next)
{
    const bool keepClipPicture = next && isSoundClip(next->GetRin()) && clipPictures_ > 0;
    if (movie_) {
        movie_.reset();
        buttons_[Enlarge]->hide();
        buttons_[Reduce]->hide();
    }
    if (sim_) {
        sim_.reset();
        suspended_ = false;
    }
    bubble_.reset();
    if (picture_ && !keepClipPicture) {
        picture_->StopSound();
        picture_.reset();
        if (clipPictures_ > 0)
            --clipPictures_;
    }
    if (caption_)
        caption_->SetDocument(nullptr);
    if (picture_ && keepClipPicture)
        picture_->LoadDocument(nullptr, true); // before its document goes
    document_.reset();
    update();
}

bool CMediaResourceMainWin::ShowItem(std::unique_ptr<CReference> ref)
{
    WaitCursor wait;
    OnStopMedia();
    title_.clear();
    itemShown_ = false;
    enable(GotoArticle, false);
    tearDownViewers(ref.get());
    if (!ref)
        return false;

    auto document = std::make_unique<CGrfDocument>();
    if (!document->Create(*ref, false))
        return false;
    document_ = std::move(document);
    const std::uint32_t rin = ref->GetRin();
    const std::uint32_t kind = ref->GetMediaType();
    bool makePicture = false;
    if (!prepareForKind(kind, rin, makePicture))
        return false;
    bool newPicture = false;
    if (makePicture)
        newPicture = makePictureViewer(rin);
    else
        clipPending_ = false;
    if (clipPending_)
        queueMediaStart();
    welcome_ = false;
    somethingShown_ = true;
    itemShown_ = true;
    updateOptions();
    enable(GotoArticle, !CRin(document_->GetRin()).IsOnlineItem());

    showGroup();
    showOverlays();
    placeViewer();
    setStrip();
    showCaptionFor();
    showTitleAndNote(*ref);
    if (!showViewers(kind, newPicture))
        return false;
    if (instructions_)
        if (const int topic = instructionTopic(kind))
            instructions_->OnTopicCommand(topic);
    update();
    return true;
}

// What an item's kind needs before any viewer is made: a simulation opened, a sound clip's
// file located. Says through makePicture whether the item is shown in a picture viewer.
bool CMediaResourceMainWin::prepareForKind(std::uint32_t kind, std::uint32_t rin, bool& makePicture)
{
    makePicture = false;
    switch (kind) {
    case MEDIA_SIMULATION:
        if (!openSimulation()) {
            document_.reset();
            return false;
        }
        break;
    case MEDIA_PHOTOBUBBLES:
        enable(GotoArticle, true);
        break;
    case MEDIA_ANIMATION:
    case MEDIA_VIDEO:
    case MEDIA_QTVR:
        break;
    case MEDIA_PICTUREANDSOUND:
    case MEDIA_SOUND:
        if (isSoundClip(rin)) {
            QString folder;
            AppServices* app = appServices();
            if (!app || !app->LocateDataPath(folder, DATADIR_SOUND, 1, true)) {
                document_.reset();
                return false;
            }
            clipPath_ = soundClipPath(folder, rin);
        }
        makePicture = true;
        break;
    default:
        makePicture = true;
        break;
    }
    return true;
}

// Loads the document into the picture viewer: a sound clip reuses the one already showing a
// clip's picture, anything else gets a new one. Returns whether a new viewer was made.
bool CMediaResourceMainWin::makePictureViewer(std::uint32_t rin)
{
    bool newPicture = false;
    const QSize room = availableRoom(screenClass_, size());
    if (isSoundClip(rin) && clipPictures_ > 0 && picture_) {
        picture_->LoadDocument(document_.get(), true);
        clipPending_ = true;
    } else {
        if (isSoundClip(rin)) {
            clipPending_ = true;
            ++clipPictures_;
        } else {
            clipPending_ = false;
            clipPictures_ = 0;
        }
        picture_ = std::make_unique<CGrfPictureWin>(CGrfPictureWin::kMediaBackground,
                                                    CGrfPictureWin::kMediaAccent);
        if (!picture_->Create(this, room.width(), room.height(), document_.get(), false, false)) {
            picture_.reset();
            clipPictures_ = 0;
            clipPending_ = false;
        } else {
            newPicture = true;
        }
    }
    enable(GotoArticle, true);
    return newPicture;
}

// The sliding selector over the item's group, set at the item's place in it, or hidden.
void CMediaResourceMainWin::showGroup()
{
    group_ = document_->GetGroupList();
    if (group_ && group_->GetCount() > 0) {
        if (overlays_)
            overlays_->hide();
        int position = 0; // an item outside its group shows no member on the knob
        for (int i = 0; i < group_->GetCount(); ++i)
            if (group_->GetAt(i)->GetRin() == document_->GetRin()) {
                position = i + 1;
                break;
            }
        selector_->SetRange(group_->GetCount(), position);
        placeSelector();
        selector_->show();
        selector_->raise();
        enable(GotoArticle, true);
    } else {
        group_.reset();
        if (selector_)
            selector_->hide();
    }
}

// The overlay list filled and its pane opened when the item has overlays, else closed.
void CMediaResourceMainWin::showOverlays()
{
    overlayList_ = document_->GetOverlayList();
    if (overlayList_ && overlayList_->GetCount() > 0 && overlays_) {
        overlays_->FillList(overlayList_.get());
        overlaysAvailable_ = true;
        enable(Overlay, true);
        overlays_->hide();
        togglePane(ID_OVERLAY);
        enable(GotoArticle, true);
    } else {
        overlayList_.reset();
        if (overlays_)
            overlays_->hide();
        enable(Overlay, false);
        overlaysAvailable_ = false;
    }
}

// The title from the document, else from the reference, and the item's sticky note.
void CMediaResourceMainWin::showTitleAndNote(const CReference& ref)
{
    title_ = fromCp1252(document_->GetTitle());
    if (title_.isEmpty())
        title_ = fromCp1252(ref.GetTitle());
    chooseTitle();
    if (notes_)
        notes_->QueryNoteForRef(std::string(document_->GetTitle()),
                                CReference(document_->GetRin(), {}));
    queryNote();
}

// Brings up the viewer the item's kind uses: picture, simulation, movie or bubble view.
// Returns false, with the viewers torn down, when the bubble view cannot open.
bool CMediaResourceMainWin::showViewers(std::uint32_t kind, bool newPicture)
{
    if (newPicture) {
        picture_->lower();
        picture_->show();
    }
    if (sim_ && sim_->Window()) {
        placeViewer();
        sim_->Window()->lower();
        sim_->Window()->show();
        enable(GotoArticle, true);
    }
    if (isMovieKind(kind)) {
        suspended_ = false;
        const ScreenValues& v = screenValues(screenClass_);
        // Large on the larger screens, with Reduce offered, unless the window is too short to
        // show it with its bar: then small, and Enlarge is not offered, since the large movie
        // would put its bar out of reach.
        const bool large = screenClass_ > 0 && movieFits(kLargeMovie);
        openMovie(large ? kLargeMovie : kSmallMovie,
                  QPoint(v.viewingLeft, paneTop(screenClass_) + 4));
        if (movie_ && large) {
            buttons_[Reduce]->show();
            buttons_[Reduce]->SetCheckState(true);
        }
    }
    if (kind == MEDIA_PHOTOBUBBLES && !OpenBubbleView()) {
        tearDownViewers(nullptr);
        itemShown_ = false;
        return false;
    }
    return true;
}

bool CMediaResourceMainWin::openMovie(QSize size, QPoint topLeft)
{
    movie_ = std::make_unique<CGrfQTWin>();
    if (!cursorHidden_) {
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        cursorHidden_ = true;
    }
    if (!movie_->Create({document_.get(), this, QRect(topLeft, size)})) {
        movieFailed();
        return false;
    }
    enable(GotoArticle, true);
    placeViewer();
    movie_->lower();
    movie_->show();
    moviePending_ = true;
    queueMediaStart();
    return true;
}

bool CMediaResourceMainWin::openSimulation()
{
    // Started out of sight; the layout gives it its place and size.
    sim_ = std::make_unique<CEmbeddedSimHolder>();
    if (!sim_->Create(document_.get(), this, QRect(-10000, -10000, 1, 1))) {
        sim_.reset();
        return false;
    }
    if (QWidget* window = sim_->Window())
        window->hide();
    suspended_ = false;
    enable(GotoArticle, true);
    return true;
}

bool CMediaResourceMainWin::movieFits(QSize size) const
{
    const int top = paneTop(screenClass_) + screenValues(screenClass_).band + 4;
    return top + size.height() + CMovieBar::kHeight + 10 <= height();
}

void CMediaResourceMainWin::movieFailed()
{
    if (cursorHidden_) {
        QGuiApplication::restoreOverrideCursor();
        cursorHidden_ = false;
    }
    movie_.reset();
    moviePending_ = false;
    buttons_[Enlarge]->hide();
    buttons_[Reduce]->hide();
    refuse(kMovieError);
}

void CMediaResourceMainWin::showCaptionFor()
{
    if (!caption_)
        return;
    caption_->SetDocument(document_.get());
    caption_->SetCaption(nullptr);
    placeCaption();
    if (caption_->ShowCaption(nullptr) == -2) {
        enable(Caption, true);
        check(Caption, false);
        captionShown_ = false;
        return;
    }
    enable(Caption, true);
    check(Caption, true);
    captionShown_ = true;
    caption_->raise();
    fitPanesAboveCaption();
}

bool CMediaResourceMainWin::ShowInPlace(std::unique_ptr<CReference> ref)
{
    if (!ref)
        return false;
    auto document = std::make_unique<CGrfDocument>();
    if (!document->Create(*ref, false))
        return false;
    if (!picture_) // nothing to show it in: it gets the whole show
        return ShowItem(std::move(ref));
    picture_->LoadDocument(document.get(), false);
    if (noteIcon_)
        noteIcon_->hide();
    if (caption_)
        caption_->SetDocument(document.get());
    document_ = std::move(document);
    placeViewer();
    queryNote();
    setStrip();
    showCaptionFor();
    title_ = fromCp1252(document_->GetTitle());
    chooseTitle();
    picture_->show();
    update();
    return true;
}

bool CMediaResourceMainWin::ShowOverlayItem(std::unique_ptr<CReference> ref)
{
    if (!ref)
        return false;
    if (!picture_)
        return ShowItem(std::move(ref));
    auto document = std::make_unique<CGrfDocument>();
    if (!document->Create(*ref, false))
        return false; // the item shown stays
    picture_->LoadDocument(document.get(), true);
    if (noteIcon_)
        noteIcon_->hide();
    if (caption_)
        caption_->SetDocument(document.get());
    document_ = std::move(document);
    // The caption pane shows the caption of the picture on display.
    showCaptionFor();
    title_ = fromCp1252(document_->GetTitle());
    queryNote();
    picture_->show();
    update();
    return true;
}

void CMediaResourceMainWin::PlayAudioClip(const QString& path)
{
    if (clip_) { // playing again ends it
        clipPlaying_ = false;
        clip_.reset();
        return;
    }
    clip_ = std::make_unique<CQTAudioWin>();
    if (!clip_->Create(this)) {
        clip_.reset();
        refuse(kAudioError);
        return;
    }
    clipPlaying_ = clip_->Play(path) == 0;
    if (!clipPlaying_) {
        clip_.reset(); // so the next clip plays
        return;
    }
    setCursor(clipPlayingCursor());
}

void CMediaResourceMainWin::OnEnlarge()
{
    resizeMovie(true);
}

void CMediaResourceMainWin::OnReduce()
{
    resizeMovie(false);
}

void CMediaResourceMainWin::resizeMovie(bool large)
{
    if (!movie_ || !document_)
        return;
    movie_->Stop();
    const QPoint topLeft = movie_->pos();
    movie_.reset();
    if (!openMovie(large ? kLargeMovie : kSmallMovie, topLeft))
        return;
    buttons_[large ? Enlarge : Reduce]->hide();
    CRollOverButton* other = buttons_[large ? Reduce : Enlarge];
    other->SetCheckState(true);
    other->show();
}
