/*
 * Computes positions and sizes for the window from plain numbers and rectangles, keeping no state
 * between calls. SlotCount selects a table of fractions, SlotPositions scales it to the client,
 * and ResultPosition pushes a result off the device. CardPositions runs these steps for each card
 * in turn and searches for another place when the preferred one is taken. Rectangles are QRects,
 * whose right and bottom are the last pixels inside, which explains the ones added and subtracted
 * throughout.
 */
#include "browse/VozeDuvizadLayout.h"

#include <algorithm>
#include <array>
#include <optional>

namespace qm::vd {
namespace {

struct Fraction {
    double x;
    double y;
};

// The slots run clockwise from the top left: along the top, then back along the bottom. The order
// matters, as CardPositions fills slots in it and stops at the first card without room.
constexpr std::array<Fraction, 8> kSlots8 = {{{0.015, 0.02},
                                              {0.25, 0.01},
                                              {0.49, 0.01},
                                              {0.75, 0.031},
                                              {0.76, 0.6},
                                              {0.52, 0.66},
                                              {0.28, 0.66},
                                              {0.02, 0.65}}};

constexpr std::array<Fraction, 12> kSlots12 = {{{0.02, 0.1},
                                                {0.22, 0.066},
                                                {0.41, 0.05},
                                                {0.6, 0.03},
                                                {0.8, 0.11},
                                                {0.75, 0.45},
                                                {0.81, 0.7},
                                                {0.6, 0.73},
                                                {0.39, 0.69},
                                                {0.2, 0.71},
                                                {0.01, 0.74},
                                                {0.035, 0.4}}};

constexpr std::array<Fraction, 20> kSlots20 = {
    {{0.005, 0.049}, {0.167, 0.01},  {0.267, 0.212}, {0.4, 0.01},    {0.55, 0.04},
     {0.6, 0.23},    {0.7, 0.05},    {0.84, 0.13},   {0.82, 0.33},   {0.84, 0.57},
     {0.6, 0.6},     {0.85, 0.825},  {0.685, 0.793}, {0.42, 0.835},  {0.385, 0.615},
     {0.24, 0.785},  {0.062, 0.827}, {0.01, 0.609},  {0.189, 0.512}, {0.075, 0.25}}};

template <std::size_t N>
std::vector<QPoint> place(const std::array<Fraction, N>& table, int cx, int cy)
{
    std::vector<QPoint> points;
    points.reserve(N);
    // The conversion cuts off the fraction: in a 640 x 480 client the second of twelve slots,
    // (0.22, 0.066), is 140.8 and 31.68 and lands at (140, 31).
    for (const Fraction& f : table)
        points.emplace_back(int(cx * f.x), int(cy * f.y));
    return points;
}

} // namespace

QRect DeviceRect(int clientWidth, int clientHeight)
{
    // A client 1024 wide gives (1024 - 310) / 2 = 357; one 600 wide would give 145, so the minimum
    // of 160 applies.
    const int left = std::max(160, (clientWidth - kDeviceWidth) / 2);
    const int top = std::max(105, (clientHeight - kDeviceHeight) / 2);
    return {left, top, kDeviceWidth, kDeviceHeight};
}

int SlotCount(int clientWidth, int clientHeight)
{
    // One short side is enough for 8 slots, while 20 need both sides large: 1200 x 390 gets 8 and
    // 1000 x 500 gets 12.
    if (clientWidth < 640 || clientHeight < 400)
        return 8;
    if (clientWidth >= 800 && clientHeight >= 600)
        return 20;
    return 12;
}

std::vector<QPoint> SlotPositions(int clientWidth, int clientHeight)
{
    switch (SlotCount(clientWidth, clientHeight)) {
    case 8:
        return place(kSlots8, clientWidth, clientHeight);
    case 12:
        return place(kSlots12, clientWidth, clientHeight);
    default:
        return place(kSlots20, clientWidth, clientHeight);
    }
}

QPoint ResultPosition(QPoint slot, QSize size, const QRect& device, QSize client)
{
    const QRect result(slot, size);
    // Only a real overlap moves the result; one that merely lies closer than the gap stays at its
    // slot.
    if (!result.intersects(device))
        return slot;
    const QRect room(QPoint(0, 0), client);
    // Each move shifts along one axis until exactly kDeviceGap pixels lie between. With the
    // device's top at 325 and the result's bottom at 400, up is 325 - 4 - 400 - 1 = -80: the new
    // bottom is 320 and rows 321 to 324 stay empty.
    const QPoint moves[] = {
        {0, device.top() - kDeviceGap - result.bottom() - 1}, // up
        {0, device.bottom() + 1 + kDeviceGap - result.top()}, // down
        {device.left() - kDeviceGap - result.right() - 1, 0}, // left
        {device.right() + 1 + kDeviceGap - result.left(), 0}, // right
    };
    // The move that leaves the most of the result inside the client; of equals, the shortest.
    const auto shown = [&](const QPoint& move) {
        const QRect visible = room.intersected(result.translated(move));
        return visible.isEmpty() ? 0 : visible.width() * visible.height();
    };
    // If area and length are both equal, the earlier move in the list wins. If no move leaves
    // anything visible, the shortest one is taken, so the returned point can lie outside the
    // client.
    QPoint best = moves[0];
    for (const QPoint& move : moves) {
        const int area = shown(move), bestArea = shown(best);
        if (area > bestArea ||
            (area == bestArea && move.manhattanLength() < best.manhattanLength()))
            best = move;
    }
    return slot + best;
}

namespace {

/// Whether a card at `rect` lies inside `room` and clear of every rectangle in `taken`.
bool isFree(const QRect& rect, const QRect& room, const std::vector<QRect>& taken)
{
    if (!room.contains(rect))
        return false;
    return std::none_of(taken.begin(), taken.end(),
                        [&](const QRect& other) { return other.intersects(rect); });
}

/// The free place for a card of `size` nearest to `wanted`. The candidates line up with the
/// client's edges and with the edges of what is taken, so the cards pack tightly.
std::optional<QPoint> nearestFree(QPoint wanted, QSize size, const QRect& room,
                                  const std::vector<QRect>& taken)
{
    // Candidates outside the client may enter these lists, since isFree rejects them. With 20
    // rectangles taken (the device and 19 cards) each axis has 3 + 2 * 20 = 43 values, so at most
    // 1849 places are tried.
    std::vector<int> xs{wanted.x(), 0, room.width() - size.width()};
    std::vector<int> ys{wanted.y(), 0, room.height() - size.height()};
    for (const QRect& other : taken) {
        xs.push_back(other.right() + 1);
        xs.push_back(other.left() - size.width());
        ys.push_back(other.bottom() + 1);
        ys.push_back(other.top() - size.height());
    }
    std::optional<QPoint> best;
    long bestDistance = 0;
    for (int x : xs) {
        for (int y : ys) {
            const long dx = x - wanted.x(), dy = y - wanted.y();
            const long distance = dx * dx + dy * dy;
            // The distance is compared first, so the costlier isFree runs only for a place that
            // would improve the result. At equal distance the place found first stays.
            if ((!best || distance < bestDistance) &&
                isFree(QRect(QPoint(x, y), size), room, taken)) {
                best = QPoint(x, y);
                bestDistance = distance;
            }
        }
    }
    return best;
}

} // namespace

std::vector<QPoint> CardPositions(QSize client, const QRect& device,
                                  const std::vector<QRect>& cards)
{
    const QRect room(QPoint(0, 0), client);
    // Each taken rectangle is grown by the gap, so a card placed against it keeps that gap.
    std::vector<QRect> taken{device.adjusted(-kDeviceGap, -kDeviceGap, kDeviceGap, kDeviceGap)};
    const std::vector<QPoint> slotPoints = SlotPositions(client.width(), client.height());
    std::vector<QPoint> places;
    for (std::size_t i = 0; i < std::min(slotPoints.size(), cards.size()); ++i) {
        // The whole area is placed; the card's corner lies `offset` inside it.
        const QSize area = cards[i].size();
        // The offset is negative when something sticks out to the left. With (-20, 0) and a slot
        // at (100, 50) the area starts at (80, 50), and subtracting the offset again below gives
        // the card's corner, (100, 50).
        const QPoint offset = cards[i].topLeft();
        const QPoint wanted = ResultPosition(slotPoints[i] + offset, area, device, client);
        // ResultPosition knows only the device, so its answer still has to be checked against the
        // client's edges and the cards already placed.
        const std::optional<QPoint> spot = isFree(QRect(wanted, area), room, taken)
                                               ? std::optional<QPoint>(wanted)
                                               : nearestFree(wanted, area, room, taken);
        // Stopping instead of skipping keeps the indexes aligned: places[i] belongs to cards[i].
        if (!spot)
            break;
        places.push_back(*spot - offset);
        // Only the placed area is grown, not the one being tested, so the gap between neighbours
        // is kCardGap and not twice that.
        taken.push_back(QRect(*spot, area).adjusted(-kCardGap, -kCardGap, kCardGap, kCardGap));
    }
    return places;
}

int ContentListRows(int listTop, const std::vector<int>& rowHeights, int frame, int clientHeight)
{
    int rows = int(rowHeights.size());
    int bottom = listTop + frame;
    for (int height : rowHeights)
        bottom += height;
    // Rows are dropped from the end. With the list at 400, a frame of 2 and thirteen rows of 16,
    // the bottom is 610; a client 600 high drops one row, giving 594 and 12 rows.
    while (rows >= 3 && bottom > clientHeight)
        bottom -= rowHeights[std::size_t(--rows)];
    // The loop can go down to 2, and the list may be shorter to begin with; both come back as 3,
    // so the result can exceed the number of heights given.
    return std::max(rows, 3);
}

} // namespace qm::vd
