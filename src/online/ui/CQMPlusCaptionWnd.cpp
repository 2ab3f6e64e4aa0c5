/*
 * Draws a titled panel by hand and keeps one child widget, the client area, fitted below the
 * caption band. The title is the widget's own window title: Create sets it, paintEvent reads it
 * back, and changeEvent repaints the band when it changes. The client's place follows the panel's
 * size through resizeEvent, so controls put in the client need no knowledge of the band.
 */
#include "online/ui/CQMPlusCaptionWnd.h"

#include "online/PlusLayout.h"
#include "online/ui/PlusFonts.h"

#include <QEvent>
#include <QPainter>

namespace {

const QColor kPanelColour(206, 206, 231);
const QColor kBandColour(96, 95, 172);
const QColor kBandLineColour(133, 133, 153);

QFont captionFont()
{
    return qm::PlusFont(QStringLiteral("Arial"), 12, qm::FontUnit::Pixels, true);
}

} // namespace

CQMPlusCaptionWnd::CQMPlusCaptionWnd(QWidget* parent)
    : QWidget(parent)
    , client_(new QWidget(this))
{
    client_->setAutoFillBackground(true);
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, kPanelColour);
    client_->setPalette(palette);
}

bool CQMPlusCaptionWnd::Create(const QString& title, const QRect& rect, QWidget* parent, int id)
{
    // The explicit hide makes the panel stay hidden when its parent is shown later; the owner has
    // to show it.
    hide();
    setParent(parent);
    setWindowTitle(title);
    setObjectName(QString::number(id));
    setGeometry(rect);
    return true;
}

void CQMPlusCaptionWnd::resizeEvent(QResizeEvent*)
{
    client_->setGeometry(qm::CaptionPanelClientRect(QRect(QPoint(0, 0), size())));
}

void CQMPlusCaptionWnd::changeEvent(QEvent* event)
{
    // The new title touches the band alone, so the border and the client area are left out of the
    // repaint.
    if (event->type() == QEvent::WindowTitleChange)
        update(QRect(1, 1, width() - 2, kBandHeight));
    QWidget::changeEvent(event);
}

void CQMPlusCaptionWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.setPen(Qt::black);
    painter.drawLine(0, 0, 0, h - 1);
    painter.drawLine(0, h - 1, w - 1, h - 1);
    painter.drawLine(w - 1, h - 1, w - 1, 0);
    painter.drawLine(w - 1, 0, 0, 0);
    const QRect band(1, 1, w - 2, kBandHeight);
    painter.fillRect(band, kBandColour);
    painter.setPen(kBandLineColour);
    // The band covers rows 1 to 23, so this line replaces its last row, 23, and adds no height.
    painter.drawLine(band.left(), band.bottom(), band.right(), band.bottom());
    const QFont font = captionFont();
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPoint(band.left() + 13, band.top() + 3 + QFontMetrics(font).ascent()),
                     windowTitle());
}
