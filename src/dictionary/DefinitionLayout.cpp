/*
 * Turns marked-up dictionary lines into display rows and tracks a whole-word selection over them.
 * LineWrapper gathers bytes into words, measures each with measureRun and starts an indented row
 * when one does not fit; its face persists between Wrap calls, so source lines must be passed in
 * text order. WordSelection keeps an anchor and a current position with the word bounds of each,
 * and Begin and End put the two in order for the other queries.
 */
#include "dictionary/DefinitionLayout.h"

#include "dictionary/DictionaryFormat.h"

#include <algorithm>

namespace qm::dict {

namespace {

constexpr std::uint8_t kSpaceByte = 0xFF;

bool isWordStop(std::uint8_t byte)
{
    return byte == ' ' || isMarkup(byte);
}

bool before(const TextPos& a, const TextPos& b)
{
    return a.line < b.line || (a.line == b.line && a.ch < b.ch);
}

} // namespace

Face faceOfMarkup(std::uint8_t byte)
{
    switch (byte) {
    case 0xB3:
    case 0xB5:
    case 0xBB:
        return Face::Bold;
    case 0xB6:
    case 0xB7:
    case 0xB8:
        return Face::Italic;
    default:
        return Face::Regular;
    }
}

bool isKeptMarkup(std::uint8_t byte)
{
    return byte >= kFirstMarkup && byte <= kEntryStart;
}

int measureRun(const TextMeasurer& measurer, std::string_view bytes, Face& face)
{
    int total = 0;
    std::size_t start = 0;
    // Runs one step past the last byte so that the final run is measured too. With 0xB3 between
    // "ab" and "cd", "ab" is measured in the incoming face and "cd" in bold, and the caller gets
    // bold back.
    for (std::size_t pos = 0; pos <= bytes.size(); ++pos) {
        const bool end = pos == bytes.size();
        if (!end && !isMarkup(static_cast<std::uint8_t>(bytes[pos])))
            continue;
        if (pos > start)
            total += measurer.width(bytes.substr(start, pos - start), face);
        if (!end && static_cast<std::uint8_t>(bytes[pos]) <= kLastFaceByte)
            face = faceOfMarkup(static_cast<std::uint8_t>(bytes[pos]));
        start = pos + 1;
    }
    return total;
}

std::vector<std::string> LineWrapper::Wrap(std::string_view source)
{
    std::vector<std::string> lines;
    std::string line;
    bool lineHasText = false;
    int x = left_;
    std::string word;
    bool wordHasText = false;
    Face wordFace = face_;

    const auto place = [&](bool followedBySpace) {
        if (word.empty())
            return;
        // A copy, because measureRun changes its argument and the indent below needs the face the
        // word began in.
        Face measured = wordFace;
        const int w = measureRun(measurer_, word, measured);
        // The width includes the trailing space. With limit 100, x = 90 and a width of 10, a word
        // ending in a space stays, while the last word of the source line moves down.
        const bool fits = followedBySpace ? x + w <= limit_ : x + w < limit_;
        // A word of markup bytes alone also stays, so it cannot open a row by itself.
        if (fits || !wordHasText || !lineHasText) {
            line += word;
            x += w;
            lineHasText = lineHasText || wordHasText;
        } else {
            lines.push_back(std::move(line));
            // No face byte is added to the new row, so whoever draws or measures rows must carry
            // the face over from the row before.
            line = std::string(kIndent) + word;
            x = left_ + measurer_.width(kIndent, wordFace) + w;
        }
        word.clear();
        wordHasText = false;
        wordFace = face_;
    };

    for (const char c : source) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte == kLineEnd || byte == kCarriageReturn)
            break;
        if (byte >= kFirstMarkup && byte <= kLastFaceByte) {
            // Face bytes join the word being gathered, so they move to the next row together with
            // it.
            word += c;
            face_ = faceOfMarkup(byte);
        } else if (byte == kEntryStart) {
            word += c;
        } else if (isMarkup(byte)) {
            continue; // roles the panes do not show
        } else if (byte == ' ' || byte == kSpaceByte) {
            word += ' ';
            wordHasText = true;
            place(true);
        } else if (byte == kTab) {
            word += kIndent;
            wordHasText = true;
        } else {
            word += c;
            wordHasText = true;
        }
    }
    place(false);
    // Pushed even when empty, so a blank source line still gives one row.
    lines.push_back(std::move(line));
    return lines;
}

