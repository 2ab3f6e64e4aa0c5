// Measuring a text card and laying its words out for painting.
#include "media/TextCardLayout.h"

#include "platform/Cp1252.h"

#include <algorithm>

namespace qm {

namespace {

constexpr std::string_view kTitleEnd = "</B>";
constexpr std::string_view kEllipsis = "...";
constexpr int kLineStartX = 8;
constexpr int kFirstLineY = 6;

std::string upperCased(std::string_view text)
{
    return toCp1252(fromCp1252(text).toUpper());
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

TextCardLayout::TextCardLayout(TextMeasurer& measurer)
    : measurer_(measurer)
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
    std::string rest = displayText.empty() ? std::string(kCardDiagnosticText) : displayText;
    int font = kCardBold;
    bool title = true;
    int x = kLineStartX;
    int y = kFirstLineY;
    const int lineHeight = measurer_.fontLineHeight();

    for (std::string token = nextCardToken(rest); !token.empty(); token = nextCardToken(rest)) {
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
        if (x + w > limit() && !ellipsis && x != kLineStartX) {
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
    }
    if (widest_ >= kCardDefaultWidth || y > kFirstLineY)
        widest_ = kCardDefaultWidth - 10;
    setSize(y + lineHeight + 7, widest_ + 10);
}

std::vector<CardRun> TextCardLayout::paintText(std::string rest)
{
    std::vector<CardRun> runs;
    newLineAfter_ = false;
    if (rest.empty())
        return runs;
    const int gap = (3 * measure(kCardBold, "r")) / 4;
    const int bottom = text_.bottom;
    const int lineHeight = measurer_.fontLineHeight();
    int font = kCardBold;
    bool title = true;
    int x = kLineStartX;
    int y = kFirstLineY;
    int rememberedX = 0;
    int rememberedY = 0;
    int index = 0;
    const auto newLine = [&] {
        x = kLineStartX;
        y += lineHeight;
    };

    for (std::string token = nextCardToken(rest); !token.empty(); token = nextCardToken(rest)) {
        if (token == " ")
            continue;
        if (token == kTitleEnd) {
            font = kCardNormal;
            title = false;
            continue;
        }
        const int tokenIndex = index++;
        const bool endsLine = token.back() == '\n';
        if (title)
            token = upperCased(token);
        token = std::string(trimmedCardText(token));

        // A comma standing alone after the word joins it.
        if (rest.substr(0, 3).find(',') != std::string::npos) {
            std::string next = nextCardToken(rest);
            if (next.starts_with(','))
                token += ", ";
            else
                rest.insert(0, next);
        }
        if (endsLine)
            newLine();

        int w = fitWideToken(token, rest, x, font, title);
        bool ellipsis = false;
        if (x + w > widest_ - 10 && !title && y + lineHeight + 4 >= bottom && !rest.empty()) {
            w = cutWithEllipsis(token, rest, font);
            ellipsis = true;
        }
        if (x + w > limit() && !ellipsis && x != kLineStartX) {
            if (title || limit() - x < 0.3 * text_.right) {
                newLine();
                rememberedX = x;
                rememberedY = y;
            } else {
                while (!token.empty() && isCardSpace(token.back()))
                    token.pop_back();
                w = measure(font, token);
                const int available = static_cast<int>(limit() - x);
                std::string head = token;
                if (available > 5)
                    head = breakWord(token, rest, available, font);
                const int headWidth = measure(font, head);
                if (headWidth >= w)
                    newLine();
                token = std::move(head);
                w = headWidth;
            }
        }
        // Punctuation is drawn where the last word ended, not a gap after it.
        const bool lineStartComma = tokenIndex == 1 && token == ", " && x == kLineStartX;
        if (lineStartComma || token == " ," || token == "," || token == " ." || token == ".") {
            x = rememberedX;
            y = rememberedY;
        }
        if (y < bottom && !token.empty())
            runs.push_back({x, y, font, token});
        if (newLineAfter_) {
            newLine();
            newLineAfter_ = false;
        } else {
            x += w + gap;
        }
        rememberedX = x;
        rememberedY = y;
    }
    return runs;
}

} // namespace qm
