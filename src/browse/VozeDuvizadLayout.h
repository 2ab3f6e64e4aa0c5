#pragma once

// Where the Voze Duvizad window puts things for a client size: the device (its panel of
// controls), the result slots (a result never lies over the device) and the height of the
// content list. Everything follows from the
// client size and the constants here; nothing depends on the screen class.

#include <QPoint>
#include <QRect>
#include <vector>

namespace qm::vd {

inline constexpr int kDeviceWidth = 310;
inline constexpr int kDeviceHeight = 118;
inline constexpr int kMaxSlots = 20;

/// The device's rectangle: centred, but never nearer than 160 pixels to the left edge or 105
/// to the top.
QRect DeviceRect(int clientWidth, int clientHeight);

/// 8 slots below 640 x 400, 20 from 800 x 600, 12 between.
int SlotCount(int clientWidth, int clientHeight);

/// The top-left corner of each slot, as fixed fractions of the client size.
std::vector<QPoint> SlotPositions(int clientWidth, int clientHeight);

/// Where a result of `size` for the slot at `slot` goes: at the slot, unless it would lie over
/// the device; then it moves off the device (up, down, left or right, to a gap of kDeviceGap)
/// the way that keeps the most of it inside the client, and of those the shortest.
QPoint ResultPosition(QPoint slot, QSize size, const QRect& device, QSize client);
inline constexpr int kDeviceGap = 4;

/// Where the result cards go in a client of `client` size with the device at `device`: the
/// top-left corner of each of `cards` in slot order, as long as there is room. Each card is
/// given by what it takes up relative to its top-left corner: the card itself, and whatever it
/// carries beside it (a sound card's speaker button). A card goes where ResultPosition puts it
/// when that lies inside the client and clear of the device and of the cards before it (by
/// kCardGap); otherwise to the nearest place that does. The list ends at the first card with
/// no room, so a small client shows fewer cards, none cut or covered.
std::vector<QPoint> CardPositions(QSize client, const QRect& device,
                                  const std::vector<QRect>& cards);
inline constexpr int kCardGap = 4;

/// The rows the content list shows: as many of its rows (`rowHeights`, top to bottom) as fit
/// with the list's `frame` (top and bottom together) above the client's bottom, never fewer
/// than 3. `listTop` is the list's top in client coordinates.
int ContentListRows(int listTop, const std::vector<int>& rowHeights, int frame, int clientHeight);

/// Offsets of the device's controls from the device origin.
inline constexpr QPoint kRandomOffset{111, 38};
inline constexpr QPoint kClearOffset{115, 86};
inline constexpr QPoint kFindOffset{34, 67};
inline constexpr QPoint kTitleListOffset{42, 83};
inline constexpr QPoint kCloseStripOffset{42, 183};
inline constexpr QPoint kCloseOffset{92, 185};
inline constexpr QPoint kCategoryOffset{14, 42};
inline constexpr QPoint kContentOffset{185, 42};
inline constexpr QPoint kSearchEditOffset{42, 67};

} // namespace qm::vd
