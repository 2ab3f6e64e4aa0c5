// The atlas window's layout: the button row, the picture, the sticky icon, the floating
// children, the pad, and the welcome of the start map.

#include "atlas/ui/CAtlasDistanceCalculator.h"
#include "atlas/ui/CAtlasMainWin.h"
#include "ui/AppServices.h"
#include "ui/ArialFont.h"
#include "ui/CRollOverButton.h"

#include <QPainter>
#include <QResizeEvent>

using qm::atlas::atlasLayout;

namespace {

const QColor kBackground(255, 255, 231);
const QColor kTitleShade(41, 140, 57);

// The extent of `text` word-wrapped in `room`, as a rectangle at room's top left.
QRect measured(const QFont& font, const QRect& room, const QString& text)
{
    // Only the size of the wrapped text is kept: the rectangle starts exactly at room's corner,
    // and its height may exceed the room's when the text wraps onto many lines.
    const QRect r = QFontMetrics(font).boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft, text);
    return QRect(room.topLeft(), r.size());
}

} // namespace

void CAtlasMainWin::resizeEvent(QResizeEvent* event)
{
    OnSize(event->size());
}

// The steps run in order of need: the welcome text sets welcomeBottom_ and the buttons set
// buttonRowBottom_, PlacePicture starts below one or the other, and the sticky icon reads a
// button's new geometry. The control pad is left out because its place is a fixed point.
void CAtlasMainWin::OnSize(QSize size)
{
    if (auto* app = qm::appServices())
        screenClass_ = app->GetScreenClass();
    if (size == lastSize_)
        return;
    lastSize_ = size;
    LayoutWelcomeText();
    LayoutButtons();
    PlacePicture(false);
    PlaceStickyIcon();
    PlaceMapSearch();
    PlaceDistanceCalculator();
}

void CAtlasMainWin::LayoutWelcomeText()
{
    const QFont font = qm::arialFont(atlasLayout(screenClass_).welcomeTextHeight);
    const QRect room = qm::atlas::welcomeTextRect(screenClass_, rect());
    // The room's full width is kept and only the height follows the text, so paintWelcome wraps
    // the lines just as they were measured here.
    welcomeRect_ =
        QRect(room.topLeft(), QSize(room.width(), measured(font, room, welcomeText_).height()));
    // QRect::bottom() is the last row inside, so a text at top 100 with height 40 has bottom 139
    // and the picture may start at 140.
    welcomeBottom_ = welcomeRect_.bottom() + 1;
}

void CAtlasMainWin::LayoutButtons()
{
    // Right to left: distance calculator, map search, map article, control pad, zoom out.
    const std::array<int, 5> order = {kCalculatorButton, kMapSearchButton, kMapArticleButton,
                                      kControlPadButton, kZoomOutButton};
    std::vector<QSize> sizes;
    // A missing button still adds an empty size, which keeps order, sizes and places matched index
    // for index.
    for (int command : order)
        sizes.push_back(GetButton(command) ? GetButton(command)->size() : QSize());
    const std::vector<QRect> places = qm::atlas::layoutButtonRow(rect(), sizes);
    const bool start = IsStartMap();
    for (std::size_t i = 0; i < order.size(); ++i) {
        CRollOverButton* button = GetButton(order[i]);
        if (!button)
            continue;
        button->setGeometry(places[i]);
        // The calculator and map search buttons show on every map; the other three need a loaded
        // map that is not the start map.
        const bool always = order[i] == kCalculatorButton || order[i] == kMapSearchButton;
        button->setVisible(always || (document_ && !start));
    }
    // The last place, that of the zoom out button, stands for the whole row when other children
    // are placed below it.
    buttonRowTop_ = places.back().top();
    buttonRowBottom_ = places.back().bottom() + 1;
}

void CAtlasMainWin::PlacePicture(bool create)
{
    if (!picture_)
        return;
    // A saved rectangle is used for one call only: the flag drops here, and the next call computes
    // the place from the window size again.
    if (pictureRestore_) {
        pictureRect_ = pictureSaved_;
        pictureRestore_ = false;
        picture_->setGeometry(pictureRect_);
    } else {
        const bool start = IsStartMap();
        const int top = start ? welcomeBottom_ : buttonRowBottom_;
        const int availableWidth = width() - 10;
        // In a window 600 high with top at 100, the picture is offered 490 rows, which leaves 10
        // spare.
        const int availableHeight = height() - top - 10;
        const QRect area(QPoint(0, top), QPoint(width() - 1, height() - 1));
        if (create)
            picture_->Create(this, availableWidth, availableHeight, document_.get(), true, start);
        const QSize size = picture_->CalcWindowSize(availableWidth, availableHeight);
        // The pad's column counts whether the pad is shown or not, so toggling it never
        // moves the map.
        const int padRight =
            pad_.parentWidget() == this ? qm::atlas::kControlPadAt.x() + pad_.width() : 0;
        pictureRect_ = qm::atlas::placePicture(area, size, start, padRight);
        picture_->setGeometry(pictureRect_);
    }
    picture_->show();
    // The picture goes to the bottom of the stack so that the floating children and the pad stay
    // above it.
    picture_->lower();
    update();
    pictureSaved_ = pictureRect_;
}

