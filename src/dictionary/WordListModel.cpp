/*
 * Keeps a growing run of headword rows around the visible part of the word list and reads further
 * entries from the document as the view moves. Rebuild fetches the first headword, Scroll only
 * moves the top index and records the state, and Prepare then does the reading and sets the state
 * to Redraw. The rows and their entry offsets are parallel vectors, so whatever is added to one
 * must be added to the other at the same place.
 */
#include "dictionary/WordListModel.h"

#include "dictionary/DictionaryDoc.h"
#include "dictionary/DictionaryFormat.h"

#include <algorithm>

namespace qm::dict {

std::string listText(std::string_view line)
{
    std::string text;
    for (const char c : line) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte == 0xFF)
            text += ' ';
        else if (!isMarkup(byte) || byte == kEntryStart)
            text += c;
    }
    return text;
}

bool WordListModel::Rebuild(CDictionaryDoc& doc)
{
    doc.SeekTo(doc.CurrentEntry());
    const auto& read = doc.BuildWordListLine(false);
    next_ = doc.Position();
    hasLines_ = !read.lines.empty();
    lines_.clear();
    entries_.clear();
    first_ = last_ = 0;
    cursorRow_ = -1;
    // The line is only stored here and wrapped in Prepare, so a width or row count set in between
    // still takes effect.
    pending_ = hasLines_ ? read.lines.front() : std::string();
    pendingEntry_ = read.entry;
    state_ = PaintState::Build;
    return hasLines_;
}

int WordListModel::AppendWrapped(const std::string& line, std::int64_t entry)
{
    const std::string text = listText(line);
    std::vector<std::string> rows{std::string()};
    int x = kLeft;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        const bool spaced = end != std::string::npos;
        // The blank stays with the word before it and counts in its width.
        end = spaced ? end + 1 : text.size();
        const std::string_view word = std::string_view(text).substr(start, end - start);
        Face face = Face::Bold;
        const int w = measureRun(measurer_, word, face);
        // A word with its blank may end exactly at the limit, the last word must end before it.
        // With limit 100 and x at 60, a width of 40 fits only in the first case.
        const bool fits = spaced ? x + w <= limit_ : x + w < limit_;
        // A word wider than the pane stays alone on its row; without the empty test a blank row
        // would come before it.
        if (!fits && !rows.back().empty()) {
            rows.emplace_back();
            x = kLeft;
        }
        rows.back() += word;
        x += w;
        start = end;
    }
    lines_.insert(lines_.end(), rows.begin(), rows.end());
    // Each wrapped row carries the offset of the same entry, which keeps the indexes of both
    // vectors in step.
    entries_.insert(entries_.end(), rows.size(), entry);
    return static_cast<int>(rows.size());
}

std::optional<std::int64_t> WordListModel::EntryInView() const
{
    const int line = CDictionaryDoc::FirstEntryLine(lines_, first_);
    if (line < 0)
        return std::nullopt;
    return entries_[std::size_t(line)];
}

int WordListModel::ReadBelow(CDictionaryDoc& doc, int remaining)
{
    int added = 0;
    while (added + remaining < visible_ && !doc.IsAtEnd()) {
        // Reading upwards may have moved the document, so each read starts from the stored offset
        // below the last row.
        doc.SeekTo(next_);
        const auto& read = doc.BuildWordListLine(false);
        next_ = doc.Position();
        if (read.lines.empty() || (doc.IsAtEnd() && read.lines.front().empty()))
            break;
        // Counts display rows, not entries, so a wrapped last entry can add more rows than the
        // pane still needed.
        added += AppendWrapped(read.lines.front(), read.entry);
    }
    return added;
}

bool WordListModel::Scroll(PaintState state, const CDictionaryDoc& doc)
{
    if (!hasLines_)
        return false;
    const int step = state == PaintState::PageDown || state == PaintState::PageUp ? visible_ : 1;
    if (state == PaintState::LineUp || state == PaintState::PageUp) {
        if (first_ - step < 0 && doc.ViewOffset() <= 0 && doc.CurrentEntry() <= 0)
            return false;
        // The top index may go below zero: from 3, a page of 20 leaves -17, which tells Prepare to
        // read 17 earlier entries.
        first_ -= step;
    } else if (state == PaintState::LineDown || state == PaintState::PageDown) {
        first_ += step;
    }
    state_ = state;
    return true;
}

void WordListModel::Prepare(CDictionaryDoc& doc)
{
    switch (state_) {
    case PaintState::Build:
    case PaintState::AfterDrag:
        // Lays out only when no rows are held, so the first headword is not added twice.
        if (hasLines_ && lines_.empty()) {
            AppendWrapped(pending_, pendingEntry_);
            ReadBelow(doc, static_cast<int>(lines_.size()));
            last_ = static_cast<int>(lines_.size()) - 1;
        }
        break;
    case PaintState::PageDown:
    case PaintState::LineDown: {
        const int remaining = last_ - first_ + 1;
        if (remaining < visible_ && !lines_.empty()) {
            last_ += ReadBelow(doc, std::max(remaining, 0));
            // The end of the dictionary: the last page stays in view.
            if (doc.IsAtEnd())
                first_ = std::min(first_, std::max(0, last_ + 1 - visible_));
        }
        break;
    }
    case PaintState::PageUp:
    case PaintState::LineUp: {
        int added = 0;
        while (first_ + added < 0 && !(doc.ViewOffset() <= 0 && doc.CurrentEntry() <= 0)) {
            const auto& read = doc.BuildWordListLine(true);
            if (read.lines.empty())
                break;
            // Each earlier entry goes above the one read before it, one row each.
            lines_.insert(lines_.begin(), listText(read.lines.front()));
            entries_.insert(entries_.begin(), read.entry);
            ++added;
        }
        // Rows put in front shift every index, so the top and last index both grow by the number
        // added. If the top was -17 and only 10 entries came before, it ends at -7 and is raised
        // to 0.
        first_ = std::max(0, first_ + added);
        last_ += added;
        break;
    }
    default:
        break;
    }
    state_ = PaintState::Redraw;
}

int WordListModel::RowCount() const
{
    if (!hasLines_ || lines_.empty())
        return 0;
    // A top line beyond the last one read gives 0 rather than a negative count; SetVisible keeps
    // the upper bound at 1 or more.
    return std::clamp(last_ - first_ + 1, 0, visible_);
}

std::string WordListModel::HeadwordAtRow(int row) const
{
    if (row < 0 || lines_.empty())
        return {};
    const int index = std::min(first_ + row, last_);
    if (index < 0 || index >= static_cast<int>(lines_.size()))
        return {};
    std::string word;
    for (const char c : lines_[std::size_t(index)]) {
        if (c == '(' || word.size() >= kMaxHeadword)
            break;
        if (!isMarkup(static_cast<std::uint8_t>(c)))
            word += c;
    }
    return word;
}

} // namespace qm::dict
