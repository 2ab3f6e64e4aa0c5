#pragma once

// The one door through which feature code reaches the application's shared objects: settings,
// data folders, screen metrics, the frame and the engines. The application object implements it;
// tests install a fake. Feature windows never include the shell.

#include "platform/ProfileFile.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

class QWidget;
class CQMMainWin;
class CSearchEngineSet;
class CThumbnailFactory;
class CReferenceFactory;
class CDictionarySearchEngine;
class CStickyRecordSet;
class CQMDatabase;
class CCloud;

namespace qm {

class AppServices {
public:
    virtual ~AppServices() = default;

    // Settings file. Sections, keys and defaults are named in platform/SettingsKeys.h.
    virtual QString GetProfileValue(QStringView section, QStringView key,
                                    const QString& def = {}) const = 0;
    /// std::nullopt deletes the key.
    virtual bool WriteProfileValue(QStringView section, QStringView key,
                                   std::optional<QString> value) = 0;
    virtual int GetProfileInt(QStringView section, QStringView key, int def) const = 0;
    virtual bool WriteProfileInt(QStringView section, QStringView key, int value) = 0;
    /// Keys of one section that change together, each with its value (std::nullopt deletes).
    using ProfileChanges = std::vector<ProfileFile::Change>;
    /// Writes the changes in one write of the settings file.
    virtual bool WriteProfileValues(QStringView section, const ProfileChanges& changes) = 0;
    /// Writes values that change nothing the reader chose: what the program takes anyway
    /// while the file does not hold them (a default, the window's place as it opened), or what
    /// the program did on its own. Their failed write is no loss of the reader's: it is
    /// neither told nor named at the exit.
    virtual bool WriteUnchosenProfileValues(QStringView section, const ProfileChanges& changes)
    {
        return WriteProfileValues(section, changes);
    }
    /// One key, `chosen` by the reader (WriteProfileValue) or not (WriteUnchosenProfileValues).
    bool WriteProfileValueAs(QStringView section, QStringView key, std::optional<QString> value,
                             bool chosen)
    {
        if (chosen)
            return WriteProfileValue(section, key, std::move(value));
        return WriteUnchosenProfileValues(section, {{key.toString(), std::move(value)}});
    }

    /// Resolves the folder of data type `type` (0 to 14) on disc 1 or 2, prompting for the disc
    /// when `prompt` is set. The folder ends with a separator. False when it was not found.
    virtual bool LocateDataPath(QString& folder, int type, int disc, bool prompt) = 0;
    /// Folder of the program, with a trailing separator.
    virtual QString GetProgramDir() const = 0;
    /// The reader's own folder, with a trailing separator: where its notes (by default), its
    /// downloads (by default), the content database and the discs' item lists are kept. The
    /// program's folder, unless that is not writable (an installed program).
    virtual QString GetUserDataDir() const { return GetProgramDir(); }

    /// Screen class 0, 1 or 2 and the screen size in pixels, fixed at start-up.
    virtual int GetScreenClass() const = 0;
    virtual int GetScreenWidth() const = 0;
    virtual int GetScreenHeight() const = 0;

    /// The frame window, or null before it exists. Private messages for the frame go to it.
    virtual QWidget* GetBaseWindow() const = 0;
    /// Makes the feature window `featureId` current (creating it first); true when it switched.
    virtual bool ShowMainWin(int featureId) = 0;
    /// The feature window on show, or null.
    virtual CQMMainWin* GetCurrentMainWin() const = 0;

    // Shared engines and stores; each is null while the application has none.
    virtual CSearchEngineSet* GetSearchEngine() const = 0;
    virtual CThumbnailFactory* GetThumbnailFactory() const = 0;
    virtual CReferenceFactory* GetReferenceFactory() const = 0;
    virtual CDictionarySearchEngine* GetDictionaryEngine() const = 0;
    virtual CStickyRecordSet* GetStickyNotes() const = 0;
    virtual CQMDatabase* GetDatabase() const = 0;
    virtual CCloud* GetCloud() const = 0;

    /// Interface sounds by resource id; false (or 0) when there is no sound table.
    virtual bool PlaySound(int soundId, bool loop) = 0;
    virtual int StopSound(int unused = 0) = 0;

    /// F1 and the help commands act only while help is enabled.
    virtual bool IsContextHelpEnabled() const = 0;
    virtual void EnableContextHelp() = 0;
    virtual void DisableContextHelp() = 0;
};

/// The services of the running application; null until one is installed.
AppServices* appServices();
/// Installs `services` (the application object, or a test fake); null removes it.
void setAppServices(AppServices* services);

/// The file `name` in the sticky-note folder (setting "SNL", the program's folder when it is
/// empty), worked out afresh at each call; empty while there are no services.
QString stickyNoteFilePath(const QString& name);

} // namespace qm
