#include "article/ui/CArticleTextWin.h"

#include "article/ArticleDoc.h"
#include "article/ArticleSection.h"
#include "data/reference/HitList.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/CDib.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <climits>
#include <string>
#include <tuple>

using namespace qm;

namespace {

constexpr int kMaxLinkRecords = 1000;

} // namespace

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
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setRange(0, 100);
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
    ResetArticle();
}

CArticleTextWin::~CArticleTextWin()
{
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
        thumb = nullptr;
    }
}

void CArticleTextWin::ResetArticle()
{
    laidOut_ = false;
    savedSection_ = 0;
    savedOffset_ = 0;
    destroyThumbnails();
    layout_.reset();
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
    links_.clear();
    linkRects_.clear();
    linkRectLink_.clear();
    selAnchor_ = selFocus_ = hlAnchor_ = hlFocus_ = TextPos{};
    selectionShown_ = highlighting_ = eraseHighlight_ = false;
    marks_.clear();
    autoPlayPending_ = true;
    autoPlayLine_ = -1;
    StopSound();
    contentUnavailable_ = false;
    postStatusClear();
}

void CArticleTextWin::Relayout(bool goToFirstHit)
{
    laidOut_ = false;
    if (topLine_ < layout_.lineCount()) {
        savedSection_ = line(topLine_).section;
        savedOffset_ = line(topLine_).offset;
    }
    layout_.prepareRelayout();
    topLine_ = 0;
    scrollByProgram_ = false;
    goToFirstHit_ = goToFirstHit;
    links_.clear();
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
    selectionShown_ = anchor.isSet() && focus.isSet();
    Refresh();
}

std::string CArticleTextWin::GetSelectedText() const
{
    if (!selectionShown_ || !doc_ || !doc_->IsLoaded())
        return {};
    TextPos from = selAnchor_;
    TextPos to = selFocus_;
    if (std::tie(to.section, to.offset) < std::tie(from.section, from.offset))
        std::swap(from, to);
    std::string text;
    for (int i = from.section; i <= to.section; ++i) {
        const auto section = doc_->GetSection(i);
        if (!section)
            break;
        const std::string_view body = section->GetText();
        const std::size_t start =
            i == from.section ? std::min<std::size_t>(std::max(from.offset, 0), body.size()) : 0;
        const std::size_t end = i == to.section
                                    ? std::min<std::size_t>(std::max(to.offset, 0), body.size())
                                    : body.size();
        if (i != from.section)
            text += "\r\n";
        if (end > start)
            text += body.substr(start, end - start);
    }
    return text;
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

void CArticleTextWin::buildLinkTable()
{
    links_.clear();
    const auto targets = doc_->GetLinkTargets();
    for (int k = 0; k < doc_->GetLinkCount(); ++k) {
        const auto* entry = doc_->GetLinkEntry(static_cast<std::uint16_t>(k));
        if (!entry)
            break;
        const bool timeFrame =
            targets && entry->target >= 0 &&
            static_cast<std::size_t>(entry->target) < targets->size() &&
            (*targets)[static_cast<std::size_t>(entry->target)].starts_with("tf:");
        for (int a = 0; a < entry->anchorCount; ++a) {
            const auto* anchor =
                doc_->GetAnchor(static_cast<std::uint16_t>(entry->firstAnchor + a));
            if (!anchor || anchor->isInTable())
                continue;
            if (static_cast<int>(links_.size()) == kMaxLinkRecords)
                return;
            links_.push_back({anchor->section(), anchor->start(), anchor->length(), k, timeFrame});
        }
    }
}

void CArticleTextWin::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int bar = GetVScrollWidth();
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
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    Refresh();
}

void CArticleTextWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), GetBkColor());
    if (!page_.isNull())
        painter.drawImage(0, 0, page_);
}

void CArticleTextWin::Refresh()
{
    contentUnavailable_ = false;
    if (layoutInProgress_)
        return;
    const QSize size(std::max(ClientWidth(), 1), std::max(ClientHeight(), 1));
    if (page_.size() != size)
        page_ = QImage(size, QImage::Format_RGB32);
    page_.fill(GetBkColor());
    if (!doc_ || !doc_->IsLoaded()) {
        update();
        return;
    }
    linkRects_.clear();
    linkRectLink_.clear();
    leadPictureRect_ = QRect();
    const CHitList* hits = doc_->GetHitList();
    goToFirstHit_ = goToFirstHit_ && hits && hits->GetCount() > 0;
    if (!laidOut_)
        firstLayout();
    positionThumbnails();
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
