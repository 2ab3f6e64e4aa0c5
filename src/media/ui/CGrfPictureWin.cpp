/*
 * Shows a picture document in a scrollable client widget and acts on its hot spots. Loading
 * chooses the picture, a sound placeholder or a missing-picture bitmap, lays out the scroll bars
 * and queues the search hits for a later turn of the event loop. xOffset_ and yOffset_ are zero or
 * negative, the scroll positions with their sign turned; painting, hit tests and the caption box
 * all use them to convert between picture and client coordinates. A click follows a link, plays a
 * clip or hangs a caption box, and a new document or client size closes that box.
 */
#include "media/ui/CGrfPictureWin.h"

#include "data/reference/DataDirType.h"
#include "data/reference/HitList.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceList.h"
#include "data/rin/Rin.h"
#include "media/CGrfDocument.h"
#include "media/CMediaDisplayRef.h"
#include "media/MediaMessages.h"
#include "media/PictureViewPlacement.h"
#include "media/ui/CDetailCaptionBox.h"
#include "media/ui/CQTAudioWin.h"
#include "media/ui/MediaWindowKit.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "ui/AppServices.h"
#include "ui/CDib.h"
#include "ui/ScrollCodes.h"
#include "ui/UiKit.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <utility>

const char* const CGrfPictureWin::kAtlasTitle = "Big Map";
const char* const CGrfPictureWin::kPictureTitle = "Media Resource Picture Window";
const char* const CGrfPictureWin::kPrintDocumentName = "Quillmark Atlas";

namespace {

constexpr std::uint32_t kFirstSoundRin = 6'000'000, kLastSoundRin = 6'999'999;

// The hot spot of the pointing cursors: the fingertip.
constexpr QPoint kHandHotSpot(11, 1);

} // namespace

// The client area: it paints the picture and hands the mouse to the window.
class CGrfPictureWin::Client : public QWidget {
public:
    explicit Client(CGrfPictureWin* owner)
        : QWidget(owner)
        , owner_(owner)
    {
        setObjectName(QStringLiteral("PictureClient"));
        // Without tracking, moves would arrive just while a button is held, and the cursor and
        // link text would not follow the pointer.
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        owner_->paintClient(painter);
    }
    void mouseMoveEvent(QMouseEvent* e) override { owner_->onMouseMove(e->position().toPoint()); }
    void wheelEvent(QWheelEvent* e) override { QCoreApplication::sendEvent(owner_, e); }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            owner_->onButtonDown(e->position().toPoint());
    }
    void leaveEvent(QEvent*) override { owner_->onMouseLeave(); }

private:
    CGrfPictureWin* owner_;
};

CGrfPictureWin::CGrfPictureWin(qm::ColorRef background, qm::ColorRef accent)
    : background_(background)
    , accent_(accent)
{
    client_ = new Client(this);
    hBar_ = new QScrollBar(Qt::Horizontal, this);
    vBar_ = new QScrollBar(Qt::Vertical, this);
    hBar_->hide();
    vBar_->hide();
    connectBar(hBar_, Qt::Horizontal);
    connectBar(vBar_, Qt::Vertical);
}

CGrfPictureWin::~CGrfPictureWin()
{
    // Both calls need client_, which lives until the base class deletes the child widgets. The
    // caption box must also go before ownDocument_, since it points to the document it shows.
    StopSound();
    CloseCaption();
}

QWidget* CGrfPictureWin::ClientWidget() const
{
    return client_;
}

QColor CGrfPictureWin::GetBkColor() const
{
    return qm::kitColor(background_);
}

QColor CGrfPictureWin::GetAccentColor() const
{
    return qm::kitColor(accent_);
}

