/*
 * Turns the raw bytes of an article record into counts, directory entries, string views and block
 * offsets, checking sizes before later steps rely on them. The constructor runs the decode steps
 * in a fixed order, because they pass results on through members: the header gives the counts and
 * the layout, the directories end where the string pool starts, the pool's size fixes the body
 * start, and the sections settle where the inline-picture area ends. Strings and pictures are kept
 * as views into data_, so that buffer must keep its size once decoding has begun. The number
 * lookups work on the finished record.
 */
#include "ArticleControlRecord.h"

#include <algorithm>

using qm::ByteReader;

namespace qm {

// The low bit picks the packing, and a styled run has fewer bits left for its length: at most 2047
// characters against 32767 for a plain run. For example, 0x0014 (20) is a plain run of 10
// characters, and 0x00A7 (167) is style 3 over 5 characters.
StyleRun decodeStyleRun(std::uint16_t word)
{
    if ((word & 1) == 0)
        return {StyleRun::kPlain, word >> 1};
    return {(word >> 1) & 15, word >> 5};
}

namespace {

// Current layout: kind in the high nibble of byte 0; kind 3 is an inline picture.
// Early layout: bit 4 of the 16-bit flags marks an inline picture.
constexpr int kInlinePictureKind = 3;
constexpr std::uint16_t kEarlyInlinePicture = 0x0010;

std::uint16_t le16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t le32(const std::uint8_t* p)
{
    // The bytes are widened before the shift, because p[3] << 24 in plain int would run into the
    // sign bit from 0x80 on.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Builds the number digit by digit, so "1998" grows as 1, 19, 199, 1998. The result fits an int
// because callers ask for four digits at most. The reader is left just past the last digit.
int decimalDigits(ByteReader& r, std::size_t offset, std::size_t count, const char* what)
{
    r.seek(offset);
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t c = r.u8();
        r.require(c >= '0' && c <= '9', std::string(what) + " is not written in decimal digits");
        value = value * 10 + (c - '0');
    }
    return value;
}

void requireCount(const ByteReader& r, int count, int capacity, const char* what)
{
    r.require(count >= 0 && count <= capacity, std::string(what) + " " + std::to_string(count) +
                                                   " exceeds the limit of " +
                                                   std::to_string(capacity));
}

/// Walks the string pool: each string must end with its NUL inside the pool.
class PoolCursor {
public:
    // Keeps a reference to the reader, so the cursor must not outlive it. The range from start to
    // end must already lie inside the record; decodeStringPool checks that before it builds the
    // cursor.
    PoolCursor(const ByteReader& record, std::size_t start, std::size_t end)
        : record_(record)
        , next_(start)
        , end_(end)
    {
    }

    std::string_view take(const char* what)
    {
        // Even an empty string takes up its NUL byte, so a cursor at the pool end is an error for
        // any string.
        record_.require(next_ < end_, std::string(what) + " lies past the end of the string pool");
        // The search is cut off at the pool end, so a string cannot borrow a NUL from the reserved
        // bytes behind the pool.
        const auto bytes = record_.data().subspan(next_, end_ - next_);
        const auto nul = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
        record_.require(nul != bytes.end(), std::string(what) + " at offset " +
                                                std::to_string(next_) +
                                                " is not ended inside the string pool");
        const auto length = static_cast<std::size_t>(nul - bytes.begin());
        std::string_view s(reinterpret_cast<const char*>(bytes.data()), length);
        // Steps over the NUL too: "abc" at offset 100 leaves the cursor at 104.
        next_ += length + 1;
        return s;
    }

    // The count must be checked beforehand, since a negative one would turn into a huge size in
    // reserve.
    void take(std::vector<std::string_view>& into, int count, const char* what)
    {
        into.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            into.push_back(take(what));
    }

    std::size_t skip(std::size_t count, const char* what)
    {
        // Compares with the bytes left instead of adding to next_, so the sum cannot wrap.
        record_.require(count <= end_ - std::min(next_, end_),
                        std::string(what) + " runs past the end of the string pool");
        const std::size_t at = next_;
        next_ += count;
        return at;
    }

    bool atEnd() const { return next_ >= end_; }

private:
    const ByteReader& record_;
    std::size_t next_;
    std::size_t end_;
};

} // namespace

bool carriesText(std::span<const std::uint8_t> entry, bool earlyLayout)
{
    if (earlyLayout)
        return (le16(entry.data()) & kEarlyInlinePicture) == 0;
    // A first byte of 0x35 is kind 3, a picture; 0x25 is kind 2 and carries text.
    return (entry[0] >> 4) != kInlinePictureKind;
}

std::uint32_t entryTextLength(std::span<const std::uint8_t> entry, bool earlyLayout)
{
    // The early layout has a 32-bit length at byte 2, the current one a 16-bit length at byte 4.
    // decodeSection adds the value up only for entries that carriesText accepts.
    return earlyLayout ? le32(entry.data() + 2) : le16(entry.data() + 4);
}

} // namespace qm

