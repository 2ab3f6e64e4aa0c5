#include "search/VmStore.h"

#include "RecordingSink.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

using qm::VmHandle;
using qm::VmStore;

namespace {

class VmStoreTest : public ::testing::Test {
protected:
    VmStore::Config config(std::size_t heapLimit = VmStore::kDefaultHeapLimit)
    {
        return VmStore::Config{dir.path(), heapLimit};
    }
    QTemporaryDir dir;
    RecordingSink sink;
};

// A store whose swap file fails on demand.
class FaultyStore : public VmStore {
public:
    using VmStore::VmStore;
    bool failWrites = false;
    int failNextWrites = 0; ///< fails this many writes, then writes again
    bool failReads = false;

protected:
    bool writeSwap(std::int64_t offset, const std::uint8_t* data, std::size_t len) override
    {
        if (failNextWrites > 0) {
            --failNextWrites;
            return false;
        }
        return !failWrites && VmStore::writeSwap(offset, data, len);
    }
    bool readSwap(std::int64_t offset, std::uint8_t* data, std::size_t len) override
    {
        return !failReads && VmStore::readSwap(offset, data, len);
    }
};

void fill(VmStore& store, VmHandle h, std::size_t len, std::uint8_t value)
{
    std::memset(store.addr(h, true, false), value, len);
}

} // namespace

TEST_F(VmStoreTest, HandlesAreIssuedInOrderAndReused)
{
    VmStore store(config());
    ASSERT_EQ(store.init(), 0);
    EXPECT_EQ(store.alloc(10, true), 0x0001);
    EXPECT_EQ(store.alloc(10, true), 0x0002);
    for (int i = 3; i <= 255; ++i)
        store.alloc(10, true);
    EXPECT_EQ(store.alloc(10, true), 0x0100);
    store.free(0x0002);
    EXPECT_EQ(store.alloc(10, true), 0x0002);
    EXPECT_EQ(store.addr(0, false, false), nullptr);
    EXPECT_EQ(store.addr(0x0500, false, false), nullptr); // page that does not exist
}

TEST_F(VmStoreTest, SmallItemsLiveInTheirSlot)
{
    VmStore store(config());
    const std::size_t before = store.heapUsed();
    const VmHandle h = store.alloc(14, true);
    ASSERT_NE(h, 0);
    EXPECT_TRUE(store.isInSlot(h));
    // The first handle takes a page of the table; the item itself takes no heap block.
    EXPECT_EQ(store.heapUsed(), before + VmStore::kHandlePageBytes);
    std::uint8_t* p = store.addr(h, false, false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[13], 0);
    EXPECT_FALSE(store.isInSlot(store.alloc(15, true)));
}

TEST_F(VmStoreTest, BlockSizeLimit)
{
    VmStore store(config());
    store.preallocate(true);
    EXPECT_EQ(store.alloc(63001, false), 0);
    const VmHandle a = store.alloc(63000, true);
    const VmHandle b = store.alloc(63000, true);
    const VmHandle c = store.alloc(63000, true);
    const VmHandle d = store.alloc(63000, true); // needs paging: 4 x 63,000 > 200,000
    ASSERT_TRUE(a && b && c && d);
    EXPECT_TRUE(store.isOnDisk(a));
    EXPECT_LE(store.heapUsed(), store.heapLimit());
}

TEST_F(VmStoreTest, PagingKeepsDirtyBlocksAndDoesNotRewriteCleanOnes)
{
    VmStore store(config(60000));
    store.preallocate(true);
    const VmHandle a = store.alloc(20000, false);
    fill(store, a, 20000, 0xAA);
    const VmHandle clean = store.alloc(20000, false); // never written: clean
    const VmHandle b = store.alloc(10000, false);
    fill(store, b, 10000, 0xBB);
    const VmHandle filler = store.alloc(20000, false); // pushes the oldest out
    ASSERT_TRUE(a && clean && b && filler);
    EXPECT_TRUE(store.isOnDisk(a));
    EXPECT_EQ(store.swapWrites(), 1);

    // Reading a back pushes the clean block out without a write.
    const std::uint8_t* p = store.addr(a, false, false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 0xAA);
    EXPECT_EQ(p[19999], 0xAA);
    EXPECT_TRUE(store.isOnDisk(clean));
    EXPECT_EQ(store.swapWrites(), 1);

    // a is clean now: paged out again it keeps its old copy and offset.
    const std::int64_t offset = store.swapOffset(a);
    store.addr(b, false, false);
    store.addr(filler, false, false);
    store.addr(clean, false, false);
    EXPECT_TRUE(store.isOnDisk(a));
    EXPECT_EQ(store.swapOffset(a), offset);
    EXPECT_EQ(store.swapWrites(), 1);
    EXPECT_EQ(store.addr(a, false, false)[100], 0xAA);
    EXPECT_TRUE(sink.messages.isEmpty());
}

