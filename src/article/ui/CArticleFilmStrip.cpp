/*
 * Builds the article's media strip and turns clicks and held scroll buttons into messages to the
 * article window and steps of the film control. Fill makes one thumbnail for each media item that
 * yields a picture and records its media index in pictureIndex_, which the click handlers later
 * use to get back from a picture's position to the item. Scrolling goes through ScrollForward and
 * ScrollBack, whether started by a press, a button notification or the repeat timer. The two
 * direction flags and countdown_ carry a held scroll from its start to the mouse release, which
 * decides the closing sound from them.
 */
#include "article/ui/CArticleFilmStrip.h"

#include "article/ArticleDoc.h"
#include "article/ui/ArticleMediaOpen.h"
#include "ui/AppReferences.h"
#include "data/reference/ReferenceList.h"
#include "data/reference/ReferenceServices.h"
#include "data/rin/Rin.h"
#include "data/store/CompressedGraphic.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppServices.h"
#include "ui/CRollOverButton.h"
#include "ui/UiKit.h"

#include <QMouseEvent>
#include <QPainter>

using namespace qm;

namespace {

constexpr int kPictureWidth = 44;
constexpr int kPictureHeight = 32;
constexpr unsigned kInTextPicture = 583;

// Sounds of the scroll buttons.
constexpr int kScrollSound = 9029;
constexpr int kScrollEndSound = 9031;

// A resource that can't be loaded comes back as an empty bitmap. For the in-text picture, Fill
// then reports it and skips the item.
CDib loadBitmap(unsigned id)
{
    return CDib::TryLoad(id).value_or(CDib());
}

// The fallback keeps the strip's geometry usable when a bitmap is missing, since the constructor
// derives its rectangles from these sizes.
QSize bitmapSize(unsigned id, QSize fallback)
{
    const CDib dib = loadBitmap(id);
    return dib.isEmpty() ? fallback : QSize(dib.GetWidth(), dib.GetHeight());
}

void playSound(int id, bool loop)
{
    if (auto* app = appServices())
        app->PlaySound(id, loop);
}

void stopSound()
{
    if (auto* app = appServices())
        app->StopSound();
}

/// The thumbnail component (else the small picture) of the item's picture record, from the
/// media store of the item's disc, then the other disc; empty when the record holds no picture
/// that decodes, nullopt when there is no record.
std::optional<CDib> storedThumbnail(const CReference& item)
{
    // One set of stores is made at the first call and shared by every strip. The folder service is
    // looked up inside the callback, so a locator registered or replaced later is still used.
    static CMediaStores stores([](int disc) -> std::optional<QString> {
        DataFolderLocator* folders = referenceServices().folders;
        if (!folders)
            return std::nullopt;
        return folders->LocateDataPath(DATADIR_CONTENT, disc, false);
    });
    const int first = item.GetDisc() == 2 ? 2 : 1;
    // 3 - first is the other disc: an item of disc 2 tries 2 then 1, and other items try 1 then 2.
    for (int disc : {first, 3 - first}) {
        CCompressedGraphic graphic(&stores);
        if (!graphic.Load(item.GetRin(), disc))
            continue;
        for (int component : {3, 2}) {
            graphic.SetComponent(component);
            const auto gif = graphic.ReadComponent();
            if (!gif || gif->empty())
                continue;
            CDib dib;
            // A component that throws while decoding counts as undecodable, so the loop goes on to
            // the next component.
            try {
                if (dib.ReadGifMemory(gif->data(), gif->size()))
                    return dib;
            } catch (const std::exception&) {
            }
        }
        // The first record that loads settles the answer, so the second disc is tried only when
        // the first has no record. Fill tells this empty picture, which it reports, from nullopt,
        // which it skips silently.
        return CDib();
    }
    return std::nullopt;
}

} // namespace

// ---- The strip window ----------------------------------------------------------------------

