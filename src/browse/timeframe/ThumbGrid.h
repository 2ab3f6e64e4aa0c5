#pragma once

// The arithmetic of Time Frame's thumbnail grid: how many results of each kind are shown, where
// each goes, how far the grid scrolls and which cells are near enough to the view to need their
// thumbnail. Media items and articles alternate within a row; the first cell of each row
// alternates between them when the column count is even, and is always an article when it is
// odd; once one kind runs out the other fills every following cell.

#include <QPoint>
#include <QRect>
#include <vector>

namespace qm::timeframe {

/// The kinds the grid shows: media items (animation, video, picture, picture and sound,
/// simulation, QTVR, sound, photo bubbles) and articles.
inline constexpr unsigned kMediaMask = 0x11BE00;
inline constexpr unsigned kArticleMask = 0x100;
inline constexpr int kMaxShown = 100;
inline constexpr int kRowPitch = 170;
inline constexpr int kMargin = 10;
/// How far above the view a cell still gets its thumbnail made.
inline constexpr int kLookAbove = 157;
inline constexpr int kLineStep = 25;

struct SlotCounts {
    int media = 0;
    int articles = 0;
    friend bool operator==(const SlotCounts&, const SlotCounts&) = default;
};
/// At most 100 counts in all, shared in proportion (integer division) when there are more.
SlotCounts CapSlots(int media, int articles);

/// 160 pixels wider than 800, 156 wider than 640, else 155.
int CellWidth(int clientWidth);
/// Columns of cells in `clientWidth`, at least 1.
int ColumnCount(int clientWidth);

struct GridLayout {
    std::vector<QPoint> media;    ///< content position of each media slot
    std::vector<QPoint> articles; ///< content position of each article slot
    int scrollMax = 0;
};
GridLayout LayoutGrid(SlotCounts counts, int clientWidth, int clientHeight);

/// True when a cell at content position `pos` is in view or within 157 pixels above it.
bool IsNearView(QPoint pos, int scrollPos, QSize client);

/// The scroll bar's actions, by their Windows codes.
enum ScrollCode { kLineUp = 0, kLineDown = 1, kPageUp = 2, kPageDown = 3, kThumbPosition = 4 };
/// The new scroll position for `code`; other codes leave it where it is.
int ScrollTarget(int code, int position, int maximum, int clientHeight, int thumb);

} // namespace qm::timeframe
