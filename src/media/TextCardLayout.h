#pragma once

// The layout of a text card: the thumbnail of an article, a table or an item with no picture.
// The card shows the item's title in bold capitals, then its first line, word-wrapped inside a
// 140-pixel card. Long words break at separators, or with a hyphen at a syllable point of the
// hyphenation dictionary (Hyphenation.h); a word with no point that fits moves to the next
// line. Text that does not fit ends with "...".
//
// Text is Windows-1252 bytes, as titles and first lines are stored. The engine measures
// through the article text's TextMeasurer (fonts by CardFont), so it runs without a window;
// the card window supplies a Qt measurer and the tests a fake of fixed widths.
//
// Display text: the title, the tag "</B>", then the first line. Before the tag words are drawn
// bold and upper-cased, after it in the normal font; a word ending with a carriage return and
// line feed starts a new line.

#include "article/ArticleLayout.h"

#include <string>
#include <string_view>
#include <vector>

class CReference;

namespace qm {

class Hyphenator;

/// The four fonts of the text cards (shared with the mini-article view).
enum CardFont : int {
    kCardNormal = 0,
    kCardBold = 1,
    kCardItalic = 2,
    kCardUnderlined = 3,
    kCardFontCount = 4,
};

inline constexpr int kCardDefaultWidth = 140;
/// Where every line of a card begins.
inline constexpr int kCardLineStartX = 8;
inline constexpr int kCardDefaultHeight = 105;
/// Measured in place of an empty display text, so that such a card still has a size.
inline constexpr std::string_view kCardDiagnosticText =
    "No first line text was passed - blank line in first line DB or bad CReference?";

bool isCardSpace(char c);
/// `s` without white space at either end.
std::string_view trimmedCardText(std::string_view s);

/// The display text of a card: empty without an item or title; the title is the item's own
/// when it is available, else `alternateTitle`. A caption that begins with the title as whole
/// words does not repeat it ("Swan: a bird" loses "Swan", "Swans are birds" keeps it).
std::string cleanCardText(const CReference* item, std::string_view caption,
                          std::string_view alternateTitle);

/// Takes the next token off the front of `text` and returns it: a word with its delimiter, a
/// tag or entity, or "|". An empty text gives an empty token.
std::string nextCardToken(std::string& text);

struct CardRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

/// One token drawn on the card, its top-left corner at (x, y).
struct CardRun {
    int x = 0;
    int y = 0;
    int font = kCardBold;
    std::string text;
    bool operator==(const CardRun&) const = default;
};

class TextCardLayout {
public:
    /// Words break at the syllable points of `hyphenator` (the system's by default).
    explicit TextCardLayout(TextMeasurer& measurer, const Hyphenator* hyphenator = nullptr);

    /// Sizes the card: the client, frame (3 pixels in) and text (10 pixels in) rectangles.
    void setSize(int height, int width);
    int width() const { return client_.right; }
    int height() const { return client_.bottom; }
    const CardRect& clientRect() const { return client_; }
    const CardRect& frameRect() const { return frame_; }
    const CardRect& textRect() const { return text_; }
    int widestLine() const { return widest_; }

    /// Measures the display text from a 140 x 105 card and sizes the card to it: one short
    /// line gives a narrow card, anything longer a card 140 wide.
    void fitToText(const std::string& displayText);

    /// Lays the display text out on the card as it is now sized and returns what to draw. A
    /// title word wider than the card widens it (seen by the next layout).
    std::vector<CardRun> paintText(std::string text);

    /// Breaks `word`, which does not fit in `available` pixels of the current line: returns the
    /// head to draw now and puts the tail back in front of `rest` ("tail rest"). An empty head
    /// sends the whole word to the next line.
    std::string breakWord(std::string word, std::string& rest, int available, int font);

    /// Set by breakWord when it split a word: what follows starts a new line.
    bool newLineAfter() const { return newLineAfter_; }

private:
    int measure(int font, std::string_view text) const;
    double limit() const { return 0.97 * text_.right; }
    void widenFor(int tokenWidth);
    /// The text ends here: the token becomes "..." and the rest is dropped; its width.
    int cutWithEllipsis(std::string& token, std::string& rest, int font);
    int fitWideToken(std::string& token, std::string& rest, int x, int font, bool title);
    struct PaintPen;
    /// Fits a painted word on the line at the pen: widened, cut with "..." at the end of the
    /// card, or wrapped; its width.
    int placeWord(std::string& token, std::string& rest, PaintPen& pen);
    /// The word of `width` runs past the line's end: the pen moves to a new line, or the word
    /// is broken and its head kept; the width to advance by.
    int wrapWord(std::string& token, std::string& rest, PaintPen& pen, int width);
    void endWithEllipsis(std::vector<CardRun>& runs) const;
    static void pushBack(std::string& rest, std::string_view tail);

    TextMeasurer& measurer_;
    const Hyphenator& hyphenator_;
    bool newLineAfter_ = false;
    int widest_ = 0;
    CardRect client_;
    CardRect frame_;
    CardRect text_;
};

} // namespace qm
