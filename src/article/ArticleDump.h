#pragma once

// A plain-text listing of an article as its document answers for it: header values, titles,
// directory entries, and every section with its style runs, indents and paragraphs. Used by
// qmtool and by tests that compare two records; text is decoded from Windows-1252 to UTF-8.

#include <string>

class CArticleDoc;

namespace qm {

std::string describeArticle(const CArticleDoc& doc);

} // namespace qm
