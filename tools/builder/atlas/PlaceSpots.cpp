#include "builder/atlas/PlaceSpots.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace qm::atlasdata {

namespace {

using content::HotSpot;

constexpr int kLeastCell = 5;

bool namesPlace(const HotSpot& h)
{
    return !h.place.empty() && (h.kind == HotSpot::Kind::Link || h.kind == HotSpot::Kind::Caption);
}

QPoint centreOf(const HotSpot& h)
{
    return {(h.left + h.right) / 2, (h.top + h.bottom) / 2};
}

bool samePlace(const HotSpot& a, const HotSpot& b)
{
    const QPoint d = centreOf(b) - centreOf(a);
    return a.place == b.place && std::abs(d.x()) <= (a.right - a.left) / 2 &&
           std::abs(d.y()) <= (a.bottom - a.top) / 2;
}

// A place's spot as the pixels it holds (inclusive), and the point it is cut around: the
// place's own pixel, or its cell's in a crowd.
struct Cell {
    HotSpot* spot = nullptr;
    QPoint place;
    QPoint at;
    int left = 0, top = 0, right = 0, bottom = 0;

    bool overlaps(const Cell& o) const
    {
        return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
};

int floorHalf(int sum)
{
    return sum >= 0 ? sum / 2 : -((-sum + 1) / 2);
}

// Whether a cell at `at` keeps kLeastCell clear of the cells already placed.
bool clearOf(QPoint at, const std::vector<Cell>& cells, std::size_t placed)
{
    for (std::size_t i = 0; i < placed; ++i) {
        const QPoint d = cells[i].at - at;
        if (std::abs(d.x()) < kLeastCell && std::abs(d.y()) < kLeastCell)
            return false;
    }
    return true;
}

// Gives each cell in turn the point nearest its place's own that keeps kLeastCell clear of the
// cells before it: a crowd's cells sit round their dots, each as near its own as room allows.
// Captions go first: a caption box hangs below its city's own dot, clear of its name.
void spreadCrowds(std::vector<Cell>& cells)
{
    std::stable_partition(cells.begin(), cells.end(),
                          [](const Cell& c) { return c.spot->kind == HotSpot::Kind::Caption; });
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const QPoint place = cells[i].place;
        std::optional<QPoint> best;
        int bestDistance = 0;
        for (int ring = 0; !best; ++ring) {
            for (int dy = -ring; dy <= ring; ++dy) {
                for (int dx = -ring; dx <= ring; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) != ring)
                        continue;
                    const int distance = dx * dx + dy * dy;
                    const QPoint at = place + QPoint(dx, dy);
                    if ((!best || distance < bestDistance) && clearOf(at, cells, i)) {
                        best = at;
                        bestDistance = distance;
                    }
                }
            }
        }
        cells[i].at = *best;
    }
}

// Cuts two overlapping cells apart midway between their points.
void cut(Cell& a, Cell& b)
{
    const QPoint d = b.at - a.at;
    if (d.isNull())
        return;
    const bool across = std::abs(d.x()) >= std::abs(d.y());
    Cell& low = (across ? d.x() : d.y()) > 0 ? a : b;
    Cell& high = &low == &a ? b : a;
    if (across) {
        const int edge = floorHalf(low.at.x() + high.at.x());
        low.right = std::min(low.right, edge);
        high.left = std::max(high.left, edge + 1);
    } else {
        const int edge = floorHalf(low.at.y() + high.at.y());
        low.bottom = std::min(low.bottom, edge);
        high.top = std::max(high.top, edge + 1);
    }
}

} // namespace

void separatePlaceSpots(std::vector<HotSpot>& spots)
{
    std::vector<HotSpot> kept;
    for (HotSpot& h : spots) {
        const bool again =
            namesPlace(h) && std::any_of(kept.begin(), kept.end(), [&](const auto& k) {
                return namesPlace(k) && samePlace(k, h);
            });
        if (!again)
            kept.push_back(std::move(h));
    }
    spots = std::move(kept);

    std::vector<Cell> cells;
    for (HotSpot& h : spots) {
        if (namesPlace(h))
            cells.push_back(
                {&h, centreOf(h), centreOf(h), h.left + 1, h.top + 1, h.right - 1, h.bottom - 1});
    }
    spreadCrowds(cells);
    const int half = kLeastCell / 2;
    for (Cell& c : cells) {
        c.left = std::min(c.left, c.at.x() - half);
        c.right = std::max(c.right, c.at.x() + half);
        c.top = std::min(c.top, c.at.y() - half);
        c.bottom = std::max(c.bottom, c.at.y() + half);
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        for (std::size_t j = i + 1; j < cells.size(); ++j) {
            if (cells[i].overlaps(cells[j]))
                cut(cells[i], cells[j]);
        }
    }
    // A spot holds the pixels strictly inside it.
    for (const Cell& c : cells) {
        c.spot->left = c.left - 1;
        c.spot->top = c.top - 1;
        c.spot->right = c.right + 1;
        c.spot->bottom = c.bottom + 1;
    }
}

} // namespace qm::atlasdata
