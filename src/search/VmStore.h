#pragma once

// The virtual-memory store of the keyword engine: blocks of up to 63,000 bytes reached through
// 16-bit handles, kept in a heap of bounded size; when the heap is full the least recently used
// blocks are written to a swap file and read back on their next use.
//
// Handle: high byte = page of the handle table, low byte = slot in that page; 0 is no block and
// never issued. Items of 14 bytes or less live inside their slot and take no heap memory. A
// caller turns a handle into an address with addr() only for as long as it works on the block;
// a locked (frozen) block keeps its address and is never paged out until addr() is called for
// it without lock.
//
// The heap itself is the system allocator under a byte budget (block sizes rounded up to 8
// bytes, 4,096 bytes per page of handles), so it never fragments and needs no compaction; a
// block of whole pages comes from the store's page arena (PageArena.h), whose regions are
// backed by huge pages. The memory of a released block is kept for the next block of its
// size, within the budget, so that a search that follows another works in memory already
// touched.
// Single-threaded: only the user-interface thread uses a store.

#include "search/PageArena.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qm {

using VmHandle = std::uint16_t;

/// Frees the memory of a block of the store: `bytes` of a page arena, or else the system
/// allocator's.
struct VmBlockRelease {
    PageArena* arena = nullptr;
    std::size_t bytes = 0;
    void operator()(std::uint8_t* p) const;
};

class VmStore {
public:
    static constexpr std::size_t kMaxBlock = 63000;          ///< largest block, bytes
    static constexpr std::size_t kInSlotCapacity = 14;       ///< items up to this live in the slot
    static constexpr std::size_t kDefaultHeapLimit = 200000; ///< heap once preallocated
    /// The heap the reader gives the store on today's machines (the "VMHEAP" setting, in
    /// kilobytes, changes it); paging to the swap file serves beyond it.
    static constexpr std::size_t kProgramHeapLimit = 16 * 1024 * 1024;
    /// The heap a "VMHEAP" setting (kilobytes) asks for: kProgramHeapLimit when it is empty or
    /// not a number, never below kDefaultHeapLimit.
    static std::size_t heapLimitFromSetting(const QString& kilobytes);
    static constexpr std::size_t kHandlePageBytes = 4096; ///< heap taken by a page of handles
    static constexpr std::size_t kCompactStep = 2048; ///< bytes moved at a time in the swap file

    struct Config;

    VmStore();
    explicit VmStore(Config config);
    virtual ~VmStore();
    VmStore(const VmStore&) = delete;
    VmStore& operator=(const VmStore&) = delete;

    /// Creates the swap file. 0 ready (or already open), 1 no unique name, 2 cannot open.
    int init();
    /// With `enable`, bounds the heap to the configured limit and returns it; otherwise 0.
    std::size_t preallocate(bool enable);
    /// A new block of `len` bytes, zero-filled when `zero`; 0 when it cannot be had.
    VmHandle alloc(std::size_t len, bool zero);
    /// The block's address, or null. `dirty` marks it changed; `lock` pins it (a state, not a
    /// count: one call without lock unpins it).
    std::uint8_t* addr(VmHandle h, bool dirty, bool lock);
    /// A block of `len` bytes with the old contents (as much as fits); the old handle is
    /// released. 0 on failure, `h` then still valid.
    VmHandle realloc(VmHandle h, std::size_t len);
    void free(VmHandle h);
    /// Closes and deletes the swap file and releases every block and handle.
    void end();

    // Introspection, for the engine's diagnostics and for tests.
    const QString& swapPath() const { return swapPath_; }
    std::size_t heapUsed() const { return heapUsed_; }
    std::size_t heapLimit() const { return heapLimit_; }
    bool isInSlot(VmHandle h) const;
    bool isOnDisk(VmHandle h) const;
    std::int64_t swapOffset(VmHandle h) const;
    int swapWrites() const { return swapWrites_; }
    /// Bytes of new memory the blocks have taken from the system so far (a block that
    /// reuses a released block's memory takes none).
    std::size_t freshBytes() const { return freshBytes_; }
    /// Where blocks of whole pages come from; the engine takes its working arrays from it too.
    PageArena& pageArena() { return arena_; }

