/*
 * Checks the two volume providers against the same rules: a label belongs to a volume's root, and
 * roots are listed with a trailing slash. The system provider is compared with what QStorageInfo
 * reports on the running machine, while the fake is filled drive by drive, so a test can put a
 * disc in halfway through.
 */
#include "platform/VolumeProvider.h"

#include <QDir>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(SystemVolumeProvider, OnlyAVolumeRootHasALabel)
{
    const qm::SystemVolumeProvider volumes;
    QTemporaryDir temp;
    const QString folder = temp.path() + QStringLiteral("/inner");
    ASSERT_TRUE(QDir().mkpath(folder));
    // A folder inside a volume is not the volume, whatever that volume is called.
    EXPECT_FALSE(volumes.volumeLabel(folder));
    EXPECT_FALSE(volumes.volumeLabel(temp.path() + QStringLiteral("/missing/")));

    // The expected name comes from the machine itself. An unnamed root volume must still yield a
    // label, the empty one, rather than none.
    const QStorageInfo root = QStorageInfo::root();
    EXPECT_EQ(volumes.volumeLabel(root.rootPath()), root.name());
    for (const QString& drive : volumes.discDriveRoots())
        EXPECT_TRUE(drive.endsWith(u'/')) << drive.toStdString();
    EXPECT_TRUE(volumes.mountedRoots().contains(qm::withTrailingSlash(root.rootPath())));
}

TEST(FakeVolumeProvider, DiscsGoInAndOut)
{
    qm::FakeVolumeProvider volumes;
    volumes.addDrive(QStringLiteral("/media/cdrom"));
    // The final false keeps the share out of discDriveRoots, though it has a label like a disc.
    volumes.addDrive(QStringLiteral("/srv/share/"), QStringLiteral("SHARE"), false);
    EXPECT_EQ(volumes.discDriveRoots(), QStringList{"/media/cdrom/"});
    EXPECT_FALSE(volumes.volumeLabel(QStringLiteral("/media/cdrom")));
    volumes.setLabel(QStringLiteral("/media/cdrom/"), QStringLiteral("QM03D2SE"));
    EXPECT_EQ(volumes.volumeLabel(QStringLiteral("/media/cdrom")), "QM03D2SE");
    EXPECT_EQ(volumes.volumeLabel(QStringLiteral("/srv/share")), "SHARE");
    // One for each of the three volumeLabel calls above; setLabel and discDriveRoots add nothing.
    EXPECT_EQ(volumes.labelQueries(), 3);
}

TEST(FakeVolumeProvider, AnEmptyDiscDriveIsNotMounted)
{
    qm::FakeVolumeProvider volumes;
    volumes.addDrive(QStringLiteral("/media/cdrom"));
    volumes.addDrive(QStringLiteral("/srv/share/"), QStringLiteral("SHARE"), false);
    EXPECT_EQ(volumes.mountedRoots(), QStringList{"/srv/share/"});
    volumes.setLabel(QStringLiteral("/media/cdrom"), QStringLiteral("qm03d2se"));
    EXPECT_EQ(volumes.mountedRoots(), QStringList({"/media/cdrom/", "/srv/share/"}));
    // The label was set in lower case, so the match must ignore case.
    EXPECT_TRUE(qm::volumeHoldsDisc(volumes, QStringLiteral("/media/cdrom/"), "QM03D2SE"));
    EXPECT_FALSE(qm::volumeHoldsDisc(volumes, QStringLiteral("/srv/share"), "QM03D2SE"));
}

} // namespace
