// Layout and painting of the Browse Media window: button slots, side panes, the viewer's place,
// the title's size, and the title, frame, note mark and welcome text.

#include "media/CGrfDocument.h"
#include "media/ui/CGrfPictureWin.h"
#include "media/ui/CGrfQTWin.h"
#include "media/ui/CPhotoWin.h"
#include "media/ui/browse/CInstructionWnd.h"
#include "media/ui/browse/CMediaCaptionWin.h"
#include "media/ui/browse/CMediaListTab.h"
#include "media/ui/browse/CMediaOverviewWin.h"
#include "media/ui/browse/CMediaSlidingSelector.h"
#include "media/ui/main/CMediaResourceMainWin.h"
#include "media/ui/sims/CEmbeddedSimHolder.h"
#include "ui/CDib.h"
#include "ui/CRollOverButton.h"
#include "ui/UiKit.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

using namespace qm;
using namespace qm::media;

namespace {

constexpr int kTitleRight = 1014;
constexpr unsigned kNoteMarkBitmap = 239;
const QColor kBackground(231, 227, 219);
const QColor kFrame(80, 40, 68);

// Sizes are kept in tenths of a point, so 145 gives 14.5 points. Qt wants a size above zero, which
// is why paintEvent tests titleSize_ before it asks for a font.
QFont titleFont(const QString& family, int tenths)
{
    QFont font(family);
    font.setPointSizeF(tenths / 10.0);
    return font;
}

// Measures titles in Arial, as they are fitted.
class FontTitleMeasurer : public TitleMeasurer {
public:
    int lineWidth(const QString& text, int tenths) override
    {
        return QFontMetrics(titleFont(QStringLiteral("Arial"), tenths)).horizontalAdvance(text);
    }
    int lineHeight(int tenths) override
    {
        return QFontMetrics(titleFont(QStringLiteral("Arial"), tenths)).height();
    }
};

} // namespace

// Takes ownership. chooseTitle makes a FontTitleMeasurer when none is set, so passing null brings
// that one back at the next fit.
void CMediaResourceMainWin::SetTitleMeasurer(std::unique_ptr<TitleMeasurer> measurer)
{
    measurer_ = std::move(measurer);
}

// Resets the three side rectangles whatever the flags say; the flags choose which panes are moved.
// A side pane placed here is also hidden, while the caption is moved without being hidden.
void CMediaResourceMainWin::LayoutPanes(bool list, bool caption, bool instructions, bool overlays)
{
    const QRect side = sidePaneRect(screenClass_, height());
    listRect_ = instructionsRect_ = overlaysRect_ = side;
    const auto place = [&](QWidget* pane, const QRect& rect) {
        if (pane) {
            pane->setGeometry(rect);
            pane->hide();
        }
    };
    // The list keeps the source the reader chose (CURRENT, ALL DISC 1, ALL DISC 2).
    if (list)
        place(list_.get(), listRect_);
    if (instructions)
        place(instructions_.get(), instructionsRect_);
    if (overlays)
        place(overlays_.get(), overlaysRect_);
    // Comes after the side panes are hidden, because sidePaneOpen looks at their state and the
    // caption's rectangle depends on the answer.
    captionRect_ = captionPaneRect(screenClass_, height(), sidePaneOpen());
    if (caption && caption_) {
        caption_->setGeometry(captionRect_);
        fitPanesAboveCaption();
    }
    if (buttonsCreated_)
        showPaneButtons();
}

// Runs fit on the present geometry of the visible side panes and writes a changed result both to
// the widget and to its stored rectangle, so that PaneRect agrees with the screen. Hidden panes
// keep their old rectangle.
void CMediaResourceMainWin::refitSidePanes(const std::function<QRect(const QRect&)>& fit)
{
    for (auto [pane, rect] : {std::pair{static_cast<QWidget*>(list_.get()), &listRect_},
                              {static_cast<QWidget*>(instructions_.get()), &instructionsRect_},
                              {static_cast<QWidget*>(overlays_.get()), &overlaysRect_}}) {
        if (!pane || !pane->isVisible())
            continue;
        const QRect fitted = fit(pane->geometry());
        if (fitted != pane->geometry()) {
            *rect = fitted;
            pane->setGeometry(fitted);
            pane->show();
        }
    }
}

void CMediaResourceMainWin::fitPanesAboveCaption()
{
    if (!captionShown_ || !caption_)
        return;
    const QRect caption = caption_->geometry();
    refitSidePanes([&](const QRect& pane) { return fitAboveCaption(screenClass_, pane, caption); });
}

