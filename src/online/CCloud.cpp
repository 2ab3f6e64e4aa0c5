/*
 * Tracks whether the program is online and leads the reader through connecting, disconnecting and
 * provider set-up. Initialize comes first: it stores the library object only when the result is
 * ready, and a null m_pTrueIp makes Connect and Disconnect return early. ComputeState turns the
 * library's answer into the connection flags and a state number, and SetState stores the number
 * and posts it to the registered windows. Connect, Disconnect and ConfigureIsp refresh the state
 * before they decide by the flags, because a connection can begin or end outside the program.
 */
#include "online/CCloud.h"

#include "online/CloudUi.h"
#include "online/StatusTexts.h"
#include "online/TrueIpCodes.h"
#include "platform/Message.h"
#include "platform/ProfileFile.h"
#include "platform/RegisteredMessages.h"
#include "platform/SettingsKeys.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QUuid>

using namespace qm::trueip;
using namespace qm::settings;

namespace {

/// The installation's identifier, made once and kept in the settings. It answers the online
/// host's challenge and is never written anywhere else.
constexpr QStringView kKeyInstallationId = u"InstallationId";

const QString kIspNotConnectedText = QStringLiteral(
    "Your Internet Service Provider is not connected. To connect, exit Quillmark and start your "
    "Internet Service Provider. Open Quillmark, and retry this operation.");
const QString kIspCannotDisconnect = QStringLiteral(
    "The Internet Service Provider that you are configured for cannot be disconnected by "
    "Quillmark.  To disconnect you must use software provided by your Internet Service "
    "Provider.");
const QString kRestartNeeded = QStringLiteral(
    "A problem has occurred initializing your Internet service provider.  Online services will "
    "be disabled until Windows is restarted.");

// The code fills %1 and its status text %2; the text goes in last, so a percent sign in it is not
// taken for a marker.
QString withCode(const char* format, long code)
{
    return QString::fromLatin1(format).arg(code).arg(qm::GetTrueIpStatusText(code));
}

bool needsRestart(long code)
{
    return code == kUnknownError || code == kUnknownErrorAlt;
}

} // namespace

CCloud::CCloud(qm::ProfileFile& settings, qm::CloudUi& ui, LibraryFactory makeLibrary)
    : settings_(settings)
    , ui_(ui)
    , makeLibrary_(std::move(makeLibrary))
{
}

CCloud::~CCloud()
{
    if (!m_pTrueIp)
        return;
    // The question below rests on flags, so they are brought up to date first.
    RefreshState();
    if (m_Connected && !m_ConnectedOutside &&
        ui_.AskYesNo(QStringLiteral(
            "You are currently connected online.  Do you want to disconnect now?"))) {
        const long code = m_pTrueIp->Disconnect();
        if (code == kSuccess)
            SetState(kOffline);
        else if (code == kNotSupported)
            ui_.ShowMessage(kIspCannotDisconnect);
    }
}

int CCloud::StateChangeMessage()
{
    static const int id = qm::RegisterMessage(QStringLiteral("QMWM:CCloud:StateChange"));
    return id;
}

bool CCloud::IsDisabled() const
{
    return settings_.getInt(kSectionOnline, kKeyOnlineDisable, kDefaultOnlineDisable) != 0;
}

int CCloud::Initialize()
{
    constexpr int kReady = 1;
    constexpr int kNotAvailable = 2;
    m_IspConfigured = false;
    RemovePartialDownloads();
    int result = kNotAvailable;
    std::unique_ptr<qm::ConnectionLibrary> library;
    // The lambda lets each failure leave early while the code after it still runs, so the state is
    // computed on either result. The library stays in the local variable until the result is
    // ready; otherwise it is destroyed on return.
    [&] {
        if (IsDisabled())
            return;
        const QString realm =
            settings_.getString(kSectionOnline, kKeyRealm, kDefaultRealm.toString());
        const QString host = settings_.getString(kSectionOnline, kKeyHost, kDefaultHost.toString());
        if (realm.isEmpty() || host.isEmpty()) {
            ui_.ShowMessage(QStringLiteral("Online configuration has been corrupted.  Online "
                                           "services will not be available."));
            return;
        }
        try {
            library = makeLibrary_ ? makeLibrary_() : nullptr;
        } catch (const std::bad_alloc&) {
            library.reset();
        }
        if (!library) {
            ui_.ShowMessage(QStringLiteral("Online initialization failure: insufficient memory."));
            return;
        }
        const QString id = InstallationIdentifier();
        long code = library->SetAuthorizationInfo({id, id, realm, host});
        if (code != kSuccess) {
            ShowInitializationFailure(code);
            return;
        }
        code = library->Initialize();
        if (needsRestart(code)) {
            ui_.ShowMessage(kRestartNeeded);
            return;
        }
        // A provider not yet configured still counts as ready: the library is kept,
        // m_IspConfigured is false, and ComputeState answers offline until set-up has run.
        if (code != kSuccess && code != kNotConfigured) {
            ShowInitializationFailure(code);
            return;
        }
        m_IspConfigured = code == kSuccess;
        result = kReady;
    }();
    if (result == kReady)
        m_pTrueIp = std::move(library);
    RefreshState();
    return result;
}

