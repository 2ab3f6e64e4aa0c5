#pragma once

// A small HTTP site of our own, bound to 127.0.0.1 only, that answers the online requests
// from a folder: "nph-identify" with the folder's "online.upd" and "nph-get_object/NAME"
// with the file NAME. It serves `qmtool serve-site` and the tests, which can make a path
// answer 404, drop its body halfway, redirect, challenge for a realm or hold its answer
// until released.

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace qm {

class SiteServer : public QObject {
    Q_OBJECT
public:
    enum class Behaviour { Serve, NotFound, DropBody, Hold, Redirect };

    /// One request as it reached the server.
    struct Received {
        QString path;          ///< path without the query
        QString query;         ///< the raw query, percent-encoded as sent
        QString authorization; ///< the Authorization header, empty when none
    };

    explicit SiteServer(QString folder, QObject* parent = nullptr);
    ~SiteServer() override;

    /// Listens on 127.0.0.1 (port 0 picks a free one); false when that fails.
    bool listen(quint16 port = 0);
    quint16 port() const;
    /// "http://127.0.0.1:PORT/".
    QString baseUrl() const;

    /// How the server answers `path` (as in the request line, e.g. "/nph-identify").
    void setBehaviour(const QString& path, Behaviour behaviour, const QString& location = {});
    /// Every request without an Authorization header is challenged for `realm`.
    void requireAuthorization(const QString& realm);
    /// Answers the held requests as if they had not been held.
    void releaseHeld();
    /// Stops listening and closes every connection.
    void stop();

    const std::vector<Received>& received() const { return received_; }

signals:
    /// A request was read (and, unless held, answered).
    void requestReceived();

private:
    struct Rule {
        Behaviour behaviour = Behaviour::Serve;
        QString location;
    };

    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Received& request, bool mayHold);
    void serveFile(QTcpSocket* socket, const QString& name, bool dropHalf);
    static void respond(QTcpSocket* socket, int status, const QByteArray& reason,
                        const QByteArray& extraHeaders, const QByteArray& body);

    QString folder_;
    QTcpServer* server_ = nullptr;
    QString realm_;
    std::map<QString, Rule> rules_;
    std::vector<Received> received_;
    std::vector<std::pair<QTcpSocket*, Received>> held_;
    std::map<QTcpSocket*, QByteArray> pending_;
};

} // namespace qm
