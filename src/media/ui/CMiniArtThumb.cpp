/*
 * Turns mini-article markup into styled runs, wraps them into lines, paints the visible ones and
 * lets the reader select words for look-up. The parser fills runs_, layoutLines turns these into
 * layout_ and sets the visible range and scroll bar, and DrawRuns paints from both. Parsing
 * therefore comes before layout, and the selection is cleared before new markup is parsed, because
 * it is kept as indices into runs_. A run counts as highlighted while its mark equals markValue_,
 * and tracking_ and dragging_ carry the state of a mouse gesture from press to release.
 */
#include "media/ui/CMiniArtThumb.h"

#include "article/ArticleLayout.h"
#include "data/reference/Reference.h"
#include "platform/Cp1252.h"
#include "ui/SelectionColor.h"
#include "ui/TabDropTargets.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

using namespace qm;

const QColor CMiniArtThumb::kDefaultBackground(255, 255, 231);
const QColor CMiniArtThumb::kSelectionText(0, 0, 255);

namespace {

const QColor kRed(255, 0, 0);
const QColor kBorderColor(40, 4, 72);

// Measures runs in the text thumbnails' shared fonts.
class SharedFontMeasurer : public TextMeasurer {
public:
    explicit SharedFontMeasurer(const CTextThumb& view)
        : view_(view)
    {
    }
    int fontLineHeight() override
    {
        // Leading is included, so this is the full distance from one line to the next.
        const QFontMetrics metrics(view_.SharedFont(kCardNormal));
        return metrics.height() + metrics.leading();
    }
    int indentUnit() override
    {
        return QFontMetrics(view_.SharedFont(kCardNormal)).horizontalAdvance(u' ');
    }
    int textWidth(int font, std::string_view text) override
    {
        // Converted from Windows-1252 just as DrawRuns does it, so that wrapped and painted widths
        // agree.
        return QFontMetrics(view_.SharedFont(font)).horizontalAdvance(fromCp1252(text));
    }

private:
    // Not owned. The view owns this measurer through measurer_, so the reference stays valid for
    // as long as the measurer is used.
    const CTextThumb& view_;
};

bool isBreakCharacter(char c)
{
    return c == ' ' || c == ';' || c == ':' || c == '!' || c == '?' || c == '\n' || c == ')';
}

} // namespace

// ---- Creation ------------------------------------------------------------------------------

CMiniArtThumb::CMiniArtThumb(const CReference* item)
{
    reset();
    if (item) {
        // The view gets a clone, and the caller keeps its own item.
        SetReference(item->Clone());
        markup_ = item->GetLinkString();
    }
}

CMiniArtThumb::CMiniArtThumb(int readOnly)
{
    reset();
    readOnly_ = readOnly;
}

CMiniArtThumb::CMiniArtThumb(const std::string* markup, int readOnly)
{
    reset();
    readOnly_ = readOnly;
    if (markup)
        markup_ = *markup;
}

CMiniArtThumb::~CMiniArtThumb() = default;

// Shared by the constructors and run first in each, since later calls use the measurer and the
// scroll bar without a null test. The bar is a child widget, so Qt deletes it with the view.
void CMiniArtThumb::reset()
{
    measurer_ = std::make_unique<SharedFontMeasurer>(*this);
    background_ = kDefaultBackground;
    setMouseTracking(false);
    setCursor(Qt::ArrowCursor);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->hide();
    scrollBar_->setSingleStep(1);
    connect(scrollBar_, &QScrollBar::valueChanged, this, &CMiniArtThumb::onScrollValue);
}

