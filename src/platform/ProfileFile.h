#pragma once

// The settings file: an initialisation file of sections in brackets and key=value lines,
// read and written with the semantics of the Windows profile functions.
//
// - Sections and keys are matched without regard to case; the first match wins.
// - Values are trimmed of surrounding blanks, and of one pair of enclosing quotes.
// - A write changes only the line of its key: every other line, comment and blank line of the
//   file is kept as the user wrote it. A missing file or section is created on write.
// - Writing no value (std::nullopt) deletes the key.
// - Every write replaces the file atomically (a complete temporary file renamed over the old
//   one), so a failed write never leaves half a settings file.
// - The file holds Windows-1252 text.
//
// The file is read again when it changed on disk since the last read. Not thread-safe: the
// settings belong to the user-interface thread.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace qm {

class ProfileFile {
public:
    explicit ProfileFile(QString path);

    const QString& path() const { return path_; }

    /// The value of the key, or `def` when the section or key is missing.
    QString getString(QStringView section, QStringView key, const QString& def = {}) const;
    /// The value read as a decimal integer (leading digits, as the profile functions read it),
    /// or `def` when the key is missing or does not start with a number.
    int getInt(QStringView section, QStringView key, int def) const;

    /// Sets (or, with std::nullopt, deletes) the key. False when the file cannot be written;
    /// the file on disk is then unchanged.
    bool writeString(QStringView section, QStringView key, std::optional<QString> value);
    bool writeInt(QStringView section, QStringView key, int value);

private:
    struct Position {
        qsizetype sectionLine = -1; ///< line of the section header, -1 when missing
        qsizetype keyLine = -1;     ///< line of the key, -1 when missing
        qsizetype insertAt = -1;    ///< where a new key of the section goes
    };

    void reloadIfChanged() const;
    Position find(QStringView section, QStringView key) const;

    QString path_;
    mutable QStringList lines_;
    mutable QString newline_ = QStringLiteral("\n"); ///< the file's own line ending is kept
    mutable QDateTime loadedModified_;
    mutable qint64 loadedSize_ = -1;
    mutable bool loaded_ = false;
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
