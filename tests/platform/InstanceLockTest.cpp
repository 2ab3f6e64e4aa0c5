#include "platform/InstanceLock.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace qm;

// One holder at a time; the lock goes with its holder, and a program the holder started does
// not keep it after the holder has gone.
TEST(InstanceLockTest, OneHolderAtATimeAndTheLockGoesWithIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("reader.lock");
    auto first = std::make_unique<InstanceLock>(path);
    ASSERT_TRUE(first->TryLock());
    EXPECT_TRUE(first->TryLock()); // taken again by its holder: still held

    InstanceLock second(path);
    EXPECT_TRUE(second.IsUsable());
    EXPECT_FALSE(second.TryLock());

    // A program started while the lock is held outlives its holder.
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("5")});
    ASSERT_TRUE(child.waitForStarted());
    first.reset();
    EXPECT_TRUE(second.TryLock());
    child.kill();
    child.waitForFinished();

    second.Unlock();
    InstanceLock third(path);
    EXPECT_TRUE(third.TryLock());

    // Kept until the process ends: gone with the object, the lock stays held.
    {
        InstanceLock kept(dir.filePath("kept.lock"));
        ASSERT_TRUE(kept.TryLock());
        kept.KeepUntilProcessEnds();
    }
    EXPECT_FALSE(InstanceLock(dir.filePath("kept.lock")).TryLock());

    // No lock to be had where no file can be made.
    InstanceLock nowhere(dir.filePath("missing/reader.lock"));
    EXPECT_FALSE(nowhere.IsUsable());
    EXPECT_FALSE(nowhere.TryLock());
}
