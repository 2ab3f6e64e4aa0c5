/*
 * Runs HTTP downloads on the event loop and tells each request's callback how they go. RequestUrl
 * puts a Transfer into transfers_; the reply's signals and one timer then drive it, and each
 * handler first looks it up with find, because an earlier callback may have ended it. Once a
 * request is accepted, its end goes through finish, which removes the Transfer before the last
 * report; only the destructor drops transfers without one. A callback may call Cancel, so after a
 * report the code must not touch the Transfer until find has confirmed it again.
 */
#include "online/CTrueIp.h"

#include "online/StatusTexts.h"
#include "online/TrueIpCodes.h"
#include "online/WebAddress.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsKeys.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

namespace qm {

using namespace trueip;

namespace {

constexpr int kLibraryVersion = 1;
constexpr const char* kDialerName = "qtnetwork";

struct ErrorRow {
    QNetworkReply::NetworkError error;
    long code;
};

// Network failures before any answer arrived, each as the nearest status of the library;
// everything else is a general remote failure.
constexpr ErrorRow kNetworkErrorRows[] = {
    {QNetworkReply::ConnectionRefusedError, kRemoteGeneralFailure}, // no status says "refused"
    {QNetworkReply::RemoteHostClosedError, kNoValidHeader},
    {QNetworkReply::HostNotFoundError, kHostNotFound},
    {QNetworkReply::TimeoutError, kConnectionLost},
    {QNetworkReply::OperationCanceledError, kAbortedLocally},
    {QNetworkReply::TooManyRedirectsError, kAbortedLocally},
    {QNetworkReply::InsecureRedirectError, kAbortedLocally},
    {QNetworkReply::SslHandshakeFailedError, kNoAccess},
    {QNetworkReply::BackgroundRequestNotAllowedError, kNoAccess},
    {QNetworkReply::TemporaryNetworkFailureError, kNoRouteToHost},
    {QNetworkReply::NetworkSessionFailedError, kNoRouteToHost},
    {QNetworkReply::ProtocolUnknownError, kUnsupportedService},
};

// onFinished also calls this with NoError when a reply ended without an HTTP status; no row
// matches that, so it too becomes kRemoteGeneralFailure.
long codeForNetworkError(QNetworkReply::NetworkError error)
{
    for (const auto& row : kNetworkErrorRows) {
        if (row.error == error)
            return row.code;
    }
    return kRemoteGeneralFailure;
}

/// "1 second", "30 seconds": a limit as the reader reads it.
QString secondsText(int ms)
{
    // Rounds up, so the text never names a shorter limit than the real one: 1500 ms gives (1500 +
    // 999) / 1000 = 2, and 0 ms is raised to 1.
    const int seconds = std::max(1, (ms + 999) / 1000);
    return seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds);
}

int limitMs(const ProfileFile& settings, QStringView key, int defaultSeconds)
{
    const int seconds = settings.getInt(settings::kSectionOnline, key, defaultSeconds);
    // The cap of one day keeps the product within an int: 86,400 * 1000 is 86,400,000, while
    // 3,000,000 seconds uncapped would overflow. The default itself is not capped.
    return (seconds < 1 ? defaultSeconds : std::min(seconds, 24 * 3600)) * 1000;
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    // A missing port counts as the scheme's usual one, so an http address without a port matches
    // the same host with port 80. The same host under http and https does not match.
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == u"https" ? 443 : 80) == b.port(b.scheme() == u"https" ? 443 : 80);
}

QString encodedQuery(const QMap<QString, QString>& parameters)
{
    // Pairs come out in key order, since QMap is sorted. Keys and values are encoded separately,
    // so a "&" or "=" inside them cannot split a pair: a = "1 2" and b = "x&y" give
    // a=1%202&b=x%26y.
    QByteArray query;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        if (!query.isEmpty())
            query += '&';
        query += QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value());
    }
    return QString::fromLatin1(query);
}

int httpStatus(const QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool isSuccessStatus(int status)
{
    return status >= 200 && status < 300;
}

} // namespace

RequestTimeLimits ReadRequestTimeLimits(const ProfileFile& settings)
{
    return {limitMs(settings, settings::kKeyConnectTimeout, settings::kDefaultConnectTimeout),
            limitMs(settings, settings::kKeyStallTimeout, settings::kDefaultStallTimeout)};
}

