#pragma once

// The sample encyclopedia as plain structures: what ContentReader makes of content/ and what
// the scale corpus generates. Texts are Windows-1252 bytes, as the discs store them; every
// position and length counts those bytes.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::content {

/// The footnote marks of table cells; a mark's code is its place here.
inline constexpr std::string_view kFootnoteMarks = "0123456789ABCDEF";

/// Style of a run of text; the disc's style codes are chosen by the record writer.
enum class Style { Plain, Bold, Italic, Small, Lowered, Symbol, Math, SmallItalic, LoweredItalic };

struct Run {
    Style style = Style::Plain;
    std::size_t start = 0; ///< in bytes of the text
    std::size_t length = 0;
};

/// Where a link leads. `article` is the article number for every kind but TimeFrame.
struct LinkTarget {
    enum class Kind { Article, Section, Tables, Table, TimeFrame };
    Kind kind = Kind::Article;
    std::uint32_t article = 0;
    std::string name; ///< Section and Table: the section's or table's name
    int year = 0;     ///< TimeFrame
    bool operator==(const LinkTarget&) const = default;
};

struct Link {
    LinkTarget target;
    std::size_t start = 0; ///< in bytes of the text
    std::size_t length = 0;
};

/// Text with its styled runs and links; runs cover only the styled parts.
struct RichText {
    std::string text;
    std::vector<Run> runs;
    std::vector<Link> links;
};

struct Paragraph {
    enum class Kind { Text, MediaRow, InlinePicture, MediaIcon, TableIcon, TimelineIcon };
    Kind kind = Kind::Text;
    RichText body;                  ///< Text
    std::vector<std::string> media; ///< MediaRow: codes; InlinePicture, MediaIcon: one code
    std::string table;              ///< TableIcon: the table's name
    std::string timeline;           ///< TimelineIcon: tmNNNNNN
    bool centred = false;
    bool fixedPitch = false;
    bool tight = false;                        ///< no blank line after
    std::optional<std::pair<int, int>> indent; ///< first line, further lines (space widths)
};

struct Section {
    std::string title;
    int level = 0;    ///< 0 top, 1 first level, 2 second level
    std::string name; ///< for links; may be empty
    std::vector<Paragraph> paragraphs;
};

struct TableCell {
    RichText body;
    std::string marks;    ///< footnote marks after the text, from kFootnoteMarks
    bool numeric = false; ///< heading cells: the column holds numbers
    bool covered = false; ///< "<": covered by the spanning cell on its left
};

struct TableRow {
    enum class Kind { Title, Heading, Body, Wide, Note };
    Kind kind = Kind::Body;
    std::vector<TableCell> cells; ///< Title and Wide: one cell; Note: mark, text
};

struct Table {
    std::string name;
    std::string title;
    std::size_t section = 0; ///< index of the section it sits in
    bool rowLabels = false;  ///< "labels: yes": the first column holds row labels
    std::vector<TableRow> rows;
    std::size_t columns() const;
};

struct Related {
    bool heading = false;
    bool nested = false;
    std::string text;          ///< heading text
    std::uint32_t article = 0; ///< article entries
};

struct Date {
    int year = 0; ///< negative: BC
    int month = 0;
    int day = 0;
    std::string text;
};

struct Place {
    std::string name;
    double latitude = 0;  ///< degrees, north positive
    double longitude = 0; ///< degrees, east positive
};

struct Timeline {
    std::string code; ///< tmNNNNNN
    std::string title;
};

struct Article {
    std::uint32_t number = 0;
    std::string title;
    std::string category; ///< GEO, HIS, HUM, IND, LIF, PHY, REC, SOC
    int revisedYear = 2002, revisedMonth = 9, revisedDay = 1;
    std::vector<Section> sections;
    std::vector<Table> tables;
    std::vector<std::string> media; ///< media list: codes in order of first use
    std::vector<Related> related;
    std::vector<Date> dates;
    std::vector<Place> places;
    std::vector<Timeline> timelines;
    std::vector<std::string> topics; ///< topic index headings that list the article
    /// Online site articles: the disc articles that list this one among their online extras.
    std::vector<std::uint32_t> extraOf;
    std::string sourceFile;
    bool generated = false; ///< made from public data at build time, not written by hand
    /// Large synthetic corpora: `sections` and `tables` packed (builder/PackedBody.h), both
    /// then empty; empty when they hold the article's body.
    std::string packedBody;
};