ArticleControlRecord::ArticleControlRecord(std::vector<std::uint8_t> data, std::string source)
    : data_(std::move(data))
    , source_(std::move(source))
{
    // Built over the members, because the parameters have been moved from by now and the views
    // must point into the owned bytes.
    ByteReader r(std::span<const std::uint8_t>(data_), source_);
    decodeHeader(r);
    decodeDirectories(r);
    decodeStringPool(r);
    decodeSections(r);
    decodeTables(r);
    decodeInlinePictures(r);
}

void ArticleControlRecord::decodeHeader(ByteReader& r)
{
    r.require(r.size() >= kHeaderSize, "record of " + std::to_string(r.size()) +
                                           " bytes is shorter than its 82-byte header");
    dataVersion_ = qm::decimalDigits(r, 26, 4, "data version");
    const int first = qm::decimalDigits(r, 32, 2, "revision date");
    const int second = qm::decimalDigits(r, 35, 2, "revision date");
    const int third = qm::decimalDigits(r, 38, 2, "revision date");
    // Digits 03, 15 and 99 give 31599.
    revisionStamp_ = first * 10000 + second * 100 + third;

    r.seek(40);
    sectionCount_ = r.u8();
    tableCount_ = r.u8();
    linkCount_ = r.u16le();
    relatedCount_ = r.u16le();
    anchorCount_ = r.u16le();
    poolSize_ = r.u16le();
    sectionPartField_ = r.u32le();
    r.skip(1);
    seventhCount_ = r.i8();
    r.seek(72);
    mediaEntryCount_ = r.u16le();
    relatedLinkHeaderCount_ = r.u16le();
    timelineHeaderCount_ = r.u16le();
    pictureAreaSize_ = r.u32le();

    // The limits are checked before any directory or string is read, so the loops and reservations
    // that follow work with bounded counts.
    qm::requireCount(r, sectionCount_, qm::kMaxSections, "section count");
    qm::requireCount(r, tableCount_, qm::kMaxTables, "table count");
    qm::requireCount(r, linkCount_, qm::kMaxLinks, "link count");
    qm::requireCount(r, relatedCount_, qm::kMaxRelated, "related-article count");
    // Read as a signed byte; a negative count would become an enormous skip in decodeDirectories.
    r.require(seventhCount_ >= 0, "seventh directory count is negative");
    // Two early-layout entries share one title, rounded up: 5 entries have 3 titles. The limit
    // applies to titles, so an early record may have up to 1000 entries.
    const int mediaTitles = isEarlyLayout() ? (mediaEntryCount_ + 1) / 2 : mediaEntryCount_;
    qm::requireCount(r, mediaTitles, qm::kMaxMediaTitles, "media title count");
    if (!isEarlyLayout())
        qm::requireCount(r, timelineHeaderCount_, qm::kMaxTimelineTitles, "timeline count");
}

// Reads the directories in record order. The reader position alone marks where one ends and the
// next begins, so each loop must consume exactly its entry size, skipped bytes included.
void ArticleControlRecord::decodeDirectories(ByteReader& r)
{
    r.seek(kHeaderSize);
    r.skip(static_cast<std::size_t>(sectionCount_) * 8); // read again by decodeSections

    tables_.reserve(static_cast<std::size_t>(tableCount_));
    for (int i = 0; i < tableCount_; ++i) {
        qm::ArticleTableEntry e;
        e.offset = r.u32le();
        r.skip(2);
        e.number = r.u8();
        e.outlinePosition = r.u8();
        tables_.push_back(e);
    }

    for (int i = 0; i < mediaEntryCount_; ++i) {
        qm::ArticleMediaEntry e;
        e.rin = r.u32le();
        e.kind = static_cast<char>(r.u8());
        e.outlinePosition = r.u8();
        r.skip(4);
        media_.push_back(e);
    }

    for (int i = 0; i < linkCount_; ++i) {
        qm::ArticleLinkEntry e;
        e.target = r.i16le();
        e.anchorCount = r.i16le();
        e.firstAnchor = r.i16le();
        r.skip(4);
        const std::string which = "link " + std::to_string(i);
        // There are as many target strings as links, so this check makes the index valid for
        // linkTargets_ once the pool is decoded.
        r.require(e.target >= 0 && e.target < linkCount_, which + " names no target string");
        // The sum is formed in int, so two 16-bit values cannot overflow it. With 5 anchors, first
        // 3 and count 2 just fits; a link without anchors may start at 5.
        r.require(e.anchorCount >= 0 && e.firstAnchor >= 0 &&
                      e.firstAnchor + e.anchorCount <= anchorCount_,
                  which + " has anchors outside the anchor list");
        links_.push_back(e);
    }

    for (int i = 0; i < relatedCount_; ++i) {
        r.skip(4);
        qm::ArticleRelatedEntry e;
        e.nested = r.u8() != 0;
        e.heading = r.u8() != 0;
        related_.push_back(e);
    }

    for (int i = 0; i < anchorCount_; ++i)
        anchors_.push_back({r.u32le()});

    r.skip(static_cast<std::size_t>(seventhCount_) * 10);
    poolStart_ = r.position();
}