struct CTrueIp::Transfer {
    // Belongs to the caller and is read again for each report, so it must stay alive until the
    // last one.
    CRequestUrl* request = nullptr;
    QNetworkReply* reply = nullptr;
    QUrl origin;                     ///< the address asked for: redirects stay within its origin
    std::unique_ptr<QSaveFile> file; ///< dropped without commit: the temporary file goes
    QTimer* limit = nullptr;         ///< the connect limit, then the stall limit
    bool connected = false;          ///< the request went out to the server
    // Set when the first 2xx answer is seen. It decides how a later failure is reported: as an
    // interrupted transfer, or as a request that got no usable answer.
    bool begun = false;
    // Limits a transfer to one answer; a second challenge means that the first answer was not
    // accepted.
    bool challengeAnswered = false;
    // Stays -1 while the length is unknown, and onFinished then skips its length check.
    long total = -1;
    long received = 0;
};

CTrueIp::CTrueIp(BrowserLauncher launcher, RequestTimeLimits limits, QObject* parent)
    : QObject(parent)
    , launcher_(std::move(launcher))
    , limits_(limits)
    , network_(std::make_unique<QNetworkAccessManager>())
{
    // Under this policy Qt holds each redirect until redirectAllowed is emitted, which gives
    // onRedirected the chance to compare origins first.
    network_->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
    connect(network_.get(), &QNetworkAccessManager::authenticationRequired, this,
            &CTrueIp::onAuthentication);
}

CTrueIp::~CTrueIp()
{
    // Signals are cut before abort, because abort emits finished at once and would lead back into
    // onFinished while the map is being walked. The requests get no final report here.
    for (auto& [request, transfer] : transfers_) {
        QObject::disconnect(transfer->reply, nullptr, this, nullptr);
        transfer->reply->abort();
    }
    transfers_.clear();
}

long CTrueIp::SetAuthorizationInfo(const CAuthorizationInfo& info)
{
    // Kept for challenges that come later, including those of transfers already running. Until
    // this is called, no challenge is answered.
    authorization_ = info;
    return kSuccess;
}

long CTrueIp::Initialize()
{
    return kSuccess;
}

long CTrueIp::Configure()
{
    return kConfigCancelled;
}

long CTrueIp::Connect()
{
    return kSuccess;
}

long CTrueIp::Disconnect()
{
    return kSuccess;
}

long CTrueIp::IsConnected()
{
    return kAlwaysConnected;
}

long CTrueIp::RequestUrl(CRequestUrl* request)
{
    // The request's address is the key in transfers_, so the same object cannot be submitted again
    // until its first transfer has ended.
    if (!request || transfers_.count(request))
        return kNotSupported;
    QUrl url(request->url, QUrl::StrictMode);
    if (!url.isValid())
        return kUrlParseError;
    if (!IsWebUrl(url))
        return kUnsupportedService;
    // Replaces a query already present in the address. Strict mode takes the string as encoded, so
    // the percent signs from encodedQuery are kept.
    if (request->parameters)
        url.setQuery(encodedQuery(*request->parameters), QUrl::StrictMode);

    // Held only here until it enters the map, so an early return drops it together with its file.
    // The file is opened before the request is made: an output path that cannot be written sends
    // nothing to the server.
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->origin = url;
    transfer->file = std::make_unique<QSaveFile>(request->outputPath);
    // Unbuffered: a write that finds no room fails in its result, not in an unchecked flush.
    if (request->outputPath.isEmpty() ||
        !transfer->file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return kDestinationFileError;

    QNetworkRequest networkRequest(url);
    QNetworkReply* reply = network_->get(networkRequest);
    transfer->reply = reply;
    // The lambdas capture the reply and not the Transfer, since the Transfer may be gone when a
    // signal arrives; find then gives null and the signal is ignored.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        if (Transfer* t = find(reply))
            onMetaData(*t);
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (Transfer* t = find(reply))
            onReadyRead(*t);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (Transfer* t = find(reply))
            onFinished(*t);
    });
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& target) {
        if (Transfer* t = find(reply))
            onRedirected(*t, target);
    });
    connect(reply, &QNetworkReply::requestSent, this, [this, reply] {
        if (Transfer* t = find(reply)) {
            t->connected = true;
            restartStallLimit(*t);
        }
    });
    transfer->limit = new QTimer(this);
    transfer->limit->setSingleShot(true);
    connect(transfer->limit, &QTimer::timeout, this, [this, reply] {
        if (Transfer* t = find(reply))
            onTimeLimit(*t);
    });
    transfer->limit->start(limits_.connectMs);
    // The Transfer must be in the map before the first report, or a Cancel from that callback
    // would not find it. Nothing below may use the Transfer, as that callback can already have
    // ended it.
    transfers_.emplace(request, std::move(transfer));
    report(request, kTransferPending, 0);
    return kSuccess;
}

