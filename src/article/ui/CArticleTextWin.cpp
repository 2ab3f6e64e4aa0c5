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

const QColor kCream(255, 255, 231);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);
const QColor kLavender(218, 200, 230);

constexpr int kMaxLinkRects = 100;
constexpr int kMaxLinkRecords = 1000;

/// The whole-word bounds of a selection or highlighter drag.
struct Range {
    int startSection = 0;
    int startOffset = 0;
    int endSection = 0;
    int endOffset = 0;
};

Range normalise(const TextPos& anchor, const TextPos& focus)
{
    Range r;
    r.startSection = std::min(anchor.section, focus.section);
    r.endSection = std::max(anchor.section, focus.section);
    const bool focusFirst = anchor.section > focus.section ||
                            (anchor.section == focus.section && anchor.wordStart >= focus.wordStart);
    r.startOffset = focusFirst ? focus.wordStart : anchor.wordStart;
    const bool focusLast = focus.section > anchor.section ||
                           (focus.section == anchor.section && focus.wordEnd >= anchor.wordEnd);
    r.endOffset = focusLast ? focus.wordEnd : anchor.wordEnd;
    return r;
}

bool isWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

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
        const bool timeFrame = targets && entry->target >= 0 &&
                               static_cast<std::size_t>(entry->target) < targets->size() &&
                               (*targets)[static_cast<std::size_t>(entry->target)].starts_with("tf:");
        for (int a = 0; a < entry->anchorCount; ++a) {
            const auto* anchor = doc_->GetAnchor(static_cast<std::uint16_t>(entry->firstAnchor + a));
            if (!anchor || anchor->isInTable())
                continue;
            if (static_cast<int>(links_.size()) == kMaxLinkRecords)
                return;
            links_.push_back({anchor->section(), anchor->start(), anchor->length(), k, timeFrame});
        }
    }
}

void CArticleTextWin::LayOutArticle(bool layOutSections, bool restoreTop, int sectionLimit)
{
    if (!doc_ || !doc_->IsLoaded())
        return;
    layoutInProgress_ = true;
    const int width = ArticleLayout::layoutWidth(ClientWidth());
    const int fontHeight = measurer_.fontLineHeight();
    lineHeight_ = fontHeight < 18 ? kMinLineHeight : fontHeight;
    const int oldPos = scrollBar_->value();
    const int oldMax = scrollBar_->maximum();

    if (layOutSections) {
        const int count = doc_->GetSectionCount();
        int target = sectionLimit == -1   ? 7
                     : sectionLimit == -2 ? layout_.sectionsLaidOut() + 1
                                          : sectionLimit;
        target = std::min(target, count);
        if (layout_.sectionsLaidOut() == 0)
            buildLinkTable();
        layout_.layOutSections(*doc_, target, width, measurer_, host_.get());
        laidOut_ = true;
    }

    const int h = layout_.lineCount() * lineHeight_;
    const int v = ClientHeight() / lineHeight_;
    {
        const QSignalBlocker block(scrollBar_);
        scrollBar_->setRange(0, v * lineHeight_ < h ? h - v * lineHeight_ : h);
        scrollBar_->setSingleStep(lineHeight_);
        scrollBar_->setPageStep(std::max(1, v * lineHeight_));
    }

    const int count = layout_.lineCount();
    if (sectionLimit == -2) {
        positionThumbnails();
        (void)oldPos;
    } else if (oldMax > 0) {
        int target = 0;
        if (layOutSections && goToFirstHit_) {
            target = std::max(layout_.firstHitLine(), 0) - v / 4;
            target = std::max(std::min(target, count - v), 0);
            if (target < count && line(target).kind == kLinePicture && line(target).paragraph == 0)
                target = 0;
            shownScrollPos_ = scrollPos_ = topLine_ = 0;
        } else if (restoreTop) {
            target = 0;
            for (int i = 0; i < count; ++i) {
                if (line(i).section == savedSection_ && line(i).offset >= savedOffset_) {
                    target = std::max(std::min(i, count - v), 0);
                    break;
                }
            }
            shownScrollPos_ = scrollPos_ = topLine_ = 0;
        }
        scrollByProgram_ = true;
        OnVScroll(kThumbTrack, target * lineHeight_);
    }
    busy_ = false;
    layoutInProgress_ = false;
}

