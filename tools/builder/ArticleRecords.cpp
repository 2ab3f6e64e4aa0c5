/*
 * Converts one article into an ArticleDraft, the form the record writer takes. articleDraft
 * unpacks the article and gives it to an Assembler, whose run first numbers the outline and then
 * builds sections, tables, media, timeline titles and related entries into one shared draft. Links
 * are resolved against the whole book: the target article is looked up by number, then its
 * sections or tables are searched by name. Text links end up as address strings, table links as
 * article and anchor numbers. A missing target, or a link too long or too far into its section,
 * throws std::invalid_argument.
 */
#include "builder/ArticleRecords.h"

#include "builder/PackedBody.h"
#include "builder/TimeFrameFiles.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace qm::builder {
namespace {

using namespace content;

// Checked in textParagraph before the length is narrowed to std::uint8_t; 127 is the largest
// seven-bit number.
constexpr std::size_t kMaxAnchorLength = 127;
// 131071, the largest seventeen-bit number. It is compared with the link's offset in the whole
// section, not in its paragraph.
constexpr std::size_t kMaxAnchorStart = (1u << 17) - 1;
// Outline positions are narrowed to std::uint8_t in run and table; 256 entries take the positions
// 0 to 255, the whole range of that type.
constexpr std::size_t kMaxOutlineEntries = 256;

// Table pieces' font styles.
constexpr std::int8_t kTablePlain = 0;
constexpr std::int8_t kTableBold = 1;
constexpr std::int8_t kTableItalic = 2;
constexpr std::int8_t kTableSmall = 4; ///< the small bold face, raised as a power
constexpr std::int8_t kTableTitle = 6;

// Table kind whose first column holds row labels.
constexpr std::uint8_t kTableRowLabels = 3;

// Table row kinds.
constexpr std::uint8_t kRowTitle = 0;
constexpr std::uint8_t kRowBody = 1;
constexpr std::uint8_t kRowHeading = 2;
constexpr std::uint8_t kRowWide = 3;
constexpr std::uint8_t kRowNote = 6;

// Anchor of a table link: 0 the article, 1-199 a section, 200 and on its tables.
constexpr std::uint16_t kAnchorTables = 200;

// A Style value without a case of its own ends up as kPlain through the return after the switch.
int textStyle(Style s)
{
    switch (s) {
    case Style::Plain:
        return kPlain;
    case Style::Bold:
        return kBold;
    case Style::Italic:
        return kItalic;
    case Style::Small:
        return kSmall;
    case Style::Lowered:
        return kSmallLowered;
    case Style::Symbol:
        return kSymbol;
    case Style::Math:
        return kMath;
    case Style::SmallItalic:
        return kSmallItalic;
    case Style::LoweredItalic:
        return kSmallItalicLowered;
    }
    return kPlain;
}

// The three italic styles fall together here, and Plain, Lowered, Symbol and Math take `plain`,
// the style setRowKind chose for the row. A Symbol part therefore becomes kTableTitle in a title
// row, kTableBold in a heading row and kTablePlain elsewhere.
std::int8_t tableStyle(Style s, std::int8_t plain)
{
    switch (s) {
    case Style::Bold:
        return kTableBold;
    case Style::Small:
        return kTableSmall;
    case Style::Italic:
    case Style::SmallItalic:
    case Style::LoweredItalic:
        return kTableItalic;
    default:
        return plain;
    }
}

// The text cut at run and link boundaries, each part with its style (plain between runs).
struct Part {
    std::string text;
    Style style = Style::Plain;
    // Null outside links. Otherwise it points into the RichText given to parts(), so a Part must
    // not outlive that text.
    const Link* link = nullptr;
};

// Gathers the start and end of each run and link, sorts them and makes one part between each
// neighbouring pair. With 10 characters, a run at 2 of length 3 and a link at 4 of length 4, the
// cuts are 0, 2, 4, 5, 8 and 10: five parts, of which the one from 4 to 5 has both the run's style
// and the link.
std::vector<Part> parts(const RichText& r)
{
    // The two ends of the text are cuts as well, so that text before the first run and after the
    // last one is kept.
    std::vector<std::size_t> cuts{0, r.text.size()};
    for (const Run& run : r.runs) {
        cuts.push_back(run.start);
        cuts.push_back(run.start + run.length);
    }
    for (const Link& l : r.links) {
        cuts.push_back(l.start);
        cuts.push_back(l.start + l.length);
    }
    std::sort(cuts.begin(), cuts.end());
    // Boundaries that coincide would otherwise give empty parts. For an empty text without runs or
    // links the two cuts 0 and 0 become one, and the result is an empty vector, which tableCell
    // has to allow for.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::vector<Part> out;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        Part p;
        p.text = r.text.substr(cuts[i], cuts[i + 1] - cuts[i]);
        for (const Run& run : r.runs) {
            // Testing the part's first character is enough, since no run begins or ends inside a
            // part. Where runs overlap, the later one in the list wins.
            if (run.start <= cuts[i] && cuts[i] < run.start + run.length)
                p.style = run.style;
        }
        for (const Link& l : r.links) {
            if (l.start <= cuts[i] && cuts[i] < l.start + l.length)
                p.link = &l;
        }
        out.push_back(std::move(p));
    }
    return out;
}

