#pragma once

// The search files of disc 1, made from the encyclopedia and written to its data folder:
//
//     KWMST.NDX, REVKWMST.NDX, KEYWORD.LST,   the keyword index of the articles' texts and of
//     KEYWORD.REV, OCCURENC.LST, dropword.lst the captions of the pictures an article owns
//     TITLELNK.DAT                            the titles the keyword index names (the reader
//                                             keeps its copy beside the program)
//     ROM_LINK.DAT                            the RIN link table of every article, picture
//                                             and map, with the records that stand for the
//                                             RINs of each range that have none
//     MASTER.NDX, SSUBJECT.NDX                the subject index: a heading per article title,
//                                             with the article and its related articles, and
//                                             a heading per section heading, with the
//                                             articles that hold such a section, and a
//                                             heading per topic, with the articles that
//                                             name it
//
// The files hold as many articles, in number order, as the reader's limits leave room for
// (title numbers, RIN link records); a larger corpus leaves the rest out and says so.

#include "builder/Content.h"

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace qm::builder {

/// The words the keyword index leaves out.
const std::vector<std::string>& searchStopWords();

/// Writes the search files of `book` to `folder`. Returns one line per group of files. Throws
/// std::runtime_error on a write error.
QStringList writeSearchFiles(const content::Encyclopedia& book, const QString& folder);

} // namespace qm::builder