void CArticleTextWin::OnVScroll(ScrollCode code, int pos)
{
    const int lh = lineHeight_;
    const int v = ClientHeight() / lh;
    const int page = v * lh;
    const int count = layout_.lineCount();
    if (!scrollByProgram_) {
        StopSound();
        if (!hasFocus())
            setFocus();
    }
    const int max = scrollBar_->maximum();
    if (v < count || code == kThumbTrack) {
        const int before = scrollPos_;
        switch (code) {
        case kLineUp: {
            scrollPos_ -= std::min(lh, scrollPos_);
            if (scrollPos_ != shownScrollPos_)
                topLine_ = std::max(topLine_ - 1, 0);
            break;
        }
        case kLineDown: {
            scrollPos_ += std::max(0, max < scrollPos_ + lh ? max - scrollPos_ : lh);
            if (scrollPos_ != before)
                ++topLine_;
            break;
        }
        case kPageUp: {
            const int step = scrollPos_ <= page ? scrollPos_ : page;
            scrollPos_ -= step;
            if (scrollPos_ != before)
                topLine_ = std::max(topLine_ - step / lh, 0);
            break;
        }
        case kPageDown: {
            const int step = std::max(0, max <= scrollPos_ + page ? max - scrollPos_ : page);
            scrollPos_ += step;
            if (scrollPos_ != before)
                topLine_ += step / lh;
            break;
        }
        case kThumbPosition:
        case kThumbTrack:
            topLine_ = static_cast<int>(static_cast<unsigned>(std::max(pos, 0)) /
                                        static_cast<unsigned>(lh));
            topLine_ = std::max(std::min(topLine_, count - v), 0);
            if (count <= v)
                topLine_ = 0;
            break;
        }
        scrollPos_ = topLine_ * lh;
        moveBy(scrollPos_ - shownScrollPos_);
        const QSignalBlocker block(scrollBar_);
        scrollBar_->setValue(scrollPos_);
    }
    if (!scrollByProgram_ && count > 0) {
        const int probe = topLine_ + v >= count ? count - 1 : topLine_ + v / 4;
        postMessage(parentWidget(), QMM_OUTLINESELECT, 0, sectionOfLine(probe));
    }
    scrollByProgram_ = false;
}

void CArticleTextWin::moveBy(int delta)
{
    if (delta == 0)
        return;
    shownScrollPos_ += delta;
    if (!layoutInProgress_)
        Refresh();
}

int CArticleTextWin::sectionOfLine(int i) const
{
    return i >= 0 && i < layout_.lineCount() ? line(i).section : 0;
}

void CArticleTextWin::GoToItem(int kind, long value)
{
    StopSound();
    if (!doc_ || !doc_->IsLoaded())
        return;
    const int v = ClientHeight() / lineHeight_;
    const int sections = doc_->GetSectionCount();
    auto layOutTo = [&](int n) {
        if (layout_.sectionsLaidOut() < n) {
            scrollByProgram_ = true;
            LayOutArticle(true, false, n);
        }
    };
    int inTextBefore = 0;
    if (kind == kItemMedia) {
        for (long i = 0; i <= value; ++i) {
            const auto* entry = doc_->GetMediaEntry(static_cast<std::uint16_t>(i));
            if (entry && entry->isInTextMedia())
                ++inTextBefore;
        }
    }
    if (kind == kItemSection)
        layOutTo(std::min(static_cast<int>(value) + 5, sections));

    auto find = [&]() -> int {
        int mediaIcons = 0;
        for (int i = 0; i < layout_.lineCount(); ++i) {
            const TextLine& rec = line(i);
            switch (kind) {
            case kItemSection:
                if (rec.section == value)
                    return i;
                break;
            case kItemMedia:
                if ((rec.kind == kLineThumbLeft || rec.kind == kLineThumbRight) &&
                    rec.thumb == value - inTextBefore)
                    return i;
                break;
            case kItemTable:
                if (rec.kind == kLineTableIcon && rec.offset == static_cast<std::uint32_t>(value))
                    return i;
                break;
            case kItemTimeFrame:
                if (rec.kind == kLineTimeFrameIcon && rec.offset == static_cast<std::uint32_t>(value))
                    return i;
                break;
            case kItemInTextMedia:
                if (rec.kind == kLineMediaIcon) {
                    const auto media = layout_.inTextMedia();
                    if (rec.offset == static_cast<std::uint32_t>(value) ||
                        (static_cast<std::size_t>(mediaIcons) < media.size() &&
                         media[static_cast<std::size_t>(mediaIcons)] ==
                             static_cast<std::uint32_t>(value)))
                        return i;
                    ++mediaIcons;
                }
                break;
            default:
                return -1;
            }
        }
        return -1;
    };
    int target = find();
    while (target < 0 && layout_.sectionsLaidOut() < sections) {
        layOutTo(std::min(layout_.sectionsLaidOut() + 10, sections));
        target = find();
    }
    if (target < 0)
        target = 0;
    layOutTo(std::min(sectionOfLine(target) + 5, sections));
    target = std::max(target - v / 4, 0);
    if (target < layout_.lineCount() && line(target).kind == kLinePicture &&
        line(target).paragraph == 0)
        target = 0;
    target = std::max(std::min(target, layout_.lineCount() - v), 0);
    scrollByProgram_ = true;
    OnVScroll(kThumbTrack, target * lineHeight_);
    Refresh();
}