void ArticleControlRecord::decodeStringPool(ByteReader& r)
{
    // The reserved bytes must fit as well: a pool of 100 bytes needs 112 bytes from its start.
    r.require(static_cast<std::size_t>(poolSize_) + kReservedAfterPool <= r.size() - poolStart_,
              "string pool of " + std::to_string(poolSize_) + " bytes at offset " +
                  std::to_string(poolStart_) + " runs past the end of the record");
    const std::size_t poolEnd = poolStart_ + static_cast<std::size_t>(poolSize_);
    bodyStart_ = poolEnd + kReservedAfterPool;

    // Strings have no offsets of their own; a string is found by consuming those before it.
    // Changing the order of these calls, or leaving one out, would shift every later string.
    qm::PoolCursor pool(r, poolStart_, poolEnd);
    title_ = pool.take("title");
    pool.take(sectionTitles_, sectionCount_, "section title");
    pool.take(tableTitles_, tableCount_, "table title");
    // The map is raw bytes that may include zeros, so it is stepped over by size and not read as a
    // string.
    if (hasNumberMap())
        numberMap_ = pool.skip(qm::kNumberMapSize, "number map");
    if (!isEarlyLayout())
        pool.take(timelineTitles_, timelineHeaderCount_, "timeline title");
    const int mediaTitles = isEarlyLayout() ? (mediaEntryCount_ + 1) / 2 : mediaEntryCount_;
    pool.take(mediaTitles_, mediaTitles, "media title");
    pool.take(linkTargets_, linkCount_, "link target");
    pool.take(relatedTitles_, relatedCount_, "related-article title");

    if (!isEarlyLayout()) {
        // With a header count of 2, up to three strings are taken. The empty string that ends the
        // list is stored before the loop stops.
        for (int i = 0; i <= relatedLinkHeaderCount_; ++i) {
            qm::requireCount(r, i + 1, qm::kMaxRelatedLinks, "related link count");
            relatedLinks_.push_back(pool.take("related link"));
            if (relatedLinks_.back().empty())
                break;
        }
        return;
    }
    // Headings have no link string: 5 related entries with 2 headings take 3 links.
    const auto links = std::count_if(related_.begin(), related_.end(),
                                     [](const qm::ArticleRelatedEntry& e) { return !e.heading; });
    pool.take(relatedLinks_, static_cast<int>(links), "related link");
    // Ends because take moves on by at least one byte or refuses the record.
    while (!pool.atEnd()) {
        qm::requireCount(r, static_cast<int>(extraStrings_.size()) + 1, qm::kMaxExtraStrings,
                         "remaining string count");
        extraStrings_.push_back(pool.take("remaining string"));
    }
}

void ArticleControlRecord::decodeSections(ByteReader& r)
{
    const std::size_t bodyLength = r.size() - std::min(bodyStart_, r.size());
    // The first table's offset doubles as the end of the section part, and then the header field
    // is ignored.
    const std::uint32_t partEnd = tableCount_ > 0 ? tables_[0].offset : sectionPartField_;
    r.require(bodyStart_ <= r.size() && partEnd <= bodyLength,
              "section part ending at body offset " + std::to_string(partEnd) +
                  " runs past the end of the record");
    sectionPartEnd_ = bodyStart_ + partEnd;

    std::vector<std::size_t> starts;
    r.seek(kHeaderSize);
    for (int i = 0; i < sectionCount_; ++i) {
        const std::uint32_t offset = r.u32le();
        r.skip(4);
        r.require(offset <= partEnd, "section " + std::to_string(i) + " at body offset " +
                                         std::to_string(offset) + " lies beyond the section part");
        // Starts that never go back keep end - start from wrapping in decodeSection. Equal starts
        // pass here, but the empty block between them then fails the header check.
        r.require(starts.empty() || bodyStart_ + offset >= starts.back(),
                  "section " + std::to_string(i) + " starts before the section before it");
        starts.push_back(bodyStart_ + offset);
    }
    sectionBlocks_.reserve(starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // With starts at 0 and 120 and the part ending at 300, the blocks are 0-120 and 120-300.
        // The last block's range also takes in the inline-picture area.
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : sectionPartEnd_;
        decodeSection(r, static_cast<int>(i), starts[i], end);
    }
}

