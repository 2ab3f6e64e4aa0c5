#pragma once

// The small pictures of list rows: 16 by 16 icons by resource id (the program's own first,
// then the screen class's bundle), and the marker shown after an online article that has not
// been downloaded.

#include <QPixmap>
#include <cstdint>
#include <map>

namespace qm {

inline constexpr int kListIconSize = 16;
/// Marker after an online article whose file is missing; the second form on a selected row.
inline constexpr int kOnlineMarker = 617;
inline constexpr int kOnlineMarkerSelected = 618;

/// Icons loaded once per id; an id that cannot be loaded gives a null pixmap.
class ListIconCache {
public:
    const QPixmap& icon(int id);
    /// The width of bitmap `id`, 0 when it cannot be loaded.
    int width(int id) { return icon(id).width(); }

private:
    std::map<int, QPixmap> icons_;
};

/// True when `value` is the RIN of an online article copy whose file ("<file code>.rcv" in
/// the download folder) is not there. Values that are no RIN of the type table give false.
bool isOnlineArticleMissing(std::uint32_t value);

} // namespace qm
