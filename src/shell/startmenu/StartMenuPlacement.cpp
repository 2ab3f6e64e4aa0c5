/*
 * Works out the menu's scale first, then its size from that, then its position, centred and pushed
 * back inside the screen.
 */
#include "shell/startmenu/StartMenuPlacement.h"

#include <algorithm>
#include <cmath>

namespace qm {

StartMenuPlacement placeStartMenu(QSize picture, const QRect& around, const QRect& screen)
{
    StartMenuPlacement placement;
    // Returning here also keeps the divisions below from a zero width or height.
    if (picture.isEmpty() || screen.isEmpty())
        return {QRect(around.topLeft(), picture), 1.0};
    // The smaller ratio fits both sides: 1000 by 500 on a 500 by 400 screen gives min(0.5, 0.8) =
    // 0.5, a window of 500 by 250.
    if (picture.width() > screen.width() || picture.height() > screen.height())
        placement.scale = std::min(double(screen.width()) / picture.width(),
                                   double(screen.height()) / picture.height());
    const QSize size(std::max(1, int(std::floor(picture.width() * placement.scale))),
                     std::max(1, int(std::floor(picture.height() * placement.scale))));
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(around.center());
    // Inside the screen: the left and top edges win should the window still be larger.
    rect.moveLeft(
        std::max(screen.left(), std::min(rect.left(), screen.right() + 1 - size.width())));
    // QRect's bottom() is top + height - 1, hence the + 1.
    rect.moveTop(std::max(screen.top(), std::min(rect.top(), screen.bottom() + 1 - size.height())));
    placement.geometry = rect;
    return placement;
}

} // namespace qm