bool CGrfPictureWin::Create(QWidget* parent, int width, int height, CGrfDocument* document,
                            bool atlas, bool noBorder)
{
    atlas_ = atlas;
    noBorder_ = noBorder;
    setParent(parent);
    hide();
    const QString title = QString::fromLatin1(atlas ? kAtlasTitle : kPictureTitle);
    setWindowTitle(title);
    setObjectName(title);
    // LoadDocument() below resizes the window to the picture, so this size lasts just for a sound
    // placeholder, a null document or when no bitmap could be had.
    setGeometry(0, 0, width, height);
    LoadDocument(document, false);
    return true;
}

// ---- Loading ------------------------------------------------------------------------------

bool CGrfPictureWin::LoadItem(const CReference& item, bool keepSize)
{
    auto document = std::make_unique<CGrfDocument>();
    // A failure returns before anything is changed, so the window goes on showing its present
    // document.
    if (!document->Create(item, false))
        return false;
    LoadDocument(document.get(), keepSize);
    ownDocument_ = std::move(document); // after the load: the old one was shown until now
    return true;
}

// The window does not own a document passed in here: the caller must keep it alive while it is
// shown. LoadItem() hands over ownership itself after this call. Null empties the window.
void CGrfPictureWin::LoadDocument(CGrfDocument* document, bool keepSize)
{
    placeholder_ = false;
    keepSize_ = keepSize;
    document_ = document;
    xOffset_ = yOffset_ = 0;
    hotSpot_ = 0;
    CloseCaption(); // before the document it shows may go
    // Loading the owned document a second time must not free it, hence the comparison.
    if (ownDocument_ && ownDocument_.get() != document)
        ownDocument_.reset();
    picture_.reset();
    palette_.clear();
    if (!document_) {
        layoutScrollBars();
        client_->update();
        return;
    }

    const std::uint32_t rin = document_->GetRin();
    // The resource number decides, not the document's content: 6,000,123 gets the sound
    // placeholder and its GetPicture() is not asked.
    if (rin >= kFirstSoundRin && rin <= kLastSoundRin) {
        if (auto sound = CDib::TryLoad(kSoundPlaceholderBitmap))
            picture_ = std::make_unique<CDib>(std::move(*sound));
        placeholder_ = true;
        // The clip of a sound item plays from disc 1's sound folder: ask for the disc now. A
        // missing folder keeps the placeholder (the clip's own window reports it later).
        if (qm::AppServices* app = qm::appServices()) {
            QString folder;
            app->LocateDataPath(folder, DATADIR_SOUND, 1, true);
        }
    } else {
        picture_ = document_->GetPicture();
    }
    // A placeholder bitmap that failed to load ends up here as well. If the missing-picture bitmap
    // cannot be loaded either, picture_ stays null and the client shows its background colour.
    if (!picture_ || picture_->isEmpty()) {
        qm::uiKit().showMessage(QStringLiteral("Missed picture for resource %1").arg(rin));
        picture_.reset();
        if (auto missing = CDib::TryLoad(kMissingPictureBitmap))
            picture_ = std::make_unique<CDib>(std::move(*missing));
    }
    if (picture_)
        palette_ = picture_->CreatePalette();

    if (!placeholder_ && !keepSize_ && picture_)
        resize(picture_->GetWidth(), picture_->GetHeight());
    // resize() brings a resize event at once only when the window is visible and its size changes,
    // so the layout is also run directly for the new picture.
    layoutScrollBars();
    update();
    client_->update();
    if (!placeholder_)
        applyHitsLater();
}

void CGrfPictureWin::applyHitsLater()
{
    // The owner places and sizes the window after the load; a caption box hung now would be
    // placed in a client area about to change, and a new size closes it. The hits apply once
    // this turn of the event loop is over, to the document shown then.
    client_->update();
    // exchange() returns the old flag: several loads before the queue is served post one call
    // between them.
    if (std::exchange(hitsPending_, true))
        return;
    // The window is the context object of the queued call, so Qt drops the call if the window is
    // destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is cleared before ApplyHits() runs, so a load that happens during it can
            // queue a new call.
            if (std::exchange(hitsPending_, false))
                ApplyHits();
        },
        Qt::QueuedConnection);
}