bool CMiniArtThumb::CreateInRect(unsigned style, const QRect& rect, QWidget* parent, int id)
{
    style_ = style == 0 ? kDefaultStyle : style;
    setProperty("childId", id);
    const int lineHeight = std::max(1, measurer_->fontLineHeight());
    QRect placed = rect;
    // Whole lines only: with 16-pixel lines, a height of 100 becomes 100 / 16 * 16 = 96.
    placed.setHeight(placed.height() / lineHeight * lineHeight);
    if (!CThumbnail::Create(parent, placed))
        return false;
    setVisible((style_ & kStyleVisible) != 0);
    viewWidth_ = placed.width();
    const QRect area = textArea();
    // A view with no room for more than one line stays unparsed here. resizeEvent parses the
    // markup once the view has grown.
    if (!markup_.empty() && area.height() > lineHeight && area.width() > 0) {
        parse();
        layoutLines(area.size(), true);
    }
    return true;
}

bool CMiniArtThumb::Create(QWidget* parent, const QRect& rect)
{
    return CreateInRect(0, rect, parent, 0);
}

bool CMiniArtThumb::CreatePopup(QWidget* parent, int x, int y)
{
    const int lineHeight = std::max(1, measurer_->fontLineHeight());
    const int height = kPopupHeight / lineHeight * lineHeight + 2;
    if (!CreateInRect(0, QRect(x, y, kPopupWidth, height), parent, 0))
        return false;
    SetFrameKind(1);
    return true;
}

void CMiniArtThumb::SetBackgroundColor(const QColor& color)
{
    background_ = color;
    update();
}

void CMiniArtThumb::SetFrameKind(int kind)
{
    frameKind_ = std::max(0, kind);
    // The border is taken out of the contents rectangle: kind 1 gives 2 pixels on each side. The
    // text area no longer matches laidOutFor_ then, and DrawRuns lays the text out again at the
    // next paint.
    const int b = border();
    setContentsMargins(b, b, b, b);
    placeScrollBar();
    update();
}

// ---- Markup, parsing, layout ---------------------------------------------------------------

int CMiniArtThumb::SetMarkupText(const std::string* markup, bool shrink, const QRect* rect)
{
    // Must come before parse(): anchor_ and end_ are indices into the old runs.
    ClearSelection();
    if (markup)
        markup_ = *markup;
    parse();
    QSize size = textArea().size();
    if (rect) {
        // The size reaches from the origin to the rectangle's far edges, so its position counts
        // too: 200 x 100 at (10, 5) gives 210 x 105.
        size = QSize(rect->right() + 1, rect->bottom() + 1);
        shrink = true;
    }
    // In a smaller area the new text is parsed but not laid out, and the height returned is 0.
    if (size.height() > LineHeight() && size.width() > 0)
        return layoutLines(size, shrink);
    return 0;
}

void CMiniArtThumb::parse()
{
    runs_ = parseMiniMarkup(markup_);
    layout_ = MiniLayout();
    // An empty size matches no usable text area, so DrawRuns lays the new runs out even if nothing
    // else does before.
    laidOutFor_ = QSize();
    firstVisible_ = lastVisible_ = 0;
    update();
}

QRect CMiniArtThumb::textArea() const
{
    QRect area = contentsRect();
    if (scrollBar_->isVisible())
        area.setWidth(std::max(0, area.width() - scrollBar_->width()));
    return area;
}

void CMiniArtThumb::placeScrollBar()
{
    const QRect inner = contentsRect();
    const int w = GetVScrollWidth();
    // QRect::right() is the last column inside the rectangle, hence the + 1 to put the bar flush
    // with the right edge.
    scrollBar_->setGeometry(inner.right() + 1 - w, inner.top(), w, inner.height());
}

