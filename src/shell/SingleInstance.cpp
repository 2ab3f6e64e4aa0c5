#include "shell/SingleInstance.h"

#include "platform/RuntimeFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QLocalSocket>
#include <QTimer>

namespace qm {

namespace {

constexpr int kConnectTimeoutMs = 1000;
/// How long a later start waits for the running reader's answer: it may be busy building its
/// engines before it looks at the request.
constexpr int kAnswerTimeoutMs = 15000;
const QByteArray kActivate = QByteArrayLiteral("activate\n");
const QByteArray kActivated = QByteArrayLiteral("activated\n");
/// How often a start waiting for the place looks again.
constexpr int kRetryMs = 50;

/// The local socket's full path; the lock file lies beside it.
QString instanceName(const QString& key)
{
    const QByteArray user = qgetenv("USER");
    const QByteArray hash =
        QCryptographicHash::hash(key.toUtf8() + '\0' + user, QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return QDir(runtimeFolder()).filePath(QStringLiteral("quillmark-") + QString::fromLatin1(hash));
}

/// Runs the event loop for `ms` milliseconds; false when the program quits meanwhile.
bool pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 1;
}

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent)
    , name_(instanceName(key))
    , lock_(name_ + QStringLiteral(".lock"))
{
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

SingleInstance::Outcome SingleInstance::Claim(QDeadlineTimer wait)
{
    if (!lock_.IsUsable()) {
        // No lock to be had here: the first start that finds no reader listening becomes one.
        if (AskRunningReader())
            return Outcome::HandedOver;
        Listen();
        return Outcome::Reader;
    }
    for (;;) {
        if (lock_.TryLock()) {
            Listen();
            return Outcome::Reader;
        }
        if (AskRunningReader())
            return Outcome::HandedOver;
        // The holder is starting and not yet listening, or ending: it is looked at again.
        if (wait.hasExpired() || !pause(kRetryMs))
            return Outcome::StillHeld;
    }
}

bool SingleInstance::AskRunningReader()
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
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
    return handedOver;
}

void SingleInstance::Listen()
{
    // A socket file left by a reader that crashed, or by the one that ended before this one.
    QLocalServer::removeServer(name_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(name_);
}

void SingleInstance::StopListening()
{
    server_.close();
    // Requests taken from the queue but not yet answered: their starts wait for the end.
    for (QLocalSocket* socket : server_.findChildren<QLocalSocket*>())
        socket->abort();
}

} // namespace qm
