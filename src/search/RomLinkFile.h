#pragma once

// The RIN link table file "ROM_LINK.DAT": text, a stream of tokens separated by any run of
// '|', carriage returns and line feeds. Every seven tokens make one record:
//
//     RIN | category digit | kind digit | link flag | disc | block number | block count
//
// By convention one record stands on a line. The RIN and the block number are decimal
// numbers (the block number keeps its low 24 bits); the four digit fields and the block count
// are decimal integers (the count keeps its low 8 bits). Records are in ascending RIN order.

#include "data/reference/RomLink.h"

#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace qm {

inline constexpr const char* kRomLinkFile = "ROM_LINK.DAT";
inline constexpr std::size_t kMaxRomRecords = 40000;

/// Thrown by parseRomLinks when a record beyond the limit begins.
class RomLinkOverflow : public std::runtime_error {
public:
    RomLinkOverflow()
        : std::runtime_error("Romlink.dat exceeds MAX_ROMRECORDS.")
    {
    }
};

/// The records of the file's text, in file order. A trailing group of fewer than seven tokens
/// is no record and is left out. Throws RomLinkOverflow when record `maxRecords` + 1 begins.
std::vector<RomLinkRecord> parseRomLinks(std::string_view text,
                                         std::size_t maxRecords = kMaxRomRecords);

} // namespace qm
