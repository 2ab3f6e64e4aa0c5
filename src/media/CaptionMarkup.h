#pragma once

// A picture's caption as mini-article markup (MiniMarkup.h), with the reader's search hits of
// that caption in red. Caption bytes are Windows-1252 with the picture record's own marks:
// 13 ends a paragraph, 129 opens italic, 130 opens bold, 128 closes what is open. The one
// builder of caption markup: the picture window's caption box and caption tab, and the
// caption of a sound clip played from an article.

#include <string>
#include <string_view>

class CHitList;

namespace qm {

/// The caption field of the picture's caption; text entry n is field 223 + n.
inline constexpr int kCaptionField = 221;
inline constexpr int kFirstTextEntryField = 223;

/// The markup of `caption`, field `field` of its picture, with the hits of that field taken
/// from `hits` (may be null). The marking starts at the first hit of the field and follows
/// the list from there; a hit of another field ends it. Every mark is closed, at the end of
/// the text at the latest. Carriage returns alternate "</P>" and "<P>"; "<P>" ends the text,
/// which ends at its first zero byte.
std::string buildCaptionMarkup(std::string_view caption, const CHitList* hits, int field);

} // namespace qm
