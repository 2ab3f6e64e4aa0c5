/*
 * Writes a block of bytes to a temporary file that replaces the target only at commit, and returns
 * any failure as a value pairing Qt's error with errno. errno is cleared before the Qt calls, so a
 * code left by earlier work is not reported as the cause.
 */
#include "platform/SaveFile.h"

#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace qm {

QString FileFailure::describe() const
{
    if (systemError != 0)
        return QString::fromLocal8Bit(std::strerror(systemError));
    switch (error) {
    case QFileDevice::ResourceError:
        return QStringLiteral("Out of resources");
    case QFileDevice::PermissionsError:
        return QStringLiteral("Permission denied");
    default:
        return QStringLiteral("File error %1").arg(int(error));
    }
}

QString FileFailure::withCause(const QString& message) const
{
    return message + QStringLiteral("\n") + describe() + QStringLiteral(".");
}

FileFailure failureOf(const QFileDevice& file, int systemError)
{
    // A failure for which Qt recorded no error must still not read as NoError.
    return {file.error() == QFileDevice::NoError ? QFileDevice::UnspecifiedError : file.error(),
            systemError};
}

std::optional<FileFailure> saveWhole(const QString& path, QByteArrayView bytes)
{
    QSaveFile file(path);
    errno = 0;
    // Unbuffered passes each write straight to the system, so errno below belongs to that write.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failureOf(file, errno);
    qint64 done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const qint64 n = file.write(bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            // A write that takes no more bytes without saying why has met the end of the room.
            const FileFailure failure = failureOf(file, errno != 0 ? errno : ENOSPC);
            file.cancelWriting();
            return failure;
        }
        done += n;
    }
    // A file system that allocates late reports the lack of room only here.
    if (::fsync(file.handle()) != 0 && errno != EINVAL) {
        // errno is copied before cancelWriting, whose own system calls may change it.
        const FileFailure failure{QFileDevice::WriteError, errno};
        file.cancelWriting();
        return failure;
    }
    errno = 0;
    // Until this rename the old file at the path is untouched.
    if (!file.commit())
        return failureOf(file, errno);
    return std::nullopt;
}

} // namespace qm