// isVisibleTo(this) tells whether a pane would show if this window were shown, so the answer also
// holds while the window itself is hidden; isVisible would then be false for them all.
bool CMediaResourceMainWin::sidePaneOpen() const
{
    for (const QWidget* pane :
         {static_cast<QWidget*>(list_.get()), static_cast<QWidget*>(instructions_.get()),
          static_cast<QWidget*>(overlays_.get())})
        if (pane && pane->isVisibleTo(this))
            return true;
    return false;
}

void CMediaResourceMainWin::placeCaption()
{
    captionRect_ = captionPaneRect(screenClass_, height(), sidePaneOpen());
    if (caption_ && caption_->geometry() != captionRect_)
        caption_->setGeometry(captionRect_);
}

void CMediaResourceMainWin::growPanesIntoCaptionRoom()
{
    // A visible caption still occupies the room, so the caller has to hide it before calling this.
    if (caption_ && caption_->isVisible())
        return;
    const int clientHeight = height();
    refitSidePanes(
        [&](const QRect& pane) { return growIntoCaptionRoom(screenClass_, pane, clientHeight); });
}

void CMediaResourceMainWin::resizeEvent(QResizeEvent* event)
{
    CQMMainWin::resizeEvent(event);
    layout(width(), height());
}

void CMediaResourceMainWin::placeButtons()
{
    const std::pair<Button, int> places[] = {{Overlay, 1}, {BrowseMedia, 2},  {GotoArticle, 3},
                                             {Caption, 4}, {Instructions, 5}, {Enlarge, 6},
                                             {Reduce, 6}};
    // Enlarge and Reduce share slot 6 and start hidden. An empty slot rectangle leaves its button
    // where it was, with its visibility unchanged.
    for (auto [button, slot] : places) {
        CRollOverButton* b = buttons_[button];
        const QRect rect = buttonSlot(screenClass_, slot);
        if (!b || rect.isEmpty())
            continue;
        b->move(rect.topLeft());
        b->setVisible(button != Enlarge && button != Reduce);
    }
    // Nothing is shown yet: no caption and no overlays to call up.
    enable(Caption, false);
    enable(Overlay, overlaysAvailable_);
}

void CMediaResourceMainWin::layout(int width, int height)
{
    const QSize size(width, height);
    // A repeated size ends here without placing the viewer again. Code that puts up a new viewer
    // at an unchanged window size has to call placeViewer itself, as OpenBubbleView does.
    if (size == lastSize_)
        return;
    const bool taller = height > lastSize_.height();
    const bool shorter = height < lastSize_.height();
    lastSize_ = size;
    // A change of width alone leaves the panes as they are. Shrinking to height 0 is passed over
    // so that the panes are not fitted into nothing, but lastSize_ has already taken the 0, so the
    // next real height counts as taller.
    if (taller || (shorter && height > 0)) {
        std::size_t i = 0;
        for (QWidget* pane :
             {static_cast<QWidget*>(list_.get()), static_cast<QWidget*>(overlays_.get()),
              static_cast<QWidget*>(instructions_.get()), static_cast<QWidget*>(caption_.get())}) {
            // The index moves on before the visibility test, so a hidden pane still uses up its
            // entry. This ties the entries of paneMemory_ to the order list, overlays,
            // instructions, caption.
            PaneMemory& memory = paneMemory_[i++];
            if (!pane || !pane->isVisible())
                continue;
            if (auto kept = keepPaneInside(screenClass_, pane->geometry(), height, shorter, taller,
                                           memory)) {
                pane->setGeometry(*kept);
                pane->show();
            }
        }
    }
    placeViewer();
}

