/*
 * Shows either the welcome text or a scrolling grid of thumbnail cards, and sends a clicked card's
 * reference on to the main window. SetResults fills the slots, Layout gives them content
 * positions, and CreateVisibleThumbs then makes the cards near the view; the calls need that
 * order. scrollPos_ links content and widget positions, and the scroll bar is set from it.
 * Scrolling by bar or wheel ends in OnVScroll, which moves the existing cards and has the newly
 * near ones made. A click comes back as a message through event.
 */
#include "browse/timeframe/ui/CThumbView.h"

#include "data/reference/ReferenceList.h"
#include "data/rin/Rin.h"
#include "media/CMediaDisplayRef.h"
#include "media/ui/CThumbnail.h"
#include "media/ui/ThumbnailMaker.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppServices.h"
#include "ui/ArialFont.h"
#include "ui/CDib.h"
#include "ui/ScrollCodes.h"
#include "ui/UiKit.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

using namespace qm;
using namespace qm::timeframe;

namespace {

Q_LOGGING_CATEGORY(lcThumbView, "quillmark.timeframe", QtWarningMsg)

constexpr ColorRef kEraseColour = 0x0100001E; // PALETTEINDEX(30)

const char kWelcomeText[] =
    "Transport yourself through history and learn what was happening a year ago or a "
    "millennium ago!  Specify a single year or choose a time span from decade to millennium.  "
    "TIME FRAME searches the entire Quillmark Encyclopedia and delivers an array of items "
    "corresponding to the period selected. ";

QWidget* frameWindow()
{
    AppServices* app = appServices();
    return app ? app->GetBaseWindow() : nullptr;
}

} // namespace

CThumbView::CThumbView(QWidget* parent)
    : CQMScrollWnd(parent)
{
}

CThumbView::~CThumbView()
{
    ClearThumbs();
}

bool CThumbView::Create(QWidget* parent, const QRect& rect)
{
    setParent(parent);
    setObjectName(QStringLiteral("Thumbnail View"));
    setGeometry(rect);
    background_ = CDib::TryLoad(kBackgroundBitmap);
    bar_ = new QScrollBar(Qt::Vertical, this);
    bar_->setTracking(false);
    connect(bar_, &QAbstractSlider::actionTriggered, this, [this](int action) {
        // Dragging the box moves nothing until it is let go.
        const int code = scrollCodeOfAction(action);
        if (code < 0)
            return;
        OnVScroll(code);
        // Qt emits this signal before the bar's value changes, so setting the slider position here
        // replaces the bar's own step with the position OnVScroll chose.
        bar_->setSliderPosition(scrollPos_);
    });
    connect(bar_, &QAbstractSlider::sliderReleased, this,
            [this] { OnVScroll(kThumbPosition, bar_->sliderPosition()); });
    // The wheel over the bar scrolls by lines as over the grid, not the bar's own way.
    bar_->installEventFilter(this);
    SetScrollRange(0);
    show();
    return true;
}

bool CThumbView::HasScrollBar() const
{
    // isHidden asks about the bar itself; isVisible would also be false while a parent is hidden,
    // and Layout would then take the full width.
    return bar_ && !bar_->isHidden();
}

int CThumbView::ClientWidth() const
{
    return width() - (HasScrollBar() ? bar_->sizeHint().width() : 0);
}

// scrollPos_ has to be within the new range before the call, since the bar takes its value from
// it. The blocker keeps the bar from signalling these changes.
void CThumbView::SetScrollRange(int maximum)
{
    scrollMax_ = maximum;
    if (!bar_)
        return;
    const QSignalBlocker block(bar_);
    bar_->setRange(0, maximum);
    bar_->setPageStep(std::max(1, height() / 2));
    bar_->setSingleStep(kLineStep);
    bar_->setValue(scrollPos_);
    // As a window's own scroll bar: with nothing to scroll it is not shown.
    bar_->setVisible(maximum > 0);
}

// ---- Results and layout ---------------------------------------------------------------------

void CThumbView::SetResults(const CReferenceList& list)
{
    // The references in the slots come from the two lists, so the old slots are dropped before the
    // lists are replaced.
    media_.clear();
    articles_.clear();
    mediaList_ = std::make_unique<CReferenceList>();
    articleList_ = std::make_unique<CReferenceList>();
    list.CopyByType(mediaList_.get(), kMediaMask);
    list.CopyByType(articleList_.get(), kArticleMask);
    const SlotCounts counts = CapSlots(mediaList_->GetCount(), articleList_->GetCount());
    media_.resize(std::size_t(counts.media));
    articles_.resize(std::size_t(counts.articles));
    for (int i = 0; i < counts.media; ++i)
        media_[std::size_t(i)].reference = mediaList_->GetAt(i);
    for (int i = 0; i < counts.articles; ++i)
        articles_[std::size_t(i)].reference = articleList_->GetAt(i);
}