CArticleFilmStrip::CArticleFilmStrip(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Article Media"));
    const QSize roll = bitmapSize(608, QSize(50, 20));
    const QSize arrow = bitmapSize(611, QSize(50, 12));
    // Centres the lower arrows on the roll button's height. With the fallback sizes, 50 x 20 and
    // 50 x 12, d is 4, the down arrow starts at x 0, the roll button at 52 and the up arrow at
    // 104, and the strip is 2 * 50 + 50 + 4 = 154 wide.
    const int d = (roll.height() - arrow.height()) / 2;
    rollHeight_ = roll.height();
    scrollDownRect_ = QRect(0, d, arrow.width(), arrow.height());
    rollRect_ = QRect(arrow.width() + 2, 0, roll.width(), roll.height());
    scrollUpRect_ = QRect(arrow.width() + roll.width() + 4, d, arrow.width(), arrow.height());
    const int width = 2 * arrow.width() + roll.width() + 4;
    // The film starts one pixel below the roll button and has no height until fitHeight sets it.
    controlRect_ = QRect(0, roll.height() + 1, width, 0);
    resize(width, roll.height() + 1);

    rollButton_ = new CRollOverButton(this);
    rollButton_->setObjectName(QStringLiteral("Film Roll Top"));
    rollButton_->setProperty("childId", kRollButtonId);
    rollButton_->LoadBitmaps(608, 603, 603, 607, 0, 0, 603, 607);
    rollButton_->SetHoverBitmap(340);
    rollButton_->SizeToBitmap();
    rollButton_->setGeometry(rollRect_);
    rollButton_->setEnabled(false);
    connect(rollButton_, &QAbstractButton::clicked, this, &CArticleFilmStrip::OnRollButton);

    control_ = new CFilmStripCtrl(this);
    control_->SetTarget(this);
    control_->setGeometry(controlRect_);
    // The signal's values only say which buttons to show. Whether each is enabled comes from the
    // film's position.
    connect(control_, &CFilmStripCtrl::scrollButtonsChanged, this, [this](bool up, bool down) {
        ShowScrollUpButton(!control_->AtEnd(), up);
        ShowScrollDownButton(!control_->AtStart(), down);
    });
    connect(control_, &CFilmStripCtrl::rollButtonPressed, rollButton_,
            qOverload<>(&QWidget::update));

    const auto scrollButton = [this](const QString& name, int id, unsigned normal, unsigned pressed,
                                     unsigned disabled, const QRect& r) {
        auto* button = new CDibButton(1, this);
        // The id is captured by value because the connection outlives this helper's arguments.
        connect(button, &QAbstractButton::clicked, this, [this, id] { OnScrollButtonNotify(id); });
        button->setObjectName(name);
        button->setProperty("childId", id);
        button->LoadBitmaps(normal, pressed, 0, disabled);
        button->SizeToBitmap();
        button->setGeometry(r);
        button->setEnabled(false);
        button->hide();
        button->SetForwardMouse();
        return button;
    };
    scrollDown_ = scrollButton(QStringLiteral("Film Scroll Down"), kScrollDownId, 612, 602, 335,
                               scrollDownRect_);
    scrollUp_ =
        scrollButton(QStringLiteral("Film Scroll up"), kScrollUpId, 613, 611, 336, scrollUpRect_);

    repeat_.setSingleShot(false);
    connect(&repeat_, &QTimer::timeout, this, &CArticleFilmStrip::OnRepeatTimer);
    // Fill calls the source without testing it, so whatever replaces this default must be
    // callable.
    pictureSource_ = storedThumbnail;
}

CArticleFilmStrip::~CArticleFilmStrip() = default;

// Sizes the film control, then grows the strip to end where the film ends. With a 20-pixel roll
// button the film's top is 21, so the strip is 21 plus the film height; its width stays as the
// constructor set it.
void CArticleFilmStrip::fitHeight(int pictures)
{
    const int filmHeight = pictures * CFilmStripCtrl::kStep + control_->RollButtonHeight();
    controlRect_.setHeight(filmHeight);
    control_->setGeometry(controlRect_);
    resize(width(), controlRect_.top() + filmHeight);
}

void CArticleFilmStrip::Stop()
{
    stopRepeat();
    control_->FinishRoll();
}

// Forgets the direction and the countdown as well as the timer, so mouseReleaseEvent has to choose
// its sound before calling this.
void CArticleFilmStrip::stopRepeat()
{
    repeat_.stop();
    forwardActive_ = backActive_ = false;
    countdown_ = 0;
}

