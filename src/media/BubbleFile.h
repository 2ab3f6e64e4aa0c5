#pragma once

// Bubble files ("Bu%06ld.bub"): one or more full-circle panoramas of a place, each with the
// direction the reader first looks in and the named spots marked on it. Plain QtGui (the
// panoramas decode to QImage); no widgets.
//
// Layout, little-endian; names are Windows-1252 bytes without a terminator:
//
//   file header, 8 bytes
//     OFFSET SIZE  DESCRIPTION
//     0      4     magic "QMBU"
//     4      2     version, 1
//     6      2     view count, 1 to kMaxViews
//   then each view, one after the other:
//     SIZE   DESCRIPTION
//     2      name length N, 1 to kMaxName
//     N      view name
//     2      panorama width W in pixels, kMinWidth to kMaxWidth
//     2      panorama height H in pixels, kMinHeight to W / 2
//     4      start heading, hundredths of a degree, 0 to 35999 (0 looks at the panorama's
//            left edge; headings grow to the right)
//     4      start pitch, signed hundredths of a degree, -9000 to 9000 (up is positive)
//     2      start zoom: the field of view across the view's width, tenths of a degree,
//            kMinFieldOfView to kMaxFieldOfView
//     2      spot count S, 0 to kMaxSpots
//     S x    spot: 2 name length (1 to kMaxName), the name, then 2 left, 2 top, 2 right,
//            2 bottom (panorama pixels, right and bottom exclusive, inside W x H, not empty),
//            2 signed target view (-1: none; else the 0-based index of a view of this file)
//     4      image length L, 1 or more
//     L      the panorama as an image file Qt reads (the writer stores PNG); it must decode
//            to W x H
//   and nothing after the last view.
//
// The panorama wraps all the way round: its width spans 360 degrees and its height
// 360 * H / W degrees, centred on the horizon. A spot named "RESET" (kResetSpot) marks the
// place that brings the start view back.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qm::media {

inline constexpr char kBubbleMagic[4] = {'Q', 'M', 'B', 'U'};
inline constexpr int kBubbleVersion = 1;
inline constexpr int kMaxViews = 16;
inline constexpr int kMaxSpots = 64;
inline constexpr int kMaxName = 63;
inline constexpr int kMinWidth = 64;
inline constexpr int kMaxWidth = 8192;
inline constexpr int kMinHeight = 16;
inline constexpr int kMinFieldOfView = 100; ///< tenths of a degree
inline constexpr int kMaxFieldOfView = 1200;
inline constexpr char kResetSpot[] = "RESET";

struct BubbleSpot {
    QString name;
    QRect rect;      ///< on the panorama, in its pixels
    int target = -1; ///< the view the spot leads to, -1 for none
};

struct BubbleView {
    QString name;
    QImage panorama;       ///< RGB32
    int heading = 0;       ///< hundredths of a degree
    int pitch = 0;         ///< hundredths of a degree
    int fieldOfView = 600; ///< tenths of a degree
    std::vector<BubbleSpot> spots;
};

struct BubbleFile {
    std::vector<BubbleView> views;
};

/// Reads a bubble file held in memory. Throws qm::FormatError naming `source`, the field and
/// its value when the bytes do not follow the layout above.
BubbleFile readBubbleFile(std::span<const std::uint8_t> bytes, const std::string& source);
/// Reads the bubble file at `path`; throws qm::FormatError when it cannot be read or is bad.
BubbleFile loadBubbleFile(const QString& path);
/// The bytes of `file` (panoramas stored as PNG). Throws std::invalid_argument when a value
/// does not fit the layout.
QByteArray writeBubbleFile(const BubbleFile& file);

} // namespace qm::media
