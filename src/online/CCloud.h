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

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QObject;

namespace qm {
class CloudUi;
class ProfileFile;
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

    // Kept for the update check and the downloads.
    int m_BusyCount = 0;
    bool m_Updated = false;
    bool m_Identified = false;
    QStringList m_DownloadedFiles;

private:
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
};
