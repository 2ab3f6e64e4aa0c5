/*
 * Turns the text files of the content folder into one Encyclopedia, or throws a ContentError that
 * lists what is wrong. A file's UTF-8 is split into lines of Windows-1252 bytes, the lines are
 * grouped into blocks that open with "@", and a block becomes one article or picture that enters
 * the shared book only when it is complete. Parsing steps report faults as std::invalid_argument,
 * and the parser adds the file and the current line to them. When the files are read without a
 * fault, the disc texts are added and the cross references are checked, since a link may lead to a
 * later file.
 */
#include "builder/ContentReader.h"

#include "builder/ContentSyntax.h"
#include "builder/PictureSyntax.h"
#include "data/rin/Rin.h"
#include "platform/Cp1252.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <set>

namespace qm::content {

std::size_t Table::columns() const
{
    // Starts at 1, so a table without heading or body rows still has one column. Note rows are
    // left out because their two cells are a mark and its text: counted, they would widen a
    // one-column table to two.
    std::size_t n = 1;
    for (const TableRow& row : rows) {
        if (row.kind == TableRow::Kind::Heading || row.kind == TableRow::Kind::Body)
            n = std::max(n, row.cells.size());
    }
    return n;
}

std::optional<std::uint32_t> articleNumber(std::string_view code)
{
    // The test for six digits comes first, so std::stoul has a number it can read and the result
    // is at most 999999. Leading zeros are dropped: "000123" gives 123.
    if (code.size() != 6 ||
        !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return static_cast<std::uint32_t>(std::stoul(std::string(code)));
}

std::string articleCode(std::uint32_t number)
{
    // Online articles of the other kinds ("yb001903") are numbered by their RIN.
    if (number >= kFirstOtherArticleKind)
        return CRin(number).GetFileCode();
    // Numbers that come this far are below 1,000,000 and so fill at most six digits; 42 gives
    // "000042", which articleNumber turns back into 42.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06u", number);
    return buf;
}

std::uint32_t rinOf(std::string_view code)
{
    return CRin(code, false).GetRin();
}

namespace {

using namespace syntax;

struct StyleTag {
    std::string_view tag;
    Style style;
};
// The styles written as "{tag:text}". Bold and italic are not here because parseRichText reads
// them from asterisks.
constexpr StyleTag kStyleTags[] = {
    {"sm", Style::Small},  {"sub", Style::Lowered},     {"sym", Style::Symbol},
    {"math", Style::Math}, {"smi", Style::SmallItalic}, {"subi", Style::LoweredItalic},
};

// One line of input with where it came from.
struct Line {
    std::string text; // Windows-1252
    int number = 0;
};

// Parses one file into a book that the files share, so a number or code already defined by another
// file counts as defined twice. Meant for a single run(): lines_ is only ever appended to.
class FileParser {
public:
    FileParser(const std::string& fileName, Encyclopedia& book)
        : file_(fileName)
        , book_(book)
    {
    }

    void run(std::string_view utf8)
    {
        splitLines(utf8);
        std::size_t i = 0;
        while (i < lines_.size()) {
            const Line& line = lines_[i];
            std::string_view t = trim(line.text);
            if (t.empty()) {
                ++i;
                continue;
            }
            // The parse functions below get the block as the lines from i + 1 up to `end` and
            // return `end`, so the next round starts on the next "@" line or past the last line.
            const std::size_t end = blockEnd(i + 1);
            at_ = line.number;
            if (startsWith(t, "@article "))
                i = guard([&] { return parseArticle(t.substr(9), i + 1, end); });
            else if (startsWith(t, "@picture ") || startsWith(t, "@map ") ||
                     startsWith(t, "@movie ") || startsWith(t, "@sound ") ||
                     startsWith(t, "@simulation ") || startsWith(t, "@bubble "))
                i = guard([&] { return parsePicture(t, i + 1, end); });
            else
                fail("expected @article, @picture, @map, @movie, @sound, @simulation or @bubble");
        }
    }

private:
    [[noreturn]] void fail(const std::string& what) const
    {
        throw ContentError(file_ + ":" + std::to_string(at_) + ": " + what);
    }

    // Runs a parsing step and gives its std::invalid_argument the file and line. ContentError is a
    // std::runtime_error, so one that already has its place goes through unchanged. fail() does
    // not return, which is why the catch needs no value.
    template <typename F> std::size_t guard(F&& f)
    {
        try {
            return f();
        } catch (const std::invalid_argument& e) {
            fail(e.what());
        }
    }

    void splitLines(std::string_view utf8)
    {
        int number = 0;
        std::size_t pos = 0;
        // With <= the text after the last newline counts as a line too, even when it is empty: "a"
        // and a newline give two entries, and an empty file gives one.
        while (pos <= utf8.size()) {
            std::size_t nl = utf8.find('\n', pos);
            if (nl == std::string_view::npos)
                nl = utf8.size();
            ++number;
            std::string_view raw = utf8.substr(pos, nl - pos);
            pos = nl + 1;
            if (!raw.empty() && raw.back() == '\r')
                raw.remove_suffix(1);
            const QString text = QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
            std::string bytes = qm::toCp1252(text, '\0');
            // Qt puts the replacement character where the bytes are not valid UTF-8, and the zero
            // byte marks a character the conversion could not map. A zero byte in the file itself
            // is refused by the same test.
            if (bytes.find('\0') != std::string::npos ||
                text.contains(QChar::ReplacementCharacter)) {
                at_ = number;
                fail("character without a Windows-1252 form (or not UTF-8)");
            }
            // A comment line stays in the list as an empty one, so lines_[k] is always line k + 1
            // of the file. Like other empty lines it ends a paragraph: a comment between two lines
            // of text makes two paragraphs of them.
            if (!startsWith(trim(bytes), ";"))
                lines_.push_back({std::move(bytes), number});
            else
                lines_.push_back({std::string(), number});
        }
    }

    // Finds the next line with "@" in its first column, or the end of the file. The text is not
    // trimmed here, so an indented "@" line stays inside the block.
    std::size_t blockEnd(std::size_t from) const
    {
        while (from < lines_.size() && !startsWith(lines_[from].text, "@"))
            ++from;
        return from;
    }

    // ---- articles ----

    std::size_t parseArticle(std::string_view code, std::size_t i, std::size_t end)
    {
        Article a;
        a.number = articleBlockRef(trim(code));
        a.sourceFile = file_;
        if (book_.articles.count(a.number))
            throw std::invalid_argument("article " + articleCode(a.number) + " defined twice");

        // Head.
        for (; i < end; ++i) {
            std::string_view t = trim(lines_[i].text);
            at_ = lines_[i].number;
            if (t.empty())
                continue;
            // The first heading ends the head. The index stays on it, so the body loop reads it
            // again as the first section.
            if (t[0] == '=')
                break;
            std::string_view key, value;
            if (!keyValue(t, key, value))
                throw std::invalid_argument("expected \"key: value\" or a heading");
            articleHead(a, key, value);
        }
        if (a.title.empty())
            throw std::invalid_argument("article without a title");
        if (a.category.empty())
            throw std::invalid_argument("article without a category");

        // Body.
        std::vector<std::string> paragraphLines;
        int paragraphStart = 0;
        // Ends the paragraph being gathered. Its lines are joined by single spaces and parsed as
        // one text, so a styled run or a link may go on over a line break. at_ goes back to the
        // paragraph's first line, where a fault in the text is then reported. With no lines
        // waiting it does nothing, so it can be called at each empty line, heading and directive.
        auto flush = [&] {
            if (paragraphLines.empty())
                return;
            at_ = paragraphStart;
            std::string joined;
            for (const std::string& l : paragraphLines)
                joined += (joined.empty() ? "" : " ") + l;
            paragraphLines.clear();
            currentSection(a).paragraphs.push_back(textParagraph(joined));
        };
        for (; i < end; ++i) {
            at_ = lines_[i].number;
            std::string_view t = trim(lines_[i].text);
            if (t.empty()) {
                flush();
                continue;
            }
            if (t[0] == '=') {
                // Must come before the new section is added, or the waiting text would land under
                // the wrong heading.
                flush();
                a.sections.push_back(heading(t));
            } else if (t[0] == '!') {
                flush();
                i = directive(a, t, i, end);
            } else {
                if (paragraphLines.empty())
                    paragraphStart = lines_[i].number;
                paragraphLines.emplace_back(t);
            }
        }
        flush();
        if (a.sections.empty())
            throw std::invalid_argument("article " + a.title + " has no heading");
        // The head's codes are added after those the body shows. With "media: pc000001" in the
        // head and a body that shows pc000002 and then pc000001, the list is pc000002, pc000001.
        for (const std::string& code : pendingMedia_)
            addMedia(a, code);
        pendingMedia_.clear();
        book_.articles.emplace(a.number, std::move(a));
        return end;
    }

    void articleHead(Article& a, std::string_view key, std::string_view value)
    {
        if (key == "title") {
            a.title = value;
        } else if (key == "category") {
            static const std::set<std::string_view> codes = {"GEO", "HIS", "HUM", "IND",
                                                             "LIF", "PHY", "REC", "SOC"};
            if (!codes.count(value))
                throw std::invalid_argument("unknown category \"" + std::string(value) + "\"");
            a.category = value;
        } else if (key == "revised") {
            auto parts = splitDate(value);
            if (parts.size() != 3)
                throw std::invalid_argument("revised wants YYYY-MM-DD");
            a.revisedYear = parts[0];
            a.revisedMonth = parts[1];
            a.revisedDay = parts[2];
        } else if (key == "media") {
            pendingMedia_.push_back(mediaCode(value));
        } else if (key == "related") {
            Related r;
            // "#" makes a heading entry, whose article number stays 0; the later check passes over
            // headings for that reason. ">" in front of an article makes it a nested entry.
            if (startsWith(value, "#")) {
                r.heading = true;
                r.text = trim(value.substr(1));
            } else {
                if (startsWith(value, ">")) {
                    r.nested = true;
                    value = trim(value.substr(1));
                }
                r.article = articleRef(value);
            }
            a.related.push_back(std::move(r));
        } else if (key == "date") {
            auto cells = splitCells(value);
            if (cells.size() != 2 || cells[1].empty())
                throw std::invalid_argument("date wants \"YEAR[-MM[-DD]] | text\"");
            auto parts = splitDate(cells[0]);
            Date d;
            // Month and day are 0 when the text does not give them: "1969" becomes 1969, 0, 0 and
            // "1969-07" becomes 1969, 7, 0.
            d.year = parts[0];
            d.month = parts.size() > 1 ? parts[1] : 0;
            d.day = parts.size() > 2 ? parts[2] : 0;
            d.text = cells[1];
            a.dates.push_back(std::move(d));
        } else if (key == "place") {
            auto cells = splitCells(value);
            if (cells.size() != 3)
                throw std::invalid_argument("place wants \"name | latitude | longitude\"");
            Place p{std::string(cells[0]), toDouble(cells[1], "latitude"),
                    toDouble(cells[2], "longitude")};
            // The limits themselves are allowed, so latitude -90 and longitude 180 pass.
            if (p.name.empty() || std::abs(p.latitude) > 90 || std::abs(p.longitude) > 180)
                throw std::invalid_argument("place out of range");
            a.places.push_back(std::move(p));
        } else if (key == "extra") {
            a.extraOf.push_back(articleRef(value));
        } else if (key == "topic") {
            if (value.empty())
                throw std::invalid_argument("topic wants a heading text");
            a.topics.emplace_back(value);
        } else {
            throw std::invalid_argument("unknown article key \"" + std::string(key) + "\"");
        }
    }

    // "YYYY", "YYYY-MM", "YYYY-MM-DD"; a leading '-' makes the year negative.
    static std::vector<int> splitDate(std::string_view s)
    {
        // The sign is taken off first because the same character parts the fields. "-44-03-15" is
        // split as "44-03-15" and gives -44, 3, 15 once the year is negated at the end.
        bool negative = startsWith(s, "-");
        if (negative)
            s.remove_prefix(1);
        std::vector<int> parts;
        std::size_t start = 0;
        while (true) {
            std::size_t dash = s.find('-', start);
            // For the last part `dash` is npos; the length is then larger than what is left, and
            // substr stops at the end of the text.
            parts.push_back(toInt(s.substr(start, dash - start), "date"));
            if (dash == std::string_view::npos)
                break;
            start = dash + 1;
        }
        if (parts.size() > 3 || (parts.size() > 1 && (parts[1] < 1 || parts[1] > 12)) ||
            (parts.size() > 2 && (parts[2] < 1 || parts[2] > 31)))
            throw std::invalid_argument("bad date \"" + std::string(s) + "\"");
        if (negative)
            parts[0] = -parts[0];
        return parts;
    }

    Section& currentSection(Article& a)
    {
        if (a.sections.empty())
            throw std::invalid_argument("text before the first heading");
        return a.sections.back();
    }

    static Section heading(std::string_view t)
    {
        Section s;
        std::size_t level = 0;
        while (level < t.size() && t[level] == '=')
            ++level;
        if (level > 3)
            throw std::invalid_argument("a heading has at most three '='");
        // One "=" is level 0 and three are level 2, the highest a Section has.
        s.level = static_cast<int>(level) - 1;
        t = trim(t.substr(level));
        // Takes the name off the end of the title. In "Climate {#climate}" the mark opens at 8 of
        // 18 characters, so the name is the 7 characters from 10 on. For an empty text rfind finds
        // nothing, and back() is not called.
        const std::size_t open = t.rfind("{#");
        if (open != std::string_view::npos && t.back() == '}') {
            s.name = t.substr(open + 2, t.size() - open - 3);
            t = trim(t.substr(0, open));
        }
        if (t.empty())
            throw std::invalid_argument("empty heading");
        s.title = t;
        return s;
    }

    static Paragraph textParagraph(std::string_view t)
    {
        Paragraph p;
        // A paragraph may begin with a link, so "[[" is not taken for settings. "[centre indent 2
        // 4] Text" gives a centred paragraph with the indents 2 and 4.
        if (startsWith(t, "[") && !startsWith(t, "[[")) {
            const std::size_t close = t.find(']');
            if (close == std::string_view::npos)
                throw std::invalid_argument("paragraph settings without ']'");
            auto words = splitWords(t.substr(1, close - 1));
            for (std::size_t w = 0; w < words.size(); ++w) {
                if (words[w] == "centre")
                    p.centred = true;
                else if (words[w] == "fixed")
                    p.fixedPitch = true;
                else if (words[w] == "tight")
                    p.tight = true;
                else if (words[w] == "indent" && w + 2 < words.size()) {
                    // The two words after "indent" are its numbers and are stepped over, or they
                    // would be read as settings. If fewer than two follow, the branch is not taken
                    // and "indent" itself is reported as unknown.
                    p.indent =
                        std::pair(toInt(words[w + 1], "indent"), toInt(words[w + 2], "indent"));
                    w += 2;
                } else
                    throw std::invalid_argument("unknown setting \"" + std::string(words[w]) +
                                                "\"");
            }
            t = trim(t.substr(close + 1));
        }
        p.body = ContentReader::parseRichText(t);
        if (p.body.text.empty())
            throw std::invalid_argument("empty paragraph");
        return p;
    }

    static void addMedia(Article& a, const std::string& code)
    {
        // A code already listed is left where it is, which keeps the order of first use.
        if (std::find(a.media.begin(), a.media.end(), code) == a.media.end())
            a.media.push_back(code);
    }

    // Reads one "!" line and returns the index of the last line it used; the loop in parseArticle
    // then steps on by one. Only a table uses more than its own line. What the directive shows
    // becomes a paragraph of the current section, so it keeps its place among the text.
    std::size_t directive(Article& a, std::string_view t, std::size_t i, std::size_t end)
    {
        auto words = splitWords(t);
        const std::string_view cmd = words[0];
        Paragraph p;
        if (cmd == "!media") {
            if (words.size() < 2)
                throw std::invalid_argument("!media wants at least one code");
            p.kind = Paragraph::Kind::MediaRow;
            for (std::size_t w = 1; w < words.size(); ++w) {
                p.media.push_back(mediaCode(words[w]));
                addMedia(a, p.media.back());
            }
        } else if (cmd == "!inline" || cmd == "!icon") {
            if (words.size() != 2)
                throw std::invalid_argument(std::string(cmd) + " wants one code");
            p.kind = cmd == "!inline" ? Paragraph::Kind::InlinePicture : Paragraph::Kind::MediaIcon;
            p.media.push_back(mediaCode(words[1]));
            // An inline picture does not enter the article's media list, an icon does.
            if (cmd == "!icon")
                addMedia(a, p.media.back());
        } else if (cmd == "!timeline") {
            // articleNumber serves only as a test for six digits: of "tm001234" it is given
            // "001234", and the number is not used.
            if (words.size() < 3 || words[1].size() != 8 || !startsWith(words[1], "tm00") ||
                !articleNumber(words[1].substr(2)))
                throw std::invalid_argument("!timeline wants tm00NNNN and a title");
            p.kind = Paragraph::Kind::TimelineIcon;
            p.timeline = words[1];
            a.timelines.push_back({p.timeline, std::string(rest(t, words[2]))});
        } else if (cmd == "!table") {
            return table(a, t, i, end);
        } else {
            throw std::invalid_argument("unknown directive \"" + std::string(cmd) + "\"");
        }
        currentSection(a).paragraphs.push_back(std::move(p));
        return i;
    }

    // Reads the rows after the "!table" line and returns the index of the "!end" line. The table
    // goes to the article's tables, and a TableIcon paragraph with its name marks its place in the
    // text, so a name may be used only once in an article.
    std::size_t table(Article& a, std::string_view t, std::size_t i, std::size_t end)
    {
        auto words = splitWords(t);
        if (words.size() < 3)
            throw std::invalid_argument("!table wants a name and a title");
        Table tab;
        tab.name = words[1];
        tab.title = rest(t, words[2]);
        tab.section = a.sections.size() - 1;
        // Called for its check alone: without a section the index above would have wrapped round,
        // and the throw discards it.
        currentSection(a);
        for (const Table& other : a.tables) {
            if (other.name == tab.name)
                throw std::invalid_argument("table \"" + tab.name + "\" defined twice");
        }
        for (++i; i < end; ++i) {
            at_ = lines_[i].number;
            std::string_view l = trim(lines_[i].text);
            if (l.empty())
                continue;
            if (l == "!end")
                break;
            std::string_view key, value;
            if (!keyValue(l, key, value))
                throw std::invalid_argument("expected a table row or !end");
            if (key == "labels")
                tab.rowLabels = value == "yes";
            else
                tab.rows.push_back(tableRow(key, value));
        }
        // Leaving the loop at "!end" keeps i below `end`; reaching `end` means the block ran out
        // first.
        if (i == end)
            throw std::invalid_argument("table \"" + tab.name + "\" without !end");
        if (tab.columns() > kMaxTableColumns)
            throw std::invalid_argument("a table has at most 20 columns");
        Paragraph icon;
        icon.kind = Paragraph::Kind::TableIcon;
        // The name is copied before the table is moved away.
        icon.table = tab.name;
        a.tables.push_back(std::move(tab));
        a.sections.back().paragraphs.push_back(std::move(icon));
        return i;
    }

    static TableRow tableRow(std::string_view key, std::string_view value)
    {
        TableRow row;
        if (key == "title" || key == "wide") {
            row.kind = key == "title" ? TableRow::Kind::Title : TableRow::Kind::Wide;
            row.cells.push_back(cell(value));
        } else if (key == "head" || key == "row") {
            row.kind = key == "head" ? TableRow::Kind::Heading : TableRow::Kind::Body;
            for (std::string_view c : splitCells(value)) {
                // A covered cell is still added, empty, so that the row's cell count stays its
                // column count. In the first place "<" has nothing on its left to be covered by
                // and is read as ordinary text.
                if (c == "<" && !row.cells.empty()) {
                    TableCell covered;
                    covered.covered = true;
                    row.cells.push_back(std::move(covered));
                    continue;
                }
                // Only a heading cell uses ">" to say that its column holds numbers; in a body row
                // it is part of the text.
                bool numeric = key == "head" && startsWith(c, ">");
                TableCell tc = cell(numeric ? trim(c.substr(1)) : c);
                tc.numeric = numeric;
                row.cells.push_back(std::move(tc));
            }
        } else if (key == "note") {
            row.kind = TableRow::Kind::Note;
            auto cells = splitCells(value);
            // Exactly one known mark is let through, because the footnote check reads the first
            // character of this cell without looking at its length.
            if (cells.size() != 2 || cells[0].size() != 1 ||
                kFootnoteMarks.find(cells[0][0]) == std::string_view::npos)
                throw std::invalid_argument("note wants \"MARK | text\"");
            TableCell mark;
            mark.body.text = cells[0];
            row.cells.push_back(std::move(mark));
            row.cells.push_back(cell(cells[1]));
        } else {
            throw std::invalid_argument("unknown table row \"" + std::string(key) + "\"");
        }
        return row;
    }

    // Cell text with trailing footnote marks "{^1}".
    static TableCell cell(std::string_view s)
    {
        TableCell c;
        // Takes the marks off from the right and puts each in front of those found before, so they
        // keep their order. "12{^1}{^A}" first loses "{^A}", then "{^1}", and leaves the text "12"
        // with the marks "1A". A "}" that does not close a one-character mark ends the loop and is
        // left to parseRichText.
        while (s.size() >= 4 && s.back() == '}') {
            const std::size_t open = s.rfind("{^");
            if (open == std::string_view::npos || open + 4 != s.size())
                break;
            const char mark = s[open + 2];
            if (kFootnoteMarks.find(mark) == std::string_view::npos)
                throw std::invalid_argument(std::string("bad footnote mark '") + mark + "'");
            c.marks.insert(c.marks.begin(), mark);
            s = trim(s.substr(0, open));
        }
        if (c.marks.size() > 7)
            throw std::invalid_argument("a cell has at most 7 footnote marks");
        c.body = ContentReader::parseRichText(s);
        return c;
    }

    // ---- pictures ----

    std::size_t parsePicture(std::string_view t, std::size_t i, std::size_t end)
    {
        Picture pic;
        pic.map = startsWith(t, "@map ");
        pic.code = mediaCode(trim(t.substr(t.find(' ') + 1)));
        pic.clip.kind = clipKind(pic.code);
        const bool movie = startsWith(t, "@movie ");
        const bool sound = startsWith(t, "@sound ");
        // The word after "@" and the kind of code must agree both ways. These tests compare truth
        // values, so a map block with a picture code fails just as a picture block with a map code
        // does.
        if (startsWith(pic.code, "mp") != pic.map)
            throw std::invalid_argument("pictures have pc codes, maps mp codes");
        if (sound != (pic.clip.kind == Clip::Kind::Sound) ||
            movie != (pic.clip.kind == Clip::Kind::Animation || pic.clip.kind == Clip::Kind::Video))
            throw std::invalid_argument("movies have am00 or vd00 codes, sounds au00 codes");
        if (startsWith(t, "@simulation ") != (pic.clip.kind == Clip::Kind::Simulation))
            throw std::invalid_argument("simulations have si00 codes");
        const bool bubble = startsWith(t, "@bubble ");
        if (bubble != isBubbleCode(pic.code))
            throw std::invalid_argument("bubble views have bu00 codes");
        pic.sourceFile = file_;
        if (book_.pictures.count(pic.code))
            throw std::invalid_argument(pic.code + " defined twice");
        for (; i < end; ++i) {
            at_ = lines_[i].number;
            std::string_view l = trim(lines_[i].text);
            if (l.empty())
                continue;
            std::string_view key, value;
            // What keyValue does not accept is read as a drawing command; the commands keep the
            // order of their lines.
            if (keyValue(l, key, value))
                readPictureKey(pic, key, value);
            else
                pic.drawing.push_back(readDrawCommand(l, pic.map));
        }
        // These tests wait for the end of the block because the keys may come in any order.
        if (pic.title.empty())
            throw std::invalid_argument(pic.code + " has no title");
        if (movie && pic.clip.scene.empty())
            throw std::invalid_argument(pic.code + " has no scene");
        if (pic.clip.kind == Clip::Kind::Simulation && pic.clip.module.empty())
            throw std::invalid_argument(pic.code + " names no module");
        if (sound && pic.clip.notes.empty())
            throw std::invalid_argument(pic.code + " has no notes");
        if (sound && pic.disc != 1)
            throw std::invalid_argument("sound clips are on disc 1");
        // True when just one of the two holds: a bubble view without a panorama, or another
        // picture with one.
        if (bubble != !pic.panorama.empty())
            throw std::invalid_argument(pic.code + ": a bubble view, and only it, has a panorama");
        book_.pictures.emplace(pic.code, std::move(pic));
        return end;
    }

    std::string file_;
    Encyclopedia& book_;
    std::vector<Line> lines_;
    // Codes from the "media" lines of an article's head, held until its body is read and then
    // cleared, so that they do not pass to the next article.
    std::vector<std::string> pendingMedia_;
    // The input line that fail() names, counted from 1. Set it before a step that may throw, or
    // the message points to an earlier line.
    int at_ = 0;
};

} // namespace

// Copies the text without its marks and notes where styled parts and links lie in the copy, so
// positions count bytes of the result, not of the input. "H{sub:2}O" gives "H2O" with a Lowered
// run at 1, length 1. What stands inside a run or a link's text is copied as it is, so styles do
// not nest. Faults are thrown as std::invalid_argument without a place. An empty input gives an
// empty text, which table cells allow and textParagraph refuses.
RichText ContentReader::parseRichText(std::string_view s)
{
    RichText r;
    auto styled = [&](Style style, std::string_view text) {
        if (text.empty())
            throw std::invalid_argument("empty styled run");
        // The run starts at the text's present size, so it must be noted before the text is added.
        r.runs.push_back({style, r.text.size(), text.size()});
        r.text += text;
    };
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        // A backslash makes the next character plain text, whatever it is. As the last character
        // it has nothing to act on and is kept as itself.
        if (c == '\\' && i + 1 < s.size()) {
            r.text += s[i + 1];
            i += 2;
        } else if (s.substr(i, 2) == "**") {
            // Tested before the single "*", which would find its closing mark at once and refuse
            // the run as empty.
            const std::size_t close = s.find("**", i + 2);
            if (close == std::string_view::npos)
                throw std::invalid_argument("'**' without its closing '**'");
            styled(Style::Bold, s.substr(i + 2, close - i - 2));
            i = close + 2;
        } else if (c == '*') {
            const std::size_t close = s.find('*', i + 1);
            if (close == std::string_view::npos)
                throw std::invalid_argument("'*' without its closing '*'");
            styled(Style::Italic, s.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == '{') {
            // The first colon ends the tag, so the text may hold more of them. A colon beyond the
            // "}" belongs to later text and does not count.
            const std::size_t colon = s.find(':', i);
            const std::size_t close = s.find('}', i);
            if (colon == std::string_view::npos || close == std::string_view::npos || colon > close)
                throw std::invalid_argument("'{' wants {style:text}");
            const std::string_view tag = s.substr(i + 1, colon - i - 1);
            const auto* found = std::find_if(std::begin(kStyleTags), std::end(kStyleTags),
                                             [&](const StyleTag& st) { return st.tag == tag; });
            if (found == std::end(kStyleTags))
                throw std::invalid_argument("unknown style \"" + std::string(tag) + "\"");
            styled(found->style, s.substr(colon + 1, close - colon - 1));
            i = close + 1;
        } else if (s.substr(i, 2) == "[[") {
            // "See [[target|Rome]]" gives the text "See Rome" and a link at 4, length 4. A single
            // "[" does not come here and is plain text.
            const std::size_t close = s.find("]]", i);
            const std::size_t bar = s.find('|', i);
            if (close == std::string_view::npos || bar == std::string_view::npos || bar > close)
                throw std::invalid_argument("a link wants [[target|text]]");
            Link link;
            link.target = parseTarget(s.substr(i + 2, bar - i - 2));
            const std::string_view text = s.substr(bar + 1, close - bar - 1);
            if (text.empty())
                throw std::invalid_argument("a link without text");
            link.start = r.text.size();
            link.length = text.size();
            r.text += text;
            r.links.push_back(std::move(link));
            i = close + 2;
        } else if (c == '}' || s.substr(i, 2) == "]]") {
            // Reached only by a closing mark that no opening one has used up; a "}" meant as text
            // needs a backslash before it.
            throw std::invalid_argument(std::string("stray '") + c + "'");
        } else {
            r.text += c;
            ++i;
        }
    }
    return r;
}

// Can be called for several files with the same book. After a ContentError the blocks before the
// fault are still in `into`.
void ContentReader::parse(std::string_view utf8, const std::string& fileName, Encyclopedia& into)
{
    FileParser(fileName, into).run(utf8);
}

Encyclopedia ContentReader::readFolder(const QString& folder)
{
    if (!QDir(folder).exists())
        throw ContentError(folder.toStdString() + ": no such folder");
    QStringList files;
    // The online site's content (kSiteFolder) is an encyclopedia of its own.
    const QString site = QDir(folder).absoluteFilePath(QString::fromLatin1(kSiteFolder)) + u'/';
    QDirIterator it(folder, {"*.txt"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The slash at the end of `site` keeps a folder whose name merely begins like the site's
        // among those read.
        if (!QFileInfo(path).absoluteFilePath().startsWith(site))
            files << path;
    }
    // The iterator promises no order. Sorting fixes the order of the faults, and which of two
    // files that define the same item is the one reported.
    files.sort();
    Encyclopedia book;
    // Each file's first fault, so that one run names the faults of every file.
    std::vector<std::string> faults;
    for (const QString& path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            faults.push_back(path.toStdString() + ": cannot read");
            continue;
        }
        const QByteArray bytes = f.readAll();
        try {
            parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                  QDir(folder).relativeFilePath(path).toStdString(), book);
        } catch (const ContentError& e) {
            faults.push_back(e.what());
        }
    }
    // Thrown before check() runs: the items of a file that failed are absent, and each link to
    // them would be reported as well.
    if (!faults.empty())
        throw ContentError(faults);
    // The markup texts of "about/" go to disc 1 as they are, in Windows-1252.
    QDirIterator texts(QDir(folder).filePath(QStringLiteral("about")), {"*.htm"}, QDir::Files);
    // This iterator does not go into subfolders, so the bare file name is enough to tell the texts
    // apart in the map.
    while (texts.hasNext()) {
        const QString path = texts.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw ContentError(path.toStdString() + ": cannot read");
        book.discTexts[QFileInfo(path).fileName().toStdString()] =
            toCp1252(QString::fromUtf8(f.readAll()));
    }
    if (const std::vector<std::string> problems = check(book); !problems.empty())
        throw ContentError(problems);
    return book;
}

namespace {

// Ends each line, the last one too, with a newline.
std::string oneLineEach(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

} // namespace

// Keeps the faults twice: joined as the text of what(), and one by one in faults_.
ContentError::ContentError(const std::vector<std::string>& faults)
    : std::runtime_error(oneLineEach(faults))
    , faults_(faults)
{
}

} // namespace qm::content
