// Measuring a text card and laying its words out for painting.
#include "media/TextCardLayout.h"

#include "media/Hyphenation.h"
#include "platform/Cp1252.h"

#include <algorithm>

namespace qm {

namespace {

constexpr std::string_view kTitleEnd = "</B>";
constexpr std::string_view kEllipsis = "...";
constexpr int kLineStartX = kCardLineStartX;
constexpr int kFirstLineY = 6;

std::string upperCased(std::string_view text)
{
    return toCp1252(fromCp1252(text).toUpper());
}

// Punctuation standing as a token of its own (after a closing parenthesis, or alone after a
// blank, as ": " after the title) belongs to the word before it.
bool isStandingPunctuation(std::string_view token)
{
    const std::string_view mark = trimmedCardText(token);
    return !mark.empty() && mark.find_first_not_of(".,;:!?)") == std::string_view::npos;
}

// A word that ends with a carriage return and line feed starts a new line; the pair is
// dropped from the word.
bool dropLineFeed(std::string& token)
{
    if (token.find('\n') == std::string::npos)
        return false;
    token.resize(token.size() >= 2 ? token.size() - 2 : 0);
    return true;
}

} // namespace

TextCardLayout::TextCardLayout(TextMeasurer& measurer, const Hyphenator* hyphenator)
    : measurer_(measurer)
    , hyphenator_(hyphenator ? *hyphenator : systemHyphenator())
{
    setSize(kCardDefaultHeight, kCardDefaultWidth);
}

void TextCardLayout::setSize(int height, int width)
{
    client_ = {0, 0, width, height};
    frame_ = {3, 3, width - 3, height - 3};
    text_ = {10, 10, width - 10, height - 10};
}

int TextCardLayout::measure(int font, std::string_view text) const
{
    return measurer_.textWidth(font, text);
}

void TextCardLayout::widenFor(int tokenWidth)
{
    setSize(height(), width() + tokenWidth - static_cast<int>(limit()));
}

int TextCardLayout::fitWideToken(std::string& token, std::string& rest, int x, int font, bool title)
{
    // A word wider than the whole line: a title word widens the card, any other is broken
    // when there is room for a piece of it.
    const int w = measure(font, token);
    if (w <= limit())
        return w;
    if (title) {
        widenFor(w);
        return w;
    }
    const int available = static_cast<int>(limit()) - x;
    if (available <= 5)
        return w;
    token = breakWord(token, rest, available, font);
    return measure(font, token);
}

int TextCardLayout::cutWithEllipsis(std::string& token, std::string& rest, int font)
{
    token = kEllipsis;
    rest.clear();
    return measure(font, token);
}

void TextCardLayout::fitToText(const std::string& displayText)
{
    setSize(kCardDefaultHeight, kCardDefaultWidth);
    widest_ = 0;
    newLineAfter_ = false;
    std::string rest = displayText.empty() ? std::string(kCardDiagnosticText) : displayText;
    int font = kCardBold;
    bool title = true;
    int x = kLineStartX;
    int y = kFirstLineY;
    const int lineHeight = measurer_.fontLineHeight();
    bool afterWord = false;

    for (std::string token = nextCardToken(rest); !token.empty(); token = nextCardToken(rest)) {
        // Punctuation after a word stays on the word's line, however little room is left.
        const bool attached = afterWord && isStandingPunctuation(token);
        afterWord = afterWord || (token != kTitleEnd && !trimmedCardText(token).empty());
        while (dropLineFeed(token)) {
            y += lineHeight;
            x = kLineStartX;
        }
        if (token == kTitleEnd) {
            font = kCardNormal;
            title = false;
        }
        if (title)
            token = upperCased(token);
        int w = fitWideToken(token, rest, x, font, title);
        bool ellipsis = false;
        if (x + w >= limit() - 3 && !title && y + lineHeight >= frame_.bottom) {
            w = cutWithEllipsis(token, rest, font);
            ellipsis = true;
        }
        if (x + w > limit() && !ellipsis && !attached && x != kLineStartX) {
            if (title || limit() - x < 0.3 * text_.right) { // too little room to break
                x = kLineStartX;
                y += lineHeight;
            } else {
                const int available = static_cast<int>(limit() - x);
                if (available > 5) {
                    token = breakWord(token, rest, available, font);
                    w = measure(font, token);
                }
            }
        }
        x += w;
        widest_ = std::max(widest_, x);
        if (newLineAfter_) { // a word was broken (or sent on whole): its tail starts a line
            newLineAfter_ = false;
            x = kLineStartX;
            y += lineHeight;
        }
    }
    if (widest_ >= kCardDefaultWidth || y > kFirstLineY)
        widest_ = kCardDefaultWidth - 10;
    setSize(y + lineHeight + 7, widest_ + 10);
}

/// Where the next word of a painted card goes, and where the last one ended.
struct TextCardLayout::PaintPen {
    int lineHeight = 0;
    int bottom = 0;
    int x = kLineStartX;
    int y = kFirstLineY;
    int lastX = kLineStartX;
    int lastY = kFirstLineY;
    int font = kCardBold;
    bool title = true;

