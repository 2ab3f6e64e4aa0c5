#pragma once

// The connection library over Qt Network. The computer's own network is always there, so
// there is nothing to dial: Initialize, Connect and Disconnect succeed, Configure is
// cancelled and IsConnected answers "always connected".
//
// RequestUrl is a GET whose answer lands in a temporary file beside the output path; the
// file takes the output name only when a 2xx answer arrived whole. A request that gets no
// connection within the connect limit, or nothing more within the stall limit once connected,
// fails as a lost connection. Redirects are followed only within the request's origin, and
// the identification strings answer only the configured host's challenge for the configured
// realm.

#include "online/ConnectionLibrary.h"
#include "platform/SettingsKeys.h"

#include <QObject>
#include <map>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QAuthenticator;

namespace qm {

class ProfileFile;

/// How long a request may wait: for its connection, and for anything to arrive once connected.
struct RequestTimeLimits {
    int connectMs = settings::kDefaultConnectTimeout * 1000;
    int stallMs = settings::kDefaultStallTimeout * 1000;
};

/// [Online] "ConnectTimeout" and "StallTimeout" (seconds; a value below 1 takes the default).
RequestTimeLimits ReadRequestTimeLimits(const ProfileFile& settings);

class CTrueIp : public QObject, public ConnectionLibrary {
    Q_OBJECT
public:
    /// Opens an http or https address in the browser; true when it was opened.
    using BrowserLauncher = std::function<bool(const QString& url)>;

    explicit CTrueIp(BrowserLauncher launcher, RequestTimeLimits limits = {},
                     QObject* parent = nullptr);
    ~CTrueIp() override;

    long SetAuthorizationInfo(const CAuthorizationInfo& info) override;
    long Initialize() override;
    long Configure() override;
    long Connect() override;
    long Disconnect() override;
    long IsConnected() override;
    long RequestUrl(CRequestUrl* request) override;
    long Cancel(CRequestUrl* request) override;
    long LaunchBrowser(const QString& url) override;
    int GetTrueIPVersion() const override;

    /// The name of the dialer in use (never empty: the system's network).
    static QString GetDialerDll();

private:
    struct Transfer;

    void onMetaData(Transfer& transfer);
    void onReadyRead(Transfer& transfer);
    void onFinished(Transfer& transfer);
    void onRedirected(Transfer& transfer, const QUrl& target);
    void onTimeLimit(Transfer& transfer);
    /// Gives the transfer the stall limit from now: something arrived or the request went out.
    void restartStallLimit(Transfer& transfer);
    void onAuthentication(QNetworkReply* reply, QAuthenticator* authenticator);
    Transfer* find(QNetworkReply* reply);
    void begin(Transfer& transfer);
    void report(CRequestUrl* request, long major, long minor, long total = -1,
                const QString& minorText = {});
    /// Ends the transfer: no report reaches its request after this one.
    void finish(Transfer& transfer, long major, long minor, const QString& minorText = {});

    BrowserLauncher launcher_;
    RequestTimeLimits limits_;
    std::unique_ptr<QNetworkAccessManager> network_;
    std::optional<CAuthorizationInfo> authorization_;
    std::map<CRequestUrl*, std::unique_ptr<Transfer>> transfers_;
};

} // namespace qm
