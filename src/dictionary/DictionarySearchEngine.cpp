/*
 * Looks a word up in the two index files and gives the offset of its entry in the definitions
 * file, or of the nearest entry when there is no exact match. LookUp loads the master index, whose
 * keys narrow the search to a span of blocks; that span is read into one buffer and scanned entry
 * by entry. Search repeats this for variants of the word with its suffix changed. An empty result
 * means that a file could not be opened, read or placed, or that its data is malformed; an empty
 * master index or a span without bytes gives 0 instead.
 */
#include "dictionary/DictionarySearchEngine.h"

#include "dictionary/DictionaryFormat.h"
#include "dictionary/DictionaryWords.h"
#include "dictionary/MasterIndex.h"
#include "platform/ByteReader.h"
#include "platform/KeySpan.h"

#include <algorithm>
#include <tuple>

using namespace qm::dict;

namespace {

const QString kOpenFailed = QStringLiteral("Error opening dictionary_ndx_file");
const QString kMasterReadFailed = QStringLiteral("Error reading master index file");
const QString kSeekFailed = QStringLiteral(">>> Fseek on dictionary index file failed");
const QString kReadFailed = QStringLiteral(">>> Error reading dictionary index file");
const QString kMasterEmpty = QStringLiteral(">>> The dictionary master index is empty");

/// The span read could not be placed; already reported.
struct SeekFailure {};

// Stops at the end of the shorter word: CATZ and CATTLE share 3 characters.
std::size_t commonPrefix(std::string_view a, std::string_view b)
{
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<std::size_t>(ia - a.begin());
}

} // namespace

CDictionarySearchEngine::CDictionarySearchEngine(DictionaryServices services)
    : context_(std::move(services))
{
}

CDictionarySearchEngine::~CDictionarySearchEngine() = default;

bool CDictionarySearchEngine::OpenIndexFiles()
{
    const std::optional<QString> folder = context_.locateFolder();
    if (!folder)
        return false;
    if (*folder != folder_) {
        // Finding the names without regard to case lists the folder: do it once per folder.
        folder_ = *folder;
        blockIndexPath_ = DictionaryContext::filePath(folder_, kBlockIndexName);
        masterIndexPath_ = DictionaryContext::filePath(folder_, kMasterIndexName);
    }
    if (!blockIndex_) {
        blockIndex_ = context_.open(blockIndexPath_);
        if (!blockIndex_) {
            context_.exclamation(kOpenFailed);
            return false;
        }
    }
    // LookUp drops this buffer when it finishes, so the master index is read again for each
    // look-up, while the block index stays open.
    if (!masterBuffer_) {
        const std::unique_ptr<QIODevice> file = context_.open(masterIndexPath_);
        if (!file) {
            context_.exclamation(kOpenFailed);
            return false;
        }
        const qint64 records = file->size() / static_cast<qint64>(kMasterRecordSize);
        // A file of 20 bytes holds 3 whole records, so the last key is 2. A file with no whole
        // record gives -1, which Search tests before it uses any key.
        lastKey_ = static_cast<int>(records - 1);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(records) * kMasterRecordSize);
        const qint64 got =
            file->read(reinterpret_cast<char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        if (got != static_cast<qint64>(bytes.size())) {
            context_.exclamation(kMasterReadFailed);
            return false;
        }
        // Stored only after a complete read, so a failed one is tried again at the next look-up.
        masterBuffer_ = std::move(bytes);
    }
    return true;
}

bool CDictionarySearchEngine::ReopenIndex()
{
    // The path is kept by OpenIndexFiles and survives CloseIndex; before the first successful
    // folder search there is nothing to reopen.
    if (blockIndexPath_.isEmpty())
        return false;
    blockIndex_ = context_.open(blockIndexPath_);
    if (!blockIndex_) {
        context_.searchMessage(kOpenFailed);
        return false;
    }
    return true;
}

void CDictionarySearchEngine::CloseIndex()
{
    // A read-only file has nothing left to write: closing it cannot fail.
    blockIndex_.reset();
    blockBuffer_ = {};
}

