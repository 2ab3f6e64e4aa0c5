#pragma once

// The decoded article record.
//
// An article is one record of bytes, little-endian throughout. Two layouts exist, chosen by the
// data version (a year written as four ASCII digits): the early layout below 1998 and the
// current layout from 1998 on; from 2001 on the string pool also carries a number map.
//
//   header            82 bytes
//   directories       sections A x 8, tables B x 8, media M x 10, links D x 10,
//                     related E x 6, anchors F x 4, seventh G x 10 (skipped)
//   string pool       NUL-terminated strings (and the 220-byte number map), pool-size bytes
//   reserved          12 bytes
//   body              section blocks, then the inline-picture area (the last bytes of the
//                     section part), then the table blocks
//
// Header:
//   0  26  unused              41  1  table count B        55  1  seventh count G (signed)
//  26   4  data version        42  2  link count D         56 16  unused
//  30   2  unused              44  2  related count E      72  2  media entry count M
//  32   8  revision "nn?nn?nn" 46  2  anchor count F       74  2  related link count H
//  40   1  section count A     48  2  string pool size     76  2  timeline title count I
//                              50  4  end of the section part (body offset), used when B = 0
//                              54  1  unused               78  4  inline-picture area size
//
// String pool, in order: title; A section titles; B table titles; [>= 2001: 220-byte number
// map]; [>= 1998: I timeline titles]; media titles (M, early layout M/2 rounded up); D link
// targets; E related titles; related link strings (current layout: at most H + 1, an empty one
// ends them; early layout: one per non-heading related entry); [early layout: every remaining
// string of the pool].
//
// Section block (current / early header offsets): paragraph count N 0/0, text length 2/2,
// style-run count R 4/8, reserved size S 6/10, indent count K 9/12 (byte); header 10/22 bytes.
// Then N x 10 paragraph entries, R x 2 style runs, S reserved bytes, K x 4 indent records and
// the section text.
//
// Table block: 40-byte header (text size u16 at 2, link count u8 at 25, row count u16 at 32,
// cell count u16 at 34, piece count u16 at 36), links x 10, rows x 4, cells x 6, pieces x 10,
// then the text. Blocks follow each other from the first table's directory offset.
//
// Decoding checks every count, offset and length against the record and against the capacities
// the reader relies on; a record that fails any check is refused with qm::FormatError. After a
// successful decode every view handed out lies inside the record.

#include "platform/ByteReader.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

/// Limits of a readable record.
inline constexpr int kMaxSections = 200;
inline constexpr int kMaxTables = 20;
inline constexpr int kMaxTimelineTitles = 20;
inline constexpr int kMaxMediaTitles = 500;
inline constexpr int kMaxLinks = 1000;
inline constexpr int kMaxRelated = 500;
inline constexpr int kMaxRelatedLinks = 500;
inline constexpr int kMaxExtraStrings = 500;
inline constexpr int kMaxInlinePictures = 99;
inline constexpr std::size_t kNumberMapSize = 220;
inline constexpr int kNumberMapTableBase = 200; ///< map bytes 200-219 are the table numbers

/// First data versions of the current layout and of the number map.
inline constexpr int kCurrentLayoutVersion = 1998;
inline constexpr int kNumberMapVersion = 2001;

/// Media RINs from 6,000,000 to 6,999,999 are sound clips placed in the text.
inline constexpr std::uint32_t kInTextMediaFirst = 6'000'000;
inline constexpr std::uint32_t kInTextMediaLast = 6'999'999;

struct ArticleTableEntry {
    std::uint32_t offset = 0;         ///< from the body start (used for the first table only)
    std::uint8_t number = 0;          ///< the number links name the table by
    std::uint8_t outlinePosition = 0; ///< place in the outline among sections, tables, media
};

struct ArticleMediaEntry {
    std::uint32_t rin = 0;
    char kind = 0; ///< kind letter: A, B, I, M, P, Q, S, V
    std::uint8_t outlinePosition = 0;
    bool isInTextMedia() const { return rin >= kInTextMediaFirst && rin <= kInTextMediaLast; }
};

struct ArticleLinkEntry {
    std::int16_t target = 0;      ///< index into the link target strings
    std::int16_t anchorCount = 0; ///< anchors of this link ...
    std::int16_t firstAnchor = 0; ///< ... from this index of the anchor list on
};

struct ArticleRelatedEntry {
    bool nested = false;  ///< belongs under the preceding heading
    bool heading = false; ///< a heading, not an article
};

/// A place in the article text, packed in 32 bits: section (0-199) or 200 + table index in
/// bits 0-7, start in bits 8-24, length in bits 25-31.
struct ArticleAnchor {
    std::uint32_t packed = 0;
    int section() const { return static_cast<int>(packed & 0xFF); }
    int start() const { return static_cast<int>((packed >> 8) & 0x1FFFF); }
    int length() const { return static_cast<int>(packed >> 25); }
};

