#pragma once

// The reader's sticky notes: every note of every item in one store and its file "sticky.nte"
// in the class library's archive form (little-endian, see data/archive/Archive.h):
//
//   count        2 (0xFFFF then 4 from 0xFFFF notes on)
//   per note:    tag: 0xFFFF, schema 1, name length 11, "CStickyNote" before the first;
//                0x8001 before every later one
//                title, text, reserved text: archived strings (Windows-1252)
//                RIN 4; the four position values 2 each
//
// The file is saved under the rules of ArchiveFile: atomically, and never over a file that
// was not read whole (a damaged one is kept aside first, one that could not be opened is left
// alone).

#include "data/archive/ArchiveFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// Where a note sits in its item: four values whose meaning belongs to the window that placed
/// it. For an article: paragraph, line, the mark's slot on the line, the line's offset.
class CStickyPosition {
public:
    CStickyPosition() = default;
    explicit CStickyPosition(std::uint16_t para) : para_(para) {}
    CStickyPosition(std::uint16_t para, std::uint16_t offset, std::uint16_t slot,
                    std::uint16_t extra)
        : para_(para), offset_(offset), slot_(slot), extra_(extra)
    {
    }

    std::uint16_t GetPara() const { return para_; }
    std::uint16_t GetOffset() const { return offset_; }
    std::uint16_t GetSlot() const { return slot_; }
    std::uint16_t GetExtra() const { return extra_; }
    void SetPara(std::uint16_t v) { para_ = v; }
    void SetOffset(std::uint16_t v) { offset_ = v; }
    void SetSlot(std::uint16_t v) { slot_ = v; }
    void SetExtra(std::uint16_t v) { extra_ = v; }
    bool IsSameAs(const CStickyPosition& other) const { return *this == other; }
    bool operator==(const CStickyPosition&) const = default;

private:
    std::uint16_t para_ = 0;
    std::uint16_t offset_ = 0;
    std::uint16_t slot_ = 0;
    std::uint16_t extra_ = 0;
};

/// One note. Texts are Windows-1252 bytes, as in the file.
struct CStickyNote {
    std::string reserved; ///< never filled; kept in the file
    std::string title;
    std::string text;
    std::uint32_t rin = 0;
    bool stored = false; ///< part of the store: read from the file or placed by the reader
    CStickyPosition position;

    /// Same RIN and an earlier position, comparing the first three values; the fourth is not
    /// compared, and equal positions do not precede.
    bool Precedes(const CStickyNote& other) const;
    bool operator==(const CStickyNote&) const = default;
};

namespace qm {

struct StickyParse {
    std::vector<CStickyNote> notes; ///< the notes read whole before any damage
    bool damaged = false;
};
StickyParse parseStickyFile(const QByteArray& bytes);
QByteArray writeStickyFile(const std::vector<const CStickyNote*>& notes);

} // namespace qm

class CStickyRecordSet {
public:
    using FileState = qm::ArchiveFile::State;
    static constexpr const char* kFileName = "sticky.nte";
    static constexpr const char* kCorrupted =
        "The Sticky Note file  has become corrupted.\nYou may have lost the sticky notes in the "
        "file!";

    /// `path` is the file; SetPathSource makes it follow a setting instead.
    explicit CStickyRecordSet(QString path);
    void SetPathSource(std::function<QString()> source) { pathSource_ = std::move(source); }

    /// Reads the file. A missing one is created empty; a damaged one is kept aside and the
    /// notes read before the damage are written back at once. Answers the reader's message,
    /// empty when there is none.
    QString Load();
    /// Writes every note in store order; answers the reader's message.
    QString Save();
    /// Whether the notes differ from those the file holds (in content or order), or the file
    /// belongs in another folder now.
    bool HasChanges() const;
    /// Saves only when there are changes (at exit). When the notes could not be saved, the
    /// message names the notes, by title, that the file does not hold as they are.
    QString SaveChanges();
    /// The titles of the notes the file does not hold as they are (new or changed ones).
    QStringList UnsavedTitles() const;
    FileState State() const { return file_.GetState(); }
    const QString& Path() const { return file_.Path(); }
    const QString& KeptAside() const { return file_.KeptAside(); }

    /// The first note of `rin` in store order, or null; remembered as the last found.
    CStickyNote* FindByRin(std::uint32_t rin);
    CStickyNote* LastFound() const { return lastFound_; }

    int GetSize() const { return static_cast<int>(notes_.size()); }
    CStickyNote* GetAt(int i) const;
    /// The index of `note` in the store, -1 when it is not there.
    int IndexOf(const CStickyNote* note) const;
    /// Adds or inserts a note (marked stored); answers it.
    CStickyNote* Add(std::unique_ptr<CStickyNote> note);
    CStickyNote* InsertAt(int i, std::unique_ptr<CStickyNote> note);
    /// Takes a note out of the store; null when `i` is out of range.
    std::unique_ptr<CStickyNote> RemoveAt(int i);
    /// Takes `note` out of the store, wherever it is.
    std::unique_ptr<CStickyNote> Remove(const CStickyNote* note);
    /// Puts the notes in the order of `order` (every note once).
    void Reorder(const std::vector<const CStickyNote*>& order);

private:
    QString CurrentPath() const;

    QString path_;
    std::function<QString()> pathSource_;
    qm::ArchiveFile file_;
    std::vector<std::unique_ptr<CStickyNote>> notes_;
    std::vector<CStickyNote> saved_; ///< the notes as the file holds them
    CStickyNote* lastFound_ = nullptr;
};
