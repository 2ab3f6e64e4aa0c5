#pragma once

// The application object: checks the machine, sets up the settings file, the palettes and the
// resource bundle of the screen class, finds disc 1, builds the engines and stores every feature
// shares, runs the start menu, creates the frame, drives idle work and deletes everything in a
// fixed order at exit. Feature code reaches it only through qm::AppServices.

#include "shell/AppParts.h"
#include "shell/ShellHost.h"
#include "shell/options/SettingNames.h"
#include "ui/AppServices.h"
#include "ui/ProgramTitle.h"
#include "ui/UiKit.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class CBaseWindow;

namespace qm {
class DataFolderLocator;
class ProfileFile;
class SingleInstance;
} // namespace qm

class CQMApp : public QObject, public qm::AppServices, public qm::UiKitHost {
    Q_OBJECT
public:
    /// The smallest free space on the program's file system that start-up accepts.
    static constexpr qint64 kMinFreeBytes = 8000000;
    /// The idle stages: not armed, giving feature windows idle calls, resting.
    enum IdleStage { kIdleNotArmed = 0, kIdleRunning = 1, kIdleResting = 2 };

    struct Options {
        QString programFile;  ///< the program file; the settings file and folder derive from it
        QString settingsFile; ///< overrides the settings file beside the program
        bool startMinimized = false; ///< the program was started minimised
        bool singleInstance = true;
        /// Runs once the frame is up, before the start menu's choice opens in it, so that the
        /// choice is what shows (the developer's "--article" option opens its article here).
        std::function<void(QWidget* frame)> beforeChoice;
    };

    /// `parts` null uses the program's own (ProgramParts); `host` null uses the desktop.
    CQMApp(Options options, std::unique_ptr<qm::ShellHost> host = nullptr,
           std::unique_ptr<qm::AppParts> parts = nullptr);
    ~CQMApp() override;

    /// Start-up; false when it stopped (a check failed, Exit was chosen, a part failed).
    bool InitInstance();
    /// One idle pass; true asks for another.
    bool OnIdle(int count);
    /// Shutdown: runs queued messages and deletes everything in order. Runs once.
    int ExitInstance();
    /// Deletes leftover swap files of the keyword engine from its temporary folder.
    void RemoveSwapFiles();

    int GetIdleStage() const { return idleStage_; }
    int GetIdleCounter() const { return idleCounter_; }
    /// The exit code start-up asked for (Exit on the start menu ends with 0).
    int GetExitCode() const { return exitCode_; }
    bool IsAutomationBusAvailable() const { return automationBus_; }
    CBaseWindow* GetFrame() const;
    /// The settings file; null until start-up has set it up.
    qm::ProfileFile* GetProfileFile() const { return profile_.get(); }
    qm::ShellHost& GetHost() const { return *host_; }
    /// Brings the frame (or the start menu) to the front, restoring it when minimised.
    void BringToFront();
    /// The program's last step: the reader's place stays taken until its process has ended.
    void KeepPlaceUntilProcessEnds();

