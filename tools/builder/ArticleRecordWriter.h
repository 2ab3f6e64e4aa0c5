#pragma once

// Writes article records, the byte layout the article reader decodes (see
// src/article/ArticleControlRecord.h for the layout table).
//
// Describe the article with ArticleDraft and call writeArticleRecord(). The writer lays out the
// header, the directories, the string pool and the body, computes every count, offset and
// style-run word, and refuses (std::invalid_argument) an article that the record cannot
// express: a count above the reader's limits, a text longer than its length field, a
// picture that is not a GIF or that holds the bytes "GIF" after its start.
//
// Both layouts are written: `version` below 1998 gives the early layout, 1998 and later the
// current one, 2001 and later adds the number map.
//
// Example, an article with one section of a styled paragraph and a media row:
//
//   ArticleDraft a;
//   a.title = "Comets";
//   ArticleSectionDraft& s = a.sections.emplace_back();
//   s.title = "Comets";
//   s.paragraphs.push_back(ArticleParagraphDraft::textParagraph(
//       {{"A comet is a ", kPlain}, {"small", kItalic}, {" icy body.", kPlain}}));
//   s.paragraphs.push_back(ArticleParagraphDraft::mediaRow(0, 2));
//   a.media = {{2010001, 'P', 1, "Halley's comet"}, {2010002, 'P', 2, "A comet's tail"}};
//   std::vector<std::uint8_t> record = writeArticleRecord(a);

#include <cstdint>
#include <string>
#include <vector>

namespace qm::builder {

/// Style codes of text pieces; kPlain is unstyled text in the body face.
enum ArticleStyle : int {
    kPlain = -1,
    kBold = 0,
    kItalic = 2,
    kSmall = 4,
    kSmallLowered = 5,
    kSymbol = 6,
    kMath = 7,
    kSmallItalic = 8,
    kSmallItalicLowered = 9,
};

/// A run of paragraph text in one style (a code 0-15, or kPlain).
struct ArticleTextPiece {
    std::string text; ///< Windows-1252 bytes
    int style = kPlain;
};

struct ArticleParagraphDraft {
    /// Paragraph kinds as the current layout stores them; the early layout expresses kinds
    /// 0-3 (text, media rows, inline picture) only.
    enum Kind : std::uint8_t {
        kText = 0,
        kMediaRowLeft = 1,  ///< row form 0
        kMediaRowRight = 2, ///< row form 1
        kInlinePicture = 3,
        kMediaIcon = 4,
        kTableIcon = 5,
        kTimelineIcon = 6, ///< 7-15: icon lines of no known sort
    };

    std::uint8_t kind = kText;
    bool centered = false;
    bool fixedPitch = false;
    bool indented = false; ///< the section's indent records apply
    bool noBlankLine = false;
    /// First media item of a media row; title index of an icon line.
    std::uint8_t index = 0;
    /// Media row: the number of items (current layout; the early layout always shows one).
    std::uint16_t mediaCount = 0;
    /// Inline picture: the RIN it opens (0 none); timeline icon line: the item number.
    std::uint32_t value = 0;
    /// Early layout only: the inline picture has a click target (the record's first
    /// remaining string) even when `value` is 0.
    bool clickable = false;
    /// The text, in styled pieces. Inline pictures carry none; icon lines may carry text that
    /// takes room in the section text although it is not drawn.
    std::vector<ArticleTextPiece> text;

