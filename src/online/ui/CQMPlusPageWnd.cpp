#include "online/ui/CQMPlusPageWnd.h"

#include "online/PlusLayout.h"
#include "online/ui/PlusFonts.h"
#include "ui/CDib.h"
#include "ui/UiKit.h"

#include <QPainter>

namespace {

constexpr int kPageBackgroundIndex = 30;

QFont descriptionFont()
{
    return qm::PlusFont(QStringLiteral("Arial"), 10, qm::FontUnit::Points, true);
}

int titleHeight(int id)
{
    const std::optional<CDib> title = CDib::TryLoad(static_cast<unsigned>(id));
    return title ? title->GetHeight() : -1;
}

/// Draws the background picture at the top left. The pictures are as tall as the smallest
/// frame's page; on a taller page their last row carries on to the bottom, so the band they
/// draw down the left edge runs the page's whole height.
void paintBackground(QPainter& painter, const QImage& picture, int pageHeight)
{
    painter.drawImage(0, 0, picture);
    const int below = pageHeight - picture.height();
    if (below > 0 && !picture.isNull())
        painter.drawImage(QRect(0, picture.height(), picture.width(), below), picture,
                          QRect(0, picture.height() - 1, picture.width(), 1));
}

} // namespace

CQMPlusPageWnd::CQMPlusPageWnd(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int CQMPlusPageWnd::GetDescriptionRight() const
{
    return qm::DescriptionRightEdge(width());
}

void CQMPlusPageWnd::LayoutDescription()
{
    const QPoint origin = GetHeadingOrigin();
    const int picture = titleHeight(GetTitleBitmapId());
    if (picture < 0)
        return; // a missing title picture keeps the rectangle as it was
    const int top = origin.y() + picture + 3;
    const QRect area(QPoint(origin.x(), top), QPoint(GetDescriptionRight() - 1, 10000));
    const QRect laid =
        QFontMetrics(descriptionFont()).boundingRect(area, Qt::TextWordWrap, GetDescription());
    const QRect measured(area.topLeft(), QSize(laid.width(), laid.height()));
    if (measured != descriptionRect_) {
        update(descriptionRect_);
        descriptionRect_ = measured;
        update(descriptionRect_);
    }
}

void CQMPlusPageWnd::resizeEvent(QResizeEvent*)
{
    LayoutDescription();
}

void CQMPlusPageWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), qm::uiKit().paletteColor(kPageBackgroundIndex));
    if (const int id = GetBackgroundBitmapId())
        if (const std::optional<CDib> background = CDib::TryLoad(static_cast<unsigned>(id)))
            paintBackground(painter, background->image(), height());
    const QPoint origin = GetHeadingOrigin();
    int y = origin.y();
    if (const std::optional<CDib> title =
            CDib::TryLoad(static_cast<unsigned>(GetTitleBitmapId()))) {
        painter.drawImage(origin.x() - 5, origin.y(), title->image());
        y += title->GetHeight() + 3;
    }
    painter.setFont(descriptionFont());
    painter.setPen(Qt::black);
    QRect drawn;
    painter.drawText(descriptionRect_, Qt::TextWordWrap, GetDescription(), &drawn);
    y += drawn.height();
    PaintBody(painter, QRect(QPoint(origin.x(), y), rect().bottomRight()));
}
