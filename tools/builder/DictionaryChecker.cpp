/*
 * Loads the three dictionary files whole into memory and reports where they break the rules of
 * layout, order and packing. checkDictionary reads them through one Checker, which then goes from
 * the master keys to the blocks to the definitions text. Each step leaves state for the next:
 * checkKeys fills the keys that checkBlock compares words with, and checkBlock gathers the offsets
 * by which checkText cuts the text into entries. So the steps must run in that order, with the
 * blocks taken from the first up.
 */
#include "builder/DictionaryChecker.h"

#include "dictionary/DictionaryFormat.h"
#include "dictionary/MasterIndex.h"
#include "platform/ByteReader.h"
#include "platform/PathResolver.h"

#include <QFile>
#include <optional>
#include <string>
#include <vector>

namespace qm::builder {

using namespace qm::dict;

namespace {

constexpr int kMaxProblemsListed = 50;

class Checker {
public:
    explicit Checker(DictionaryCheck& result)
        : result_(result)
    {
    }
    // Adds the closing count when more problems were met than listed: with 73 met, the list holds
    // 50 and this line says "23 more problems". It writes to the result it was given, so that
    // object must outlive the checker.
    ~Checker()
    {
        if (count_ > kMaxProblemsListed)
            result_.problems
                << QStringLiteral("dictionary: %1 more problems").arg(count_ - kMaxProblemsListed);
    }

    void problem(const std::string& text)
    {
        if (++count_ <= kMaxProblemsListed)
            result_.problems << QStringLiteral("dictionary: ") + QString::fromStdString(text);
    }

    std::optional<std::string> read(const QString& folder, const char* name)
    {
        const auto path = resolvePathNoCase(folder, QString::fromLatin1(name));
        QFile file(path.value_or(QString()));
        if (!path || !file.open(QIODevice::ReadOnly)) {
            problem(std::string(name) + " does not open");
            return std::nullopt;
        }
        // Read straight into the string: the definitions are tens of megabytes.
        std::string bytes(static_cast<std::size_t>(file.size()), '\0');
        if (file.read(bytes.data(), file.size()) != file.size()) {
            problem(std::string(name) + " does not read");
            return std::nullopt;
        }
        return bytes;
    }

    void checkKeys(const std::string& master, std::size_t blockCount)
    {
        if (master.size() % kMasterRecordSize != 0)
            problem("dicmstr.ndx ends in a partial record");
        const MasterIndex index(
            std::span(reinterpret_cast<const std::uint8_t*>(master.data()), master.size()));
        // One key stands for one block, so the counts must agree. A mismatch is only reported and
        // the check goes on, which is why checkBlock tests its block number against keys_.size()
        // first.
        if (index.recordCount() != blockCount) {
            problem("dicmstr.ndx has " + std::to_string(index.recordCount()) + " keys for " +
                    std::to_string(blockCount) + " blocks");
        }
        for (std::size_t i = 0; i < index.recordCount(); ++i) {
            try {
                keys_.push_back(index.key(i));
            } catch (const FormatError& e) {
                problem(e.what());
                // An empty key holds the place of one that cannot be rebuilt, so that keys_[i]
                // still belongs to block i. It is then reported as empty too.
                keys_.push_back({});
            }
            const std::string& key = keys_.back();
            if (key.empty() || key.find('\0') != std::string::npos)
                problem("key " + std::to_string(i) + " is empty or holds a NUL");
            if (i > 0 && !(keys_[i - 1] < key))
                problem("key " + std::to_string(i) + " \"" + key + "\" does not ascend");
        }
    }

