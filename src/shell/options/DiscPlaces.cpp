/*
 * Translates between the settings that say where a disc is, the places a reader can choose and the
 * folders that hold the data. A place is a drive, a data folder or any drive. Check decides which
 * kind a folder is, Offered builds its list from Check, and FoundIn tests a place again each time
 * it is asked. Drives are recognised by their volume label, data folders by the disc's index file.
 */
#include "shell/options/DiscPlaces.h"

#include "platform/PathResolver.h"
#include "platform/SettingsKeys.h"
#include "platform/VolumeProvider.h"
#include "shell/DataLocator.h"
#include "ui/AppServices.h"

#include <QFileInfo>
#include <algorithm>

namespace qm {

namespace keys = settings;

const QString DiscPlace::kAnyDrive = QStringLiteral("Any CD-ROM drive");

namespace {

const QString kDataFolderName = QStringLiteral("info_dat");

// Drive and data folder are separate settings, kept in different sections; any number other than 1
// means disc 2.
QStringView driveKey(int disc)
{
    return disc == 1 ? keys::kKeyCD1Drive : keys::kKeyCD2Drive;
}

QStringView dataFolderKey(int disc)
{
    return disc == 1 ? keys::kKeyDataDir : keys::kKeyCD2Dir;
}

} // namespace

QString DiscPlace::Text() const
{
    return kind == Kind::AnyDrive ? kAnyDrive : path;
}

// Any drive gives an empty string, as its folder is known only after the search in FoundIn.
QString dataFolderOf(const DiscPlace& place)
{
    switch (place.kind) {
    case DiscPlace::Kind::DataFolder:
        return place.path;
    case DiscPlace::Kind::Drive:
        return subfolder(place.path, kDataFolderName);
    case DiscPlace::Kind::AnyDrive:
        break;
    }
    return {};
}

// One file stands for the whole disc: for disc 2 it is CompressedMedia2.idx, matched in any letter
// case. A folder of that name does not count.
bool holdsDiscData(const QString& folder, int disc)
{
    const QString store = QStringLiteral("CompressedMedia%1.idx").arg(disc);
    const auto found = resolvePathNoCase(folder, store);
    return found && QFileInfo(*found).isFile();
}

// A data folder wins over a drive when both are set. An empty drive setting and the any-drive
// text, in any letter case, both mean any drive.
DiscPlace readDiscPlace(const AppServices& app, int disc)
{
    const QString folder = app.GetProfileValue(keys::kSectionFiles, dataFolderKey(disc));
    if (!folder.isEmpty())
        return {DiscPlace::Kind::DataFolder, withTrailingSlash(folder)};
    const QString drive = app.GetProfileValue(keys::kSectionProduct, driveKey(disc));
    if (!drive.isEmpty() && drive.compare(DiscPlace::kAnyDrive, Qt::CaseInsensitive) != 0)
        return {DiscPlace::Kind::Drive, withTrailingSlash(drive)};
    return {};
}

// Writes both settings each time, passing no value for the one that does not fit the place; a data
// folder left from before would win over a new drive in readDiscPlace. The second is tried even if
// the first fails, and the result names each failed one.
std::vector<SettingKey> writeDiscPlace(AppServices& app, int disc, const DiscPlace& place,
                                       bool chosen)
{
    const auto valueFor = [&place](DiscPlace::Kind kind) -> std::optional<QString> {
        if (place.kind != kind)
            return std::nullopt;
        return place.path;
    };
    std::vector<SettingKey> lost;
    const auto write = [&](QStringView section, QStringView key, DiscPlace::Kind kind) {
        if (!app.WriteProfileValueAs(section, key, valueFor(kind), chosen))
            lost.push_back({section.toString(), key.toString()});
    };
    write(keys::kSectionProduct, driveKey(disc), DiscPlace::Kind::Drive);
    write(keys::kSectionFiles, dataFolderKey(disc), DiscPlace::Kind::DataFolder);
    return lost;
}

DiscPlaces::DiscPlaces(const AppServices& app, const VolumeProvider& volumes)
    : app_(app)
    , volumes_(volumes)
{
}

QString DiscPlaces::Label(int disc) const
{
    return expectedDiscLabel(
        disc, app_.GetProfileValue(keys::kSectionFiles,
                                   disc == 1 ? keys::kKeyCD1Label : keys::kKeyCD2Label));
}

bool DiscPlaces::IsDiscInDrive(int disc, const QString& root) const
{
    return volumeHoldsDisc(volumes_, root, Label(disc));
}

std::vector<DiscPlace> DiscPlaces::Offered(int disc, const DiscPlace& current) const
{
    std::vector<DiscPlace> places;
    for (const QString& root : volumes_.mountedRoots()) {
        if (const auto place = Check(disc, root))
            places.push_back(*place);
    }
    // The current place is offered even when the disc is not there now, so that opening the dialog
    // does not drop it.
    if (current.kind != DiscPlace::Kind::AnyDrive)
        places.push_back(current);
    // Sorting by path brings equal places together, which std::unique needs to remove them. Any
    // drive is inserted only afterwards, so it stays first.
    std::sort(places.begin(), places.end(),
              [](const DiscPlace& a, const DiscPlace& b) { return a.path < b.path; });
    places.erase(std::unique(places.begin(), places.end()), places.end());
    places.insert(places.begin(), DiscPlace{});
    return places;
}

// Tries the label first, so a disc's root becomes a drive although it contains a data folder too.
// Next comes the folder itself, then an "info_dat" folder inside it.
std::optional<DiscPlace> DiscPlaces::Check(int disc, const QString& folder) const
{
    if (folder.isEmpty())
        return std::nullopt;
    const QString chosen = withTrailingSlash(folder);
    if (IsDiscInDrive(disc, chosen))
        return DiscPlace{DiscPlace::Kind::Drive, chosen};
    if (holdsDiscData(chosen, disc))
        return DiscPlace{DiscPlace::Kind::DataFolder, chosen};
    const QString inner = subfolder(chosen, kDataFolderName);
    if (holdsDiscData(inner, disc))
        return DiscPlace{DiscPlace::Kind::DataFolder, inner};
    return std::nullopt;
}

std::optional<QString> DiscPlaces::FoundIn(int disc, const DiscPlace& place) const
{
    switch (place.kind) {
    case DiscPlace::Kind::DataFolder:
        if (holdsDiscData(place.path, disc))
            return place.path;
        return std::nullopt;
    case DiscPlace::Kind::Drive:
        if (IsDiscInDrive(disc, place.path))
            return dataFolderOf(place);
        return std::nullopt;
    case DiscPlace::Kind::AnyDrive:
        // Searches the disc drives alone, not every mounted volume as Offered does; the first with
        // the right label wins.
        for (const QString& root : volumes_.discDriveRoots()) {
            if (IsDiscInDrive(disc, root))
                return subfolder(root, kDataFolderName);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace qm
