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
// The formats set limits: ROM_LINK.DAT holds at most 40,000 records, title numbers are 16-bit
// (65,534 slots of 16 bytes), a word has at most 65,535 occurrences. An encyclopedia beyond
// them is refused with the limit named, never cut short.

#include "builder/Content.h"

#include <QString>
#include <QStringList>
#include <map>
#include <string>
#include <vector>

namespace qm::builder {

/// The words the keyword index leaves out.
const std::vector<std::string>& searchStopWords();

/// Title-link slots the 16-bit title numbers can name (numbers 1 to 65,534).
inline constexpr std::size_t kMaxTitleSlots = 0xFFFE;

/// How much of the search files an encyclopedia takes, its articles in number order.
struct SearchFileRoom {
    std::size_t articles = 0;       ///< the first articles that fit every limit
    std::size_t romLinkRecords = 0; ///< what the whole encyclopedia needs
    std::size_t titleSlots = 0;
    /// The error for an encyclopedia of `articleCount` articles that does not fit.
    std::string refusal(std::size_t articleCount) const;
};
SearchFileRoom searchFileRoom(const content::Encyclopedia& book);

/// Counts the room of an encyclopedia's articles one at a time, in number order, so that they
/// need not all be held at once.
class SearchFileRoomCounter {
public:
    /// `pictures`: every picture and map of the encyclopedia (kept by reference).
    explicit SearchFileRoomCounter(const std::map<std::string, content::Picture>& pictures);
    /// Counts `article`, the next in number order, with the captioned pictures it owns.
    void add(const content::Article& article);
    const SearchFileRoom& room() const { return room_; }

private:
    std::map<std::uint32_t, std::vector<const content::Picture*>> picturesOf_;
    SearchFileRoom room_;
};

/// Writes the search files of `book` to `folder`. Returns one line per group of files. Throws
/// std::runtime_error on a write error and, naming the limit, when `book` does not fit.
QStringList writeSearchFiles(const content::Encyclopedia& book, const QString& folder);

} // namespace qm::builder