    /// The folder of the swap file: `tempFolder`, else $VMPATH, else $TEMP, else "".
    static QString swapFolder(const QString& tempFolder);

protected:
    // Swap-file access; tests override them to simulate faults. True when every byte moved.
    virtual bool writeSwap(std::int64_t offset, const std::uint8_t* data, std::size_t len);
    virtual bool readSwap(std::int64_t offset, std::uint8_t* data, std::size_t len);

private:
    enum Flag : std::uint8_t {
        InSlot = 0x01,
        Memory = 0x02,
        Disk = 0x04,
        Dirty = 0x08,
        Frozen = 0x10,
        Lost = 0x20, ///< its swap copy could not be written: the contents are gone
    };
    using BlockMemory = std::unique_ptr<std::uint8_t[], VmBlockRelease>;
    struct Slot {
        std::uint8_t flags = 0;
        VmHandle newer = 0; ///< recency list towards most recently used
        VmHandle older = 0; ///< recency list towards least recently used; free-slot chain
        std::uint16_t length = 0;
        BlockMemory memory;
        std::int64_t offset = -1; ///< swap-file copy, -1 none
        std::array<std::uint8_t, kInSlotCapacity> inSlot{};
    };
    using Page = std::array<Slot, 256>;

    Slot* slot(VmHandle h); ///< null unless h names a slot in use
    Slot& slotUnchecked(VmHandle h) { return (*pages_[h >> 8])[h & 0xFF]; }
    const Slot* slot(VmHandle h) const;
    VmHandle takeSlot();
    void releaseSlot(VmHandle h);
    void linkNewest(VmHandle h);
    void unlink(VmHandle h);
    bool reserve(std::size_t bytes); ///< makes heap room, paging out when needed
    /// Memory for a block of `len` bytes: a spare one of its size, else new.
    BlockMemory takeMemory(std::size_t len, bool zero);
    /// Keeps a released block's memory as a spare while the budget allows.
    void keepMemory(BlockMemory memory, std::size_t len);
    void dropSpares();
    bool pageOut(VmHandle h);
    bool pageIn(VmHandle h);
    std::int64_t placeOnDisk(std::size_t len);
    bool writeNew(Slot& s); ///< a dirty block's first copy; false (reported) when lost
    void compactSwap();     ///< slides the blocks on disk to the front of the swap file
    void releaseOnDisk(std::int64_t offset, std::size_t len);
    void reportFault(const char* operation, const char* reason);
    static std::size_t rounded(std::size_t len) { return (len + 7) & ~std::size_t{7}; }

    std::unique_ptr<Config> config_;
    PageArena arena_; // before the blocks, which give their memory back to it
    std::array<std::unique_ptr<Page>, 256> pages_;
    VmHandle freeHead_ = 0;
    VmHandle lruHead_ = 0; ///< least recently used
    VmHandle lruTail_ = 0; ///< most recently used
    std::size_t heapUsed_ = 0;
    std::size_t heapLimit_ = 0; ///< 0 = no limit
    std::unordered_map<std::size_t, std::vector<BlockMemory>> spare_;
    std::size_t spareBytes_ = 0;
    std::size_t freshBytes_ = 0;
    int fd_ = -1;
    QString swapPath_;
    std::int64_t swapEnd_ = 0;
    std::map<std::int64_t, std::size_t> freeExtents_; ///< offset -> length, never touching
    int swapWrites_ = 0;
};

struct VmStore::Config {
    QString tempFolder;                                 ///< the "TFL" setting (may be empty)
    std::size_t heapLimit = VmStore::kDefaultHeapLimit; ///< heap that preallocate() sets up
};

} // namespace qm
