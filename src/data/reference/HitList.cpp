/*
 * Packs a search hit into one 32-bit word and keeps lists of hits with one walk cursor. Each
 * setter replaces just its own bits, so they may run in any order.
 */
#include "data/reference/HitList.h"

#include "platform/BlockPool.h"

namespace {
constexpr std::uint32_t kParagraphMask = 0xFF;
constexpr std::uint32_t kStartMask = 0x1FFFF << 8;
constexpr std::uint32_t kLengthMask = 0x7Fu << 25;
} // namespace

CHitLocation::CHitLocation(std::uint32_t paragraph, std::uint32_t start, std::uint32_t length)
{
    SetParagraph(static_cast<std::uint8_t>(paragraph));
    SetStart(start);
    SetLength(length);
}

void CHitLocation::SetParagraph(std::uint8_t paragraph)
{
    word_ = (word_ & ~kParagraphMask) | paragraph;
}

void CHitLocation::SetStart(std::uint32_t start)
{
    // Masking after the shift keeps a large start out of the length bits: 0x20000 shifts to bit 25
    // and is stored as 0.
    word_ = (word_ & ~kStartMask) | ((start << 8) & kStartMask);
}

void CHitLocation::SetLength(std::uint32_t length)
{
    word_ = (word_ & ~kLengthMask) | ((length << 25) & kLengthMask);
}

const CHitLocation* CHitList::GetFirst()
{
    cursor_ = 0;
    return GetNext();
}

const CHitLocation* CHitList::GetNext()
{
    // Shrinking the list leaves the cursor alone, so it may lie beyond the new count.
    if (cursor_ < 0 || cursor_ >= GetCount())
        return nullptr;
    return &hits_[cursor_++];
}

const CHitLocation* CHitList::GetAt(std::uint32_t index) const
{
    return qsizetype(index) < hits_.size() ? &hits_[qsizetype(index)] : nullptr;
}

void CHitList::SetSize(int count, [[maybe_unused]] int growStep)
{
    hits_.resize(count > 0 ? count : 0);
}

void CHitList::CopyTo(CHitList* target) const
{
    if (target != nullptr && target != this)
        target->hits_ = hits_;
}

void* CHitList::operator new(std::size_t size)
{
    return size == sizeof(CHitList) ? qm::BlockPool<sizeof(CHitList)>::take()
                                    : ::operator new(size);
}

void CHitList::operator delete(void* p, std::size_t size) noexcept
{
    // The test must match operator new, so that each block returns to the allocator it came from.
    if (size == sizeof(CHitList))
        qm::BlockPool<sizeof(CHitList)>::give(p);
    else
        ::operator delete(p);
}