// Places the first viewer found, in the order picture with a document, movie, simulation, bubble
// view, and records its place in viewerRect_. The strip, the note mark and the title are worked
// out afterwards, since the strip and the title start from that rectangle.
void CMediaResourceMainWin::placeViewer()
{
    if (picture_ && picture_->GetDocument()) {
        const QSize room = availableRoom(screenClass_, size());
        const QRect rect = placePicture(screenClass_, size(),
                                        picture_->CalcWindowSize(room.width(), room.height()));
        picture_->setGeometry(rect);
        viewerRect_ = rect;
    } else if (movie_) {
        // The movie's place is given in points of the frame window.
        const auto fromFrame = [this](QPoint p) {
            return window() == this ? p : mapFrom(window(), p);
        };
        QRect rect(fromFrame(QPoint(227, 137)), movie_->size());
        // On the smallest screen class the movie's top left corner stays at the fixed point; on
        // the larger ones the movie is centred on a point, so its size decides where it begins.
        if (screenClass_ > 0)
            rect.moveCenter(fromFrame(screenClass_ == 1 ? QPoint(524, 361) : QPoint(668, 457)));
        keepUnderTitle(rect);
        movie_->move(rect.topLeft());
        viewerRect_ = movie_->geometry();
    } else if (sim_) {
        placeSimulation();
    } else if (bubble_) {
        viewerRect_ = bubbleRect();
        bubble_->setGeometry(viewerRect_);
        // OpenBubbleView creates the view outside the window's visible area, so it has to be
        // raised and shown once it has its real place.
        bubble_->raise();
        bubble_->show();
    }
    if (picture_ || movie_ || bubble_ || sim_)
        setStrip();
    if (picture_ || movie_ || bubble_ || sim_ || document_) {
        // The mark sits left of the slot. For a slot at x 300, class 0 puts it at 278 to 297, and
        // the larger classes put it at 258 to 283.
        QRect slot = buttonSlot(screenClass_, movie_ && screenClass_ > 0 ? 6 : 5);
        noteRect_ = screenClass_ == 0 ? QRect(slot.x() - 22, slot.y(), 20, 14)
                                      : QRect(slot.x() - 42, slot.y(), 26, 17);
        chooseTitle();
    }
    update();
}

void CMediaResourceMainWin::placeSelector()
{
    // Its place is given in points of the frame window, like the movie's: left of the buttons.
    const int top[3] = {88, 100, 124};
    // The same points as in createChildren, but mapped from the frame window when this window is a
    // child of it.
    const QPoint at(14, top[screenClass_]);
    selector_->move(window() == this ? at : mapFrom(window(), at));
}

void CMediaResourceMainWin::placeSimulation()
{
    // Places are given in points of the frame window, as for movies.
    const auto fromFrame = [this](QPoint p) { return window() == this ? p : mapFrom(window(), p); };
    QRect rect;
    if (screenClass_ == 0) {
        rect = QRect(fromFrame(QPoint(188, 137)), sim_->QuerySize(size()));
    } else {
        // The position (0, 0) is a placeholder: the next line centres the rectangle, so just the
        // size from QuerySize counts. Here the simulation is offered the available room, and on
        // class 0 the whole window size.
        rect = QRect(QPoint(0, 0), sim_->QuerySize(availableRoom(screenClass_, size())));
        rect.moveCenter(fromFrame(screenClass_ == 1 ? QPoint(524, 361) : QPoint(668, 457)));
    }
    keepUnderTitle(rect);
    sim_->Move(rect);
    // Without a simulation window viewerRect_ keeps its former value, and so do the strip and the
    // title that start from it.
    if (sim_->Window())
        viewerRect_ = rect;
}

// Moves the rectangle without resizing it. The bottom is limited first and the top second, so a
// viewer too tall for both rules keeps clear of the title and runs over at the bottom. In a window
// 600 high the bottom row is at most 589, which leaves ten rows free.
void CMediaResourceMainWin::keepUnderTitle(QRect& rect) const
{
    // In a window shorter than its screen's, the viewer and its controls stay in view.
    rect.moveBottom(std::min(rect.bottom(), height() - 11));
    rect.moveTop(std::max(rect.top(), paneTop(screenClass_) + screenValues(screenClass_).band + 4));
}

void CMediaResourceMainWin::setStrip()
{
    // Starts 10 below the viewer: a viewer at y 100 and 300 high gives a strip from y 410, 25
    // high.
    stripRect_ = QRect(viewerRect_.x(), viewerRect_.y() + viewerRect_.height() + 10,
                       viewerRect_.width(), 25);
}

void CMediaResourceMainWin::chooseTitle()
{
    if (title_.isEmpty())
        return;
    if (!measurer_)
        measurer_ = std::make_unique<FontTitleMeasurer>();
    // A size and alignment found earlier go back into the fit, with size 0 passed as no size at
    // all. The viewer's left edge is an input too, so viewerRect_ must be current before this
    // call.
    const TitleFit fit =
        fitTitle(screenClass_, title_, viewerRect_.x(), *measurer_,
                 titleSize_ ? std::optional<int>(titleSize_) : std::nullopt, titleAlign_);
    titleSize_ = fit.tenths;
    titleAlign_ = fit.align;
}

