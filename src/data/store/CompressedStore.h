#pragma once

// A compressed record store: an index file (".idx") and a data file (".dat") holding records
// found by a 32-bit key (the item's RIN), each compressed on its own with zlib. All numbers are
// big-endian.
//
// Index file:
//   OFFSET  SIZE    FIELD
//   0       4       magic "INDX"
//   4       4       entry count N
//   8       16 x N  entries sorted by key ascending, keys compared as signed 32-bit values:
//                     key (4), record offset in the data file (4),
//                     uncompressed size (4), compressed size (4)
//
// Data file: magic "STRG" at offset 0, then the compressed records (zlib stream format) at the
// offsets the index gives; in the media stores also the compressed picture components that
// "GR" records point to.
//
// The index is read once and kept in memory; the data file is opened around every read. Every
// count, offset and size from the files is checked before use: a bad one makes that lookup fail.

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class CCompressedStore {
public:
    struct IndexEntry {
        std::int32_t key;
        std::uint32_t offset;
        std::uint32_t uncompressedSize;
        std::uint32_t compressedSize;
    };

    /// Opens the store at `basePath`: folder plus store name, without extension. The file
    /// names are matched without regard to case. A store that fails to open keeps no entries,
    /// and every lookup in it finds nothing.
    explicit CCompressedStore(const QString& basePath);
    virtual ~CCompressedStore() = default;

    /// Both files passed their checks.
    bool IsReady() const { return ready_; }
    /// Why the store did not open, empty when it did.
    const QString& ErrorString() const { return error_; }
    const std::vector<IndexEntry>& Entries() const { return entries_; }

    /// The entry of `key`, null when absent.
    const IndexEntry* Find(std::uint32_t key) const;
    /// The uncompressed record of `key`; nullopt when the key is absent or the record cannot
    /// be read.
    std::optional<std::vector<std::uint8_t>> Lookup(std::uint32_t key) const;
    /// Reads and inflates one compressed blob of the data file (a record or a picture
    /// component); nullopt when the range lies outside the file, the data does not inflate, or
    /// the inflated length differs from `uncompressedSize`.
    std::optional<std::vector<std::uint8_t>> ReadRecord(std::uint32_t offset,
                                                        std::uint32_t compressedSize,
                                                        std::uint32_t uncompressedSize) const;

private:
    bool loadIndex(const QString& path);
    bool checkDataFile(const QString& path);

    bool ready_ = false;
    QString dataPath_;
    QString error_;
    std::vector<IndexEntry> entries_;
};
