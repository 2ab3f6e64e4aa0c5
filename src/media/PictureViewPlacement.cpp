/*
 * Works out, by arithmetic on pixel positions alone, how far to scroll to an area and where its
 * caption box goes.
 */
#include "media/PictureViewPlacement.h"

#include <algorithm>

namespace qm::media {

int scrollPositionToShow(int first, int last, int current, int room, int greatest)
{
    const int size = last - first + 1;
    int position = current;
    if (size > room) {
        position = first - std::min(kScrollMargin, room / 4);
    } else {
        // The margin shrinks for an area that nearly fills the view: 80 pixels in a room of 100
        // get 10, not 40, so once centred it counts as clear.
        const int margin = std::min(kScrollMargin, (room - size) / 2);
        if (first - margin < current || last + margin >= current + room)
            position = first - (room - size) / 2;
    }
    return std::clamp(position, 0, std::max(0, greatest));
}

QRect captionBoxPlace(QPoint spotLeftBottom, QSize box, QSize client)
{
    QRect place(spotLeftBottom, box);
    if (place.bottom() + 1 > client.height()) {
        place.translate(0, -(place.bottom() + 1 - client.height()));
        place.translate(-box.width(), 0);
        if (place.left() < 0)
            place.translate(box.width() + 90, 0);
    }
    if (place.right() + 1 > client.width())
        place.translate(-(place.right() + 1 - client.width()), 0);
    return place;
}

} // namespace qm::media
