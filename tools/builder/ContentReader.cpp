#include "builder/ContentReader.h"

#include "data/rin/Rin.h"
#include "platform/Cp1252.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <charconv>
#include <set>

namespace qm::content {

std::size_t Table::columns() const
{
    std::size_t n = 1;
    for (const TableRow& row : rows) {
        if (row.kind == TableRow::Kind::Heading || row.kind == TableRow::Kind::Body)
            n = std::max(n, row.cells.size());
    }
    return n;
}

std::optional<std::uint32_t> articleNumber(std::string_view code)
{
    if (code.size() != 6 || !std::all_of(code.begin(), code.end(), [](char c) {
            return c >= '0' && c <= '9';
        }))
        return std::nullopt;
    return static_cast<std::uint32_t>(std::stoul(std::string(code)));
}

std::string articleCode(std::uint32_t number)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06u", number);
    return buf;
}

std::uint32_t rinOf(std::string_view code)
{
    return CRin(code, false).GetRin();
}

namespace {

// Limits of one article record.
constexpr std::size_t kMaxSections = 200;
constexpr std::size_t kMaxTables = 20;
constexpr std::size_t kMaxTimelines = 20;
constexpr std::size_t kMaxMedia = 500;
constexpr std::size_t kMaxRelated = 500;
constexpr std::size_t kMaxTableColumns = 20;

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

std::vector<std::string_view> splitWords(std::string_view s)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ')
            ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ')
            ++j;
        if (j > i)
            words.push_back(s.substr(i, j - i));
        i = j;
    }
    return words;
}

// The rest of `line` from `word` on, `word` being one of the views splitWords made of it.
std::string_view rest(std::string_view line, std::string_view word)
{
    return trim(line.substr(static_cast<std::size_t>(word.data() - line.data())));
}

// Splits on '|' outside "[[...]]" links.
std::vector<std::string_view> splitCells(std::string_view s)
{
    std::vector<std::string_view> cells;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s.substr(i, 2) == "[[") {
            ++depth;
            ++i;
        } else if (s.substr(i, 2) == "]]" && depth > 0) {
            --depth;
            ++i;
        } else if (s[i] == '|' && depth == 0) {
            cells.push_back(trim(s.substr(start, i - start)));
            start = i + 1;
        }
    }
    cells.push_back(trim(s.substr(start)));
    return cells;
}

template <typename T> T toNumber(std::string_view s, std::string_view what)
{
    T value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size())
        throw std::invalid_argument("bad " + std::string(what) + " \"" + std::string(s) + "\"");
    return value;
}

int toInt(std::string_view s, std::string_view what) { return toNumber<int>(s, what); }
double toDouble(std::string_view s, std::string_view what) { return toNumber<double>(s, what); }

bool isMediaCode(std::string_view code)
{
    return code.size() == 8 && (startsWith(code, "pc") || startsWith(code, "mp")) &&
           articleNumber(code.substr(2)).has_value();
}

std::string mediaCode(std::string_view code)
{
    if (!isMediaCode(code))
        throw std::invalid_argument("bad picture or map code \"" + std::string(code) + "\"");
    return std::string(code);
}

std::uint32_t articleRef(std::string_view code)
{
    auto n = articleNumber(code);
    if (!n)
        throw std::invalid_argument("bad article number \"" + std::string(code) + "\"");
    return *n;
}

LinkTarget parseTarget(std::string_view s)
{
    LinkTarget t;
    if (startsWith(s, "time:")) {
        t.kind = LinkTarget::Kind::TimeFrame;
        t.year = toInt(s.substr(5), "year");
        return t;
    }
    const std::size_t hash = s.find('#');
    t.article = articleRef(s.substr(0, hash));
    if (hash == std::string_view::npos)
        return t;
    std::string_view anchor = s.substr(hash + 1);
    if (anchor == "tables") {
        t.kind = LinkTarget::Kind::Tables;
    } else if (startsWith(anchor, "table:")) {
        t.kind = LinkTarget::Kind::Table;
        t.name = anchor.substr(6);
    } else {
        t.kind = LinkTarget::Kind::Section;
        t.name = anchor;
    }
    if (t.kind != LinkTarget::Kind::Tables && t.name.empty())
        throw std::invalid_argument("link without a name after '#'");
    return t;
}

struct StyleTag {
    std::string_view tag;
    Style style;
};
constexpr StyleTag kStyleTags[] = {
    {"sm", Style::Small},     {"sub", Style::Lowered},      {"sym", Style::Symbol},
    {"math", Style::Math},    {"smi", Style::SmallItalic}, {"subi", Style::LoweredItalic},
};

