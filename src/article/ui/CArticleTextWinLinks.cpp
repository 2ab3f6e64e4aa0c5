// Links and media launched from the article text: the link table, following links, the lead
// picture, icon lines and thumbnails, sound clips with their captions, and time-frame items
// handed to the timeline viewer. The pane opens nothing itself but sound clips: everything
// else goes to the frame or the article window as a message.

#include "article/ArticleDoc.h"
#include "article/ui/ArticleMediaOpen.h"
#include "ui/AppReferences.h"
#include "article/ui/CArticleTextWin.h"
#include "data/reference/DataDirType.h"
#include "data/reference/NotSupportedError.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceFactory.h"
#include "data/rin/Rin.h"
#include "media/CGrfDocument.h"
#include "media/CaptionMarkup.h"
#include "media/ui/CQTAudioWin.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/PathResolver.h"
#include "platform/SettingsKeys.h"
#include "ui/AppServices.h"
#include "ui/TimelineViewerRequest.h"
#include "ui/UiKit.h"

#include <QDir>
#include <algorithm>

using namespace qm;

namespace {

// Turns an index, target text or catalogue number from the article into something that opens or
// plays. An incoming index is checked against the document or layout first, and a request for the
// frame or article window then leaves as a posted message that carries its data with it. Sound
// takes a longer path: PlaySoundClip stops the old clip, consults the settings, finds the file,
// creates the clip window and finally shows the caption. soundClip_, caption_ and soundPlaying_
// are shared along that path, and both StopSound and OnMciNotify can retire the clip.
// SetCaptionViewMaker has to run before a clip can show a caption.
constexpr int kMaxTimeFrameItem = 20;
constexpr int kCaptionLeft = 32;
constexpr int kCaptionRightMargin = 42;
constexpr int kCaptionMinWidth = 300;

/// Whether the product setting `key` equals `value`, in any case.
bool settingIs(QStringView key, QStringView value)
{
    // Without application services no setting matches, so sound counts as neither disabled nor
    // muted.
    const AppServices* app = appServices();
    return app && app->GetProfileValue(settings::kSectionProduct, key)
                          .compare(value, Qt::CaseInsensitive) == 0;
}

/// Set while StopSound runs: the clip window's end notice must not stop it again.
bool g_stoppingSound = false;

} // namespace

std::string CArticleTextWin::CaptionToMarkup(std::string_view caption)
{
    return buildCaptionMarkup(caption, nullptr, kCaptionField);
}

bool CArticleTextWin::BuildLinkTable()
{
    // Without a document the table is emptied, so records of an earlier article do not linger;
    // false therefore means no document or no links.
    links_ = doc_ ? buildLinkTable(*doc_) : std::vector<LinkRecord>{};
    return !links_.empty();
}

QObject* CArticleTextWin::topFrame() const
{
    return frame_ ? frame_ : static_cast<QObject*>(window());
}

bool CArticleTextWin::OpenLink(int link)
{
    if (!doc_)
        return false;
    // The index is checked against the document's own targets, not links_: with three targets, 0
    // to 2 pass.
    const auto targets = doc_->GetLinkTargets();
    if (!targets || link < 0 || static_cast<std::size_t>(link) >= targets->size())
        return false;
    const std::string& target = (*targets)[static_cast<std::size_t>(link)];
    if (!isUsableLinkTarget(target))
        return false; // names nothing: the link is inert
    if (isTimeFrameTarget(target)) {
        // The result is false although a message goes out, because true is kept for a reference
        // that is being opened, and busy_ stays clear here.
        postMessage<QString>(topFrame(), QMM_TIMEFRAMEGOTO, kFeatureTimeFrame,
                             std::make_unique<QString>(fromCp1252(target)));
        return false;
    }
    std::unique_ptr<CReference> reference;
    try {
        reference = referenceFactory().CreateReferenceFromLink(target);
    } catch (const NotSupportedError& refused) {
        // A refusal that has no text for the reader ends silently, as a CRinException does below.
        if (!refused.userMessage().empty())
            uiKit().showMessage(QString::fromStdString(refused.userMessage()));
        return false;
    } catch (const CRinException&) {
        return false;
    }
    if (!reference)
        return false;
    // Busy only once the open goes ahead: the next layout clears it, and so does the article
    // window when it refuses the item.
    busy_ = true;
    postMessage<CReference>(topFrame(), QMM_OPENREFERENCE, kFeatureArticle, std::move(reference));
    return true;
}

