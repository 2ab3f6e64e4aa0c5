#pragma once

// Line layout of mini-article runs (MiniMarkup.h) for a text area: runs are placed left to
// right from the left margin and wrap before a run that passes 98 % of the width (94 % for a
// text of 1000 runs or more); a paragraph end starts a new line. The layout measures through
// the article text's TextMeasurer (fonts by CardFont), so it runs without a window.

#include "media/MiniMarkup.h"

#include <vector>

namespace qm {

class TextMeasurer;

/// The first and last run of a line (last < first for a line without runs).
struct MiniLine {
    int first = 0;
    int last = 0;
    bool operator==(const MiniLine&) const = default;
};

struct MiniLayout {
    std::vector<MiniLine> lines;
    int lineHeight = 14;
    /// The top of the last line: the text height the view reports.
    int textHeight = 0;
    int lineCount() const { return static_cast<int>(lines.size()); }
};

inline constexpr int kMiniLeftMargin = 8;
inline constexpr int kMiniManyRuns = 1000;

/// The wrap limit for a text area `width` pixels wide holding `runCount` runs.
double miniWrapLimit(int width, int runCount);

/// Lays `runs` out for a text area `width` pixels wide: sets each run's rectangle, trims its
/// leading white space and sets its line ends; returns the lines. No runs give no lines. A run
/// of white space only never begins a line: it stays at the end of the line before, and at
/// the start of a paragraph it takes no room.
MiniLayout layoutMiniRuns(std::vector<MiniRun>& runs, int width, TextMeasurer& measurer,
                          int leftMargin = kMiniLeftMargin);

/// The first run of `line` whose rectangle spans x (left <= x <= right), or its last run;
/// -1 when the line has none.
int miniRunAt(const std::vector<MiniRun>& runs, const MiniLine& line, int x);

} // namespace qm
