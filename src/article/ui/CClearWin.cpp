/*
 * Fills its whole area with one stored colour, set by a caller or taken from the window's palette
 * when that changes; both ways go through SetBackgroundColor, which also asks for the repaint.
 */
#include "article/ui/CClearWin.h"

#include "platform/MessageIds.h"

#include <QEvent>
#include <QPainter>

CClearWin::CClearWin() = default;

bool CClearWin::CreateFeatureWindow(const QRect& rect, QWidget* parent)
{
    return Create(QStringLiteral("Clear Window"), rect, parent, qm::kFeatureStartView);
}

void CClearWin::SetBackgroundColor(const QColor& colour)
{
    background_ = colour;
    update();
}

void CClearWin::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), background_);
}

void CClearWin::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        SetBackgroundColor(palette().color(QPalette::Window));
    CQMMainWin::changeEvent(event);
}
