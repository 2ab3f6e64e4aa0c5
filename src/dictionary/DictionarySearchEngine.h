#pragma once

// The dictionary's search engine: turns a word the reader typed or picked into the offset of
// the best entry of "DICTDEFS.ROM".
//
// It bisects the master index "dicmstr.ndx" for the span of blocks that can hold the word,
// reads that span of the block index "dicmain.ndx" with one seek and one read, and scans it.
// A word not found as given is tried again without an English ending (FLIES, FLIE, FLY;
// CATS, CAT, CATS: at most three attempts), and the last attempt settles for the nearest
// entry by common prefix, so every look-up of a sound index yields an offset.
//
// Only the master index is held in memory, and only during a look-up. "dicmain.ndx" opens at
// the first look-up and stays open until CloseIndex. Failures are reported through the
// services' reports (file layouts in DictionaryFormat.h). User-interface thread only.

#include "dictionary/DictionaryServices.h"

#include <QIODevice>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::dict {
class MasterIndex;
}

class CDictionarySearchEngine {
public:
    explicit CDictionarySearchEngine(qm::dict::DictionaryServices services = {});
    /// Does not report a close failure: the owner calls CloseIndex first.
    virtual ~CDictionarySearchEngine();
    CDictionarySearchEngine(const CDictionarySearchEngine&) = delete;
    CDictionarySearchEngine& operator=(const CDictionarySearchEngine&) = delete;

    /// The offset in "DICTDEFS.ROM" of the entry for `word` (Windows-1252 bytes, cut to 59
    /// characters). nullopt when the look-up was abandoned: the folder was not located (no
    /// message), an index file did not open or read (a message box said so), or the index
    /// is damaged (a master record building a key past 200 characters, an entry not whole
    /// inside its block or the bytes read, a failed seek: reported). An empty master index
    /// or a span read that delivers nothing gives offset 0, with the error reported.
    std::optional<std::uint32_t> LookUp(std::string_view word);

    /// Locates the folder, opens "dicmain.ndx" unless it is open and loads "dicmstr.ndx"
    /// unless it is loaded. False when the look-up must be abandoned (reported, except for a
    /// folder that was not located).
    bool OpenIndexFiles();
    /// Opens "dicmain.ndx" again from the path of the last look-up (the dictionary tab was
    /// shown). False, with "Error opening dictionary_ndx_file" reported, when it does not
    /// open; false without a message when no look-up has named the file yet.
    bool ReopenIndex();
    /// Closes "dicmain.ndx" and releases the block buffer.
    void CloseIndex();
    bool IsIndexOpen() const { return blockIndex_ != nullptr; }

    /// The compare forms the last look-up tried, in order (one to three).
    const std::vector<std::string>& LastAttempts() const { return attempts_; }

private:
    struct Entry {
        std::uint32_t offset = 0;
        std::string_view word;
        std::size_t size = 0; ///< bytes the entry takes in its block
    };
    /// The scan ended on an entry that runs past the bytes read of a span that was cut.
    enum class Step { Moved, Ended };

    std::optional<std::uint32_t> Search();
    void FindBlockSpan(std::string_view word);
    bool ReadBlockSpan();
    Step NextEntry();
    /// The entry at `position` of the block buffer; nullopt when it runs past the bytes of a
    /// span that was cut at 65,500 bytes; throws qm::FormatError when it is damaged.
    std::optional<Entry> EntryAt(std::size_t position) const;
    bool SpanWasCut() const;

    qm::dict::DictionaryContext context_;

    std::vector<std::uint8_t> blockBuffer_;
    std::string query_;
    QString folder_;
    QString blockIndexPath_;
    QString masterIndexPath_;
    int firstBlock_ = 0;
    int lastBlock_ = 0;
    int lastKey_ = -1;
    int spanBlocks_ = 0;
    int blockOffset_ = 0;
    int spanBlock_ = 0;
    std::size_t bytesRead_ = 0;
    std::size_t readLength_ = 0;
    std::size_t cursor_ = 0;
    std::optional<std::vector<std::uint8_t>> masterBuffer_;
    std::unique_ptr<qm::dict::MasterIndex> master_;
    std::unique_ptr<QIODevice> blockIndex_;
    std::vector<std::string> attempts_;
};