// A hit in a text entry comes first: its caption box is opened and scrolled into view. Without
// such a hit, or when its box cannot be shown, the view scrolls to the area around the framed hot
// spots.
void CGrfPictureWin::ApplyHits()
{
    client_->update();
    if (!document_ || placeholder_)
        return;
    const CHitList* hits = document_->GetHitList();
    if (!hits)
        return;
    for (int i = 0; i < hits->GetCount(); ++i) {
        const CHitLocation* hit = hits->GetAt(static_cast<std::uint32_t>(i));
        // A null hit becomes field 0, which the next test skips.
        const int field = hit ? static_cast<int>(hit->GetParagraph()) : 0;
        if (field < CGrfDocument::kFirstTextEntryField)
            continue;
        if (!ShowCaption(field))
            break; // only the first such hit counts
        // The box hangs below its hot spot: with both in view it covers nothing of the place.
        const GrfHotSpot* spot =
            document_->GetCaptionHotSpot(field - CGrfDocument::kFirstTextEntryField);
        // The area runs from the spot's top to the box's bottom. With a spot from 40 to 60 and a
        // box 100 high, it covers rows 40 to 159. ShowCaption() has succeeded, so both spot and
        // captionBox_ are set.
        scrollIntoView(QRect(QPoint(spot->left, spot->top),
                             QPoint(spot->right - 1, spot->bottom + captionBox_->height() - 1)));
        // The box sits at a fixed place in the client area and does not move with the picture, so
        // after scrolling it has to be placed again.
        placeCaptionBox(field);
        return;
    }
    QRect framed;
    for (const QRect& spot : framedHotSpots())
        framed |= spot;
    if (!framed.isEmpty())
        scrollIntoView(framed);
}

std::vector<QRect> CGrfPictureWin::framedHotSpots() const
{
    std::vector<QRect> framed;
    const CHitList* hits = document_ ? document_->GetHitList() : nullptr;
    if (!hits)
        return framed;
    for (int i = 0; i < hits->GetCount(); ++i) {
        const CHitLocation* hit = hits->GetAt(static_cast<std::uint32_t>(i));
        if (!hit || static_cast<int>(hit->GetParagraph()) != CGrfDocument::kHotSpotsField)
            continue;
        // In this field a hit's start and length count hot spots from zero: start 3 and length 2
        // name hot spots 3 and 4.
        const int first = static_cast<int>(hit->GetStart());
        for (int n = first; n < first + static_cast<int>(hit->GetLength()); ++n) {
            const GrfHotSpot* spot = document_->GetHotSpot(n);
            // Empty or inverted rectangles are left out. A spot's right and bottom lie just
            // outside it while a QRect's corners lie inside: 10 to 30 becomes the pixels 10 to 29.
            if (spot && spot->right > spot->left && spot->bottom > spot->top)
                framed.emplace_back(QPoint(spot->left, spot->top),
                                    QPoint(spot->right - 1, spot->bottom - 1));
        }
    }
    return framed;
}

void CGrfPictureWin::scrollIntoView(const QRect& area)
{
    // The area is in picture coordinates. The two setters clamp the result, so an area near the
    // picture's edge cannot scroll past it.
    const QSize client = clientSize();
    SetHScrollPos(qm::media::scrollPositionToShow(
        area.left(), area.right(), -xOffset_, client.width(), greatestPosition(Qt::Horizontal)));
    SetVScrollPos(qm::media::scrollPositionToShow(area.top(), area.bottom(), -yOffset_,
                                                  client.height(), greatestPosition(Qt::Vertical)));
}

QVector<QRgb> CGrfPictureWin::CreatePalette() const
{
    return palette_;
}

QSize CGrfPictureWin::pictureSize() const
{
    return picture_ ? QSize(picture_->GetWidth(), picture_->GetHeight()) : QSize();
}

// ---- Sizes and scrolling ------------------------------------------------------------------

