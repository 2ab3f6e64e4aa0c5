/*
 * Runs the article pane: it clears the state between articles, turns scroll bar, key and wheel
 * input into OnVScroll calls and answers messages from other windows. Refresh is the hub. The
 * setters for selection, highlighter drag, marks and links change fields and then call it; it lays
 * the article out while laidOut_ is false, places thumbnails and note marks, paints page_ and asks
 * for a repaint. A change to those fields without a Refresh therefore stays invisible.
 * ResetArticle forgets everything about an article, while Relayout keeps the article and remembers
 * its top position for the next layout.
 */
#include "article/ui/CArticleTextWin.h"

#include "article/ArticleDoc.h"
#include "article/ArticleSection.h"
#include "article/ui/ArticleTextRange.h"
#include "data/reference/HitList.h"
#include "data/reference/Reference.h"
#include "media/MediaMessages.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/CDib.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <limits>
#include <string>
#include <tuple>

using namespace qm;

/// Pictures and thumbnails for the layout, made through the window.
class CArticleTextWin::Host : public LayoutHost {
public:
    explicit Host(CArticleTextWin& win)
        : win_(win)
    {
    }
    std::optional<PixelSize> pictureSize(std::span<const std::uint8_t> gif) override
    {
        const auto area = win_.doc_->GetInlinePictureArea();
        // The picture is identified by its distance from the start of the inline picture area, so
        // `gif` must be a view into that area; a span over a copy would give a meaningless offset.
        const auto offset = static_cast<std::uint32_t>(gif.data() - area.data());
        const CDib* dib = win_.picture(offset, static_cast<std::uint32_t>(gif.size()));
        if (!dib)
            return std::nullopt;
        return PixelSize{dib->GetWidth(), dib->GetHeight()};
    }
    std::optional<PixelSize> createThumbnail(int slot, std::uint32_t rin) override
    {
        if (!win_.thumbnailMaker_)
            return std::nullopt;
        QWidget* thumb = win_.thumbnailMaker_(rin, &win_);
        if (!thumb)
            return std::nullopt;
        // The thumbnail waits hidden and far down until the layout is done and positionThumbnails
        // runs. The slot in thumbs_ is what destroyThumbnails later deletes.
        thumb->move(0, 4000);
        thumb->hide();
        win_.thumbs_[static_cast<std::size_t>(slot)] = thumb;
        return PixelSize{thumb->width(), thumb->height()};
    }

private:
    CArticleTextWin& win_;
};

CArticleTextWin::CArticleTextWin(QWidget* parent, int fontSize)
    : CQMScrollWnd(parent)
    , fonts_(fontSize)
    , measurer_(fonts_)
    , host_(std::make_unique<Host>(*this))
    , fontSize_(fontSize)
{
    setObjectName(QStringLiteral("Article Text"));
    // Qt does not erase the background under this attribute, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true); // the hover cursor and the link's status text
    stickyNoteWin_ = new CStickyNoteWin;
    stickyNoteWin_->Create(this);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setRange(0, 100);
    // Qt emits actionTriggered after moving the slider position but before taking it over as the
    // value, so the handler can still correct it. The requested position is read first, OnVScroll
    // decides where the text really goes, and the slider is then set to scrollPos_, so the bar
    // shows the place reached and not the one asked for.
    connect(scrollBar_, &QScrollBar::actionTriggered, this, [this](int action) {
        const int pos = scrollBar_->sliderPosition();
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            OnVScroll(kLineUp);
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            OnVScroll(kLineDown);
            break;
        case QAbstractSlider::SliderPageStepSub:
            OnVScroll(kPageUp);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            OnVScroll(kPageDown);
            break;
        case QAbstractSlider::SliderMove:
            OnVScroll(kThumbTrack, pos);
            break;
        default:
            return;
        }
        scrollBar_->setSliderPosition(scrollPos_);
    });
    // Runs before a frame or document is set: postStatusClear does nothing without a frame, and
    // firstResetDone_ makes this first call leave the scroll bar's value alone.
    ResetArticle();
    SetCaptionViewMaker({});
}