bool CArticleTextWin::LayOutNextSection(int idleCount)
{
    if (!doc_ || !doc_->IsLoaded())
        return false;
    if (layout_.sectionsLaidOut() >= doc_->GetSectionCount())
        return false;
    if (contentUnavailable_ || soundPlaying_)
        return true;
    if (contentAvailable_ && !contentAvailable_()) {
        contentUnavailable_ = true;
        return true;
    }
    if (idleCount % 10 == 5) {
        const int before = layout_.lineCount();
        LayOutArticle(true, false, -2);
        if (before < topLine_ + ClientHeight() / lineHeight_ + 1)
            Refresh();
    }
    return true;
}

void CArticleTextWin::OnSize(int width)
{
    if (previousWidth_ != 0 && topLine_ < layout_.lineCount()) {
        savedSection_ = line(topLine_).section;
        savedOffset_ = line(topLine_).offset;
    }
    if (width != previousWidth_ && width != 0)
        Relayout(false);
    else if (width != 0)
        LayOutArticle(false, true, savedSection_);
    previousWidth_ = width;
    Refresh();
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

void CArticleTextWin::firstLayout()
{
    const int n = doc_->GetSectionCount();
    if (n < 8 && savedSection_ == 0)
        LayOutArticle(true, !goToFirstHit_, 10000);
    else if (goToFirstHit_)
        LayOutArticle(true, false, doc_->GetFirstHitSection() + 7);
    else
        LayOutArticle(true, true, savedSection_ + 7);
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

void CArticleTextWin::positionThumbnails()
{
    if (layout_.thumbnailCount() <= 0)
        return;
    const int count = layout_.lineCount();
    for (int i = 0; i < count; ++i) {
        const TextLine& rec = line(i);
        if (rec.kind != kLineThumbLeft && rec.kind != kLineThumbRight)
            continue;
        QWidget* thumb = thumbs_[rec.thumb];
        if (!thumb)
            continue;
        const int h = thumb->height();
        const int w = thumb->width();
        if (h < 0 || h > 300)
            break;
        const int y = (i - topLine_) * lineHeight_;
        const int x = rec.kind == kLineThumbLeft ? 0 : std::max(ClientWidth(), 300) - w - 7;
        thumb->setGeometry(x, y, w, h);
        thumb->setVisible(y + h > 0 && y < ClientHeight());
        i += h / lineHeight_ + 1;
        if ((i + 1 < count && line(i + 1).kind == kLineThumbLeft) ||
            (i < count && line(i).kind == kLineThumbRight))
            --i;
    }
}

void CArticleTextWin::paintPage()
{
    QPainter p(&page_);
    const int count = std::min(layout_.lineCount(), ClientHeight() / lineHeight_);
    std::unique_ptr<CArticleSection> section;
    for (int v = 0; v < count; ++v) {
        const int i = topLine_ + v;
        if (i >= layout_.lineCount())
            break;
        const TextLine& rec = line(i);
        const int y = v * lineHeight_;
        if (!section || section->GetIndex() != rec.section)
            section = doc_->GetSection(rec.section);
        if (!section)
            continue;
        if (isTextLike(rec.kind)) {
            addLinkRects(p, i, y, *section);
            drawTextLine(p, i, y, *section);
        } else if (rec.kind == kLinePicture) {
            drawPicture(p, i, y);
            v += std::max(0, rec.blockLines - rec.lineInBlock - 1);
        } else {
            DrawIconLine(p, i);
        }
    }
}

int CArticleTextWin::widthOf(const CArticleSection& section, int from, int to) const
{
    const std::string_view text = section.GetText();
    from = std::clamp(from, 0, static_cast<int>(text.size()));
    to = std::clamp(to, from, static_cast<int>(text.size()));
    return fonts_.width(kFontPlain, text.substr(static_cast<std::size_t>(from),
                                                static_cast<std::size_t>(to - from)));
}

void CArticleTextWin::addLinkRects(QPainter&, int i, int y, const CArticleSection& section)
{
    const TextLine& rec = line(i);
    const int off = static_cast<int>(rec.offset);
    const int end = off + static_cast<int>(rec.length);
    for (std::size_t k = 0; k < links_.size(); ++k) {
        const LinkRecord& link = links_[k];
        if (link.section != rec.section)
            continue;
        const int ls = link.start;
        const int le = link.start + link.length;
        QRect r;
        if (off <= ls && ls <= end) {
            const int left = rec.x + widthOf(section, off, ls);
            const int w = end < le ? widthOf(section, ls, end) : widthOf(section, ls, le);
            r = QRect(QPoint(left, y), QPoint(left + w, y + lineHeight_));
        } else if (ls < off && off < le && le <= end) {
            r = QRect(QPoint(rec.x, y), QPoint(rec.x + widthOf(section, off, le), y + lineHeight_));
        } else {
            continue;
        }
        if (static_cast<int>(linkRects_.size()) < kMaxLinkRects) {
            linkRects_.push_back(r);
            linkRectLink_.push_back(static_cast<int>(k));
        }
    }
}

void CArticleTextWin::drawTextLine(QPainter& p, int i, int y, const CArticleSection& section)
{
    if (i > 0 && isIconLine(line(i - 1).kind))
        return;
    if (line(i).length == 0)
        return;
    drawPass(p, Pass::Plain, i, y, section);
    drawPass(p, Pass::Links, i, y, section);
    drawPass(p, Pass::Highlights, i, y, section);
    if (highlighting_)
        drawPass(p, Pass::HighlighterDrag, i, y, section);
    if (selectionShown_)
        drawPass(p, Pass::Selection, i, y, section);
}

std::vector<CArticleTextWin::Span> CArticleTextWin::passSpans(Pass pass, const TextLine& rec,
                                                              int lineEnd) const
{
    std::vector<Span> spans;
    const int s = rec.section;
    auto addRange = [&](const TextPos& anchor, const TextPos& focus) {
        if (!anchor.isSet() || !focus.isSet())
            return;
        const Range r = normalise(anchor, focus);
        if (s < r.startSection || s > r.endSection)
            return;
        spans.push_back({s == r.startSection ? r.startOffset : 0,
                         s == r.endSection ? r.endOffset + 1 : INT_MAX});
    };
    switch (pass) {
    case Pass::Plain:
        if (const CHitList* hits = doc_->GetHitList()) {
            for (int h = rec.firstHit; h < hits->GetCount(); ++h) {
                const CHitLocation* hit = hits->GetAt(static_cast<std::uint32_t>(h));
                if (static_cast<int>(hit->GetParagraph()) != s)
                    break;
                spans.push_back({static_cast<int>(hit->GetStart()),
                                 static_cast<int>(hit->GetStart() + hit->GetLength())});
            }
        }
        break;
    case Pass::Links:
        for (const LinkRecord& link : links_) {
            if (link.section == s && !link.isTimeFrame)
                spans.push_back({link.start, link.start + link.length});
        }
        break;
    case Pass::Highlights:
        for (const CStoredHilite& mark : marks_) {
            if (mark.section == s)
                spans.push_back({mark.start, mark.start + mark.length + 1});
        }
        break;
    case Pass::HighlighterDrag:
        addRange(hlAnchor_, hlFocus_);
        break;
    case Pass::Selection:
        addRange(selAnchor_, selFocus_);
        break;
    }
    if (pass != Pass::Plain && pass != Pass::Links) {
        for (Span& span : spans)
            span.end = std::min(span.end, lineEnd);
    }
    std::erase_if(spans, [](const Span& span) { return span.end <= span.start; });
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    // Overlapping ranges are one range.
    std::vector<Span> merged;
    for (const Span& span : spans) {
        if (!merged.empty() && span.start <= merged.back().end)
            merged.back().end = std::max(merged.back().end, span.end);
        else
            merged.push_back(span);
    }
    return merged;
}

void CArticleTextWin::drawPass(QPainter& p, Pass pass, int i, int y, const CArticleSection& section)
{
    const TextLine& rec = line(i);
    const std::string_view text = section.GetText();
    const int lineStart = static_cast<int>(std::min<std::size_t>(rec.offset, text.size()));
    const int lineEnd = static_cast<int>(std::min<std::size_t>(rec.offset + rec.length, text.size()));
    int bareEnd = lineEnd; // without the trailing carriage returns and line feeds
    while (bareEnd > lineStart && (text[static_cast<std::size_t>(bareEnd - 1)] == '\r' ||
                                   text[static_cast<std::size_t>(bareEnd - 1)] == '\n'))
        --bareEnd;
    const std::vector<Span> spans = passSpans(pass, rec, bareEnd);

    int x = rec.x;
    int pos = lineStart;
    RunPos run{rec.runIndex, rec.runStart};
    std::size_t next = 0;
    while (pos < lineEnd) {
        run = findRun(section, pos, run);
        const int runFontSlot = runFontAt(section, run.index);
        const int pieceEnd = std::min<long long>(lineEnd, static_cast<long long>(run.start) +
                                                              runLengthAt(section, run.index));
        while (pos < pieceEnd) {
            while (next < spans.size() && spans[next].end <= pos)
                ++next;
            const bool inside = next < spans.size() && spans[next].start <= pos;
            const int chunkEnd = inside ? std::min(spans[next].end, pieceEnd)
                                        : std::min(next < spans.size() ? spans[next].start : pieceEnd,
                                                   pieceEnd);
            const std::string_view chunk =
                text.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(chunkEnd - pos));
            const int w = fonts_.width(runFontSlot, chunk);
            if (pass == Pass::Plain || inside) {
                QColor ink = Qt::black;
                QColor back;
                int font = runFontSlot;
                switch (pass) {
                case Pass::Plain:
                    if (inside) {
                        ink = kRed;
                        back = kCream;
                    }
                    break;
                case Pass::Links:
                    ink = kBlue;
                    font = kFontLink;
                    break;
                case Pass::Highlights:
                    back = kYellow;
                    break;
                case Pass::HighlighterDrag:
                    back = eraseHighlight_ ? kCream : kYellow;
                    break;
                case Pass::Selection:
                    ink = kBlue;
                    back = kLavender;
                    break;
                }
                const QFontMetrics& m = fonts_.metrics(font);
                const int top = y + ((font == kFontSmallLowered || font == kFontSmallItalicLowered)
                                         ? lineHeight_ / 4
                                         : 0);
                if (back.isValid())
                    p.fillRect(QRect(x, top, w, m.height()), back);
                p.setFont(fonts_.font(font));
                p.setPen(ink);
                // Character by character at the measured advances, so that every pass puts
                // each character where the layout measured it.
                const QString shown = ArticleFonts::decode(font, chunk);
                int cx = x;
                for (qsizetype c = 0; c < shown.size(); ++c) {
                    p.drawText(QPoint(cx, top + m.ascent()), QString(shown[c]));
                    cx += fonts_.width(runFontSlot, chunk.substr(static_cast<std::size_t>(c), 1));
                }
            }
            x += w;
            pos = chunkEnd;
        }
    }
}

int CArticleTextWin::CharFromPoint(int i, int x)
{
    if (!doc_ || i < 0 || i >= layout_.lineCount())
        return 0;
    const bool previous = line(i).length == 0 && i != 0;
    if (previous)
        --i;
    const TextLine& rec = line(i);
    const auto section = doc_->GetSection(rec.section);
    if (!section)
        return 0;
    const std::string_view text = section->GetText();
    const int first = static_cast<int>(rec.offset);
    const int last = first + static_cast<int>(rec.length) - 1;
    int answer = rec.length == 0 ? first : (previous || x > rec.x ? last : first);

    int left = rec.x;
    int pos = first;
    const int end = std::min<int>(first + static_cast<int>(rec.length), static_cast<int>(text.size()));
    RunPos run{rec.runIndex, rec.runStart};
    bool found = false;
    while (pos < end && !found) {
        run = findRun(*section, pos, run);
        const int font = runFontAt(*section, run.index);
        const int pieceEnd = std::min<long long>(end, static_cast<long long>(run.start) +
                                                          runLengthAt(*section, run.index));
        const int w = fonts_.width(font, text.substr(static_cast<std::size_t>(pos),
                                                     static_cast<std::size_t>(pieceEnd - pos)));
        if (left < x && x <= left + w) {
            int edge = left;
            for (int c = pos; c < pieceEnd; ++c) {
                edge += fonts_.width(font, text.substr(static_cast<std::size_t>(c), 1));
                if (x < edge) {
                    answer = c;
                    break;
                }
            }
            found = true;
        }
        left += w;
        pos = pieceEnd;
    }
    while (answer > 0 && static_cast<std::size_t>(answer) < text.size() &&
           isWhite(text[static_cast<std::size_t>(answer)]))
        --answer;
    return answer;
}

const CDib* CArticleTextWin::picture(std::uint32_t offset, std::uint32_t length)
{
    if (auto it = pictures_.find(offset); it != pictures_.end())
        return it->second.get();
    const auto area = doc_->GetInlinePictureArea();
    auto dib = std::make_unique<CDib>();
    bool ok = false;
    if (static_cast<std::size_t>(offset) + length <= area.size()) {
        try {
            ok = dib->ReadGifMemory(area.data() + offset, length) && !dib->isEmpty();
        } catch (const qm::UserException&) {
            ok = false; // already shown to the user
        }
    }
    // A picture of two colours shows the page where it was white.
    if (ok && dib->importantColors() == 2)
        dib->ReplaceColor(0x00FFFFFF, 0x00E7FFFF);
    auto& stored = pictures_[offset];
    stored = ok ? std::move(dib) : nullptr;
    return stored.get();
}

const CDib* CArticleTextWin::icon(int id)
{
    if (auto it = icons_.find(id); it != icons_.end())
        return it->second.get();
    std::unique_ptr<CDib> dib;
    try {
        dib = std::make_unique<CDib>(static_cast<unsigned>(id));
    } catch (const qm::ResourceError&) {
        dib.reset();
    }
    return (icons_[id] = std::move(dib)).get();
}

void CArticleTextWin::drawPicture(QPainter& p, int i, int y)
{
    const TextLine& rec = line(i);
    const int top = y - rec.lineInBlock * lineHeight_;
    const int bottom = y + (rec.blockLines - rec.lineInBlock) * lineHeight_;
    p.fillRect(QRect(0, top, ClientWidth(), bottom - top), GetBkColor());
    if (rec.length == 0)
        return;
    const CDib* dib = picture(rec.offset, rec.length);
    if (!dib)
        return;
    dib->Draw(p, rec.x, top);
    if (layout_.leadPictureRin() != 0 && rec.paragraph == 0)
        leadPictureRect_ = QRect(rec.x, top, dib->GetWidth(), dib->GetHeight());
}

int CArticleTextWin::DrawIconLine(QPainter& p, int i)
{
    const TextLine& rec = line(i);
    const int y = (i - topLine_) * lineHeight_;
    const int value = static_cast<int>(rec.offset);
    std::optional<std::string_view> title;
    int icon = 0;
    switch (rec.kind) {
    case kLineMediaIcon:
        title = doc_->GetMediaTitle(value);
        icon = 237;
        if (autoPlayPending_ && rec.section == 0 &&
            (rec.paragraph == 0 || (rec.paragraph == 1 && line(0).kind == kLinePicture)))
            autoPlayLine_ = i - topLine_;
        break;
    case kLineTableIcon:
        title = doc_->GetTableTitle(value);
        icon = 238;
        break;
    case kLineTimeFrameIcon:
        title = doc_->GetTimelineTitle(value);
        icon = 236;
        break;
    default:
        break;
    }
    const QString label = icon != 0 ? ArticleFonts::decode(kFontPlain, title.value_or(""))
                                    : QStringLiteral("BAD ICON PARAGRAPH.");
    if (icon != 0) {
        if (const CDib* bitmap = this->icon(icon)) {
            bitmap->Draw(p, 0, y);
        } else {
            // Stand-in until the icon bitmaps are loaded: a framed 26 x 17 button.
            p.setPen(QColor(74, 74, 148));
            p.setBrush(QColor(198, 198, 222));
            p.drawRect(1, y + 1, 23, 14);
            p.setBrush(Qt::NoBrush);
        }
    }
    const QFontMetrics& m = fonts_.metrics(kFontPlain);
    p.setFont(fonts_.font(kFontPlain));
    p.setPen(Qt::black);
    p.drawText(QPoint(rec.x, y + m.ascent()), label);
    return m.horizontalAdvance(label);
}