int CMiniArtThumb::layoutLines(QSize size, bool shrink)
{
    if (runs_.empty()) {
        scrollBar_->hide();
        layout_ = MiniLayout();
        return 0;
    }
    // The resize() below can deliver its resizeEvent at once. The flag stops that event from
    // starting another layout inside this one.
    inLayout_ = true;
    layout_ = layoutMiniRuns(runs_, size.width(), *measurer_, leftMargin_);
    laidOutFor_ = size;
    const int lineHeight = layout_.lineHeight;
    const int lines = layout_.lineCount();
    // The empty line after a closing line end is counted in the text's height, but nothing
    // scrolls to it.
    const MiniLine& end = layout_.lines.back();
    const int textLines = end.last < end.first ? lines - 1 : lines;
    // Each layout shows the text from its top again, and the scroll bar is set to 0 below to
    // match.
    firstVisible_ = 0;
    // The index of the last line that fits completely. With 16-pixel lines and a height of 100,
    // ten lines give 100 / 16 - 1 = 5, while three lines all fit and give 2.
    lastVisible_ = lines * lineHeight <= size.height() ? lines - 1 : size.height() / lineHeight - 1;

    // Shrinks only when there is clearly room to spare. At height 100 with 16-pixel lines the
    // limit is 84 / 16 = 5: three lines shrink the view to 48 pixels plus the borders, five lines
    // leave it as it is.
    if (shrink && lines < (size.height() - lineHeight) / lineHeight) {
        const int b = border();
        resize(width(), lines * lineHeight + 2 * b);
        size.setHeight(lines * lineHeight);
    }
    const bool wantBar = (style_ & kStyleVScroll) && lastVisible_ + 1 < textLines;
    // isVisibleTo gives the bar's own state even while the view is hidden. isVisible would then
    // stay false after showing the bar, and the call below would repeat without end.
    if (wantBar != scrollBar_->isVisibleTo(this)) {
        // The bar takes its width from the text area (or gives it back): lay out again.
        placeScrollBar();
        scrollBar_->setVisible(wantBar);
        // Read after placeScrollBar, which gives the bar its width. A 16-pixel bar appearing in a
        // 300-pixel area leaves 284 for the second pass.
        const int barWidth = wantBar ? -scrollBar_->width() : scrollBar_->width();
        inLayout_ = false;
        return layoutLines(QSize(std::max(1, size.width() + barWidth), size.height()), false);
    }
    if (wantBar) {
        // Signals are held back because onScrollValue would otherwise move the visible range that
        // was just worked out. For the range, ten lines with six visible give 0 to 4.
        const QSignalBlocker block(scrollBar_);
        // Scrolling ends with the last line of text at the bottom of the view.
        scrollBar_->setRange(0, textLines - (lastVisible_ + 1));
        scrollBar_->setPageStep(std::max(1, lastVisible_ - firstVisible_));
        scrollBar_->setValue(0);
    }
    inLayout_ = false;
    update();
    return layout_.textHeight;
}

// Looks for the first run that switches bold off and returns the line whose run range contains it.
// The result 0 is ambiguous: it stands for a title ending on the first line, for no opening title,
// and for a closing run found in no line.
int CMiniArtThumb::GetTitleEndLine() const
{
    if (runs_.empty() || runs_.front().style != kMiniBold || !runs_.front().switchedOn)
        return 0;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        if (runs_[i].style != kMiniBoldOff)
            continue;
        for (int line = 0; line < layout_.lineCount(); ++line) {
            const MiniLine& l = layout_.lines[static_cast<std::size_t>(line)];
            if (int(i) >= l.first && int(i) <= l.last)
                return line;
        }
        return 0;
    }
    return 0;
}

void CMiniArtThumb::resizeEvent(QResizeEvent* e)
{
    CTextThumb::resizeEvent(e);
    placeScrollBar();
    if (inLayout_)
        return;
    const QRect area = textArea();
    // Too little room: the old layout is kept for now, and DrawRuns makes a new one if the view is
    // painted with a different area.
    if (area.height() < LineHeight() || area.width() <= 20)
        return;
    if (!runs_.empty()) {
        // An ordinary resize keeps the size the view was given. Only markup parsed here for the
        // first time may shrink the view to its text.
        layoutLines(area.size(), false);
    } else if (!markup_.empty()) {
        parse();
        layoutLines(area.size(), true);
    }
}

// ---- Scrolling -----------------------------------------------------------------------------

void CMiniArtThumb::ScrollLines(int lines)
{
    if (!scrollBar_->isVisible())
        return;
    // QScrollBar limits the value to its range, so overshooting at either end is harmless. The
    // change comes back through onScrollValue before this returns.
    scrollBar_->setValue(scrollBar_->value() + lines);
}