void ArticleControlRecord::decodeSection(ByteReader& r, int index, std::size_t start,
                                         std::size_t end)
{
    const std::string which = "section " + std::to_string(index);
    const bool early = isEarlyLayout();
    const std::size_t headerSize = early ? 22 : 10;
    r.require(end - start >= headerSize, which + " is shorter than its header");

    // Positions in this reader count from the block start, so start is added back to get record
    // offsets.
    ByteReader block = r.sub(start, end - start);
    qm::ArticleSectionBlock s;
    s.start = start;
    s.end = end;
    s.paragraphCount = block.u16le();
    s.textLength = block.u16le();
    block.seek(early ? 8 : 4);
    s.runCount = block.u16le();
    s.reservedSize = block.u16le();
    block.seek(early ? 12 : 9);
    s.indentCount = block.u8();

    block.seek(headerSize);
    s.paragraphTable = start + block.position();
    block.skip(static_cast<std::size_t>(s.paragraphCount) * kParagraphEntrySize);
    s.styleRuns = start + block.position();
    block.skip(static_cast<std::size_t>(s.runCount) * 2);
    // The reserved bytes are not kept, but their size is needed to find the indent records behind
    // them.
    block.skip(static_cast<std::size_t>(s.reservedSize));
    s.indentRecords = start + block.position();
    block.skip(static_cast<std::size_t>(s.indentCount) * 4);
    s.text = start + block.position();
    // Paragraph and style lengths are measured below against the bytes left in the block, not
    // against the header's text length.
    const std::size_t available = block.remaining();
    block.require(static_cast<std::size_t>(s.textLength) <= available,
                  which + " text of " + std::to_string(s.textLength) +
                      " characters runs past its block");

    // Paragraph texts lie one after another in the section text.
    std::uint64_t position = 0;
    s.textOffsets.reserve(static_cast<std::size_t>(s.paragraphCount));
    for (int j = 0; j < s.paragraphCount; ++j) {
        const auto entry = std::span<const std::uint8_t>(data_).subspan(
            s.paragraphTable + static_cast<std::size_t>(j) * kParagraphEntrySize,
            kParagraphEntrySize);
        // Stored before the length is added, so a picture entry gets the offset of the next text
        // without moving it: text of 50, a picture and text of 30 give 0, 50, 50.
        s.textOffsets.push_back(static_cast<std::uint32_t>(position));
        if (qm::carriesText(entry, early))
            position += qm::entryTextLength(entry, early);
        // Checked after each addition, so one oversized 32-bit length is caught before more are
        // added, and the offsets fit in 32 bits.
        block.require(position <= available,
                      which + " paragraph " + std::to_string(j) + " text runs past its block");
    }

    std::uint64_t styled = 0;
    for (int k = 0; k < s.runCount; ++k)
        styled += static_cast<std::uint64_t>(
            qm::decodeStyleRun(qm::le16(data_.data() + s.styleRuns + 2 * k)).length);
    block.require(styled <= available, which + " style runs cover more than its text");

    sectionBlocks_.push_back(std::move(s));
}

