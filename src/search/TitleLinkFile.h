#pragma once

// The title-link file "TITLELNK.DAT": what the keyword index's title numbers stand for. The
// record of title t (1-65,535) starts at byte t x 16 and may run on over further 16-byte
// slots; records do not overlap.
//
//     offset  size  field
//     0       4     link word, little-endian: bits 0-23 the item's RIN
//     4       2     parent title number, little-endian: for a picture, the article showing it
//     6       n     the title text (Windows-1252), ended by a line feed; at most 254 bytes

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

inline constexpr const char* kTitleLinkFile = "TITLELNK.DAT";
inline constexpr std::size_t kTitleLinkSlot = 16;
inline constexpr std::size_t kTitleLinkHeader = 6;
/// Bytes of text and line feed read after the header.
inline constexpr std::size_t kTitleLinkTextRead = 255;

struct TitleLink {
    std::uint32_t link = 0;
    std::uint16_t parent = 0;
    std::string title; ///< up to the line feed or the first NUL byte
};

class TitleLinkFile {
public:
    bool open(const QString& path);
    void close();
    bool isOpen() const { return file_.isOpen(); }

    /// The record of title `t`; nothing when it cannot be read (no file, a short file).
    std::optional<TitleLink> read(std::uint16_t t);
    /// The parent number of title `t`; nothing when it cannot be read.
    std::optional<std::uint16_t> readParent(std::uint16_t t);

private:
    /// The bytes of the record starting at `position`, as far as the file holds them: at most
    /// a header and its text. Points into chunk_, valid until the next read.
    std::string_view bytesAt(qint64 position);

    // The file is opened unbuffered and read through a chunk of its own: titles read one after
    // another (a list of hits, sorted) mostly fall in the chunk already read, and cost no seek
    // or system call.
    QFile file_;
    QByteArray chunk_; ///< bytes of the file from chunkStart_
    qint64 chunkStart_ = 0;
    bool chunkAtEnd_ = false; ///< chunk_ runs to the end of the file
};

} // namespace qm
