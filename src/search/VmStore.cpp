#include "search/VmStore.h"

#include "search/SearchMessages.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace qm {

VmStore::VmStore()
    : VmStore(Config{})
{
}

VmStore::VmStore(Config config)
    : config_(std::make_unique<Config>(std::move(config)))
{
}

VmStore::~VmStore()
{
    end();
}

QString VmStore::swapFolder(const QString& tempFolder)
{
    if (!tempFolder.isEmpty())
        return tempFolder;
    for (const char* name : {"VMPATH", "TEMP"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
    // Without a setting or variable the swap file goes to the system's temporary folder,
    // never to whatever folder the reader was started from.
    return QDir::tempPath();
}

std::size_t VmStore::heapLimitFromSetting(const QString& kilobytes)
{
    bool ok = false;
    const qulonglong value = kilobytes.trimmed().toULongLong(&ok);
    if (!ok || value == 0)
        return kProgramHeapLimit;
    return std::max<std::size_t>(kDefaultHeapLimit,
                                 std::size_t(std::min<qulonglong>(value, 1024 * 1024)) * 1024);
}

int VmStore::init()
{
    if (fd_ >= 0)
        return 0;
    swapEnd_ = 0;
    freeExtents_.clear();

    QString folder = swapFolder(config_->tempFolder);
    if (!folder.isEmpty() && !QDir(folder).exists() && !QDir().mkdir(folder)) {
        searchMessage(QStringLiteral("Failed to create this directory for the virtual memory "
                                     "file.\n") +
                      folder +
                      QStringLiteral("\n Please specify a valid directory path in the "
                                     "Preferences box. \nWill Try to continue."));
        folder.clear();
    }
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    // The file is made exclusively with a unique name, readable and writable by its owner.
    QByteArray path = QFile::encodeName(folder + QStringLiteral("vmXXXXXX"));
    const int fd = ::mkstemp(path.data());
    if (fd < 0)
        return errno == EEXIST ? 1 : 2;
    fd_ = fd;
    swapPath_ = QFile::decodeName(path);
    return 0;
}

std::size_t VmStore::preallocate(bool enable)
{
    if (!enable)
        return 0;
    heapLimit_ = config_->heapLimit;
    return heapLimit_;
}

void VmStore::end()
{
    if (fd_ >= 0) {
        if (::close(fd_) != 0)
            reportFault("VM_end", "close");
        fd_ = -1;
        // A file already gone was removed by another reader's start-up clean-up of the
        // shared temporary folder; the open handle kept it usable until now.
        if (::unlink(QFile::encodeName(swapPath_).constData()) != 0 && errno != ENOENT)
            searchMessage(QStringLiteral("\nUnable to delete temp file %1\n").arg(swapPath_));
    }
    swapPath_.clear();
    swapEnd_ = 0;
    freeExtents_.clear();
    for (auto& page : pages_)
        page.reset();
    freeHead_ = lruHead_ = lruTail_ = 0;
    heapUsed_ = 0;
    dropSpares();
}

VmStore::Slot* VmStore::slot(VmHandle h)
{
    if (h == 0)
        return nullptr;
    Page* page = pages_[h >> 8].get();
    if (!page)
        return nullptr;
    Slot& s = (*page)[h & 0xFF];
    return s.flags ? &s : nullptr;
}

const VmStore::Slot* VmStore::slot(VmHandle h) const
{
    return const_cast<VmStore*>(this)->slot(h);
}

bool VmStore::isInSlot(VmHandle h) const
{
    const Slot* s = slot(h);
    return s && (s->flags & InSlot);
}

bool VmStore::isOnDisk(VmHandle h) const
{
    const Slot* s = slot(h);
    return s && (s->flags & Disk);
}

std::int64_t VmStore::swapOffset(VmHandle h) const
{
    const Slot* s = slot(h);
    return s ? s->offset : -1;
}

VmHandle VmStore::takeSlot()
{
    if (freeHead_ == 0) {
        const auto free = std::find(pages_.begin(), pages_.end(), nullptr);
        if (free == pages_.end() || !reserve(kHandlePageBytes))
            return 0;
        *free = std::make_unique<Page>();
        heapUsed_ += kHandlePageBytes;
        const int page = int(free - pages_.begin());
        // Chain the new slots so that the lowest is issued first; slot 0 of page 0 stays unused.
        for (int i = 255; i >= (page == 0 ? 1 : 0); --i) {
            (**free)[i].older = freeHead_;
            freeHead_ = VmHandle((page << 8) | i);
        }
    }
    const VmHandle h = freeHead_;
    Slot& s = slotUnchecked(h);
    freeHead_ = s.older;
    s.older = s.newer = 0;
    return h;
}

void VmStore::releaseSlot(VmHandle h)
{
    Slot& s = slotUnchecked(h);
    s = Slot{};
    s.older = freeHead_;
    freeHead_ = h;
}

void VmStore::linkNewest(VmHandle h)
{
    Slot& s = *slot(h);
    s.newer = 0;
    s.older = lruTail_;
    if (lruTail_)
        slot(lruTail_)->newer = h;
    else
        lruHead_ = h;
    lruTail_ = h;
}

void VmStore::unlink(VmHandle h)
{
    Slot& s = *slot(h);
    if (s.newer)
        slot(s.newer)->older = s.older;
    else
        lruTail_ = s.older;
    if (s.older)
        slot(s.older)->newer = s.newer;
    else
        lruHead_ = s.newer;
    s.newer = s.older = 0;
}

void VmBlockRelease::operator()(std::uint8_t* p) const
{
    if (arena)
        arena->give(p, bytes);
    else
        delete[] p;
}

VmStore::BlockMemory VmStore::takeMemory(std::size_t len, bool zero)
{
    const std::size_t size = rounded(len);
    if (auto it = spare_.find(size); it != spare_.end() && !it->second.empty()) {
        BlockMemory memory = std::move(it->second.back());
        it->second.pop_back();
        spareBytes_ -= size;
        if (zero)
            std::memset(memory.get(), 0, len);
        return memory;
    }
    // A new block of whole pages (a full chunk of records) comes from the page arena: its
    // memory is written whole soon, and pages of the system allocator would come in through a
    // fault each (and the allocator's header of the block after it through one more). A block
    // the arena never gave out before reads as zeros; one it did is cleared when asked.
    if (size >= 2 * PageArena::pageBytes() && size % PageArena::pageBytes() == 0) {
        const std::size_t before = arena_.newBytes();
        if (std::uint8_t* p = arena_.take(size)) {
            const bool reused = arena_.newBytes() == before;
            freshBytes_ += arena_.newBytes() - before;
            if (zero && reused)
                std::memset(p, 0, len);
            return BlockMemory(p, VmBlockRelease{&arena_, size});
        }
    }
    freshBytes_ += size;
    return BlockMemory(zero ? new std::uint8_t[size]() : new std::uint8_t[size]);
}

void VmStore::keepMemory(BlockMemory memory, std::size_t len)
{
    const std::size_t size = rounded(len);
    const std::size_t limit = heapLimit_ ? heapLimit_ : kDefaultHeapLimit;
    if (memory && heapUsed_ + spareBytes_ + size <= limit) {
        spare_[size].push_back(std::move(memory));
        spareBytes_ += size;
    }
}

void VmStore::dropSpares()
{
    spare_.clear();
    spareBytes_ = 0;
}

bool VmStore::reserve(std::size_t bytes)
{
    while (heapLimit_ != 0 && heapUsed_ + bytes > heapLimit_) {
        if (fd_ < 0 || lruHead_ == 0)
            return false;
        const VmHandle oldest = lruHead_;
        unlink(oldest);
        pageOut(oldest);
    }
    // Spare memory goes back when the blocks in use need its room: the limit holds for both.
    if (heapLimit_ != 0 && heapUsed_ + spareBytes_ + bytes > heapLimit_)
        dropSpares();
    return true;
}

VmHandle VmStore::alloc(std::size_t len, bool zero)
{
    if (len > kMaxBlock)
        return 0;
    if (fd_ < 0 && init() != 0)
        return 0;
    const VmHandle h = takeSlot();
    if (h == 0)
        return 0;
    Slot& s = slotUnchecked(h);
    if (len <= kInSlotCapacity) {
        s.flags = InSlot;
        if (zero)
            s.inSlot.fill(0);
        return h;
    }
    if (!reserve(rounded(len))) {
        releaseSlot(h);
        return 0;
    }
    s.memory = takeMemory(len, zero);
    heapUsed_ += rounded(len);
    s.flags = Memory | (zero ? Dirty : 0);
    s.length = std::uint16_t(len);
    s.offset = -1;
    linkNewest(h);
    return h;
}

std::uint8_t* VmStore::addr(VmHandle h, bool dirty, bool lock)
{
    Slot* s = slot(h);
    if (!s)
        return nullptr;
    if (s->flags & InSlot) {
        s->flags = std::uint8_t(lock ? (s->flags | Frozen) : (s->flags & ~Frozen));
        return s->inSlot.data();
    }
    if (s->flags & Memory) {
        if (!(s->flags & Frozen)) {
            if (lruTail_ != h) {
                unlink(h);
                linkNewest(h);
            }
            if (lock)
                unlink(h);
        } else if (!lock) {
            linkNewest(h);
        }
    } else if (s->flags & Disk) {
        if (!pageIn(h))
            return nullptr;
        s = slot(h);
        if (!lock)
            linkNewest(h);
    }
    if (dirty)
        s->flags |= Dirty;
    s->flags = std::uint8_t(lock ? (s->flags | Frozen) : (s->flags & ~Frozen));
    return s->memory.get();
}

VmHandle VmStore::realloc(VmHandle h, std::size_t len)
{
    Slot* s = slot(h);
    if (!s)
        return 0;
    const bool inSlot = s->flags & InSlot;
    if ((inSlot && len <= kInSlotCapacity) || (!inSlot && (s->flags & Memory) && len == s->length))
        return h;
    const std::size_t oldLength = inSlot ? kInSlotCapacity : s->length;
    const VmHandle fresh = alloc(len, false);
    if (fresh == 0)
        return 0;
    // The old block's contents must still be at hand: a block that the allocation pushed to
    // the swap file is not read back here.
    s = slot(h);
    if (!(s->flags & (InSlot | Memory))) {
        free(fresh);
        return 0;
    }
    const std::uint8_t* from = inSlot ? s->inSlot.data() : s->memory.get();
    const std::size_t n =
        (inSlot || len <= kInSlotCapacity) ? kInSlotCapacity : std::min(len, oldLength);
    std::uint8_t* to = addr(fresh, true, false);
    std::memcpy(to, from, std::min(n, oldLength));
    free(h);
    return fresh;
}

void VmStore::free(VmHandle h)
{
    Slot* s = slot(h);
    if (!s)
        return;
    if (!(s->flags & InSlot) && s->offset >= 0)
        releaseOnDisk(s->offset, s->length);
    if (s->flags & Memory) {
        if (!(s->flags & Frozen))
            unlink(h);
        heapUsed_ -= rounded(s->length);
        keepMemory(std::move(s->memory), s->length);
    }
    releaseSlot(h);
}

bool VmStore::pageOut(VmHandle h)
{
    Slot& s = slotUnchecked(h);
    if (!(s.flags & Memory)) {
        reportFault("page_out", "not MT_MEMORY");
        return false;
    }
    if (s.flags & Frozen) {
        reportFault("page_out", "can't page out frozen memory");
        return false;
    }
    if (s.flags & Dirty) {
        bool written = false;
        if (s.offset < 0) {
            written = writeNew(s);
        } else {
            ++swapWrites_;
            written = writeSwap(s.offset, s.memory.get(), s.length);
            if (!written)
                reportFault("page_out", "write - possibly out of disk space.");
        }
        if (!written) {
            // The copy is lost: the block reads back as a failure, never as stale bytes.
            if (s.offset >= 0)
                releaseOnDisk(s.offset, s.length);
            s.offset = -1;
            s.flags |= Lost;
        }
    }
    heapUsed_ -= rounded(s.length);
    keepMemory(std::move(s.memory), s.length);
    s.flags = std::uint8_t((s.flags & Lost) | Disk);
    return true;
}

bool VmStore::pageIn(VmHandle h)
{
    Slot& s = slotUnchecked(h);
    if (!(s.flags & Disk)) {
        reportFault("page_in", "not MT_DISK");
        return false;
    }
    if (fd_ < 0) {
        reportFault("page_in", "no swap file");
        return false;
    }
    if (s.flags & Lost) {
        reportFault("page_in", "read");
        return false;
    }
    if (!reserve(rounded(s.length)))
        return false;
    // A clean block that was never written has undefined contents; it reads back as zeros.
    auto memory = takeMemory(s.length, true);
    if (s.offset >= 0 && !readSwap(s.offset, memory.get(), s.length)) {
        reportFault("page_in", "read");
        return false;
    }
    s.memory = std::move(memory);
    heapUsed_ += rounded(s.length);
    s.flags = Memory;
    return true;
}

std::int64_t VmStore::placeOnDisk(std::size_t len)
{
    // Best fit among the free extents: an exact one, else the smallest larger one.
    auto best = freeExtents_.end();
    for (auto it = freeExtents_.begin(); it != freeExtents_.end(); ++it) {
        if (it->second == len) {
            best = it;
            break;
        }
        if (it->second > len && (best == freeExtents_.end() || it->second < best->second))
            best = it;
    }
    if (best != freeExtents_.end()) {
        const std::int64_t offset = best->first;
        const std::size_t rest = best->second - len;
        freeExtents_.erase(best);
        if (rest > 0)
            freeExtents_.emplace(offset + std::int64_t(len), rest);
        return offset;
    }
    const std::int64_t offset = swapEnd_;
    swapEnd_ += std::int64_t(len);
    return offset;
}

bool VmStore::writeNew(Slot& s)
{
    for (int attempt = 0;; ++attempt) {
        const std::int64_t end = swapEnd_;
        const std::int64_t offset = placeOnDisk(s.length);
        ++swapWrites_;
        if (writeSwap(offset, s.memory.get(), s.length)) {
            s.offset = offset;
            return true;
        }
        // A failed append is tried once more in the compacted file (the disk may be full);
        // a failed write into a free extent, or a second failure, loses the copy.
        if (offset != end || attempt > 0) {
            releaseOnDisk(offset, s.length);
            reportFault("disk_next", "write - possibly out of disk space.");
            return false;
        }
        swapEnd_ = end;
        compactSwap();
    }
}

void VmStore::compactSwap()
{
    // Blocks in memory give their swap copies up: they are written again when they go out.
    std::vector<std::pair<std::int64_t, VmHandle>> onDisk;
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        if (!pages_[p])
            continue;
        for (std::size_t i = 0; i < 256; ++i) {
            Slot& s = (*pages_[p])[i];
            if (s.offset < 0 || (s.flags & InSlot))
                continue;
            if (s.flags & Memory) {
                s.offset = -1;
                s.flags |= Dirty;
            } else if (s.flags & Disk) {
                onDisk.emplace_back(s.offset, VmHandle((p << 8) | i));
            }
        }
    }
    // Blocks only on disk slide down to the front of the file, lowest first, so every copy
    // moves towards the start and never over a block not yet moved.
    std::sort(onDisk.begin(), onDisk.end());
    std::int64_t at = 0;
    std::array<std::uint8_t, kCompactStep> buffer;
    for (const auto& [offset, h] : onDisk) {
        Slot& s = slotUnchecked(h);
        for (std::size_t done = 0; offset != at && done < s.length;) {
            const std::size_t n = std::min(kCompactStep, std::size_t(s.length) - done);
            if (!readSwap(offset + std::int64_t(done), buffer.data(), n) ||
                !writeSwap(at + std::int64_t(done), buffer.data(), n)) {
                reportFault("d_compact1", "write - possibly out of disk space.");
                s.flags |= Lost;
                break;
            }
            done += n;
        }
        if (s.flags & Lost) {
            s.offset = -1;
            continue;
        }
        s.offset = at;
        at += s.length;
    }
    freeExtents_.clear();
    swapEnd_ = at;
}

void VmStore::releaseOnDisk(std::int64_t offset, std::size_t len)
{
    if (fd_ < 0 || offset < 0 || len == 0)
        return;
    auto next = freeExtents_.lower_bound(offset);
    if (next != freeExtents_.begin()) {
        auto before = std::prev(next);
        if (before->first + std::int64_t(before->second) == offset) {
            offset = before->first;
            len += before->second;
            freeExtents_.erase(before);
        }
    }
    if (next != freeExtents_.end() && next->first == offset + std::int64_t(len)) {
        len += next->second;
        freeExtents_.erase(next);
    }
    freeExtents_.emplace(offset, len);
}

bool VmStore::writeSwap(std::int64_t offset, const std::uint8_t* data, std::size_t len)
{
    return ::pwrite(fd_, data, len, offset) == ssize_t(len);
}

bool VmStore::readSwap(std::int64_t offset, std::uint8_t* data, std::size_t len)
{
    return ::pread(fd_, data, len, offset) == ssize_t(len);
}

void VmStore::reportFault(const char* operation, const char* reason)
{
    searchMessage(QStringLiteral("\nVM system error - %1, %2\n")
                      .arg(QLatin1String(operation), QLatin1String(reason)));
}

} // namespace qm
