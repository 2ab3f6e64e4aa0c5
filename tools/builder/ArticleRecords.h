#pragma once

// Turns the articles of the encyclopedia into the descriptions the article record writer
// takes: section numbers, outline positions, media indexes, link targets, table pieces and
// inline pictures are worked out here.

#include "builder/ArticleRecordWriter.h"
#include "builder/Content.h"
#include "builder/PictureDrawer.h"

#include <map>
#include <string>
#include <vector>

namespace qm::builder {

/// The data version the builder writes (current layout with the number map).
inline constexpr int kArticleDataVersion = 2002;

/// The link text of a target: "qm://012345", "qm://012345(3)" (section 3, counted from 1),
/// "qm://012345(T)", "qm://012345(T2)" (table 2, counted from 1) or "tf://A1850D". Throws
/// std::invalid_argument when the target's article, section or table does not exist.
std::string linkText(const content::LinkTarget& target, const content::Encyclopedia& book);

/// The rows of a table in the order its record holds them: the footnote rows last.
std::vector<const content::TableRow*> recordRows(const content::Table& table);
/// The cells of a row whose text the record holds, in order: a footnote row's text only (its
/// mark is drawn, not stored as text).
std::vector<const content::TableCell*> recordCells(const content::TableRow& row);

/// The record description of `article`. `pictures` holds the encoded pictures of every
/// picture the article shows inline. Throws std::invalid_argument when the article does not
/// fit a record (too many outline entries, a link longer than 127 characters, ...).
ArticleDraft articleDraft(const content::Article& article, const content::Encyclopedia& book,
                          const std::map<std::string, PictureGifs>& pictures);

} // namespace qm::builder