bool CCloud::IsOnline()
{
    // Computes only on first need; later calls answer from the stored state, so an outside change
    // goes unseen until RefreshState.
    if (m_State == kNotComputed)
        SetState(ComputeState());
    return m_State == kOnlineIdle || m_State == kOnlineBusy;
}

int CCloud::ComputeState()
{
    if (!m_pTrueIp || !m_IspConfigured) {
        m_ConnectedOutside = m_IspDialler = m_Connected = false;
        m_IspOffline = true;
        return kOffline;
    }
    const long code = m_pTrueIp->IsConnected();
    // kAlwaysConnected sets connected and outside; kIspDiallerConnected sets both and the dialler
    // flag; kConnected sets connected alone, which marks a connection of the program's own;
    // kIspDiallerNotConnected sets the dialler and offline flags. Another code leaves all four
    // false.
    m_ConnectedOutside = code == kAlwaysConnected || code == kIspDiallerConnected;
    m_IspOffline = code == kIspDiallerNotConnected;
    m_IspDialler = code == kIspDiallerConnected || code == kIspDiallerNotConnected;
    m_Connected = code == kIspDiallerConnected || code == kConnected || code == kAlwaysConnected;
    if (!m_Connected)
        return kOffline;
    return m_BusyCount <= 0 ? kOnlineIdle : kOnlineBusy;
}

void CCloud::SetState(int state)
{
    if (state == m_State)
        return;
    // The messages are posted, so receivers find the new value in m_State although it is assigned
    // after the loop.
    for (const QPointer<QObject>& window : m_Windows) {
        if (window)
            qm::postMessage(window.data(), StateChangeMessage(), state, 0);
    }
    m_State = state;
}

int CCloud::RefreshState()
{
    SetState(ComputeState());
    return m_State;
}

int CCloud::RegisterWindow(QObject* window)
{
    if (m_State == kNotComputed)
        SetState(ComputeState());
    // Added after the first computation, so the newcomer learns the state from the return value
    // and not from a message. A window registered twice is told twice.
    m_Windows.emplace_back(window);
    return m_State;
}

bool CCloud::Connect()
{
    if (!m_pTrueIp)
        return IsOnline();
    RefreshState();
    if (m_IspDialler) {
        ShowIspDiallerMessage();
        return IsOnline();
    }
    if (m_Connected)
        return IsOnline();
    // Only the set-up branch stays in this loop, and only once Initialize has succeeded; the other
    // failures show one message and return.
    for (long code = m_pTrueIp->Connect(); code != kSuccess; code = m_pTrueIp->Connect()) {
        if (code == kNotConfigured || code == kNotInitialized) {
            long setUp = code;
            // kNotConfigured goes through set-up before Initialize, kNotInitialized straight to
            // it. If Initialize answers kNotConfigured, the reader is asked to configure again;
            // another failure offers Retry, which repeats Initialize alone.
            while (setUp != kSuccess) {
                if (setUp == kNotConfigured && !RunIspSetUp())
                    return IsOnline();
                setUp = m_pTrueIp->Initialize();
                if (needsRestart(setUp)) {
                    ui_.ShowMessage(kRestartNeeded);
                    return IsOnline();
                }
                if (setUp != kSuccess && setUp != kNotConfigured &&
                    !ui_.AskRetryCancel(withCode("Online initialization failure (%1): %2", setUp)))
                    return IsOnline();
            }
        } else if (code == kNotSupported) {
            ShowIspDiallerMessage();
            return IsOnline();
        } else if (code == kMemoryError || code == kNotConnected || code == 0x402D ||
                   code == 0x402E || code == 0x402F) {
            ui_.ShowMessage(withCode("Online connection failure (%1): %2", code));
            return IsOnline();
        } else {
            ui_.ShowMessage(QStringLiteral("A problem occurred connecting to you Internet service "
                                           "provider (ISP).  Please verify that your ISP is "
                                           "connected and try your selection again. (Error code "
                                           "%1)")
                                .arg(code));
            return IsOnline();
        }
    }
    // The library is not asked again here. m_ConnectedOutside is already false, since an outside
    // connection also sets m_Connected and would have returned above.
    m_Connected = true;
    SetState(kOnlineIdle);
    return IsOnline();
}

