#pragma once

// The connection manager: owns the connection library, keeps the connection state and tells
// registered windows when it changes ("QMWM:CCloud:StateChange", wParam = the new state),
// connects and disconnects, runs the ISP set-up and checks the download folder.
//
// States: 0 not yet computed, 1 offline, 2 online and idle, 3 online with a request running.
// Failures are shown once through CloudUi where they happen; nothing is thrown to callers
// except by EnableOnline and DisableOnline, which are not supported. Everything runs on the
// user-interface thread; the broadcast is posted.

#include "online/ConnectionLibrary.h"
#include "online/DownloadedContent.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QObject;
class CReference;

namespace qm {
class CDownloadToken;
class CloudUi;
struct DownloadContext;
class DownloadProgressSource;
class ProfileFile;
class StopWindow;
} // namespace qm

/// Raised by the operations the manager does not support.
class CNotSupportedException : public std::logic_error {
public:
    CNotSupportedException()
        : std::logic_error("not supported")
    {
    }
};

class CCloud {
public:
    using LibraryFactory = std::function<std::unique_ptr<qm::ConnectionLibrary>()>;

    enum State : int { kNotComputed = 0, kOffline = 1, kOnlineIdle = 2, kOnlineBusy = 3 };

    /// `settings` and `ui` outlive the manager; `makeLibrary` creates the library object at
    /// Initialize (null when memory runs out).
    CCloud(qm::ProfileFile& settings, qm::CloudUi& ui, LibraryFactory makeLibrary);
    /// Offers to disconnect a connection the program made, then deletes the library object.
    ~CCloud();
    CCloud(const CCloud&) = delete;
    CCloud& operator=(const CCloud&) = delete;

    /// The id of "QMWM:CCloud:StateChange".
    static int StateChangeMessage();

    /// Start-up set-up: 1 ready, 2 online use not available. Start-up goes on after either.
    int Initialize();

    bool IsAvailable() const { return m_pTrueIp != nullptr; }
    bool IsOnline();
    bool IsBusy() const { return m_State == kOnlineBusy; }
    bool IsIspOffline() const { return m_IspOffline; }
    bool IsConnectedOutside() const { return m_ConnectedOutside; }
    bool IsIspConfigured() const { return m_IspConfigured; }
    bool IsDisabled() const;
    qm::ConnectionLibrary* GetTrueIp() const { return m_pTrueIp.get(); }
    /// How the manager asks the reader (its stop windows among others).
    qm::CloudUi& GetUi() const { return ui_; }
    int GetState() const { return m_State; }

    /// Computes the state; sets (and broadcasts) it when it changed; returns it.
    int RefreshState();
    /// Registers `window` for the broadcast (computing the state first when it is 0) and
    /// returns the state. A window destroyed later is skipped.
    int RegisterWindow(QObject* window);
    /// Connects (Online menu, downloads); returns whether online afterwards.
    bool Connect();
    void Disconnect();
    /// The ISP set-up of the online configuration dialog.
    void ConfigureIsp();
    [[noreturn]] void EnableOnline();
    [[noreturn]] void DisableOnline();

    /// True when `path` (less one trailing separator) names an existing folder.
    static bool DirectoryExists(QString path);
    /// Sets [Online] "Download" to the program folder's "download/" folder, creates it when
    /// missing, and returns whether it exists afterwards.
    bool CreateDefaultDownloadDir(const QString& programDir);

    /// The folder the program runs from, ending with '/': the default download folder lies
    /// under it.
    void SetProgramDir(const QString& folder) { programDir_ = folder; }
    /// [Online] "Download", else the program folder's "download/"; always ending with '/'.
    QString GetDownloadDir() const;

    // ---- Requests to the online site (CloudDownloads.cpp) ----
    // Each runs under a stop window (the caller's, or one made for the operation), shows at
    // most one message and answers false after any failure, cancel or refusal. While one runs,
    // the stop window pumps messages; a second request asked for meanwhile is refused.

