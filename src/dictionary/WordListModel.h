#pragma once

// What the word list shows: one headword line per entry (wrapped only while building
// downwards), the index of the top line and of the last line read, the highlighted cursor
// row, and what the next paint does (the paint state). A scroll sets the state and Prepare
// reads the entries it needs before the window asks for a repaint, so painting only draws.
//
// Unlike a list that scrolls on into nothing, Page Down and Line Down stop at the last page
// once the end of the dictionary has been read.

#include "dictionary/DefinitionLayout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CDictionaryDoc;

namespace qm::dict {

class WordListModel {
public:
    enum class PaintState {
        Build = 1,
        Redraw = 2,
        PageDown = 3,
        PageUp = 4,
        LineDown = 5,
        LineUp = 6,
        End = 7,
        Home = 9,
        AfterDrag = 10,
    };
    static constexpr int kLeft = 2;
    static constexpr std::size_t kMaxHeadword = 79;

    explicit WordListModel(const TextMeasurer& measurer)
        : measurer_(measurer)
    {
    }

    /// The client width: headwords wrap at width - 2.
    void SetWidth(int clientWidth) { limit_ = clientWidth - kLeft; }
    void SetVisible(int rows) { visible_ = rows < 1 ? 1 : rows; }
    int Visible() const { return visible_; }

    /// Starts over at the document's current entry (state Build); false when the document
    /// gave no headword line.
    bool Rebuild(CDictionaryDoc& doc);
    /// Sets the state of a scroll; false (and nothing changes) for Line Up or Page Up at the
    /// first entry of the file, or without lines.
    bool Scroll(PaintState state, const CDictionaryDoc& doc);
    /// Does the reading the state asks for; the state becomes Redraw.
    void Prepare(CDictionaryDoc& doc);

    PaintState State() const { return state_; }
    const std::vector<std::string>& Lines() const { return lines_; }
    /// The first entry that starts at or below the top line (searching on from the first
    /// line when none does); nothing without lines.
    std::optional<std::int64_t> EntryInView() const;
    bool HasLines() const { return hasLines_; }
    int First() const { return first_; }
    int Last() const { return last_; }
    /// The rows drawn from the top line: at most visible, never past the last line.
    int RowCount() const;
    int CursorRow() const { return cursorRow_; }
    void SetCursorRow(int row) { cursorRow_ = row; }
    /// The headword of display row `row`: markup left out, cut before the first "(" (the
    /// blank before it kept), at most 79 bytes. Empty for a row without a line.
    std::string HeadwordAtRow(int row) const;

private:
    /// Adds the display lines of one headword line, of the entry at `entry`, at the end; how
    /// many.
    int AppendWrapped(const std::string& line, std::int64_t entry);
    /// Reads the next entries until `added` + `remaining` rows fill the pane or the end.
    int ReadBelow(CDictionaryDoc& doc, int remaining);

    const TextMeasurer& measurer_;
    int limit_ = 200;
    int visible_ = 20;
    std::vector<std::string> lines_;
    std::vector<std::int64_t> entries_; ///< for each display line, where its entry starts
    std::string pending_; ///< the headword line read by Rebuild, laid out by the build
    std::int64_t pendingEntry_ = 0;
    int first_ = 0;
    int last_ = 0;
    int cursorRow_ = -1;
    bool hasLines_ = false;
    PaintState state_ = PaintState::Build;
    std::int64_t next_ = 0; ///< where the entry below the last line starts
};

/// A headword line as the list keeps it: markup left out except the entry start, 0xFF a
/// space.
std::string listText(std::string_view line);

} // namespace qm::dict
