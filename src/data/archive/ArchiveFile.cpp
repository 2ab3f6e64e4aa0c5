/*
 * Loads and saves one archive file while remembering how the last load went. Read records the path
 * and a state, the owner may then lower that state with SetDamaged, and Write consults both to
 * decide whether to refuse, to rename an existing file first, or simply to save. Read has to come
 * before Write for this to work: without it path_ is empty and no target counts as moved.
 */
#include "data/archive/ArchiveFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace qm {

ArchiveFile::ArchiveFile(QString unableToOpen, QString what)
    : unableToOpen_(std::move(unableToOpen))
    , what_(std::move(what))
{
}

QString ArchiveFile::UnableToOpen(const FileFailure& failure) const
{
    return failure.withCause(unableToOpen_);
}

std::optional<QByteArray> ArchiveFile::Read(const QString& path, QString& message)
{
    // Set even when the file proves to be missing, so that a later Write can tell whether the
    // folder has changed.
    path_ = path;
    message.clear();
    QFile file(path);
    if (!file.exists()) {
        state_ = State::Missing;
        return std::nullopt;
    }
    // Cleared so that a stale errno from an earlier call is not reported as the cause.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        state_ = State::Unreadable;
        message = UnableToOpen(failureOf(file, errno));
        return std::nullopt;
    }
    errno = 0;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        state_ = State::Unreadable;
        message = UnableToOpen(failureOf(file, errno));
        return std::nullopt;
    }
    state_ = State::Loaded;
    return bytes;
}

bool ArchiveFile::keepAside(const QString& path, const QString& suffix)
{
    // For the suffix ".damaged" the names tried end in .damaged, .damaged2, .damaged3 and so on,
    // so earlier kept copies stay.
    QString aside = path + suffix;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + suffix + QString::number(n);
    errno = 0;
    if (!QFile::rename(path, aside))
        return false;
    keptAside_ = aside;
    return true;
}

QString ArchiveFile::Write(const QString& path, const QByteArray& bytes)
{
    written_ = false;
    // Absolute paths are compared, so a relative and a full spelling of the same file are no move.
    const bool moved = !path_.isEmpty() &&
                       QFileInfo(path).absoluteFilePath() != QFileInfo(path_).absoluteFilePath();
    // What could not be read is never overwritten.
    if (state_ == State::Unreadable && !moved)
        return {};
    QString note;
    if (moved && QFileInfo::exists(path)) {
        // The folder changed and already holds such a file: it is kept, not replaced.
        if (!keepAside(path, QStringLiteral(".previous")))
            return UnableToOpen({QFileDevice::RenameError, errno});
        note = QStringLiteral("The %1 file found in the new folder was kept as \"%2\".")
                   .arg(what_, keptAside_);
    } else if (state_ == State::Damaged && !moved && QFileInfo::exists(path)) {
        if (!keepAside(path, QStringLiteral(".damaged")))
            return UnableToOpen({QFileDevice::RenameError, errno});
        note = QStringLiteral("The damaged %1 file was kept as \"%2\".").arg(what_, keptAside_);
    }
    if (const auto failure = saveWhole(path, bytes))
        return UnableToOpen(*failure);
    // Reached only after a whole save; a failed one leaves the remembered path and state as they
    // were.
    path_ = path;
    state_ = State::Loaded;
    written_ = true;
    return note;
}

} // namespace qm
