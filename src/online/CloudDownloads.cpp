// The connection manager's requests to the online site: the update check, the download of one
// named file, the download of an online item and the browser launch. Each runs under a stop
// window that pumps messages while the connection library works.
#include "data/reference/OnlineReference.h"
#include "online/CCloud.h"
#include "online/CTrueIp.h"
#include "online/CloudUi.h"
#include "online/DownloadToken.h"
#include "online/StatusTexts.h"
#include "online/StopWindow.h"
#include "online/TrueIpCodes.h"
#include "online/WebAddress.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/ProfileFile.h"
#include "platform/RegisteredMessages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <filesystem>
#include <system_error>

using namespace qm::trueip;

namespace {

constexpr const char* kUpdateList = "online.upd";
/// The longest a pass of a request's wait sleeps when no event comes: the stop window's
/// activity and the application's idle work still move on.
constexpr int kWaitPassMs = 100;
// The name under which a received list is checked. It takes the name in kUpdateList only after
// passing, so a damaged download does not replace the list already there.
constexpr const char* kUpdateListTemporary = "online.tmp";

const QString kInsufficientMemory = QStringLiteral("Insufficient memory to complete operation");

const QString kInterruptedQuestion = QStringLiteral(
    "The file transfer process has been interrupted.  Your Internet service provider may be "
    "experiencing network problems.  To attempt to download again, click \"Retry\".  "
    "Downloading may be more successful during off-peak hours.  If this problem persists, you "
    "may want to contact your Internet service provider.  (16498)");

/// Marks one operation as running for its duration.
class RunningScope {
public:
    // The flag falls on every way out, exceptions included. Scopes on one flag must not nest,
    // since the inner one would clear it too early; callers test the flag before making a scope.
    explicit RunningScope(bool& flag)
        : flag_(flag)
    {
        flag_ = true;
    }
    ~RunningScope() { flag_ = false; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    bool& flag_;
};

/// The caller's stop window, or one made for the operation and deleted with this holder.
class StopWindowHolder {
public:
    StopWindowHolder(qm::StopWindow* given, qm::CloudUi& ui)
        : window_(given)
    {
        // CreateStopWindow may give null, and get() then returns null, so callers must test it. A
        // window that was passed in is not deleted here.
        if (!window_) {
            owned_ = ui.CreateStopWindow();
            window_ = owned_.get();
        }
    }
    qm::StopWindow* get() const { return window_; }

private:
    std::unique_ptr<qm::StopWindow> owned_;
    qm::StopWindow* window_ = nullptr;
};

/// Runs one operation's attempts; a memory shortage or any other exception that leaves them
/// is reported with its message and fails the operation.
template <class Attempts>
bool guarded(qm::CloudUi& ui, const QString& unexpectedText, Attempts attempts)
{
    try {
        // An exception from WaitForRequest has already shown that wait's own error text; the
        // message shown here follows it. The operation then ends as false without another attempt.
        return attempts();
    } catch (const std::bad_alloc&) {
        ui.ShowMessage(kInsufficientMemory);
    } catch (...) {
        ui.ShowMessage(unexpectedText);
    }
    return false;
}

/// "%s: %s (%ld:%ld)" of a failed request, inside a question: the status sentence loses its
/// full stop before the detail, and without a detail there is no colon.
QString failureDetails(const qm::CDownloadToken& token)
{
    // With made-up codes: "Server error." and the detail "Not Found" under 5 and 404 give "Server
    // error: Not Found (5:404)"; without the detail it is "Server error (5:404)".
    QString status = token.GetMajorText();
    if (status.endsWith(u'.'))
        status.chop(1);
    const QString detail = token.GetMinorText().trimmed();
    return QStringLiteral("%1%2 (%3:%4)")
        .arg(status, detail.isEmpty() ? QString() : QStringLiteral(": ") + detail)
        .arg(token.GetMajorCode())
        .arg(token.GetMinorCode());
}

/// "The NAME file" of a failure question. A name that already has its article ("The", "A",
/// "An") or already ends with "File" is not given a second one.
QString failedFileSubject(const QString& displayName)
{
    // The article must be followed by a space, so "Theory" is not taken for one: it becomes "The
    // Theory file". "Updates" gives "The Updates file", "An atlas" gives "An atlas file", and "The
    // Big File" stays as it is.
    static const QRegularExpression article(QStringLiteral("^(the|an?)\\s"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression file(QStringLiteral("\\sfile$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString name = displayName.trimmed();
    QString subject = article.match(name).hasMatch() ? name : QStringLiteral("The ") + name;
    if (!file.match(name).hasMatch())
        subject += QStringLiteral(" file");
    return subject;
}

} // namespace

/// What the waiting loop shows for one kind of request.
struct CCloud::WaitTexts {
    QString submitted; ///< after submission
    QString cancel;    ///< after the first Stop
    // WaitForRequest calls this and failureQuestion without testing them, so both must be set; an
    // empty std::function would throw.
    std::function<void(qm::StopWindow&, const qm::CDownloadToken&)> transferring; ///< each pass
    std::function<QString(const qm::CDownloadToken&)> failureQuestion;            ///< Yes/No
    QString error; ///< when an exception leaves the wait
};

qm::DownloadContext CCloud::MakeDownloadContext()
{
    // Carries pointers to settings_ and the connection library and a callback that captures this,
    // so whatever keeps the context must not outlive this object. It is built anew for each
    // attempt and so takes the download folder as it is then.
    return {&settings_, GetDownloadDir(), qm::CTrueIp::GetDialerDll(), m_pTrueIp.get(),
            [this](const QString& text) { ui_.ShowMessage(text); }};
}

int CCloud::ArticleDownloadedMessage()
{
    // Registered on the first call; the static keeps the id, so sender and receivers that use this
    // method compare the same number.
    static const int id = qm::RegisterMessage(QStringLiteral("QM:ARTICLE DOWNLOADED"));
    return id;
}

int CCloud::ArticleRemovedMessage()
{
    static const int id = qm::RegisterMessage(QStringLiteral("QM:ARTICLE REMOVED"));
    return id;
}

bool CCloud::CheckFolder(const QString& folderMessage)
{
    // A missing folder is not an error yet: the default one is tried first, and the caller's
    // message appears only when that fails as well.
    if (DirectoryExists(GetDownloadDir()))
        return true;
    if (CreateDefaultDownloadDir(programDir_))
        return true;
    ui_.ShowMessage(folderMessage);
    return false;
}

bool CCloud::IspDiallerBlocks()
{
    RefreshState();
    // Both flags must be set to block. The message is shown here, so callers just return false
    // without one of their own.
    if (!m_IspDialler || !m_IspOffline)
        return false;
    ShowIspDiallerMessage();
    return true;
}

bool CCloud::EnsureConnected()
{
    if (m_Connected)
        return true;
    if (!ui_.AskOkCancel(QStringLiteral("Would you like to connect to Quillmark Online now?")))
        return false;
    Connect();
    // Connect gives no result that is used here, so the flag is read again to learn whether it
    // worked.
    return m_Connected;
}

bool CCloud::CheckConnection()
{
    // The dialler test comes first, so a user who is blocked is not asked to connect beforehand.
    return !IspDiallerBlocks() && EnsureConnected();
}

void CCloud::EndBusy()
{
    // Sets the count to zero instead of lowering it, so one call ends the busy state whatever the
    // count was. The count must change before ComputeState runs.
    m_BusyCount = 0;
    SetState(ComputeState());
}

CCloud::WaitOutcome CCloud::WaitForRequest(qm::CDownloadToken& token, qm::StopWindow& stop,
                                           const WaitTexts& texts)
{
    // The library may call the token back before RequestUrl returns; CTrueIp reports
    // kTransferPending from inside it. A refused request has no transfer to wait for, so this
    // returns before the busy state is set.
    const long accepted = m_pTrueIp->RequestUrl(token.request());
    if (accepted != kSuccess) {
        stop.SetStatusText({});
        ui_.ShowWarning(qm::GetRequestFailureText(accepted));
        return WaitOutcome::Failed;
    }
    // The token may already have ended during RequestUrl. Marking it active then would leave the
    // loops below waiting for a report that has already come.
    if (!token.IsEnded() && !token.IsFailed() && !token.IsCancelled())
        token.SetActive(true);
    m_BusyCount = 1;
    SetState(ComputeState());
    stop.SetStatusText(texts.submitted);

    bool cancelSent = false;
    const auto pump = [&] {
        // Cancel is sent once, at the first stop. The loops do not leave at that point but run
        // until the token is no longer active, so the library has finished with the request before
        // the token goes away.
        if (stop.WaitMessages(kWaitPassMs) && !cancelSent) {
            cancelSent = true;
            stop.SetStatusText(texts.cancel);
            m_pTrueIp->Cancel(token.request());
        }
    };
    try {
        while (token.IsActive() && !token.IsStarted())
            pump();
        // A request can end before this loop ever sees it started, for example when it fails to
        // connect; the transfer texts are then skipped.
        if (token.IsActive()) {
            stop.SetStatusText({});
            while (token.IsActive()) {
                texts.transferring(stop, token);
                pump();
            }
        }
    } catch (...) {
        ui_.ShowMessage(texts.error);
        // The caller owns the token, and unwinding destroys it while the library still holds a
        // pointer to its request. So the transfer is cancelled and messages are pumped until the
        // token is inactive, and only then is the exception passed on.
        if (token.IsActive()) {
            m_pTrueIp->Cancel(token.request());
            while (token.IsActive())
                stop.WaitMessages(kWaitPassMs);
        }
        stop.SetStatusText({});
        if (m_BusyCount != 0)
            EndBusy();
        throw;
    }
    // Comes before the questions below, so the application no longer counts as busy while one is
    // open.
    EndBusy();
    // The wait is over: no "Please stand by" stays up behind a question.
    stop.SetStatusText({});

    if (token.IsCancelled())
        return WaitOutcome::Cancelled;
    if (token.IsEnded())
        return WaitOutcome::Ended;
    // A transfer that broke off after it began arrives as this pair of codes and gets the fixed
    // Retry/Cancel text. Other failures, such as a 404, get the caller's Yes/No question with the
    // codes in it. Retry only tells the caller to loop; a new token is made there.
    const bool again =
        token.GetMajorCode() == kRemoteError && token.GetMinorCode() == kMinorTransferInterrupted
            ? ui_.AskRetryCancel(kInterruptedQuestion)
            : ui_.AskYesNo(texts.failureQuestion(token));
    return again ? WaitOutcome::Retry : WaitOutcome::Failed;
}

// ---- Update check ----

void CCloud::ClearFrameStatus()
{
    // Posted rather than sent, so the frame handles it when messages are next pumped. The empty
    // string travels with the message, which takes over its ownership.
    qm::postMessage<QString>(ui_.MainWindow(), qm::QMM_SETSTATUSTEXT, 0,
                             std::make_unique<QString>());
}

bool CCloud::RequestUpdatesFile(qm::StopWindow* stop)
{
    // The wait pumps messages, so a command can arrive here while another operation runs; it is
    // refused without a message. RequestUpdatesFileIn does not test the flag, because
    // DownloadFileIn and LaunchBrowser call it while they already hold it.
    if (requestRunning_)
        return false;
    RunningScope running(requestRunning_);
    ClearFrameStatus();
    return RequestUpdatesFileIn(stop);
}

bool CCloud::RequestUpdatesFileIn(qm::StopWindow* given)
{
    if (given && given->IsStopped())
        return false;
    if (!m_pTrueIp) {
        ui_.ShowMessage(QStringLiteral(
            "Sorry.  The online system is not active.  Update file could not be downloaded."));
        return false;
    }
    // The folder is tested before the connection, so the user is not asked to connect when there
    // is nowhere to store the list.
    if (!CheckFolder(QStringLiteral("The online file cache directory doesn't exist and cannot be "
                                    "created.  Unable to update until this is corrected.")) ||
        !CheckConnection())
        return false;
    StopWindowHolder holder(given, ui_);
    qm::StopWindow* stop = holder.get();
    // Tested again because a window passed in may have been stopped while the connect question was
    // open.
    if (!stop || stop->IsStopped())
        return false;

    WaitTexts texts;
    texts.submitted =
        QStringLiteral("Requesting updates from Quillmark Internet server.  Please stand by...");
    texts.cancel = QStringLiteral("Update process cancelled.  One moment please...");
    texts.transferring = [](qm::StopWindow& window, const qm::CDownloadToken& token) {
        window.SetStatusText(QStringLiteral("Downloading online updates file."));
        window.SetProgress(token.GetPercent());
    };
    texts.failureQuestion = [](const qm::CDownloadToken& token) {
        return QStringLiteral("The Updates file download failed. %1.  Would you like to try again?")
            .arg(failureDetails(token));
    };
    texts.error = QStringLiteral("Error occurred.  Cancelling download. Please stand by...");

    const bool ok = guarded(
        ui_,
        QStringLiteral("An unexpected or undocumented error has occurred.  Unable to identify "
                       "client to the Quillmark web server"),
        [&] {
            for (;;) {
                stop->SetStatusText(QStringLiteral("Preparing to update."));
                std::unique_ptr<qm::CIdentifyToken> token =
                    qm::CIdentifyToken::Create(MakeDownloadContext());
                if (!token)
                    return false;
                const WaitOutcome outcome = WaitForRequest(*token, *stop, texts);
                // A cancelled request says nothing about identification, so the earlier value
                // stays. An ended one sets the flag before the list is checked, so a damaged list
                // still counts as identified; a failed or retried one clears it. LaunchBrowser
                // reads the flag to decide whether to run this check first.
                if (outcome != WaitOutcome::Cancelled)
                    m_Identified = outcome == WaitOutcome::Ended;
                if (outcome == WaitOutcome::Ended) {
                    // An ended transfer proves only that the bytes arrived, so the content is
                    // tested separately. A failed rename leaves the loop through this return and
                    // is not tried again.
                    if (UpdateListArrivedWhole())
                        return PutUpdateListInPlace();
                    if (!ui_.AskYesNo(QStringLiteral(
                            "The Updates file download failed. The update list that arrived was "
                            "damaged.  Would you like to try again?")))
                        return false;
                    continue;
                }
                if (outcome != WaitOutcome::Retry)
                    return false;
            }
        });
    stop->SetStatusText({});
    return ok;
}

bool CCloud::RenameOver(const QString& from, const QString& to)
{
    // One rename over the old file: a failure leaves the old file where it was.
    std::error_code error;
    // The error_code form does not throw for a failed rename, so the failure gets a message naming
    // the file instead of the general text from guarded.
    std::filesystem::rename(from.toStdString(), to.toStdString(), error);
    if (!error)
        return true;
    ui_.ShowMessage(
        QStringLiteral("An error occurred while accessing %1: %2")
            .arg(QDir::toNativeSeparators(to), QString::fromStdString(error.message())));
    return false;
}

bool CCloud::UpdateListArrivedWhole()
{
    const QString received =
        QDir(GetDownloadDir()).filePath(QString::fromLatin1(kUpdateListTemporary));
    if (qm::IsUpdateListText(received))
        return true;
    // Removed so that a damaged list does not stay behind under the temporary name.
    QFile::remove(received);
    return false;
}

bool CCloud::PutUpdateListInPlace()
{
    const QDir folder(GetDownloadDir());
    if (!RenameOver(folder.filePath(QString::fromLatin1(kUpdateListTemporary)),
                    folder.filePath(QString::fromLatin1(kUpdateList))))
        return false;
    // Set only after the rename has worked. From then on DownloadFileIn skips the update check,
    // and whoever handles the posted message finds the list under its final name.
    m_Updated = true;
    qm::postMessage(ui_.MainWindow(), qm::QMM_DOWNLOADRENAMED, 0, 0);
    return true;
}

// ---- File download ----

CCloud::WaitOutcome CCloud::PlaceDownload(const QString& objectName, const QString& displayName)
{
    const QDir folder(GetDownloadDir());
    const QString partial = folder.filePath(objectName + QLatin1String(qm::kPartialDownloadSuffix));
    // The file is tested under its partial name, so nothing unusable appears under the real one.
    // Only damage leads to a question: after a failed rename, RenameOver has shown its message and
    // the result is Failed, without an offer to download again.
    if (qm::IsUsableDownload(objectName, partial, articleCheck_)) {
        if (RenameOver(partial, folder.filePath(objectName)))
            return WaitOutcome::Ended;
        QFile::remove(partial);
        return WaitOutcome::Failed;
    }
    QFile::remove(partial);
    return ui_.AskYesNo(QStringLiteral("The download of \"%1\" was damaged.  Would you like to "
                                       "try again?")
                            .arg(displayName))
               ? WaitOutcome::Retry
               : WaitOutcome::Failed;
}

bool CCloud::DownloadFile(qm::StopWindow* stop, const QString& objectName,
                          const QString& displayName, const qm::DownloadProgressSource* progress,
                          bool updateFirst)
{
    // Uses the same flag as the update check and the browser launch, so only one of them runs at a
    // time. The work is in DownloadFileIn, which DownloadOnlineItem calls directly because it
    // already holds the flag.
    if (requestRunning_)
        return false;
    RunningScope running(requestRunning_);
    ClearFrameStatus();
    return DownloadFileIn(stop, objectName, displayName, progress, updateFirst);
}

bool CCloud::DownloadFileIn(qm::StopWindow* given, const QString& objectName,
                            const QString& displayName, const qm::DownloadProgressSource* progress,
                            bool updateFirst)
{
    if (!m_pTrueIp) {
        ui_.ShowMessage(QStringLiteral("Sorry.  The online system is not active.  Updates file "
                                       "download could not be completed."));
        return false;
    }
    if (!CheckFolder(QStringLiteral("The online file cache directory doesn't exist and cannot be "
                                    "created.  Unable to download until this is corrected.")))
        return false;
    // Made before the update check, so that the check and the download share one window and a stop
    // during the first also prevents the second.
    StopWindowHolder holder(given, ui_);
    qm::StopWindow* stop = holder.get();
    if (!stop)
        return false;
    // RequestUpdatesFileIn tests the connection itself, so CheckConnection is needed only when the
    // update check is skipped. A failed or cancelled update check ends the download too.
    if (updateFirst && !m_Updated) {
        if (!RequestUpdatesFileIn(stop))
            return false;
    } else if (!CheckConnection()) {
        return false;
    }
    // Catches a stop made during the update check or the connect question, before any request for
    // the file goes out.
    if (stop->IsStopped())
        return false;

    // Without a progress source the texts name the file; with one, the source gives them.
    const auto show = [&](qm::StopWindow& window, const QString& ownText, qint64 bytes,
                          int percent) {
        // The byte count matters only to a progress source, which turns it into its own text and
        // percentage. Without one, the token's percentage is used and the display name fills the
        // %1 in ownText.
        window.SetStatusText(progress ? progress->GetStatusText(bytes) : ownText.arg(displayName));
        window.SetProgress(progress ? progress->GetPercent(bytes) : percent);
    };
    WaitTexts texts;
    texts.submitted =
        progress
            ? progress->GetStatusText(0)
            : QStringLiteral("Requesting %1 from Quillmark Internet server.  Please stand by...")
                  .arg(displayName);
    texts.cancel = QStringLiteral("File download cancelled.  One moment please...");
    // This and the next lambda capture local variables by reference, so texts must not be kept
    // after this method returns.
    texts.transferring = [&](qm::StopWindow& window, const qm::CDownloadToken& token) {
        show(window, QStringLiteral("Downloading %1."), token.GetBytesReceived(),
             token.GetPercent());
    };
    texts.failureQuestion = [&](const qm::CDownloadToken& token) {
        return QStringLiteral("%1 download failed. %2.  Would you like to try again?")
            .arg(failedFileSubject(displayName), failureDetails(token));
    };
    texts.error = QStringLiteral("Error occurred.  Cancelling download.  Please stand by...");

    const bool ok = guarded(
        ui_,
        QStringLiteral("An unexpected or undocumented error has occurred.  Unable to download "
                       "file from the Quillmark Internet server"),
        [&] {
            for (;;) {
                // Runs at the start of each attempt, so a retry puts the progress back to the
                // start instead of leaving it where the last attempt broke off.
                show(*stop, QStringLiteral("Preparing to download %1."), 0, 0);
                std::unique_ptr<qm::CGetObjectToken> token =
                    qm::CGetObjectToken::Create(MakeDownloadContext(), objectName);
                if (!token)
                    return false;
                WaitOutcome outcome = WaitForRequest(*token, *stop, texts);
                // Ended from the wait means only that the partial file is complete. PlaceDownload
                // can turn it into Retry or Failed, so a damaged file goes round the same loop as
                // a failed transfer.
                if (outcome == WaitOutcome::Ended)
                    outcome = PlaceDownload(objectName, displayName);
                if (outcome != WaitOutcome::Retry)
                    return outcome == WaitOutcome::Ended;
            }
        });
    if (!progress)
        stop->SetStatusText({});
    return ok;
}

// ---- Online item ----

bool CCloud::DownloadOnlineItem(const CReference& item)
{
    // A reference of another kind gives a null pointer here and is refused without a message.
    const auto* online = dynamic_cast<const COnlineReference*>(&item);
    if (!online || requestRunning_)
        return false;
    bool ok = false;
    {
        // The inner block ends the running flag and deletes the stop window before the tree is
        // told. A handler of that message that starts another request would otherwise be refused.
        RunningScope running(requestRunning_);
        ClearFrameStatus();
        std::unique_ptr<qm::StopWindow> stop = ui_.CreateStopWindow();
        if (!stop)
            return false;
        // Asks for the update check first, which is skipped once a list has been put in place. The
        // null progress source means that the texts name the item by its title.
        ok = DownloadFileIn(stop.get(), online->GetFileName(),
                            QString::fromStdString(online->GetTitle()), nullptr, true);
    }
    if (ok) {
        // Recorded before the message goes out, so a handler that looks at the list finds the new
        // file. Nothing tests for an earlier entry, so downloading the same item twice lists it
        // twice.
        m_DownloadedFiles.push_back(online->GetFileName());
        SendToMainWindowTree(ArticleDownloadedMessage(), static_cast<qintptr>(online->GetRin()));
    }
    return ok;
}

void CCloud::SendToMainWindowTree(int message, qintptr wParam)
{
    qm::sendToWidgetTree(ui_.MainWindow(), message, wParam);
}

// ---- Browser ----

bool CCloud::LaunchBrowser(const QString& url)
{
    // Tested before the running flag, so a bad address gets its message even while another
    // operation is under way.
    if (!qm::IsWebAddress(url)) {
        ui_.ShowMessage(qm::NotWebAddressMessage(url));
        return false;
    }
    if (requestRunning_)
        return false;
    RunningScope running(requestRunning_);
    if (!m_pTrueIp) {
        ui_.ShowMessage(
            QStringLiteral("The online system is not active.  Web browser cannot be launched."));
        return false;
    }
    try {
        // Evaluated from left to right, stopping at the first refusal. A client not yet identified
        // goes through the update check, which makes its own stop window because null is passed.
        // EnsureConnected still matters when the client was identified earlier and the connection
        // has dropped since.
        if (IspDiallerBlocks() || (!m_Identified && !RequestUpdatesFileIn(nullptr)) ||
            !EnsureConnected())
            return false;
        const long code = m_pTrueIp->LaunchBrowser(url);
        if (code == kSuccess)
            return true;
        // CTrueIp returns kUnknownError both when no launcher is set and when the launcher reports
        // failure, so either case shows this text. Codes without a text of their own fall to the
        // last branch, which gives the number and the library's sentence.
        if (code == kUnknownError || code == kUnknownErrorAlt)
            ui_.ShowMessage(QStringLiteral(
                "Unable to launch your web browser.  If your web browser is running, close it and "
                "try your selection again.  If no web browser is running, there may be low "
                "resources available.  Close other applications and try your selection again."));
        else if (code == kNotSupported)
            ui_.ShowMessage(QStringLiteral(
                "Quillmark does not support launching of your web browser for this version of "
                "your selected Internet service provider."));
        else
            ui_.ShowMessage(QStringLiteral("Unable to launch web browser (%1): %2")
                                .arg(code)
                                .arg(qm::GetTrueIpStatusText(code)));
    } catch (...) {
    }
    return false;
}
