#include "data/archive/ArchiveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qm {

ArchiveFile::ArchiveFile(QString unableToOpen, QString what)
    : unableToOpen_(std::move(unableToOpen)), what_(std::move(what))
{
}

QString ArchiveFile::UnableToOpen(QFileDevice::FileError error) const
{
    int cause = 1; // generic
    switch (error) {
    case QFileDevice::OpenError:
        cause = 3; // bad path
        break;
    case QFileDevice::PermissionsError:
        cause = 5; // access denied
        break;
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
        cause = 10; // hard I/O error
        break;
    case QFileDevice::ResourceError:
        cause = 13; // disk full
        break;
    default:
        break;
    }
    return unableToOpen_ + QString::number(cause);
}

std::optional<QByteArray> ArchiveFile::Read(const QString& path, QString& message)
{
    path_ = path;
    message.clear();
    QFile file(path);
    if (!file.exists()) {
        state_ = State::Missing;
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        state_ = State::Unreadable;
        message = UnableToOpen(file.error());
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        state_ = State::Unreadable;
        message = UnableToOpen(file.error());
        return std::nullopt;
    }
    state_ = State::Loaded;
    return bytes;
}

bool ArchiveFile::keepAside(const QString& path, const QString& suffix)
{
    QString aside = path + suffix;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + suffix + QString::number(n);
    if (!QFile::rename(path, aside))
        return false;
    keptAside_ = aside;
    return true;
}

QString ArchiveFile::Write(const QString& path, const QByteArray& bytes)
{
    const bool moved = !path_.isEmpty() && QFileInfo(path).absoluteFilePath() !=
                                               QFileInfo(path_).absoluteFilePath();
    // What could not be read is never overwritten.
    if (state_ == State::Unreadable && !moved)
        return {};
    QString note;
    if (moved && QFileInfo::exists(path)) {
        // The folder changed and already holds such a file: it is kept, not replaced.
        if (!keepAside(path, QStringLiteral(".previous")))
            return UnableToOpen(QFileDevice::RenameError);
        note = QStringLiteral("The %1 file found in the new folder was kept as \"%2\".")
                   .arg(what_, keptAside_);
    } else if (state_ == State::Damaged && !moved && QFileInfo::exists(path)) {
        if (!keepAside(path, QStringLiteral(".damaged")))
            return UnableToOpen(QFileDevice::RenameError);
        note = QStringLiteral("The damaged %1 file was kept as \"%2\".").arg(what_, keptAside_);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return UnableToOpen(file.error());
    file.write(bytes);
    if (!file.commit())
        return UnableToOpen(file.error());
    path_ = path;
    state_ = State::Loaded;
    return note;
}

} // namespace qm
