#pragma once

// Saving a file whole or not at all. The bytes go to a temporary file beside the target
// (QSaveFile) without Qt's write buffer, so that each write's result is seen where it
// happens; they are flushed to the disc and the temporary file replaces the target only when
// every byte arrived. A save that runs out of room (a full disc, the file-size limit) or
// fails in any other way leaves the previous file as it was and says why.

#include <QByteArrayView>
#include <QFileDevice>
#include <QString>
#include <optional>

namespace qm {

/// What the system said of a failed file operation: Qt's error and the errno value taken
/// right after the failing call (0 when there was none).
struct FileFailure {
    QFileDevice::FileError error = QFileDevice::UnspecifiedError;
    int systemError = 0;

    /// The system's own words for it ("No space left on device"), else Qt's.
    QString describe() const;
    /// `message` with the cause on a line of its own ("...not saved.\nNo space left on device.").
    QString withCause(const QString& message) const;
};

/// The failure of `file`'s last operation, `systemError` being errno taken right after it.
FileFailure failureOf(const QFileDevice& file, int systemError);

/// Writes `bytes` to `path` as above; nothing when every byte is saved.
std::optional<FileFailure> saveWhole(const QString& path, QByteArrayView bytes);

} // namespace qm
