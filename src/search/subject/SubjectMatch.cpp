/*
 * Turns a typed topic into text that can be compared byte by byte with index headings, and grades
 * how well a heading fits. The query passes through siNormalise first, since the matchers fold no
 * case and strip no punctuation. The result goes to siMatch directly, or through siInvert to
 * siMatchInverted. The helpers record skipped endings and hyphens in an SiMatch passed by
 * reference, whose class starts at 1 and can only get worse. Nothing is kept between calls.
 */
#include "search/subject/SubjectMatch.h"

#include "search/QueryParser.h"

#include <algorithm>
#include <vector>

namespace qm {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isLetter(char c)
{
    // The cast matters where char is signed: accented letters would be negative and fail the 0xC0
    // test. 0xD7 and 0xF7 are the multiplication and division signs in Windows-1252.
    const auto b = static_cast<unsigned char>(c);
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
           (b >= 0xC0 && b != 0xD7 && b != 0xF7);
}

bool isPunctuation(char c)
{
    const auto b = static_cast<unsigned char>(c);
    // Only ASCII counts, so signs from 0x80 up are left in a query by siNormalise.
    return b > ' ' && b < 0x7F && !(b >= '0' && b <= '9') && !isLetter(c);
}

/// Position `i` of `s` begins a word.
bool wordStart(std::string_view s, std::size_t i)
{
    return i == 0 || s[i - 1] == ' ' || s[i - 1] == ',' || s[i - 1] == '-';
}

/// A word ends at `i` of `s`: a space, a comma or the end.
bool wordEnd(std::string_view s, std::size_t i)
{
    // Unlike in wordStart, a hyphen does not count, so the S in "ARTS-CENTRE" is not taken for a
    // plural ending.
    return i >= s.size() || s[i] == ' ' || s[i] == ',';
}

bool onlyOf(std::string_view word, std::string_view letters)
{
    return !word.empty() && word.find_first_not_of(letters) == npos;
}

bool isRoman(std::string_view word)
{
    // Tests the letters alone, not whether they form a valid numeral; onlyOf refuses an empty
    // word.
    return onlyOf(word, "IVXLCDM");
}

/// Skips a hyphen, or a plural ending that does not begin a word, at `i` of `s`; returns the
/// position after it, or npos when there is nothing to skip.
std::size_t skipSuffix(std::string_view s, std::size_t i, SiMatch& m)
{
    if (i >= s.size())
        return npos;
    if (s[i] == '-') {
        m.hyphenSkipped = true;
        return i + 1;
    }
    if (wordStart(s, i) || (s[i] != 'S' && s[i] != 'E')) // every ending begins with S or E
        return npos;
    static constexpr std::string_view kEndings[] = {"S", "ES", "SES"};
    for (int kind = 1; kind <= 3; ++kind) {
        const std::string_view ending = kEndings[kind - 1];
        // Since the word must end right after the ending, at most one of the three fits at a given
        // position. "BUS" against "BUSSES" stops at the second S, where "S" and "ES" fail and
        // "SES" fits, giving kind 3.
        if (s.substr(i, ending.size()) == ending && wordEnd(s, i + ending.size())) {
            m.pluralSkipped = true;
            m.plural = kind;
            return i + ending.size();
        }
    }
    return npos;
}

std::vector<std::string_view> words(std::string_view s)
{
    // The views point into `s`, whose bytes must outlive the result. Runs of spaces yield no empty
    // words.
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < s.size() && s[i] != ' ')
            ++i;
        if (i > start)
            out.push_back(s.substr(start, i - start));
    }
    return out;
}

/// One word of the inverted form against one heading word: 1 equal (plural endings and hyphens
/// skipped), 2 an initial, 3 a beginning of at least two characters, 0 none.
int matchWord(std::string_view word, std::string_view headingWord, SiMatch& m)
{
    // Skips are noted in a copy and handed to `m` only on a full match, so a heading word that
    // fails leaves no plural or hyphen mark behind.
    SiMatch trial = m;
    std::size_t a = 0;
    std::size_t b = 0;
    for (;;) {
        while (a < word.size() && b < headingWord.size() && word[a] == headingWord[b]) {
            ++a;
            ++b;
        }
        if (a == word.size() && b == headingWord.size()) {
            m = trial;
            return 1;
        }
        std::size_t next = skipSuffix(word, a, trial);
        if (next != npos) {
            a = next;
            continue;
        }
        next = skipSuffix(headingWord, b, trial);
        if (next != npos) {
            b = next;
            continue;
        }
        break;
    }
    if (word.size() == 1 && !headingWord.empty() && headingWord[0] == word[0])
        return 2;
    if (word.size() >= 2 && headingWord.starts_with(word))
        return 3;
    return 0;
}

} // namespace

