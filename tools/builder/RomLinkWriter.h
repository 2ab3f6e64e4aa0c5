#pragma once

// Writes the RIN link table "ROM_LINK.DAT" (search/RomLinkFile.h): one record a line, seven
// fields joined by '|', lines ended by CR LF, in ascending RIN order.

#include "data/reference/RomLink.h"

#include <QString>
#include <cstdint>
#include <map>

namespace qm {

class RomLinkWriter {
public:
    /// Adds the record of `rin`. `category` 0-8 (0 none, n the category bit n-1), `kind` 0-9
    /// (0 article, 1 animation, 2 video, 3 picture, 4 picture with sound, 5 simulation, 6 map,
    /// 7 QTVR, 8 no file, 9 bubble view), `linked` the item has a linked item, `disc` 1 or 2,
    /// `blockNumber` (24 bits, signed) and `blockCount` (0-255) its place in the content data.
    /// Throws std::invalid_argument for a value out of range or a RIN added twice.
    void add(std::uint32_t rin, int category, int kind, bool linked, int disc,
             std::int32_t blockNumber = 0, int blockCount = 0);
    void add(const RomLinkRecord& record);

    std::size_t size() const { return records_.size(); }

    /// Writes `folder`/ROM_LINK.DAT (the folder is created). Throws std::runtime_error on a
    /// write error or with more records than the reader takes.
    void write(const QString& folder) const;

private:
    std::map<std::uint32_t, RomLinkRecord> records_;
};

} // namespace qm
