/*
 * Works out the thumbnail grid with plain numbers: the share of each kind, the cell positions, the
 * scroll range and the target of a scroll action. No state is kept between calls. The counts from
 * CapSlots go into LayoutGrid, whose positions are content coordinates; IsNearView compares such a
 * position with the scrolled view.
 */
#include "browse/timeframe/ThumbGrid.h"

#include <algorithm>

namespace qm::timeframe {

SlotCounts CapSlots(int media, int articles)
{
    const int total = media + articles;
    if (total <= kMaxShown)
        return {media, articles};
    // 150 media items and 50 articles become 75 and 25. Both divisions round down, so 300 and 1
    // become 99 and 0.
    return {media * kMaxShown / total, articles * kMaxShown / total};
}

int CellWidth(int clientWidth)
{
    if (clientWidth > 800)
        return 160;
    if (clientWidth > 640)
        return 156;
    return 155;
}

int ColumnCount(int clientWidth)
{
    return std::max(1, clientWidth / CellWidth(clientWidth));
}

GridLayout LayoutGrid(SlotCounts counts, int clientWidth, int clientHeight)
{
    GridLayout grid;
    const int cell = CellWidth(clientWidth);
    const int columns = ColumnCount(clientWidth);
    bool nextMedia = true;
    int y = kMargin;
    int lastY = -1;
    int p = 0;
    const int turns = counts.media + counts.articles + 2;
    for (int turn = 0; turn < turns; ++turn) {
        const int column = p % columns;
        if (column == 0) {
            y = (p / columns) * kRowPitch + kMargin;
            // This flip comes on top of the one after each cell: with four columns the second row
            // starts with a media item, with three again with an article.
            nextMedia = !nextMedia;
        }
        if (int(grid.media.size()) >= counts.media)
            nextMedia = false;
        if (int(grid.articles.size()) >= counts.articles)
            nextMedia = true;
        auto& list = nextMedia ? grid.media : grid.articles;
        const int count = nextMedia ? counts.media : counts.articles;
        if (int(list.size()) < count) {
            list.push_back({kMargin + column * cell, y});
            lastY = y;
        } else {
            --p; // both kinds used up: the cell stays free
        }
        nextMedia = !nextMedia;
        ++p;
    }
    // lastY is the row of the last cell placed; y may already stand one row lower. A last row at
    // 350 in a client 400 high gives 130.
    grid.scrollMax = lastY < 0 ? 0 : std::max(0, lastY + 180 - clientHeight);
    return grid;
}

bool IsNearView(QPoint pos, int scrollPos, QSize client)
{
    const QRect view(0, scrollPos - kLookAbove, client.width(), client.height() + kLookAbove);
    return view.contains(pos);
}

int ScrollTarget(int code, int position, int maximum, int clientHeight, int thumb)
{
    const int half = clientHeight / 2;
    switch (code) {
    case kLineUp:
        return std::max(0, position - kLineStep);
    case kLineDown:
        return std::min(maximum, position + kLineStep);
    case kPageUp:
        return std::max(0, position - half);
    case kPageDown:
        return std::min(maximum, position + half);
    case kThumbPosition:
        return thumb;
    default:
        return position;
    }
}

} // namespace qm::timeframe
