#pragma once

// A long-lived file on disc 1's data folder that survives a disc swap.
//
// Disc 1 and disc 2 may share one drive. Before disc 2 is used, SuspendDiscFiles() closes every
// open disc file and remembers its path and position; once disc 1 is located again,
// ResumeDiscFiles() reopens each under the new data folder (the part of the path after
// "info_dat/" is kept) at the same position. Readers keep their CDiscFile open across the
// swap and never see it. All disc files and both functions belong to the user-interface thread.

#include <QFile>
#include <QString>
#include <string>

class CDiscFile {
public:
    CDiscFile();
    ~CDiscFile();
    CDiscFile(const CDiscFile&) = delete;
    CDiscFile& operator=(const CDiscFile&) = delete;

    /// Opens `path` with `flags` (always binary: line ends are left as they are). The flags are
    /// remembered for the reopen after a disc swap.
    bool Open(const QString& path, QIODevice::OpenMode flags = QIODevice::ReadOnly);
    /// Closes the file; a suspended file only forgets that it was open, so it is not reopened.
    void Close();
    /// The position in bytes: the remembered one while the disc files are suspended.
    qint64 GetPosition() const;

    bool Seek(qint64 position);
    /// Reads up to `count` bytes; -1 when the file is not open (or suspended).
    qint64 Read(void* buffer, qint64 count);
    /// Reads up to `count` bytes at `position` in one call, leaving the position as it is; -1
    /// when the file is not open (or suspended) or on an error.
    qint64 ReadAt(qint64 position, void* buffer, qint64 count);
    QByteArray Read(qint64 count);
    /// The next line without its CR/LF, as bytes; false at the end or when not open.
    bool ReadString(std::string& line);
    qint64 GetLength() const;

    QString GetFilePath() const { return path_; }

    /// Open() was called and Close() not yet, whether or not the stream is open now.
    bool IsOpenMarked() const { return openMark_; }
    /// The stream itself is open (false while suspended).
    bool IsStreamOpen() const { return file_.isOpen(); }

private:
    friend void SuspendDiscFiles();
    friend void ResumeDiscFiles(const QString& newFolder);

    void suspend();
    void resume(const QString& newFolder);

    QFile file_;
    QString path_;
    bool openMark_ = false;
    qint64 savedPosition_ = 0;
    QString savedPath_;
    QIODevice::OpenMode savedFlags_ = QIODevice::NotOpen;
};

/// Closes every open disc file, newest first, remembering path and position. Nothing happens
/// when the files are already suspended.
void SuspendDiscFiles();
/// Reopens the suspended disc files under `newFolder` (disc 1's data folder, "…/info_dat/") at
/// their saved positions. Nothing happens when they are not suspended. A file that cannot be
/// reopened stays closed; the others are still resumed.
void ResumeDiscFiles(const QString& newFolder);
/// True between SuspendDiscFiles() and ResumeDiscFiles().
bool DiscFilesSuspended();
