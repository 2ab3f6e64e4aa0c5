#include "shell/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalSocket>

namespace qm {

namespace {

constexpr int kConnectTimeoutMs = 1000;
/// How long a later start waits for the running reader's answer: it may be busy building its
/// engines before it looks at the request.
constexpr int kAnswerTimeoutMs = 15000;
const QByteArray kActivate = QByteArrayLiteral("activate\n");
const QByteArray kActivated = QByteArrayLiteral("activated\n");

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
                if (!socket->readAll().contains(kActivate.trimmed()))
                    return;
                emit activationRequested();
                if (server_.isListening()) {
                    socket->write(kActivated);
                    socket->flush();
                }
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
        // The answer, or the connection closed by a reader that ended or is ending.
        QByteArray answer;
        const QDeadlineTimer deadline(kAnswerTimeoutMs);
        while (!answer.contains(kActivated) && socket.state() == QLocalSocket::ConnectedState &&
               !deadline.hasExpired()) {
            socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
            answer += socket.readAll();
        }
        answer += socket.readAll();
        const bool handedOver =
            answer.contains(kActivated) || socket.state() == QLocalSocket::ConnectedState;
        socket.abort();
        if (handedOver)
            return true;
    }
    // Nobody answers: a socket file left by a crashed run is stale, or the reader that held it
    // is ending.
    QLocalServer::removeServer(name_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(name_);
    return false;
}

void SingleInstance::StopListening()
{
    server_.close();
    // Requests taken from the queue but not yet answered: their starts go on by themselves.
    for (QLocalSocket* socket : server_.findChildren<QLocalSocket*>())
        socket->abort();
}

} // namespace qm
