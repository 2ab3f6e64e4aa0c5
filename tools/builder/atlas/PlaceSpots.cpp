#include "builder/atlas/PlaceSpots.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

namespace qm::atlasdata {

namespace {

using content::HotSpot;

constexpr int kSpreadRounds = 16;
constexpr int kLeastCell = 5;

bool namesPlace(const HotSpot& h)
{
    return !h.place.empty() && h.listed &&
           (h.kind == HotSpot::Kind::Link || h.kind == HotSpot::Kind::Caption);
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

bool crowded(const Cell& a, const Cell& b)
{
    return std::abs(a.at.x() - b.at.x()) < kLeastCell && std::abs(a.at.y() - b.at.y()) < kLeastCell;
}

// Places whose points lie closer than kLeastCell, one to the next, make a crowd; a crowd
// stays one as it grows, so a grid reaching another place takes it in.
class Crowds {
public:
    explicit Crowds(std::size_t count)
        : root_(count)
    {
        for (std::size_t i = 0; i < count; ++i)
            root_[i] = i;
    }

    /// Joins the crowded places of `cells`; false when no crowd grew.
    bool join(const std::vector<Cell>& cells)
    {
        bool grew = false;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            for (std::size_t j = i + 1; j < cells.size(); ++j) {
                if (crowded(cells[i], cells[j]) && find(i) != find(j)) {
                    root_[find(j)] = find(i);
                    grew = true;
                }
            }
        }
        return grew;
    }

    /// The crowds of more than one place, each in the order of `cells`.
    std::vector<std::vector<Cell*>> of(std::vector<Cell>& cells)
    {
        std::map<std::size_t, std::vector<Cell*>> groups;
        for (std::size_t i = 0; i < cells.size(); ++i)
            groups[find(i)].push_back(&cells[i]);
        std::vector<std::vector<Cell*>> out;
        for (auto& [first, group] : groups) {
            if (group.size() > 1)
                out.push_back(std::move(group));
        }
        return out;
    }

private:
    std::size_t find(std::size_t i)
    {
        while (root_[i] != i)
            i = root_[i] = root_[root_[i]];
        return i;
    }

    std::vector<std::size_t> root_;
};

// A crowd's cells in a grid kLeastCell pixels apart round the middle of their places, in rows
// from north to south and each row from west to east.
void spreadOverGrid(std::vector<Cell*>& crowd)
{
    const int k = int(crowd.size());
    const int columns = int(std::ceil(std::sqrt(double(k))));
    const int rows = (k + columns - 1) / columns;
    QPoint sum;
    for (const Cell* c : crowd)
        sum += c->place;
    const QPoint middle(int(std::lround(double(sum.x()) / k)),
                        int(std::lround(double(sum.y()) / k)));
    const auto byPlace = [](bool across) {
        return [across](const Cell* a, const Cell* b) {
            return across ? a->place.x() < b->place.x() : a->place.y() < b->place.y();
        };
    };
    std::stable_sort(crowd.begin(), crowd.end(), byPlace(false));
    for (int row = 0; row < rows; ++row) {
        const auto first = crowd.begin() + row * columns;
        const auto last = crowd.begin() + std::min(k, (row + 1) * columns);
        std::stable_sort(first, last, byPlace(true));
        for (auto c = first; c != last; ++c) {
            const int column = int(c - first);
            (*c)->at = middle + QPoint(column * kLeastCell - (columns - 1) * kLeastCell / 2,
                                       row * kLeastCell - (rows - 1) * kLeastCell / 2);
        }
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
    // A grid can reach another crowd or place: they are spread as one crowd in the next round
    // (a few rounds settle the crowds of the sample).
    Crowds crowds(cells.size());
    for (int round = 0; round < kSpreadRounds && crowds.join(cells); ++round) {
        for (std::vector<Cell*>& crowd : crowds.of(cells))
            spreadOverGrid(crowd);
    }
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