std::string format(const char* pattern, std::uint32_t number, int value = 0)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, pattern, number, value);
    return buf;
}

// The reference points into `book`. Callers deal with Time Frame targets before coming here,
// because those are resolved by year and not by article.
const Article& targetArticle(const LinkTarget& t, const Encyclopedia& book)
{
    auto it = book.articles.find(t.article);
    if (it == book.articles.end())
        throw std::invalid_argument("link to missing article " + articleCode(t.article));
    return it->second;
}

// Counts from 0; linkText and tableLink both add 1 to get the section number. If two sections
// share a name, the first is found. Only the index leaves the function, so nothing refers to
// `unpacked` after it is gone.
int sectionIndex(const Article& article, const std::string& name)
{
    const UnpackedArticle unpacked(article);
    const Article& a = unpacked.get();
    for (std::size_t i = 0; i < a.sections.size(); ++i) {
        if (a.sections[i].name == name)
            return static_cast<int>(i);
    }
    throw std::invalid_argument("link to missing section " + articleCode(a.number) + "#" + name);
}

// Counts from 0, and callers differ in what they make of it: linkText adds 1, tableLink adds it to
// kAnchorTables, and a table icon stores it as it is.
int tableIndex(const Article& article, const std::string& name)
{
    const UnpackedArticle unpacked(article);
    const Article& a = unpacked.get();
    for (std::size_t i = 0; i < a.tables.size(); ++i) {
        if (a.tables[i].name == name)
            return static_cast<int>(i);
    }
    throw std::invalid_argument("link to missing table " + articleCode(a.number) + "#" + name);
}

// Serves for one article and one call of run, which moves the finished draft out. It keeps
// references to the article, the book and the pictures, so all three must outlive it.
class Assembler {
public:
    Assembler(const Article& a, const Encyclopedia& book,
              const std::map<std::string, PictureGifs>& pictures)
        : a_(a)
        , book_(book)
        , pictures_(pictures)
    {
    }

