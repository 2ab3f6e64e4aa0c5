#pragma once

// The highlighter marks of every article, one record per article RIN, and their file
// "hilite.dat" in the class library's archive form (little-endian):
//
//   2  record count N (0xFFFF then a 4-byte count when N >= 0xFFFF)
//   per record:
//      2  class tag: 0xFFFF before the first record, then the schema 1 (2 bytes), the name
//         length 13 (2 bytes) and the 13 bytes "CHiliteRecord"; 0x8001 before every later
//         record (0: no record)
//      4  key: the article's RIN
//      2  mark count M
//      M x 16  section, start, length, stamp: 4 bytes each
//
// The 16-bit mark count holds at most 65,535 marks an article: a mark past that is refused,
// and a set that holds more (an erase splitting a mark in two) is not written, so the file on
// disc stays whole and readable.
// Saving is atomic (a save cut off leaves the old file) and never overwrites a file that was
// not read whole: a damaged file is kept aside under a new name first, and a file that could
// not be opened at all is left alone.

#include "data/archive/ArchiveFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

/// One stored highlighter mark: it covers characters start through start + length.
struct CStoredHilite {
    int section = 0;
    int start = 0;
    int length = 0;
    int dataStamp = 0;
    bool operator==(const CStoredHilite&) const = default;
};

namespace qm {

struct HiliteRecord {
    std::uint32_t rin = 0;
    std::vector<CStoredHilite> marks; ///< in the order they were added
    bool operator==(const HiliteRecord&) const = default;
};

/// The records read from the bytes of a highlights file; `damaged` when the bytes ended or
/// went wrong before the last record (the complete records before that point are kept).
struct HiliteParse {
    std::vector<HiliteRecord> records;
    bool damaged = false;
};
HiliteParse parseHiliteFile(const QByteArray& bytes);
QByteArray writeHiliteFile(const std::vector<HiliteRecord>& records);

class CHiliteRecordSet {
public:
    using FileState = ArchiveFile::State;

    /// `path` is the file, normally "hilite.dat" in the sticky-note folder.
    explicit CHiliteRecordSet(QString path);
    /// Works the path out afresh at every load and save (the folder is a setting the reader
    /// may change); a file found at a new place is kept aside before the marks move in.
    void SetPathSource(std::function<QString()> source) { pathSource_ = std::move(source); }

    /// Reads the file. A missing file is created empty; a damaged one is kept aside and the
    /// marks read before the damage are written back at once. Answers the message for the
    /// reader (empty when there is none).
    QString Load();
    /// Writes every record that has marks. Answers the message for the reader (empty when
    /// there is none); a record holding more than kMaxMarks writes nothing (kTooManyMarks).
    QString Save();
    /// Whether the marks differ from what the file holds, the file has a new place, or a
    /// damaged file has not been replaced yet.
    bool HasChanges() const;
    /// Saves only when there are changes, so closing writes nothing that is already there.
    /// When the save fails, the message also names the articles whose marks the file does not
    /// hold as they are.
    QString SaveChanges();
    /// The title an article's marks are named by in messages; unnamed ones go by number.
    void NameArticle(std::uint32_t rin, QString title) { titles_[rin] = std::move(title); }
    /// The articles, by title, whose marks differ from the file's.
    QStringList UnsavedArticles() const;
    FileState State() const { return file_.GetState(); }
    /// The file read or last written.
    const QString& Path() const { return file_.Path(); }
    /// Where a file was kept aside, once one was.
    const QString& KeptAside() const { return file_.KeptAside(); }

    /// The marks of `rin`; a record is made for it when there is none.
    std::vector<CStoredHilite>& GetListFor(std::uint32_t rin);
    const HiliteRecord* FindRecord(std::uint32_t rin) const;
    /// The most marks one article keeps: the file holds each record's count in 16 bits.
    static constexpr std::size_t kMaxMarks = 0xFFFF;
    /// What the reader is told when a mark is refused or the marks cannot be written.
    static const QString kTooManyMarks;

    /// Adds a mark to the record of `rin`. False, adding nothing, when there is no record or
    /// when it holds kMaxMarks already.
    bool AddHighlight(std::uint32_t rin, int section, int start, int length, int stamp);
    /// Removes the first mark equal to `mark`.
    void RemoveHighlight(std::uint32_t rin, const CStoredHilite& mark);
    void RemoveRecord(std::uint32_t rin);
    void DeleteAll() { records_.clear(); }
    const std::vector<HiliteRecord>& Records() const { return records_; }

private:
    QString CurrentPath() const;

    QString path_;
    std::function<QString()> pathSource_;
    ArchiveFile file_;
    std::vector<HiliteRecord> records_;
    std::vector<HiliteRecord> saved_; ///< the records as the file holds them
    std::map<std::uint32_t, QString> titles_;
};

} // namespace qm
