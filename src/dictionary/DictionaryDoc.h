#pragma once

// The definitions document: reads "DICTDEFS.ROM" through the 80 KB window of
// DefinitionsReader and builds what the two panes of the dictionary tab show: the lines of
// one entry for the definition pane, the headword line of one entry for the word list, a
// jump to a proportional position of the file (a scroll-bar drag), a step back to the
// previous entry, and the headword of the entry a pane shows, read from the entry itself (a
// pane's display lines have lost the 0xBF that ends it).
//
// Text stays Windows-1252 bytes, markup included (roles in DictionaryFormat.h); the panes
// decode it where they draw it. Failures are reported through the services' reports.
// User-interface thread only.

#include "dictionary/DefinitionsReader.h"
#include "dictionary/DictionaryServices.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The lines of the entry read last and of every entry the definition pane has read since
/// it was rebuilt, in file order.
class CDictionaryDefnLines {
public:
    std::vector<std::string> entryLines;
    std::vector<std::string> paneLines;
    std::int64_t entry = 0; ///< where the entry read last starts (its 0xBD byte)
};

/// The headword line of the entry read last (one element).
class CDictionaryWordLine {
public:
    std::vector<std::string> lines;
    std::int64_t entry = 0; ///< where that entry starts (its 0xBD byte)
};

class CDictionaryDoc {
public:
    /// The longest line kept, in bytes; the rest of a longer line is dropped.
    static constexpr std::size_t kMaxLineLength = 2047;
    /// The longest headword taken from a jump or from a pane's lines.
    static constexpr std::size_t kMaxHeadwordLength = 79;
    /// Stop characters of TakeHeadwordAt for the definition pane and the word list.
    static constexpr std::string_view kDefinitionStops = ",\xBF";
    static constexpr std::string_view kWordListStops = ",(\xBF";

    /// Locates the folder and opens the file. Null when the folder is not located (nothing
    /// reported); a file that does not open is reported and leaves a document without a
    /// file, whose reads report their own failures.
    static std::unique_ptr<CDictionaryDoc> Create(qm::dict::DictionaryServices services = {});
    virtual ~CDictionaryDoc();
    CDictionaryDoc(const CDictionaryDoc&) = delete;
    CDictionaryDoc& operator=(const CDictionaryDoc&) = delete;

    /// Opens the file unless it is open; false when the folder is not located.
    bool Open();
    /// Opens the file again from the kept path and places the cursor on the current entry.
    void Reopen();
    void Close();
    bool IsOpen() const { return reader_.IsOpen(); }

    void ReadWindow(std::int64_t offset) { reader_.ReadWindow(offset); }
    void SeekTo(std::int64_t offset) { reader_.SeekTo(offset); }
    void NextByte() { reader_.NextByte(); }
    void PreviousByte() { reader_.PreviousByte(); }
    void SkipLine() { reader_.SkipLine(); }
    std::uint8_t Byte() const { return reader_.Byte(); }
    std::int64_t Position() const { return reader_.Position(); }
    std::int64_t FileLength() const { return reader_.FileLength(); }

    /// Steps back from the current entry to the 0xBD byte before it (offset 0 when none
    /// precedes), which becomes the current entry and the view offset.
    void MoveToPreviousEntry();
    /// Places the cursor on the first entry at or after `a`/`b` of the file (500 bytes
    /// before the end for `a` == `b`) and takes its headword as the current headword; sets
    /// at-end when the data ends first.
    void JumpToFraction(std::int64_t a, std::int64_t b);
    /// Reads one entry from the cursor (from the previous entry when `previousEntry`): its
    /// lines replace the entry lines and join the pane lines, at the end or, with
    /// `insert`, at `insertIndex`, which then moves past them. Sets at-end at the end of the
    /// data.
    CDictionaryDefnLines& BuildDefinitionLines(bool previousEntry, bool insert, int& insertIndex);
    /// Reads the headword line of one entry from the cursor (from the previous entry when
    /// `previousEntry`) and moves on to the next entry.
    CDictionaryWordLine& BuildWordListLine(bool previousEntry);
    /// The first of `lines` at or after `start` (then from the first line on) that begins an
    /// entry (0xBD); -1 when none does.
    static int FirstEntryLine(const std::vector<std::string>& lines, int start);
    /// Takes the current headword from the entry that starts at `entry` (its 0xBD byte) as
    /// the file holds it, 0xBF included: it ends at 0xBF, a stop character or the line's end.
    /// The entry is remembered as the headword's. Nothing changes when no entry starts there.
    void TakeHeadwordAt(std::int64_t entry, std::string_view stops);

    std::int64_t CurrentEntry() const { return currentEntry_; }
    /// Sets the current entry and the view offset.
    void SetCurrentEntry(std::int64_t offset) { currentEntry_ = viewOffset_ = offset; }
    std::int64_t ViewOffset() const { return viewOffset_; }
    bool IsAtEnd() const { return atEnd_; }
    void SetAtEnd(bool atEnd) { atEnd_ = atEnd; }
    /// Windows-1252 bytes, at most 99.
    const std::string& CurrentHeadword() const { return headword_; }
    /// Sets the headword, which then belongs to no entry in particular.
    void SetCurrentHeadword(std::string_view word);
    /// The entry the current headword was read from (TakeHeadwordAt, JumpToFraction): a
    /// look-up of the word would land on the first entry of that spelling instead.
    std::optional<std::int64_t> HeadwordEntry() const { return headwordEntry_; }

    CDictionaryDefnLines& DefinitionLines() { return definitionLines_; }

private:
    explicit CDictionaryDoc(qm::dict::DictionaryServices services);
    /// Walks back to the previous entry when asked, then reads forward.
    void PrepareEntry(bool previousEntry);
    /// The bytes from the cursor up to (not including) one of `delimiters` or the end of the
    /// data, at most kMaxLineLength; the cursor stops on the delimiter.
    std::string CollectUntil(std::string_view delimiters);

    qm::dict::DictionaryContext context_;
    qm::dict::DefinitionsReader reader_;
    QString path_;
    CDictionaryDefnLines definitionLines_;
    CDictionaryWordLine wordLine_;
    std::int64_t currentEntry_ = 0;
    std::int64_t viewOffset_ = 0;
    bool atEnd_ = false;
    std::string headword_;
    std::optional<std::int64_t> headwordEntry_;
};