    // qm::AppServices
    QString GetProfileValue(QStringView section, QStringView key,
                            const QString& def = {}) const override;
    bool WriteProfileValue(QStringView section, QStringView key,
                           std::optional<QString> value) override;
    int GetProfileInt(QStringView section, QStringView key, int def) const override;
    bool WriteProfileInt(QStringView section, QStringView key, int value) override;
    bool WriteProfileValues(QStringView section, const ProfileChanges& changes) override;
    bool WriteUnchosenProfileValues(QStringView section, const ProfileChanges& changes) override;
    bool LocateDataPath(QString& folder, int type, int disc, bool prompt) override;
    QString GetProgramDir() const override;
    QString GetUserDataDir() const override { return userDataDir_; }
    int GetScreenClass() const override { return screenClass_; }
    int GetScreenWidth() const override { return screenWidth_; }
    int GetScreenHeight() const override { return screenHeight_; }
    QWidget* GetBaseWindow() const override;
    bool ShowMainWin(int featureId) override;
    CQMMainWin* GetCurrentMainWin() const override;
    CSearchEngineSet* GetSearchEngine() const override;
    CThumbnailFactory* GetThumbnailFactory() const override;
    CReferenceFactory* GetReferenceFactory() const override;
    CDictionarySearchEngine* GetDictionaryEngine() const override;
    CStickyRecordSet* GetStickyNotes() const override;
    CQMDatabase* GetDatabase() const override;
    CCloud* GetCloud() const override;
    bool PlaySound(int soundId, bool loop) override;
    int StopSound(int unused = 0) override;
    bool IsContextHelpEnabled() const override { return helpEnabled_; }
    void EnableContextHelp() override { helpEnabled_ = true; }
    void DisableContextHelp() override { helpEnabled_ = false; }

    // qm::UiKitHost: bitmaps from the resource bundles, colours of the application palette.
    QByteArray bitmapData(qm::ResourceModule module, int id) override;
    QColor paletteColor(int index) override;
    QColor secondPaletteColor(int index) override;
    QWidget* mainWindow() override;
    void showMessage(const QString& text) override;
    void showErrorMessage(const QString& text) override;
    void showWarningMessage(const QString& text) override;
    int screenClass() override { return screenClass_; }
    void idle(int count) override { OnIdle(count); }
    void retractToolPalette() override;
    bool showActivity() override;

    /// The download folder: "Download" of "Online", else the program folder + "download/".
    QString GetDownloadDir() const;
    void SetDownloadDir(const QString& folder);

    /// Every event of the program passes here first once it runs: the start menu's filter,
    /// then F1. True when the event was swallowed.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool RunStartUp();
    void CheckMachine();
    void SetUpSettings();
    void LoadScreenResources();
    qm::StartChoice CreateEnginesAndWaitForChoice();
    void OpenFrame(const qm::StartChoice& choice);
    void Stop(const QString& message, bool warning = false);
    void StopTakingHandOvers();
    /// Writes settings; `chosen`: changes of the reader's, whose loss the reader is told of.
    bool WriteSettings(QStringView section, const ProfileChanges& changes, bool chosen);
    void RunIdle();
    void ArmIdle();

    Options options_;
    QString userDataDir_;
    std::unique_ptr<qm::ShellHost> host_;
    std::unique_ptr<qm::AppParts> parts_;
    std::unique_ptr<qm::ProfileFile> profile_;
    qm::LostSettings lostSettings_; ///< named at the exit
    std::unique_ptr<qm::SingleInstance> instance_;
    std::unique_ptr<qm::DataFolderLocator> folders_;

    // Owned shared objects.
    std::unique_ptr<qm::ThumbnailPart> thumbnails_;
    std::unique_ptr<qm::ReferenceFactoryPart> referenceFactory_;
    std::unique_ptr<qm::SearchPart> search_;
    std::unique_ptr<qm::DictionaryPart> dictionary_;
    std::unique_ptr<qm::StickyNotesPart> stickyNotes_;
    std::unique_ptr<qm::SoundTablePart> sounds_;
    std::unique_ptr<qm::DatabasePart> database_;
    std::unique_ptr<qm::CloudPart> cloud_;
    std::unique_ptr<CBaseWindow> frame_;

    bool helpEnabled_ = false;
    bool helpQueued_ = false;
    bool automationBus_ = false;
    bool automationRegistered_ = false;
    bool moviePlayerStarted_ = false;
    bool resourceBundleLoaded_ = false;
    bool exited_ = false;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    int screenClass_ = 0;
    int exitCode_ = 0;
    int idleStage_ = kIdleNotArmed;
    int idleCounter_ = 0;
    QTimer idleTimer_;
    qm::UntitledWindowFilter untitledWindows_;
};
