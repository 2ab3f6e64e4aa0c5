#pragma once

// How the reader's own archive files (the highlights and the sticky notes) are read and
// written so that nothing in them is ever lost:
// - a save is whole or not at all (saveWhole): one that is cut off, for lack of room or
//   anything else, leaves the old file whole and answers the message for the reader;
// - a damaged file (read only in part) is kept aside under a new name before the readable
//   part is written back, and the reader is told where;
// - a file that could not be opened for another reason is never overwritten;
// - a file already present in a newly chosen folder is kept aside before the store moves in.

#include "platform/SaveFile.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace qm {

class ArchiveFile {
public:
    enum class State { Missing, Loaded, Damaged, Unreadable };

    /// `unableToOpen` is the message's first line ("Unable to open hilite file."), which the
    /// cause follows; `what` names the file for the reader ("highlights").
    ArchiveFile(QString unableToOpen, QString what);

    /// The file's bytes, or nothing when it is missing (state Missing, no message) or cannot
    /// be read (state Unreadable, `message` says why). Read bytes leave the state Loaded.
    std::optional<QByteArray> Read(const QString& path, QString& message);
    /// The bytes read were damaged: the file is kept aside before the next write.
    void SetDamaged() { state_ = State::Damaged; }
    /// Writes `bytes` to `path` atomically under the rules above. Answers the message for
    /// the reader, empty when there is none.
    QString Write(const QString& path, const QByteArray& bytes);

    /// Whether the last Write put its bytes in the file.
    bool Written() const { return written_; }

    State GetState() const { return state_; }
    /// The file the store was read from or last written to.
    const QString& Path() const { return path_; }
    /// Where a file was last kept aside, once one was.
    const QString& KeptAside() const { return keptAside_; }

    /// The message for a file error, with the cause in the system's words ("No space left on
    /// device", "Permission denied"): a bare number would be read as some other error's.
    QString UnableToOpen(const FileFailure& failure) const;

private:
    /// Renames `path` to the first free name of `path` + `suffix` (then suffix2, ...).
    bool keepAside(const QString& path, const QString& suffix);

    QString unableToOpen_;
    QString what_;
    QString path_;
    QString keptAside_;
    State state_ = State::Missing;
    bool written_ = false;
};

} // namespace qm