std::optional<std::uint32_t> CDictionarySearchEngine::LookUp(std::string_view word)
{
    attempts_.clear();
    if (!OpenIndexFiles())
        return std::nullopt;
    query_ = std::string(word.substr(0, kMaxQueryLength));
    std::optional<std::uint32_t> result;
    try {
        master_ = std::make_unique<MasterIndex>(*masterBuffer_);
        result = Search();
    } catch (const qm::FormatError& e) {
        context_.searchMessage(QStringLiteral(">>> ") + QString::fromStdString(e.what()));
    } catch (const SeekFailure&) {
    }
    // Reached after a result as well as after the two failures caught above. The MasterIndex goes
    // before the buffer it was built from.
    master_.reset();
    masterBuffer_.reset();
    blockBuffer_ = {};
    return result;
}

// Tries at most three forms of the word: as normalised, with its suffix stripped, and for two
// kinds of suffix a further form built from the stripped one. When no form matches exactly, the
// nearest entry is judged against the last form tried.
std::optional<std::uint32_t> CDictionarySearchEngine::Search()
{
    if (lastKey_ < 0) {
        context_.searchMessage(kMasterEmpty);
        return 0;
    }
    std::string word = normaliseWord(query_);
    SuffixKind suffix = SuffixKind::None;
    for (int attempt = 1;; ++attempt) {
        attempts_.push_back(word);
        // Each form needs its own span, as a changed ending can move the word to other blocks.
        // Entries found for the previous form view the old buffer and must not be used after this.
        FindBlockSpan(word);
        if (!ReadBlockSpan())
            throw SeekFailure{};
        if (bytesRead_ == 0) {
            context_.searchMessage(kReadFailed);
            return 0;
        }
        spanBlock_ = 0;
        blockOffset_ = 0;
        cursor_ = 0;
        std::size_t previous = cursor_;
        std::optional<Entry> entry = EntryAt(cursor_);
        if (!entry)
            throw qm::FormatError(std::string(kBlockIndexName) + ": the span read is empty");

        // Scan to the first entry whose word, cut to the word's length, is not below it.
        const std::size_t length = word.size();
        // Cutting the entry cannot skip an exact match: CAT stops at CATALOG, but a plain CAT
        // would stand before it in the ascending order. A shorter entry such as CA is below CAT
        // and is passed.
        while (std::string_view(word).compare(entry->word.substr(0, length)) > 0) {
            previous = cursor_;
            if (NextEntry() == Step::Ended) {
                // NextEntry moves the cursor even when it ends, so the scan goes back to the last
                // entry it could read; `previous` and `entry` are then the same one.
                cursor_ = previous;
                entry = EntryAt(cursor_);
                break;
            }
            entry = EntryAt(cursor_);
        }
        if (entry->word == word)
            return entry->offset;

        if (attempt == 1) {
            suffix = stripSuffix(word);
            if (suffix != SuffixKind::None)
                continue;
        } else if (attempt == 2 && suffix == SuffixKind::Ies) {
            // A word that stands as CITIE at this point becomes CITY.
            word.replace(word.size() - 2, 2, "Y");
            continue;
        } else if (attempt == 2 && suffix == SuffixKind::S) {
            word += 'S';
            continue;
        }

        // The nearest entry: the one sharing the longer prefix with the word; ties keep the
        // first entry not below the word.
        const Entry before = *EntryAt(previous);
        // For CATZ between CATTLE and CAVE the shared lengths are 3 and 2, so CATTLE wins. For
        // CARB between CARAVAN and CARD both are 3, so CARD is kept.
        if (commonPrefix(word, before.word) > commonPrefix(word, entry->word))
            return before.offset;
        return entry->offset;
    }
}

void CDictionarySearchEngine::FindBlockSpan(std::string_view word)
{
    // Record numbers serve directly as block numbers, since master record i holds the key of block
    // i. Both ends of the span are included.
    std::tie(firstBlock_, lastBlock_) = qm::findKeySpan(lastKey_, [this, word](int record) {
        return master_->compareKey(word, static_cast<std::size_t>(record));
    });
}

bool CDictionarySearchEngine::ReadBlockSpan()
{
    spanBlocks_ = lastBlock_ - firstBlock_ + 1;
    // Blocks 4 to 6 give 1536 bytes, read from byte 2048. A span of 130 blocks would need 66560
    // bytes and is cut to 65500, which can end in the middle of an entry.
    readLength_ = std::min(static_cast<std::size_t>(spanBlocks_) * kBlockSize, kMaxSpanRead);
    blockBuffer_.assign(readLength_ + 1, 0);
    bytesRead_ = 0;
    if (!blockIndex_->seek(static_cast<qint64>(firstBlock_) * static_cast<qint64>(kBlockSize))) {
        context_.searchMessage(kSeekFailed);
        return false;
    }
    const qint64 got = blockIndex_->read(reinterpret_cast<char*>(blockBuffer_.data()),
                                         static_cast<qint64>(readLength_));
    if (got < 0)
        context_.searchMessage(kReadFailed);
    // A failed read counts as no bytes and still returns true; only a failed seek gives false. The
    // caller must therefore test bytesRead_ as well.
    bytesRead_ = got < 0 ? 0 : static_cast<std::size_t>(got);
    cursor_ = 0;
    return true;
}