long CTrueIp::Cancel(CRequestUrl* request)
{
    const auto it = transfers_.find(request);
    if (it == transfers_.end())
        return kNotSupported;
    // The kTransferCancelled report reaches the callback before Cancel returns.
    finish(*it->second, kTransferCancelled, 0);
    return kSuccess;
}

long CTrueIp::LaunchBrowser(const QString& url)
{
    if (!IsWebAddress(url))
        return kUnknownError;
    return launcher_ && launcher_(url) ? kSuccess : kUnknownError;
}

QString CTrueIp::GetDialerDll()
{
    return QString::fromLatin1(kDialerName);
}

int CTrueIp::GetTrueIPVersion() const
{
    return kLibraryVersion;
}

CTrueIp::Transfer* CTrueIp::find(QNetworkReply* reply)
{
    for (auto& [request, transfer] : transfers_) {
        if (transfer->reply == reply)
            return transfer.get();
    }
    return nullptr;
}

void CTrueIp::restartStallLimit(Transfer& transfer)
{
    transfer.limit->start(limits_.stallMs);
}

void CTrueIp::onTimeLimit(Transfer& transfer)
{
    // Once the answer has begun, a stall gets the same codes as a broken transfer, and
    // CCloud::WaitForRequest offers Retry for that pair.
    if (transfer.begun) {
        finish(transfer, kRemoteError, kMinorTransferInterrupted,
               QStringLiteral("Nothing arrived from the server for %1")
                   .arg(secondsText(limits_.stallMs)));
        return;
    }
    // No answer began: the connection to the service was never made, so it was never lost
    // either, whether the server took no connection or took the request and said nothing.
    finish(transfer, kNotConnected, QNetworkReply::TimeoutError,
           transfer.connected ? QStringLiteral("The server did not answer within %1")
                                    .arg(secondsText(limits_.stallMs))
                              : QStringLiteral("No connection to the server within %1")
                                    .arg(secondsText(limits_.connectMs)));
}

void CTrueIp::onMetaData(Transfer& transfer)
{
    restartStallLimit(transfer);
    // Redirects and challenges bring headers too; the status test keeps them from counting as the
    // start of the object.
    if (!transfer.begun && isSuccessStatus(httpStatus(transfer.reply)))
        begin(transfer);
}

void CTrueIp::begin(Transfer& transfer)
{
    transfer.begun = true;
    const QVariant length = transfer.reply->header(QNetworkRequest::ContentLengthHeader);
    transfer.total = length.isValid() ? static_cast<long>(length.toLongLong()) : -1;
    report(transfer.request, kTransferBegun, 0, transfer.total);
}

void CTrueIp::onReadyRead(Transfer& transfer)
{
    QNetworkReply* reply = transfer.reply;
    if (!isSuccessStatus(httpStatus(reply)))
        return; // an error page is not the object asked for
    if (!transfer.begun) {
        begin(transfer);
        // The local reply pointer is used for this check, since transfer may already be destroyed.
        // finish only schedules the reply's deletion, so the pointer is still good here.
        if (!find(reply))
            return; // cancelled from the report
    }
    const QByteArray data = reply->readAll();
    if (data.isEmpty())
        return;
    restartStallLimit(transfer);
    // A short write ends the transfer at once, so a full disk is reported with the file's error
    // and not as a network failure.
    if (transfer.file->write(data) != data.size()) {
        finish(transfer, kDestinationFileError, 0, transfer.file->errorString());
        return;
    }
    transfer.received += static_cast<long>(data.size());
    report(transfer.request, kTransferInProgress, transfer.received);
}

