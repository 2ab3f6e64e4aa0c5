#pragma once

// Where each disc is, as the Options dialog offers, checks and keeps it. On this system a disc
// is a mounted volume or a folder:
// - a disc drive holding the disc, recognised by its volume label, is kept as the disc's drive
//   ("CD1"/"CD2" of the product section), so that the reader may change discs in it;
// - any other volume or folder that holds the disc's data (its "info_dat" folder, or that
//   folder itself) is kept as the disc's data folder ("DataDir"/"CD2" of [Files]);
// - "Any CD-ROM drive" keeps neither, and the disc is looked for in every disc drive.
// A folder holds a disc's data when it holds that disc's media store ("CompressedMedia1" or
// "CompressedMedia2"), whatever the case of its name.

#include "shell/options/SettingNames.h"

#include <QString>
#include <optional>
#include <vector>

namespace qm {

class AppServices;
class VolumeProvider;

struct DiscPlace {
    /// The choice that leaves the search for a disc to every disc drive.
    static const QString kAnyDrive; // "Any CD-ROM drive"

    enum class Kind { AnyDrive, Drive, DataFolder };
    Kind kind = Kind::AnyDrive;
    QString path; ///< the drive's root or the data folder, ending with '/'; empty for AnyDrive
    /// What the disc box shows: "Any CD-ROM drive" or the path.
    QString Text() const;
    bool operator==(const DiscPlace&) const = default;
};

/// The data folder a place names: the folder itself, or the "info_dat" folder of a drive's
/// root; empty for "Any CD-ROM drive", whose folder is known only once a drive holds the disc.
QString dataFolderOf(const DiscPlace& place);

/// Whether `folder` holds the data of disc 1 or 2.
bool holdsDiscData(const QString& folder, int disc);

/// The place of `disc` (1 or 2) kept in the settings now: its data folder when one is set,
/// else its drive, else "Any CD-ROM drive".
DiscPlace readDiscPlace(const AppServices& app, int disc);
/// Keeps `place` as the place of `disc`: the drive or the data folder is written and the other
/// deleted; "Any CD-ROM drive" deletes both. Answers the keys the settings file did not take.
/// `chosen`: the reader chose the place (else it is the place the program shows anyway).
std::vector<SettingKey> writeDiscPlace(AppServices& app, int disc, const DiscPlace& place,
                                       bool chosen = true);

class DiscPlaces {
public:
    /// Both must outlive this object.
    DiscPlaces(const AppServices& app, const VolumeProvider& volumes);

    /// "Any CD-ROM drive" first, then each mounted volume holding the disc and `current` (the
    /// reader's choice stays offered while its volume is not mounted), by path.
    std::vector<DiscPlace> Offered(int disc, const DiscPlace& current) const;
    /// The place a folder the reader chose stands for: a disc drive holding the disc, or the
    /// data folder it is or holds; nothing when it holds no data of the disc.
    std::optional<DiscPlace> Check(int disc, const QString& folder) const;
    /// The data folder where `disc` is found with `place` now, without waiting for a disc.
    std::optional<QString> FoundIn(int disc, const DiscPlace& place) const;

private:
    QString Label(int disc) const;
    bool IsDiscInDrive(int disc, const QString& root) const;

    const AppServices& app_;
    const VolumeProvider& volumes_;
};

} // namespace qm
