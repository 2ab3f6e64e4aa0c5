/*
 * Rebuilds prefix-compressed keys from the raw records and compares words with them. A record
 * holds a count of characters shared with the key before it, then its own characters, so both
 * compareKey and key first go through rebuild. No rebuilt key is kept between calls.
 */
#include "dictionary/MasterIndex.h"

#include "dictionary/DictionaryFormat.h"
#include "platform/ByteReader.h"

#include <array>

namespace qm::dict {

struct MasterIndex::WorkKey {
    // One byte more than the longest key, so that the byte after a full key reads as NUL.
    std::array<std::uint8_t, kMaxKeyLength + 1> bytes{};
};

MasterIndex::MasterIndex(std::span<const std::uint8_t> bytes)
    : bytes_(bytes.first(bytes.size() - bytes.size() % kMasterRecordSize))
{
}

// Steps back to the nearest record with prefix 0, or to record 0, then lays each record's
// characters over the buffer up to the wanted one. ABCDE followed by prefix 3 and XYZAB gives
// ABCXYZAB, size 8. Bytes past the returned size may be left from a longer earlier key.
std::size_t MasterIndex::rebuild(std::size_t record, WorkKey& key) const
{
    const ByteReader reader(bytes_, kMasterIndexName);
    const auto prefixOf = [this](std::size_t i) { return bytes_[i * kMasterRecordSize]; };
    std::size_t first = record;
    while (first > 0 && prefixOf(first) != 0)
        --first;
    for (std::size_t j = first; j <= record; ++j) {
        const std::size_t prefix = prefixOf(j);
        // Checked before the copy, which would otherwise write past the buffer.
        if (prefix + kMasterRecordChars > kMaxKeyLength) {
            reader.fail("record " + std::to_string(j) + " builds a key of " +
                        std::to_string(prefix + kMasterRecordChars) + " characters, more than " +
                        std::to_string(kMaxKeyLength));
        }
        const auto chars = bytes_.subspan(j * kMasterRecordSize + 1, kMasterRecordChars);
        std::copy(chars.begin(), chars.end(), key.bytes.begin() + static_cast<long>(prefix));
    }
    return prefixOf(record) + kMasterRecordChars;
}

int MasterIndex::compareKey(std::string_view word, std::size_t record) const
{
    WorkKey key;
    const std::size_t size = rebuild(record, key);
    const auto wordAt = [word](std::size_t k) {
        return k < word.size() ? static_cast<std::uint8_t>(word[k]) : std::uint8_t{0};
    };
    std::size_t k = 0;
    while (k < word.size() && k < size && wordAt(k) == key.bytes[k])
        ++k;
    const std::uint8_t keyByte = key.bytes[k];
    if (k == word.size() && (keyByte == ' ' || keyByte == 0 || keyByte == '-' || keyByte == ','))
        return 0;
    // All stored characters matched and the word goes on, which counts as a match: ABCDEF matches
    // the key ABCDE.
    if (k >= size)
        return 0;
    return wordAt(k) > keyByte ? 1 : -1;
}

std::string MasterIndex::key(std::size_t record) const
{
    WorkKey key;
    const std::size_t size = rebuild(record, key);
    std::string result(reinterpret_cast<const char*>(key.bytes.data()), size);
    const std::size_t prefix = bytes_[record * kMasterRecordSize];
    const std::size_t nul = result.find('\0', prefix);
    if (nul != std::string::npos)
        result.resize(nul);
    return result;
}

} // namespace qm::dict