CArticleTextWin::~CArticleTextWin()
{
    StopSound();
    caption_.reset();
    // The thumbnails are deleted while the pane still exists; each leaves its parent's child list
    // as it goes, so the QWidget destructor does not delete it again.
    destroyThumbnails();
}

LayoutHost* CArticleTextWin::layoutHost() const
{
    return host_.get();
}

int CArticleTextWin::ClientWidth() const
{
    return std::max(0, width() - GetVScrollWidth());
}

int CArticleTextWin::ClientHeight() const
{
    return height();
}

void CArticleTextWin::postStatusClear()
{
    if (frame_)
        postMessage(frame_, QMM_SETSTATUSTEXT);
}

void CArticleTextWin::destroyThumbnails()
{
    for (auto& thumb : thumbs_) {
        delete thumb;
        // Clearing the slot makes a second call harmless, as happens when the pane is destroyed
        // after a reset.
        thumb = nullptr;
    }
}

void CArticleTextWin::ResetArticle()
{
    laidOut_ = false;
    savedSection_ = 0;
    savedOffset_ = 0;
    savedLinesBelow_ = 0;
    destroyThumbnails();
    layout_.reset();
    // Cached pictures are keyed by their offset in the document's picture area, and the same
    // offset means another picture in the next article.
    pictures_.clear();
    scrollPos_ = shownScrollPos_ = 0;
    topLine_ = 0;
    if (firstResetDone_) {
        const QSignalBlocker block(scrollBar_);
        scrollBar_->setValue(0);
    }
    firstResetDone_ = true;
    scrollByProgram_ = false;
    leadPictureRect_ = QRect();
    goToFirstHit_ = true;
    keepTopForHit_ = false;
    foundLine_ = -1;
    links_.clear();
    linkRects_.clear();
    linkRectLink_.clear();
    selAnchor_ = selFocus_ = hlAnchor_ = hlFocus_ = TextPos{};
    selectionShown_ = allSelected_ = highlighting_ = eraseHighlight_ = false;
    wheelRemainder_ = 0;
    marks_.clear();
    FreeNoteMarks();
    selecting_ = draggingSelection_ = false;
    if (highlighterOn_)
        ToggleHighlighter(); // off for every article; the article window switches it on again
    hasHighlights_ = false;
    // Arms the opening sound for the next article; Refresh plays it once a visible line has been
    // recorded in autoPlayLine_.
    autoPlayPending_ = true;
    autoPlayLine_ = -1;
    StopSound();
    contentUnavailable_ = false;
    postStatusClear();
}

void CArticleTextWin::Relayout(bool goToFirstHit)
{
    // The place must be read before the lines are dropped. When there is no line at topLine_, the
    // place saved earlier stays, so a second call before the next layout does not overwrite it.
    if (topLine_ < layout_.lineCount()) {
        const TextTop top = TopPosition();
        savedSection_ = top.section;
        savedOffset_ = top.offset;
        savedLinesBelow_ = top.linesBelow;
    }
    laidOut_ = false;
    layout_.prepareRelayout();
    topLine_ = 0;
    scrollByProgram_ = false;
    goToFirstHit_ = goToFirstHit;
    keepTopForHit_ = goToFirstHit;
    foundLine_ = -1;
    links_.clear();
    // Laying out the same article again, for instance in another font size, must not start its
    // opening sound again.
    autoPlayPending_ = false;
    autoPlayLine_ = -1;
    postStatusClear();
}

void CArticleTextWin::SetFontSize(int size)
{
    fonts_.create(size);
}

void CArticleTextWin::SetSelection(TextPos anchor, TextPos focus)
{
    selAnchor_ = anchor;
    selFocus_ = focus;
    // A selection shows only when both ends name a section; one unset end hides it. Clearing
    // allSelected_ makes the next SelectAll select instead of clear.
    selectionShown_ = anchor.isSet() && focus.isSet();
    allSelected_ = false;
    Refresh();
}

void CArticleTextWin::ClearSelection()
{
    selAnchor_ = selFocus_ = TextPos{};
    selectionShown_ = allSelected_ = false;
    Refresh();
}