// In "to be", ch 4 gives {3, 4} and ch 2, the space, gives {2, 2}. An empty line gives {0, -1}, a
// range that loops up to the last byte skip.
std::pair<int, int> wordBounds(std::string_view line, int ch)
{
    if (line.empty())
        return {0, -1};
    ch = std::clamp(ch, 0, static_cast<int>(line.size()) - 1);
    if (isWordStop(static_cast<std::uint8_t>(line[std::size_t(ch)])))
        return {ch, ch};
    int first = ch;
    while (first > 0 && !isWordStop(static_cast<std::uint8_t>(line[std::size_t(first - 1)])))
        --first;
    int last = ch;
    while (last + 1 < static_cast<int>(line.size()) &&
           !isWordStop(static_cast<std::uint8_t>(line[std::size_t(last + 1)])))
        ++last;
    return {first, last};
}

void WordSelection::Start(const std::vector<std::string>& lines, TextPos pos)
{
    if (pos.line < 0 || pos.line >= static_cast<int>(lines.size()))
        return;
    anchor_ = current_ = pos;
    anchorWord_ = currentWord_ = wordBounds(lines[std::size_t(pos.line)], pos.ch);
}

void WordSelection::Extend(const std::vector<std::string>& lines, TextPos pos)
{
    // Without an earlier Start there is no anchor, and the call does nothing. A line out of range
    // leaves the selection as it was.
    if (anchor_.line < 0 || pos.line < 0 || pos.line >= static_cast<int>(lines.size()))
        return;
    current_ = pos;
    currentWord_ = wordBounds(lines[std::size_t(pos.line)], pos.ch);
}

TextPos WordSelection::Begin() const
{
    if (IsEmpty())
        return {};
    // With the anchor on "be" and the current end on "to" in "to be", the selection still runs
    // from byte 0 to byte 4. When both positions are equal, the anchor counts as the earlier one.
    return before(current_, anchor_) ? TextPos{current_.line, currentWord_.first}
                                     : TextPos{anchor_.line, anchorWord_.first};
}

TextPos WordSelection::End() const
{
    if (IsEmpty())
        return {};
    return before(current_, anchor_) ? TextPos{anchor_.line, anchorWord_.second}
                                     : TextPos{current_.line, currentWord_.second};
}

bool WordSelection::IsWordSelected(int line, int ch) const
{
    if (IsEmpty())
        return false;
    const TextPos b = Begin();
    const TextPos e = End();
    if (line < b.line || line > e.line)
        return false;
    if (line == b.line && ch < b.ch)
        return false;
    // The end byte is inclusive and matters on the last line only; lines between the first and the
    // last are selected whole.
    return line != e.line || ch <= e.ch;
}

bool WordSelection::Contains(TextPos pos) const
{
    return !IsEmpty() && !before(pos, Begin()) && !before(End(), pos);
}

std::optional<std::string> WordSelection::Text(const std::vector<std::string>& lines,
                                               int limit) const
{
    if (IsEmpty())
        return std::nullopt;
    const TextPos b = Begin();
    const TextPos e = End();
    std::string text;
    const auto full = [&] { return limit >= 0 && static_cast<int>(text.size()) >= limit; };
    for (int n = std::max(b.line, 0); n <= e.line && n < static_cast<int>(lines.size()); ++n) {
        const std::string_view line = lines[std::size_t(n)];
        int from = n == b.line ? std::max(b.ch, 0) : 0;
        const int to =
            n == e.line ? std::min<int>(e.ch, int(line.size()) - 1) : int(line.size()) - 1;
        // A row holding nothing after the indent keeps its spaces. Rows need no separator, since a
        // wrapped word keeps its trailing space: "one " and an indented "two" give "one two".
        if (line.substr(std::size_t(from)).starts_with(kIndent) &&
            from + int(kIndent.size()) < int(line.size()))
            from += int(kIndent.size());
        for (int k = from; k <= to && !full(); ++k) {
            if (!isMarkup(static_cast<std::uint8_t>(line[std::size_t(k)])))
                text += line[std::size_t(k)];
        }
        if (full())
            break;
    }
    return text;
}

} // namespace qm::dict