/// One run of the section text's styles.
struct StyleRun {
    static constexpr int kPlain = -1;
    int style = kPlain; ///< kPlain, or the style code 0-15
    int length = 0;     ///< in characters
};
/// Bit 0 clear: plain, length v >> 1. Bit 0 set: style (v >> 1) & 15, length v >> 5.
StyleRun decodeStyleRun(std::uint16_t word);

struct IndentRecord {
    std::uint8_t firstParagraph = 0;
    std::uint8_t lastParagraph = 0;
    std::uint8_t firstLineIndent = 0;  ///< in space widths
    std::uint8_t otherLinesIndent = 0; ///< in space widths
};

/// A section block, as offsets into the record.
struct ArticleSectionBlock {
    std::size_t start = 0; ///< block start
    std::size_t end = 0;   ///< block end (the next block, or the end of the section part)
    int paragraphCount = 0;
    int textLength = 0; ///< the header's text length in characters
    int runCount = 0;
    int reservedSize = 0;
    int indentCount = 0;
    std::size_t paragraphTable = 0;
    std::size_t styleRuns = 0;
    std::size_t indentRecords = 0;
    std::size_t text = 0;
    /// Per paragraph: where its text starts, from the section text (the text lengths of the
    /// earlier paragraphs that carry text, added up).
    std::vector<std::uint32_t> textOffsets;
};

/// A table block, as offsets into the record.
struct ArticleTableBlock {
    static constexpr std::size_t kHeaderSize = 40;
    static constexpr std::size_t kLinkSize = 10;
    static constexpr std::size_t kRowSize = 4;
    static constexpr std::size_t kCellSize = 6;
    static constexpr std::size_t kPieceSize = 10;
    std::size_t start = 0; ///< the 40-byte header
    std::size_t end = 0;   ///< just past the text; the next block starts here
    int linkCount = 0;
    int rowCount = 0;
    int cellCount = 0;
    int pieceCount = 0;
    int textSize = 0;
    std::size_t links = 0;
    std::size_t rows = 0;
    std::size_t cells = 0;
    std::size_t pieces = 0;
    std::size_t text = 0;
};

/// Reads the paragraph-entry layout bytes shared by the section accessor and the descriptors.
bool carriesText(std::span<const std::uint8_t> entry, bool earlyLayout);
std::uint32_t entryTextLength(std::span<const std::uint8_t> entry, bool earlyLayout);

} // namespace qm

/// The parsed article record: owns the record bytes and holds what decoding found in them.
/// Strings and spans handed out point into the owned bytes; they stay valid while the record
/// lives (also across a move). Text is Windows-1252, undecoded.
class ArticleControlRecord {
public:
    static constexpr std::size_t kHeaderSize = 82;
    static constexpr std::size_t kReservedAfterPool = 12;
    static constexpr std::size_t kParagraphEntrySize = 10;

    /// Decodes `data` (the whole record). Throws qm::FormatError naming `source` and the field
    /// at fault when the record is not readable.
    explicit ArticleControlRecord(std::vector<std::uint8_t> data, std::string source = "article");
    ArticleControlRecord(ArticleControlRecord&&) noexcept = default;
    ArticleControlRecord& operator=(ArticleControlRecord&&) noexcept = default;
    ArticleControlRecord(const ArticleControlRecord&) = delete;
    ArticleControlRecord& operator=(const ArticleControlRecord&) = delete;

    std::span<const std::uint8_t> data() const { return data_; }
    const std::string& source() const { return source_; }

    int dataVersion() const { return dataVersion_; }
    bool isEarlyLayout() const { return dataVersion_ < qm::kCurrentLayoutVersion; }
    bool hasNumberMap() const { return dataVersion_ >= qm::kNumberMapVersion; }
    /// The revision date as first x 10000 + second x 100 + third.
    int revisionStamp() const { return revisionStamp_; }

    int sectionCount() const { return sectionCount_; }
    int tableCount() const { return tableCount_; }
    int linkCount() const { return linkCount_; }
    int relatedCount() const { return relatedCount_; }
    int anchorCount() const { return anchorCount_; }
    /// The raw media entry count M.
    int mediaEntryCount() const { return mediaEntryCount_; }
    /// Media items: M, or M/2 rounded down in the early layout.
    int mediaItemCount() const { return isEarlyLayout() ? mediaEntryCount_ / 2 : mediaEntryCount_; }
    int timelineCount() const { return static_cast<int>(timelineTitles_.size()); }
    /// The related link strings taken from the pool (an ending empty string included).
    int relatedLinkCount() const { return static_cast<int>(relatedLinks_.size()); }
    /// The header's related link count H (current layout).
    int relatedLinkHeaderCount() const { return relatedLinkHeaderCount_; }
    /// Where the section part of the body ends, as an offset in the record.
    std::size_t sectionPartEnd() const { return sectionPartEnd_; }