bool CDictionarySearchEngine::SpanWasCut() const
{
    // A read that came back short is not a cut: there the file itself ends early, and EntryAt
    // treats an incomplete entry as an error.
    return bytesRead_ == readLength_ &&
           readLength_ < static_cast<std::size_t>(spanBlocks_) * kBlockSize;
}

// Decodes the entry at `position` of the span without moving the cursor. It gives nothing only
// when the entry is incomplete because the span was cut; other misfits go to span.fail. The word
// is a view of the bytes read, valid until the block buffer is filled again or freed.
std::optional<CDictionarySearchEngine::Entry>
CDictionarySearchEngine::EntryAt(std::size_t position) const
{
    const qm::ByteReader span(blockBuffer_.data(), bytesRead_, kBlockIndexName);
    // Where the entry is, for a failure's message only: entries are read by the hundred.
    auto where = [&] {
        const std::size_t block = static_cast<std::size_t>(firstBlock_) + position / kBlockSize;
        return "entry at byte " + std::to_string(position % kBlockSize) + " of block " +
               std::to_string(block);
    };
    // The length byte is looked at only when the whole header was read; otherwise 0 stands in and
    // the check against bytesRead_ below catches it.
    const std::size_t length =
        position + kEntryHeaderSize <= bytesRead_ ? blockBuffer_[position + 4] : 0;
    const std::size_t size = length + kEntryOverhead;
    // At byte 500 of a block a word of 6 characters ends exactly at 512 and fits; one of 7 does
    // not.
    if (position % kBlockSize + size > kBlockSize)
        span.fail(where() + " runs past its block");
    if (position + kEntryHeaderSize > bytesRead_ || position + size > bytesRead_) {
        if (SpanWasCut())
            return std::nullopt;
        span.fail(where() + " runs past the " + std::to_string(bytesRead_) + " bytes read");
    }
    if (length == 0)
        span.fail(where() + " has no word");
    qm::ByteReader reader = span.sub(position, size);
    Entry entry;
    entry.offset = reader.u32le();
    reader.skip(1);
    const auto word = reader.bytes(length);
    entry.word = std::string_view(reinterpret_cast<const char*>(word.data()), word.size());
    entry.size = size;
    return entry;
}

CDictionarySearchEngine::Step CDictionarySearchEngine::NextEntry()
{
    // The cursor must stand on a readable entry, as the result is used without a check. The cursor
    // equals spanBlock_ times 512 plus blockOffset_, so both parts advance by the same size.
    const std::size_t size = EntryAt(cursor_)->size;
    blockOffset_ += static_cast<int>(size);
    cursor_ += size;
    if (cursor_ >= bytesRead_)
        return Step::Ended;
    // An entry can follow in this block only if its header fits: byte 507 is the last possible
    // start. A zero length byte means that the block's entries are over. When the header lies past
    // the bytes read, EntryAt decides between a cut span and an error.
    if (static_cast<std::size_t>(blockOffset_) + kEntryHeaderSize <= kBlockSize &&
        (cursor_ + kEntryHeaderSize > bytesRead_ || blockBuffer_[cursor_ + 4] != 0)) {
        // The entry must lie whole inside the bytes read (a cut span ends the scan here).
        return EntryAt(cursor_) ? Step::Moved : Step::Ended;
    }
    if (spanBlock_ + 1 == spanBlocks_)
        return Step::Ended;
    // The filler at the end of the block is jumped over, and the scan goes on at the first byte of
    // the next block.
    ++spanBlock_;
    blockOffset_ = 0;
    cursor_ = static_cast<std::size_t>(spanBlock_) * kBlockSize;
    if (cursor_ >= bytesRead_)
        return Step::Ended;
    return EntryAt(cursor_) ? Step::Moved : Step::Ended;
}