void CThumbView::Layout()
{
    // The cells take the width the scroll bar leaves; a layout that shows or hides the bar is
    // made again in the width that leaves. A second pass never changes the bar again: a
    // narrower grid is only taller, a wider one only shorter.
    for (int pass = 0; pass < 2; ++pass) {
        const bool hadBar = HasScrollBar();
        const GridLayout grid =
            LayoutGrid({int(media_.size()), int(articles_.size())}, ClientWidth(), height());
        for (std::size_t i = 0; i < media_.size(); ++i)
            media_[i].pos = grid.media[i];
        for (std::size_t i = 0; i < articles_.size(); ++i)
            articles_[i].pos = grid.articles[i];
        // A wider grid may have fewer rows; without this limit an old position could lie past the
        // new end.
        scrollPos_ = std::min(scrollPos_, grid.scrollMax);
        SetScrollRange(grid.scrollMax);
        if (HasScrollBar() == hadBar)
            break;
    }
}

// Makes the slot's card if it has none and create is set, otherwise moves an existing one when
// move is set. A slot at content y 350 with scrollPos_ 200 goes to y 150. When making fails the
// slot stays without a card, so a later pass near it tries again.
void CThumbView::PlaceThumb(Slot& slot, bool create, bool move, bool& waiting)
{
    const QPoint at(slot.pos.x(), slot.pos.y() - scrollPos_);
    if (!slot.thumb && create && slot.reference) {
        // waiting is shared by the whole pass, so the override cursor is pushed once, at the first
        // card made, and CreateVisibleThumbs pops it once.
        if (!waiting) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            waiting = true;
        }
        ThumbnailMaker& maker = maker_ ? *maker_ : applicationThumbnailMaker();
        std::unique_ptr<CThumbnail> thumb = maker.MakeThumbnail(*slot.reference);
        ++made_;
        if (thumb && thumb->CreateAt(this, at.x(), at.y())) {
            thumb->update();
            slot.thumb = std::move(thumb);
        }
    } else if (move && slot.thumb) {
        slot.thumb->move(at);
    }
}

// After Layout, move is true, because existing cards need their new positions. After a scroll it
// is false, because OnVScroll has already moved them.
void CThumbView::CreateVisibleThumbs(bool move)
{
    if (intro_) {
        intro_ = false;
        update();
    }
    bool waiting = false;
    const QSize client(ClientWidth(), height());
    const std::size_t n = std::max(media_.size(), articles_.size());
    for (std::size_t i = 0; i < n; ++i) {
        for (std::vector<Slot>* kind : {&media_, &articles_}) {
            if (i >= kind->size())
                continue;
            Slot& slot = (*kind)[i];
            PlaceThumb(slot, IsNearView(slot.pos, scrollPos_, client), move, waiting);
        }
    }
    // New child widgets are stacked above older ones and would cover the bar.
    if (bar_)
        bar_->raise();
    if (waiting)
        QApplication::restoreOverrideCursor();
}

// Drops the slots themselves, not just their cards, so the grid is empty until SetResults fills it
// again.
void CThumbView::ClearThumbs()
{
    media_.clear();
    articles_.clear();
}

void CThumbView::Reset()
{
    ClearThumbs();
    scrollPos_ = 0;
    lastDelta_ = 0;
    SetScrollRange(0);
    // repaint paints before it returns, where update would wait for the event loop.
    repaint();
}

void CThumbView::ShowIntro()
{
    intro_ = true;
    ClearThumbs();
    scrollPos_ = 0;
    SetScrollRange(0);
    update();
}

void CThumbView::OnVScroll(int code, int thumb)
{
    // A thumb position comes through ScrollTarget as given, so the lower bound is set here. From
    // 120 with a maximum of 130, a line down gives 130 and a delta of 10.
    const int target = std::max(0, ScrollTarget(code, scrollPos_, scrollMax_, height(), thumb));
    const int delta = target - scrollPos_;
    lastDelta_ = delta;
    scrollPos_ = target;
    if (bar_) {
        const QSignalBlocker block(bar_);
        bar_->setValue(scrollPos_);
    }
    if (delta == 0)
        return;
    // The thumbnails made so far move with the content; the background is painted again.
    for (std::vector<Slot>* kind : {&media_, &articles_})
        for (Slot& slot : *kind)
            if (slot.thumb)
                slot.thumb->move(slot.thumb->x(), slot.thumb->y() - delta);
    update();
    CreateVisibleThumbs(false);
}

// ---- Events ---------------------------------------------------------------------------------

void CThumbView::wheelEvent(QWheelEvent* e)
{
    // Each notch scrolls the desktop's wheel lines, one line step of the grid each; the cards
    // pass the wheel on unless they scroll their own text.
    const int lines = TakeWheelLines(*e);
    // Three lines are three steps of up to 25 pixels, each limited by the ends. lastDelta_ then
    // holds the last step, not the sum.
    for (int i = 0; i < std::abs(lines); ++i)
        OnVScroll(lines > 0 ? kLineUp : kLineDown);
    e->accept();
}

