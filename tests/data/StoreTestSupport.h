#pragma once

// Stores and "GR" records built byte by byte from the format tables, independent of the
// project's own writer.

#include "support/TestData.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace qmtest {

/// zlib stream of `data`.
QByteArray zlibCompress(const QByteArray& data);

/// One 16-byte index entry.
struct IndexEntry {
    std::uint32_t key;
    std::uint32_t offset;
    std::uint32_t uncompressedSize;
    std::uint32_t compressedSize;
};

/// "INDX", the count, then the entries in the order given.
QByteArray indexFile(const std::vector<IndexEntry>& entries);
/// Overwrites the big-endian 32-bit value at `offset`.
void patch32(QByteArray& bytes, int offset, std::uint32_t value);

/// A data file under construction: "STRG", then compressed blobs.
class DataFile {
public:
    DataFile() { bytes_ = QByteArray("STRG"); }
    /// Appends `data` compressed; returns its entry under `key`.
    IndexEntry add(std::uint32_t key, const QByteArray& data);
    QByteArray& bytes() { return bytes_; }

private:
    QByteArray bytes_;
};

/// A valid "GR" record laid out by hand (223 bytes): title "Tiger", caption "Cap", second
/// caption "C2", one hot spot, two overlays, one text "T1" and one item list of two places.
/// Components 1 to 4 point at `components` (offset, uncompressed, compressed each).
QByteArray grRecord(const std::vector<IndexEntry>& components = {});

} // namespace qmtest
