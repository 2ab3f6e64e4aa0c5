#pragma once

// The master index "dicmstr.ndx" held in memory: the key of every block of the block index,
// prefix-compressed (layout in DictionaryFormat.h), compared with a word by rebuilding the
// key from the start of its run.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qm::dict {

class MasterIndex {
public:
    /// `bytes` must outlive the index; a trailing partial record is ignored.
    explicit MasterIndex(std::span<const std::uint8_t> bytes);

    std::size_t recordCount() const { return bytes_.size() / 6; }

    /// -1 when `word` sorts below key `record`, +1 when above, 0 when the word matches every
    /// stored character of the key or ends where the key goes on with a space, NUL, '-' or
    /// ','. Throws qm::FormatError when a record of the key's run would build a key past 200
    /// characters.
    int compareKey(std::string_view word, std::size_t record) const;

    /// The stored characters of key `record` (up to its first NUL). Throws like compareKey.
    std::string key(std::size_t record) const;

private:
    struct WorkKey;
    /// Rebuilds key `record` into `key` and returns its stored size (p + 5).
    std::size_t rebuild(std::size_t record, WorkKey& key) const;

    std::span<const std::uint8_t> bytes_;
};

} // namespace qm::dict
