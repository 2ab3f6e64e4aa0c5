#pragma once

// Pieces of the content text form shared by the readers of its blocks: words, cells, numbers,
// item codes and link targets, and the limits of one article record.

#include "builder/Content.h"

#include <string>
#include <string_view>
#include <vector>

namespace qm::content::syntax {

// Limits of one article record.
constexpr std::size_t kMaxSections = 200;
constexpr std::size_t kMaxTables = 20;
constexpr std::size_t kMaxTimelines = 20;
constexpr std::size_t kMaxMedia = 500;
constexpr std::size_t kMaxRelated = 500;
constexpr std::size_t kMaxTableColumns = 20;

std::string_view trim(std::string_view s);
bool startsWith(std::string_view s, std::string_view prefix);
std::vector<std::string_view> splitWords(std::string_view s);
/// The rest of `line` from `word` on, `word` being one of the views splitWords made of it.
std::string_view rest(std::string_view line, std::string_view word);
/// Splits on '|' outside "[[...]]" links.
std::vector<std::string_view> splitCells(std::string_view s);
/// Whole-text numbers; throw std::invalid_argument naming `what`.
int toInt(std::string_view s, std::string_view what);
double toDouble(std::string_view s, std::string_view what);
/// Splits "key: value"; false when the line has no such form.
bool keyValue(std::string_view line, std::string_view& key, std::string_view& value);
bool isMediaCode(std::string_view code);
/// Whether `code` names a bubble view (bu00NNNN).
bool isBubbleCode(std::string_view code);
/// The kind of clip an item code names (am00, vd00, au00), else None.
Clip::Kind clipKind(std::string_view code);
/// `code` when it is a picture, map, movie or sound code; throws std::invalid_argument
/// otherwise.
std::string mediaCode(std::string_view code);
/// The article number of a six-digit code; throws std::invalid_argument otherwise.
std::uint32_t articleRef(std::string_view code);
/// The number an article block's code gives its article: six digits, or the code of an online
/// article of another kind ("yb001903", "sy000001"), whose number is its RIN. Throws
/// std::invalid_argument for any other code.
std::uint32_t articleBlockRef(std::string_view code);
/// The target of a link: NNNNNN, NNNNNN#name, NNNNNN#tables, NNNNNN#table:name, time:YEAR.
LinkTarget parseTarget(std::string_view s);

} // namespace qm::content::syntax
