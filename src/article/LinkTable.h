#pragma once

// The link locations of an article: where its text carries a link and what each one names.
// Built from the article's link definitions, packed locations and targets; plain C++ so that
// tools can print it.

#include <cstdint>
#include <string_view>
#include <vector>

class CArticleDoc;

/// One place in the text that carries a link.
struct LinkRecord {
    int section = 0;
    int start = 0;
    int length = 0;
    int link = 0;             ///< the link number: the index of its target string
    bool isTimeFrame = false; ///< a "tf:" target
    std::uint32_t rin = 0;    ///< for an item target: the number after "qm://"
};

namespace qm {

/// The link table holds at most this many locations; later ones are dropped.
inline constexpr int kMaxLinkRecords = 1000;
/// Locations are taken while the walk has not passed the last section of the text.
inline constexpr int kLastTextSection = 199;

/// A "tf:" target, in any case, with something after it: a Time Frame link.
bool isTimeFrameTarget(std::string_view target);
/// A target long enough to name anything (more than three characters).
inline bool isUsableLinkTarget(std::string_view target)
{
    return target.size() > 3;
}
/// The decimal number written from the sixth character of a target on ("qm://004711(3)"
/// gives 4711); 0 when there is none.
std::uint32_t linkTargetRin(std::string_view target);

/// The link locations of the loaded article, in definition order: every location of each
/// definition while the walk's last location lies in a text section, at most
/// kMaxLinkRecords. Empty without link definitions.
std::vector<LinkRecord> buildLinkTable(const CArticleDoc& doc);

} // namespace qm