    static ArticleParagraphDraft textParagraph(std::vector<ArticleTextPiece> pieces);
    static ArticleParagraphDraft mediaRow(std::uint8_t firstItem, std::uint16_t count,
                                          int form = 0);
    static ArticleParagraphDraft inlinePicture(std::uint32_t targetRin = 0);
    static ArticleParagraphDraft iconLine(std::uint8_t kind, std::uint8_t index,
                                          std::uint32_t value = 0);
};

/// Paragraphs first..last (indexes in the section) with the indent flag are indented by
/// these amounts, in space widths.
struct ArticleIndentDraft {
    std::uint8_t firstParagraph = 0;
    std::uint8_t lastParagraph = 0;
    std::uint8_t firstLineIndent = 0;
    std::uint8_t otherLinesIndent = 0;
};

struct ArticleSectionDraft {
    /// Four leading spaces: second-level heading; two: first-level; none: top level.
    std::string title;
    /// The number links name this section by (number map, version 2001 on); 0 keeps the
    /// section's index.
    std::uint8_t number = 0;
    std::vector<ArticleParagraphDraft> paragraphs;
    std::vector<ArticleIndentDraft> indents;
};

/// One table of the article, in the block layout the table window reads.
struct ArticleTableDraft {
    struct Piece {
        std::string text;                        ///< visible text, without its separator
        char separator = '\t';                   ///< the closing separator: tab or carriage return
        std::int8_t style = 0;                   ///< table font style 0-16
        std::uint8_t markCount = 0;              ///< footnote marks 0-7
        bool marksAfter = false;                 ///< marks follow the text (else precede it)
        std::uint8_t marks[5] = {0, 0, 0, 0, 0}; ///< mark codes 0-15
    };
    struct Cell {
        std::int8_t span = 0;       ///< further columns covered
        bool covered = false;       ///< covered by a spanning neighbour, whose text it shares
        std::uint8_t alignment = 0; ///< 1 numeric (column-heading rows)
        std::vector<Piece> pieces;
    };
    struct Row {
        std::uint8_t kind = 1; ///< 0 title, 2 column headings, 3/7 centred, 6 footnote
        bool heading = false;
        std::vector<Cell> cells;
    };
    struct Link {
        std::uint16_t firstPiece = 0;
        std::uint16_t pieceCount = 0;
        std::uint32_t article = 0; ///< article RIN
        std::uint16_t anchor = 0;  ///< 0 article, 1-199 a section, 200+ the article's tables
    };

    std::string title;
    /// The number links name the table by (number map, version 2001 on); numbers that no
    /// table claims mean the table of that index, so 0 everywhere keeps numbers = indexes.
    std::uint8_t number = 0;
    std::uint8_t outlinePosition = 0; ///< place in the outline among sections, tables, media
    std::uint8_t tableKind = 0;       ///< 3 and 5: the first column holds row labels
    std::uint8_t columnCount = 0;     ///< 0: the widest row's cell count
    bool centre = false;
    std::uint16_t firstFootnotePiece = 0;
    std::uint16_t footnotePieceCount = 0;
    bool hasFootnotes = false;
    std::uint16_t layoutWord = 0; ///< header word at offset 38, kept by the table window
    std::vector<Row> rows;
    std::vector<Link> links;
};

struct ArticleMediaDraft {
    std::uint32_t rin = 0;
    char kind = 'P'; ///< kind letter: A, B, I, M, P, Q, S, V
    std::uint8_t outlinePosition = 0;
    std::string title;
};

/// A packed place in the article: a section index (or 200 + a table index), a start and a
/// length in characters.
struct ArticleAnchorDraft {
    std::uint8_t section = 0;
    std::uint32_t start = 0; ///< below 2^17
    std::uint8_t length = 0; ///< below 128
};

/// A link: its target ("qm://012345", "qm://012345(3)", "tf:..." for Time Frame) and the
/// places in the text that carry it. Links anchored in sections must precede those anchored
/// in tables.
struct ArticleLinkDraft {
    std::string target;
    std::vector<ArticleAnchorDraft> anchors;
};

/// A related-articles list row: a heading or an article with its link ("qm://012345").
struct ArticleRelatedDraft {
    std::string title;
    bool heading = false;
    bool nested = false;
    std::string link; ///< ignored for headings
};

struct ArticleDraft {
    int version = 2002;                    ///< data version (a year)
    std::string revisionDate = "01/01/02"; ///< "nn/nn/nn"
    std::string title;
    std::vector<ArticleSectionDraft> sections;
    std::vector<ArticleTableDraft> tables;
    std::vector<ArticleMediaDraft> media;
    std::vector<std::string> timelineTitles; ///< version 1998 on
    std::vector<ArticleLinkDraft> links;
    std::vector<ArticleRelatedDraft> related;
    /// GIF images shown by the inline-picture paragraphs, in order.
    std::vector<std::vector<std::uint8_t>> inlinePictures;
    /// Early layout only: strings after the related links; the first one, when longer than
    /// ten characters, names from its sixth character on the RIN that the first clickable
    /// inline picture opens.
    std::vector<std::string> extraStrings;
};

/// The record bytes of `article`. Throws std::invalid_argument when the record cannot
/// express it.
std::vector<std::uint8_t> writeArticleRecord(const ArticleDraft& article);

} // namespace qm::builder