    ArticleDraft run()
    {
        draft_.version = kArticleDataVersion;
        char date[16];
        // Month, day, then the last two digits of the year: 5 March 1997 becomes "03/05/97".
        std::snprintf(date, sizeof date, "%02d/%02d/%02d", a_.revisedMonth, a_.revisedDay,
                      a_.revisedYear % 100);
        draft_.revisionDate = date;
        draft_.title = a_.title;
        // Has to come before the tables and the media list: both read their positions with at(),
        // which throws std::out_of_range for an entry outline has not numbered.
        outline();
        for (std::size_t s = 0; s < a_.sections.size(); ++s)
            section(s);
        for (std::size_t t = 0; t < a_.tables.size(); ++t)
            draft_.tables.push_back(table(t));
        // The entries keep the order of a_.media, because media rows and icons in the text name an
        // item by its index in that list. The place in the outline travels along as a separate
        // number.
        for (std::size_t m = 0; m < a_.media.size(); ++m) {
            const std::string& code = a_.media[m];
            auto pic = book_.pictures.find(code);
            if (pic == book_.pictures.end())
                throw std::invalid_argument("media list names missing picture " + code);
            draft_.media.push_back({rinOf(code), kindLetter(pic->second),
                                    static_cast<std::uint8_t>(mediaPosition_.at(code)),
                                    pic->second.title});
        }
        // Same order as a_.timelines, since a timeline icon stores an index into that list.
        for (const Timeline& t : a_.timelines)
            draft_.timelineTitles.push_back(t.title);
        // A heading brings its own text and has no link. Any other entry shows the title of the
        // article it points to, so a related article that is not in the book throws here.
        for (const Related& r : a_.related) {
            if (r.heading)
                draft_.related.push_back({r.text, true, false, {}});
            else
                draft_.related.push_back(
                    {targetArticle({LinkTarget::Kind::Article, r.article, {}, 0}, book_).title,
                     false, r.nested, format("qm://%06u", r.article)});
        }
        return std::move(draft_);
    }

private:
    // The media list's kind letter of a picture, map, animation, video or sound clip.
    static char kindLetter(const Picture& pic)
    {
        // The clip kind goes before the map flag: a picture with a clip gets the clip's letter
        // even if it is also marked as a map.
        switch (pic.clip.kind) {
        case Clip::Kind::Animation:
            return 'A';
        case Clip::Kind::Video:
            return 'V';
        case Clip::Kind::Sound:
            return 'S';
        case Clip::Kind::Simulation:
            return 'I';
        case Clip::Kind::None:
            break;
        }
        return pic.map ? 'M' : 'P';
    }

    // Outline order: each section, then the tables written in it, then the media items first
    // used in it; media items the text never shows come last.
    void outline()
    {
        // Section in which each media item is first shown. emplace leaves an existing entry alone,
        // so later uses do not move an item. Inline pictures do not count as a use.
        std::map<std::string, std::size_t> firstUse;
        for (std::size_t s = 0; s < a_.sections.size(); ++s) {
            for (const Paragraph& p : a_.sections[s].paragraphs) {
                if (p.kind == Paragraph::Kind::MediaRow || p.kind == Paragraph::Kind::MediaIcon) {
                    for (const std::string& code : p.media)
                        firstUse.emplace(code, s);
                }
            }
        }
        // Next free position. With a table in section 0 and a picture first used in section 1,
        // section 0 takes 0, the table 1, section 1 takes 2 and the picture 3.
        std::size_t position = 0;
        for (std::size_t s = 0; s < a_.sections.size(); ++s) {
            // Steps over the section's own position, which is not stored anywhere; only tables and
            // media items are remembered.
            ++position;
            for (std::size_t t = 0; t < a_.tables.size(); ++t) {
                if (a_.tables[t].section == s)
                    tablePosition_[t] = position++;
            }
            for (const std::string& code : a_.media) {
                auto use = firstUse.find(code);
                if (use != firstUse.end() && use->second == s)
                    mediaPosition_[code] = position++;
            }
        }
        for (const std::string& code : a_.media) {
            if (!mediaPosition_.count(code))
                mediaPosition_[code] = position++;
        }
        // By now this is the number of entries, one more than the last position given, so exactly
        // 256 still passes.
        if (position > kMaxOutlineEntries)
            throw std::invalid_argument("more than 256 sections, tables and media items");
    }

    std::uint8_t mediaIndex(const std::string& code) const
    {
        auto it = std::find(a_.media.begin(), a_.media.end(), code);
        const auto index = static_cast<std::size_t>(it - a_.media.begin());
        // For a code that is not listed the index equals the size of the list, which could pass
        // for a valid number; hence the separate test against end(). The limit of 255 keeps the
        // cast below from wrapping.
        if (it == a_.media.end() || index > 255)
            throw std::invalid_argument("media item " + code + " cannot be shown in the text");
        return static_cast<std::uint8_t>(index);
    }

