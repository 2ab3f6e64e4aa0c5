// An AND chain in article scope ("a anda b anda c"), merged all at once: the records of every
// operand in the articles that all of them reach, in (article, position) order, as the
// operands ANDed two at a time give them.

#include "search/CommonArticles.h"
#include "search/KeptMerge.h"
#include "search/KeywordEngineParts.h"
#include "search/KeywordTokens.h"

#include <algorithm>

namespace qm {

namespace {

/// The records of the operand with the most records that one block of articles takes, about.
/// A block's kept and merged records stay in memory touched by the blocks before it.
constexpr std::uint32_t kBlockRecords = 4096;

template <std::size_t N>
std::array<MergedPart, 2> mergeKept(const std::vector<KeywordEngine::KeptList>& kept,
                                    std::uint8_t* out, bool twoLanes)
{
    return KeptMerge<N>(kept).run(out, twoLanes);
}

} // namespace

// One operand of an AND chain: a set of the store, or a word whose occurrences the merge reads
// from the occurrence file itself, a piece of kChainPieceRecords records at a time into two
// pieces of memory the engine keeps (a block of the merge reaches into two pieces of the
// operand with the most records at most; an operand much denser than it in a block's articles
// reads a piece again).
struct KeywordEngine::ChainOperand {
    KwResult* set = nullptr; ///< null: a word read from the file
    std::int64_t first = 0;  ///< the word's first record in the occurrence file
    std::uint32_t count = 0;
    std::uint32_t at = 0; ///< the next record the merge takes
    std::uint8_t* pieces = nullptr;
    std::array<std::int64_t, kChainPieces> held{-1, -1}; ///< the piece each one holds
};

KeywordEngine::WordOperand KeywordEngine::plainWord(const std::string& text, ChainOperand& op)
{
    const bool plain = !text.empty() && kwNextToken(text, 0) == text.size() &&
                       text.find_first_of("?*#(\"&!|\xED") == std::string::npos;
    if (!plain || findResult(text))
        return WordOperand::NotPlain; // evaluated as every operand, or taken from the cache
    if (stopWords_.contains(text))
        return WordOperand::Everything;
    KwEntry entry;
    const std::optional<bool> found = findEntry(text, &entry);
    if (!found)
        failSilently(); // the read error has been reported
    if (!*found || entry.count == 0)
        return WordOperand::Missing;
    op.first = std::int64_t(entry.first);
    op.count = entry.count;
    ++occurrenceReads_;
    return WordOperand::Found;
}

const std::uint8_t* KeywordEngine::chainRecord(Cursor& cursor, ChainOperand& op, std::uint32_t i)
{
    if (op.set)
        return cursor.raw(op.set, i);
    const std::uint32_t piece = i / kChainPieceRecords;
    const std::size_t slot = piece % kChainPieces;
    std::uint8_t* base = op.pieces + slot * kChainPieceRecords * kKwOccurrenceSize;
    if (op.held[slot] != std::int64_t(piece)) {
        const std::size_t n = std::min(kChainPieceRecords, op.count - piece * kChainPieceRecords);
        std::vector<iovec> parts{{base, n * kKwOccurrenceSize}};
        const std::int64_t at =
            (op.first + std::int64_t(piece) * kChainPieceRecords) * std::int64_t(kKwOccurrenceSize);
        const int fd = occurrences_.handle();
        op.held[slot] = -1;
        if (fd < 0 || kwReadParts(fd, parts, at) < 0 || !parts.empty())
            fail(QStringLiteral(">>> Error reading occurrence list file"));
        op.held[slot] = piece;
    }
    return base + (i % kChainPieceRecords) * kKwOccurrenceSize;
}

std::optional<KwResult*> KeywordEngine::articleAndChain(const std::string& text,
                                                        const QpSplit& last)
{
    std::vector<std::string> operands{last.right};
    std::string rest = last.left;
    for (std::optional<QpSplit> sp; (sp = parser_.split(rest)) && sp->type == QpAndArticle;) {
        operands.push_back(std::move(sp->right));
        rest = std::move(sp->left);
    }
    operands.push_back(std::move(rest));
    // The chain's walk and the result each keep a chunk of the store pinned; a store too small
    // to hold a chunk of each operand at once merges them two at a time.
    if ((operands.size() + 1) * kChunkBytes > store_.heapLimit() / 2)
        return std::nullopt;
    std::reverse(operands.begin(), operands.end());

    // Plain words are read from the occurrence file by the merge itself, so that their records
    // are not copied into sets of their own first; every other operand is a set. As two at a
    // time: an operand without records leaves none; stop words and words made only of
    // wildcards stand for every article, so they drop out.
    std::vector<ChainOperand> ops;
    std::vector<std::unique_ptr<Hold>> holds;
    bool none = false;
    for (const std::string& operand : operands) {
        ChainOperand op;
        const WordOperand word = plainWord(operand, op);
        if (word == WordOperand::NotPlain) {
            KwResult* set = evaluate(operand);
            holds.push_back(std::make_unique<Hold>(set));
            if (isNullOrEmpty(set))
                none = true;
            else if (set->state != KwResult::Everything)
                ops.push_back({set, 0, set->count});
        } else if (word == WordOperand::Missing) {
            none = true;
        } else if (word == WordOperand::Found) {
            ops.push_back(op);
        }
    }
    if (none)
        return nullptr;
    if (ops.empty())
        return everything();
    if (ops.size() > kMaxKeptOperands ||
        (ops.size() == 1 && !ops.front().set)) // one word: its own set
        return std::nullopt;
    if (ops.size() == 1)
        return ops.front().set;
    return mergeArticleAnd(ops, text);
}

// The articles are taken in blocks of about kBlockRecords records of the operand with the most
// records (the largest). In each block, the articles every other operand reaches are marked in
// a table of one bit an article; the largest operand's records in those articles are kept as
// its own articles are marked, the other operands' records in the articles all of them reach
// are kept, and the block's kept records are merged and stored. Equal positions take the later
// operand first, and a record of the same article and hit as the one before it is left out, as
// the merges two at a time do.
KwResult* KeywordEngine::mergeArticleAnd(std::vector<ChainOperand>& ops, const std::string& key)
{
    const std::size_t largest =
        std::size_t(std::max_element(ops.begin(), ops.end(),
                                     [](const ChainOperand& a, const ChainOperand& b) {
                                         return a.count < b.count;
                                     }) -
                    ops.begin());
    prepareChain(ops);
    KwResult* out = newResult(key);
    Hold holdOut(out);
    Appender app(*this, *out);
    Cursor cursor(*this);
    struct Operands {
        KeywordEngine& engine;
        Cursor& cursor;
        std::vector<ChainOperand>& ops;
        std::size_t size() const { return ops.size(); }
        std::uint32_t count(std::size_t k) const { return ops[k].count; }
        std::uint32_t& at(std::size_t k) { return ops[k].at; }
        const std::uint8_t* record(std::size_t k, std::uint32_t i)
        {
            return engine.chainRecord(cursor, ops[k], i);
        }
    } operands{*this, cursor, ops};
    ArticleTables tables(&store_.pageArena());
    ChainOperand& big = ops[largest];
    std::size_t records = 0;
    for (const ChainOperand& op : ops)
        records += op.count;
    // Against every article an operand may reach: its last is not read before its turn.
    const bool dense = denseMarks(records, kArticles);
    for (std::uint32_t first = 0; big.at < big.count;) {
        const std::uint32_t next = std::min(big.at + kBlockRecords, big.count);
        const auto articleAt = [&](std::uint32_t i) {
            return std::uint32_t(kwRecordArticle(chainRecord(cursor, big, i)));
        };
        // The last block ends after the largest operand's last article.
        const std::uint32_t end = next < big.count
                                      ? std::max(articleAt(next), articleAt(big.at) + 1)
                                      : articleAt(big.count - 1) + 1;
        if (dense)
            keepCommonBelow<ByteMarks>(operands, largest, first, end, tables, kept_);
        else
            keepCommonBelow<BitMarks>(operands, largest, first, end, tables, kept_);
        appendKeptMerge(ops.size(), app);
        first = end;
    }
    app.finish();
    return out;
}

// Room for a block in the kept and merged arrays at once, so that they are not copied as they
// grow (their memory is touched only where records are written), and pieces for the words read
// from the file.
void KeywordEngine::prepareChain(std::vector<ChainOperand>& ops)
{
    keepLists(ops.size());
    for (std::size_t k = 0; k < ops.size(); ++k) {
        kept_[k].entries.reserve(kBlockRecords + kChunkRecords + 1);
    }
    mergedRecords_.reserve(ops.size() * (kBlockRecords + kChunkRecords) * kKwOccurrenceSize);
    while (chainPieces_.size() < ops.size())
        chainPieces_.emplace_back(PageArenaAllocator<std::uint8_t>(&store_.pageArena()));
    for (std::size_t k = 0; k < ops.size(); ++k) {
        if (!ops[k].set) {
            chainPieces_[k].resize(kChainPieces * kChainPieceRecords * kKwOccurrenceSize);
            ops[k].pieces = chainPieces_[k].data();
        }
    }
}

void KeywordEngine::appendKeptMerge(std::size_t operands, Appender& app)
{
    std::size_t total = 0;
    for (std::size_t k = 0; k < operands; ++k)
        total += kept_[k].count;
    if (total == 0)
        return;
    if (mergedRecords_.size() < total * kKwOccurrenceSize)
        mergedRecords_.resize(total * kKwOccurrenceSize);
    std::uint8_t* merged = mergedRecords_.data();
    const bool twoLanes = total >= 2 * kRecordsPerMergeLane;
    // The merge for each number of operands, from two.
    using Merge = std::array<MergedPart, 2> (*)(const std::vector<KeptList>&, std::uint8_t*, bool);
    static constexpr Merge kMerges[] = {mergeKept<2>, mergeKept<3>, mergeKept<4>, mergeKept<5>,
                                        mergeKept<6>, mergeKept<7>, mergeKept<8>};
    static_assert(std::size(kMerges) == kMaxKeptOperands - 1);
    for (const MergedPart& part : kMerges[operands - 2](kept_, merged, twoLanes))
        app.appendRaw(merged + part.begin * kKwOccurrenceSize, part.count);
}

} // namespace qm