    /// Fetches the update list and puts it in place as "online.upd" of the download folder.
    bool RequestUpdatesFile(qm::StopWindow* stop);
    /// Fetches `objectName` into the download folder. With `updateFirst`, an update check runs
    /// first (in the same stop window) unless one succeeded in this run. `progress` (may be
    /// null) supplies the texts and the bar of a download of several files. The file takes its
    /// name only once whole and readable (DownloadedContent.h); a damaged one is dropped and
    /// the reader may try again.
    bool DownloadFile(qm::StopWindow* stop, const QString& objectName, const QString& displayName,
                      const qm::DownloadProgressSource* progress, bool updateFirst);
    /// Fetches the file of an online item, records its name and sends "QM:ARTICLE DOWNLOADED"
    /// (wParam = its RIN) to the main window and every window under it.
    bool DownloadOnlineItem(const CReference& item);
    /// Opens an http or https address in the browser; any other address is refused with a
    /// message and nothing opens.
    bool LaunchBrowser(const QString& url);

    /// The id of "QM:ARTICLE DOWNLOADED".
    static int ArticleDownloadedMessage();
    /// The id of "QM:ARTICLE REMOVED" (wParam = the item's RIN): its downloaded file is gone.
    static int ArticleRemovedMessage();
    /// How a downloaded article record is checked before it takes its name.
    void SetArticleCheck(qm::ArticleFileCheck check) { articleCheck_ = std::move(check); }

    // ---- Download folder (CloudFolders.cpp) ----

    /// The configuration dialog; moves the downloaded files when the folder changes.
    void ConfigureOnline();
    /// Deletes this run's downloads or every downloaded file of the folder, as the reader picks,
    /// and the partial files of downloads an earlier run left unfinished.
    void DeleteDownloadedFiles();
    /// Removes the partial files of downloads cut off in an earlier run (a killed reader leaves
    /// them); at start-up and with Delete Downloaded Files.
    void RemovePartialDownloads();
    /// Deletes the downloaded file of an online item that proved damaged and sends
    /// "QM:ARTICLE REMOVED" to the main window and every window under it, so that the lists
    /// mark the item as not downloaded at once. False when there was no file to delete.
    bool RemoveDamagedDownload(const CReference& item);

    // Kept for the update check and the downloads.
    int m_BusyCount = 0;
    bool m_Updated = false;
    bool m_Identified = false;
    QStringList m_DownloadedFiles;

private:
    enum class WaitOutcome { Ended, Cancelled, Retry, Failed };
    struct WaitTexts;

    bool RequestUpdatesFileIn(qm::StopWindow* stop);
    bool DownloadFileIn(qm::StopWindow* stop, const QString& objectName, const QString& displayName,
                        const qm::DownloadProgressSource* progress, bool updateFirst);
    bool CheckFolder(const QString& folderMessage);
    qm::DownloadContext MakeDownloadContext();
    /// The connection check: the ISP's own dialler not connected (with its message), then the
    /// offer to connect.
    bool CheckConnection();
    bool IspDiallerBlocks();
    bool EnsureConnected();
    WaitOutcome WaitForRequest(qm::CDownloadToken& token, qm::StopWindow& stop,
                               const WaitTexts& texts);
    void EndBusy();
    /// Empties the frame's status line, which may still tell of an earlier download.
    void ClearFrameStatus();
    /// Whether the update list that arrived is a list; a damaged one is deleted.
    bool UpdateListArrivedWhole();
    bool PutUpdateListInPlace();
    /// After a transfer ended: the object checked and renamed from its partial name to its
    /// own (Ended), or found damaged, deleted and the reader asked whether to try again
    /// (Retry or Failed).
    WaitOutcome PlaceDownload(const QString& objectName, const QString& displayName);
    /// Renames `from` over `to` in one step; false after saying why.
    bool RenameOver(const QString& from, const QString& to);
    void SendToMainWindowTree(int message, qintptr wParam);

    int ComputeState();
    void SetState(int state);
    bool RunIspSetUp();
    void ShowIspDiallerMessage();
    void ShowInitializationFailure(long code);
    QString InstallationIdentifier();

    qm::ProfileFile& settings_;
    qm::CloudUi& ui_;
    LibraryFactory makeLibrary_;
    std::unique_ptr<qm::ConnectionLibrary> m_pTrueIp;
    bool m_ConnectedOutside = false;
    bool m_IspOffline = false;
    bool m_IspDialler = false;
    bool m_Connected = false;
    bool m_IspConfigured = false;
    std::vector<QPointer<QObject>> m_Windows;
    int m_State = kNotComputed;
    QString programDir_;
    qm::ArticleFileCheck articleCheck_;
    bool requestRunning_ = false; ///< an operation of CloudDownloads.cpp is under way
};