// One line of input with where it came from.
struct Line {
    std::string text; // Windows-1252
    int number = 0;
};

class FileParser {
public:
    FileParser(const std::string& fileName, Encyclopedia& book) : file_(fileName), book_(book) {}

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
            const std::size_t end = blockEnd(i + 1);
            at_ = line.number;
            if (startsWith(t, "@article "))
                i = guard([&] { return parseArticle(t.substr(9), i + 1, end); });
            else if (startsWith(t, "@picture ") || startsWith(t, "@map "))
                i = guard([&] { return parsePicture(t, i + 1, end); });
            else
                fail("expected @article, @picture or @map");
        }
    }

private:
    [[noreturn]] void fail(const std::string& what) const
    {
        throw ContentError(file_ + ":" + std::to_string(at_) + ": " + what);
    }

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
            if (bytes.find('\0') != std::string::npos || text.contains(QChar::ReplacementCharacter)) {
                at_ = number;
                fail("character without a Windows-1252 form (or not UTF-8)");
            }
            if (!startsWith(trim(bytes), ";"))
                lines_.push_back({std::move(bytes), number});
            else
                lines_.push_back({std::string(), number});
        }
    }

    std::size_t blockEnd(std::size_t from) const
    {
        while (from < lines_.size() && !startsWith(lines_[from].text, "@"))
            ++from;
        return from;
    }

    // Splits "key: value"; false when the line has no such form.
    static bool keyValue(std::string_view line, std::string_view& key, std::string_view& value)
    {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return false;
        key = line.substr(0, colon);
        if (!std::all_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            return false;
        value = trim(line.substr(colon + 1));
        return true;
    }

    // ---- articles ----

    std::size_t parseArticle(std::string_view code, std::size_t i, std::size_t end)
    {
        Article a;
        a.number = articleRef(trim(code));
        a.sourceFile = file_;
        if (book_.articles.count(a.number))
            throw std::invalid_argument("article " + articleCode(a.number) + " defined twice");

        // Head.
        for (; i < end; ++i) {
            std::string_view t = trim(lines_[i].text);
            at_ = lines_[i].number;
            if (t.empty())
                continue;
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
            if (p.name.empty() || std::abs(p.latitude) > 90 || std::abs(p.longitude) > 180)
                throw std::invalid_argument("place out of range");
            a.places.push_back(std::move(p));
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
        bool negative = startsWith(s, "-");
        if (negative)
            s.remove_prefix(1);
        std::vector<int> parts;
        std::size_t start = 0;
        while (true) {
            std::size_t dash = s.find('-', start);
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
        s.level = static_cast<int>(level) - 1;
        t = trim(t.substr(level));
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
                    p.indent = std::pair(toInt(words[w + 1], "indent"),
                                         toInt(words[w + 2], "indent"));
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
        if (std::find(a.media.begin(), a.media.end(), code) == a.media.end())
            a.media.push_back(code);
    }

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
            p.kind = cmd == "!inline" ? Paragraph::Kind::InlinePicture
                                      : Paragraph::Kind::MediaIcon;
            p.media.push_back(mediaCode(words[1]));
            if (cmd == "!icon")
                addMedia(a, p.media.back());
        } else if (cmd == "!timeline") {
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

    std::size_t table(Article& a, std::string_view t, std::size_t i, std::size_t end)
    {
        auto words = splitWords(t);
        if (words.size() < 3)
            throw std::invalid_argument("!table wants a name and a title");
        Table tab;
        tab.name = words[1];
        tab.title = rest(t, words[2]);
        tab.section = a.sections.size() - 1;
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
        if (i == end)
            throw std::invalid_argument("table \"" + tab.name + "\" without !end");
        if (tab.columns() > kMaxTableColumns)
            throw std::invalid_argument("a table has at most 20 columns");
        Paragraph icon;
        icon.kind = Paragraph::Kind::TableIcon;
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
                if (c == "<" && !row.cells.empty()) {
                    TableCell covered;
                    covered.covered = true;
                    row.cells.push_back(std::move(covered));
                    continue;
                }
                bool numeric = key == "head" && startsWith(c, ">");
                TableCell tc = cell(numeric ? trim(c.substr(1)) : c);
                tc.numeric = numeric;
                row.cells.push_back(std::move(tc));
            }
        } else if (key == "note") {
            row.kind = TableRow::Kind::Note;
            auto cells = splitCells(value);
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
        if (startsWith(pic.code, "mp") != pic.map)
            throw std::invalid_argument("pictures have pc codes, maps mp codes");
        pic.sourceFile = file_;
        if (book_.pictures.count(pic.code))
            throw std::invalid_argument(pic.code + " defined twice");
        for (; i < end; ++i) {
            at_ = lines_[i].number;
            std::string_view l = trim(lines_[i].text);
            if (l.empty())
                continue;
            std::string_view key, value;
            if (keyValue(l, key, value))
                pictureHead(pic, key, value);
            else
                pic.drawing.push_back(drawCommand(l, pic.map));
        }
        if (pic.title.empty())
            throw std::invalid_argument(pic.code + " has no title");
        book_.pictures.emplace(pic.code, std::move(pic));
        return end;
    }

    static void pictureHead(Picture& pic, std::string_view key, std::string_view value)
    {
        if (key == "title") {
            pic.title = value;
        } else if (key == "disc") {
            pic.disc = toInt(value, "disc");
            if (pic.disc != 1 && pic.disc != 2)
                throw std::invalid_argument("disc is 1 or 2");
        } else if (key == "article") {
            pic.article = articleRef(value);
        } else if (key == "size") {
            auto words = splitWords(value);
            if (words.size() != 2)
                throw std::invalid_argument("size wants width and height");
            pic.width = toInt(words[0], "width");
            pic.height = toInt(words[1], "height");
            if (pic.width < 16 || pic.height < 16 || pic.width > 2000 || pic.height > 2000)
                throw std::invalid_argument("size out of range (16 to 2000)");
        } else if (key == "caption") {
            pic.caption += (pic.caption.empty() ? "" : " ") + std::string(value);
        } else if (key == "credit") {
            pic.credit = value;
        } else if (key == "print") {
            if (value != "yes" && value != "no")
                throw std::invalid_argument("print is yes or no");
            pic.printable = value == "yes";
        } else if (key == "hotspot") {
            pic.hotSpots.push_back(hotSpot(value));
        } else if (key == "zoomout" && pic.map) {
            pic.zoomOut = mediaCode(value);
        } else if (key == "area" && pic.map) {
            auto words = splitWords(value);
            if (words.size() != 4)
                throw std::invalid_argument("area wants WEST NORTH EAST SOUTH");
            std::array<double, 4> a{};
            for (int k = 0; k < 4; ++k)
                a[k] = toDouble(words[k], "area");
            if (a[0] >= a[2] || a[1] <= a[3])
                throw std::invalid_argument("area must have WEST < EAST and NORTH > SOUTH");
            pic.area = a;
        } else {
            throw std::invalid_argument("unknown picture key \"" + std::string(key) + "\"");
        }
    }

    static HotSpot hotSpot(std::string_view value)
    {
        auto words = splitWords(value);
        if (words.size() < 6)
            throw std::invalid_argument("hotspot wants LEFT TOP RIGHT BOTTOM link|caption ...");
        HotSpot h;
        h.left = toInt(words[0], "left");
        h.top = toInt(words[1], "top");
        h.right = toInt(words[2], "right");
        h.bottom = toInt(words[3], "bottom");
        if (h.right <= h.left || h.bottom <= h.top)
            throw std::invalid_argument("hotspot rectangle is empty");
        if (words[4] == "link" && words.size() == 6) {
            h.kind = HotSpot::Kind::Link;
            h.target = words[5];
            if (!articleNumber(h.target))
                mediaCode(h.target);
        } else if (words[4] == "caption") {
            h.kind = HotSpot::Kind::Caption;
            h.text = rest(value, words[5]);
        } else {
            throw std::invalid_argument("hotspot kind is link or caption");
        }
        return h;
    }

    static DrawCommand drawCommand(std::string_view l, bool map)
    {
        DrawCommand d;
        // A quoted label ends the line.
        const std::size_t quote = l.find('"');
        if (quote != std::string_view::npos) {
            if (l.back() != '"' || l.size() - quote < 2)
                throw std::invalid_argument("label must be one quoted text at the end");
            d.text = l.substr(quote + 1, l.size() - quote - 2);
            l = trim(l.substr(0, quote));
        }
        auto words = splitWords(l);
        d.op = words[0];
        auto colour = [&](std::string_view w) {
            if (w != "none" && !(w.size() == 7 && w[0] == '#' &&
                                 std::all_of(w.begin() + 1, w.end(), [](char c) {
                                     return std::isxdigit(static_cast<unsigned char>(c));
                                 })))
                throw std::invalid_argument("bad colour \"" + std::string(w) + "\"");
            d.colours.emplace_back(w);
        };
        auto numbers = [&](std::size_t from, std::size_t count) {
            for (std::size_t k = from; k < from + count; ++k)
                d.numbers.push_back(toDouble(words[k], "number"));
        };
        auto points = [&](std::size_t from) {
            if (words.size() - from < 2)
                throw std::invalid_argument(d.op + " wants at least two points");
            for (std::size_t k = from; k < words.size(); ++k) {
                const std::size_t comma = words[k].find(',');
                if (comma == std::string_view::npos)
                    throw std::invalid_argument("point wants X,Y");
                d.numbers.push_back(toDouble(words[k].substr(0, comma), "x"));
                d.numbers.push_back(toDouble(words[k].substr(comma + 1), "y"));
            }
        };
        const std::size_t n = words.size();
        if (d.op == "background" && n == 2) {
            colour(words[1]);
        } else if ((d.op == "rect" || d.op == "ellipse") && n >= 6 && n <= 8) {
            numbers(1, 4);
            for (std::size_t k = 5; k < std::min<std::size_t>(n, 7); ++k)
                colour(words[k]);
            if (n == 8)
                numbers(7, 1);
        } else if (d.op == "line" && (n == 6 || n == 7)) {
            numbers(1, 4);
            colour(words[5]);
            if (n == 7)
                numbers(6, 1);
        } else if (d.op == "polygon" && n >= 4) {
            colour(words[1]);
            points(2);
        } else if (d.op == "polyline" && n >= 5) {
            colour(words[1]);
            numbers(2, 1);
            points(3);
        } else if (d.op == "text" && (n == 5 || (n == 6 && words[5] == "bold")) &&
                   !d.text.empty()) {
            numbers(1, 3);
            colour(words[4]);
            d.bold = n == 6;
        } else if (d.op == "graticule" && map && n == 3) {
            colour(words[1]);
            numbers(2, 1);
        } else if (d.op == "places" && map && (n == 2 || (n == 3 && words[2] == "unnamed"))) {
            colour(words[1]);
            d.bold = n == 2; // names shown
        } else {
            throw std::invalid_argument("bad drawing command \"" + std::string(l) + "\"");
        }
        return d;
    }

    std::string file_;
    Encyclopedia& book_;
    std::vector<Line> lines_;
    std::vector<std::string> pendingMedia_;
    int at_ = 0;
};

} // namespace

