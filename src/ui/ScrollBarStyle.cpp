/*
 * Draws a scroll bar in two passes of the underlying style: first all but the thumb, then the
 * thumb alone with a darker button colour. Other controls go straight through.
 */
#include "ui/ScrollBarStyle.h"

#include <QStyleOptionSlider>

namespace qm {

void ScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Works on copies, as the option belongs to the caller.
    QStyleOptionSlider rest(*bar);
    rest.subControls &= ~SC_ScrollBarSlider;
    const bool nothingToScroll = bar->maximum <= bar->minimum;
    if (nothingToScroll)
        rest.state &= ~State_Enabled;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
    // No second pass when there is no range to scroll or the caller did not ask for the thumb.
    if (nothingToScroll || !(bar->subControls & SC_ScrollBarSlider))
        return;
    QStyleOptionSlider thumb(*bar);
    thumb.subControls = SC_ScrollBarSlider;
    // darker(135) divides the colour's brightness by 1.35, so 200 becomes 148.
    thumb.palette.setColor(QPalette::Button, bar->palette.color(QPalette::Button).darker(135));
    QProxyStyle::drawComplexControl(control, &thumb, painter, widget);
}

} // namespace qm
