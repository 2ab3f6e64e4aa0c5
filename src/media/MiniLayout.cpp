#include "media/MiniLayout.h"

#include "article/ArticleLayout.h"
#include "media/TextCardLayout.h"

#include <algorithm>

namespace qm {

double miniWrapLimit(int width, int runCount)
{
    return width * (runCount < kMiniManyRuns ? 0.98 : 0.94);
}

MiniLayout layoutMiniRuns(std::vector<MiniRun>& runs, int width, TextMeasurer& measurer,
                          int leftMargin)
{
    MiniLayout layout;
    if (runs.empty())
        return layout;
    layout.lineHeight = std::max(1, measurer.fontLineHeight());
    const int lineHeight = layout.lineHeight;
    const int count = static_cast<int>(runs.size());
    const bool styled = count < kMiniManyRuns;
    const double limit = miniWrapLimit(width, count);

    MiniPen pen;
    int x = leftMargin;
    int y = 0;
    int first = 0;
    for (int i = 0; i < count; ++i) {
        MiniRun& run = runs[static_cast<std::size_t>(i)];
        std::size_t lead = 0;
        while (lead < run.text.size() && isCardSpace(run.text[lead]))
            ++lead;
        // A run of white space only keeps its text (the gap between two words); it never
        // starts a line: past the limit it hangs at the end of its line, and at the start of
        // one it takes no room.
        const bool blank = lead == run.text.size();
        if (!blank)
            run.text.erase(0, lead);
        if (run.brk != kMiniParagraphEnd)
            run.brk = kMiniNoBreak;
        if (styled && run.hasChanges())
            applyMiniStyle(run.style, pen);
        const int w = blank && x == leftMargin ? 0 : measurer.textWidth(pen.font, run.text);
        if (x + w > limit && i > 0 && !blank) {
            runs[static_cast<std::size_t>(i - 1)].brk =
                std::max<std::uint8_t>(runs[static_cast<std::size_t>(i - 1)].brk, kMiniLineEnd);
            // The previous run may have closed its line already (a paragraph end).
            if (first < i) {
                layout.lines.push_back({first, i - 1});
                first = i;
                x = leftMargin;
                y += lineHeight;
            }
        }
        run.rect = {x, y, std::max(x, x + w - 1), y + lineHeight};
        if (run.brk == kMiniLineEnd || run.brk == kMiniParagraphEnd) {
            layout.lines.push_back({first, i});
            first = i + 1;
            x = leftMargin;
            y += lineHeight;
        } else {
            x += w;
        }
    }
    // The last line; after a closing line end an empty one, as the text height counts it.
    layout.lines.push_back({first, count - 1});
    layout.textHeight = y;
    return layout;
}

int miniRunAt(const std::vector<MiniRun>& runs, const MiniLine& line, int x)
{
    const int count = static_cast<int>(runs.size());
    for (int i = line.first; i <= line.last && i < count; ++i) {
        const MiniRect& r = runs[static_cast<std::size_t>(i)].rect;
        if ((r.left <= x && x <= r.right) || i == line.last)
            return i;
    }
    return -1;
}

} // namespace qm