void CArticleTextWin::OpenLeadPicture()
{
    // A number of 0 means the layout has no lead picture.
    if (const std::uint32_t rin = layout_.leadPictureRin(); rin != 0)
        OnThumbClicked(makeReference(rin, {}));
}

void CArticleTextWin::OpenIconLine(int i)
{
    if (!doc_ || i < 0 || i >= layout_.lineCount())
        return;
    const TextLine& rec = line(i);
    // On an icon line the offset holds the index of the media, table or time-frame item, not a
    // text position.
    const int value = static_cast<int>(rec.offset);
    switch (rec.kind) {
    case kLineMediaIcon:
        PlaySoundClip(static_cast<long>(doc_->GetMediaRin(value)), i - topLine_);
        break;
    case kLineTableIcon:
        postMessage(parentWidget(), QMM_OPENTABLE, 0, value);
        break;
    case kLineTimeFrameIcon:
        if (value < kMaxTimeFrameItem && layout_.timeFrameItem(value) != 0)
            OpenTimeFrameItem(static_cast<unsigned>(value));
        break;
    default:
        break;
    }
}

int CArticleTextWin::OnThumbClicked(std::unique_ptr<CReference> item)
{
    // Highlighting mode is switched off before the item is opened.
    if (highlighterOn_)
        ToggleHighlighter();
    openArticleMediaItem(topFrame(), doc_, std::move(item));
    return 1;
}

void CArticleTextWin::OpenTimeFrameItem(unsigned item)
{
    if (item >= kMaxTimeFrameItem)
        return;
    const std::uint32_t id = layout_.timeFrameItem(static_cast<int>(item));
    if (id == 0)
        return;
    QWidget* main = parentWidget() ? parentWidget() : this;
    // The request carries the screen position and size of the parent, or of this pane if it has
    // none, and a name padded to six digits: id 1234 gives TM001234.
    auto request = std::make_unique<TimelineViewerRequest>(
        timelineViewerOver(main->mapToGlobal(QPoint(0, 0)), main->size(),
                           QString::asprintf("TM%06ld", static_cast<long>(id)).left(19)));
    postMessage<TimelineViewerRequest>(topFrame(), QMM_LAUNCHTIMELINEVIEWER, 3, std::move(request));
}

// ---- Sound clips ----------------------------------------------------------------------------

void CArticleTextWin::SetCaptionViewMaker(const SoundCaptionMaker& maker)
{
    // A maker may return null, and the pane then plays clips without captions. The geometry set
    // here is provisional, since showSoundCaption sets it again before showing the view.
    caption_ = maker ? maker(this) : std::make_unique<PlainCaptionView>(this);
    if (caption_) {
        caption_->widget()->setGeometry(0, 0, fontSize_ == 2 ? 480 : 380, 30);
        caption_->widget()->hide();
    }
}

CQTAudioWin* CArticleTextWin::SoundClipWindow() const
{
    return soundClip_.data();
}

void CArticleTextWin::StopSound()
{
    if (g_stoppingSound)
        return;
    // The flag also stops OnMciNotify from scheduling a second deletion if a notice arrives while
    // the window is being destroyed.
    g_stoppingSound = true;
    if (soundClip_)
        delete soundClip_.data(); // stops the clip
    soundClip_ = nullptr;
    if (caption_ && caption_->widget()->isVisible()) {
        caption_->widget()->hide();
        update();
    }
    soundPlaying_ = false;
    g_stoppingSound = false;
}