SiNormalised siNormalise(std::string_view query)
{
    SiNormalised out;
    const std::string s = upperCp1252(query.substr(0, query.find('[')));

    // Plural "IES" and apostrophes.
    std::string t;
    for (std::size_t i = 0; i < s.size();) {
        // "CITIES" becomes "CITY". A word that is just "IES" is kept.
        if (s.compare(i, 3, "IES") == 0 && wordEnd(s, i + 3) && !wordStart(s, i)) {
            t += 'Y';
            i += 3;
        } else if (s[i] == '\'') {
            // Drops "'S" whole at the end of a word ("LINCOLN'S" gives "LINCOLN"), otherwise the
            // apostrophe alone ("O'NEIL" gives "ONEIL").
            i += i + 1 < s.size() && s[i + 1] == 'S' && wordEnd(s, i + 2) ? 2 : 1;
        } else {
            t += s[i++];
        }
    }

    // A "JR" or "SR" word that is not the first, with the spaces and commas before it.
    for (std::size_t i = 1; i + 2 <= t.size(); ++i) {
        // wordStart also accepts a hyphen before the word, but the second half of a hyphenated
        // word is no suffix.
        if (!wordStart(t, i) || t[i - 1] == '-')
            continue;
        const bool jr = t.compare(i, 2, "JR") == 0;
        if (!jr && t.compare(i, 2, "SR") != 0)
            continue;
        if (i + 2 < t.size() && t[i + 2] != ' ' && t[i + 2] != '.')
            continue;
        std::size_t from = i;
        while (from > 0 && (t[from - 1] == ' ' || t[from - 1] == ','))
            --from;
        if (from == 0)
            continue;
        out.suffix = jr ? SiSuffix::Jr : SiSuffix::Sr;
        // Must run before the punctuation step: in "KING, JR." the comma goes with the suffix, so
        // it does not set hadComma. The remaining "KING." loses its final full stop below.
        t.erase(from, i + 2 - from);
        break;
    }

    // Punctuation.
    std::string u;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        const bool last = i + 1 == t.size();
        if (c == ',') {
            if (last || out.hadComma) {
                u += ' ';
            } else {
                out.hadComma = true;
                u += ',';
                // Gives the kept comma a following space, the same ", " that siInvert writes. t[i
                // + 1] exists because a last comma took the other branch.
                if (t[i + 1] != ' ')
                    u += ' ';
            }
        } else if (c == '.') {
            // A full stop before a single letter vanishes, so initials close up: "J.F. KENNEDY"
            // gives "JF KENNEDY". Before a longer word it becomes a space: "ST.LOUIS" gives "ST
            // LOUIS".
            const bool initial =
                !last && isLetter(t[i + 1]) && !(i + 2 < t.size() && isLetter(t[i + 2]));
            if (!last && !initial)
                u += ' ';
        } else if (c != '-' && isPunctuation(c)) {
            u += ' ';
        } else {
            u += c;
        }
    }

    // Spaces, then a leading article.
    for (const char c : u) {
        if (c == ' ' && (out.text.empty() || out.text.back() == ' '))
            continue;
        out.text += c;
    }
    if (!out.text.empty() && out.text.back() == ' ')
        out.text.pop_back();
    // The trailing space was removed first, so a query of just "THE" does not fit "THE " and is
    // not emptied. At most one article is dropped.
    for (const std::string_view article : {"A ", "AN ", "THE "}) {
        if (out.text.starts_with(article)) {
            out.text.erase(0, article.size());
            break;
        }
    }
    return out;
}

std::optional<std::string> siInvert(std::string_view normalised)
{
    static constexpr std::string_view kParticles[] = {"OF", "ON", "THE", "FOR", "DE"};
    const std::vector<std::string_view> w = words(normalised);
    const std::size_t n = w.size();
    if (n < 2)
        return std::nullopt;
    // `split`: the first word after the split point.
    std::size_t split = n - 1;
    // Looks for the last particle, leaving out the first word. "BATTLE OF BULL RUN" splits after
    // "OF" and gives "BULL RUN, BATTLE OF"; without a particle the last word alone moves to the
    // front.
    for (std::size_t i = n - 1; i >= 1; --i) {
        if (std::find(std::begin(kParticles), std::end(kParticles), w[i]) != std::end(kParticles)) {
            split = i + 1;
            break;
        }
    }
    // The query ends in a particle, so nothing is left to put first.
    if (split >= n)
        return std::nullopt;
    // A numeral stays with the name before it: "KING HENRY VIII" gives "HENRY VIII, KING". "HENRY
    // VIII" would leave nothing after the comma, so it has no inverted form.
    if (split == n - 1 && isRoman(w[split])) {
        --split;
        if (split == 0)
            return std::nullopt;
    }
    std::string inverted;
    for (std::size_t i = split; i < n; ++i) {
        inverted += w[i];
        inverted += i + 1 < n ? " " : ", ";
    }
    for (std::size_t i = 0; i < split; ++i) {
        inverted += w[i];
        if (i + 1 < split)
            inverted += ' ';
    }
    return inverted;
}