void CTrueIp::onFinished(Transfer& transfer)
{
    QNetworkReply* reply = transfer.reply;
    // Takes in any bytes still waiting before the totals are judged. That call may itself end the
    // transfer, hence the check that follows.
    onReadyRead(transfer);
    if (find(reply) != &transfer)
        return;
    const int status = httpStatus(reply);
    // The order of these tests matters. A 404 also sets reply->error(), but begun is false then,
    // so it passes on to the status test and is reported as kServerError with minor code 404
    // rather than as a network error.
    if (transfer.begun && reply->error() != QNetworkReply::NoError) {
        finish(transfer, kRemoteError, kMinorTransferInterrupted, reply->errorString());
        return;
    }
    if (status != 0 && !isSuccessStatus(status)) {
        finish(transfer, kServerError, status,
               reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        return;
    }
    if (reply->error() != QNetworkReply::NoError || status == 0) {
        finish(transfer, codeForNetworkError(reply->error()), reply->error(), reply->errorString());
        return;
    }
    if (!transfer.begun) {
        begin(transfer);
        if (find(reply) != &transfer)
            return;
    }
    // With a stated length of 1000 and 600 bytes received, the transfer counts as interrupted and
    // the file is not committed. An equal count goes on to commit.
    if (transfer.total >= 0 && transfer.received < transfer.total) {
        finish(transfer, kRemoteError, kMinorTransferInterrupted);
        return;
    }
    if (!transfer.file->commit()) {
        finish(transfer, kDestinationFileError, 0, transfer.file->errorString());
        return;
    }
    finish(transfer, kTransferEnded, 0);
}

void CTrueIp::onRedirected(Transfer& transfer, const QUrl& target)
{
    // The comparison is with the address first asked for, not the previous hop, so a chain of
    // redirects cannot drift away step by step. resolved turns a relative target into a full
    // address.
    if (sameOrigin(transfer.origin, transfer.origin.resolved(target))) {
        restartStallLimit(transfer);
        emit transfer.reply->redirectAllowed();
        return;
    }
    finish(transfer, kAbortedLocally, 0, QStringLiteral("redirect to another site refused"));
}

void CTrueIp::onAuthentication(QNetworkReply* reply, QAuthenticator* authenticator)
{
    Transfer* transfer = find(reply);
    // Returning without setting a user leaves the challenge unanswered; the 401 then reaches
    // onFinished and is reported as a server error.
    if (!transfer || transfer->challengeAnswered || !authorization_)
        return;
    // The identification goes to the configured host only, for its own realm; any other
    // challenge stays unanswered and the request fails.
    if (reply->url().host().compare(authorization_->host, Qt::CaseInsensitive) != 0 ||
        authenticator->realm() != authorization_->realm)
        return;
    transfer->challengeAnswered = true;
    authenticator->setUser(authorization_->identification1);
    authenticator->setPassword(authorization_->identification2);
}

void CTrueIp::report(CRequestUrl* request, long major, long minor, long total,
                     const QString& minorText)
{
    if (!request->callback)
        return;
    // The status lives on this stack frame, so the callback may use the pointer only until it
    // returns.
    CStatus status;
    status.majorCode = major;
    status.majorText = GetTrueIpStatusText(major);
    status.minorCode = minor;
    status.minorText = minorText;
    status.rawCode = major;
    request->callback(RequestNotification{request, &status, total});
}

void CTrueIp::finish(Transfer& transfer, long major, long minor, const QString& minorText)
{
    // Both pointers are copied out because the erase below destroys transfer, and the final report
    // still needs the request.
    CRequestUrl* request = transfer.request;
    QNetworkReply* reply = transfer.reply;
    // Comes before abort, whose finished signal would otherwise re-enter onFinished and report a
    // second end.
    QObject::disconnect(reply, nullptr, this, nullptr);
    if (reply->isRunning())
        reply->abort();
    reply->deleteLater();
    // The limit may be the sender of this very call: it goes once the call has returned.
    transfer.limit->stop();
    transfer.limit->deleteLater();
    transfers_.erase(request); // an uncommitted temporary file is removed here
    // Comes last, when the map no longer holds the request, so the callback may submit the same
    // object again.
    report(request, major, minor, -1, minorText);
}

} // namespace qm
