#pragma once

// Mounted volumes as the reader sees them: the drives that may hold a disc, and the label of
// the volume mounted at a root. The system provider asks the mount table (QStorageInfo); tests
// use FakeVolumeProvider and change its volumes to simulate a disc being swapped.

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace qm {

class VolumeProvider {
public:
    virtual ~VolumeProvider() = default;

    /// Roots of the mounted optical drives and disc images, each ending with '/', in the order
    /// the system lists them.
    virtual QStringList discDriveRoots() const = 0;
    /// Roots of every mounted volume that can be read (disc drives, hard disks, sticks,
    /// network shares), each ending with '/', in the order the system lists them.
    virtual QStringList mountedRoots() const = 0;

    /// The label of the volume mounted exactly at `root` (with or without its trailing '/');
    /// empty when nothing readable is mounted there.
    virtual std::optional<QString> volumeLabel(const QString& root) const = 0;
};

/// The mount table of this machine. Optical drives are the /dev/sr* devices; disc images are
/// volumes with a CD or DVD file system (iso9660, udf), whatever device holds them.
class SystemVolumeProvider final : public VolumeProvider {
public:
    QStringList discDriveRoots() const override;
    QStringList mountedRoots() const override;
    std::optional<QString> volumeLabel(const QString& root) const override;
};

/// Volumes held in memory, for tests.
class FakeVolumeProvider final : public VolumeProvider {
public:
    /// Adds a drive (a disc drive when `discDrive`) with the given root; `label` empty means
    /// no disc is in it.
    void addDrive(const QString& root, const QString& label = {}, bool discDrive = true);
    /// Puts a disc with `label` in the drive at `root`, or takes it out when `label` is empty.
    void setLabel(const QString& root, const QString& label);

    QStringList discDriveRoots() const override;
    QStringList mountedRoots() const override;
    std::optional<QString> volumeLabel(const QString& root) const override;

    /// How often a label was asked for; tests check that a lookup looked or did not look.
    int labelQueries() const { return labelQueries_; }

private:
    struct Drive {
        QString root;
        QString label;
        bool discDrive;
    };
    std::vector<Drive> drives_;
    mutable int labelQueries_ = 0;
};

/// Whether the volume mounted at `root` is the disc labelled `label` (labels compare without
/// regard to case).
bool volumeHoldsDisc(const VolumeProvider& volumes, const QString& root, const QString& label);

/// `path` with a trailing '/' added when it has none (an empty path stays empty).
QString withTrailingSlash(const QString& path);

} // namespace qm
