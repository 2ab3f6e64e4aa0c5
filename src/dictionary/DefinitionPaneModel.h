#pragma once

// What the definition pane shows: the entries read from the current entry on, wrapped into
// display lines, the index of the top line, and the selection. Entries are read lazily, a
// pane's worth at a time, below the last line (scrolling down) or above the first (scrolling
// up into the preceding entries). The window reads through Fill before it asks for a
// repaint, so painting only draws.

#include "dictionary/DefinitionLayout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CDictionaryDoc;

namespace qm::dict {

class DefinitionPaneModel {
public:
    /// The left margin of the text and the space kept at the right.
    static constexpr int kMargin = 2;

    explicit DefinitionPaneModel(const TextMeasurer& measurer)
        : measurer_(measurer)
    {
    }

    /// The client width of the pane: lines wrap at width - 2, starting at x = 2.
    void SetWidth(int clientWidth) { limit_ = clientWidth - kMargin; }
    void SetVisible(int rows) { visible_ = rows < 1 ? 1 : rows; }
    int Visible() const { return visible_; }

    /// Starts over at the document's current entry: the pane lines, display lines and
    /// selection are emptied and the entry is read and wrapped, then Fill. False when the
    /// document gave no lines.
    bool Rebuild(CDictionaryDoc& doc);
    /// Reads what the top line needs: the preceding entries when it is negative, the
    /// following ones while the lines from it on do not fill the pane.
    void Fill(CDictionaryDoc& doc);

    /// Line or page down: moves when a page or more of lines lies below the top line.
    bool ScrollDown(int step);
    /// Line or page up: moves unless it would leave the first entry of the file.
    bool ScrollUp(int step, const CDictionaryDoc& doc);

    const std::vector<std::string>& Lines() const { return lines_; }
    /// The first entry that starts at or below the top line (searching on from the first
    /// line when none does); nothing without lines.
    std::optional<std::int64_t> EntryInView() const;
    /// The entry display line `line` belongs to; nothing without lines.
    std::optional<std::int64_t> EntryOfLine(int line) const;
    int First() const { return first_; }
    int Total() const { return static_cast<int>(lines_.size()); }
    bool HasLines() const { return hasLines_; }
    /// How many rows the pane draws from the top line.
    int RowCount() const;
    /// Where the scroll box stands on a range of 0 to visible rows.
    int ScrollBoxPosition(const CDictionaryDoc& doc) const;

    WordSelection& Selection() { return selection_; }
    const WordSelection& Selection() const { return selection_; }

private:
    /// Wraps `source`, the lines of the entry at `entry`, into new display lines inserted at
    /// `at`; returns how many.
    int WrapInto(const std::vector<std::string>& source, std::int64_t entry, int at);
    void AppendBelow(CDictionaryDoc& doc, bool readFirst);
    void InsertAbove(CDictionaryDoc& doc);

    const TextMeasurer& measurer_;
    int limit_ = 200;
    int visible_ = 20;
    std::vector<std::string> lines_;
    std::vector<std::int64_t> entries_; ///< for each display line, where its entry starts
    int first_ = 0;
    bool hasLines_ = false;
    /// Where the next entry below the last line starts: reads above move the document's
    /// cursor, so reads below go back here first.
    std::int64_t next_ = 0;
    WordSelection selection_;
};

} // namespace qm::dict
