#pragma once

// The rows of the Voze Duvizad tables as the builder writes them and the renumbering reads them.

#include <QString>
#include <array>
#include <cstdint>

namespace qm {

/// [Voze Duvizad Data]. A random-order number of -1 means the row is not in that group.
struct VozeDuvizadDataRow {
    QString title;
    QString rinCode;
    QString category;
    QString content;
    QString whichCd = QStringLiteral("1");
    QString showInVozeDuvizad = QStringLiteral("Y");
    std::int32_t random = -1;
    std::int16_t randomCategory = -1;
    std::int32_t randomContent = -1;
    std::int16_t randomCategoryContent = -1;
    std::int16_t randomMedia = -1;
    std::int16_t randomCategoryMedia = -1;
};

/// [Voze Duvizad Stats]: the counts of one content code ("All", "Artcl", ..., "Media").
struct VozeDuvizadStatsRow {
    QString content;
    std::int32_t all = 0;
    /// GEO, HIS, HUM, IND, LIF, PHY, REC, SOC in this order.
    std::array<std::int16_t, 8> categories{};
};

} // namespace qm
