#include "builder/GcideEscapes.h"

#include "platform/Cp1252.h"

#include <QString>
#include <array>
#include <unordered_map>

namespace qm::builder {

namespace {

/// One escape: its name, the character it stands for and, for a character Windows-1252
/// cannot show even without its marks, the Windows-1252 text written in its place.
struct Escape {
    std::string_view name;
    std::u16string_view character;
    std::string_view standIn = {};
};

// Webster's pronunciation marks: macron (long), breve (short), both (half-long), circumflex,
// tilde, dots and two dots below; then the accented letters of other languages, ligatures
// and signs.
// clang-format off
constexpr Escape kEscapes[] = {
    {"=a", u"\u0101"}, {"=e", u"\u0113"}, {"=i", u"\u012B"}, {"imac", u"\u012B"},
    {"=o", u"\u014D"}, {"=u", u"\u016B"}, {"=y", u"\u0233"}, {"=A", u"\u0100"},
    {"=E", u"\u0112"}, {"=I", u"\u012A"}, {"=O", u"\u014C"}, {"=U", u"\u016A"},
    {"=ae", u"\u01E3"}, {"=AE", u"\u01E2"}, {"=oo", u"o\u035Eo"},
    {"a^", u"\u0103"}, {"e^", u"\u0115"}, {"i^", u"\u012D"}, {"o^", u"\u014F"},
    {"u^", u"\u016D"}, {"y^", u"y\u0306"}, {"oo^", u"o\u035Do"}, {"A^", u"\u0102"},
    {"E^", u"\u0114"}, {"I^", u"\u012C"}, {"O^", u"\u014E"}, {"U^", u"\u016C"},
    {"ecer", u"\u0115"}, {"ect", u"\u0115"},
    {"asl", u"\u0101\u0306"}, {"-e", u"\u0113\u0306"}, {"-i", u"\u012B\u0306"},
    {"-o", u"\u014D\u0306"}, {"-u", u"\u016B\u0306"},
    {"^a", u"\u00E2"}, {"^e", u"\u00EA"}, {"^i", u"\u00EE"}, {"^o", u"\u00F4"},
    {"^u", u"\u00FB"}, {"^A", u"\u00C2"}, {"^E", u"\u00CA"}, {"^I", u"\u00CE"},
    {"^O", u"\u00D4"}, {"^U", u"\u00DB"},
    {"aum", u"\u00E4"}, {"\"a", u"\u00E4"}, {"\"e", u"\u00EB"}, {"\"i", u"\u00EF"},
    {"\"o", u"\u00F6"}, {"\"u", u"\u00FC"}, {"\"y", u"\u00FF"}, {"\"A", u"\u00C4"},
    {"\"E", u"\u00CB"}, {"\"I", u"\u00CF"}, {"\"O", u"\u00D6"}, {"\"U", u"\u00DC"},
    {"'a", u"\u00E1"}, {"'e", u"\u00E9"}, {"'i", u"\u00ED"}, {"'o", u"\u00F3"},
    {"'u", u"\u00FA"}, {"'y", u"\u00FD"}, {"'A", u"\u00C1"}, {"'E", u"\u00C9"},
    {"'I", u"\u00CD"}, {"'O", u"\u00D3"}, {"'U", u"\u00DA"}, {"cacute", u"\u0107"},
    {"`a", u"\u00E0"}, {"`e", u"\u00E8"}, {"`i", u"\u00EC"}, {"`o", u"\u00F2"},
    {"`u", u"\u00F9"}, {"`A", u"\u00C0"}, {"`E", u"\u00C8"},
    {"~a", u"\u00E3"}, {"~e", u"\u1EBD"}, {"~n", u"\u00F1"}, {"~o", u"\u00F5"},
    {"~A", u"\u00C3"}, {"~N", u"\u00D1"}, {"~O", u"\u00D5"}, {"~l", u"l\u0303"},
    {"mtil", u"m\u0303"},
    {",c", u"\u00E7"}, {",C", u"\u00C7"}, {"ccaron", u"\u010D"},
    {"*a", u"\u00E5"}, {"*A", u"\u00C5"}, {"*u", u"\u016F"},
    {".a", u"\u0227"}, {".u", u"u\u0307"}, {".c", u"c\u0323"}, {".d", u"\u1E0D"},
    {".h", u"\u1E25"}, {".l", u"\u1E37"}, {".m", u"\u1E43"}, {".n", u"\u1E47"},
    {".r", u"\u1E5B"}, {".s", u"\u1E63"}, {".t", u"\u1E6D"}, {".z", u"\u1E93"},
    {"dsdot", u"\u1E0D"}, {"tsdo", u"\u1E6D"}, {"lsdot", u"\u1E37"}, {"mdot", u"\u1E41"},
    {"zdot", u"\u017C"},
    {"add", u"a\u0324"}, {"udd", u"\u1E73"},
    {"th", u"t\u035Fh"}, {"ng", u"\u1E49"}, {"eth", u"\u00F0"}, {"thorn", u"\u00FE"},
    {"yogh", u"\u021D", "3"}, {"schwa", u"\u0259", "e"},
    {"ae", u"\u00E6"}, {"AE", u"\u00C6"}, {"oe", u"\u0153"}, {"OE", u"\u0152"},
    {"filig", u"\uFB01", "fi"}, {"fllig", u"\uFB02", "fl"}, {"fflig", u"\uFB00", "ff"},
    {"ffilig", u"\uFB03", "ffi"}, {"ffllig", u"\uFB04", "ffl"},
    {"deg", u"\u00B0"}, {"sect", u"\u00A7"}, {"para", u"\u00B6"}, {"middot", u"\u00B7"},
    {"times", u"\u00D7"}, {"divby", u"\u00F7"}, {"div", u"\u00F7"}, {"pounds", u"\u00A3"},
    {"cent", u"\u00A2"}, {"dag", u"\u2020"}, {"dagger", u"\u2020"}, {"ddag", u"\u2021"},
    {"ldqo", u"\u201C"}, {"rdqo", u"\u201D"}, {"lsquo", u"\u2018"}, {"rsquo", u"\u2019"},
    {"trademark", u"\u2122"}, {"umlaut", u"\u00A8"}, {"nbsp", u"\u00A0"}, {"minus", u"\u2212", "-"},
    {"prime", u"\u2032", "'"}, {"sec", u"\u2033", "\""}, {"bprime", u"\u2033", "\""},
    {"asper", u"\u1FFE", "\x91"}, {"spasp", u"\u1FFE", "\x91"},
    {"root", u"\u221A", "root "}, {"cuberoot", u"\u221B", "cube root "},
    {"rarr", u"\u2192", "->"}, {"larr", u"\u2190", "<-"},
    {"flat", u"\u266D", "b"}, {"sharp", u"\u266F", "#"}, {"asterism", u"\u2042", "***"},
};
// clang-format on

/// The Greek letters, escaped by their names: lower case ("alpha"), capitalised or in
/// capitals ("Delta", "MU") for the capital letter. Windows-1252 has none of them: the
/// name stands in.
struct GreekLetter {
    std::string_view name;
    char16_t lower;
};
constexpr std::array<GreekLetter, 24> kGreek = {{
    {"alpha", u'\u03B1'},   {"beta", u'\u03B2'},  {"gamma", u'\u03B3'},   {"delta", u'\u03B4'},
    {"epsilon", u'\u03B5'}, {"zeta", u'\u03B6'},  {"eta", u'\u03B7'},     {"theta", u'\u03B8'},
    {"iota", u'\u03B9'},    {"kappa", u'\u03BA'}, {"lambda", u'\u03BB'},  {"mu", u'\u03BC'},
    {"nu", u'\u03BD'},      {"xi", u'\u03BE'},    {"omicron", u'\u03BF'}, {"pi", u'\u03C0'},
    {"rho", u'\u03C1'},     {"sigma", u'\u03C3'}, {"tau", u'\u03C4'},     {"upsilon", u'\u03C5'},
    {"phi", u'\u03C6'},     {"chi", u'\u03C7'},   {"psi", u'\u03C8'},     {"omega", u'\u03C9'},
}};

/// Every escape by name, with its character and stand-in as owned strings.
struct Entry {
    std::u16string character;
    std::string standIn;
};
using EscapeMap = std::unordered_map<std::string, Entry>;

EscapeMap makeEscapeMap()
{
    EscapeMap map;
    for (const Escape& e : kEscapes)
        map.emplace(std::string(e.name),
                    Entry{std::u16string(e.character), std::string(e.standIn)});
    for (const GreekLetter& g : kGreek) {
        const std::string name(g.name);
        std::string capitalised = name;
        capitalised[0] = static_cast<char>(capitalised[0] - 'a' + 'A');
        std::string capitals = name;
        for (char& c : capitals)
            c = static_cast<char>(c - 'a' + 'A');
        // The capital letters sit 0x20 below the small ones.
        const char16_t upper = static_cast<char16_t>(g.lower - 0x20);
        map.emplace(name, Entry{std::u16string(1, g.lower), name});
        map.emplace(capitalised, Entry{std::u16string(1, upper), capitalised});
        map.emplace(capitals, Entry{std::u16string(1, upper), capitalised});
    }
    map.emplace("sigmat", Entry{u"\u03C2", "sigma"}); // the final sigma
    map.emplace("digamma", Entry{u"\u03DD", "digamma"});
    return map;
}

const EscapeMap& escapeMap()
{
    static const EscapeMap map = makeEscapeMap();
    return map;
}

/// The Windows-1252 byte of one character, nullopt when it has none.
std::optional<char> cp1252Byte(QChar c)
{
    const std::string byte = toCp1252(QStringView(&c, 1), '\0');
    if (byte.size() != 1 || (byte[0] == '\0' && c != QChar(0)))
        return std::nullopt;
    return byte[0];
}

/// `character` in Windows-1252: as it is where every character has a byte, else with the
/// marks dropped from each character that has none (ā a, o͞o oo), or `standIn` when given.
std::string closestCp1252(const std::u16string& character, const std::string& standIn)
{
    const QString text = QString::fromStdU16String(character);
    std::string exact;
    for (const QChar c : text) {
        const std::optional<char> byte = cp1252Byte(c);
        if (!byte)
            break;
        exact += *byte;
    }
    if (exact.size() == static_cast<std::size_t>(text.size()))
        return exact;
    if (!standIn.empty())
        return standIn;
    std::string folded;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_Enclosing ||
            c.category() == QChar::Mark_SpacingCombining)
            continue;
        if (const std::optional<char> byte = cp1252Byte(c))
            folded += *byte;
    }
    return folded;
}