void CArticleTextWin::SelectAll()
{
    if (allSelected_) {
        ClearSelection();
        return;
    }
    if (!doc_ || !doc_->IsLoaded())
        return;
    // The first layout has to run before layOutAll adds the remaining sections, and only then does
    // the line count cover the whole article.
    if (!laidOut_)
        Refresh();
    layOutAll();
    const int count = layout_.lineCount();
    int first = 0;
    while (first < count && !(isTextLike(line(first).kind) && line(first).length > 0))
        ++first;
    int last = count - 1;
    while (last >= 0 && !(isTextLike(line(last).kind) && line(last).length > 0))
        --last;
    if (first >= count || last < 0)
        return; // no text to select
    allSelected_ = true;
    const TextLine& head = line(first);
    const auto headSection = doc_->GetSection(head.section);
    const int headEnd = static_cast<int>(head.offset + head.length);
    // The anchor is the word at character 0 of the first text line's section, with the end of that
    // line as the limit: a line at offset 0 with 40 characters gives the limit 40. A missing
    // section counts as empty text.
    selAnchor_ =
        wordAt(headSection ? headSection->GetText() : std::string_view(), head.section, 0, headEnd);
    // The focus ends on the last character of the last line's section.
    const int lastSection = line(count - 1).section;
    const auto tail = doc_->GetSection(lastSection);
    const std::string_view tailText = tail ? tail->GetText() : std::string_view();
    // A section of 120 characters puts the focus at 119 with the limit 120; for an empty one
    // std::max keeps it at 0 instead of -1.
    const int end = std::max(static_cast<int>(tailText.size()) - 1, 0);
    selFocus_ = wordAt(tailText, lastSection, end, static_cast<int>(tailText.size()));
    selectionShown_ = true;
    Refresh();
}

void CArticleTextWin::SetHighlighterDrag(TextPos anchor, TextPos focus, bool erase)
{
    hlAnchor_ = anchor;
    hlFocus_ = focus;
    highlighting_ = anchor.isSet() && focus.isSet();
    eraseHighlight_ = erase;
    Refresh();
}

void CArticleTextWin::SetStoredHighlights(std::vector<CStoredHilite> marks)
{
    marks_ = std::move(marks);
    Refresh();
}

void CArticleTextWin::SetLinks(std::vector<LinkRecord> links)
{
    links_ = std::move(links);
    Refresh();
}

void CArticleTextWin::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int bar = GetVScrollWidth();
    // The bar takes the right edge and the text the rest: at a width of 600 with a bar of 16, the
    // bar starts at 584 and the layout gets 584.
    scrollBar_->setGeometry(width() - bar, 0, bar, height());
    OnSize(ClientWidth());
}

void CArticleTextWin::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Refresh();
}

void CArticleTextWin::keyPressEvent(QKeyEvent* event)
{
    // These shortcuts return early and skip the Refresh at the end, which serves the scrolling
    // keys; SelectAll repaints by itself.
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        return;
    }
    if (event->key() == Qt::Key_N && (event->modifiers() & Qt::ControlModifier)) {
        FindNext();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        if (pointing_.copy)
            pointing_.copy();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
        OnVScroll(kLineUp);
        break;
    case Qt::Key_Down:
        OnVScroll(kLineDown);
        break;
    case Qt::Key_PageUp:
        OnVScroll(kPageUp);
        break;
    case Qt::Key_PageDown:
        OnVScroll(kPageDown);
        break;
    case Qt::Key_Home:
        OnVScroll(kThumbTrack, 0);
        break;
    case Qt::Key_End:
        layOutAll(); // the end of the article, not of what is laid out so far
        OnVScroll(kThumbTrack, std::numeric_limits<int>::max());
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    Refresh();
}