RichText ContentReader::parseRichText(std::string_view s)
{
    RichText r;
    auto styled = [&](Style style, std::string_view text) {
        if (text.empty())
            throw std::invalid_argument("empty styled run");
        r.runs.push_back({style, r.text.size(), text.size()});
        r.text += text;
    };
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\\' && i + 1 < s.size()) {
            r.text += s[i + 1];
            i += 2;
        } else if (s.substr(i, 2) == "**") {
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
            const std::size_t colon = s.find(':', i);
            const std::size_t close = s.find('}', i);
            if (colon == std::string_view::npos || close == std::string_view::npos ||
                colon > close)
                throw std::invalid_argument("'{' wants {style:text}");
            const std::string_view tag = s.substr(i + 1, colon - i - 1);
            const auto* found = std::find_if(std::begin(kStyleTags), std::end(kStyleTags),
                                             [&](const StyleTag& st) { return st.tag == tag; });
            if (found == std::end(kStyleTags))
                throw std::invalid_argument("unknown style \"" + std::string(tag) + "\"");
            styled(found->style, s.substr(colon + 1, close - colon - 1));
            i = close + 1;
        } else if (s.substr(i, 2) == "[[") {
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
            throw std::invalid_argument(std::string("stray '") + c + "'");
        } else {
            r.text += c;
            ++i;
        }
    }
    return r;
}

