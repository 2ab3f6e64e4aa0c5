#pragma once

// The text side of a topic search: a query is normalised the way the subject index writes its
// headings, turned round into "last part, first part" order, and matched against headings
// either as typed or in that inverted form. All text is upper-case Windows-1252.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

/// Flags of a subject index record.
enum SiRecordFlag : std::uint8_t {
    kSiScoreBonus = 0x01,  ///< score x 1.1
    kSiNoBonus = 0x02,     ///< no x 1.2 bonus; its class-1 matches alone keep no class 1
    kSiWeakWithSr = 0x04,  ///< class 3 when the query names "SR"
    kSiWeakWithJr = 0x08,  ///< class 3 when the query names "JR"
    kSiNoPlural = 0x10,    ///< a match that skipped a plural ending is none; may be preferred
    kSiPreferExact = 0x40, ///< preferred when the query equals the heading
};

/// Which name suffix a query named.
enum class SiSuffix { None, Jr, Sr };

/// A normalised query.
struct SiNormalised {
    std::string text;
    bool hadComma = false; ///< already in inverted form
    SiSuffix suffix = SiSuffix::None;
};

/// How a heading matched.
struct SiMatch {
    int cls = 1;    ///< 1 exact, 2 near, 3 weak
    int plural = 0; ///< last plural ending skipped: 0 none, 1 "S", 2 "ES", 3 "SES"
    bool pluralSkipped = false;
    bool hyphenSkipped = false;
    bool partial = false;
};

/// Normalises a query (or a display title into its heading): cut at "[", upper case, plural
/// "IES" to "Y", possessives and apostrophes dropped, a "JR" or "SR" word taken out, punctuation
/// to spaces but for "-" and the first comma, spaces collapsed, a leading article dropped.
SiNormalised siNormalise(std::string_view query);

/// The inverted form of a normalised query without a comma ("GEORGE WASHINGTON" gives
/// "WASHINGTON, GEORGE"); nothing when the query cannot be turned round.
std::optional<std::string> siInvert(std::string_view normalised);

/// Matches `heading` with the query as typed.
std::optional<SiMatch> siMatch(std::string_view query, std::string_view heading,
                               std::uint8_t flags);

/// Matches `heading` with the inverted form of the query.
std::optional<SiMatch> siMatchInverted(std::string_view inverted, std::string_view heading,
                                       std::uint8_t flags);

/// Compares `text` with a block key of the master index: equal when the key is a beginning of
/// the text, or when the text ends where the key has a space, "-" or ","; otherwise the first
/// differing characters decide.
int siCompareKey(std::string_view text, std::string_view key);

} // namespace qm