// Paints in layers: background, note mark, viewer frame, title, welcome text. The viewers are
// child widgets and draw themselves over this.
void CMediaResourceMainWin::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), kBackground);
    if (hasNote_) {
        if (const auto mark = CDib::TryLoad(kNoteMarkBitmap)) {
            const QImage& image = mark->image();
            // Class 0 draws the mark scaled to 21 by 16; the other classes use the bitmap's own
            // size.
            painter.drawImage(screenClass_ == 0 ? QRect(noteRect_.topLeft(), QSize(21, 16))
                                                : QRect(noteRect_.topLeft(), image.size()),
                              image);
        }
    }
    const int band = screenValues(screenClass_).band;
    if (QWidget* viewer = picture_  ? static_cast<QWidget*>(picture_.get())
                          : movie_  ? static_cast<QWidget*>(movie_.get())
                          : bubble_ ? static_cast<QWidget*>(bubble_.get())
                          : sim_    ? sim_->Window()
                                    : nullptr) {
        // Read again from the widget, so that the frame and the title follow a viewer whose
        // geometry has changed since the last layout.
        viewerRect_ = viewer->geometry();
        painter.setPen(kFrame);
        // The outline lies just outside the viewer, which would cover it otherwise. A viewer on
        // columns 100 to 149 gets its lines at 99 and 150.
        painter.drawRect(viewerRect_.adjusted(-1, -1, 0, 0));
    }
    if (document_ && titleSize_ && !title_.isEmpty()) {
        // The band ends two rows above the viewer, leaving room for the frame line. With the
        // viewer at y 140 and a band of 30 it covers rows 108 to 137.
        const QRect titleBand(viewerRect_.x(), viewerRect_.y() - 2 - band,
                              kTitleRight - viewerRect_.x(), band);
        painter.setFont(titleFont(QStringLiteral("Times New Roman"), titleSize_));
        painter.setPen(Qt::black);
        // A left title starts at the viewer's left edge. A right one gets a band stretched left to
        // x 10, so it can be longer than the viewer allows. The remaining alignment wraps, in a
        // rectangle that begins one band higher and is twice as tall.
        if (titleAlign_ == TitleLeft)
            painter.drawText(titleBand, Qt::AlignLeft | Qt::AlignVCenter, title_);
        else if (titleAlign_ == TitleRight)
            painter.drawText(titleBand.adjusted(10 - titleBand.x(), 0, 0, 0),
                             Qt::AlignRight | Qt::AlignVCenter, title_);
        else
            painter.drawText(titleBand.adjusted(0, -band, 0, 0), Qt::TextWordWrap, title_);
    }
    if (welcome_)
        drawWelcome(painter);
    if (overlays_)
        check(Overlay, overlays_->isVisible());
}

void CMediaResourceMainWin::drawWelcome(QPainter& painter)
{
    const int left = buttonSlot(screenClass_, 5).x();
    int top = paneTop(screenClass_);
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(18);
    painter.setFont(small);
    painter.setPen(Qt::black);
    painter.drawText(QRect(left, top, width() - 20 - left, 24), Qt::AlignLeft | Qt::TextSingleLine,
                     QStringLiteral(" WELCOME TO THE"));
    top += 24;
    QFont big(QStringLiteral("Arial"));
    big.setPixelSize(50);
    big.setBold(true);
    painter.setFont(big);
    const QString heading = QStringLiteral("Media Resource\nViewing Area ");
    const QRect headingRect(left, top, width() - 10 - left, 130);
    // Measured before drawing because the wrapping depends on the window's width; the body text
    // starts 10 below the height really used.
    const QRect used = painter.boundingRect(headingRect, Qt::TextWordWrap, heading);
    painter.drawText(headingRect, Qt::TextWordWrap, heading);
    // The green copy is drawn over the black one, shifted up and left by this much, so the black
    // shows as a shadow at the lower right.
    const int shift = screenClass_ == 0 ? 1 : 2;
    painter.setPen(QColor(41, 140, 57));
    painter.drawText(headingRect.translated(-shift, -shift), Qt::TextWordWrap, heading);
    top = used.bottom() + 10;
    painter.setFont(small);
    painter.setPen(Qt::black);
    const QString body =
        QStringLiteral("Browse Media makes it possible for you to sample media from either of "
                       "Quillmark's discs. ") +
        QStringLiteral("Scroll the list of all the media on Disc 1 and select an item to view, "
                       "or select \"") +
        QStringLiteral("All Disc 2\"") + QStringLiteral(" for a list of media on that disc. ") +
        QStringLiteral("\"Current\" ") +
        QStringLiteral("is appropriate to use when you arrive at ") +
        QStringLiteral("Browse Media from a content area rather than from the main menu. ");
    painter.drawText(QRect(left, top, width() - 10 - left, height() - top), Qt::TextWordWrap, body);
}