void ContentReader::parse(std::string_view utf8, const std::string& fileName, Encyclopedia& into)
{
    FileParser(fileName, into).run(utf8);
}

Encyclopedia ContentReader::readFolder(const QString& folder)
{
    if (!QDir(folder).exists())
        throw ContentError(folder.toStdString() + ": no such folder");
    QStringList files;
    QDirIterator it(folder, {"*.txt"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    Encyclopedia book;
    for (const QString& path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw ContentError(path.toStdString() + ": cannot read");
        const QByteArray bytes = f.readAll();
        parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
              QDir(folder).relativeFilePath(path).toStdString(), book);
    }
    const std::vector<std::string> problems = check(book);
    if (!problems.empty()) {
        std::string all;
        for (const std::string& p : problems)
            all += p + "\n";
        throw ContentError(all);
    }
    return book;
}

std::vector<std::string> ContentReader::check(const Encyclopedia& book)
{
    std::vector<std::string> problems;
    auto hasArticle = [&](std::uint32_t n) { return book.articles.count(n) > 0; };
    auto hasItem = [&](const std::string& code) {
        if (auto n = articleNumber(code))
            return hasArticle(*n);
        return book.pictures.count(code) > 0;
    };
    std::set<std::string> timelineCodes;

    for (const auto& [number, a] : book.articles) {
        const std::string where = a.sourceFile + ": article " + articleCode(number) + ": ";
        auto problem = [&](const std::string& what) { problems.push_back(where + what); };
        auto checkLinks = [&](const RichText& text) {
            for (const Link& l : text.links) {
                const LinkTarget& t = l.target;
                if (t.kind == LinkTarget::Kind::TimeFrame)
                    continue;
                auto target = book.articles.find(t.article);
                if (target == book.articles.end()) {
                    problem("link to missing article " + articleCode(t.article));
                    continue;
                }
                const Article& ta = target->second;
                if (t.kind == LinkTarget::Kind::Section &&
                    std::none_of(ta.sections.begin(), ta.sections.end(),
                                 [&](const Section& s) { return s.name == t.name; }))
                    problem("link to missing section " + articleCode(t.article) + "#" + t.name);
                if (t.kind == LinkTarget::Kind::Table &&
                    std::none_of(ta.tables.begin(), ta.tables.end(),
                                 [&](const Table& tb) { return tb.name == t.name; }))
                    problem("link to missing table " + articleCode(t.article) + "#" + t.name);
                if (t.kind == LinkTarget::Kind::Tables && ta.tables.empty())
                    problem("link to the tables of " + articleCode(t.article) + ", which has none");
            }
        };
        std::set<std::string> sectionNames;
        for (const Section& s : a.sections) {
            if (!s.name.empty() && !sectionNames.insert(s.name).second)
                problem("section name \"" + s.name + "\" used twice");
            for (const Paragraph& p : s.paragraphs) {
                checkLinks(p.body);
                if (p.kind == Paragraph::Kind::InlinePicture && !hasItem(p.media[0]))
                    problem("missing inline picture " + p.media[0]);
            }
        }
        for (const Table& t : a.tables) {
            std::set<char> used, noted;
            for (const TableRow& row : t.rows) {
                if (row.kind == TableRow::Kind::Note)
                    noted.insert(row.cells[0].body.text[0]);
                for (const TableCell& c : row.cells) {
                    checkLinks(c.body);
                    used.insert(c.marks.begin(), c.marks.end());
                }
            }
            for (char m : used) {
                if (!noted.count(m))
                    problem("table " + t.name + ": footnote mark " + m + " has no note");
            }
        }
        for (const std::string& code : a.media) {
            if (!book.pictures.count(code))
                problem("media list names missing picture " + code);
        }
        for (const Related& r : a.related) {
            if (!r.heading && !hasArticle(r.article))
                problem("related article " + articleCode(r.article) + " is missing");
        }
        for (const Timeline& t : a.timelines) {
            if (!timelineCodes.insert(t.code).second)
                problem("timeline " + t.code + " used twice");
        }
        if (a.sections.size() > kMaxSections || a.tables.size() > kMaxTables ||
            a.timelines.size() > kMaxTimelines || a.media.size() > kMaxMedia ||
            a.related.size() > kMaxRelated)
            problem("more sections, tables, timelines, media or related entries than a record "
                    "holds");
    }
    for (const auto& [code, pic] : book.pictures) {
        const std::string where = pic.sourceFile + ": " + code + ": ";
        if (pic.article && !hasArticle(pic.article))
            problems.push_back(where + "related article " + articleCode(pic.article) +
                               " is missing");
        for (const HotSpot& h : pic.hotSpots) {
            if (h.kind == HotSpot::Kind::Link && !hasItem(h.target))
                problems.push_back(where + "hot spot leads to missing " + h.target);
        }
        if (!pic.zoomOut.empty() && !book.pictures.count(pic.zoomOut))
            problems.push_back(where + "zooms out to missing " + pic.zoomOut);
    }
    return problems;
}

} // namespace qm::content
