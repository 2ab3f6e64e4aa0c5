/*
 * Answers HTTP GET requests from a folder, with a behaviour that can be set for each path.
 * Incoming bytes gather per socket until the request head is complete; the request is then parsed,
 * recorded and passed to the answering step, which challenges, holds, redirects, refuses or serves
 * a file. Held requests wait in a list until they are released and then take the same answering
 * step again. Every response closes its connection, so a socket carries one exchange.
 */
#include "online/SiteServer.h"

#include "platform/PathResolver.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace qm {

namespace {

constexpr QStringView kIdentifyPath = u"nph-identify";
constexpr QStringView kGetObjectPath = u"nph-get_object/";
constexpr QStringView kUpdateListFile = u"online.upd";
constexpr qsizetype kMaxRequestHead = 16 * 1024;

} // namespace

SiteServer::SiteServer(QString folder, QObject* parent)
    : QObject(parent)
    , folder_(std::move(folder))
    , server_(new QTcpServer(this))
{
    connect(server_, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the loop empties the queue.
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // Both containers key on the raw socket pointer. A client that leaves while its
                // request is held must vanish from them, or releaseHeld() would write to a deleted
                // socket. Deletion is deferred because this runs inside the socket's own signal.
                pending_.erase(socket);
                std::erase_if(held_, [socket](const auto& h) { return h.first == socket; });
                socket->deleteLater();
            });
        }
    });
}

SiteServer::~SiteServer()
{
    // The base class deletes the child sockets only after the members are gone, so their signals
    // have to be cut while the maps still exist.
    stop();
}

bool SiteServer::listen(quint16 port)
{
    return server_->listen(QHostAddress::LocalHost, port);
}

quint16 SiteServer::port() const
{
    return server_->serverPort();
}

QString SiteServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(port());
}

void SiteServer::setBehaviour(const QString& path, Behaviour behaviour, const QString& location)
{
    rules_[path] = Rule{behaviour, location};
}

void SiteServer::requireAuthorization(const QString& realm)
{
    realm_ = realm;
}

void SiteServer::releaseHeld()
{
    // The list is moved out first because answering closes sockets, and the disconnected handler
    // erases from held_, which must not happen to the list being walked.
    const auto held = std::move(held_);
    held_.clear();
    for (const auto& [socket, request] : held)
        answer(socket, request, false);
}

void SiteServer::stop()
{
    server_->close();
    held_.clear();
    pending_.clear();
    for (QTcpSocket* socket : server_->findChildren<QTcpSocket*>()) {
        // Cutting the signals first keeps abort() from running the disconnected handler during
        // this loop.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

void SiteServer::onReadyRead(QTcpSocket* socket)
{
    // A request head may arrive in several pieces, so the bytes are kept between calls until the
    // blank line that ends it appears.
    QByteArray& buffer = pending_[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        if (buffer.size() > kMaxRequestHead)
            socket->abort();
        return;
    }
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    // This ends the life of the string that `buffer` refers to; the lines taken from it above are
    // copies and remain usable.
    pending_.erase(socket);
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() < 2 || requestLine[0] != "GET") {
        respond(socket, 400, "Bad Request", {}, {});
        return;
    }
    Received request;
    const QByteArray target = requestLine[1];
    const qsizetype question = target.indexOf('?');
    request.path = QString::fromLatin1(question < 0 ? target : target.left(question));
    request.query = question < 0 ? QString() : QString::fromLatin1(target.mid(question + 1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        // The name is compared in lower case, but the value is cut from the original line, so its
        // case survives. 14 is the length of "authorization:".
        if (line.toLower().startsWith("authorization:"))
            request.authorization = QString::fromLatin1(line.mid(14).trimmed());
    }
    // Recorded before answering, so challenged and held requests appear in received() too; a
    // malformed request has already returned and does not.
    received_.push_back(request);
    answer(socket, request, true);
    emit requestReceived();
}

void SiteServer::answer(QTcpSocket* socket, const Received& request, bool mayHold)
{
    // The challenge comes before the path's rule, so a request without the header gets 401 even on
    // a path set to Hold or Redirect.
    if (!realm_.isEmpty() && request.authorization.isEmpty()) {
        respond(socket, 401, "Unauthorized",
                "WWW-Authenticate: Basic realm=\"" + realm_.toLatin1() + "\"\r\n", {});
        return;
    }
    // Rules match the path as sent, before percent-decoding, so setBehaviour() needs the encoded
    // form.
    const auto rule = rules_.find(request.path);
    const Behaviour behaviour = rule == rules_.end() ? Behaviour::Serve : rule->second.behaviour;
    switch (behaviour) {
    case Behaviour::NotFound:
        respond(socket, 404, "Not Found", {}, "not found");
        return;
    case Behaviour::Hold:
        if (mayHold) {
            held_.emplace_back(socket, request);
            return;
        }
        // A released request goes on to be served like an ordinary one.
        break;
    case Behaviour::Redirect:
        respond(socket, 302, "Found", "Location: " + rule->second.location.toLatin1() + "\r\n", {});
        return;
    case Behaviour::Serve:
    case Behaviour::DropBody:
        break;
    }
    const bool dropHalf = behaviour == Behaviour::DropBody;
    const QString path = QUrl::fromPercentEncoding(request.path.toLatin1());
    if (path.endsWith(kIdentifyPath)) {
        serveFile(socket, kUpdateListFile.toString(), dropHalf);
        return;
    }
    const qsizetype at = path.indexOf(kGetObjectPath);
    if (at >= 0) {
        serveFile(socket, path.mid(at + kGetObjectPath.size()), dropHalf);
        return;
    }
    respond(socket, 404, "Not Found", {}, "not found");
}

void SiteServer::serveFile(QTcpSocket* socket, const QString& name, bool dropHalf)
{
    QFile file(QDir(folder_).filePath(name));
    if (!IsBareFileName(name) || !file.open(QIODevice::ReadOnly)) {
        respond(socket, 404, "Not Found", {}, "not found");
        return;
    }
    const QByteArray body = file.readAll();
    if (!dropHalf) {
        respond(socket, 200, "OK", "Content-Type: application/octet-stream\r\n", body);
        return;
    }
    // Announce the whole body, send half of it and close: a transfer cut short.
    QByteArray head = "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n";
    // For a 5 byte body the head announces 5 and 2 are sent.
    socket->write(head + body.left(body.size() / 2));
    socket->disconnectFromHost();
}

void SiteServer::respond(QTcpSocket* socket, int status, const QByteArray& reason,
                         const QByteArray& extraHeaders, const QByteArray& body)
{
    // The blank line follows `extraHeaders` directly, so each header passed in must bring its own
    // line end.
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                  "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) +
                  "\r\n" + extraHeaders + "\r\n" + body);
    // Unlike abort(), this lets the bytes already written go out before the connection closes.
    socket->disconnectFromHost();
}

} // namespace qm