/// "frac1x100" 1/100, "frac43" 4/3: a fraction written as its digits.
std::optional<std::string> fractionText(std::string_view name)
{
    if (!name.starts_with("frac"))
        return std::nullopt;
    const std::string_view digits = name.substr(4);
    const std::size_t x = digits.find('x');
    const auto allDigits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (x != std::string_view::npos && allDigits(digits.substr(0, x)) &&
        allDigits(digits.substr(x + 1)))
        return std::string(digits.substr(0, x)) + '/' + std::string(digits.substr(x + 1));
    if (digits.size() == 2 && allDigits(digits))
        return std::string(1, digits[0]) + '/' + digits[1];
    return std::nullopt;
}

/// No escape name is longer than this.
constexpr std::size_t kLongestName = 12;

} // namespace

std::optional<std::string> gcideEscapeText(std::string_view name)
{
    const EscapeMap& map = escapeMap();
    const auto it = map.find(std::string(name));
    if (it != map.end())
        return closestCp1252(it->second.character, it->second.standIn);
    return fractionText(name);
}

std::optional<GcideEscapeMatch> matchGcideEscape(std::string_view text)
{
    if (text.empty() || text[0] != '[')
        return std::nullopt;
    const std::size_t close = text.substr(0, kLongestName + 2).find(']');
    if (close == std::string_view::npos || close < 2)
        return std::nullopt;
    std::optional<std::string> converted = gcideEscapeText(text.substr(1, close - 1));
    if (!converted)
        return std::nullopt;
    return GcideEscapeMatch{std::move(*converted), close + 1};
}

} // namespace qm::builder