QSize CGrfPictureWin::CalcWindowSize(int width, int height) const
{
    if (!picture_)
        return QSize(width, height);
    const int w = picture_->GetWidth() + 2 * border();
    const int h = picture_->GetHeight() + 2 * border();
    bool vertical = h > height;
    bool horizontal = w > width;
    // A bar takes room from the other direction and can make the second bar necessary. With no
    // border and bars 16 thick, a 300 x 200 picture offered 280 x 210 needs the horizontal bar;
    // 200 + 16 exceeds 210, so the vertical one comes too.
    if (horizontal && !vertical)
        vertical = h + GetHScrollHeight() > height;
    else if (vertical && !horizontal)
        horizontal = w + GetVScrollWidth() > width;
    return QSize(std::min(width, w + (vertical ? GetVScrollWidth() : 0)),
                 std::min(height, h + (horizontal ? GetHScrollHeight() : 0)));
}

QSize CGrfPictureWin::clientSize() const
{
    return client_->size();
}

void CGrfPictureWin::resizeEvent(QResizeEvent*)
{
    layoutScrollBars();
}

void CGrfPictureWin::layoutScrollBars()
{
    // A nested call, made while the bars are half placed, returns at once and leaves the layout to
    // the outer call.
    if (layingOut_)
        return;
    layingOut_ = true;
    const int b = border();
    const QRect inner = rect().adjusted(b, b, -b, -b);
    bool horizontal = false, vertical = false;
    if (picture_) {
        const int w = picture_->GetWidth() + 2 * b;
        const int h = picture_->GetHeight() + 2 * b;
        // The bars follow the same rule as in CalcWindowSize(), so a window given the size from
        // there gets the bars that size allowed for.
        horizontal = w > width();
        vertical = h > height();
        if (!horizontal && vertical && w + GetVScrollWidth() > width())
            horizontal = true;
        if (!vertical && horizontal && h + GetHScrollHeight() > height())
            vertical = true;
    }
    const int barWidth = vertical ? GetVScrollWidth() : 0;
    const int barHeight = horizontal ? GetHScrollHeight() : 0;
    // A window smaller than its border and bars would give a negative size; the client area then
    // shrinks to nothing.
    const QRect client(inner.topLeft(), QSize(std::max(0, inner.width() - barWidth),
                                              std::max(0, inner.height() - barHeight)));
    client_->setGeometry(client);
    // QRect::right() is the last column inside the rectangle, so the bar starts one column further
    // on.
    vBar_->setGeometry(client.right() + 1, inner.top(), barWidth, client.height());
    hBar_->setGeometry(inner.left(), client.bottom() + 1, client.width(), barHeight);
    vBar_->setVisible(vertical);
    hBar_->setVisible(horizontal);
    // The client size is compared, not the window's, because a bar that appears or goes changes
    // the room for the caption box too. A layout that leaves the client size as it was keeps the
    // box open.
    if (client.size() != lastClientSize_) {
        lastClientSize_ = client.size();
        CloseCaption();
    }
    layingOut_ = false;
    // Keep each position between 0 and the new greatest position.
    SetVScrollPos(-yOffset_);
    SetHScrollPos(-xOffset_);
}

void CGrfPictureWin::connectBar(QScrollBar* bar, Qt::Orientation along)
{
    bar->setSingleStep(kLineStep);
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, along](int action) {
        int code = -1;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            code = qm::kSbLineUp;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            code = qm::kSbLineDown;
            break;
        case QAbstractSlider::SliderPageStepSub:
            code = qm::kSbPageUp;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            code = qm::kSbPageDown;
            break;
        case QAbstractSlider::SliderToMinimum:
            code = qm::kSbTop;
            break;
        case QAbstractSlider::SliderToMaximum:
            code = qm::kSbBottom;
            break;
        case QAbstractSlider::SliderMove:
            code = qm::kSbThumbTrack;
            break;
        default:
            return;
        }
        scroll(along, code, bar->sliderPosition());
        // Qt takes the slider position as the bar's value when this handler returns. It must
        // therefore hold the window's own clamped position, not the one Qt worked out from the
        // bar's page step.
        bar->setSliderPosition(along == Qt::Vertical ? -yOffset_ : -xOffset_);
    });
    // The wheel and the keys move the bar without an action.
    connect(bar, &QAbstractSlider::valueChanged, this, [this, along](int value) {
        // A value that already matches the offset comes from the window's own scrolling and needs
        // no further work.
        if (value != (along == Qt::Vertical ? -yOffset_ : -xOffset_))
            setScrollPos(along, value);
    });
}