void CMiniArtThumb::onScrollValue(int value)
{
    // The number of visible lines stays the same, and only the range moves.
    const int shown = lastVisible_ - firstVisible_;
    firstVisible_ = value;
    lastVisible_ = value + shown;
    update();
}

void CMiniArtThumb::wheelEvent(QWheelEvent* e)
{
    // A card whose text all shows leaves the wheel to the pane it lies on.
    if (!scrollBar_->isVisible()) {
        e->ignore();
        return;
    }
    // Qt reports 120 per notch, positive when turned away from the user, hence the minus sign. A
    // delta of 240 at 3 lines per notch scrolls up 6 lines; a delta below 120 scrolls nothing but
    // is still accepted.
    const int notches = e->angleDelta().y() / 120;
    if (notches != 0)
        ScrollLines(-notches * QApplication::wheelScrollLines());
    e->accept();
}

// ---- Drawing -------------------------------------------------------------------------------

void CMiniArtThumb::paintEvent(QPaintEvent* e)
{
    if (e->rect().isEmpty())
        return;
    // The page is composed in an image and copied to the widget in one step, which avoids showing
    // half-drawn text.
    QImage page(size(), QImage::Format_RGB32);
    page.fill(background_);
    QPainter painter(&page);
    const int b = border();
    if (b > 0) {
        painter.setPen(QPen(kBorderColor, 1));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws on the right and bottom edges too, so the rectangle is made one
        // smaller to stay inside the view. The rest of the border's width keeps the background
        // colour.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    DrawRuns(painter);
    painter.end();
    QPainter(this).drawImage(0, 0, page);
}

void CMiniArtThumb::DrawRuns(QPainter& painter)
{
    const QRect area = textArea();
    // Catches size changes that did not pass through resizeEvent's layout, such as new margins or
    // a view just shrunk to its text.
    if (area.size() != laidOutFor_ && !runs_.empty() && area.width() > 0)
        layoutLines(area.size(), false);
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, background_);
    painter.translate(area.topLeft());
    const int lineHeight = layout_.lineHeight;
    // Carries the style from run to run and across line ends, so runs have to be visited in order.
    MiniPen pen;
    const int end = std::min(lastVisible_ + 2, layout_.lineCount());
    for (int line = std::max(0, firstVisible_); line < end; ++line) {
        const MiniLine& l = layout_.lines[static_cast<std::size_t>(line)];
        const int y = (line - firstVisible_) * lineHeight;
        for (int i = l.first; i <= l.last && i < int(runs_.size()); ++i) {
            const MiniRun& run = runs_[static_cast<std::size_t>(i)];
            if (run.style || run.hasChanges())
                applyMiniStyle(run.style, pen);
            const QFont& font = SharedFont(pen.font);
            painter.setFont(font);
            const QString text = fromCp1252(run.text);
            const int w = QFontMetrics(font).horizontalAdvance(text);
            const QColor ink = isMiniRed(run.style) ? kRed : textColor_;
            if (run.mark == markValue_) {
                painter.fillRect(QRect(run.rect.left, y, w, lineHeight), kSelectionColor);
                painter.setPen(kSelectionText);
            } else {
                painter.setPen(ink);
            }
            // drawText places the baseline, not the top, so the ascent is added to the line's top.
            painter.drawText(run.rect.left, y + QFontMetrics(font).ascent(), text);
        }
    }
    painter.restore();
}

// ---- Selection -----------------------------------------------------------------------------

CMiniArtThumb::LookUpServices CMiniArtThumb::effectiveServices() const
{
    // Works on a copy and fills in only the services left unset, so a caller may replace one and
    // keep the defaults for the others.
    LookUpServices s = services_;
    if (!s.dropText)
        s.dropText = [](QWidget* target, const QString& text) {
            return dropTextOnTabs(target, text);
        };
    if (!s.canLookUp)
        s.canLookUp = [] { return dictionaryTabExists(); };
    if (!s.lookUp)
        s.lookUp = [](const QString& word) { lookUpInDictionaryTab(word, false); };
    return s;
}