    std::string_view title() const { return title_; }
    const std::vector<std::string_view>& sectionTitles() const { return sectionTitles_; }
    const std::vector<std::string_view>& tableTitles() const { return tableTitles_; }
    const std::vector<std::string_view>& timelineTitles() const { return timelineTitles_; }
    /// M titles in the current layout; M/2 rounded up in the early layout.
    const std::vector<std::string_view>& mediaTitles() const { return mediaTitles_; }
    const std::vector<std::string_view>& linkTargets() const { return linkTargets_; }
    const std::vector<std::string_view>& relatedTitles() const { return relatedTitles_; }
    const std::vector<std::string_view>& relatedLinks() const { return relatedLinks_; }
    /// Early layout: the strings after the related links, to the end of the pool.
    const std::vector<std::string_view>& extraStrings() const { return extraStrings_; }
    /// 220 bytes from version 2001 on, empty before.
    std::span<const std::uint8_t> numberMap() const;

    /// Section number -> section index: the first i below 200 whose map byte is n; n when none
    /// is, when n is 0, or before version 2001.
    int mapSectionNumber(std::uint8_t n) const;
    /// Table number -> table index: the first t below 20 whose map byte 200 + t is n's low
    /// byte, else n's low byte; n unchanged before version 2001.
    int mapTableNumber(int n) const;

    const std::vector<qm::ArticleTableEntry>& tableEntries() const { return tables_; }
    /// All M media entries; in the early layout only the first M/2 are media items.
    const std::vector<qm::ArticleMediaEntry>& mediaEntries() const { return media_; }
    const std::vector<qm::ArticleLinkEntry>& linkEntries() const { return links_; }
    const std::vector<qm::ArticleRelatedEntry>& relatedEntries() const { return related_; }
    const std::vector<qm::ArticleAnchor>& anchors() const { return anchors_; }

    const std::vector<qm::ArticleSectionBlock>& sectionBlocks() const { return sectionBlocks_; }
    const std::vector<qm::ArticleTableBlock>& tableBlocks() const { return tableBlocks_; }

    /// Offsets in the record of the string pool and the body.
    std::size_t stringPool() const { return poolStart_; }
    std::size_t bodyStart() const { return bodyStart_; }
    /// The first table block (body start + the first table's offset); 0 without tables.
    std::size_t firstTableBlock() const;

    /// The inline-picture area: the last bytes of the section part of the body.
    std::span<const std::uint8_t> inlinePictureArea() const;
    /// The GIF pictures of the area in order: one starts at every "GIF". One whose signature is
    /// not GIF87 or GIF89 is kept in its place; it does not decode.
    const std::vector<std::span<const std::uint8_t>>& inlinePictures() const
    {
        return inlinePictures_;
    }

private:
    void decodeHeader(qm::ByteReader& r);
    void decodeDirectories(qm::ByteReader& r);
    void decodeStringPool(qm::ByteReader& r);
    void decodeSections(qm::ByteReader& r);
    void decodeSection(qm::ByteReader& r, int index, std::size_t start, std::size_t end);
    void decodeTables(qm::ByteReader& r);
    void decodeInlinePictures(qm::ByteReader& r);

    std::vector<std::uint8_t> data_;
    std::string source_;

    int dataVersion_ = 0;
    int revisionStamp_ = 0;
    int sectionCount_ = 0;
    int tableCount_ = 0;
    int linkCount_ = 0;
    int relatedCount_ = 0;
    int anchorCount_ = 0;
    int poolSize_ = 0;
    int seventhCount_ = 0;
    int mediaEntryCount_ = 0;
    int relatedLinkHeaderCount_ = 0;
    int timelineHeaderCount_ = 0;
    std::uint32_t sectionPartField_ = 0; ///< header field 50
    std::uint32_t pictureAreaSize_ = 0;
    std::size_t sectionPartEnd_ = 0;

    std::size_t poolStart_ = 0;
    std::size_t numberMap_ = 0; ///< 0 when there is none
    std::size_t bodyStart_ = 0;

    std::string_view title_;
    std::vector<std::string_view> sectionTitles_;
    std::vector<std::string_view> tableTitles_;
    std::vector<std::string_view> timelineTitles_;
    std::vector<std::string_view> mediaTitles_;
    std::vector<std::string_view> linkTargets_;
    std::vector<std::string_view> relatedTitles_;
    std::vector<std::string_view> relatedLinks_;
    std::vector<std::string_view> extraStrings_;

    std::vector<qm::ArticleTableEntry> tables_;
    std::vector<qm::ArticleMediaEntry> media_;
    std::vector<qm::ArticleLinkEntry> links_;
    std::vector<qm::ArticleRelatedEntry> related_;
    std::vector<qm::ArticleAnchor> anchors_;

    std::vector<qm::ArticleSectionBlock> sectionBlocks_;
    std::vector<qm::ArticleTableBlock> tableBlocks_;
    std::vector<std::span<const std::uint8_t>> inlinePictures_;
};
