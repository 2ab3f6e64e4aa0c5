/*
 * Finds the record of a RIN by binary search in a vector sorted once at construction, and falls
 * back to the default RIN of its range when there is no exact match.
 */
#include "data/reference/RomLink.h"

#include <algorithm>

namespace qm {

std::uint32_t romLinkDefaultRin(std::uint32_t rin)
{
    // The bounds are exclusive: 2,500,000 gives 2,000,461, and 3,000,000 already gives 3,000,258.
    if (rin < 1'000'000)
        return 20;
    if (rin < 3'000'000)
        return 2'000'461;
    if (rin < 4'010'000)
        return 3'000'258;
    if (rin < 4'020'000)
        return 4'010'010;
    return 4'020'019;
}

RomLinkTable::RomLinkTable(std::vector<RomLinkRecord> records)
    : records_(std::move(records))
{
    // The binary search in find needs this order. Being stable, the sort lets the first given
    // record win among equal RINs.
    std::stable_sort(records_.begin(), records_.end(),
                     [](const RomLinkRecord& a, const RomLinkRecord& b) { return a.rin < b.rin; });
}

const RomLinkRecord* RomLinkTable::find(std::uint32_t rin) const
{
    auto it =
        std::lower_bound(records_.begin(), records_.end(), rin,
                         [](const RomLinkRecord& r, std::uint32_t key) { return r.rin < key; });
    return it != records_.end() && it->rin == rin ? &*it : nullptr;
}

bool RomLinkTable::LookupRomLink(std::uint32_t rin, RomLinkRecord& out) const
{
    const RomLinkRecord* record = find(rin);
    if (record == nullptr)
        record = find(romLinkDefaultRin(rin));
    if (record == nullptr)
        return false;
    out = *record;
    return true;
}

} // namespace qm