void CMiniArtThumb::ClearSelection()
{
    anchor_ = -1;
    // Has to differ from the 0 given to the runs below, or the whole text would be drawn as
    // selected. Repainting is left to the caller.
    markValue_ = 1;
    dragging_ = false;
    end_ = 0;
    selectedText_.clear();
    lookUpText_.clear();
    for (MiniRun& run : runs_)
        run.mark = 0;
}

int CMiniArtThumb::lineAt(int y) const
{
    const int line = y / std::max(1, LineHeight()) + firstVisible_;
    // The test for a negative y is needed because integer division rounds towards zero: -5 / 16 is
    // 0 and would name the first visible line.
    return y < 0 || line >= layout_.lineCount() ? -1 : line;
}

int CMiniArtThumb::runAt(QPoint pos) const
{
    const QPoint p = pos - textArea().topLeft();
    const int line = lineAt(p.y());
    if (line < 0)
        return -1;
    return miniRunAt(runs_, layout_.lines[static_cast<std::size_t>(line)], p.x());
}

// The anchor run counts even without a mark test. Other runs must lie between anchor_ and end_, in
// either order, and carry the current mark.
bool CMiniArtThumb::inSelection(int run) const
{
    if (anchor_ < 0 || run < 0)
        return false;
    return run == anchor_ || (run >= std::min(anchor_, end_) && run <= std::max(anchor_, end_) &&
                              runs_[static_cast<std::size_t>(run)].mark == markValue_);
}

void CMiniArtThumb::selectWordAt(QPoint pos)
{
    const int run = runAt(pos);
    if (run < 0) {
        ClearSelection();
        update();
        return;
    }
    if (anchor_ < 0 || !inSelection(run)) {
        // A new value drops the old highlight at once, since runs marked earlier no longer match
        // it.
        ++markValue_;
        MiniRun& r = runs_[static_cast<std::size_t>(run)];
        r.mark = markValue_;
        // The word without its break character.
        lookUpText_ = r.text;
        // Takes off one character at most: "river;" is looked up as "river".
        if (!lookUpText_.empty() && isBreakCharacter(lookUpText_.back()))
            lookUpText_.pop_back();
        selectedText_.clear();
        // Remembered so that mouseMoveEvent does not extend the selection while the pointer is
        // still on this word.
        clickedRun_ = run;
        end_ = run;
    }
    anchor_ = run;
    update();
}

// Both ends are included and may come in either order, but must be valid run indices. The fresh
// mark also lets a range shrink: after runs 4 to 8, marking 4 to 6 leaves 7 and 8 with an old
// value, and they are drawn plain.
void CMiniArtThumb::markRange(int from, int to)
{
    ++markValue_;
    for (int i = std::min(from, to); i <= std::max(from, to); ++i)
        runs_[static_cast<std::size_t>(i)].mark = markValue_;
}

void CMiniArtThumb::extendSelectionTo(QPoint pos)
{
    if (anchor_ < 0 || layout_.lineCount() == 0)
        return;
    const QRect area = textArea();
    QPoint p = pos - area.topLeft();
    int line = 0;
    if (p.y() >= area.height()) {
        // Each move below the view scrolls one line. Scrolling comes first because it updates
        // lastVisible_, so the line read next is the one just revealed.
        ScrollLines(1);
        line = std::min(lastVisible_, layout_.lineCount() - 1);
    } else if (p.y() < 0) {
        ScrollLines(-1);
        line = firstVisible_;
    } else {
        line = std::min(p.y() / LineHeight() + firstVisible_, layout_.lineCount() - 1);
    }
    const MiniLine& l = layout_.lines[static_cast<std::size_t>(line)];
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires, even in a very narrow view.
    int x = std::clamp(p.x(), leftMargin_, std::max(leftMargin_, area.width()));
    // On the last line of the text the position is held to the last run's left edge, so a pointer
    // far to the right still counts as being on that run.
    if (line == layout_.lineCount() - 1 && l.last >= l.first)
        x = std::min(x, runs_[static_cast<std::size_t>(l.last)].rect.left);
    const int run = miniRunAt(runs_, l, x);
    if (run < 0)
        return;
    markRange(run, anchor_);
    update();
}

