/*
 * Checks a file lookup that takes a plain path or a wildcard pattern and fills in a status with
 * the name, size, attribute and times of what it found. Each test makes its own files in a
 * temporary folder, and only their names, sizes and permissions matter, not their contents.
 */
#include "platform/FindFileStatus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A failed ASSERT leaves only this function; the calling test runs on.
void writeFile(const QString& path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size)); // sparse where the file system allows it
}

TEST(FindFileStatus, NamesAFileOrTheFirstMatchOfAPattern)
{
    QTemporaryDir dir;
    qm::CFileStatus status;
    EXPECT_FALSE(qm::GetFindFileStatus(dir.filePath("missing.upd"), status));
    EXPECT_FALSE(qm::GetFindFileStatus(dir.filePath("*.upd"), status));
    EXPECT_FALSE(qm::GetFindFileStatus({}, status));

    // b.upd is made before a.upd, so the pattern below must pick its first match by name, not by
    // age.
    writeFile(dir.filePath("b.upd"), 7);
    writeFile(dir.filePath("a.upd"), 5);
    ASSERT_TRUE(qm::GetFindFileStatus(dir.filePath("b.upd"), status));
    EXPECT_EQ(status.name, "b.upd");
    EXPECT_EQ(status.size, 7u);
    EXPECT_EQ(status.attribute, qm::CFileStatus::kNormal);
    EXPECT_TRUE(status.modified.isValid());
    EXPECT_TRUE(status.created.isValid());
    EXPECT_TRUE(status.accessed.isValid());

    ASSERT_TRUE(qm::GetFindFileStatus(dir.filePath("?.upd"), status));
    EXPECT_EQ(status.name, "a.upd");
    EXPECT_EQ(status.size, 5u);
}

TEST(FindFileStatus, AttributesAndTheLowWordOfALargeSize)
{
    QTemporaryDir dir;
    qm::CFileStatus status;
    writeFile(dir.filePath(".hidden"), 1);
    ASSERT_TRUE(qm::GetFindFileStatus(dir.filePath(".hidden"), status));
    // Compared for equality, so the leading dot must give this attribute and no other beside it.
    EXPECT_EQ(status.attribute, qm::CFileStatus::kHidden);

    writeFile(dir.filePath("locked"), 1);
    QFile::setPermissions(dir.filePath("locked"), QFileDevice::ReadOwner);
    ASSERT_TRUE(qm::GetFindFileStatus(dir.filePath("locked"), status));
    EXPECT_EQ(status.attribute, qm::CFileStatus::kReadOnly);

    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    ASSERT_TRUE(qm::GetFindFileStatus(dir.filePath("folder"), status));
    EXPECT_EQ(status.attribute, qm::CFileStatus::kDirectory);

    // The size is 4 GiB + 5; its low 32 bits are 5, and the status holds just those.
    writeFile(dir.filePath("large"), 0x100000005LL);
    ASSERT_TRUE(qm::GetFindFileStatus(dir.filePath("large"), status));
    EXPECT_EQ(status.size, 5u);
}

} // namespace
