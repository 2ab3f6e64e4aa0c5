#include "search/KeywordListPages.h"

#include "search/KeywordFiles.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <unistd.h>

namespace qm {

namespace {

// The most pages a page index names: it lives in one store block. Slot numbers fit 16 bits.
constexpr std::size_t kMaxIndexedPages = kKwMaxIndexBytes / kKwIndexEntrySize;
static_assert(kMaxIndexedPages < 0xFFFF);

} // namespace

long long kwReadParts(int fd, std::vector<iovec>& parts, long long offset)
{
    long long total = 0;
    std::size_t next = 0;
    while (next < parts.size()) {
        const int n = int(std::min<std::size_t>(parts.size() - next, IOV_MAX));
        ssize_t got = ::preadv(fd, parts.data() + next, n, off_t(offset + total));
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        total += got;
        while (got > 0) {
            iovec& part = parts[next];
            const std::size_t taken = std::min<std::size_t>(std::size_t(got), part.iov_len);
            part.iov_base = static_cast<std::uint8_t*>(part.iov_base) + taken;
            part.iov_len -= taken;
            got -= ssize_t(taken);
            if (part.iov_len == 0)
                ++next;
        }
    }
    parts.erase(parts.begin(), parts.begin() + std::ptrdiff_t(next));
    return total;
}

void KwListPages::reset(int fd, std::size_t fileSize)
{
    fd_ = fd;
    pageCount_ = std::min((fileSize + kKwPageSize - 1) / kKwPageSize, kMaxIndexedPages);
    slotOf_.assign(pageCount_, 0);
    blocks_.clear();
    slotsUsed_ = 0;
    view_.clear();
    parts_.clear();
    if (pageCount_ == 0)
        return;
    // The first block, zero-filled so that its memory is touched now rather than by the
    // first look-up; later blocks are touched by the reads that fill them.
    blocks_.emplace_back(new std::uint8_t[kSlotsPerBlock * kKwPageSize]());
    view_.reserve(64);
    parts_.reserve(64);
}

std::uint8_t* KwListPages::slot(std::size_t s) const
{
    return blocks_[s / kSlotsPerBlock].get() + (s % kSlotsPerBlock) * kKwPageSize;
}

bool KwListPages::readRun(std::size_t from, std::size_t to)
{
    parts_.clear();
    const std::size_t firstSlot = slotsUsed_;
    for (std::size_t page = from; page < to; ++page) {
        if (slotsUsed_ == blocks_.size() * kSlotsPerBlock)
            blocks_.emplace_back(new std::uint8_t[kSlotsPerBlock * kKwPageSize]);
        slotOf_[page] = std::uint16_t(slotsUsed_ + 1);
        parts_.push_back({slot(slotsUsed_++), kKwPageSize});
    }
    // One read for the run; the list's last page may be short, and its rest reads as filler,
    // which holds no entries.
    if (kwReadParts(fd_, parts_, (long long)(from * kKwPageSize)) < 0) {
        for (std::size_t page = from; page < to; ++page)
            slotOf_[page] = 0;
        slotsUsed_ = firstSlot;
        return false;
    }
    for (const iovec& part : parts_)
        std::memset(part.iov_base, 0, part.iov_len);
    return true;
}

const std::vector<const std::uint8_t*>* KwListPages::read(int first, int last)
{
    view_.clear();
    const std::size_t from = std::size_t(std::max(first, 0));
    const std::size_t to = std::min(pageCount_, std::size_t(std::max(last + 1, 0)));
    for (std::size_t page = from; page < to;) {
        if (slotOf_[page] != 0) {
            view_.push_back(slot(slotOf_[page] - 1u));
            ++page;
            continue;
        }
        // One read for each run of pages not read yet.
        std::size_t end = page + 1;
        while (end < to && slotOf_[end] == 0)
            ++end;
        if (!readRun(page, end))
            return nullptr;
        for (; page < end; ++page)
            view_.push_back(slot(slotOf_[page] - 1u));
    }
    return &view_;
}

} // namespace qm