    /// The entries of block `b`, checked for their layout, order, cover and offsets.
    void checkBlock(const std::string& blocks, std::size_t b, const std::string& definitions)
    {
        const std::string_view block = std::string_view(blocks).substr(b * kBlockSize, kBlockSize);
        const std::string where = "block " + std::to_string(b);
        const std::string* key = b < keys_.size() ? &keys_[b] : nullptr;
        std::size_t pos = 0;
        // A zero length byte marks the start of the zero fill. The first test keeps the read of
        // that byte inside the block.
        while (pos + kEntryHeaderSize <= kBlockSize && block[pos + 4] != 0) {
            const std::size_t length = static_cast<std::uint8_t>(block[pos + 4]);
            // Tested before the reader is made, so that no read goes beyond the block. An entry
            // takes four offset bytes, a length byte, the word and a NUL: 9 bytes for "CAT".
            if (length > kMaxWordLength || pos + length + kEntryOverhead > kBlockSize) {
                problem(where + ": entry at byte " + std::to_string(pos) + " runs past the block");
                return;
            }
            ByteReader reader(block.data() + pos, length + kEntryOverhead, "dicmain.ndx");
            const std::uint32_t offset = reader.u32le();
            reader.skip(1);
            const std::string word = reader.string(length);
            const std::string at = where + ": \"" + word + "\"";
            if (reader.u8() != 0)
                problem(at + " lacks its NUL");
            if (word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") != std::string::npos)
                problem(at + " is not in compare form");
            if (!(previousWord_ < word) && entries_ > 0)
                problem(at + " does not ascend");
            // A key may be cut short, so only as many characters of the word as the key has are
            // compared. Under the key "CATER", "CATERPILLAR" passes and "CATS" is reported.
            if (key && word.substr(0, key->size()) > *key)
                problem(at + " lies above its key \"" + *key + "\"");
            // An empty final key is left out because starts_with holds for an empty string, which
            // would report each word outside the final block.
            if (b + 1 < keys_.size() && !keys_.back().empty() && word.starts_with(keys_.back()))
                problem(at + " begins with the final key: it would be sought in the final block");
            // Only the first word is compared, as the order check covers those after it. A word
            // whose start equals the previous key passes, since a cut key can be shared by words
            // on both sides of the border.
            if (pos == 0 && b > 0 && b - 1 < keys_.size() &&
                word.substr(0, keys_[b - 1].size()) < keys_[b - 1])
                problem(at + " lies below the key of the block before");
            if (offset >= definitions.size() ||
                static_cast<std::uint8_t>(definitions[offset]) != kEntryStart)
                problem(at + ": offset " + std::to_string(offset) + " is not on 0xBD");
            else if (entries_ > 0 && offset <= offsets_.back())
                problem(at + ": offset " + std::to_string(offset) + " does not ascend");
            // If the block before ended at byte 500 of 512, 12 bytes are free there, and a first
            // word of six letters, needing 6 + 6, is reported.
            if (pos == 0 && b > 0 && kBlockSize - blockEnd_ >= length + kEntryOverhead)
                problem(at + " would have fit in the block before");
            offsets_.push_back(offset);
            previousWord_ = word;
            ++entries_;
            pos += length + kEntryOverhead;
        }
        if (pos == 0)
            problem(where + " is empty");
        if (block.substr(pos).find_first_not_of('\0') != std::string_view::npos)
            problem(where + ": bytes after the last entry are not zero");
        blockEnd_ = pos;
    }

    /// Every entry's text: its first line holds one 0xBF, its last line starts with 0xCA,
    /// and no other byte with a role stands in it.
    void checkText(const std::string& definitions)
    {
        if (definitions.empty() || static_cast<std::uint8_t>(definitions.back()) != kEndOfData)
            problem("DICTDEFS.ROM does not end with 0x1A");
        if (!offsets_.empty() && offsets_.front() != 0)
            problem("DICTDEFS.ROM holds text before its first entry");
        const std::size_t dataEnd = definitions.empty() ? 0 : definitions.size() - 1;
        for (std::size_t i = 0; i < offsets_.size(); ++i) {
            const std::size_t start = offsets_[i];
            // An entry runs up to the offset of the next, and the last one up to the end-of-data
            // byte.
            const std::size_t end = i + 1 < offsets_.size() ? offsets_[i + 1] : dataEnd;
            if (start >= end || end > definitions.size())
                continue;
            checkEntry(std::string_view(definitions).substr(start, end - start), start);
        }
    }

private:
    void checkEntry(std::string_view entry, std::size_t offset)
    {
        const std::size_t firstLineEnd = entry.find('\n');
        // Starting at size - 2 passes over the entry's own final line end and finds the one before
        // its last line. With no such line end, npos + 1 wraps to 0, and the test against
        // firstLineEnd below rejects the entry.
        const std::size_t lastLineStart = entry.rfind('\n', entry.size() - 2) + 1;
        const std::string at = "entry at offset " + std::to_string(offset);
        if (firstLineEnd == std::string_view::npos || entry.back() != '\n' ||
            static_cast<std::uint8_t>(entry[lastLineStart]) != kEntryClose ||
            lastLineStart <= firstLineEnd) {
            problem(at + ": no closing 0xCA line");
            return;
        }
        int headwordEnds = 0;
        // Begins after the entry's first byte and stops before the closing line, whose 0xCA would
        // otherwise be reported.
        for (std::size_t pos = 1; pos < lastLineStart; ++pos) {
            const auto byte = static_cast<std::uint8_t>(entry[pos]);
            if (byte == kHeadwordEnd && pos < firstLineEnd) {
                ++headwordEnds;
            } else if (byte == kEndOfData || byte == 0xFF || byte == 0 ||
                       (isMarkup(byte) && byte > kLastFaceByte)) {
                problem(at + ": byte " + std::to_string(byte) + " inside the text");
                return;
            }
        }
        if (headwordEnds != 1)
            problem(at + ": the first line holds " + std::to_string(headwordEnds) + " 0xBF");
    }

    DictionaryCheck& result_;
    int count_ = 0;
    std::vector<std::string> keys_;
    std::vector<std::uint32_t> offsets_;
    std::string previousWord_;
    std::size_t entries_ = 0;
    std::size_t blockEnd_ = 0;
};

} // namespace

DictionaryCheck checkDictionary(const QString& folder)
{
    DictionaryCheck result;
    {
        // The inner scope ends the checker before the final return, so that its count line is in
        // the result. The early return below needs no such line, as at most three read problems
        // can have been met by then.
        Checker checker(result);
        const auto definitions = checker.read(folder, kDefinitionsName);
        const auto blocks = checker.read(folder, kBlockIndexName);
        const auto master = checker.read(folder, kMasterIndexName);
        // Tested after the three reads, so that one run names each file that is missing.
        if (!definitions || !blocks || !master)
            return result;
        if (blocks->size() % kBlockSize != 0)
            checker.problem("dicmain.ndx ends in a partial block");
        const std::size_t blockCount = blocks->size() / kBlockSize;
        checker.checkKeys(*master, blockCount);
        for (std::size_t b = 0; b < blockCount; ++b)
            checker.checkBlock(*blocks, b, *definitions);
        checker.checkText(*definitions);
        result.summary << QStringLiteral("dictionary: %1 blocks, %2 bytes of definitions checked")
                              .arg(blockCount)
                              .arg(definitions->size());
    }
    return result;
}

} // namespace qm::builder