// Answers whether to go on to Initialize, not whether the provider is configured: kNotConfigured
// also gives true, with m_IspConfigured left false.
bool CCloud::RunIspSetUp()
{
    m_IspConfigured = false;
    if (!ui_.AskOkCancel(QStringLiteral("Your Internet Service Provider is not configured.  Do "
                                        "you want to configure it now?")))
        return false;
    const long code = m_pTrueIp->Configure();
    if (code == kConfigCancelled) {
        ui_.ShowMessage(QStringLiteral("Online system configuration cancelled.  Online services "
                                       "will not be available."));
        return false;
    }
    if (code != kNotConfigured)
        m_IspConfigured = true;
    m_Updated = false;
    return true;
}

void CCloud::Disconnect()
{
    if (!m_pTrueIp)
        return;
    RefreshState();
    if (m_IspDialler) {
        ui_.ShowMessage(kIspCannotDisconnect);
        return;
    }
    // Dialler connections were answered above, so an outside connection here is a kAlwaysConnected
    // one; it is left alone without a message.
    if (!m_Connected || m_ConnectedOutside)
        return;
    const long code = m_pTrueIp->Disconnect();
    if (code == kSuccess)
        RefreshState();
    else if (code == kNotSupported)
        ui_.ShowMessage(kIspCannotDisconnect);
    else if (needsRestart(code))
        ui_.ShowMessage(QStringLiteral("A problem occurred disconnecting from your Internet "
                                       "service provider (ISP).  Please verify that your ISP is "
                                       "disconnected. (Error code %1)")
                            .arg(code));
    else
        ui_.ShowMessage(withCode("Unable to disconnect (%1): %2", code));
}

void CCloud::ConfigureIsp()
{
    RefreshState();
    // Only a connection the program made blocks the set-up; an outside one does not.
    if (m_Connected && !m_ConnectedOutside) {
        if (m_State != kOnlineIdle)
            SetState(kOnlineIdle);
        ui_.ShowMessage(
            QStringLiteral("You must disconnect before changing the online configuration."));
        return;
    }
    m_IspConfigured = false;
    long code = kSuccess;
    for (;;) {
        // Retry comes back here, so it repeats Configure as well as Initialize, unlike the retry
        // in Connect.
        if (m_pTrueIp->Configure() == kConfigChanged)
            m_Updated = false;
        code = m_pTrueIp->Initialize();
        if (needsRestart(code)) {
            ui_.ShowMessage(kRestartNeeded);
            break;
        }
        if (code == kSuccess || code == kNotConfigured ||
            !ui_.AskRetryCancel(withCode("Online initialization failure (%1): %2", code)))
            break;
    }
    if (code != kNotConfigured)
        m_IspConfigured = true;
    RefreshState();
}

void CCloud::EnableOnline()
{
    throw CNotSupportedException();
}

void CCloud::DisableOnline()
{
    throw CNotSupportedException();
}

bool CCloud::DirectoryExists(QString path)
{
    // `path` is a copy, so the caller's string keeps its separator. "D:/notes/" is tested as
    // "D:/notes"; "/" becomes empty and answers false.
    if (path.endsWith(u'/') || path.endsWith(u'\\'))
        path.chop(1);
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool CCloud::CreateDefaultDownloadDir(const QString& programDir)
{
    QString folder = programDir;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    folder += kDefaultDownloadFolder.toString() + u'/';
    // The setting is written before the folder is made and stays even when mkpath fails; only the
    // return value tells of that.
    settings_.writeString(kSectionOnline, kKeyDownload, folder);
    if (!DirectoryExists(folder))
        QDir().mkpath(folder);
    return DirectoryExists(folder);
}

void CCloud::ShowIspDiallerMessage()
{
    ui_.ShowMessage(kIspNotConnectedText);
}

void CCloud::ShowInitializationFailure(long code)
{
    ui_.ShowMessage(withCode("Online initialization failure (%1): %2", code));
}

QString CCloud::InstallationIdentifier()
{
    QString id = settings_.getString(kSectionOnline, kKeyInstallationId);
    // An empty setting gets a new UUID, stored at once so that later calls and runs read the same
    // one.
    if (id.isEmpty()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        settings_.writeString(kSectionOnline, kKeyInstallationId, id);
    }
    return id;
}
