#pragma once

// The choices of the Voze Duvizad device: the nine categories and the thirteen content rows.
// A content row shows a text and stands for a content value, which is what the data sources
// understand; the inverse table gives the row of a value when a state is restored.

#include "browse/CVozeDuvizadMainWin.h"

#include <QString>
#include <cstdint>

namespace qm::vd {

inline constexpr int kCategoryCount = 9;
inline constexpr int kContentRowCount = 13;

/// "All categories", "Geography" ... "Social Science"; empty outside 0 to 8.
QString CategoryText(int category);
/// The label of a chosen category: its text, but "All Categories" for category 0.
QString CategoryLabel(int category);
/// "All Content", "Animations" ... "Videos" by list row; empty outside 0 to 12.
QString ContentRowText(int row);
/// The content value of a list row (0 for a row outside the list).
int ContentValueOfRow(int row);
/// The list row of a content value (0 for a value outside 0 to 12).
int ContentRowOfValue(int value);
/// The title of a browsing state in the history: "Voze Duvizad", the category and content
/// chosen in brackets ("Voze Duvizad (History, Pictures)"), and the result the state was
/// taken for after a colon ("Voze Duvizad (History): Egypt"). `content` is a content value.
QString StateTitle(int category, int content, const QString& result);
/// The category bit of a subject code ("GEO" 0x1 ... "SOC" 0x80, case ignored); 0 for none.
std::uint32_t CategoryBitOfCode(const QString& code);

} // namespace qm::vd