// The result is not clamped: a line up from position 0 gives -kLineStep, which setScrollPos()
// brings back to 0.
int CGrfPictureWin::scrollTarget(int code, int current, int greatest, int thumb) const
{
    switch (code) {
    case qm::kSbLineUp:
        return current - kLineStep;
    case qm::kSbLineDown:
        return current + kLineStep;
    case qm::kSbPageUp:
        return current - kPageStep;
    case qm::kSbPageDown:
        return current + kPageStep;
    case qm::kSbThumbPosition:
    case qm::kSbThumbTrack:
        return thumb;
    case qm::kSbTop:
        return 0;
    case qm::kSbBottom:
        return greatest;
    default:
        return current;
    }
}

void CGrfPictureWin::OnVScroll(int code, int thumb)
{
    scroll(Qt::Vertical, code, thumb);
}

void CGrfPictureWin::OnHScroll(int code, int thumb)
{
    scroll(Qt::Horizontal, code, thumb);
}

void CGrfPictureWin::scroll(Qt::Orientation along, int code, int thumb)
{
    if (code == qm::kSbEndScroll)
        return;
    const int current = along == Qt::Vertical ? -yOffset_ : -xOffset_;
    setScrollPos(along, scrollTarget(code, current, greatestPosition(along), thumb));
}

int CGrfPictureWin::greatestPosition(Qt::Orientation along) const
{
    // A picture 500 wide in a client 300 wide scrolls up to 200; one that fits gives 0. Without a
    // picture the size is -1 x -1, and the result is again 0.
    const QSize picture = pictureSize(), client = clientSize();
    return std::max(0, along == Qt::Vertical ? picture.height() - client.height()
                                             : picture.width() - client.width());
}

void CGrfPictureWin::SetVScrollPos(int position)
{
    setScrollPos(Qt::Vertical, position);
}

void CGrfPictureWin::SetHScrollPos(int position)
{
    setScrollPos(Qt::Horizontal, position);
}

void CGrfPictureWin::setScrollPos(Qt::Orientation along, int position)
{
    const bool vertical = along == Qt::Vertical;
    int& greatest = vertical ? vMax_ : hMax_;
    int& offset = vertical ? yOffset_ : xOffset_;
    QScrollBar* bar = vertical ? vBar_ : hBar_;
    greatest = greatestPosition(along);
    position = std::clamp(position, 0, greatest);
    {
        // setRange() may itself change the value. Unblocked, valueChanged would lead back into
        // this method before the new offset is stored.
        const QSignalBlocker block(bar);
        bar->setRange(0, greatest);
        bar->setPageStep(std::max(1, vertical ? clientSize().height() : clientSize().width()));
        bar->setValue(position);
    }
    // The bar has been brought up to date by now, which layoutScrollBars() relies on when the
    // range changes but the position does not.
    if (-offset == position)
        return;
    // Position 40 is stored as -40, so the picture's pixel 100 appears at 60 in the client area.
    offset = -position;
    client_->update();
    emit scrollPositionChanged(ScrollPosition());
}

// ---- Painting -----------------------------------------------------------------------------

void CGrfPictureWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The corner between two scroll bars, then the border.
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (border() > 0) {
        painter.setPen(QColor(0, 0, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CGrfPictureWin::paintClient(QPainter& painter)
{
    // The client is marked as painting itself opaquely, so Qt does not erase it; the whole area
    // must be filled here or old pixels would stay around a small picture.
    painter.fillRect(client_->rect(), GetBkColor());
    if (!picture_)
        return;
    picture_->Draw(painter, xOffset_, yOffset_);
    if (placeholder_ || !document_)
        return;
    painter.setPen(QPen(QColor(255, 0, 0), 0));
    painter.setBrush(Qt::NoBrush);
    // The frame covers the rectangle's outermost pixels (a one-pixel outline runs one pixel
    // past a QRect's size).
    for (const QRect& spot : framedHotSpots())
        painter.drawRect(spot.adjusted(0, 0, -1, -1).translated(xOffset_, yOffset_));
}

// ---- Mouse --------------------------------------------------------------------------------

void CGrfPictureWin::setStatusText(const QString* text)
{
    QWidget* frame = qm::mediaFrameWindow();
    // The message carries its own copy of the text, because the caller's string may be gone when
    // the message is delivered.
    if (text)
        qm::postMessage(frame, qm::QMM_SETSTATUSTEXT, 0, std::make_unique<QString>(*text));
    else
        qm::postMessage(frame, qm::QMM_SETSTATUSTEXT);
}

void CGrfPictureWin::onMouseLeave()
{
    // While a clip plays, the cursor stays the playing one until the clip ends or a click stops
    // it.
    if (soundPlaying_ || placeholder_)
        return;
    hotSpot_ = 0;
    client_->unsetCursor();
    // onMouseMove() calls this method for each move outside the hot spots; the flag keeps those
    // moves from posting an empty status text again and again.
    if (!statusCleared_) {
        setStatusText(nullptr);
        statusCleared_ = true;
    }
}

void CGrfPictureWin::wheelEvent(QWheelEvent* event)
{
    // The wheel over the picture scrolls it as it does over the bars: a turn up and down, a
    // tilt across. A picture that shows whole leaves the wheel to its owner.
    const QPoint turn = event->angleDelta();
    // The larger turn chooses the bar, and a tie goes to the vertical one: a turn of (0, 120)
    // scrolls up or down.
    QScrollBar* bar = std::abs(turn.x()) > std::abs(turn.y()) ? hBar_ : vBar_;
    if (!bar || !bar->isVisibleTo(this)) {
        CQMScrollWnd::wheelEvent(event);
        return;
    }
    QCoreApplication::sendEvent(bar, event);
    event->accept();
}

void CGrfPictureWin::hideEvent(QHideEvent* event)
{
    CQMScrollWnd::hideEvent(event);
    // Hidden under the pointer (a link followed while the button is still down, another feature
    // made current), the window gets no leave event: its link text must not outlive it.
    if (!statusCleared_) {
        setStatusText(nullptr);
        statusCleared_ = true;
    }
}

void CGrfPictureWin::onMouseMove(QPoint pos)
{
    if (soundPlaying_ || placeholder_ || !document_)
        return;
    // The offset is taken away to get picture coordinates. HitTest() numbers hot spots from 1 and
    // gives 0 for none, while GetHotSpot() counts from 0, hence the - 1 below.
    hotSpot_ = document_->HitTest(pos.x() - xOffset_, pos.y() - yOffset_);
    if (hotSpot_ == 0) {
        onMouseLeave();
        return;
    }
    // The kind stays 0 for sounds, captions and links without a target. Like links to other kinds
    // of media, these get the general hot-spot cursor and an empty status line.
    std::uint32_t kind = 0;
    if (const GrfHotSpot* spot = document_->GetHotSpot(hotSpot_ - 1);
        spot && spot->kind == GrfHotSpot::kLink) {
        if (auto target = document_->CreateHotSpotReference(hotSpot_))
            kind = target->GetMediaType();
    }
    if (kind == MEDIA_ARTICLE || kind == MEDIA_MAP) {
        const bool article = kind == MEDIA_ARTICLE;
        client_->setCursor(qm::mediaCursor(article ? kArticleLinkCursor : kMapLinkCursor,
                                           kHandHotSpot, Qt::PointingHandCursor));
        const QString text =
            article ? QStringLiteral("Link to article") : QStringLiteral("Link to map");
        setStatusText(&text);
        statusCleared_ = false;
        return;
    }
    client_->setCursor(qm::mediaCursor(kHotSpotCursor, kHandHotSpot, Qt::PointingHandCursor));
    setStatusText(nullptr);
    statusCleared_ = true;
}

void CGrfPictureWin::onButtonDown(QPoint pos)
{
    CloseCaption();
    // A click during a clip just stops it; a hot spot under the pointer is not activated by the
    // same click.
    if (soundPlaying_) {
        StopSound();
        return;
    }
    // A placeholder has no hot spots of its own.
    if (placeholder_ || !document_)
        return;
    const int hot = document_->HitTest(pos.x() - xOffset_, pos.y() - yOffset_);
    const GrfHotSpot* spot = hot > 0 ? document_->GetHotSpot(hot - 1) : nullptr;
    if (!spot)
        return;
    emit hotSpotActivated(hot);
    switch (spot->kind) {
    case GrfHotSpot::kLink:
        OpenHotSpotTarget(document_->CreateHotSpotReference(hot));
        break;
    case GrfHotSpot::kSound:
        // The cursor is set after PlaySound() because that method first calls StopSound(), which
        // removes the client's cursor.
        if (PlaySound(static_cast<int>(document_->GetHotSpotSound(hot))))
            client_->setCursor(qm::clipPlayingCursor());
        break;
    case GrfHotSpot::kCaption:
        ShowCaption(document_->GetCaptionId(hot));
        break;
    default:
        break;
    }
}

// ---- Hot-spot actions ---------------------------------------------------------------------

void CGrfPictureWin::OpenHotSpotTarget(std::unique_ptr<CReference> target)
{
    if (!target)
        return;
    // The target is posted to the top window, not opened directly, so this click is finished
    // before the new feature is shown. The message takes over the reference.
    QWidget* top = window();
    switch (target->GetMediaType()) {
    case MEDIA_ARTICLE:
    case MEDIA_TABLE:
        qm::postMessage(top, qm::QMM_OPENREFERENCE, qm::kFeatureArticle, std::move(target));
        return;
    case MEDIA_MAP:
        qm::postMessage(top, qm::QMM_OPENREFERENCE, qm::kFeatureAtlas, std::move(target));
        return;
    case MEDIA_ANIMATION:
    case MEDIA_VIDEO:
    case MEDIA_PICTUREANDSOUND:
    case MEDIA_SIMULATION:
    case MEDIA_QTVR:
    case MEDIA_SOUND:
    case MEDIA_PHOTOBUBBLES:
        qm::postMessage(top, qm::QMM_OPENREFERENCE, qm::kFeatureMedia, std::move(target));
        return;
    case MEDIA_PICTURE: {
        // A picture opens as a new Browse Media state of its own, without a list.
        auto display = std::make_unique<CMediaDisplayRef>(target.get(), nullptr, 0);
        qm::postMessage(top, qm::QMM_SHOWMEDIALIST, qm::kFeatureMedia, std::move(display));
        return;
    }
    default:
        return; // another kind opens nothing; the reference goes with `target`
    }
}

bool CGrfPictureWin::ShowCaption(int captionId)
{
    CloseCaption();
    // A text entry without a hot spot has no place to hang a box. False tells ApplyHits() to fall
    // back to the framed hot spots.
    if (!document_ || !document_->GetCaptionHotSpot(captionId - CGrfDocument::kFirstTextEntryField))
        return false;
    constexpr unsigned kStyle = 0x40000000u | 0x10000000u | 0x04000000u | 0x00800000u |
                                0x00200000u | 0x944u; // child, visible, clip siblings,
                                                      // border, vertical bar, the box's bits
    auto* box = new CDetailCaptionBox(document_);
    // The box starts outside the client area. Once the text is set, placeCaptionBox() moves it in,
    // using the size the box has by then.
    if (!box->CreateInRect(kStyle, QRect(-1000, -1000, 240, 100), client_, 1)) {
        delete box;
        return false;
    }
    captionBox_ = box;
    box->SetCaptionField(captionId);
    placeCaptionBox(captionId);
    return true;
}

void CGrfPictureWin::placeCaptionBox(int captionId)
{
    // Callers must have an open box and a caption id with a hot spot, as after a successful
    // ShowCaption(); neither is tested here.
    const GrfHotSpot* spot =
        document_->GetCaptionHotSpot(captionId - CGrfDocument::kFirstTextEntryField);
    // Hang the box below the hot spot's left edge.
    const QRect place = qm::media::captionBoxPlace(
        QPoint(spot->left + xOffset_, spot->bottom + yOffset_), captionBox_->size(), clientSize());
    captionBox_->move(place.topLeft());
    captionBox_->show();
    captionBox_->raise();
    captionBox_->update();
}

void CGrfPictureWin::CloseCaption()
{
    // Deleting null does nothing, so callers need not ask whether a box is open.
    delete captionBox_;
    captionBox_ = nullptr;
}

bool CGrfPictureWin::PlaySound(int sound)
{
    StopSound();
    qm::AppServices* app = qm::appServices();
    namespace s = qm::settings;
    if (app && s::isYes(app->GetProfileValue(s::kSectionProduct, s::kKeyDisableSound))) {
        qm::uiKit().showMessage(QStringLiteral("Sounds have been disabled."));
        return false;
    }
    QString folder;
    if (!app || !app->LocateDataPath(folder, DATADIR_SOUND, 1, true))
        return false; // the reader cancelled the disc prompt
    // The last six digits name the file, padded with zeros: sound 6,000,123 gives "AU000123.mov".
    const QString path =
        folder + QStringLiteral("AU%1.mov").arg(sound % 1'000'000, 6, 10, QLatin1Char('0'));
    clip_ = std::make_unique<CQTAudioWin>();
    if (!clip_->Create(this)) {
        clip_.reset();
        soundPlaying_ = false;
        return false;
    }
    // Anything but 0 from Play() is a failure. The clip window is dropped, and the false result
    // keeps onButtonDown() from setting the playing cursor.
    if (clip_->Play(path) != 0) {
        clip_.reset();
        return false;
    }
    // Set once the clip really plays: while this flag is true, moves are ignored and a click does
    // nothing but stop the clip.
    soundPlaying_ = true;
    return true;
}

void CGrfPictureWin::StopSound()
{
    if (stopping_)
        return;
    // The flag turns a nested call, made while the clip is being destroyed, into one that does
    // nothing, so clip_ is not reset a second time halfway through.
    stopping_ = true;
    soundPlaying_ = false;
    client_->unsetCursor();
    clip_.reset(); // finishes a clip that still plays
    stopping_ = false;
}

void CGrfPictureWin::onClipEnded()
{
    // The end of a clip stopped for another one arrives after the new one has started.
    if (clip_ && clip_->IsClipPlaying())
        return;
    // The clip window itself is kept; the next StopSound() removes it, at the latest in the
    // destructor.
    soundPlaying_ = false;
    client_->unsetCursor();
}

bool CGrfPictureWin::event(QEvent* e)
{
    if (e->type() == qm::MessageEvent::eventType()) {
        auto* message = static_cast<qm::MessageEvent*>(e);
        if (message->id() == qm::MM_MCINOTIFY) {
            // Both a clip that ran to its end and one that failed give the mouse back to the hot
            // spots. Other notify codes change nothing, but the message still counts as handled.
            if (message->wParam() == qm::MCI_NOTIFY_SUCCESSFUL ||
                message->wParam() == qm::MCI_NOTIFY_FAILURE)
                onClipEnded();
            message->setResult(0);
            return true;
        }
    }
    return CQMScrollWnd::event(e);
}
