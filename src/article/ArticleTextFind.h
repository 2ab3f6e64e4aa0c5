#pragma once

// Finding a word in the text of the article on show, for articles the keyword index does not
// hold (a downloaded article): the same hits the index would give, one for each whole-word
// occurrence in the sections' text.

#include <memory>
#include <string_view>

class CArticleDoc;
class CHitList;

namespace qm {

/// Every occurrence of `word` (Windows-1252) in the document's sections, compared without
/// regard to case and standing as a whole word (no letter or digit either side), in section
/// and text order. Null when there is none, when the word is empty, or when it is longer than
/// a hit can mark (127 characters).
std::unique_ptr<CHitList> findWordInArticle(const CArticleDoc& doc, std::string_view word);

} // namespace qm