// The document is kept as a plain pointer and read again at each click, so it must stay alive
// until Fill is called with another one or with null.
void CArticleFilmStrip::Fill(const CArticleDoc* doc)
{
    stopRepeat();
    doc_ = doc;
    rollButton_->setEnabled(false);
    control_->hide();
    ShowScrollUpButton(false, false);
    ShowScrollDownButton(false, false);
    control_->RemoveAll(); // also ends a roll that runs
    // Emptied together with the control, because a thumbnail's position is valid only as an index
    // into this list.
    pictureIndex_.clear();

    const auto titles = doc && doc->IsLoaded() ? doc->GetMediaTitles() : std::nullopt;
    const int count = titles ? static_cast<int>(titles->size()) : 0;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t rin = doc->GetMediaRin(i);
        auto item = makeReference(rin, (*titles)[static_cast<std::size_t>(i)]);
        if (!item)
            continue;
        std::optional<CDib> picture =
            IsInTextMedia(rin) ? loadBitmap(kInTextPicture) : pictureSource_(*item);
        if (!picture)
            continue; // no picture record: no picture, and nothing to say
        if (picture->isEmpty()) {
            uiKit().showMessage(
                QStringLiteral("GIF Decoder ERROR thumbnail will show detailed information"));
            continue;
        }
        // The position is the next free slot of pictureIndex_, not the media index, since skipped
        // items leave no gap. If item 1 of three has no picture, the list becomes 0, 2 and a click
        // at position 1 leads to item 2.
        const int position = static_cast<int>(pictureIndex_.size());
        auto thumb = std::make_unique<CMediaListThumbnail>(std::move(*picture), position, control_);
        thumb->show();
        connect(thumb.get(), &CMediaListThumbnail::thumbnailClicked, this,
                &CArticleFilmStrip::OnThumbnailClick);
        connect(thumb.get(), &CMediaListThumbnail::thumbnailDoubleClicked, this,
                &CArticleFilmStrip::OnThumbnailDblClk);
        pictureIndex_.push_back(i);
        control_->AddItem(std::move(thumb), kPictureWidth, kPictureHeight);
    }

    const int pictures = static_cast<int>(pictureIndex_.size());
    control_->setFixedWidth(std::max(kPictureWidth, width()));
    fitHeight(pictures);
    show();
    // Disabling the strip also disables its child buttons, so the isEnabled tests in the scroll
    // methods fail while there are no pictures.
    setEnabled(pictures > 0);
    if (pictures == 0) {
        control_->ResetRoll();
        control_->hide();
        return;
    }
    rollButton_->setEnabled(true);
    control_->show();
    // Every new set of pictures rolls down into view on its own, without the roll sounds; the
    // roll button then rolls it up and down again.
    control_->ResetRoll();
    control_->Layout(this);
    control_->SetScrollOffset(0);
    control_->StartRollDown();
    ShowScrollUpButton(!control_->AtEnd(), true);
    ShowScrollDownButton(!control_->AtStart(), true);
    rollButton_->SetCheckState(false);
}

void CArticleFilmStrip::updateButtons()
{
    // After a step both buttons show (a roll may have hidden one), each greyed at its end.
    ShowScrollUpButton(!control_->AtEnd(), true);
    ShowScrollDownButton(!control_->AtStart(), true);
    // The roll button's check state follows the film: set once it has moved off its start,
    // released when it is back there.
    rollButton_->SetCheckState(!control_->AtStart());
}

void CArticleFilmStrip::ShowScrollUpButton(bool enable, bool show)
{
    scrollUp_->setVisible(show);
    scrollUp_->setEnabled(enable);
}

void CArticleFilmStrip::ShowScrollDownButton(bool enable, bool show)
{
    scrollDown_->setVisible(show);
    scrollDown_->setEnabled(enable);
}

void CArticleFilmStrip::OnThumbnailClick(int position)
{
    control_->FinishRoll();
    rollButton_->SetCheckState(true);
    if (!doc_ || position < 0 || position >= static_cast<int>(pictureIndex_.size()))
        return;
    const int i = pictureIndex_[static_cast<std::size_t>(position)];
    const bool inText = IsInTextMedia(doc_->GetMediaRin(i));
    // The article window reads the first value as the kind of target: 4 for in-text media, 1 for
    // other items. It takes 2 as a request for an article update, so that value must not be used
    // here. The second value is the media index, not the picture's position.
    postMessage(articleWindow_, QMM_ARTICLEGOTO, inText ? 4 : 1, i);
}

