/*
 * Turns a kind of data and a disc number into a folder. LocateDataPath tries a configured folder,
 * then an installed copy, then the disc itself through findDisc, which checks one configured place
 * or scans the drives. Both searches can ask the reader for the disc and bracket the wait with
 * QMM_DISCWAIT messages to the main window. The drive list and the drive last found for each disc
 * are kept between calls, but a remembered drive is checked again before scanDrives uses it.
 */
#include "shell/DataLocator.h"

#include "data/disc/DiscFile.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/PathResolver.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsKeys.h"
#include "platform/VolumeProvider.h"
#include "shell/DiscPrompt.h"
#include "shell/options/DiscPlaces.h"

namespace qm {

namespace {

namespace keys = qm::settings;

const QString kDataFolder = QStringLiteral("info_dat");
// Upper bound of the range check in LocateDataPath; a type added after this one is refused until
// the bound moves.
constexpr int kLastDataDirType = DATADIR_DISTANCE;

} // namespace

QString expectedDiscLabel(int disc, const QString& configured)
{
    if (!configured.isEmpty())
        return configured;
    // Any number other than 1 gets the label of disc 2; discLabel lets only 1 and 2 through.
    return (disc == 1 ? keys::kDefaultCD1Label : keys::kDefaultCD2Label).toString();
}

QString subfolder(const QString& folder, const QString& name)
{
    // Discs may spell their folders in another case, so an existing match wins. Otherwise the path
    // is built as named and nothing is created: "/media/cd" and "Photo" give "/media/cd/Photo/".
    // Both results end in a slash, so calls can be chained.
    if (const auto existing = resolvePathNoCase(folder, name))
        return withTrailingSlash(*existing);
    return withTrailingSlash(folder) + name + u'/';
}

DataLocator::DataLocator(const VolumeProvider& volumes, const ProfileFile& settings,
                         QString programDir, DiscPrompt& prompt, DiscWaitClock& clock)
    : volumes_(volumes)
    , settings_(settings)
    , programDir_(withTrailingSlash(programDir))
    , prompt_(prompt)
    , clock_(clock)
{
    // waitForConfigured looks into drives_ without listing the drives itself, so the list is
    // filled from the start.
    findDiscDrives();
}

void DataLocator::setCurrentMainWindow(std::function<QObject*()> getter)
{
    // The getter is kept, not a window, because the main window can change during a wait.
    currentMainWindow_ = std::move(getter);
}

QString DataLocator::setting(QStringView section, QStringView key) const
{
    return settings_.getString(section, key);
}

QString DataLocator::folderSetting(QStringView section, QStringView key) const
{
    return withTrailingSlash(setting(section, key));
}

std::optional<QString> DataLocator::discLabel(int disc) const
{
    if (disc != 1 && disc != 2)
        return std::nullopt;
    return expectedDiscLabel(
        disc, setting(keys::kSectionFiles, disc == 1 ? keys::kKeyCD1Label : keys::kKeyCD2Label));
}

QString DataLocator::installedDataDir(int disc) const
{
    if (disc != 1 && disc != 2)
        return {};
    const QString folder =
        folderSetting(keys::kSectionFiles, disc == 1 ? keys::kKeyDataDir : keys::kKeyCD2Dir);
    // A folder that does not hold the disc's data (mistyped, moved or removed) is no installed
    // copy: the disc is looked for instead, and the reader may choose its place in Options.
    if (folder.isEmpty() || !holdsDiscData(folder, disc))
        return {};
    return folder;
}

QString DataLocator::wizardsDir() const
{
    return folderSetting(keys::kSectionFiles, keys::kKeyWizards);
}

QString DataLocator::companionDir() const
{
    return folderSetting(keys::kSectionFiles, keys::kKeyChronicle);
}

const QStringList& DataLocator::findDiscDrives()
{
    drives_ = volumes_.discDriveRoots();
    return drives_;
}

std::optional<QString> DataLocator::driveOfDisc(int disc) const
{
    const auto it = discToDrive_.constFind(disc);
    if (it == discToDrive_.constEnd())
        return std::nullopt;
    return *it;
}

bool DataLocator::holdsDisc(const QString& root, const QString& label) const
{
    return volumeHoldsDisc(volumes_, root, label);
}

std::optional<QString> DataLocator::LocateDataPath(DataDirType type, int disc, bool prompt)
{
    const QString notSupported = QStringLiteral("An unsupported operation was attempted.");
    const auto label = discLabel(disc);
    if (!label) {
        prompt_.reportError(notSupported);
        return std::nullopt;
    }

    QString folder;
    if (type == DATADIR_WIZARDS)
        folder = wizardsDir();
    else if (type == DATADIR_COMPANION)
        folder = companionDir();
    // A configured wizard or companion folder is returned as it stands: no disc is looked for, and
    // the disc file calls at the end are not reached.
    if (!folder.isEmpty())
        return folder;

    // DATADIR_ROOT wants the root of the disc itself, which an installed data folder cannot
    // supply.
    if (type != DATADIR_ROOT)
        folder = installedDataDir(disc);
    if (folder.isEmpty()) {
        const auto root = findDisc(disc, *label, prompt);
        if (!root)
            return std::nullopt;
        folder = type == DATADIR_ROOT ? *root : subfolder(*root, kDataFolder);
    }
    // Taken before the switch below changes `folder`. For a root of "/media/cd/" it is the
    // info_dat folder beneath it; for other types `folder` already is the data folder.
    const QString dataRoot = type == DATADIR_ROOT ? subfolder(folder, kDataFolder) : folder;

    switch (type) {
    case DATADIR_MOVIES:
    case DATADIR_ANIMATIONS:
        folder = subfolder(folder, QStringLiteral("Movies"));
        break;
    case DATADIR_PHOTO:
        folder = subfolder(folder, QStringLiteral("Photo"));
        break;
    case DATADIR_SOUND:
        folder = subfolder(folder, QStringLiteral("Sound"));
        break;
    case DATADIR_COMPANION:
        folder = subfolder(folder, QStringLiteral("Chronicle"));
        break;
    case DATADIR_SIMS:
        folder = subfolder(folder, QStringLiteral("Sims"));
        break;
    // These files lie beside the program, so the folder found so far is replaced, though the disc
    // or its installed copy had to be found first.
    case DATADIR_RESOURCE:
        folder = subfolder(programDir_, QStringLiteral("Resource"));
        break;
    case DATADIR_WIZARDS:
        folder = subfolder(programDir_, QStringLiteral("Wizards"));
        break;
    default:
        // A type within the range that has no case above, such as DATADIR_DATA, keeps the folder
        // already found.
        if (type < 0 || type > kLastDataDirType) {
            prompt_.warn(QStringLiteral("Unknown DataDirType."));
            prompt_.reportError(notSupported);
            return std::nullopt;
        }
        break;
    }

    if (disc == 1)
        ResumeDiscFiles(dataRoot);
    else
        SuspendDiscFiles();
    return folder;
}

std::optional<QString> DataLocator::findDisc(int disc, const QString& label, bool prompt)
{
    QString location = setting(keys::kSectionFileLocations,
                               disc == 1 ? keys::kKeyCD1Location : keys::kKeyCD2Location);
    if (location.isEmpty()) {
        // The drive chosen in the Options dialog stands in for an empty configured location.
        location =
            setting(keys::kSectionProduct, disc == 1 ? keys::kKeyCD1Drive : keys::kKeyCD2Drive);
        if (location.compare(DiscPlace::kAnyDrive, Qt::CaseInsensitive) == 0)
            location.clear();
    }
    // Only an empty place, or the choice of any drive, leads to a scan. Once a place is named, no
    // other drive is tried.
    if (location.isEmpty())
        return scanDrives(disc, label, prompt);

    location = withTrailingSlash(location);
    if (holdsDisc(location, label))
        return location;
    if (!prompt)
        return std::nullopt;
    return waitForConfigured(disc, location, label);
}

QObject* DataLocator::notifyWait(int disc, bool prompt)
{
    // Returns null when no message was sent, which tells notifyDone to stay silent too.
    QObject* window = prompt && currentMainWindow_ ? currentMainWindow_() : nullptr;
    if (window)
        sendMessage(window, QMM_DISCWAIT, disc, 0);
    return window;
}

void DataLocator::notifyDone(QObject* notified, int disc, bool found)
{
    if (!notified || !currentMainWindow_)
        return;
    // The window is fetched anew because the one notified may be gone after the wait; `notified`
    // serves only as a flag and is not used as a target.
    if (QObject* window = currentMainWindow_())
        sendMessage(window, QMM_DISCWAIT, disc, found ? 1 : 0);
}

std::optional<QString> DataLocator::waitForConfigured(int disc, const QString& location,
                                                      const QString& label)
{
    QObject* notified = notifyWait(disc, true);
    // A drive letter ("E:") or the mount point of a disc drive is a drive; anything else is
    // named as a network folder, whole.
    const bool driveLetter = location.size() > 1 && location[1] == u':';
    QString text;
    // A location "E:/" is shown as "E:", while a mount point is shown whole.
    if (driveLetter || drives_.contains(location))
        text = QStringLiteral("Please insert disc %1 into drive %2")
                   .arg(disc)
                   .arg(driveLetter ? location.left(2) : location);
    else
        text =
            QStringLiteral("Please insert disc %1 into network drive %2").arg(disc).arg(location);

    std::optional<QString> found;
    while (!found && prompt_.askOkCancel(text)) {
        prompt_.setBusy(true);
        // Each OK buys one polling span: the place is checked at once, then every kPollIntervalMs
        // until the disc appears or kPollSpanMs has passed. After that the question returns, and
        // Cancel ends the search.
        const qint64 start = clock_.nowMs();
        bool present = holdsDisc(location, label);
        while (!present && clock_.nowMs() - start < kPollSpanMs) {
            clock_.pause(kPollIntervalMs);
            present = holdsDisc(location, label);
        }
        prompt_.setBusy(false);
        if (present)
            found = location;
    }
    // The window that stopped its work for the wait hears how it ended, as after a drive scan.
    notifyDone(notified, disc, found.has_value());
    return found;
}

std::optional<QString> DataLocator::scanDrives(int disc, const QString& label, bool prompt)
{
    if (const auto known = driveOfDisc(disc)) {
        if (holdsDisc(*known, label))
            return known;
        // Forgotten before the scan, so a scan that fails leaves no stale drive behind.
        discToDrive_.remove(disc);
    }
    // Sent before the first pass, so with prompting on the window gets both messages even when the
    // disc is found at once.
    QObject* notified = notifyWait(disc, prompt);
    std::optional<QString> found;
    for (;;) {
        // Mount points come and go with the discs, so the drives are listed again each time.
        for (const QString& root : findDiscDrives()) {
            if (holdsDisc(root, label)) {
                found = root;
                discToDrive_.insert(disc, root);
                break;
            }
        }
        // Without prompting there is a single pass. Otherwise OK leads to a pause of kScanPauseMs,
        // then to a fresh list and another pass.
        if (found || !prompt ||
            !prompt_.askOkCancel(QStringLiteral("Please insert Disc %1.").arg(disc)))
            break;
        prompt_.setBusy(true);
        clock_.pause(kScanPauseMs);
        prompt_.setBusy(false);
    }
    notifyDone(notified, disc, found.has_value());
    return found;
}

bool DataLocator::locateFirstDisc(const std::function<bool()>& optionsDialog)
{
    if (!installedDataDir(1).isEmpty())
        return true;
    // Settings are read again on each try, so a place changed in the Options dialog counts at
    // once. The loop ends when the disc is found, or when the dialog is missing or returns false.
    for (;;) {
        if (LocateDataPath(DATADIR_DATA, 1, true))
            return true;
        if (!optionsDialog || !optionsDialog())
            return false;
    }
}

} // namespace qm