void CMiniArtThumb::finishSelection(QPoint pos)
{
    const int run = runAt(pos);
    if (run >= 0 && run != anchor_) {
        // Puts the ends in reading order for the loop below: a drag from run 8 back to run 5 ends
        // with anchor_ 5 and end_ 8.
        if (run < anchor_) {
            end_ = anchor_;
            anchor_ = run;
        } else {
            end_ = run;
        }
    } else if (anchor_ >= 0) {
        end_ = anchor_;
    }
    // A single word needs nothing more, since selectWordAt has already set its look-up text.
    // selectedText_ is filled only for a range.
    if (anchor_ < 0 || end_ == anchor_)
        return;
    selectedText_.clear();
    for (int i = anchor_; i <= end_; ++i)
        selectedText_ += runs_[static_cast<std::size_t>(i)].text;
    lookUpText_ = miniLookUpText(selectedText_);
}

// ---- Mouse ---------------------------------------------------------------------------------

void CMiniArtThumb::enterEvent(QEnterEvent* e)
{
    // The view keeps the arrow; it has no item to announce on the status line.
    QWidget::enterEvent(e);
}

void CMiniArtThumb::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
}

void CMiniArtThumb::mousePressEvent(QMouseEvent* e)
{
    if (readOnly_ || e->button() != Qt::LeftButton)
        return;
    // A press counts as a click until a move with the button held sets this flag.
    tracking_ = false;
    const int run = layout_.lineCount() > 0 ? runAt(e->position().toPoint()) : -1;
    // Pressing on text already selected starts carrying it instead of selecting anew.
    if (run >= 0 && inSelection(run) && (!selectedText_.empty() || !lookUpText_.empty())) {
        dragging_ = true;
        setCursor(Qt::UpArrowCursor);
    }
    if (parentWidget())
        parentWidget()->setFocus();
}

void CMiniArtThumb::mouseMoveEvent(QMouseEvent* e)
{
    // Tests for the left button alone; with a second button held, the move is ignored.
    if (readOnly_ || e->buttons() != Qt::LeftButton)
        return;
    const QPoint pos = e->position().toPoint();
    if (!tracking_) {
        tracking_ = true;
        // Dragging a selection keeps it: only a new drag selects the word under the pointer.
        if (!dragging_)
            selectWordAt(pos);
    }
    if (!dragging_ && runAt(pos) != clickedRun_)
        extendSelectionTo(pos);
}

void CMiniArtThumb::mouseReleaseEvent(QMouseEvent* e)
{
    if (readOnly_ || e->button() != Qt::LeftButton)
        return;
    const QPoint pos = e->position().toPoint();
    if (!tracking_) {
        // A click only clears.
        ClearSelection();
        update();
        return;
    }
    tracking_ = false;
    if (!dragging_) {
        finishSelection(pos);
        return;
    }
    dragging_ = false;
    setCursor(Qt::ArrowCursor);
    const QString text = fromCp1252(lookUpText_);
    if (text.isEmpty())
        return;
    // Looked up by global position, because Qt sends the release to this view wherever the pointer
    // is. The result is null when no widget of the application is there.
    QWidget* target = QApplication::widgetAt(e->globalPosition().toPoint());
    effectiveServices().dropText(target, text);
}

void CMiniArtThumb::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (readOnly_ || e->button() != Qt::LeftButton)
        return;
    selectWordAt(e->position().toPoint());
    // The release that follows keeps the word selected.
    tracking_ = true;
    // Whether look-up is possible is asked at each double-click. If it is not, the word is still
    // selected and can be dragged.
    const LookUpServices s = effectiveServices();
    if (!lookUpText_.empty() && s.canLookUp())
        s.lookUp(fromCp1252(lookUpText_));
}