void CAtlasMainWin::PlaceStickyIcon()
{
    // LayoutButtons hides the zoom out button on the start map, so the icon takes its place from
    // the map search button there.
    CRollOverButton* reference = GetButton(IsStartMap() ? kMapSearchButton : kZoomOutButton);
    if (!stickyIcon_ || !reference)
        return;
    stickyIcon_->setGeometry(qm::atlas::stickyIconRect(reference->geometry()));
    stickyIcon_->lower();
}

void CAtlasMainWin::PlaceMapSearch()
{
    if (!mapSearch_)
        return;
    qm::atlas::MapSearchPlacement in;
    in.client = rect();
    in.buttonRowBottom = buttonRowBottom_;
    in.screenClass = screenClass_;
    // This must be read before mapSearchPlaced_ is set below, or the first placement would pass
    // for a later one.
    in.firstOrStartMap = !mapSearchPlaced_ || IsStartMap();
    in.padVisible = pad_.isVisible();
    in.padWidth = pad_.width();
    in.present = mapSearch_->geometry();
    in.restore = mapSearchRestore_;
    in.saved = mapSearchSaved_;
    mapSearchPlaced_ = true;
    mapSearchRestore_ = false;
    const QRect placed = qm::atlas::placeMapSearch(in);
    mapSearch_->setGeometry(placed);
    mapSearch_->raise();
    mapSearchSaved_ = placed;
}

void CAtlasMainWin::PlaceDistanceCalculator()
{
    if (!calculator_)
        return;
    const auto* calculator = dynamic_cast<const CAtlasDistanceCalculator*>(calculator_);
    // CreateDistanceCalculator is virtual, so the child may be of another class; it then keeps its
    // present size.
    const QSize wanted = calculator ? calculator->wantedSize() : calculator_->size();
    calculator_->setGeometry(qm::atlas::placeDistanceCalculator(rect(), wanted));
    calculator_->raise();
}

void CAtlasMainWin::PlaceControlPad()
{
    pad_.move(qm::atlas::kControlPadAt);
    pad_.raise();
}

void CAtlasMainWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    if (IsStartMap())
        paintWelcome(painter);
}

void CAtlasMainWin::paintWelcome(QPainter& painter)
{
    const qm::atlas::AtlasLayout& l = atlasLayout(screenClass_);
    painter.setPen(Qt::black);

    const QString welcomeTo = QStringLiteral(" WELCOME TO");
    const QFont bold = qm::arialFont(l.welcomeToHeight, QFont::Bold);
    // The window's rect starts at 0,0, so the offsets below are distances from the left edge, for
    // example 60 in class 1.
    QRect first = measured(bold, rect(), welcomeTo);
    switch (screenClass_) {
    case 0:
        first.moveTo(first.left() + 7, buttonRowTop_);
        break;
    case 1:
        first.moveTo(first.left() + 60, buttonRowBottom_);
        break;
    default:
        first.moveTo(first.left() + 20, buttonRowBottom_);
        break;
    }
    painter.setFont(bold);
    painter.drawText(first, Qt::TextWordWrap | Qt::AlignLeft, welcomeTo);

    const QString title = QStringLiteral("Quillmark's Atlas ");
    const QFont titleFont = qm::arialFont(l.titleLineHeight);
    // In class 0 the title follows on the same line, 5 pixels on; otherwise it sits 3 left and 10
    // down, so in class 1 it starts at 57.
    QRect second =
        screenClass_ == 0 ? first.translated(first.width() + 5, 0) : first.translated(-3, 10);
    // The translated rectangle still has the width of the first text, so its right edge is moved
    // out to the window's to give the longer title room.
    second.setRight(rect().right());
    second.setHeight(QFontMetrics(titleFont).height());
    painter.setFont(titleFont);
    painter.drawText(second, Qt::AlignLeft | Qt::TextSingleLine, title);
    const int shift = screenClass_ == 0 ? 1 : 2;
    // The green title is drawn over the black one, 1 or 2 pixels up and to the left, so the black
    // shows as a shadow; the reverse order would cover the green.
    painter.setPen(kTitleShade);
    painter.drawText(second.translated(-shift, -shift), Qt::AlignLeft | Qt::TextSingleLine, title);

    painter.setPen(Qt::black);
    painter.setFont(qm::arialFont(l.welcomeTextHeight));
    painter.drawText(welcomeRect_, Qt::TextWordWrap | Qt::AlignLeft, welcomeText_);
}
