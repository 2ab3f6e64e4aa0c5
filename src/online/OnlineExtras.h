#pragma once

// What the article window's online extras list for one article: the rows of [Flag File] whose
// MTL number is the article's file code, in three groups (Back in Time, Special Reports, Web
// Sites), and the article's updates from the "up" files of the download folder. No widgets:
// the pane (ui/COnlineExtrasWin) and `qmtool extras` show what these give.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

class CXDatabase;

namespace qm {

struct OnlineExtra {
    QString title;
    std::uint32_t rin = 0; ///< the item's RIN with the online mark
};

struct OnlineExtraGroup {
    const char* heading;
    const char* type; ///< the [Type] of its rows: "OC", "OL" or "WS"
    std::vector<OnlineExtra> entries;
};

/// The three groups of the article with file code `fileCode`, each ordered by title without
/// regard to case (equal titles side by side, all with the RIN of the last row of that title).
/// Only a six-character code has any; the code is a bound value. Rows of another type, or
/// whose RIT is no item code, are left out. Throws qm::DatabaseError.
std::array<OnlineExtraGroup, 3> ReadFlagExtras(CXDatabase* database, const QString& fileCode);

struct OnlineExtraUpdate {
    QString title;
    QString text;          ///< the update's text, shown in the update pop-up
    std::uint32_t rin = 0; ///< the update code's RIN with the online mark, 0 when it fits none
};

/// The updates of article `articleRin` in the "up" files of `folder` (the greatest version of
/// each month, in order of month), in the order of their text lines. Files deleted as damaged
/// on the way are named in `damaged` when given.
std::vector<OnlineExtraUpdate> ReadUpdatesOfArticle(const QString& folder, std::uint32_t articleRin,
                                                    QStringList* damaged = nullptr);

} // namespace qm
