#include "shell/SingleInstance.h"

#include <QCryptographicHash>
#include <QLocalSocket>

namespace qm {

namespace {

constexpr int kConnectTimeoutMs = 1000;
const QByteArray kActivate = QByteArrayLiteral("activate\n");

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent)
{
    const QByteArray user = qgetenv("USER");
    const QByteArray hash =
        QCryptographicHash::hash(key.toUtf8() + '\0' + user, QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    name_ = QStringLiteral("quillmark-") + QString::fromLatin1(hash);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(kActivate.trimmed()))
                    emit activationRequested();
            });
        }
    });
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::HandOverToRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (socket.waitForConnected(kConnectTimeoutMs)) {
        socket.write(kActivate);
        socket.waitForBytesWritten(kConnectTimeoutMs);
        socket.disconnectFromServer();
        return true;
    }
    // Nobody answers: a socket file left by a crashed run is stale.
    QLocalServer::removeServer(name_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(name_);
    return false;
}

} // namespace qm