int CArticleTextWin::visibleIconLineOf(std::uint32_t rin) const
{
    // The search runs from the top line to the end of the layout, so the row found may lie below
    // the visible part. The caller must have checked doc_.
    for (int i = topLine_; i < layout_.lineCount(); ++i) {
        const TextLine& rec = line(i);
        if (rec.kind == kLineMediaIcon && doc_->GetMediaRin(static_cast<int>(rec.offset)) == rin)
            return i - topLine_;
    }
    return -1;
}

void CArticleTextWin::PlaySoundClip(long rin, int visibleLine)
{
    // The old clip stops even if one of the checks below then refuses the new one.
    StopSound();
    const bool automatic = autoPlayPending_ && autoPlayLine_ >= 0;
    if (settingIs(settings::kKeyDisableSound, u"y")) {
        // Only a clip the reader asked for explains itself; an automatic start is dropped quietly.
        if (!automatic)
            uiKit().showMessage(QStringLiteral("Sounds have been disabled."));
        return;
    }
    if (automatic && settingIs(settings::kKeyPlayAudio, u"n"))
        return;
    if (!doc_ || rin <= 0)
        return;
    const auto clipRin = static_cast<std::uint32_t>(rin);
    // A negative row means the caller does not know it; if no icon line is found either, the
    // caption uses row 0.
    if (visibleLine < 0)
        visibleLine = visibleIconLineOf(clipRin);
    visibleLine = std::max(visibleLine, 0);

    AppServices* app = appServices();
    QString folder;
    if (!app || !app->LocateDataPath(folder, DATADIR_SOUND, 1, true) || folder.isEmpty())
        return; // the locator has prompted for the disc already
    // The file name keeps the last six digits of the number: 12000345 gives AU000345.mov.
    const QString name = QString::asprintf("AU%06ld.mov", static_cast<long>(clipRin % 1'000'000));
    const QString path = resolvePathNoCase(folder, name).value_or(QDir(folder).filePath(name));

    auto clip = std::make_unique<CQTAudioWin>();
    if (!clip->Create(this)) {
        soundPlaying_ = false;
        return;
    }
    soundClip_ = clip.release(); // a child of this window from here on
    // A result other than 0 is a failure, and the window is removed at once so that soundClip_
    // never refers to a silent clip.
    if (soundClip_->Play(path) != 0) {
        delete soundClip_.data();
        soundClip_ = nullptr;
        soundPlaying_ = false;
        return;
    }
    soundPlaying_ = true;
    showSoundCaption(clipRin, visibleLine);
}

void CArticleTextWin::showSoundCaption(std::uint32_t rin, int visibleLine)
{
    if (!caption_)
        return;
    auto reference = makeReference(rin, {});
    if (!reference)
        return;
    CGrfDocument picture;
    // A missing caption does not affect the clip, which is already playing.
    if (!picture.Create(*reference, false))
        return;
    caption_->SetMarkupText(fromCp1252(CaptionToMarkup(picture.GetCaptionText())));
    // The caption starts one row above the icon line. For row 5 and a line height of 16 it starts
    // at 64 and is 48 high; for rows 0 and 1 it starts at 0 and is two lines high.
    const int v = std::max(visibleLine - 1, 0);
    QWidget* view = caption_->widget();
    view->setGeometry(kCaptionLeft, v * lineHeight_,
                      std::max(ClientWidth() - kCaptionRightMargin, kCaptionMinWidth),
                      (v == 0 ? 2 : 3) * lineHeight_);
    view->show();
    view->raise();
}

void CArticleTextWin::OnMciNotify()
{
    soundPlaying_ = false;
    // The ended clip window goes once its notice has been handled.
    if (soundClip_ && !soundClip_->IsClipPlaying() && !g_stoppingSound) {
        // Deletion is deferred because the notice may come from the clip window itself, and the
        // pointer is cleared now so that StopSound cannot delete it too.
        soundClip_->deleteLater();
        soundClip_ = nullptr;
    }
}
