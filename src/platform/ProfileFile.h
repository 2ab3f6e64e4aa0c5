#pragma once

// The settings file: an initialisation file of sections in brackets and key=value lines,
// read and written with the semantics of the Windows profile functions.
//
// - Sections and keys are matched without regard to case; the first match wins.
// - Values are trimmed of surrounding blanks, and of one pair of enclosing quotes.
// - A write changes only the line of its key: every other line, comment and blank line of the
//   file is kept as the user wrote it. A missing file or section is created on write.
// - Writing no value (std::nullopt) deletes the key.
// - A value that is present but not a number reads as integer 0; a missing key reads as the
//   default.
// - Several keys of one section change in one write (writeStrings); a write that changes
//   nothing does not touch the file.
// - Every write replaces the file atomically (a complete temporary file renamed over the old
//   one), so a failed write never leaves half a settings file; the owner hears of it.
// - Any text keeps its value across a write and the next read. The file is Windows-1252 text
//   while every character has a byte there, as it always was; otherwise the whole file is
//   UTF-8 after a byte-order mark. Both forms are read.
//
// The file is read again when it changed on disk since the last read. Not thread-safe: the
// settings belong to the user-interface thread.

#include "platform/SaveFile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace qm {

class ProfileFile {
public:
    explicit ProfileFile(QString path);

    const QString& path() const { return path_; }

    /// The value of the key, or `def` when the section or key is missing.
    QString getString(QStringView section, QStringView key, const QString& def = {}) const;
    /// The value read as a decimal integer (leading digits, as the profile functions read it):
    /// `def` when the key is missing, 0 when its value does not start with a number.
    int getInt(QStringView section, QStringView key, int def) const;

    /// Sets (or, with std::nullopt, deletes) the key. False when the file cannot be written;
    /// the file on disk is then unchanged.
    bool writeString(QStringView section, QStringView key, std::optional<QString> value);
    bool writeInt(QStringView section, QStringView key, int value);

    /// A key and its new value (std::nullopt deletes the key).
    using Change = std::pair<QString, std::optional<QString>>;
    /// Applies the changes to one section, in order, and writes the file once; a change set
    /// that changes nothing leaves the file as it is. False when the file cannot be written;
    /// the file on disk is then unchanged.
    bool writeStrings(QStringView section, const std::vector<Change>& changes);

    /// Called when a write fails, with what the system said; once for a run of failed
    /// writes, again only after a write has succeeded.
    void setWriteFailureReport(std::function<void(const FileFailure&)> report)
    {
        onWriteFailure_ = std::move(report);
    }

private:
    struct Position {
        qsizetype sectionLine = -1; ///< line of the section header, -1 when missing
        qsizetype keyLine = -1;     ///< line of the key, -1 when missing
        qsizetype insertAt = -1;    ///< where a new key of the section goes
    };

    void reloadIfChanged() const;
    void reportFailure(const FileFailure& failure);
    Position find(QStringView section, QStringView key) const;
    static Position find(const QStringList& lines, QStringView section, QStringView key);
    static void apply(QStringList& lines, QStringView section, QStringView key,
                      const std::optional<QString>& value);

    QString path_;
    mutable QStringList lines_;
    mutable QString newline_ = QStringLiteral("\n"); ///< the file's own line ending is kept
    mutable QDateTime loadedModified_;
    mutable qint64 loadedSize_ = -1;
    mutable bool loaded_ = false;
    std::function<void(const FileFailure&)> onWriteFailure_;
    bool failing_ = false;
};

/// The settings file of a program: beside the program file, named after it with its extension
/// replaced by "ini" ("Reader.exe" -> "Reader.ini", "quillmark" -> "quillmark.ini"). When the
/// program's folder is not writable the file lives in the user's configuration folder instead,
/// seeded once from a settings file beside the program when there is one.
QString settingsPathForProgram(const QString& programFile);
/// The choice itself, for a known answer to "is the program folder writable".
QString settingsPathForProgram(const QString& programFile, bool programFolderWritable,
                               const QString& userConfigFolder);

} // namespace qm
