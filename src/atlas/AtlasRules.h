#pragma once

// The atlas window's rules without widgets: the thematic title of a map, the print
// permission, the layout tables and placements per screen class, and the two-line split of
// the control pad's title. The windows measure and place; these decide.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

namespace qm::atlas {

inline constexpr std::uint32_t kStartMapRin = 3000258;
inline constexpr const char* kStartMapTitle = "Flat World Map";
inline constexpr const char* kPoliticalTitle = "Political";

/// "Political", or the first of the thematic names the map title begins with (case-sensitive).
QString chooseThematicTitle(const QString& mapTitle);

/// Printing is allowed when the document allows it and the product setting "DGP" is not "y"
/// in any case.
bool printAllowed(bool documentCanPrint, const QString& dgpSetting);

/// The atlas window's layout constants of one screen class.
struct AtlasLayout {
    int mapSearchTopOffset; ///< below the button row
    int welcomeToHeight;    ///< " WELCOME TO"
    int titleLineHeight;    ///< "Quillmark's Atlas "
    int welcomeTextHeight;
    QPoint welcomeTopLeft;
    int welcomeRightLimit; ///< the welcome text's right edge, at most
};
/// The table row of `screenClass` (out-of-range classes take the nearest).
const AtlasLayout& atlasLayout(int screenClass);

/// The welcome text's rectangle before it is measured (its height is the client's).
QRect welcomeTextRect(int screenClass, const QRect& client);

/// Where the control pad sits in the window (its top-left corner).
inline constexpr QPoint kControlPadAt{10, 1};

/// Where the picture window of `size` goes in `area` (the client below the button row or the
/// welcome text): centred both ways, as the start map and the media window's pictures are.
/// A map other than the start map that would then reach into the control pad's column (up to
/// `padRight`, exclusive, and 10 pixels beside it) is right-aligned 10 pixels from the right
/// instead, never left of the area: on a small window the map keeps clear of the pad as long
/// as it can.
QRect placePicture(const QRect& area, QSize size, bool startMap, int padRight);

/// The buttons of the row, right to left from (client right - 10, client top + 10): each
/// rectangle has its right edge at the cursor and the size given.
std::vector<QRect> layoutButtonRow(const QRect& client, const std::vector<QSize>& sizes);

/// The sticky icon (26 x 17): right edge 10 left of the reference button, bottoms level.
QRect stickyIconRect(const QRect& referenceButton);

/// The map search window's rectangle (see the window's PlaceMapSearch).
struct MapSearchPlacement {
    QRect client;
    int buttonRowBottom = 0;
    int screenClass = 1;
    bool firstOrStartMap = false; ///< first placement since start, or the start map on show
    bool padVisible = false;
    int padWidth = 0;
    QRect present;        ///< the window's rectangle now
    bool restore = false; ///< put it back at `saved` (after the frame was minimised)
    QRect saved;
};
QRect placeMapSearch(const MapSearchPlacement& in);

/// The distance calculator that wants `size`: bottom-right 10 from the client's right, 5 from
/// the bottom. A client lower or narrower than that gets the calculator at its own height or
/// width (the calculator scrolls what no longer fits), caption and close box inside: the top
/// at the client's top, the left at its left.
QRect placeDistanceCalculator(const QRect& client, QSize size);

/// The control pad's title on one line or two.
struct PadTitle {
    bool twoLines = false;
    int height = 16; ///< 16 or 32
    QString lineOne; ///< two lines: the part before the chosen space (may be empty)
    QString lineTwo; ///< two lines: the rest
};
using TextWidth = std::function<int(const QString&)>;
/// Splits `title`. One line when its width in the pad's plain font (`plainWidth`) is below
/// 153 (an overlay list exists) or 172 (none); otherwise it breaks at the last space whose
/// first part, in the title font (`titleWidth`), is narrower than the 153-pixel text box, and
/// with no space at all the title stands on line two alone.
PadTitle splitPadTitle(const QString& title, bool hasOverlayList, const TextWidth& plainWidth,
                       const TextWidth& titleWidth);

} // namespace qm::atlas
