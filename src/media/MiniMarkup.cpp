#include "media/MiniMarkup.h"

#include "media/TextCardLayout.h"

#include <array>
#include <charconv>

namespace qm {

namespace {

struct StyleTag {
    std::string_view name;
    std::uint32_t bit;
    bool switchesOn; ///< recorded among the switched-on changes (else switched-off)
};

constexpr std::array<StyleTag, 16> kStyleTags = {{
    {"STRONG", kMiniBold, true},
    {"B", kMiniBold, true},
    {"TITLE", kMiniBold, true},
    {"HEAD", kMiniBold, true},
    {"/STRONG", kMiniBoldOff, false},
    {"/B", kMiniBoldOff, false},
    {"/TITLE", kMiniBoldOff, false},
    {"/HEAD", kMiniBoldOff, false},
    {"I", kMiniItalic, true},
    {"EM", kMiniItalic, true},
    {"/I", kMiniItalicOff, false},
    {"/EM", kMiniItalicOff, false},
    {"RED", kMiniRed, true},
    {"/RED", kMiniRedOff, false},
    {"U", kMiniUnderline, true},
    {"/U", kMiniUnderlineOff, true},
}};

std::string upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Drops each line end of the token: its line feed and a carriage return right before it,
// nothing else. True when there was one.
bool dropLineEnds(std::string& token)
{
    bool found = false;
    for (std::size_t p = token.find('\n'); p != std::string::npos; p = token.find('\n', p)) {
        found = true;
        const std::size_t from = p > 0 && token[p - 1] == '\r' ? p - 1 : p;
        token.erase(from, p + 1 - from);
        p = from;
    }
    return found;
}

// The text an entity stands for; empty when it is dropped.
std::string entityText(std::string_view token)
{
    const std::size_t amp = token.find('&');
    std::string_view name = token.substr(amp + 1);
    name.remove_suffix(1); // the ';'
    if (!name.empty() && name.front() == '#') {
        unsigned code = 0;
        const char* first = name.data() + 1;
        const char* last = name.data() + name.size();
        const auto [end, error] = std::from_chars(first, last, code);
        // Characters from 256 on, and the control codes, are dropped.
        if (error != std::errc() || end != last || first == last || code >= 256 || code < 32 ||
            code == 127)
            return {};
        return std::string(token.substr(0, amp)) + static_cast<char>(code);
    }
    if (name.starts_with("reg"))
        return std::string(token.substr(0, amp)) + '\xAE';
    if (name.starts_with("copy"))
        return std::string(token.substr(0, amp)) + '\xA9';
    return {};
}

} // namespace

std::vector<MiniRun> parseMiniMarkup(std::string_view markup)
{
    std::vector<MiniRun> runs;
    if (markup.empty())
        return runs;
    std::string rest(markup);
    MiniRun next;              // the record of run r, filled by the tags before it
    std::uint32_t current = 0; // the current style word
    while (!rest.empty()) {
        std::string token = nextCardToken(rest);
        if (token.empty())
            break; // cannot happen with text left; guards against a loop
        if (dropLineEnds(token))
            next.brk = kMiniLineEnd;

        if (token.size() >= 2 && token.front() == '<' && token.back() == '>') {
            const std::string name = upper(std::string_view(token).substr(1, token.size() - 2));
            if (name == "HTML" || name == "/HTML" || name == "BODY" || name == "/BODY")
                continue;
            bool styled = false;
            for (const StyleTag& tag : kStyleTags) {
                if (tag.name != name)
                    continue;
                next.style |= tag.bit;
                (tag.switchesOn ? next.switchedOn : next.switchedOff) |= tag.bit;
                current = next.style;
                styled = true;
                break;
            }
            if (styled)
                continue;
            if (name == "P" || name == "/P") {
                // A paragraph end before any text makes no empty line.
                if (runs.empty())
                    continue;
                runs.back().brk = kMiniParagraphEnd;
                token.clear();
            }
        } else if (token.find('&') != std::string::npos && token.back() == ';') {
            token = entityText(token);
            if (token.empty())
                continue;
        }
        next.text = std::move(token);
        next.style = current;
        runs.push_back(std::move(next));
        next = MiniRun();
    }
    // No line ends after the text's last words.
    if (runs.size() > 1)
        runs[runs.size() - 2].brk = kMiniNoBreak;
    return runs;
}

void applyMiniStyle(std::uint32_t style, MiniPen& pen)
{
    // The drawing order; a later step overrides an earlier one. -1: left as it is.
    struct Step {
        std::uint32_t bit;
        int font;
        int red;
    };
    static constexpr Step kSteps[] = {
        {kMiniBold, kCardBold, -1},
        {kMiniBoldOff, kCardNormal, -1},
        {kMiniRed, -1, 1},
        {kMiniRedOff, -1, 0},
        {kMiniItalic, kCardItalic, -1},
        {kMiniItalicOff, kCardNormal, -1},
        {kMiniUnderline, kCardUnderlined, -1},
        {kMiniUnderlineOff, kCardNormal, -1},
    };
    for (const Step& step : kSteps) {
        if (!(style & step.bit))
            continue;
        if (step.font >= 0)
            pen.font = step.font;
        if (step.red >= 0)
            pen.red = step.red != 0;
    }
}

std::string miniLookUpText(std::string_view selected)
{
    if (selected.size() <= kMiniLookUpMax)
        return std::string(selected);
    const std::string_view head = selected.substr(0, kMiniLookUpMax);
    const std::size_t cut = head.find_last_of(" .;:!?\n");
    return std::string(cut == std::string_view::npos ? head : head.substr(0, cut + 1));
}

} // namespace qm
