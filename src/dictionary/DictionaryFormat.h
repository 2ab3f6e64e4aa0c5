#pragma once

// The three files of the dictionary on disc 1, as the engine, the definitions document, the
// disc builder and the checker read and write them.
//
// Master index "dicmstr.ndx": 6-byte records, no header; the record count is the file length
// divided by 6 (a trailing partial record is ignored). Record i names the key of block i of
// "dicmain.ndx":
//
//     OFFSET  SIZE  DESCRIPTION
//     0       1     prefix length p: how many leading characters key i shares with key i-1
//                   (0 starts a new run)
//     1       5     the next up to five characters of key i, filled up with NUL bytes
//
// Key i is the first p characters of key i-1 followed by the characters of record i up to the
// first NUL; no key is longer than 200 characters. Key i is not lower than any word of block i
// cut to the key's length, and the keys ascend in byte order.
//
// Block index "dicmain.ndx": 512-byte blocks, block i at byte i x 512. Entries are packed from
// a block's first byte, each whole inside its block; zero bytes fill the rest:
//
//     OFFSET  SIZE  DESCRIPTION
//     0       4     offset of the entry's 0xBD byte in "DICTDEFS.ROM", little-endian
//     4       1     word length n, 1 to 127
//     5       n     the word in compare form (upper-case letters and digits)
//     5+n     1     NUL
//
// A zero length byte, or fewer than 5 bytes left in the block, ends the block. The words
// ascend in byte order across all blocks.
//
// Definitions "DICTDEFS.ROM": Windows-1252 text whose bytes 0xB3-0xDA, 0x1A and 0xFF carry
// the roles below. An entry is 0xBD, the headword, 0xBF, the rest of its first line, any
// number of definition lines, each ending with 0x0A, and a line starting with 0xCA. The
// entries stand in the order of the block index; 0x1A ends the data.

#include <cstddef>
#include <cstdint>

namespace qm::dict {

inline constexpr const char* kMasterIndexName = "dicmstr.ndx";
inline constexpr const char* kBlockIndexName = "dicmain.ndx";
inline constexpr const char* kDefinitionsName = "DICTDEFS.ROM";

inline constexpr std::size_t kMasterRecordSize = 6;
inline constexpr std::size_t kMasterRecordChars = 5;
inline constexpr std::size_t kMaxKeyLength = 200;

inline constexpr std::size_t kBlockSize = 512;
inline constexpr std::size_t kEntryHeaderSize = 5; ///< offset and length byte
inline constexpr std::size_t kEntryOverhead = 6;   ///< header and NUL
inline constexpr std::size_t kMaxWordLength = 127;
/// The most one span read asks for: 127 whole blocks and 476 bytes of a 128th.
inline constexpr std::size_t kMaxSpanRead = 65500;

/// The longest query, in characters; longer words are cut.
inline constexpr std::size_t kMaxQueryLength = 59;

/// Bytes of "DICTDEFS.ROM" with a role.
enum Role : std::uint8_t {
    kLineEnd = 0x0A,
    kCarriageReturn = 0x0D,
    kTab = 0x09,
    kEndOfData = 0x1A,
    kBold = 0xB3,    ///< also 0xB5, 0xBB
    kRegular = 0xB4, ///< also 0xB9, 0xBA, 0xBC
    kItalic = 0xB6,  ///< also 0xB7, 0xB8
    kEntryStart = 0xBD,
    kHeadwordEnd = 0xBF,
    kEntryClose = 0xCA, ///< first byte of the line that closes an entry
};

/// The range of bytes that are markup, never text.
inline constexpr std::uint8_t kFirstMarkup = 0xB3;
inline constexpr std::uint8_t kLastMarkup = 0xDA;
/// The last byte that switches faces (0xB3-0xBC).
inline constexpr std::uint8_t kLastFaceByte = 0xBC;

inline constexpr bool isMarkup(std::uint8_t byte)
{
    return byte >= kFirstMarkup && byte <= kLastMarkup;
}

} // namespace qm::dict
