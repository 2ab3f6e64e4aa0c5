/*
 * Tells which roots are mounted and what label each carries, from QStorageInfo or from a list held
 * in memory. Both providers hand out roots that went through withTrailingSlash and compare them
 * through stripSlash, so a root matches with or without its slash. volumeHoldsDisc works on either
 * through the interface and asks for the label anew at each call.
 */
#include "platform/VolumeProvider.h"

#include <QStorageInfo>

namespace qm {

QString withTrailingSlash(const QString& path)
{
    // A backslash counts as an ending too: "D:\" stays as it is, while "/media/cd" becomes
    // "/media/cd/".
    if (path.isEmpty() || path.endsWith(u'/') || path.endsWith(u'\\'))
        return path;
    return path + u'/';
}

bool volumeHoldsDisc(const VolumeProvider& volumes, const QString& root, const QString& label)
{
    const auto found = volumes.volumeLabel(root);
    // A root that yields no label never matches, not even an empty `label`.
    return found && found->compare(label, Qt::CaseInsensitive) == 0;
}

namespace {

bool isDiscFileSystem(const QStorageInfo& volume)
{
    const QByteArray type = volume.fileSystemType().toLower();
    return type == "iso9660" || type == "udf" || volume.device().startsWith("/dev/sr");
}

QString stripSlash(const QString& root)
{
    QString r = root;
    // Stops at one character, so "/" stays "/" instead of becoming an empty path; "/mnt/cd//"
    // becomes "/mnt/cd".
    while (r.size() > 1 && (r.endsWith(u'/') || r.endsWith(u'\\')))
        r.chop(1);
    return r;
}

} // namespace

QStringList SystemVolumeProvider::discDriveRoots() const
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && isDiscFileSystem(volume))
            roots.append(withTrailingSlash(volume.rootPath()));
    }
    return roots;
}

QStringList SystemVolumeProvider::mountedRoots() const
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            roots.append(withTrailingSlash(volume.rootPath()));
    }
    return roots;
}

std::optional<QString> SystemVolumeProvider::volumeLabel(const QString& root) const
{
    const QStorageInfo volume(root);
    if (!volume.isValid() || !volume.isReady())
        return std::nullopt;
    // The label of a volume mounted elsewhere (a parent of `root`) is not the label of root.
    if (stripSlash(volume.rootPath()) != stripSlash(root))
        return std::nullopt;
    // A mounted volume that has no label gives an empty string here, not nullopt.
    return volume.name();
}

void FakeVolumeProvider::addDrive(const QString& root, const QString& label, bool discDrive)
{
    drives_.push_back({withTrailingSlash(root), label, discDrive});
}

void FakeVolumeProvider::setLabel(const QString& root, const QString& label)
{
    // A root that no drive has changes nothing; no drive is added for it.
    for (Drive& drive : drives_) {
        if (stripSlash(drive.root) == stripSlash(root))
            drive.label = label;
    }
}

QStringList FakeVolumeProvider::discDriveRoots() const
{
    QStringList roots;
    for (const Drive& drive : drives_) {
        if (drive.discDrive)
            roots.append(drive.root);
    }
    return roots;
}

QStringList FakeVolumeProvider::mountedRoots() const
{
    QStringList roots;
    for (const Drive& drive : drives_) {
        // An empty disc drive has nothing mounted.
        if (!drive.discDrive || !drive.label.isEmpty())
            roots.append(drive.root);
    }
    return roots;
}

std::optional<QString> FakeVolumeProvider::volumeLabel(const QString& root) const
{
    // Counted before the search, so a query that finds no label counts as well.
    ++labelQueries_;
    for (const Drive& drive : drives_) {
        if (stripSlash(drive.root) == stripSlash(root) && !drive.label.isEmpty())
            return drive.label;
    }
    return std::nullopt;
}

} // namespace qm