void CArticleTextWin::wheelEvent(QWheelEvent* event)
{
    // Each notch (120 eighths of a degree) scrolls the desktop's wheel lines, one line step
    // of the scroll bar each; a fine-grained wheel adds up to notches.
    wheelRemainder_ += event->angleDelta().y();
    // Division rounds toward zero, so the remainder keeps its sign. Three events of 50 add up to
    // 150: one notch is taken and 30 stays for later. With three wheel lines per notch that makes
    // three line steps, and -150 gives the same downward with -30 left.
    const int notches = wheelRemainder_ / 120;
    wheelRemainder_ -= notches * 120;
    const int lines = std::abs(notches) * QApplication::wheelScrollLines();
    for (int i = 0; i < lines; ++i)
        OnVScroll(notches > 0 ? kLineUp : kLineDown);
    event->accept();
    if (lines > 0)
        Refresh();
}

void CArticleTextWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The page spans only the client width and is null before the first Refresh, so the fill
    // covers what the image leaves bare.
    painter.fillRect(rect(), GetBkColor());
    if (!page_.isNull())
        painter.drawImage(0, 0, page_);
}

void CArticleTextWin::Refresh()
{
    // Lets idle layout try the content folder again after a pause.
    contentUnavailable_ = false;
    // A Refresh that arrives during a layout returns here, so it neither starts a second layout
    // nor paints half-built lines.
    if (layoutInProgress_)
        return;
    // At least 1 x 1, because a QImage without width or height is null and could not be painted
    // on.
    const QSize size(std::max(ClientWidth(), 1), std::max(ClientHeight(), 1));
    if (page_.size() != size)
        page_ = QImage(size, QImage::Format_RGB32);
    page_.fill(GetBkColor());
    if (!doc_ || !doc_->IsLoaded()) {
        update();
        return;
    }
    // Link and lead picture rectangles belong to one painted page; they are emptied first so that
    // hit tests do not find places from the previous view.
    linkRects_.clear();
    linkRectLink_.clear();
    leadPictureRect_ = QRect();
    const CHitList* hits = doc_->GetHitList();
    // Settled before firstLayout: the wish to start at a hit survives only when the document has a
    // hit list with entries.
    goToFirstHit_ = goToFirstHit_ && hits && hits->GetCount() > 0;
    if (!laidOut_)
        firstLayout();
    positionThumbnails();
    PositionNoteMarks();
    paintPage();
    update();

    if (autoPlayPending_ && autoPlayLine_ >= 0) {
        const int i = topLine_ + autoPlayLine_;
        if (i < layout_.lineCount() && autoPlay_)
            autoPlay_(doc_->GetMediaRin(static_cast<int>(line(i).offset)), autoPlayLine_);
        autoPlayPending_ = false;
        autoPlayLine_ = -1;
    }
}

// The services the article window and the media send as messages.
bool CArticleTextWin::event(QEvent* e)
{
    // Commands that leave the switch by break answer 1, while cases with a result of their own
    // return directly. Unknown messages go to the base class with no result set here. The take
    // calls hand the message's object over to the handler.
    if (e->type() == MessageEvent::eventType()) {
        auto* message = static_cast<MessageEvent*>(e);
        switch (message->id()) {
        case QMM_FINDNEXT:
            FindNext();
            break;
        case QMM_TOGGLEHIGHLIGHTER:
            ToggleHighlighter();
            break;
        case QMM_CLEARARTICLEHIGHLIGHTS:
            ClearArticleHighlights();
            break;
        case QMM_CLEARALLHIGHLIGHTS:
            ClearAllHighlights();
            break;
        case QMM_THUMBCLICKED:
            message->setResult(OnThumbClicked(message->take<CReference>()));
            return true;
        case MM_MCINOTIFY:
            OnMciNotify();
            message->setResult(0);
            return true;
        case QMM_NOTERESULT:
            OnNoteResult(static_cast<int>(message->wParam()), message->take<NotePositions>());
            message->setResult(0);
            return true;
        case QMM_NOTECHANGED:
            OnNoteChanged(static_cast<std::uint32_t>(message->lParam()));
            message->setResult(0);
            return true;
        case QMM_PLACESTICKYNOTE:
            PlaceStickyNote();
            break;
        case QMM_PRINTARTICLETEXT:
            PrintArticleText(static_cast<int>(message->lParam()));
            message->setResult(0);
            return true;
        default:
            return CQMScrollWnd::event(e);
        }
        message->setResult(1);
        return true;
    }
    return CQMScrollWnd::event(e);
}