    void section(std::size_t s)
    {
        const Section& sec = a_.sections[s];
        ArticleSectionDraft out;
        // Nesting is shown by leading spaces, two for each level: a section at level 2 gets four.
        out.title = std::string(static_cast<std::size_t>(sec.level) * 2, ' ') + sec.title;
        // Section numbers count from 1, while the link positions made in textParagraph hold the
        // section's index from 0.
        out.number = static_cast<std::uint8_t>(s + 1);
        // Only text paragraphs advance it; pictures, icons and media rows take up no section text,
        // and nothing is added between paragraphs. If the first paragraph has 40 characters, a
        // link at 5 in the second lies at 45.
        std::size_t offset = 0; // in the section text
        for (const Paragraph& p : sec.paragraphs) {
            switch (p.kind) {
            case Paragraph::Kind::Text:
                out.paragraphs.push_back(textParagraph(p, s, offset));
                // Must follow the push_back above, because indent takes the last paragraph in
                // `out` as the one it describes.
                if (p.indent)
                    indent(out, *p.indent);
                // Moved on only after textParagraph has used the old value as the start of this
                // paragraph.
                offset += p.body.text.size();
                break;
            case Paragraph::Kind::MediaRow:
                mediaRows(out, p);
                break;
            case Paragraph::Kind::InlinePicture: {
                auto gifs = pictures_.find(p.media[0]);
                if (gifs == pictures_.end())
                    throw std::invalid_argument("inline picture " + p.media[0] + " not drawn");
                // The image data is added once for each showing, in the order of the text; the
                // paragraph itself carries only the picture's RIN.
                draft_.inlinePictures.push_back(gifs->second.small);
                out.paragraphs.push_back(ArticleParagraphDraft::inlinePicture(rinOf(p.media[0])));
                break;
            }
            case Paragraph::Kind::MediaIcon:
                out.paragraphs.push_back(ArticleParagraphDraft::iconLine(
                    ArticleParagraphDraft::kMediaIcon, mediaIndex(p.media[0])));
                break;
            case Paragraph::Kind::TableIcon:
                out.paragraphs.push_back(ArticleParagraphDraft::iconLine(
                    ArticleParagraphDraft::kTableIcon,
                    static_cast<std::uint8_t>(tableIndex(a_, p.table))));
                break;
            case Paragraph::Kind::TimelineIcon: {
                const auto it =
                    std::find_if(a_.timelines.begin(), a_.timelines.end(),
                                 [&](const Timeline& t) { return t.code == p.timeline; });
                out.paragraphs.push_back(ArticleParagraphDraft::iconLine(
                    ArticleParagraphDraft::kTimelineIcon,
                    static_cast<std::uint8_t>(it - a_.timelines.begin()),
                    rinOf(p.timeline) % 10000));
                break;
            }
            }
        }
        draft_.sections.push_back(std::move(out));
    }

    ArticleParagraphDraft textParagraph(const Paragraph& p, std::size_t s, std::size_t offset)
    {
        // Link boundaries split the text here too, but the pieces do not carry the link: links of
        // running text go to draft_.links by section, start and length.
        std::vector<ArticleTextPiece> pieces;
        for (const Part& part : parts(p.body))
            pieces.push_back({part.text, textStyle(part.style)});
        ArticleParagraphDraft out = ArticleParagraphDraft::textParagraph(std::move(pieces));
        out.centered = p.centred;
        out.fixedPitch = p.fixedPitch;
        out.noBlankLine = p.tight;
        out.indented = p.indent.has_value();
        for (const Link& l : p.body.links) {
            const std::size_t start = offset + l.start;
            // Checked before the casts below, so the length is sure to fit its byte.
            if (l.length > kMaxAnchorLength || start > kMaxAnchorStart)
                throw std::invalid_argument("link text \"" + p.body.text.substr(l.start, l.length) +
                                            "\" is too long or lies too far into its section");
            // Each link becomes an entry with a single position, even when several links lead to
            // the same target.
            draft_.links.push_back(
                {linkText(l.target, book_),
                 {{static_cast<std::uint8_t>(s), static_cast<std::uint32_t>(start),
                   static_cast<std::uint8_t>(l.length)}}});
        }
        return out;
    }

