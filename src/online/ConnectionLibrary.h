#pragma once

// The connection library: sets up the connection, fetches URLs into files and opens the web
// browser. Every operation answers a status code of TrueIpCodes.h (kSuccess on success).
// CTrueIp is the implementation over Qt Network; tests script a fake.

#include <QMap>
#include <QString>
#include <functional>
#include <optional>

namespace qm {

/// What the library answers a site's challenge with: the two identification strings go only
/// to `host`, and only when its challenge names `realm`.
struct CAuthorizationInfo {
    QString identification1;
    QString identification2;
    QString realm;
    QString host;
};

struct CStatus {
    long majorCode = 0;
    QString majorText;
    long minorCode = 0;
    QString minorText;
    long rawCode = 0;
};

struct CRequestUrl;

/// One report on a running request. `totalBytes` is the announced size (-1 when unknown).
struct RequestNotification {
    CRequestUrl* request = nullptr;
    const CStatus* status = nullptr;
    long totalBytes = -1;
};

using RequestCallback = std::function<void(const RequestNotification&)>;

/// A URL request, filled by the caller, who keeps it alive until its last report (ended,
/// cancelled or failed) or until it cancels it.
struct CRequestUrl {
    QString url;
    QString outputPath;
    RequestCallback callback;
    std::optional<QMap<QString, QString>> parameters; ///< sent as a URL-encoded query
};

class ConnectionLibrary {
public:
    virtual ~ConnectionLibrary() = default;

    virtual long SetAuthorizationInfo(const CAuthorizationInfo& info) = 0;
    virtual long Initialize() = 0;
    virtual long Configure() = 0;
    virtual long Connect() = 0;
    virtual long Disconnect() = 0;
    virtual long IsConnected() = 0;
    /// kSuccess accepts the transfer; its reports then reach the request's callback on the
    /// calling thread: pending, begun (with the total), in progress (minor code = bytes
    /// received), then ended, cancelled or a failure.
    virtual long RequestUrl(CRequestUrl* request) = 0;
    /// Stops a running transfer; its last report is "cancelled".
    virtual long Cancel(CRequestUrl* request) = 0;
    virtual long LaunchBrowser(const QString& url) = 0;
    virtual int GetTrueIPVersion() const = 0;
};

} // namespace qm
