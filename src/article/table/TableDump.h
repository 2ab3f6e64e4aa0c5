#pragma once

// A plain-text listing of a table's screen layout: the table's counts and measures, then every
// piece with its place, flags and wrapped lines. Used by qmtool; text is decoded from
// Windows-1252 to UTF-8.

#include <string>
#include <string_view>

class CArticleTable;

namespace qm {

std::string describeTableLayout(const CArticleTable& table, std::string_view title);

} // namespace qm