    // Consecutive indented paragraphs with the same indents share one record.
    static void indent(ArticleSectionDraft& out, std::pair<int, int> amounts)
    {
        // The paragraph being described is already the last one in `out`; an empty list is not
        // allowed for.
        const std::size_t index = out.paragraphs.size() - 1;
        if (index > 255)
            throw std::invalid_argument("an indented paragraph lies past paragraph 255");
        const auto first = static_cast<std::uint8_t>(amounts.first);
        const auto other = static_cast<std::uint8_t>(amounts.second);
        if (!out.indents.empty()) {
            ArticleIndentDraft& last = out.indents.back();
            // Paragraphs 3 and 4 with equal indents become one record from 3 to 4. If a picture
            // then stands at 5, an indented paragraph at 6 starts a new record, as 4 + 1 is not 6.
            if (last.lastParagraph + 1u == index && last.firstLineIndent == first &&
                last.otherLinesIndent == other) {
                last.lastParagraph = static_cast<std::uint8_t>(index);
                return;
            }
        }
        out.indents.push_back(
            {static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(index), first, other});
    }

    // A row shows consecutive media items; items that are not consecutive get rows of their own.
    void mediaRows(ArticleSectionDraft& out, const Paragraph& p)
    {
        // Items with the indexes 4, 5, 6 and 9 give two rows: one from 4 with three items and one
        // from 9 with one. An empty list gives no row.
        std::size_t i = 0;
        while (i < p.media.size()) {
            const std::uint8_t first = mediaIndex(p.media[i]);
            // Starts at 1 for the item just read, which also guarantees that the outer loop moves
            // on.
            std::uint16_t count = 1;
            while (i + count < p.media.size() && mediaIndex(p.media[i + count]) == first + count)
                ++count;
            out.paragraphs.push_back(ArticleParagraphDraft::mediaRow(first, count));
            i += count;
        }
    }

    ArticleTableDraft table(std::size_t t)
    {
        const Table& in = a_.tables[t];
        ArticleTableDraft out;
        out.title = in.title;
        // Numbers equal indexes: table icons and links name a table by its index.
        out.number = static_cast<std::uint8_t>(t);
        out.outlinePosition = static_cast<std::uint8_t>(tablePosition_.at(t));
        out.tableKind = in.rowLabels ? kTableRowLabels : 0;
        // Runs through the whole table, not row by row: links and the footnote range refer to
        // pieces by this number. tableRow advances it by reference.
        std::uint16_t pieceCount = 0;
        for (const TableRow* row : recordRows(in)) {
            const bool note = row->kind == TableRow::Kind::Note;
            // The first note row fixes where the footnotes begin, and this must be read before
            // tableRow counts the row's own pieces.
            if (note && !out.hasFootnotes) {
                out.hasFootnotes = true;
                out.firstFootnotePiece = pieceCount;
            }
            out.rows.push_back(tableRow(*row, out.links, pieceCount));
            // Worked out anew after each note row, so the last one leaves the full count. This
            // relies on recordRows putting the notes together at the end. With 12 pieces before
            // them and notes of 1 and 3 pieces, the start is 12 and the count goes from 1 to 4.
            if (note)
                out.footnotePieceCount =
                    static_cast<std::uint16_t>(pieceCount - out.firstFootnotePiece);
        }
        return out;
    }

    // The row's cells, their pieces numbered on from `pieceCount`; their links go to `links`.
    ArticleTableDraft::Row tableRow(const TableRow& row,
                                    std::vector<ArticleTableDraft::Link>& links,
                                    std::uint16_t& pieceCount) const
    {
        ArticleTableDraft::Row out;
        const std::int8_t plain = setRowKind(out, row.kind);
        // Cells are handled from left to right, since a covered cell looks for its spanning cell
        // among those already in `out`.
        for (const TableCell* cell : recordCells(row)) {
            if (cell->covered) {
                out.cells.push_back(coveredCell(out));
                // A covered cell holds exactly one piece and must be counted, or the numbers of
                // all later pieces, and with them links and footnotes, would be off by one.
                ++pieceCount;
                continue;
            }
            out.cells.push_back(tableCell(row, *cell, plain, links, pieceCount));
        }
        return out;
    }

