/*
 * Keeps a window of display rows over the dictionary text and reads more entries as the window
 * moves. lines_ holds the rows, entries_ the entry of each row, and first_ the top row shown.
 * ScrollUp and ScrollDown only move first_, which may turn negative or pass the loaded rows; Fill
 * must follow to read the missing entries and bring a negative first_ back to 0 or more.
 */
#include "dictionary/DefinitionPaneModel.h"

#include "dictionary/DictionaryDoc.h"

#include <algorithm>

namespace qm::dict {

namespace {

constexpr std::int64_t kNearEnd = 500;

bool atFirstEntry(const CDictionaryDoc& doc)
{
    return doc.ViewOffset() <= 0 && doc.CurrentEntry() <= 0;
}

} // namespace

int DefinitionPaneModel::WrapInto(const std::vector<std::string>& source, std::int64_t entry,
                                  int at)
{
    // One wrapper serves the whole entry, so the face carries from line to line and each entry
    // starts in the regular face.
    LineWrapper wrapper(measurer_, kMargin, limit_);
    std::vector<std::string> wrapped;
    for (const std::string& line : source) {
        auto rows = wrapper.Wrap(line);
        wrapped.insert(wrapped.end(), std::make_move_iterator(rows.begin()),
                       std::make_move_iterator(rows.end()));
    }
    lines_.insert(lines_.begin() + at, std::make_move_iterator(wrapped.begin()),
                  std::make_move_iterator(wrapped.end()));
    // Must match the insertion above, since rows index both vectors. Moving the strings out left
    // the size of wrapped unchanged.
    entries_.insert(entries_.begin() + at, wrapped.size(), entry);
    return static_cast<int>(wrapped.size());
}

std::optional<std::int64_t> DefinitionPaneModel::EntryInView() const
{
    const int line = CDictionaryDoc::FirstEntryLine(lines_, first_);
    if (line < 0)
        return std::nullopt;
    return entries_[std::size_t(line)];
}

std::optional<std::int64_t> DefinitionPaneModel::EntryOfLine(int line) const
{
    if (entries_.empty())
        return std::nullopt;
    return entries_[std::size_t(std::clamp(line, 0, Total() - 1))];
}

bool DefinitionPaneModel::Rebuild(CDictionaryDoc& doc)
{
    doc.DefinitionLines().paneLines.clear();
    doc.SeekTo(doc.CurrentEntry());
    int unused = 0;
    const auto& read = doc.BuildDefinitionLines(false, false, unused);
    // Remembers where the next entry below starts; AppendBelow seeks there because reads above may
    // have moved the document.
    next_ = doc.Position();
    hasLines_ = !read.entryLines.empty();
    lines_.clear();
    entries_.clear();
    first_ = 0;
    selection_.Clear();
    if (!hasLines_)
        return false;
    WrapInto(read.entryLines, read.entry, 0);
    AppendBelow(doc, false);
    return true;
}

void DefinitionPaneModel::AppendBelow(CDictionaryDoc& doc, bool readFirst)
{
    // After a rebuild the rows already held count towards the pane; otherwise only new rows do.
    // Entries go in whole, so the total can exceed the target.
    int added = readFirst ? 0 : Total();
    while (added < visible_ - 1 && !doc.IsAtEnd()) {
        doc.SeekTo(next_);
        int unused = 0;
        const auto& read = doc.BuildDefinitionLines(false, false, unused);
        next_ = doc.Position();
        if (read.entryLines.empty())
            break;
        added += WrapInto(read.entryLines, read.entry, Total());
    }
}

void DefinitionPaneModel::InsertAbove(CDictionaryDoc& doc)
{
    if (first_ <= -visible_)
        doc.DefinitionLines().paneLines.clear();
    int added = 0;
    // A negative first_ is the number of rows missing above. With first_ = -3 and an entry of 5
    // rows, first_ becomes 2, three rows above the old top row.
    while (added + first_ < 0 && !atFirstEntry(doc)) {
        // Each earlier entry goes above the one read before it.
        int paneIndex = 0;
        const auto& read = doc.BuildDefinitionLines(true, true, paneIndex);
        if (read.entryLines.empty())
            break;
        added += WrapInto(read.entryLines, read.entry, 0);
    }
    first_ = std::max(0, first_ + added);
}

void DefinitionPaneModel::Fill(CDictionaryDoc& doc)
{
    if (!hasLines_)
        return;
    if (first_ < 0) {
        InsertAbove(doc);
        return;
    }
    const int remaining = Total() - first_;
    if (remaining < visible_)
        AppendBelow(doc, true);
}

bool DefinitionPaneModel::ScrollDown(int step)
{
    if (!hasLines_ || Total() - first_ < visible_)
        return false;
    first_ += step;
    return true;
}

bool DefinitionPaneModel::ScrollUp(int step, const CDictionaryDoc& doc)
{
    if (!hasLines_)
        return false;
    const int before = first_;
    first_ -= step;
    // A step past the loaded rows is accepted while earlier entries remain to be read. At the
    // first entry the whole step is undone: from row 2, a step of 3 leaves the top at row 2.
    if (first_ >= 0 || !atFirstEntry(doc))
        return true;
    first_ = before;
    return false;
}

int DefinitionPaneModel::RowCount() const
{
    return std::clamp(Total() - first_, 0, visible_);
}

int DefinitionPaneModel::ScrollBoxPosition(const CDictionaryDoc& doc) const
{
    const std::int64_t length = doc.FileLength();
    // The length test also keeps the division below from dividing by zero.
    if (length <= 0 || doc.ViewOffset() >= length - kNearEnd)
        return visible_;
    // Multiplied first, as offset / length alone would give 0: offset 5000 of 100000 with 20 rows
    // gives 1.
    return static_cast<int>(doc.ViewOffset() * visible_ / length);
}

} // namespace qm::dict