// Blocks of whole pages have memory of their own; they behave as every other block, and a
// released block's memory serves the next block of its size without taking new memory.
TEST_F(VmStoreTest, WholePageBlocksPageAndReuseTheirMemory)
{
    VmStore store(config());
    store.preallocate(true);
    const VmHandle a = store.alloc(20480, true);
    ASSERT_NE(a, 0);
    const std::uint8_t* p = store.addr(a, false, false);
    EXPECT_TRUE(std::all_of(p, p + 20480, [](std::uint8_t x) { return x == 0; }));
    fill(store, a, 20480, 0xAA);
    const VmHandle b = store.alloc(20480, false);
    ASSERT_NE(b, 0);
    const std::size_t taken = store.freshBytes();
    EXPECT_GE(taken, 2u * 20480);
    store.free(b);
    const VmHandle again = store.alloc(20480, true);
    EXPECT_EQ(store.freshBytes(), taken);
    p = store.addr(again, false, false);
    EXPECT_TRUE(std::all_of(p, p + 20480, [](std::uint8_t x) { return x == 0; }));

    while (!store.isOnDisk(a))
        ASSERT_NE(store.alloc(20480, false), 0);
    EXPECT_EQ(store.addr(a, false, false)[20479], 0xAA);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(VmStoreTest, WholePageBlocksComeFromThePageArenaAndAreClearedWhenReused)
{
    // A released block's memory waits as the store's spare, or (when the spares must make
    // room) back in the page arena; either way the next block of its size takes it, cleared
    // when asked.
    struct Case {
        const char* road;
        std::size_t heapLimit;
        bool dropSpares; ///< a block of another size makes the spares give their room back
    };
    for (const Case& c : {Case{"spare", 200000, false}, Case{"arena", 45000, true}}) {
        SCOPED_TRACE(c.road);
        VmStore store(config(c.heapLimit));
        store.preallocate(true);
        const VmHandle a = store.alloc(20480, false);
        ASSERT_NE(a, 0);
        const std::uint8_t* first = store.addr(a, false, false);
        EXPECT_TRUE(store.pageArena().owns(first));
        fill(store, a, 20480, 0xAA);
        store.free(a);
        if (c.dropSpares) {
            const VmHandle other = store.alloc(24576, false);
            ASSERT_NE(other, 0);
            store.free(other);
        }
        const VmHandle again = store.alloc(20480, true);
        ASSERT_NE(again, 0);
        const std::uint8_t* p = store.addr(again, false, false);
        EXPECT_EQ(p, first);
        EXPECT_TRUE(std::all_of(p, p + 20480, [](std::uint8_t x) { return x == 0; }));
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(VmStoreTest, LockedBlocksStayPutUntilUnlocked)
{
    VmStore store(config(50000));
    store.preallocate(true);
    const VmHandle a = store.alloc(20000, true);
    std::uint8_t* pinned = store.addr(a, true, true);
    store.addr(a, true, true); // locking twice is still one state
    const VmHandle b = store.alloc(20000, true);
    const VmHandle c = store.alloc(20000, true); // must page b out, not a
    ASSERT_TRUE(b && c);
    EXPECT_FALSE(store.isOnDisk(a));
    EXPECT_TRUE(store.isOnDisk(b));
    EXPECT_EQ(store.addr(a, false, true), pinned);
    store.addr(a, false, false); // one call without lock unpins
    store.addr(b, false, false);
    EXPECT_TRUE(store.isOnDisk(a) || store.isOnDisk(c));
}

TEST_F(VmStoreTest, Realloc)
{
    VmStore store(config());
    const VmHandle a = store.alloc(100, true);
    EXPECT_EQ(store.realloc(a, 100), a);
    const VmHandle small = store.alloc(10, false);
    std::memcpy(store.addr(small, true, false), "0123456789ABCD", 14);
    const VmHandle grown = store.realloc(small, 20);
    ASSERT_NE(grown, 0);
    EXPECT_FALSE(store.isInSlot(grown));
    EXPECT_EQ(std::memcmp(store.addr(grown, false, false), "0123456789ABCD", 14), 0);
    EXPECT_EQ(store.addr(small, false, false), nullptr); // released
    EXPECT_EQ(store.realloc(0, 10), 0);
}

TEST_F(VmStoreTest, SwapFileIsMadeExclusivelyAndDeletedAtEnd)
{
    QString path;
    {
        VmStore store(config());
        ASSERT_EQ(store.init(), 0);
        path = store.swapPath();
        const QFileInfo info(path);
        EXPECT_EQ(info.absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
        EXPECT_TRUE(info.fileName().startsWith(QLatin1String("vm")));
        EXPECT_EQ(info.fileName().size(), 8);
        EXPECT_TRUE(info.permission(QFile::ReadOwner | QFile::WriteOwner));
        EXPECT_FALSE(info.permission(QFile::ReadOther));
        VmStore second(config());
        ASSERT_EQ(second.init(), 0);
        EXPECT_NE(second.swapPath(), path);
        // Another reader's start-up clean-up may remove a live file: that is no fault.
        ASSERT_TRUE(QFile::remove(second.swapPath()));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(VmStoreTest, SwapFolderFallsBackToEnvironment)
{
    const QByteArray oldVm = qgetenv("VMPATH");
    const QByteArray oldTemp = qgetenv("TEMP");
    qunsetenv("VMPATH");
    qputenv("TEMP", QFile::encodeName(dir.path())); // no trailing separator
    VmStore store;
    ASSERT_EQ(store.init(), 0);
    EXPECT_TRUE(store.swapPath().startsWith(dir.path() + QStringLiteral("/vm")));
    EXPECT_EQ(store.swapPath().size(), dir.path().size() + 9);
    qputenv("VMPATH", oldVm);
    qputenv("TEMP", oldTemp);
    if (oldVm.isEmpty())
        qunsetenv("VMPATH");
    if (oldTemp.isEmpty())
        qunsetenv("TEMP");
    const QByteArray expected = oldVm.isEmpty() ? oldTemp : oldVm;
    EXPECT_EQ(VmStore::swapFolder(QString()),
              expected.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(expected));
}

TEST_F(VmStoreTest, MissingSwapFolderIsReportedAndTheCurrentFolderUsed)
{
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        VmStore store(VmStore::Config{dir.path() + QStringLiteral("/no/such"), 200000});
        ASSERT_EQ(store.init(), 0);
        EXPECT_EQ(QFileInfo(store.swapPath()).absolutePath(),
                  QFileInfo(dir.path()).absoluteFilePath());
    }
    QDir::setCurrent(old);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].startsWith(
        QStringLiteral("Failed to create this directory for the virtual memory file.\n")));
}

TEST_F(VmStoreTest, SwapFaultsMakeTheBlockUnreadableInsteadOfStale)
{
    FaultyStore store(config(40000));
    store.preallocate(true);
    const VmHandle a = store.alloc(20000, false);
    fill(store, a, 20000, 0x11);
    store.failWrites = true;
    const VmHandle b = store.alloc(30000, true); // pages a out; its write fails
    ASSERT_NE(b, 0);
    ASSERT_FALSE(sink.messages.isEmpty());
    // The append failed twice, the second time after the file was compacted.
    EXPECT_EQ(sink.messages,
              QStringList{QStringLiteral(
                  "\nVM system error - disk_next, write - possibly out of disk space.\n")});
    EXPECT_EQ(store.addr(a, false, false), nullptr);

    store.failWrites = false;
    const VmHandle c = store.alloc(20000, false);
    fill(store, c, 20000, 0x22);
    store.alloc(30000, true); // pushes c out (written fine)
    store.failReads = true;
    sink.messages.clear();
    EXPECT_EQ(store.addr(c, false, false), nullptr);
    EXPECT_EQ(sink.messages.value(0), QStringLiteral("\nVM system error - page_in, read\n"));
}

// An append that fails once is written again after the swap file is compacted: the blocks on
// disk slide to its front, keeping their contents, and the holes between them are gone.
TEST_F(VmStoreTest, AFailedAppendIsRetriedInTheCompactedSwapFile)
{
    FaultyStore store(config(40000));
    store.preallocate(true);
    std::vector<VmHandle> blocks;
    for (std::uint8_t k = 0; k < 6; ++k) {
        const std::size_t len = k < 3 ? 6000 : 12000;
        blocks.push_back(store.alloc(len, false));
        fill(store, blocks.back(), len, std::uint8_t(0x10 + k));
    }
    // The four oldest went to the swap file; freeing two of them leaves holes too small for
    // the next block.
    ASSERT_EQ(store.swapOffset(blocks[1]), 6000);
    ASSERT_EQ(store.swapOffset(blocks[3]), 18000);
    store.free(blocks[0]);
    store.free(blocks[2]);

    store.failNextWrites = 1;
    const VmHandle fresh = store.alloc(20000, true); // pages block 4 out: its append fails once
    ASSERT_NE(fresh, 0);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.join("; ").toStdString();
    EXPECT_EQ(store.swapOffset(blocks[1]), 0);
    EXPECT_EQ(store.swapOffset(blocks[3]), 6000);
    EXPECT_EQ(store.swapOffset(blocks[4]), 18000);
    for (std::size_t k : {1u, 3u, 4u}) {
        const std::size_t len = k < 3 ? 6000 : 12000;
        const std::uint8_t* p = store.addr(blocks[k], false, false);
        ASSERT_NE(p, nullptr) << k;
        EXPECT_EQ(p[0], 0x10 + k);
        EXPECT_EQ(p[len - 1], 0x10 + k);
    }
}

TEST(VmStoreHeap, TheHeapSettingInKilobytes)
{
    const struct {
        const char* setting;
        std::size_t heap;
    } cases[] = {
        {"", VmStore::kProgramHeapLimit},
        {"abc", VmStore::kProgramHeapLimit},
        {"0", VmStore::kProgramHeapLimit},
        {"65536", 64u * 1024 * 1024},
        {" 1024 ", 1024u * 1024},
        {"100", VmStore::kDefaultHeapLimit}, // never below the store's own heap
    };
    for (const auto& c : cases)
        EXPECT_EQ(VmStore::heapLimitFromSetting(QString::fromLatin1(c.setting)), c.heap)
            << c.setting;
}
