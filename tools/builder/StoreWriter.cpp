/*
 * Builds a record store in memory and saves it as a data file and an index. addRecord compresses
 * through addBlob, which appends to the data and returns the position that the index keeps; blobs
 * added directly get no entry, so their caller must keep the returned Blob. Nothing reaches the
 * disk until write.
 */
#include "builder/StoreWriter.h"

#include <QSaveFile>
#include <algorithm>
#include <array>
#include <stdexcept>
#include <zlib.h>

namespace qm::builder {

namespace {

bool saveFile(const QString& path, const std::vector<std::vector<std::uint8_t>>& pieces,
              QString* error)
{
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    // After one failed write the rest are skipped, and without a commit QSaveFile leaves any older
    // file as it was.
    for (const std::vector<std::uint8_t>& bytes : pieces)
        written = written && file.write(reinterpret_cast<const char*>(bytes.data()),
                                        qint64(bytes.size())) == qint64(bytes.size());
    if (written && file.commit())
        return true;
    if (error != nullptr)
        *error = path + QStringLiteral(": ") + file.errorString();
    return false;
}

} // namespace

void appendU16be(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void appendU32be(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    appendU16be(out, static_cast<std::uint16_t>(value >> 16));
    appendU16be(out, static_cast<std::uint16_t>(value));
}

StoreWriter::StoreWriter()
{
    // The tag counts towards dataSize_, so the first blob has offset 4.
    appendData(std::array<std::uint8_t, 4>{'S', 'T', 'R', 'G'});
}

void StoreWriter::appendData(std::span<const std::uint8_t> bytes)
{
    // A piece is never filled beyond its reserved capacity, so it never reallocates. Data larger
    // than kPieceSize gets a piece reserved at its own size.
    if (data_.empty() || data_.back().size() + bytes.size() > data_.back().capacity()) {
        data_.emplace_back();
        data_.back().reserve(std::max(kPieceSize, bytes.size()));
    }
    data_.back().insert(data_.back().end(), bytes.begin(), bytes.end());
    dataSize_ += bytes.size();
}

std::vector<std::uint8_t> StoreWriter::dataBytes() const
{
    std::vector<std::uint8_t> out;
    out.reserve(dataSize_);
    for (const std::vector<std::uint8_t>& piece : data_)
        out.insert(out.end(), piece.begin(), piece.end());
    return out;
}

StoreWriter::Blob StoreWriter::addBlob(std::span<const std::uint8_t> data)
{
    // length goes in as the buffer's capacity and comes back as the compressed size, so only that
    // many bytes are appended.
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> compressed(length);
    if (compress2(compressed.data(), &length, data.data(), static_cast<uLong>(data.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib compress2 failed");
    // The offset must be taken before appendData, which advances dataSize_.
    const Blob blob{static_cast<std::uint32_t>(dataSize_), static_cast<std::uint32_t>(data.size()),
                    static_cast<std::uint32_t>(length)};
    appendData(std::span(compressed).first(length));
    return blob;
}

bool StoreWriter::addRecord(std::uint32_t key, std::span<const std::uint8_t> record)
{
    const auto signedKey = static_cast<std::int32_t>(key);
    // Checked before compressing, so a duplicate key adds no bytes to the data and the first
    // record stays.
    if (index_.contains(signedKey))
        return false;
    index_[signedKey] = addBlob(record);
    return true;
}

std::vector<std::uint8_t> StoreWriter::indexBytes() const
{
    std::vector<std::uint8_t> out{'I', 'N', 'D', 'X'};
    appendU32be(out, static_cast<std::uint32_t>(index_.size()));
    // The map's order puts keys with the top bit set first: 0xFFFFFFFF is held as -1 and comes
    // before 0. Each entry takes 16 bytes after the 8-byte header.
    for (const auto& [key, blob] : index_) {
        appendU32be(out, static_cast<std::uint32_t>(key));
        appendU32be(out, blob.offset);
        appendU32be(out, blob.uncompressedSize);
        appendU32be(out, blob.compressedSize);
    }
    return out;
}

bool StoreWriter::write(const QString& basePath, QString* error) const
{
    // The index is written only once the data file it points into has been saved.
    return saveFile(basePath + QStringLiteral(".dat"), data_, error) &&
           saveFile(basePath + QStringLiteral(".idx"), {indexBytes()}, error);
}

} // namespace qm::builder