    void newLine()
    {
        x = kLineStartX;
        y += lineHeight;
    }
    void rememberEnd()
    {
        lastX = x;
        lastY = y;
    }
};

namespace {

/// The word as drawn: upper-cased in the title, trimmed, and with a comma standing alone
/// after it joined to it.
std::string paintedWord(std::string token, std::string& rest, bool title)
{
    if (title)
        token = upperCased(token);
    token = std::string(trimmedCardText(token));
    if (rest.substr(0, 3).find(',') != std::string::npos) {
        std::string next = nextCardToken(rest);
        if (next.starts_with(','))
            token += ", ";
        else
            rest.insert(0, next);
    }
    return token;
}

} // namespace

std::vector<CardRun> TextCardLayout::paintText(std::string rest)
{
    std::vector<CardRun> runs;
    newLineAfter_ = false;
    if (rest.empty())
        return runs;
    const int gap = (3 * measure(kCardBold, "r")) / 4;
    PaintPen pen{.lineHeight = measurer_.fontLineHeight(), .bottom = text_.bottom};
    int index = 0;
    bool cut = false; // a word fell below the card's last line

    for (std::string token = nextCardToken(rest); !token.empty(); token = nextCardToken(rest)) {
        if (token == " ")
            continue;
        if (token == kTitleEnd) {
            pen.font = kCardNormal;
            pen.title = false;
            continue;
        }
        const int tokenIndex = index++;
        const bool endsLine = token.back() == '\n';
        token = paintedWord(std::move(token), rest, pen.title);
        if (endsLine)
            pen.newLine();

        // Punctuation after a word is never wrapped onto a line of its own.
        const int w = tokenIndex > 0 && isStandingPunctuation(token) ? measure(pen.font, token)
                                                                     : placeWord(token, rest, pen);
        // It is drawn where the word ended, without a gap, and so is the "..." of a cut text.
        if (tokenIndex > 0 && isStandingPunctuation(token)) {
            pen.x = pen.lastX;
            pen.y = pen.lastY;
        }
        if (pen.y < pen.bottom && !token.empty())
            runs.push_back({pen.x, pen.y, pen.font, token});
        else if (!token.empty())
            cut = true;
        if (newLineAfter_) {
            pen.newLine();
            newLineAfter_ = false;
            pen.rememberEnd();
        } else {
            // The word's own end is remembered, so punctuation after it takes no gap.
            pen.x += w;
            pen.rememberEnd();
            pen.x += gap;
        }
    }
    if (cut || (!runs.empty() && runs.back().text == kEllipsis))
        endWithEllipsis(runs);
    return runs;
}

void TextCardLayout::endWithEllipsis(std::vector<CardRun>& runs) const
{
    // A text whose last words fall below the card says so: "..." follows the last whole word
    // shown, or takes its place when there is no room after it. The head of a word broken at
    // the end of the last line goes with the tail that fell below: the card never ends inside a
    // word.
    const bool ellipsisShown = !runs.empty() && runs.back().text == kEllipsis;
    const std::size_t words = runs.size() - (ellipsisShown ? 1 : 0);
    const auto brokenHead = [](const std::string& text) {
        return text.size() > 1 && text.back() == '-';
    };
    if (words > 1 && brokenHead(runs[words - 1].text))
        runs.resize(words - 1);
    else if (ellipsisShown || runs.empty())
        return;
    CardRun& last = runs.back();
    const int end = last.x + measure(last.font, last.text);
    if (end + measure(last.font, kEllipsis) <= limit())
        runs.push_back({end, last.y, last.font, std::string(kEllipsis)});
    else
        last.text = kEllipsis;
}

int TextCardLayout::placeWord(std::string& token, std::string& rest, PaintPen& pen)
{
    int w = fitWideToken(token, rest, pen.x, pen.font, pen.title);
    bool ellipsis = false;
    if (pen.x + w > widest_ - 10 && !pen.title && pen.y + pen.lineHeight + 4 >= pen.bottom &&
        !rest.empty()) {
        w = cutWithEllipsis(token, rest, pen.font);
        ellipsis = true;
    }
    if (pen.x + w > limit() && !ellipsis && pen.x != kLineStartX)
        w = wrapWord(token, rest, pen, w);
    return w;
}

int TextCardLayout::wrapWord(std::string& token, std::string& rest, PaintPen& pen, int width)
{
    if (pen.title || limit() - pen.x < 0.3 * text_.right) { // too little room to break
        pen.newLine();
        pen.rememberEnd();
        return width;
    }
    while (!token.empty() && isCardSpace(token.back()))
        token.pop_back();
    const int trimmedWidth = measure(pen.font, token);
    const int available = static_cast<int>(limit() - pen.x);
    std::string head = token;
    if (available > 5)
        head = breakWord(token, rest, available, pen.font);
    const int headWidth = measure(pen.font, head);
    if (headWidth >= trimmedWidth)
        pen.newLine();
    token = std::move(head);
    return headWidth;
}

} // namespace qm
