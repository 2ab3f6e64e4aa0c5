/*
 * Turns an article draft into one little-endian byte record. Limits are checked first, then the
 * body and the string pool are built in buffers of their own, because the header and the
 * directories in front of them need their sizes and offsets. The record is then joined as header,
 * directories, pool, reserved gap and body. A flag for the early layout passes through most steps
 * and changes field widths, padding and which strings are written. A value that does not fit ends
 * the work with an exception, so a partial record is not returned.
 */
#include "ArticleRecordWriter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace qm::builder {

namespace {

// A version of 1997 takes the early layout; 1998 itself takes the current one.
constexpr int kEarlyLimit = 1998;    // below: early layout
constexpr int kNumberMapFrom = 2001; // from: number map in the pool
constexpr std::size_t kHeaderSize = 82;
constexpr std::size_t kReserved = 12; // between the pool and the body
// A plain run word spends one bit on its tag, which leaves 15 bits for the length.
constexpr int kMaxPlainRun = 0x7FFF;  // v >> 1
// A styled run word spends one bit on its tag and four on the style, which leaves 11 bits for the
// length.
constexpr int kMaxStyledRun = 0x7FF;  // v >> 5

[[noreturn]] void refuse(const std::string& what)
{
    throw std::invalid_argument("article record: " + what);
}

// The message is built by the caller before the test, so a check inside a loop pays for its string
// even when it passes.
void check(bool ok, const std::string& what)
{
    if (!ok)
        refuse(what);
}

// Growing byte buffer that stores numbers low byte first, whatever the byte order of the host. The
// wider writers are built on u8, which keeps the low eight bits, so u16(0x1234) appends 34 then
// 12. Values too large are cut silently; callers check ranges beforehand.
class Out {
public:
    void u8(std::uint32_t v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
    void u16(std::uint32_t v)
    {
        u8(v);
        u8(v >> 8);
    }
    void u32(std::uint32_t v)
    {
        u16(v);
        u16(v >> 16);
    }
    void zeros(std::size_t n) { bytes.insert(bytes.end(), n, 0); }
    void raw(const std::string& s) { bytes.insert(bytes.end(), s.begin(), s.end()); }
    void raw(const std::vector<std::uint8_t>& b) { bytes.insert(bytes.end(), b.begin(), b.end()); }
    // Strings are told apart by their closing NUL alone, so a NUL inside one would shift each
    // string after it.
    void cstr(const std::string& s)
    {
        check(s.find('\0') == std::string::npos, "a string holds a NUL: " + s);
        raw(s);
        u8(0);
    }
    // Overwrites bytes that already exist and does not grow the buffer; reserve the room with
    // zeros() first.
    void put16(std::size_t at, std::uint32_t v)
    {
        bytes[at] = static_cast<std::uint8_t>(v);
        bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    void put32(std::size_t at, std::uint32_t v)
    {
        put16(at, v);
        put16(at + 2, v >> 16);
    }
    std::size_t size() const { return bytes.size(); }

    std::vector<std::uint8_t> bytes;
};

// Counts bytes, which equal characters in the single-byte text encoding of the drafts.
std::size_t textLength(const ArticleParagraphDraft& p)
{
    std::size_t n = 0;
    for (const auto& piece : p.text)
        n += piece.text.size();
    return n;
}

/// Style-run words covering the pieces, longer pieces split into several runs.
void appendRuns(std::vector<std::uint16_t>& runs, const ArticleTextPiece& piece)
{
    // Four bits hold the style in a run word, so a code above 15 would spill into the length.
    check(piece.style == kPlain || (piece.style >= 0 && piece.style <= 15),
          "style code " + std::to_string(piece.style) + " is not 0-15");
    std::size_t left = piece.text.size();
    const std::size_t most = piece.style == kPlain ? kMaxPlainRun : kMaxStyledRun;
    // An empty piece adds no run. A styled piece of 5000 characters gives runs of 2047, 2047 and
    // 906.
    while (left > 0) {
        const auto n = static_cast<std::uint32_t>(std::min(left, most));
        // The low bit tells the two forms apart: 0 for plain, 1 for styled. 13 plain characters
        // give 26; 5 characters in style 2 give (5 << 5) | (2 << 1) | 1 = 165.
        runs.push_back(piece.style == kPlain
                           ? static_cast<std::uint16_t>(n << 1)
                           : static_cast<std::uint16_t>((n << 5) | (piece.style << 1) | 1));
        left -= n;
    }
}

// Writes one fixed-size entry, 10 bytes in both layouts, though the fields differ. The text itself
// is not written here; `length` tells how much of the section's joined text belongs to this
// paragraph.
void writeParagraphEntry(Out& out, const ArticleParagraphDraft& p, bool early, std::size_t length)
{
    check(p.kind <= 15, "paragraph kind " + std::to_string(p.kind) + " is not 0-15");
    // These four bits have the same places in both layouts, so they are worked out once.
    const std::uint32_t settings = (p.centered ? 1u : 0u) | (p.fixedPitch ? 2u : 0u) |
                                   (p.indented ? 4u : 0u) | (p.noBlankLine ? 8u : 0u);
    if (!early) {
        check(length <= 0xFFFF, "paragraph text longer than 65,535 characters");
        // The kind fills the high half of the byte: a centred inline picture gives 0x31.
        out.u8(settings | (static_cast<std::uint32_t>(p.kind) << 4));
        out.u8(p.index);
        out.u16(p.mediaCount);
        out.u16(static_cast<std::uint32_t>(length));
        out.u32(p.value);
        return;
    }
    // The early layout has no kind field and spells the kind out in flag bits, which exist for
    // kinds 0 to 3.
    check(p.kind <= ArticleParagraphDraft::kInlinePicture,
          "the early layout has no icon lines (paragraph kind " + std::to_string(p.kind) + ")");
    // The index takes the high byte of the word. A centred right media row with index 3 becomes
    // 0x03C1: 0x0300, 0x40, 0x80 and 1.
    std::uint32_t flags = settings | (static_cast<std::uint32_t>(p.index) << 8);
    if (p.kind == ArticleParagraphDraft::kInlinePicture)
        flags |= 0x10;
    if (p.kind == ArticleParagraphDraft::kInlinePicture && (p.clickable || p.value != 0))
        flags |= 0x20;
    if (p.kind == ArticleParagraphDraft::kMediaRowLeft ||
        p.kind == ArticleParagraphDraft::kMediaRowRight)
        flags |= 0x40;
    // Added on top of 0x40, so a right row carries both bits and a left row just the first.
    if (p.kind == ArticleParagraphDraft::kMediaRowRight)
        flags |= 0x80;
    out.u16(flags);
    out.u32(static_cast<std::uint32_t>(length));
    out.u32(p.value);
}

/// One section block; `trailer` (the inline-picture area) ends the last one.
void writeSection(Out& body, const ArticleSectionDraft& s, bool early,
                  const std::vector<std::uint8_t>& trailer)
{
    check(s.paragraphs.size() <= 0xFFFF, "too many paragraphs in section " + s.title);
    check(s.indents.size() <= 0xFF, "too many indent records in section " + s.title);
    // Runs and text are gathered before anything is written, because the section header states
    // their sizes ahead of the data.
    std::vector<std::uint16_t> runs;
    std::string text;
    for (const auto& p : s.paragraphs) {
        if (p.kind == ArticleParagraphDraft::kInlinePicture) {
            // Such a paragraph is left out of the joined text, so its entry must report length 0
            // for the following paragraphs to find their place.
            check(p.text.empty(), "an inline picture carries no text");
            continue;
        }
        for (const auto& piece : p.text) {
            appendRuns(runs, piece);
            text += piece.text;
        }
    }
    // Tested on the joined text, since the header field is 16 bits wide; paragraphs that fit
    // singly can still exceed it together.
    check(text.size() <= 0xFFFF, "section text longer than 65,535 characters: " + s.title);
    check(runs.size() <= 0xFFFF, "too many style runs in section " + s.title);

    body.u16(static_cast<std::uint32_t>(s.paragraphs.size()));
    body.u16(static_cast<std::uint32_t>(text.size()));
    // The section header is 22 bytes in the early layout and 10 in the current one. The zero fills
    // keep the later fields at their offsets.
    if (early) {
        body.zeros(4);
        body.u16(static_cast<std::uint32_t>(runs.size()));
        body.u16(0); // reserved area size
        body.u8(static_cast<std::uint32_t>(s.indents.size()));
        body.zeros(9);
    } else {
        body.u16(static_cast<std::uint32_t>(runs.size()));
        body.u16(0);
        body.u8(0);
        body.u8(static_cast<std::uint32_t>(s.indents.size()));
    }
    // Entries follow section order, the same order in which the text was joined, so adding up
    // their lengths gives each paragraph's start.
    for (const auto& p : s.paragraphs)
        writeParagraphEntry(body, p, early, textLength(p));
    for (auto run : runs)
        body.u16(run);
    for (const auto& indent : s.indents) {
        body.u8(indent.firstParagraph);
        body.u8(indent.lastParagraph);
        body.u8(indent.firstLineIndent);
        body.u8(indent.otherLinesIndent);
    }
    body.raw(text);
    body.raw(trailer);
}

// A table's rows, cells and text pieces laid out, before its block is written.
struct TableParts {
    struct PieceRecord {
        std::uint32_t offset;
        // Points into the draft, which must outlive this record; the piece is not copied.
        const ArticleTableDraft::Piece* piece;
    };
    std::string text;
    std::vector<PieceRecord> pieces;
    Out rows;
    Out cells;
    std::size_t cellCount = 0;
    std::size_t widest = 0;
};

// Lays the table out in one pass over rows, cells and pieces. Rows store the index of their first
// cell and cells the index of their first piece, so both lists must grow in reading order. The
// size checks at the end cover the totals the block header stores.
TableParts tableParts(const ArticleTableDraft& t)
{
    TableParts parts;
    std::string& text = parts.text;
    auto& pieces = parts.pieces;
    std::uint32_t spanningOffset = 0; // text of the last cell that is not covered
    for (const auto& row : t.rows) {
        check(parts.cellCount <= 0xFFFF, "too many cells in table " + t.title);
        parts.rows.u8(row.kind);
        parts.rows.u8(row.heading ? 1 : 0);
        // Taken before the row's cells are added, so it is the index of the first one. Rows of 3
        // and 2 cells get 0 and 3.
        parts.rows.u16(static_cast<std::uint32_t>(parts.cellCount));
        parts.widest = std::max(parts.widest, row.cells.size());
        for (const auto& cell : row.cells) {
            parts.cells.u8(static_cast<std::uint8_t>(cell.span));
            parts.cells.u8(cell.covered ? 1 : 0);
            parts.cells.u8(cell.alignment);
            parts.cells.u8(0);
            check(pieces.size() <= 0xFFFF, "too many text pieces in table " + t.title);
            parts.cells.u16(static_cast<std::uint32_t>(pieces.size()));
            ++parts.cellCount;
            for (const auto& piece : cell.pieces) {
                // A covered cell shares the text of the spanning cell on its left.
                if (cell.covered) {
                    // The comparison is strict because the spanning text ends in a separator. If
                    // "Mass" and its tab start at offset 10, the text is 15 bytes long and a
                    // covered piece may have up to 4 characters.
                    check(piece.text.size() < text.size() - spanningOffset,
                          "a covered cell's piece runs past the spanning cell's text");
                    // Adds a piece record but no text, so the record points back at bytes already
                    // stored.
                    pieces.push_back({spanningOffset, &piece});
                    continue;
                }
                // Only the first piece moves the offset, so later pieces of the same cell still
                // belong to one shared text.
                if (&piece == &cell.pieces.front())
                    spanningOffset = static_cast<std::uint32_t>(text.size());
                check(piece.text.size() <= 0xFFFF, "table piece longer than 65,535 characters");
                check(piece.markCount <= 7, "more than 7 footnote marks on a table piece");
                pieces.push_back({static_cast<std::uint32_t>(text.size()), &piece});
                text += piece.text;
                // The separator is stored in the text but not counted in the piece's length, so
                // the next piece starts one byte past the visible end.
                text += piece.separator;
            }
        }
    }
    check(text.size() <= 0xFFFF, "table text longer than 65,535 bytes: " + t.title);
    check(t.links.size() <= 0xFF, "more than 255 links in table " + t.title);
    check(parts.cellCount <= 0xFFFF && pieces.size() <= 0xFFFF && t.rows.size() <= 0xFFFF,
          "table too large: " + t.title);
    // Keeps the width within the one-byte column count that writeTable() derives from it.
    check(parts.widest <= 20, "a table row has more than 20 cells: " + t.title);
    return parts;
}

// Appends a 40-byte block header and then links, rows, cells, piece records and text. The parts
// carry no offsets to each other, so a reader must derive their places from the header counts, and
// this order is fixed.
void writeTable(Out& body, const ArticleTableDraft& t)
{
    const TableParts parts = tableParts(t);
    // Header fields are set relative to this point, since sections and earlier tables may already
    // be in the buffer.
    const std::size_t start = body.size();
    body.zeros(40);
    body.put16(start + 2, static_cast<std::uint32_t>(parts.text.size()));
    body.bytes[start + 4] = t.tableKind;
    body.put16(start + 18, t.firstFootnotePiece);
    body.put16(start + 20, t.footnotePieceCount);
    body.bytes[start + 22] =
        t.columnCount != 0 ? t.columnCount : static_cast<std::uint8_t>(parts.widest);
    body.bytes[start + 23] = t.hasFootnotes ? 1 : 0;
    body.bytes[start + 25] = static_cast<std::uint8_t>(t.links.size());
    body.bytes[start + 29] = t.centre ? 0xFF : 0;
    body.put16(start + 32, static_cast<std::uint32_t>(t.rows.size()));
    body.put16(start + 34, static_cast<std::uint32_t>(parts.cellCount));
    body.put16(start + 36, static_cast<std::uint32_t>(parts.pieces.size()));
    body.put16(start + 38, t.layoutWord);
    for (const auto& link : t.links) {
        body.u16(link.firstPiece);
        body.u16(link.pieceCount);
        body.u32(link.article);
        body.u16(link.anchor);
    }
    body.raw(parts.rows.bytes);
    body.raw(parts.cells.bytes);
    for (const auto& [offset, piece] : parts.pieces) {
        body.u32(offset);
        body.u16(static_cast<std::uint32_t>(piece->text.size()));
        body.u8(static_cast<std::uint8_t>(piece->style));
        // Packs the mark count in bits 0 to 2, the side in bit 3 and the first mark in the high
        // half. Two marks after the text, the first with code 3, give 2 | 8 | 0x30 = 0x3A.
        body.u8(piece->markCount | (piece->marksAfter ? 0x08u : 0u) |
                ((piece->marks[0] & 0xFu) << 4));
        body.u8((piece->marks[1] & 0xFu) | ((piece->marks[2] & 0xFu) << 4));
        body.u8((piece->marks[3] & 0xFu) | ((piece->marks[4] & 0xFu) << 4));
    }
    body.raw(parts.text);
}

// Joins the images end to end without lengths or separators, so their signatures are the only
// boundaries.
std::vector<std::uint8_t> pictureArea(const std::vector<std::vector<std::uint8_t>>& pictures)
{
    check(pictures.size() <= 99, "more than 99 inline pictures");
    std::vector<std::uint8_t> area;
    static const std::string kGif = "GIF";
    for (const auto& gif : pictures) {
        // The size test comes first, so the comparisons do not read past a short image; it also
        // makes begin() + 1 below valid.
        const bool known = gif.size() >= 6 && (std::memcmp(gif.data(), "GIF87a", 6) == 0 ||
                                               std::memcmp(gif.data(), "GIF89a", 6) == 0);
        check(known, "an inline picture is not a GIF87a or GIF89a image");
        // The reader splits the area wherever "GIF" occurs.
        const auto again = std::search(gif.begin() + 1, gif.end(), kGif.begin(), kGif.end());
        check(again == gif.end(), "an inline picture holds the bytes \"GIF\" after its start");
        area.insert(area.end(), gif.begin(), gif.end());
    }
    return area;
}

// Writes no terminator and does not check the room; checkArticleLimits() must have fixed the
// length of the digits.
void writeHeaderDigits(Out& out, std::size_t at, const std::string& digits)
{
    std::copy(digits.begin(), digits.end(), out.bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// Runs before anything is laid out. The later steps rely on these limits when they narrow counts
// to bytes and fill fixed-size places.
void checkArticleLimits(const ArticleDraft& a, bool early)
{
    check(a.version >= 1000 && a.version <= 9999, "the data version must have four digits");
    // Eight characters fill header bytes 32 to 39 exactly; a ninth would land on the section count
    // at 40. The test also guards the indexing below.
    check(a.revisionDate.size() == 8, "the revision date must be \"nn/nn/nn\"");
    for (std::size_t i : {0, 1, 3, 4, 6, 7})
        check(a.revisionDate[i] >= '0' && a.revisionDate[i] <= '9',
              "the revision date must be \"nn/nn/nn\"");
    // Anchor section numbers from 200 on mean tables, so section indexes must stay below that.
    check(a.sections.size() <= 200, "more than 200 sections");
    check(a.tables.size() <= 20, "more than 20 tables");
    check(a.media.size() <= 500, "more than 500 media items");
    check(a.links.size() <= 1000, "more than 1000 links");
    check(a.related.size() <= 500, "more than 500 related articles");
    check(a.timelineTitles.size() <= 20, "more than 20 timeline titles");
    check(!early || a.timelineTitles.empty(), "the early layout has no timeline titles");
    check(early || a.extraStrings.empty(), "only the early layout has remaining strings");
}

// Anchors in list order; links anchored in sections first.
std::vector<std::uint32_t> linkAnchors(const ArticleDraft& a)
{
    std::vector<std::uint32_t> anchors;
    // Lives outside both loops, so the order holds across links as well as within one.
    bool inTables = false;
    for (const auto& link : a.links) {
        for (const auto& anchor : link.anchors) {
            check(anchor.start < (1u << 17) && anchor.length < 128,
                  "a link anchor does not fit its 32-bit place");
            check(!inTables || anchor.section >= 200,
                  "links anchored in sections must precede those anchored in tables");
            inTables = inTables || anchor.section >= 200;
            // Section in bits 0 to 7, start in 8 to 24, length in 25 to 31. Section 3, start 100
            // and length 6 give 0x0C006403.
            anchors.push_back(anchor.section | (anchor.start << 8) |
                              (static_cast<std::uint32_t>(anchor.length) << 25));
        }
    }
    check(anchors.size() <= 0x7FFF, "too many link anchors");
    return anchors;
}

// The offsets count from the start of the body, not of the record, so they stay valid whatever the
// size of the parts in front.
struct Body {
    Out out;
    std::vector<std::uint32_t> sectionOffsets;
    std::vector<std::uint32_t> tableOffsets;
    std::uint32_t sectionPartEnd = 0;
};

// Section blocks with the picture area closing the last, then the table blocks.
Body writeBody(const ArticleDraft& a, bool early, const std::vector<std::uint8_t>& pictures)
{
    Body body;
    for (std::size_t i = 0; i < a.sections.size(); ++i) {
        body.sectionOffsets.push_back(static_cast<std::uint32_t>(body.out.size()));
        const bool last = i + 1 == a.sections.size();
        writeSection(body.out, a.sections[i], early, last ? pictures : std::vector<std::uint8_t>{});
    }
    // With no section to close, the pictures still have to come before the end of the section
    // part.
    if (a.sections.empty())
        body.out.raw(pictures);
    body.sectionPartEnd = static_cast<std::uint32_t>(body.out.size());
    for (const auto& table : a.tables) {
        body.tableOffsets.push_back(static_cast<std::uint32_t>(body.out.size()));
        writeTable(body.out, table);
    }
    return body;
}

// The string pool; `relatedLinks` counts the related articles' links in it.
Out stringPool(const ArticleDraft& a, bool early, std::size_t& relatedLinks)
{
    Out pool;
    pool.cstr(a.title);
    for (const auto& s : a.sections)
        pool.cstr(s.title);
    for (const auto& t : a.tables)
        pool.cstr(t.title);
    if (a.version >= kNumberMapFrom) {
        // 200 places for sections and 20 for tables, the limits that checkArticleLimits()
        // enforces. Unused places stay 0.
        std::uint8_t map[220] = {};
        // A section without a number of its own gets its index: the third one gets 2.
        for (std::size_t i = 0; i < a.sections.size(); ++i)
            map[i] =
                a.sections[i].number != 0 ? a.sections[i].number : static_cast<std::uint8_t>(i);
        for (std::size_t t = 0; t < a.tables.size(); ++t)
            map[200 + t] = a.tables[t].number;
        pool.bytes.insert(pool.bytes.end(), std::begin(map), std::end(map));
    }
    for (const auto& t : a.timelineTitles)
        pool.cstr(t);
    for (const auto& m : a.media)
        pool.cstr(m.title);
    for (const auto& l : a.links)
        pool.cstr(l.target);
    for (const auto& r : a.related)
        pool.cstr(r.title);
    relatedLinks = 0;
    for (const auto& r : a.related) {
        // A heading has a title in the pool but no link, so the link count can be lower than the
        // number of related articles.
        if (r.heading)
            continue;
        check(!r.link.empty(), "a related article without a link: " + r.title);
        pool.cstr(r.link);
        ++relatedLinks;
    }
    if (!early)
        pool.cstr(""); // ends the related links
    for (const auto& s : a.extraStrings)
        pool.cstr(s);
    check(pool.size() <= 0xFFFF, "string pool larger than 65,535 bytes");
    return pool;
}

// The directories after the header: sections, tables, media, links, related articles and
// link anchors. No seventh directory (count 0).
void writeDirectories(Out& out, const ArticleDraft& a, bool early, const Body& body,
                      const std::vector<std::uint32_t>& anchors)
{
    for (auto offset : body.sectionOffsets) {
        out.u32(offset);
        out.zeros(4);
    }
    for (std::size_t t = 0; t < a.tables.size(); ++t) {
        out.u32(body.tableOffsets[t]);
        out.zeros(2);
        out.u8(a.tables[t].number);
        out.u8(a.tables[t].outlinePosition);
    }
    for (const auto& m : a.media) {
        out.u32(m.rin);
        out.u8(static_cast<std::uint8_t>(m.kind));
        out.u8(m.outlinePosition);
        out.zeros(4);
    }
    // Matches the doubled media count in the header; without these bytes the later directories
    // would be read from the wrong place.
    if (early)
        out.zeros(a.media.size() * 10); // the early layout's unread second half
    std::size_t firstAnchor = 0;
    for (std::size_t i = 0; i < a.links.size(); ++i) {
        out.u16(static_cast<std::uint32_t>(i));
        out.u16(static_cast<std::uint32_t>(a.links[i].anchors.size()));
        // A running total over the flattened anchor list: links with 2, 0 and 3 anchors start at
        // 0, 2 and 2.
        out.u16(static_cast<std::uint32_t>(firstAnchor));
        out.zeros(4);
        firstAnchor += a.links[i].anchors.size();
    }
    for (const auto& r : a.related) {
        out.zeros(4);
        out.u8(r.nested ? 1 : 0);
        out.u8(r.heading ? 1 : 0);
    }
    for (auto anchor : anchors)
        out.u32(anchor);
}

} // namespace

ArticleParagraphDraft ArticleParagraphDraft::textParagraph(std::vector<ArticleTextPiece> pieces)
{
    ArticleParagraphDraft p;
    p.text = std::move(pieces);
    return p;
}

// A form other than 0 gives the right-hand row.
ArticleParagraphDraft ArticleParagraphDraft::mediaRow(std::uint8_t firstItem, std::uint16_t count,
                                                      int form)
{
    ArticleParagraphDraft p;
    p.kind = form == 0 ? kMediaRowLeft : kMediaRowRight;
    p.index = firstItem;
    p.mediaCount = count;
    return p;
}

ArticleParagraphDraft ArticleParagraphDraft::inlinePicture(std::uint32_t targetRin)
{
    ArticleParagraphDraft p;
    p.kind = kInlinePicture;
    p.value = targetRin;
    return p;
}

// The kind is not checked here; writeParagraphEntry() refuses one above 15, or above 3 in the
// early layout.
ArticleParagraphDraft ArticleParagraphDraft::iconLine(std::uint8_t kind, std::uint8_t index,
                                                      std::uint32_t value)
{
    ArticleParagraphDraft p;
    p.kind = kind;
    p.index = index;
    p.value = value;
    return p;
}

// Checks come first, then the buffers, then the header. The header is reserved as zeros and filled
// in at fixed offsets, so bytes that are not set stay 0.
std::vector<std::uint8_t> writeArticleRecord(const ArticleDraft& a)
{
    const bool early = a.version < kEarlyLimit;
    checkArticleLimits(a, early);
    const std::vector<std::uint32_t> anchors = linkAnchors(a);
    const auto pictures = pictureArea(a.inlinePictures);
    const Body body = writeBody(a, early, pictures);
    std::size_t relatedLinks = 0;
    const Out pool = stringPool(a, early, relatedLinks);

    Out out;
    out.zeros(kHeaderSize);
    writeHeaderDigits(out, 26, std::to_string(a.version));
    writeHeaderDigits(out, 32, a.revisionDate);
    out.bytes[40] = static_cast<std::uint8_t>(a.sections.size());
    out.bytes[41] = static_cast<std::uint8_t>(a.tables.size());
    out.put16(42, static_cast<std::uint32_t>(a.links.size()));
    out.put16(44, static_cast<std::uint32_t>(a.related.size()));
    out.put16(46, static_cast<std::uint32_t>(anchors.size()));
    out.put16(48, static_cast<std::uint32_t>(pool.size()));
    // Lets a reader find where the tables begin, counted from the start of the body; the picture
    // area lies inside this range.
    out.put32(50, body.sectionPartEnd);
    // Doubled to count the zero-filled second half that writeDirectories() adds in the early
    // layout.
    const std::size_t mediaEntries = early ? a.media.size() * 2 : a.media.size();
    out.put16(72, static_cast<std::uint32_t>(mediaEntries));
    out.put16(74, static_cast<std::uint32_t>(relatedLinks));
    out.put16(76, static_cast<std::uint32_t>(a.timelineTitles.size()));
    // The pictures end the section part, so their size together with the end offset above locates
    // their start.
    out.put32(78, static_cast<std::uint32_t>(pictures.size()));
    writeDirectories(out, a, early, body, anchors);

    out.raw(pool.bytes);
    out.zeros(kReserved);
    out.raw(body.out.bytes);
    return out.bytes;
}

} // namespace qm::builder
