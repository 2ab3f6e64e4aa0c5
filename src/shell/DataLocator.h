#pragma once

// Finds the folders of the two discs' content.
//
// A request names a kind of folder (DataDirType) and a disc. The installed copy of the disc's
// data ("DataDir" or "CD2" of [Files]) is used first, when that folder holds the disc's data; then
// the configured location of the disc
// ("CD1"/"CD2" of [File Locations]); then every disc drive, recognised by its volume label.
// When asked to, the locator prompts the reader to insert the disc and waits for it, telling
// the current feature window before and after the wait (QMM_DISCWAIT). A successful lookup on
// disc 2 suspends the open disc files and one on disc 1 resumes them, so one drive can serve
// both discs. Every folder handed out ends with '/'.
//
// The application object owns one locator, hands it to references as their DataFolderLocator
// and forwards GetDiscDir, GetDiscLabel, FindCDROMDrives and LocateFirstDisc to it.
// User-interface thread only.

#include "data/reference/ReferenceServices.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QObject;

namespace qm {

class DiscPrompt;
class DiscWaitClock;
class ProfileFile;
class VolumeProvider;

class DataLocator final : public DataFolderLocator {
public:
    /// The expected volume labels when the settings name none.
    /// Milliseconds between two looks at a configured location, how long to keep looking
    /// after OK, and the pause after OK on "Please insert Disc %d.".
    static constexpr int kPollIntervalMs = 200;
    static constexpr int kPollSpanMs = 8000;
    static constexpr int kScanPauseMs = 3000;

    /// `programDir` ends with '/'. The references must outlive the locator. Lists the disc
    /// drives at once (FindCDROMDrives).
    DataLocator(const VolumeProvider& volumes, const ProfileFile& settings, QString programDir,
                DiscPrompt& prompt, DiscWaitClock& clock);

    /// The feature window told of disc waits (the frame's current main window), or null.
    void setCurrentMainWindow(std::function<QObject*()> getter);

    /// The folder of `type` on `disc` (1 or 2), prompting for the disc when `prompt` is set;
    /// empty when the disc is not found, the reader cancels, or the request is invalid (the
    /// reader has then been told).
    std::optional<QString> LocateDataPath(DataDirType type, int disc, bool prompt) override;
    /// The expected volume label of `disc`; empty for a disc number other than 1 or 2.
    std::optional<QString> discLabel(int disc) const;
    /// The installed copy of the disc's data ("DataDir" or "CD2" of [Files]) with its '/';
    /// empty when none is set or the folder set does not hold the disc's data.
    QString installedDataDir(int disc) const;
    QString wizardsDir() const;
    QString companionDir() const;

    /// Lists the mounted disc drives again and returns them.
    const QStringList& findDiscDrives();
    /// The drive where `disc` was last found, if it has not shown another label since.
    std::optional<QString> driveOfDisc(int disc) const;

    /// The start-up search for disc 1: true at once when "DataDir" names a folder holding disc
    /// 1's data; otherwise looks for the disc with prompting and, each time it is not found,
    /// runs `optionsDialog` (true for OK: look again; false for Cancel: give up).
    bool locateFirstDisc(const std::function<bool()>& optionsDialog);

private:
    QString setting(QStringView section, QStringView key) const;
    QString folderSetting(QStringView section, QStringView key) const;
    bool holdsDisc(const QString& root, const QString& label) const;
    std::optional<QString> findDisc(int disc, const QString& label, bool prompt);
    std::optional<QString> waitForConfigured(int disc, const QString& location,
                                             const QString& label);
    std::optional<QString> scanDrives(int disc, const QString& label, bool prompt);
    QObject* notifyWait(int disc, bool prompt);
    void notifyDone(QObject* notified, int disc, bool found);

    const VolumeProvider& volumes_;
    const ProfileFile& settings_;
    QString programDir_;
    DiscPrompt& prompt_;
    DiscWaitClock& clock_;
    std::function<QObject*()> currentMainWindow_;
    QStringList drives_;
    QMap<int, QString> discToDrive_;
};

/// The volume label disc 1 or 2 is expected to carry: `configured` ("CD1Label" or "CD2Label"
/// of [Files]) when it is set, else the disc's own label.
QString expectedDiscLabel(int disc, const QString& configured);

/// `folder` + `name` + '/', using the existing spelling of `name` when the folder holds it in
/// another case (disc file systems are often upper case).
QString subfolder(const QString& folder, const QString& name);

} // namespace qm