void CArticleFilmStrip::OnThumbnailDblClk(int position)
{
    if (!doc_ || position < 0 || position >= static_cast<int>(pictureIndex_.size()))
        return;
    const int i = pictureIndex_[static_cast<std::size_t>(position)];
    const std::uint32_t rin = doc_->GetMediaRin(i);
    auto item = makeReference(rin, std::string(doc_->GetMediaTitle(i).value_or("")));
    if (!item)
        return;
    auto* app = appServices();
    QWidget* frame = app ? app->GetBaseWindow() : nullptr;
    if (IsInTextMedia(rin)) {
        // The goto is sent and the clip only posted, so the text is moved to the item before the
        // clip's message is handled.
        sendMessage(articleWindow_, QMM_ARTICLEGOTO, 4, i);
        postMessage(articleWindow_, QMM_PLAYCLIP, 0, rin);
        return;
    }
    // The strip's list to step through leaves out the clips played in the text.
    const CReferenceList list = articleMediaList(*doc_, &CArticleFilmStrip::IsInTextMedia);
    // The list is a local, so the pointer passed here is valid only until this method returns.
    openMediaItem(frame, std::move(item), &list);
}

// Forward belongs to the button named up: it is enabled while the film is not at its end. The test
// here also covers timer ticks, which arrive without a new click.
void CArticleFilmStrip::ScrollForward()
{
    if (control_->AtEnd() || !scrollUp_->isEnabled())
        return;
    control_->Step(true);
    updateButtons();
}

void CArticleFilmStrip::ScrollBack()
{
    if (control_->AtStart() || !scrollDown_->isEnabled())
        return;
    control_->Step(false);
    updateButtons();
}

void CArticleFilmStrip::OnRollButton()
{
    // A press during a roll only completes that roll; it takes another press to roll the other
    // way.
    if (control_->IsRolling()) {
        control_->FinishRoll();
        return;
    }
    // Ends a held scroll first, so that no timer tick steps the film while it rolls.
    stopRepeat();
    control_->OnRollButton();
}

void CArticleFilmStrip::startRepeat(bool forward, int intervalMs)
{
    forwardActive_ = forward;
    backActive_ = !forward;
    playSound(kScrollSound, true);
    repeat_.start(intervalMs);
}

void CArticleFilmStrip::OnScrollButtonNotify(int id)
{
    const bool forward = id == kScrollUpId;
    CDibButton* button = forward ? scrollUp_ : scrollDown_;
    if ((id != kScrollUpId && id != kScrollDownId) || !button->isEnabled())
        return;
    if (forward)
        ScrollForward();
    else
        ScrollBack();
    // countdown_ is not set on this road, so it stays 0 until the first tick, 150 ms later. A
    // release before that tick stops the sound without the end sound.
    startRepeat(forward, kNotifyRepeatMs);
}

void CArticleFilmStrip::OnRepeatTimer()
{
    // The decrement lasts only when no direction is active, because an active tick sets the
    // countdown back to 1 below.
    --countdown_;
    if (!forwardActive_ && !backActive_)
        return;
    countdown_ = 1;
    if (forwardActive_)
        ScrollForward();
    else
        ScrollBack();
    // The direction flag stays set when the film reaches its end, so the later release still plays
    // the end sound.
    if ((forwardActive_ && control_->AtEnd()) || (backActive_ && control_->AtStart())) {
        repeat_.stop();
        stopSound();
    }
}

void CArticleFilmStrip::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        if (scrollUpRect_.contains(pos) && scrollUp_->isEnabled() && !scrollUp_->isHidden()) {
            // Set at the press itself, so even a release before the first tick at 500 ms gets the
            // end sound. If this first step already reaches the end, the repeat starts all the
            // same and its first tick stops it.
            countdown_ = 1;
            ScrollForward();
            startRepeat(true, kRepeatMs);
        } else if (scrollDownRect_.contains(pos) && scrollDown_->isEnabled() &&
                   !scrollDown_->isHidden()) {
            countdown_ = 1;
            ScrollBack();
            startRepeat(false, kRepeatMs);
        }
    }
    QWidget::mousePressEvent(event);
}

void CArticleFilmStrip::mouseReleaseEvent(QMouseEvent* event)
{
    // A scroll that ran on its repeat ends with its own sound; one cut short only goes quiet.
    if (forwardActive_ || backActive_) {
        stopSound();
        if (countdown_ > 0)
            playSound(kScrollEndSound, false);
    }
    stopRepeat();
    QWidget::mouseReleaseEvent(event);
}

void CArticleFilmStrip::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), kitColor(paletteIndex(30)));
}
