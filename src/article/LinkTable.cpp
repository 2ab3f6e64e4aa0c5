/*
 * Flattens an article's link definitions into one list of text locations. For each definition,
 * buildLinkTable classifies the target once and then emits a record for each of its locations, so
 * those records share link number, time frame flag and RIN. The walk ends at the record limit, at
 * a missing definition, or once it has passed the last text section.
 */
#include "article/LinkTable.h"

#include "article/ArticleDoc.h"

#include <algorithm>

namespace qm {

bool isTimeFrameTarget(std::string_view target)
{
    // The length test must come first: it guarantees that the three characters indexed after it
    // exist. A bare "tf:" is too short and is refused.
    return isUsableLinkTarget(target) && (target[0] == 't' || target[0] == 'T') &&
           (target[1] == 'f' || target[1] == 'F') && target[2] == ':';
}

std::uint32_t linkTargetRin(std::string_view target)
{
    constexpr std::size_t kNumberStart = 5; // after "qm://"
    std::uint32_t rin = 0;
    for (std::size_t i = kNumberStart; i < target.size(); ++i) {
        const char c = target[i];
        // Stopping above 100,000,000 keeps the next step within 32 bits, as 100,000,000 * 10 + 9
        // still fits. Further digits are ignored.
        if (c < '0' || c > '9' || rin > 100'000'000)
            break;
        rin = rin * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return rin;
}

std::vector<LinkRecord> buildLinkTable(const CArticleDoc& doc)
{
    std::vector<LinkRecord> links;
    const int definitions = doc.GetLinkCount();
    if (definitions <= 0)
        return links;
    const auto targets = doc.GetLinkTargets();
    // A missing target list or a number out of range gives an empty target. That is not usable, so
    // the location is still recorded, with RIN 0.
    const auto targetOf = [&targets](int number) -> std::string_view {
        if (!targets || number < 0 || static_cast<std::size_t>(number) >= targets->size())
            return {};
        return (*targets)[static_cast<std::size_t>(number)];
    };

    // The walk goes on while the location after the last one visited lies in a text section;
    // a definition that starts there takes all its locations.
    int lastSection = -1;
    for (int k = 0; k < definitions && lastSection <= kLastTextSection; ++k) {
        const auto* entry = doc.GetLinkEntry(static_cast<std::uint16_t>(k));
        if (!entry)
            break;
        const std::string_view target = targetOf(entry->target);
        const bool usable = isUsableLinkTarget(target);
        const bool timeFrame = isTimeFrameTarget(target);
        for (int a = 0; a < entry->anchorCount; ++a) {
            const auto* anchor = doc.GetAnchor(static_cast<std::uint16_t>(entry->firstAnchor + a));
            if (!anchor)
                break;
            if (static_cast<int>(links.size()) == kMaxLinkRecords)
                return links;
            LinkRecord record{anchor->section(), anchor->start(), anchor->length(),
                              entry->target,     timeFrame,       0};
            if (usable && !timeFrame)
                record.rin = linkTargetRin(target);
            links.push_back(record);
        }
        // Looks at the location just after this definition's own: with firstAnchor 10 and
        // anchorCount 3 that is 13. If there is none, lastSection keeps its earlier value.
        const int next = entry->firstAnchor + std::max<int>(entry->anchorCount, 0);
        const auto* following = doc.GetAnchor(static_cast<std::uint16_t>(next));
        if (following)
            lastSection = following->section();
    }
    return links;
}

} // namespace qm