bool CThumbView::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == bar_ && e->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(e));
        return true;
    }
    return CQMScrollWnd::eventFilter(watched, e);
}

// A MessageEvent of any id ends here and does not reach the base class; QMM_THUMBCLICKED alone
// gets the result 1.
bool CThumbView::event(QEvent* e)
{
    if (e->type() != MessageEvent::eventType())
        return CQMScrollWnd::event(e);
    auto& message = static_cast<MessageEvent&>(*e);
    if (message.id() == QMM_THUMBCLICKED) {
        OnThumbClicked(message);
        message.setResult(1);
    }
    // A released thumbnail's copy of its reference is freed with the message.
    return true;
}

void CThumbView::OnThumbClicked(MessageEvent& message)
{
    std::unique_ptr<CReference> item = message.take<CReference>();
    if (!item)
        return;
    QWidget* frame = frameWindow();
    const std::uint32_t kind = item->GetMediaType();
    if (kind == MEDIA_MAP) {
        postMessage<CReference>(frame, QMM_OPENREFERENCE, kFeatureAtlas, std::move(item));
    } else if (kind == MEDIA_ARTICLE || kind == MEDIA_TABLE) {
        postMessage<CReference>(frame, QMM_OPENREFERENCE, kFeatureArticle, std::move(item));
    } else if ((kind & (kMediaMask | kMediaNoFile)) != 0 &&
               (kind & ~(kMediaMask | kMediaNoFile)) == 0) {
        // The display gets the media items that have slots, at most 100, in slot order, with the
        // clicked one passed beside them.
        CReferenceList list;
        for (const Slot& slot : media_) {
            // The title is filled in on the clone, so the slot's own reference keeps its empty
            // title.
            auto copy = slot.reference->Clone();
            if (copy->GetTitle().empty())
                copy->SetTitle("No Title");
            list.AddTail(std::move(copy));
        }
        auto display = std::make_unique<CMediaDisplayRef>(item.get(), &list, 0);
        postMessage<CMediaDisplayRef>(frame, QMM_SHOWMEDIALIST, kFeatureMedia, std::move(display));
    } else {
        uiKit().showErrorMessage(QStringLiteral("Bad Media Type in Topic ") +
                                 fromCp1252(item->GetLinkString()));
    }
}

void CThumbView::resizeEvent(QResizeEvent*)
{
    qCDebug(lcThumbView, " ** ** ** CThumbView::OnSize");
    if (bar_) {
        const int w = bar_->sizeHint().width();
        bar_->setGeometry(width() - w, 0, w, height());
        bar_->setPageStep(std::max(1, height() / 2));
    }
    // CreateVisibleThumbs ends the welcome view, so a resize must not call it while the text is
    // shown.
    if (!intro_) {
        Layout();
        CreateVisibleThumbs(true);
    }
}

void CThumbView::mousePressEvent(QMouseEvent*)
{
    // The main window closes the panel's drop-down lists.
    if (QWidget* parent = parentWidget()) {
        // The press carries position 0,0 and the left button, whatever was really pressed.
        // sendEvent delivers it before returning, so a local event is enough.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), QPointF(0, 0), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(parent, &press);
    }
}

void CThumbView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kitColor(kEraseColour));
    if (!intro_)
        return;
    // The corner picture belongs to the welcome view: behind the results it would stand still
    // while they scroll, showing between the cards of the first column.
    if (background_)
        background_->Draw(painter, 0, 0);
    DrawWelcome(painter);
}

void CThumbView::DrawWelcome(QPainter& painter)
{
    const QRect client(0, 0, ClientWidth(), height());
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    painter.setPen(Qt::black);

    painter.setFont(arialFont(17));
    const QString welcome = QStringLiteral("WELCOME TO");
    QRect r = painter.boundingRect(client, flags, welcome);
    r.translate(200, 0);
    painter.drawText(r, flags, welcome);

    painter.setFont(arialFont(80));
    const QString title = QStringLiteral("Time Frame");
    r = QRect(r.left(), r.top() + r.height() + 5, client.right() - r.left(), client.height());
    // Measured because a narrow view may wrap the title, which pushes the text below it further
    // down.
    const QRect titleRect = painter.boundingRect(r, flags, title);
    painter.drawText(r, flags, title);
    // The same title again, two pixels up and to the left in green, leaves the black one showing
    // as a shadow.
    painter.setPen(QColor(41, 140, 57));
    painter.drawText(r.translated(-2, -2), flags, title);

    painter.setPen(Qt::black);
    painter.setFont(arialFont(17));
    r = QRect(r.left(), r.top() + titleRect.height() + 20, client.right() - 15 - r.left(),
              client.height());
    painter.drawText(r, flags, QString::fromLatin1(kWelcomeText));
}
