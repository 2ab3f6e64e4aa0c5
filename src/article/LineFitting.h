#pragma once

// Fitting section text into a line of a given width, style run by style run: the one routine
// the screen layout and the printed layout share. Measurement goes through a TextMeasurer, so
// the fonts are the caller's (screen or printer).

#include "article/ArticleLayout.h"

namespace qm {

/// Characters of the section text from `offset` (at most `count`) that fit in `available`
/// pixels; `used` receives their width. `font` follows the runs passed and is left at the
/// last font used.
int fitRunChars(TextMeasurer& measurer, int& font, int available, int& used,
                const CArticleSection& section, int offset, int count, int runIndex, int runStart);

/// The width of `count` characters from `offset`, run by run, starting in run `runIndex`.
int runRangeWidth(TextMeasurer& measurer, int& font, const CArticleSection& section, int offset,
                  int count, int runIndex, int runStart);

struct LineFit {
    int chars = 0;
    int width = 0;
};

/// The next line of the text from `pos` to `end` in `available` pixels: the rest when it fits,
/// else cut after the last blank or hyphen that fits (and the blanks and hyphens after it);
/// a word longer than the line runs on up to its break.
LineFit fitTextLine(TextMeasurer& measurer, int& font, const CArticleSection& section, int pos,
                    int end, int available, RunPos run);

} // namespace qm
