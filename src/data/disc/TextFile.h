#pragma once

// A read-only text file with its own 2,048-byte buffer.
//
// Lines end with CR, LF or CR LF (a CR LF split across two buffer fills is still one line end).
// Lines are returned as the file's bytes (Windows-1252), without their terminator. The reader
// can add up the bytes of each line and can verify the "checksum:" trailer that downloaded and
// update files carry:
//
//   ...content bytes...
//   checksum:<1 to 8 hex digits, either case><any other character or end of file>
//
// The checksum covers every byte before the first "checksum:" (any case), taken as 32-bit
// big-endian words (the last one padded on the right with zero bytes) and combined as
// 0xFFFFFFFF XOR every word.

#include <QFile>
#include <QString>
#include <array>
#include <cstdint>
#include <string>

class CTextFile {
public:
    static constexpr qint64 kBufferSize = 2048;
    enum SeekFrom { begin, current, end };

    CTextFile() = default;
    /// Opens `path` for reading at once; check IsOpen().
    explicit CTextFile(const QString& path);
    CTextFile(const CTextFile&) = delete;
    CTextFile& operator=(const CTextFile&) = delete;

    /// Opens `path` for reading (always binary) and empties the buffer.
    bool Open(const QString& path);
    bool IsOpen() const { return file_.isOpen(); }
    void Close();

    /// Reads the next line into `line`. When `sum` is given, every byte of the line (not its
    /// terminator) is added to it as an unsigned value, wrapping at 32 bits. At the end of the
    /// file the line holds what was left (empty when nothing was); the result is always true,
    /// so callers stop on GetPosition() or on the content.
    bool ReadString(std::string& line, int* sum = nullptr);

    /// Moves to `offset` from the start, the current position or the end; returns the new
    /// position, or -1 (position unchanged) when that would be before the start.
    qint64 Seek(qint64 offset, SeekFrom from = begin);
    qint64 GetPosition() const { return bufferPos_ + current_; }

    /// True when the file ends with a "checksum:" trailer that matches its content. The
    /// position is back at the start afterwards.
    bool VerifyChecksum();

private:
    bool refill();
    void emptyBufferAt(qint64 position);

    QFile file_;
    std::array<char, kBufferSize> buffer_{};
    qint64 current_ = 0;   // next unread byte in buffer_
    qint64 count_ = 0;     // valid bytes in buffer_
    qint64 bufferPos_ = 0; // file position of buffer_[0]
};

/// Opens `path` and verifies its checksum trailer; false when it cannot be opened.
bool VerifyFileChecksum(const QString& path);

/// `content` followed by the "checksum:" trailer that VerifyChecksum accepts (8 hex digits and
/// CR LF), as the online service writes its files.
QByteArray WithChecksumTrailer(const QByteArray& content);