struct DrawCommand {
    std::string op;              ///< background, rect, ellipse, line, polygon, ...
    std::vector<double> numbers; ///< coordinates, sizes, widths in order of the form
    std::vector<std::string> colours;
    std::string text;  ///< text: the label
    bool bold = false; ///< text: bold; places: names shown
};

struct HotSpot {
    /// Mark: a frame the map search draws round a place (`place`); it takes no clicks and is
    /// written as a link to nothing.
    enum class Kind { Link, Caption, Sound, Mark };
    Kind kind = Kind::Link;
    int left = 0, top = 0, right = 0, bottom = 0;
    std::string target;      ///< Link: NNNNNN or a picture/map code
    std::string text;        ///< Caption
    std::uint32_t sound = 0; ///< Sound: the sound number
    std::string place = {};  ///< the place the spot marks, named in the atlas's place lists
    /// False for one rectangle of a shape made of several spots: the place lists name the
    /// shape through its Mark.
    bool listed = true;
    /// The place belongs to the country the map shows: of the maps that name it, the place
    /// lists open it on this one.
    bool ofMapCountry = false;
};

/// A member of a picture's group or overlay list: the item and the name it is listed under.
struct ListMember {
    std::string code; ///< NNNNNN or a picture/map code
    std::string name;
};

/// One note of a sound clip or a movie's sound: a pitch (0 for a rest) held for some beats.
struct Note {
    double hz = 0;
    int beats = 1;
};

/// What a movie, sound clip or simulation plays; its picture record is the rest of the
/// `Picture`.
struct Clip {
    enum class Kind { None, Animation, Video, Sound, Simulation };
    Kind kind = Kind::None;
    std::string scene; ///< movies: the moving drawing (builder/ClipMaker.h)
    int seconds = 0;   ///< movies: length
    std::vector<Note> notes;
    int beatMs = 250;
    std::string module; ///< simulations: the module's name (builder/SimulationFiles.h)
};

struct Picture {
    std::string code; ///< pcNNNNNN, mpNNNNNN, or am00NNNN, vd00NNNN, au00NNNN, si00NNNN for clips
    bool map = false;
    std::string panorama; ///< bubble views (bu00NNNN): the art tool's place
    Clip clip;
    std::string title;
    int disc = 1;
    std::uint32_t article = 0; ///< related article, 0 for none
    int width = 400, height = 300;
    std::string caption;                    ///< plain text; paragraphs joined by one space
    std::vector<Run> captionRuns;           ///< Bold and Italic runs over `caption`
    std::vector<std::size_t> captionBreaks; ///< positions of the spaces that end a paragraph
    std::string credit;
    bool printable = true;
    bool copyable = true; ///< with `printable`: copying to the clipboard allowed
    std::vector<HotSpot> hotSpots;
    std::vector<ListMember> group;             ///< the items shown with this one
    std::vector<ListMember> overlays;          ///< items that can be laid over this one
    std::string zoomOut;                       ///< maps
    std::optional<std::array<double, 4>> area; ///< maps: west, north, east, south
    std::vector<DrawCommand> drawing;
    /// Maps: a legend or locator picture of its own, drawn in place of the title legend.
    std::vector<DrawCommand> legendDrawing;
    int legendWidth = 0, legendHeight = 0;
    std::string sourceFile;
};

struct Encyclopedia {
    std::map<std::uint32_t, Article> articles;
    std::map<std::string, Picture> pictures; ///< by code
    /// Texts of disc 1's data folder in the mini-article markup (the About box's credits and
    /// acknowledgments), by file name, in Windows-1252.
    std::map<std::string, std::string> discTexts;
};

/// Article number of a six-digit code, or nullopt.
std::optional<std::uint32_t> articleNumber(std::string_view code);
/// The contributors pages that Help > Contributors opens: written by hand, numbered above
/// every generated and synthetic article.
inline constexpr std::uint32_t kFirstContributorsPage = 900001;
inline constexpr std::uint32_t kLastContributorsPage = 900004;
/// Numbers from here on are the RINs of online articles of the other kinds (yb, sy, ma).
inline constexpr std::uint32_t kFirstOtherArticleKind = 1'000'000;
/// The code of an article number: six digits, or the code of an online article's kind.
std::string articleCode(std::uint32_t number);
/// The RIN of an item code: six digits (article), pc, mp or tm00 and digits. Throws
/// CRinException for a code that names no kind of item.
std::uint32_t rinOf(std::string_view code);

} // namespace qm::content
