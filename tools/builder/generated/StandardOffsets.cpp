/*
 * Works out a zone's standard offset in seconds east of UTC, and turns offsets into text and back.
 * A zone file gives up its last line, a rule such as "EST5EDT,M3.2.0,M11.1.0", which is read only
 * as far as the standard offset. The text side writes one offset and reads a list of them, sharing
 * one table of quarter hours. Input the readers cannot make out yields nullopt.
 */
#include "builder/generated/StandardOffsets.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace qm::generated {

namespace {

constexpr const char* kUtc = "UTC";
// A table breaks its lines after a hyphen or a colon: an en dash for minus, and a quarter,
// half or three quarters of an hour as a fraction ("UTC+5\xBD"), keep an offset on one line.
constexpr char kMinus = '\x96';
struct Quarter {
    int minutes;
    char sign;
};
constexpr std::array<Quarter, 3> kQuarters = {{{15, '\xBC'}, {30, '\xBD'}, {45, '\xBE'}}};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads a number of one or two digits at `at`; nullopt when there is none.
std::optional<int> twoDigits(std::string_view text, std::size_t& at)
{
    // On failure `at` stays put; on success it stands after the digits, and a third digit is left
    // for the caller to refuse.
    if (at >= text.size() || !isDigit(text[at]))
        return std::nullopt;
    int value = text[at++] - '0';
    if (at < text.size() && isDigit(text[at]))
        value = value * 10 + (text[at++] - '0');
    return value;
}

} // namespace

std::optional<int> standardOffsetOfRule(std::string_view rule)
{
    // The name: three or more letters, or any text in angle brackets ("<+0545>").
    std::size_t at = 0;
    if (!rule.empty() && rule[0] == '<') {
        at = rule.find('>');
        if (at == std::string_view::npos)
            return std::nullopt;
        ++at;
    } else {
        while (at < rule.size() && std::isalpha(static_cast<unsigned char>(rule[at])))
            ++at;
        if (at < 3)
            return std::nullopt;
    }
    // The offset west of UTC: [+-]hh[:mm[:ss]].
    int sign = 1;
    if (at < rule.size() && (rule[at] == '+' || rule[at] == '-'))
        sign = rule[at++] == '-' ? -1 : 1;
    const std::optional<int> hours = twoDigits(rule, at);
    if (!hours)
        return std::nullopt;
    int seconds = *hours * 3600;
    // The unit goes 60, 1, then 0 by integer division, which ends the loop after minutes and
    // seconds.
    for (int unit = 60; unit >= 1 && at < rule.size() && rule[at] == ':'; unit /= 60) {
        ++at;
        const std::optional<int> part = twoDigits(rule, at);
        if (!part || *part > 59)
            return std::nullopt;
        seconds += *part * unit;
    }
    // A daylight-saving name or a comma may follow and is ignored; anything else, such as a third
    // hour digit, spoils the rule.
    if (at < rule.size() && !std::isalpha(static_cast<unsigned char>(rule[at])) &&
        rule[at] != '<' && rule[at] != ',')
        return std::nullopt;
    // The rule counts west as positive, so the sign flips: "EST5" gives -18000 and "<+0545>-5:45"
    // gives 20700.
    return -sign * seconds;
}

std::optional<int> standardOffsetOfZoneFile(std::string_view bytes)
{
    // Version 1 files carry no rule at the end, hence the test for '2' or later. Six bytes at
    // least keep the index and the subtractions below in range.
    if (bytes.size() < 6 || !bytes.starts_with("TZif") || bytes[4] < '2' || bytes.back() != '\n')
        return std::nullopt;
    // The search starts before the closing newline and so finds the one that opens the rule. An
    // empty rule is refused later for want of a name.
    const std::size_t start = bytes.rfind('\n', bytes.size() - 2);
    if (start == std::string_view::npos)
        return std::nullopt;
    return standardOffsetOfRule(bytes.substr(start + 1, bytes.size() - start - 2));
}

std::string utcOffsetText(int seconds)
{
    // Without abs the quotient and remainder could be negative. Odd seconds are dropped: 20700 is
    // 345 minutes, so 5 hours and 45 minutes, written with the three-quarter sign.
    const int minutes = std::abs(seconds) / 60;
    std::string text = kUtc;
    text += seconds < 0 ? kMinus : '+';
    text += std::to_string(minutes / 60);
    const auto quarter = std::find_if(kQuarters.begin(), kQuarters.end(),
                                      [&](const auto& q) { return q.minutes == minutes % 60; });
    if (quarter != kQuarters.end()) {
        text += quarter->sign;
    } else if (minutes % 60 != 0) {
        char part[8];
        std::snprintf(part, sizeof part, ":%02d", minutes % 60);
        text += part;
    }
    return text;
}

std::optional<std::vector<int>> parseUtcOffsets(std::string_view text)
{
    std::vector<int> offsets;
    while (true) {
        const std::size_t comma = text.find(", ");
        const std::string_view part = text.substr(0, comma);
        if (part.size() < 5 || !part.starts_with(kUtc) || (part[3] != '+' && part[3] != kMinus) ||
            (part[4] == '0' && part.size() > 5))
            return std::nullopt;
        std::size_t at = 4;
        const std::optional<int> hours = twoDigits(part, at);
        if (!hours)
            return std::nullopt;
        int minutes = *hours * 60;
        const auto quarter = std::find_if(kQuarters.begin(), kQuarters.end(), [&](const auto& q) {
            return at < part.size() && part[at] == q.sign;
        });
        if (quarter != kQuarters.end()) {
            minutes += quarter->minutes;
            ++at;
        } else if (at < part.size() && part[at] == ':' && part.size() == at + 3) {
            ++at;
            const std::optional<int> more = twoDigits(part, at);
            // Zero minutes and 15, 30 and 45 are refused after a colon, since the plain hour and
            // the fraction signs already spell them.
            if (!more || *more == 0 || *more > 59 ||
                std::any_of(kQuarters.begin(), kQuarters.end(),
                            [&](const auto& q) { return q.minutes == *more; }))
                return std::nullopt;
            minutes += *more;
        }
        if (at != part.size())
            return std::nullopt;
        offsets.push_back((part[3] == kMinus ? -60 : 60) * minutes);
        if (comma == std::string_view::npos)
            return offsets;
        // A trailing ", " leaves an empty part, which the next round refuses.
        text.remove_prefix(comma + 2);
    }
}

} // namespace qm::generated