    // Sets the row's kind; returns the style of its plain text.
    static std::int8_t setRowKind(ArticleTableDraft::Row& out, TableRow::Kind kind)
    {
        switch (kind) {
        case TableRow::Kind::Title:
            out.kind = kRowTitle;
            return kTableTitle;
        case TableRow::Kind::Heading:
            out.kind = kRowHeading;
            out.heading = true;
            return kTableBold;
        case TableRow::Kind::Body:
            out.kind = kRowBody;
            break;
        case TableRow::Kind::Wide:
            out.kind = kRowWide;
            break;
        case TableRow::Kind::Note:
            out.kind = kRowNote;
            break;
        }
        // Body, wide and note rows all arrive here and share the plain face.
        return kTablePlain;
    }

    ArticleTableDraft::Cell tableCell(const TableRow& row, const TableCell& in, std::int8_t plain,
                                      std::vector<ArticleTableDraft::Link>& links,
                                      std::uint16_t& pieceCount) const
    {
        ArticleTableDraft::Cell out;
        out.alignment = in.numeric ? 1 : 0;
        std::vector<Part> cellParts = parts(in.body);
        // Even an empty cell gets one piece, with no text: addMarks needs a piece to carry the
        // marks, and coveredCell reads the first piece of its spanning cell.
        if (cellParts.empty())
            cellParts.push_back({});
        // A row's last piece ends with a tab, like every other: laying the table out turns it
        // into the row's carriage return, and nothing else of the row.
        for (const Part& part : cellParts) {
            ArticleTableDraft::Piece piece;
            piece.text = part.text;
            piece.style = tableStyle(part.style, plain);
            // Uses the piece's number before it is counted. A link whose text changes style covers
            // several parts and so gives several table links, one for each piece.
            if (part.link)
                links.push_back(tableLink(*part.link, pieceCount));
            out.pieces.push_back(std::move(piece));
            ++pieceCount;
        }
        // Comes after the loop because the marks are attached to the first or last finished piece.
        addMarks(out, row, in);
        return out;
    }

    // A note's mark precedes its text; a cell's marks follow it.
    static void addMarks(ArticleTableDraft::Cell& out, const TableRow& row, const TableCell& in)
    {
        const bool note = row.kind == TableRow::Kind::Note;
        // In a note row the mark is the text of the first cell, which recordCells leaves out of
        // the record's cells; other rows keep their marks in the cell itself.
        const std::string& marks = note ? row.cells[0].body.text : in.marks;
        if (marks.empty())
            return;
        ArticleTableDraft::Piece& carrier = note ? out.pieces.front() : out.pieces.back();
        carrier.markCount = static_cast<std::uint8_t>(marks.size());
        carrier.marksAfter = !note;
        for (std::size_t m = 0; m < marks.size() && m < 5; ++m)
            carrier.marks[m] = static_cast<std::uint8_t>(kFootnoteMarks.find(marks[m]));
    }

    // A cell covered by the spanning cell on its left: it widens that cell's span and shares
    // its first piece's text.
    static ArticleTableDraft::Cell coveredCell(ArticleTableDraft::Row& row)
    {
        // Searches backwards for the nearest cell that is not covered, which must exist: a row
        // cannot begin with a covered cell. Two covered cells in a row both find the same cell and
        // widen it by two.
        auto spanning = std::find_if(row.cells.rbegin(), row.cells.rend(),
                                     [](const ArticleTableDraft::Cell& c) { return !c.covered; });
        ++spanning->span;
        ArticleTableDraft::Cell cell;
        cell.covered = true;
        cell.pieces.push_back(ArticleTableDraft::Piece{spanning->pieces.front().text});
        return cell;
    }

