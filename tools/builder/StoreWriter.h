#pragma once

// Writes a compressed record store: the index file (".idx") and the data file (".dat") that
// CCompressedStore reads. Records and picture components are compressed with zlib one by one;
// the index is sorted by key compared as signed 32-bit values.

#include <QString>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace qm::builder {

class StoreWriter {
public:
    /// Where a compressed blob lies in the data file.
    struct Blob {
        std::uint32_t offset = 0;
        std::uint32_t uncompressedSize = 0;
        std::uint32_t compressedSize = 0;
    };

    StoreWriter();

    /// Compresses `record` and indexes it under `key`; false when the key is already taken.
    bool addRecord(std::uint32_t key, std::span<const std::uint8_t> record);
    /// Compresses `data` into the data file without an index entry (a picture component).
    Blob addBlob(std::span<const std::uint8_t> data);

    /// Writes `basePath` + ".idx" and + ".dat", each replacing an older file only when
    /// complete. False with `error` set on failure.
    bool write(const QString& basePath, QString* error = nullptr) const;

    /// The index file's bytes, as write() stores them.
    std::vector<std::uint8_t> indexBytes() const;
    /// The data file's bytes, as write() stores them.
    std::vector<std::uint8_t> dataBytes() const;
    std::size_t dataSize() const { return dataSize_; }

private:
    // The data file in pieces of about kPieceSize bytes: a large store grows without copying
    // what it holds, and without holding it twice while it grows.
    static constexpr std::size_t kPieceSize = std::size_t(4) << 20;
    void appendData(std::span<const std::uint8_t> bytes);

    std::map<std::int32_t, Blob> index_; // signed key order
    std::vector<std::vector<std::uint8_t>> data_;
    std::size_t dataSize_ = 0;
};

/// Appends big-endian numbers to a byte vector.
void appendU16be(std::vector<std::uint8_t>& out, std::uint16_t value);
void appendU32be(std::vector<std::uint8_t>& out, std::uint32_t value);

} // namespace qm::builder
