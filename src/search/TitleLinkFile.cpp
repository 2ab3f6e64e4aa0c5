/*
 * Looks up title records by number through a one-chunk cache. read() turns the number into a byte
 * position, bytesAt() serves it from the chunk or refills the chunk from there, and read() copies
 * the decoded fields out.
 */
#include "search/TitleLinkFile.h"

#include "platform/ByteReader.h"

#include <algorithm>

namespace qm {

namespace {
constexpr qint64 kRecordRead = qint64(kTitleLinkHeader + kTitleLinkTextRead);
constexpr qint64 kChunk = 4096;
} // namespace

bool TitleLinkFile::open(const QString& path)
{
    close();
    file_.setFileName(path);
    return file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void TitleLinkFile::close()
{
    file_.close();
    // Bytes kept from the previous file would otherwise answer for the next one opened.
    chunk_.resize(0);
    chunkStart_ = 0;
    chunkAtEnd_ = false;
}

std::string_view TitleLinkFile::bytesAt(qint64 position)
{
    qint64 offset = position - chunkStart_;
    // With a full chunk from 0, title 239 (3824 + 261 = 4085) is served from it; title 240 (4101)
    // refills from 3840, unless the chunk ends the file.
    if (offset < 0 || (offset + kRecordRead > chunk_.size() && !chunkAtEnd_)) {
        chunk_.resize(qsizetype(kChunk));
        chunkStart_ = position;
        offset = 0;
        const qint64 n = file_.seek(position) ? file_.read(chunk_.data(), kChunk) : -1;
        chunk_.resize(qsizetype(std::max<qint64>(n, 0)));
        chunkAtEnd_ = n < kChunk; // a read error counts as the end
    }
    if (offset >= chunk_.size())
        return {};
    const qint64 size = std::min<qint64>(kRecordRead, chunk_.size() - offset);
    return std::string_view(chunk_.constData() + offset, std::size_t(size));
}

std::optional<TitleLink> TitleLinkFile::read(std::uint16_t t)
{
    if (!file_.isOpen())
        return std::nullopt;
    const std::string_view bytes = bytesAt(qint64(t) * qint64(kTitleLinkSlot));
    if (bytes.size() < kTitleLinkHeader)
        return std::nullopt;
    ByteReader reader(bytes.data(), bytes.size(), kTitleLinkFile);
    TitleLink link;
    link.link = reader.u32le();
    link.parent = reader.u16le();
    const std::string_view text = bytes.substr(kTitleLinkHeader);
    // A terminator not found gives npos, so the nearer one wins; with neither, the title takes all
    // the bytes read.
    link.title.assign(text.substr(0, std::min(text.find('\n'), text.find('\0'))));
    return link;
}

std::optional<std::uint16_t> TitleLinkFile::readParent(std::uint16_t t)
{
    const std::optional<TitleLink> link = read(t);
    if (!link)
        return std::nullopt;
    return link->parent;
}

} // namespace qm
