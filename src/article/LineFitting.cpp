/*
 * Breaks styled section text into lines by measuring it piece by piece, each in the font of its
 * run. fitTextLine asks fitRunChars how much fits, moves the cut to a blank or hyphen, then has
 * runRangeWidth measure the line as cut. The font reference passes through all three and carries
 * the current font back to the caller.
 */
#include "article/LineFitting.h"

#include "article/ArticleSection.h"

#include <algorithm>

namespace qm {

namespace {

bool isBreakChar(char c)
{
    return c == ' ' || c == '-';
}

} // namespace

// The range from offset to offset plus count must lie inside the section text, since characters
// are indexed unchecked.
int fitRunChars(TextMeasurer& measurer, int& font, int available, int& used,
                const CArticleSection& section, int offset, int count, int runIndex, int runStart)
{
    used = 0;
    if (count <= 0)
        return 0;
    const std::string_view text = section.GetText();
    int r = runIndex;
    int rs = runStart;
    // What is left of the starting run: with the run at 10, 20 long, and offset 15, that is 20 - 5
    // = 15 characters.
    int left = runLengthAt(section, r) - (offset - rs);
    int runFont = runFontAt(section, r);
    auto nextRun = [&] {
        // Looping rather than stepping once passes over empty runs as well.
        while (left <= 0 && r < section.GetRunCount()) {
            rs += runLengthAt(section, r);
            ++r;
            left = runLengthAt(section, r);
            runFont = runFontAt(section, r);
        }
    };
    nextRun();
    font = runFont;

    int taken = 0;
    int a = available;
    while (taken < count) {
        const auto at = static_cast<std::size_t>(offset + taken);
        const char c = text[at];
        const int cw = measurer.textWidth(runFont, text.substr(at, 1));
        int k = 0;
        if (cw == 0) {
            // A zero width cannot be divided by. In the math font such a character is taken alone;
            // in other fonts it ends the fit, as does a zero byte.
            if (c == 0 || runFont != kFontMath)
                break;
            k = 1;
        } else {
            k = a / cw;
            if (k == 0)
                break;
        }
        // The first character's width only estimates how many fit, so three quarters are tried and
        // the loop goes round again with the room left. With 100 pixels and a width of 7, k is 14
        // and the chunk 10. The limit of left keeps a chunk within one font, and the minimum of 1
        // below keeps the loop moving.
        int chunk =
            std::min({static_cast<int>(static_cast<unsigned>(k) * 3 / 4), count - taken, left});
        chunk = std::max(chunk, 1);
        int w = measurer.textWidth(runFont, text.substr(at, static_cast<std::size_t>(chunk)));
        if (w > a) {
            // The guess was too wide, so characters come off the end one by one until the rest
            // fits, and the line is full.
            while (chunk > 0 && w > a) {
                --chunk;
                w -= measurer.textWidth(runFont,
                                        text.substr(at + static_cast<std::size_t>(chunk), 1));
            }
            taken += chunk;
            used += w;
            break;
        }
        a -= w;
        used += w;
        taken += chunk;
        left -= chunk;
        nextRun();
        font = runFont;
    }
    return taken;
}

int runRangeWidth(TextMeasurer& measurer, int& font, const CArticleSection& section, int offset,
                  int count, int runIndex, int runStart)
{
    const std::string_view text = section.GetText();
    RunPos run{runIndex, runStart};
    int width = 0;
    while (count > 0) {
        run = findRun(section, offset, run);
        const int inRun = run.start + runLengthAt(section, run.index) - offset;
        // At least one character is taken, so the loop ends even if the run found has nothing left
        // at offset. From 18 in a run covering 10 to 29, a count of 20 is measured as 12 and then
        // 8.
        const int piece = std::min(count, std::max(inRun, 1));
        font = runFontAt(section, run.index);
        width += measurer.textWidth(
            font, text.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(piece)));
        offset += piece;
        count -= piece;
    }
    return width;
}

LineFit fitTextLine(TextMeasurer& measurer, int& font, const CArticleSection& section, int pos,
                    int end, int available, RunPos run)
{
    const std::string_view text = section.GetText();
    const int remaining = end - pos;
    LineFit line;
    const int fit = available > 0 ? fitRunChars(measurer, font, available, line.width, section, pos,
                                                remaining, run.index, run.start)
                                  : 0;
    if (fit >= remaining) {
        line.chars = fit;
        return line;
    }
    int brk = -1;
    // The search runs backwards to find the last break that fits. In "well-known" with 7 fitting,
    // it stops at the hyphen, 4, and the line takes 5 characters.
    for (int j = pos + fit - 1; j >= pos; --j) {
        if (isBreakChar(text[static_cast<std::size_t>(j)])) {
            brk = j;
            break;
        }
    }
    if (brk < 0) {
        // A word longer than the line runs past the edge, up to its break.
        brk = pos + fit;
        while (brk < end && !isBreakChar(text[static_cast<std::size_t>(brk)]))
            ++brk;
    }
    // Taking the whole row of blanks and hyphens lets the next line start on a word. With pos
    // before end, the line gets at least one character, so a caller stepping by chars moves on.
    while (brk < end && isBreakChar(text[static_cast<std::size_t>(brk)]))
        ++brk;
    line.chars = brk - pos;
    // The cut may lie before or after what was fitted, so the width is measured anew; it can
    // exceed the room available.
    line.width = runRangeWidth(measurer, font, section, pos, line.chars, run.index, run.start);
    return line;
}

} // namespace qm
