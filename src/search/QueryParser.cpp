/*
 * Rewrites a typed boolean query into operator-code text in three passes over plain strings,
 * without building a tree. parse upper-cases and trims the query, runs pass1 once to turn operator
 * words into codes and scope wrappers, then repeats pass2 to spread the wrappers and alternatives
 * outward, and pass3 to fold the wrappers into the codes. The passes take text apart with scopeOf
 * and splitWith and rebuild it with wrap and joined, so both sides must agree on one spelling.
 * They share errorReported_: the first syntax error ends the repetition and makes parse return
 * nothing.
 */
#include "search/QueryParser.h"

#include "search/SearchMessages.h"

#include <QString>
#include <array>
#include <span>

namespace qm {

namespace {

// One spelling of an operator with its QpType. Several spellings may share a type: "andw", "nearw"
// and "&w" are all 2.
struct OpEntry {
    std::string_view text;
    int type;
};

// Tried in this order at every position.
// clang-format off
constexpr OpEntry kUserOps[] = {
    {"andw", 2},     {"nearw", 2},   {"&w", 2},      {"ands", 0},     {"nears", 0},
    {"&s", 0},       {"andp", 1},    {"nearp", 1},   {"&p", 1},       {"andh", 3},
    {"nearh", 3},    {"&h", 3},      {"anda", 4},    {"neara", 4},    {"&a", 4},
    {"and", 10},     {"near", 10},   {"&", 10},      {"or", 12},      {"|", 12},
    {"withoutw", 7}, {"notw", 7},    {"!w", 7},      {"withouts", 5}, {"nots", 5},
    {"!s", 5},       {"withoutp", 6}, {"notp", 6},   {"!p", 6},       {"withouth", 8},
    {"noth", 8},     {"!h", 8},      {"withouta", 9}, {"nota", 9},    {"!a", 9},
    {"without", 11}, {"not", 11},    {"!", 11},      {"/", 13},
};
// clang-format on

constexpr OpEntry kInternalOps[] = {
    {"&s", 0}, {"&p", 1}, {"&w", 2}, {"&h", 3}, {"&a", 4}, {"!s", 5}, {"!p", 6},
    {"!w", 7}, {"!h", 8}, {"!a", 9}, {"&", 10}, {"!", 11}, {"|", 12}, {"\xED", 13},
};

// Indexed by QpType, so the order must stay that of the enum: entry 7, QpNotWord, is "!w".
constexpr std::string_view kCodes[] = {"&s", "&p", "&w", "&h", "&a", "!s", "!p",
                                       "!w", "!h", "!a", "&",  "!",  "|",  "\xED"};

// Wrapper prefixes, numbered as the scopes: 0 negation, 1 word ... 5 article.
constexpr std::string_view kPrefixes[] = {"n[", "w[", "s[", "p[", "h[", "a["};

// '/' is not included although users type it as an operator, so callers test for it separately.
bool isOperatorChar(char c)
{
    return c == '&' || c == '!' || c == '|' || c == '\xEC' || c == '\xED';
}

// Bytes outside A-Z stay as they are, so accented letters compare by exact byte.
char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Whether an operator of the table can begin with `c` (a quick filter before the table).
bool canStartOperator(char c, bool user)
{
    switch (lowerAscii(c)) {
    case '&':
    case '!':
    case '|':
    case '\xED':
        return true;
    // Letters and '/' begin operators in kUserOps only. A table entry with a new first character
    // needs a case here, or the scan never tries it.
    case 'a':
    case 'n':
    case 'o':
    case 'w':
    case '/':
        return user;
    default:
        return false;
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Text without spaces, parentheses, quotation marks or operator characters: no pass splits
// or wraps it.
bool isPlainToken(std::string_view text)
{
    // Empty text is left to the passes, which hand it back unchanged; parse then gives an empty
    // string, not nullopt.
    if (text.empty())
        return false;
    for (const char c : text) {
        if (c == ' ' || c == '(' || c == ')' || c == '"' || c == '/' || isOperatorChar(c))
            return false;
    }
    return true;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

// Writes the spelling that scopeOf reads back: "s[", 5 and "DOG" give "s[5](DOG)".
std::string wrap(std::string_view prefix, int distance, std::string_view inside)
{
    std::string out(prefix);
    out += std::to_string(distance);
    out += "](";
    out += inside;
    out += ')';
    return out;
}

// "L<code><d>(R)", or "L<code>(R)" for the codes that carry no distance.
std::string joined(std::string_view left, int type, int distance, std::string_view right)
{
    // The parentheses keep a right operand that begins with digits apart from the distance.
    // Without them "CAT|1914" would be split with an empty right side and distance 1914 % 256 =
    // 122.
    std::string out(left);
    out += kCodes[type];
    if (type != QpOr && type != QpSwitch)
        out += std::to_string(distance);
    out += '(';
    out += right;
    out += ')';
    return out;
}

// "(A)|(B)".
std::string eitherOf(std::string_view a, std::string_view b)
{
    std::string out = "(";
    out += a;
    out += ")|(";
    out += b;
    out += ')';
    return out;
}

// The type of an internal code ("&", "!s", ...).
int typeOfCode(std::string_view code)
{
    // joined uses the result as an index into kCodes, so pass3 may ask only for codes listed
    // there; -1 is not a usable type.
    for (int t = 0; t < 14; ++t) {
        if (kCodes[t] == code)
            return t;
    }
    return -1;
}

bool isNegation(int type)
{
    // QpAnd (10) lies between the scoped negations (5-9) and QpNot (11), so a single range would
    // wrongly include it.
    return (type >= QpNotSentence && type <= QpNotArticle) || type == QpNot;
}

// Prefix index (1-5) of the wrapper that types 0-4 and 5-9 carry.
int prefixOfType(int type)
{
    static constexpr int kPrefixOfScopeType[] = {2, 3, 1, 4, 5}; // s, p, w, h, a
    // Both groups list the scopes in the same order, so the remainder drops the negation:
    // QpNotParagraph is 6, 6 % 5 is 1, and entry 3 selects "p[". Types from 10 up have no scope of
    // their own and must not come here.
    return kPrefixOfScopeType[type % 5];
}

} // namespace

namespace {

// The upper case of each Windows-1252 byte: ASCII letters and the accented letters whose
// upper case Windows-1252 holds (bytes of no other case stay). A table of plain bytes, so
// that upper-casing a query touches none of the Unicode tables.
constexpr std::array<char, 256> kUpperCp1252 = [] {
    std::array<char, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[std::size_t(b)] = char(b);
    for (int b = 'a'; b <= 'z'; ++b)
        t[std::size_t(b)] = char(b - 0x20);
    // The shift takes 0xE9 to 0xC9, and also 0xED to 0xCD, so an upper-cased query holds no switch
    // code byte until pass1 writes one for '/'.
    for (int b = 0xE0; b <= 0xFE; ++b) {
        if (b != 0xF7) // division sign
            t[std::size_t(b)] = char(b - 0x20);
    }
    t[0x9A] = char(0x8A); // s caron
    t[0x9C] = char(0x8C); // oe
    t[0x9E] = char(0x8E); // z caron
    t[0xFF] = char(0x9F); // y diaeresis
    return t;
}();

} // namespace

std::string upperCp1252(std::string_view text)
{
    std::string out(text);
    // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative
    // indexes.
    for (char& c : out)
        c = kUpperCp1252[static_cast<unsigned char>(c)];
    return out;
}

void QueryParser::setScope(int scope)
{
    // Other values leave the scope unchanged. Letting 0 through would make pass1 wrap operands in
    // the negation prefix.
    if (scope >= 1 && scope <= 5)
        scope_ = scope;
}

void QueryParser::error(const char* message)
{
    if (errorReported_)
        return;
    searchMessage(QString::fromLatin1(message));
    errorReported_ = true;
}

std::string_view QueryParser::trim(std::string_view text)
{
    // Loops because removing one pair can uncover more spaces or another pair: "( (CAT) )" ends as
    // "CAT". Text of nothing but spaces and parentheses pairs ends empty.
    for (;;) {
        const std::size_t first = text.find_first_not_of(' ');
        if (first == std::string_view::npos)
            return {};
        text = text.substr(first, text.find_last_not_of(' ') - first + 1);
        if (text.size() < 2 || text.front() != '(' || text.back() != ')')
            return text;
        // Does the opening parenthesis close at the last character?
        int depth = 0;
        // 0 means not closed. It cannot equal the last index, as the text has at least two
        // characters here. In "(A)|(B)" the first parenthesis closes at 2, so the outer characters
        // stay.
        std::size_t close = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '(')
                ++depth;
            else if (text[i] == ')' && --depth == 0) {
                close = i;
                break;
            }
        }
        if (close != text.size() - 1)
            return text;
        text = text.substr(1, text.size() - 2);
    }
}

std::optional<QpScope> QueryParser::scopeOf(std::string_view text)
{
    const std::string_view t = trim(text);
    // The shortest wrapper, "s[]()", has five characters.
    if (t.size() < 5)
        return std::nullopt;
    int number = -1;
    for (int i = 0; i < 6; ++i) {
        if (t.substr(0, 2) == kPrefixes[i])
            number = i;
    }
    if (number < 0)
        return std::nullopt;
    std::size_t pos = 2;
    int distance = 0;
    // Distances wrap at 256 as in splitWith, so both readers agree on a number: "s[300](DOG)"
    // gives 44.
    while (pos < t.size() && isDigit(t[pos]))
        distance = (distance * 10 + (t[pos++] - '0')) % 256;
    if (t.compare(pos, 2, "](") != 0)
        return std::nullopt;
    const std::size_t open = pos + 1;
    int depth = 0;
    for (std::size_t i = open; i < t.size(); ++i) {
        if (t[i] == '(')
            ++depth;
        else if (t[i] == ')' && --depth == 0) {
            // Text after the closing parenthesis means the wrapper is only one operand, as in
            // "s[0](A)& s[0](B)", and split has to take it apart first.
            if (i != t.size() - 1)
                return std::nullopt;
            return QpScope{number, distance, std::string(t.substr(open + 1, i - open - 1))};
        }
    }
    return std::nullopt;
}

std::optional<QpSplit> QueryParser::splitQuery(std::string_view text)
{
    return splitWith(text, true);
}

std::optional<QpSplit> QueryParser::split(std::string_view text)
{
    return splitWith(text, false);
}

std::optional<QpSplit> QueryParser::splitWith(std::string_view input, bool user)
{
    const std::string_view text = trim(input);
    const std::size_t n = text.size();
    int depth = 0;
    bool inQuotes = false;
    bool found = false;
    std::size_t opPos = 0;
    std::size_t afterDigits = 0;
    int opType = 0;
    int distance = 0;

    // Runs to the start even after a match, because balance is judged over the whole text. Going
    // leftwards, ')' lowers the depth and '(' raises it, so a negative sum means a missing '('.
    // Keeping the rightmost operator groups chains to the left: "A AND B AND C" splits into "A AND
    // B" and "C".
    for (std::size_t i = n; i-- > 0;) {
        const char c = text[i];
        if (c == '"') {
            inQuotes = !inQuotes;
            continue;
        }
        if (c == ')') {
            --depth;
            continue;
        }
        if (c == '(') {
            ++depth;
            continue;
        }
        if (found || inQuotes || depth != 0 || !canStartOperator(c, user))
            continue;
        // Operator words begin only after a space or a closing parenthesis.
        const bool wordMayStart = i > 0 && (text[i - 1] == ' ' || text[i - 1] == ')');
        const char first = lowerAscii(c);
        // The first match wins, so a symbol must follow the longer spellings that begin with it:
        // with "&" ahead of "&s", "CAT&s0(DOG)" would split at a bare "&".
        for (const OpEntry& e :
             user ? std::span<const OpEntry>(kUserOps) : std::span<const OpEntry>(kInternalOps)) {
            const std::size_t len = e.text.size();
            if (e.text.front() != first || (user && !isOperatorChar(first) && !wordMayStart))
                continue;
            // Something must follow the operator, so the '&' ending "CAT &" does not count as one.
            if (n - i <= len || !equalsIgnoreCase(text.substr(i, len), e.text))
                continue;
            std::size_t j = i + len;
            int d = 0;
            while (j < n && isDigit(text[j]))
                d = (d * 10 + (text[j++] - '0')) % 256;
            // A typed operator ending in a letter needs a space after it and its digits. In "CAT
            // &WATER" the entry "&w" fails on the 'A', and the later entry "&" matches with WATER
            // as the right operand.
            if (user && !(j < n && text[j] == ' ') && !isOperatorChar(e.text.back()) &&
                e.text.back() != '/')
                continue;
            found = true;
            opPos = i;
            afterDigits = j;
            opType = e.type;
            distance = d;
            break;
        }
    }
    if (depth < 0) {
        error("Missing left parenthesis");
        return std::nullopt;
    }
    if (depth > 0) {
        error("Missing right parenthesis");
        return std::nullopt;
    }
    if (inQuotes) {
        error("Missing quotation mark");
        return std::nullopt;
    }
    // An operator in first place has no left operand, so "!CAT" stays unsplit.
    if (!found || opPos == 0)
        return std::nullopt;
    return QpSplit{opType, distance, std::string(trim(text.substr(0, opPos))),
                   std::string(trim(text.substr(afterDigits)))};
}

std::string QueryParser::wrapperPrefixOfScope() const
{
    return std::string(kPrefixes[scope_]);
}

// Moves each operator's scope and distance into a wrapper round its right operand, after rewriting
// both operands the same way. With scope sentence, "CAT NEAR5 DOG" becomes "CAT & s[5](DOG)" and
// "CAT NOT DOG" becomes "CAT & n[0](s[0](DOG))".
std::string QueryParser::pass1(std::string_view input)
{
    const std::string_view text = trim(input);
    if (auto s = scopeOf(text))
        return wrap(kPrefixes[s->number], s->distance, pass1(s->inside));
    auto sp = splitQuery(text);
    if (!sp)
        sp = split(text);
    if (!sp)
        return std::string(text);
    const std::string l = pass1(sp->left);
    const std::string r = pass1(sp->right);
    const int t = sp->type;
    // These two carry no scope, so a distance typed after them is dropped.
    if (t == QpOr || t == QpSwitch)
        return l + " " + std::string(kCodes[t]) + " (" + r + ")";
    const bool negation = isNegation(t);
    const std::string_view prefix = (t == QpAnd || t == QpNot) ? std::string_view(kPrefixes[scope_])
                                                               : kPrefixes[prefixOfType(t)];
    const std::string scoped = wrap(prefix, sp->distance, r);
    return l + " & " + (negation ? wrap(kPrefixes[0], 0, scoped) : scoped);
}

// Does one round of rearranging, innermost text first; one rewrite can make room for another, so
// parse repeats it. "MOUSE & s[0](CAT | (DOG))" first has its wrapper spread over the OR, then the
// AND, giving "(MOUSE&0(s[0](CAT)))|(MOUSE&0(s[0](DOG)))".
std::string QueryParser::pass2(std::string_view input)
{
    const std::string_view text = trim(input);
    if (auto s = scopeOf(text)) {
        const std::string inner = pass2(s->inside);
        const std::string_view x = kPrefixes[s->number];
        if (s->number == 0) {
            // Two negations cancel, and both wrappers go.
            if (auto nested = scopeOf(inner); nested && nested->number == 0)
                return nested->inside;
            if (auto sp = split(inner)) {
                // Negating swaps AND and OR: "n[0](CAT|(DOG))" gives "n[0](CAT)& n[0](DOG)".
                const char* join = sp->type == QpAnd ? "|" : "&";
                return wrap(x, s->distance, sp->left) + join + " " +
                       wrap(x, s->distance, sp->right);
            }
        } else if (auto sp = split(inner)) {
            // The space after the code is needed: "&s[0](DOG)" would be read back as the code
            // "&s".
            return wrap(x, s->distance, sp->left) + std::string(kCodes[sp->type]) + " " +
                   wrap(x, s->distance, sp->right);
        }
        return wrap(x, s->distance, inner);
    }
    auto sp = split(text);
    if (!sp)
        return std::string(text);
    const std::string l = pass2(sp->left);
    const std::string r = pass2(sp->right);
    const int op = sp->type;
    const int d = sp->distance;
    if (op == QpAnd) {
        // Copies r into both alternatives, so that each has an AND of its own. This copying is
        // what makes a query multiply out.
        if (auto ls = split(l); ls && ls->type == QpOr)
            return eitherOf(joined(ls->left, QpAnd, d, r), joined(ls->right, QpAnd, d, r));
    }
    if (auto rs = split(r)) {
        if (op == QpAnd && rs->type == QpOr)
            return eitherOf(joined(l, QpAnd, d, rs->left), joined(l, QpAnd, d, rs->right));
        // Regroups a chain nested on the right, each distance staying with its operand:
        // "A&1(B&2(C))" becomes "A&1(B)&2(C)".
        if (op == QpAnd && rs->type == QpAnd)
            return joined(joined(l, QpAnd, d, rs->left), QpAnd, rs->distance, rs->right);
        if (op == QpOr && rs->type == QpOr)
            return joined(joined(l, QpOr, 0, rs->left), QpOr, 0, rs->right);
    } else if (auto ls = split(l)) {
        if (op == QpAnd && ls->type == QpAnd)
            return joined(joined(ls->left, QpAnd, ls->distance, ls->right), QpAnd, d, r);
        // l may be spelled "(A)|(B)" by eitherOf. Rebuilding it as "A|(B)" gives the spelling
        // joined uses, so the text can settle.
        if (op == QpOr && ls->type == QpOr)
            return joined(joined(ls->left, QpOr, 0, ls->right), QpOr, 0, r);
    }
    return joined(l, op, d, r);
}

// Folds the right operand's wrapper into the operator, one layer a round: "CAT&0(n[0](s[0](DOG)))"
// becomes "CAT!0(s[0](DOG))", then "CAT!s0(DOG)". It has to follow pass2, whose rules look for the
// wrappers and the bare "&" that disappear here.
std::string QueryParser::pass3(std::string_view input)
{
    const std::string_view text = trim(input);
    if (auto s = scopeOf(text))
        return wrap(kPrefixes[s->number], s->distance, pass3(s->inside));
    auto sp = split(text);
    if (!sp)
        return std::string(text);
    const std::string l = pass3(sp->left);
    const std::string r = pass3(sp->right);
    if (sp->type <= QpNot) {
        if (auto ws = scopeOf(r)) {
            // Both tables are indexed by wrapper number. Entry 0 flips the operator, so "!" before
            // "n[" becomes "&". The distance comes from the wrapper, not from the operator.
            static constexpr std::string_view kNegated[] = {"&", "!w", "!s", "!p", "!h", "!a"};
            static constexpr std::string_view kPlain[] = {"!", "&w", "&s", "&p", "&h", "&a"};
            const std::string_view code =
                isNegation(sp->type) ? kNegated[ws->number] : kPlain[ws->number];
            return joined(l, typeOfCode(code), ws->distance, ws->inside);
        }
    }
    return joined(l, sp->type, sp->distance, r);
}

std::optional<std::string> QueryParser::parse(std::string_view query)
{
    // Lets error report during this call. Every return below must set the flag again, so that
    // split and splitQuery stay silent when called on their own.
    errorReported_ = false;
    tooLong_ = false;
    // trim views its argument: the upper-cased copy must outlive the view taken of it.
    const std::string upper = upperCp1252(query.substr(0, kMaxText));
    std::string text(trim(upper));
    // One word or number, with nothing the passes would rewrite or report, stands as it is.
    if (isPlainToken(text)) {
        errorReported_ = true;
        return text;
    }

    // Each pass repeats until the text stops changing; the limits keep a pathological query
    // (one that multiplies out) from growing without bound.
    constexpr int kMaxRounds = 64;
    // A pass signals failure only through errorReported_, so each round tests it. Running out of
    // rounds is no error: the text goes on as it stands.
    auto repeat = [&](std::string (QueryParser::*pass)(std::string_view)) {
        for (int round = 0; round < kMaxRounds && !errorReported_; ++round) {
            std::string next = (this->*pass)(text);
            if (next.size() > 8 * kMaxText) {
                error("The search request is too complex.");
                return;
            }
            if (next == text)
                return;
            text = std::move(next);
        }
    };
    // Runs once only. A second run would take its own '&' for a typed one and wrap again: "CAT &
    // s[0](DOG)" would become "CAT & s[0](s[0](DOG))".
    text = pass1(text);
    repeat(&QueryParser::pass2);
    repeat(&QueryParser::pass3);
    // Must be read before the flag is set again, or every query would look failed.
    const bool failed = errorReported_;
    errorReported_ = true;
    if (failed)
        return std::nullopt;
    return text;
}

} // namespace qm