    ArticleTableDraft::Link tableLink(const Link& l, std::uint16_t piece) const
    {
        const LinkTarget& t = l.target;
        ArticleTableDraft::Link out;
        out.firstPiece = piece;
        // Always a single piece, as parts() has already cut the link wherever the style changes.
        out.pieceCount = 1;
        // Refused before the lookup below, because such a target stands for a year and has no
        // article to find.
        if (t.kind == LinkTarget::Kind::TimeFrame)
            throw std::invalid_argument("a table cannot hold a Time Frame link");
        const Article& target = targetArticle(t, book_);
        out.article = target.number;
        switch (t.kind) {
        case LinkTarget::Kind::Section:
            // Index 0 becomes anchor 1, as anchor 0 stands for the article itself.
            out.anchor = static_cast<std::uint16_t>(sectionIndex(target, t.name) + 1);
            break;
        case LinkTarget::Kind::Tables:
            out.anchor = kAnchorTables;
            break;
        case LinkTarget::Kind::Table:
            // No 1 is added here, unlike for sections: the table with index 2 gets 202, and the
            // first table gets 200, the same anchor as a link to the tables as a whole.
            out.anchor = static_cast<std::uint16_t>(kAnchorTables + tableIndex(target, t.name));
            break;
        default:
            out.anchor = 0;
            break;
        }
        return out;
    }

    const Article& a_;
    const Encyclopedia& book_;
    const std::map<std::string, PictureGifs>& pictures_;
    ArticleDraft draft_;
    // Outline positions by table index, filled by outline and read by table.
    std::map<std::size_t, std::size_t> tablePosition_;
    // Outline positions by media code, filled by outline for each code in a_.media.
    std::map<std::string, std::size_t> mediaPosition_;
};

} // namespace

// Two passes keep the order within each group: note, body, note, body comes out as both body rows
// and then both notes. The pointers lead into `table`, which must outlive the result.
std::vector<const TableRow*> recordRows(const Table& table)
{
    // Footnote rows go last: the footnote pane shows the pieces from the first of them on.
    std::vector<const TableRow*> rows;
    for (const TableRow& r : table.rows)
        if (r.kind != TableRow::Kind::Note)
            rows.push_back(&r);
    for (const TableRow& r : table.rows)
        if (r.kind == TableRow::Kind::Note)
            rows.push_back(&r);
    return rows;
}

// A note row needs at least two cells, the mark in the first and the text in the second. The
// pointers lead into `row`.
std::vector<const TableCell*> recordCells(const TableRow& row)
{
    // A note is one cell: its mark before the text.
    std::vector<const TableCell*> cells;
    if (row.kind == TableRow::Kind::Note)
        cells.push_back(&row.cells[1]);
    else
        for (const TableCell& c : row.cells)
            cells.push_back(&c);
    return cells;
}

std::string linkText(const LinkTarget& t, const Encyclopedia& book)
{
    // Handled first, since the rest of the function needs a target article.
    if (t.kind == LinkTarget::Kind::TimeFrame) {
        // The link carries the year's date term ("tf://A1850D", "tf://B44C").
        const std::vector<std::string> terms = dateTermsOfYear(t.year);
        if (terms.empty())
            throw std::invalid_argument("a Time Frame link wants a year of at most four digits");
        return "tf://" + terms.front();
    }
    const Article& target = targetArticle(t, book);
    switch (t.kind) {
    case LinkTarget::Kind::Section:
        return format("qm://%06u(%d)", t.article, sectionIndex(target, t.name) + 1);
    case LinkTarget::Kind::Tables:
        return format("qm://%06u(T)", t.article);
    case LinkTarget::Kind::Table:
        return format("qm://%06u(T%d)", t.article, tableIndex(target, t.name) + 1);
    default:
        return format("qm://%06u", t.article);
    }
}

ArticleDraft articleDraft(const Article& article, const Encyclopedia& book,
                          const std::map<std::string, PictureGifs>& pictures)
{
    // Kept in a local variable because the Assembler only refers to the article, which has to last
    // until run returns.
    const UnpackedArticle unpacked(article);
    return Assembler(unpacked.get(), book, pictures).run();
}

} // namespace qm::builder