std::optional<SiMatch> siMatch(std::string_view query, std::string_view heading, std::uint8_t flags)
{
    SiMatch m;
    std::size_t a = 0;
    std::size_t b = 0;
    // Each round consumes equal characters, then makes one allowed skip and tries again. Every
    // skip advances `a` or `b`, so the loop ends.
    for (;;) {
        while (a < query.size() && b < heading.size() && query[a] == heading[b]) {
            ++a;
            ++b;
        }
        if (a == query.size()) {
            // A heading that goes on after a comma still counts as fully matched, while one that
            // goes on with another word or a hyphen drops to class 2.
            if (b == heading.size() || heading[b] == ',') {
                if (m.pluralSkipped && (flags & kSiNoPlural))
                    return std::nullopt;
                return m;
            }
            if (heading[b] == ' ' || heading[b] == '-') {
                m.cls = std::max(m.cls, 2);
                m.hyphenSkipped = m.hyphenSkipped || heading[b] == '-';
                return m;
            }
        }
        std::size_t next = skipSuffix(query, a, m);
        if (next != npos) {
            a = next;
            continue;
        }
        next = skipSuffix(heading, b, m);
        if (next != npos) {
            b = next;
            continue;
        }
        if (a < query.size() && query[a] == ' ') {
            ++a;
            continue;
        }
        if (b < heading.size() && heading[b] == ' ') {
            ++b;
            continue;
        }
        // Both sides stand at differing words, so the heading's word is passed over and the
        // query's is kept. "ABRAHAM LINCOLN" thus finds "ABRAHAM X LINCOLN" in class 2. A comma is
        // never crossed this way.
        if (a < query.size() && b < heading.size() && wordStart(query, a) &&
            wordStart(heading, b) && heading[b] != ',') {
            while (b < heading.size() && heading[b] != ' ' && heading[b] != ',')
                ++b;
            m.cls = std::max(m.cls, 2);
            continue;
        }
        return std::nullopt;
    }
}

std::optional<SiMatch> siMatchInverted(std::string_view inverted, std::string_view heading,
                                       std::uint8_t flags)
{
    auto halves = [](std::string_view s) {
        const std::size_t comma = s.find(',');
        return std::make_pair(words(s.substr(0, comma)), comma == npos
                                                             ? std::vector<std::string_view>{}
                                                             : words(s.substr(comma + 1)));
    };
    const auto [before, after] = halves(inverted);
    const auto [headingBefore, headingAfter] = halves(heading);

    SiMatch m;
    if (before.empty() || before.size() > headingBefore.size())
        return std::nullopt;
    // Words before the comma must agree pairwise and in order; an initial or a beginning is not
    // enough here.
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (matchWord(before[i], headingBefore[i], m) != 1)
            return std::nullopt;
    }
    if (m.pluralSkipped && (flags & kSiNoPlural))
        return std::nullopt;
    // More words before the heading's comma: only a regnal number or digits.
    for (std::size_t i = before.size(); i < headingBefore.size(); ++i) {
        if (!isRoman(headingBefore[i]) && !onlyOf(headingBefore[i], "0123456789"))
            return std::nullopt;
        // "HENRY, KING" finds "HENRY VIII, KING", but only as class 2.
        m.cls = std::max(m.cls, 2);
    }
    // `h` never moves back, so the words after the comma must appear in the heading in the same
    // order, though others may stand between them.
    std::size_t h = 0;
    bool first = true;
    for (const std::string_view word : after) {
        for (;;) {
            if (h >= headingAfter.size()) {
                // The heading ran out before the query's words did: "WASHINGTON, GEORGE" against
                // plain "WASHINGTON" is class 3, not a failure.
                m.cls = 3;
                return m;
            }
            const int r = matchWord(word, headingAfter[h++], m);
            if (r == 0) {
                // Only a miss on the heading's first word after the comma counts: "KENNEDY,
                // FITZGERALD" against "KENNEDY, JOHN FITZGERALD" stays class 1 but is partial.
                m.partial = m.partial || first;
                first = false;
                continue;
            }
            first = false;
            m.partial = m.partial || r == 3;
            break;
        }
    }
    return m;
}

int siCompareKey(std::string_view text, std::string_view key)
{
    for (std::size_t i = 0; i < key.size(); ++i) {
        const int k = static_cast<unsigned char>(key[i]);
        // "BIRD" equals the key "BIRD HOUSE" but sorts before "BIRDS". Bytes are compared
        // unsigned, so accented letters come after ASCII.
        if (i >= text.size())
            return k == ' ' || k == '-' || k == ',' ? 0 : -k;
        const int t = static_cast<unsigned char>(text[i]);
        if (t != k)
            return t - k;
    }
    return 0;
}

} // namespace qm
