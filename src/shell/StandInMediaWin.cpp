/*
 * Shows one media item at a time: a picture in a child window, a movie or a sound clip, with the
 * item's title painted above it. A media list message leads to showItem, which clears the previous
 * item through stopItem and then chooses by the item's number and media type. Pictures and movies
 * work on the shared document_, so it is made before them and dropped after them. Print and copy
 * act only while a picture is loaded.
 */
#include "shell/StandInMediaWin.h"

#include "data/reference/DataDirType.h"
#include "data/reference/MediaDisplayRef.h"
#include "data/reference/Reference.h"
#include "data/rin/Rin.h"
#include "media/CGrfDocument.h"
#include "media/MediaMessages.h"
#include "media/ui/CGrfPictureWin.h"
#include "media/ui/CGrfQTWin.h"
#include "media/ui/CQTAudioWin.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppServices.h"

#include <QPainter>

namespace qm {

namespace {

constexpr QSize kMovieSize(320, 240);
constexpr int kItemTop = 60; // below the item's title
constexpr int kItemMargin = 20;
constexpr std::uint32_t kFirstSound = 6'000'000, kLastSound = 6'999'999;

} // namespace

StandInMediaWin::StandInMediaWin()
    : StandInFeatureWin(kFeatureMedia, QStringLiteral("Browse Media"))
{
}

StandInMediaWin::~StandInMediaWin()
{
    stopItem();
}

// The item is only peeked at, because the message still goes on to the base classes, which bring
// this window forward and free what it carries. showItem must therefore be done with the reference
// before that call. The stop and end-of-clip messages are used up here.
bool StandInMediaWin::OnPrivateMessage(MessageEvent& message)
{
    if (message.id() == QMM_SHOWMEDIALIST) {
        if (const auto* display = message.peek<CMediaDisplayRef>(); display && display->reference)
            showItem(*display->reference);
    } else if (message.id() == QMM_STOP) {
        if (picture_)
            picture_->StopSound();
        if (movie_)
            movie_->Stop();
        if (clip_)
            clip_->Finish();
        return true;
    } else if (message.id() == MM_MCINOTIFY) {
        update(); // the clip has ended
        return true;
    }
    return StandInFeatureWin::OnPrivateMessage(message);
}

// Leaves the window without an item. The picture window is emptied and hidden for reuse, while the
// clip and movie objects are destroyed. document_ goes last because the movie and the picture
// window were given bare pointers to it.
void StandInMediaWin::stopItem()
{
    if (picture_) {
        picture_->StopSound();
        picture_->LoadDocument(nullptr, true); // before its document goes
        picture_->hide();
    }
    clip_.reset(); // finishes a clip that still plays
    movie_.reset();
    document_.reset();
    itemTitle_.clear();
}

void StandInMediaWin::showItem(const CReference& item)
{
    stopItem();
    itemTitle_ = fromCp1252(item.GetTitle());
    update();
    const std::uint32_t rin = item.GetRin();
    // The number alone marks a sound, before the media type is looked at. For example, 6001234
    // leaves 1234 after the modulo and is padded to six digits, giving AU001234.mov in disc 1's
    // sound folder.
    if (rin >= kFirstSound && rin <= kLastSound) {
        QString folder;
        auto* app = appServices();
        if (!app || !app->LocateDataPath(folder, DATADIR_SOUND, 1, true))
            return;
        clip_ = std::make_unique<CQTAudioWin>();
        if (!clip_->Create(this) ||
            clip_->Play(folder +
                        QStringLiteral("AU%1.mov").arg(rin % 1'000'000, 6, 10, QLatin1Char('0'))) !=
                0)
            clip_.reset();
        return;
    }
    const std::uint32_t kind = item.GetMediaType();
    const bool picture = kind == MEDIA_PICTURE || kind == MEDIA_PICTUREANDSOUND;
    if (!picture && kind != MEDIA_VIDEO && kind != MEDIA_ANIMATION && kind != MEDIA_QTVR)
        return;
    document_ = std::make_unique<CGrfDocument>();
    if (!document_->Create(item, false)) {
        document_.reset();
        return;
    }
    if (picture) {
        if (itemTitle_.isEmpty()) // a picture opened from a hot spot comes without a title
            itemTitle_ = fromCp1252(document_->GetTitle());
        showPicture();
        return;
    }
    movie_ = std::make_unique<CGrfQTWin>();
    const QRect rect(QPoint((width() - kMovieSize.width()) / 2, 60), kMovieSize);
    if (!movie_->Create({document_.get(), this, rect})) {
        movie_.reset();
        return;
    }
    movie_->show();
    movie_->Start();
}

// Makes the picture window on first use and loads later documents into the same one. When creation
// fails the pointer is reset, so the next picture tries again from the start.
bool StandInMediaWin::showPicture()
{
    if (!picture_) {
        picture_ = std::make_unique<CGrfPictureWin>(CGrfPictureWin::kMediaBackground,
                                                    CGrfPictureWin::kMediaAccent);
        if (!picture_->Create(this, width(), height(), document_.get(), false, false)) {
            picture_.reset();
            return false;
        }
    } else {
        picture_->LoadDocument(document_.get(), false);
    }
    placePicture();
    picture_->ApplyHits(); // sizing the window closed the caption box a hit opened
    picture_->show();
    return true;
}

// Runs for each new picture and after each resize. A 640 x 480 window leaves room for 600 x 400
// (480 - 60 - 20 = 400); a picture sized 300 x 200 then sits at x = 170, y = 60. The max calls
// keep the room from going negative in a tiny window.
void StandInMediaWin::placePicture()
{
    if (!picture_ || !picture_->GetDocument())
        return;
    const QSize room(std::max(0, width() - 2 * kItemMargin),
                     std::max(0, height() - kItemTop - kItemMargin));
    const QSize size = picture_->CalcWindowSize(room.width(), room.height());
    picture_->setGeometry(QRect(QPoint((width() - size.width()) / 2, kItemTop), size));
}

void StandInMediaWin::resizeEvent(QResizeEvent* event)
{
    StandInFeatureWin::resizeEvent(event);
    placePicture();
}

// The window outlives its picture, so its document, not the pointer, tells whether one is shown.
// Print and Copy depend on this check before they use picture_.
CGrfPictureWin* StandInMediaWin::Picture() const
{
    return picture_ && picture_->GetDocument() ? picture_.get() : nullptr;
}

void StandInMediaWin::Print()
{
    if (CanPrint())
        picture_->Print();
}

bool StandInMediaWin::CanPrint() const
{
    return Picture() && document_ && document_->CanPrint();
}

void StandInMediaWin::Copy()
{
    if (OnUpdateCopy())
        picture_->CopyToClipboard();
}

bool StandInMediaWin::OnUpdateCopy() const
{
    return Picture() && document_ && document_->CanCopy();
}

// Silences whatever plays but keeps the item, unlike stopItem, so the picture or title is still
// there when the window is shown again.
void StandInMediaWin::hideEvent(QHideEvent* event)
{
    if (picture_)
        picture_->StopSound();
    if (movie_)
        movie_->Stop();
    if (clip_)
        clip_->Finish();
    StandInFeatureWin::hideEvent(event);
}

void StandInMediaWin::paintEvent(QPaintEvent* event)
{
    StandInFeatureWin::paintEvent(event);
    if (itemTitle_.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(QColor(74, 74, 148));
    QFont font = painter.font();
    font.setPixelSize(16);
    painter.setFont(font);
    const QString state =
        clip_ && clip_->IsClipPlaying() ? QStringLiteral(" (sound clip)") : QString();
    painter.drawText(QRect(0, 20, width(), 30), Qt::AlignCenter, itemTitle_ + state);
}

} // namespace qm