// Finds each block's end by adding up its parts, since blocks store no total length. It also
// changes table text in data_ in place; the buffer does not move, so views taken earlier stay
// valid.
void ArticleControlRecord::decodeTables(ByteReader& r)
{
    if (tableCount_ == 0)
        return;
    std::size_t at = bodyStart_ + tables_[0].offset;
    for (int t = 0; t < tableCount_; ++t) {
        const std::string which = "table " + std::to_string(t);
        r.require(at <= r.size(), which + " starts past the end of the record");
        // Runs to the end of the record, because the block's own length is known only after its
        // parts are counted.
        ByteReader block = r.sub(at, r.size() - at);
        qm::ArticleTableBlock b;
        b.start = at;
        block.require(block.size() >= qm::ArticleTableBlock::kHeaderSize,
                      which + " header runs past the end of the record");
        block.seek(2);
        b.textSize = block.u16le();
        block.seek(25);
        b.linkCount = block.u8();
        block.seek(32);
        b.rowCount = block.u16le();
        b.cellCount = block.u16le();
        b.pieceCount = block.u16le();
        block.seek(qm::ArticleTableBlock::kHeaderSize);
        b.links = at + block.position();
        block.skip(static_cast<std::size_t>(b.linkCount) * qm::ArticleTableBlock::kLinkSize);
        b.rows = at + block.position();
        block.skip(static_cast<std::size_t>(b.rowCount) * qm::ArticleTableBlock::kRowSize);
        b.cells = at + block.position();
        block.skip(static_cast<std::size_t>(b.cellCount) * qm::ArticleTableBlock::kCellSize);
        b.pieces = at + block.position();
        block.skip(static_cast<std::size_t>(b.pieceCount) * qm::ArticleTableBlock::kPieceSize);
        b.text = at + block.position();
        block.skip(static_cast<std::size_t>(b.textSize));
        // One link, 2 rows, 4 cells, 3 pieces and 50 bytes of text end at 40 + 10 + 8 + 24 + 30 +
        // 50 = 162 from the block start.
        b.end = at + block.position();

        // A NUL inside the table text (not its last byte) is read as a tab.
        if (b.textSize > 1)
            std::replace(data_.begin() + static_cast<std::ptrdiff_t>(b.text),
                         data_.begin() + static_cast<std::ptrdiff_t>(b.end - 1), std::uint8_t{0},
                         std::uint8_t{'\t'});
        tableBlocks_.push_back(b);
        at = b.end;
    }
}

void ArticleControlRecord::decodeInlinePictures(ByteReader& r)
{
    // Must come before inlinePictureArea, which subtracts this size from the section part's end.
    r.require(pictureAreaSize_ <= sectionPartEnd_ - bodyStart_,
              "inline-picture area of " + std::to_string(pictureAreaSize_) +
                  " bytes is larger than the section part");
    const auto area = inlinePictureArea();
    std::vector<std::size_t> starts;
    static constexpr char kGif[] = {'G', 'I', 'F'};
    for (auto it = area.begin();;) {
        it = std::search(it, area.end(), std::begin(kGif), std::end(kGif));
        if (it == area.end())
            break;
        const std::size_t at = static_cast<std::size_t>(it - area.begin());
        // A picture with another signature keeps its place: it does not decode.
        starts.push_back(at);
        // Moves past the match, or the search would find the same signature again.
        it += 3;
    }
    qm::requireCount(r, static_cast<int>(starts.size()), qm::kMaxInlinePictures,
                     "inline picture count");
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // A picture runs up to the next signature or the end of the area: starts 0 and 400 in 900
        // bytes give 400 and 500 bytes. Bytes before the first signature belong to no picture.
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : area.size();
        inlinePictures_.push_back(area.subspan(starts[i], end - starts[i]));
    }
}

std::span<const std::uint8_t> ArticleControlRecord::numberMap() const
{
    // Zero can stand for "no map" because a real one lies behind the 82-byte header.
    if (numberMap_ == 0)
        return {};
    return std::span<const std::uint8_t>(data_).subspan(numberMap_, qm::kNumberMapSize);
}

int ArticleControlRecord::mapSectionNumber(std::uint8_t n) const
{
    const auto map = numberMap();
    if (map.empty() || n == 0)
        return n;
    // Searches the whole section part of the map, whatever the section count, so callers must
    // check the result against sectionCount(). If the map starts 5, 3, number 3 gives index 1.
    for (int i = 0; i < qm::kNumberMapTableBase; ++i) {
        if (map[static_cast<std::size_t>(i)] == n)
            return i;
    }
    return n;
}

int ArticleControlRecord::mapTableNumber(int n) const
{
    const auto map = numberMap();
    if (map.empty())
        return n;
    // With a map, 259 is looked up as 3, and 3 is also the result when nothing matches. Unlike in
    // mapSectionNumber, 0 is looked up too.
    const auto low = static_cast<std::uint8_t>(n & 0xFF);
    for (int t = 0; t < qm::kMaxTables; ++t) {
        if (map[static_cast<std::size_t>(qm::kNumberMapTableBase + t)] == low)
            return t;
    }
    return low;
}

std::size_t ArticleControlRecord::firstTableBlock() const
{
    return tableBlocks_.empty() ? 0 : tableBlocks_.front().start;
}

std::span<const std::uint8_t> ArticleControlRecord::inlinePictureArea() const
{
    return std::span<const std::uint8_t>(data_).subspan(sectionPartEnd_ - pictureAreaSize_,
                                                        pictureAreaSize_);
}
