/*
 * Packs an article's sections and tables into one byte string and restores them. packBody() writes
 * both lists through Packer and deflates the result; UnpackedArticle inflates it and reads it
 * through Unpacker. The stream holds no field names or tags, so a Packer method and the Unpacker
 * method of the same name must handle the same fields in the same order. An empty packedBody means
 * that the article is not packed.
 */
#include "builder/PackedBody.h"

#include <cstdint>
#include <stdexcept>
#include <zlib.h>

namespace qm::builder {
namespace {

using namespace content;

// Numbers as seven bits a byte, lowest first; signed ones folded so small magnitudes stay short.
class Packer {
public:
    // Each byte but the last has its top bit set. 300 becomes 0xAC 0x02: the low seven bits, 0x2C,
    // with the top bit, then 300 >> 7 = 2.
    void number(std::uint64_t n)
    {
        while (n >= 0x80) {
            out_ += static_cast<char>((n & 0x7F) | 0x80);
            n >>= 7;
        }
        out_ += static_cast<char>(n);
    }
    void signedNumber(std::int64_t n)
    {
        // n >> 63 is all ones for a negative number and zero otherwise, so 0, -1, 1, -2 become 0,
        // 1, 2, 3. Without the folding, -1 would take ten bytes.
        number((static_cast<std::uint64_t>(n) << 1) ^ static_cast<std::uint64_t>(n >> 63));
    }
    void text(const std::string& s)
    {
        number(s.size());
        out_ += s;
    }
    void texts(const std::vector<std::string>& list)
    {
        number(list.size());
        for (const std::string& s : list)
            text(s);
    }
    void richText(const RichText& r)
    {
        text(r.text);
        number(r.runs.size());
        for (const Run& run : r.runs) {
            number(static_cast<std::uint64_t>(run.style));
            number(run.start);
            number(run.length);
        }
        number(r.links.size());
        for (const Link& link : r.links) {
            number(static_cast<std::uint64_t>(link.target.kind));
            number(link.target.article);
            text(link.target.name);
            signedNumber(link.target.year);
            number(link.start);
            number(link.length);
        }
    }
    void paragraph(const Paragraph& p)
    {
        number(static_cast<std::uint64_t>(p.kind));
        richText(p.body);
        texts(p.media);
        text(p.table);
        text(p.timeline);
        // One number holds the four flags. The value 8 also announces the two indent numbers that
        // follow: a centred, indented paragraph writes 9 and then the pair.
        number((p.centred ? 1u : 0u) | (p.fixedPitch ? 2u : 0u) | (p.tight ? 4u : 0u) |
               (p.indent ? 8u : 0u));
        if (p.indent) {
            signedNumber(p.indent->first);
            signedNumber(p.indent->second);
        }
    }
    void section(const Section& s)
    {
        text(s.title);
        signedNumber(s.level);
        text(s.name);
        number(s.paragraphs.size());
        for (const Paragraph& p : s.paragraphs)
            paragraph(p);
    }
    void table(const Table& t)
    {
        text(t.name);
        text(t.title);
        number(t.section);
        number(t.rowLabels ? 1 : 0);
        number(t.rows.size());
        for (const TableRow& row : t.rows) {
            number(static_cast<std::uint64_t>(row.kind));
            number(row.cells.size());
            for (const TableCell& cell : row.cells) {
                richText(cell.body);
                text(cell.marks);
                number((cell.numeric ? 1u : 0u) | (cell.covered ? 2u : 0u));
            }
        }
    }
    const std::string& bytes() const { return out_; }

private:
    std::string out_;
};

// Reads what Packer wrote, from front to back. It keeps a view of the bytes, not a copy, so they
// must outlive it. Input that ends early throws std::runtime_error.
class Unpacker {
public:
    explicit Unpacker(std::string_view in)
        : in_(in)
    {
    }

    std::uint64_t number()
    {
        std::uint64_t n = 0;
        // A 64-bit number takes at most ten bytes, at shifts 0 to 63. If the tenth still has its
        // top bit set, the loop ends and the number is refused; a longer shift would be undefined.
        for (int shift = 0; shift < 64; shift += 7) {
            if (at_ >= in_.size())
                throw std::runtime_error("a packed article body ends early");
            const auto byte = static_cast<unsigned char>(in_[at_++]);
            n |= std::uint64_t(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return n;
        }
        throw std::runtime_error("a packed article body holds a bad number");
    }
    std::int64_t signedNumber()
    {
        const std::uint64_t n = number();
        // Undoes the folding: 3 gives 1 ^ -1 = -2, and 4 gives 2 ^ 0 = 2.
        return static_cast<std::int64_t>(n >> 1) ^ -static_cast<std::int64_t>(n & 1);
    }
    std::size_t count() { return static_cast<std::size_t>(number()); }
    int integer() { return static_cast<int>(signedNumber()); }
    std::string text()
    {
        const std::size_t size = count();
        // Compares with the bytes left, since at_ + size could wrap round for a huge size. at_
        // never exceeds in_.size(), so the subtraction cannot.
        if (size > in_.size() - at_)
            throw std::runtime_error("a packed article body ends early");
        std::string s(in_.substr(at_, size));
        at_ += size;
        return s;
    }
    /// A count, then that many items, each read by `read`.
    template <class Read> auto list(Read read)
    {
        std::vector<decltype(read())> items;
        const std::size_t size = count();
        items.reserve(size);
        for (std::size_t i = 0; i < size; ++i)
            items.push_back(read());
        return items;
    }
    std::vector<std::string> texts()
    {
        return list([this] { return text(); });
    }
    RichText richText()
    {
        RichText r;
        r.text = text();
        r.runs.resize(count());
        for (Run& run : r.runs) {
            run.style = static_cast<Style>(number());
            run.start = count();
            run.length = count();
        }
        r.links.resize(count());
        for (Link& link : r.links) {
            link.target.kind = static_cast<LinkTarget::Kind>(number());
            link.target.article = static_cast<std::uint32_t>(number());
            link.target.name = text();
            link.target.year = integer();
            link.start = count();
            link.length = count();
        }
        return r;
    }
    Paragraph paragraph()
    {
        Paragraph p;
        p.kind = static_cast<Paragraph::Kind>(number());
        p.body = richText();
        p.media = texts();
        p.table = text();
        p.timeline = text();
        const std::uint64_t flags = number();
        p.centred = flags & 1;
        p.fixedPitch = flags & 2;
        p.tight = flags & 4;
        if (flags & 8) {
            // Read into a variable first: the order in which function arguments are evaluated is
            // not fixed, so two integer() calls in one std::pair call could swap the values.
            const int first = integer();
            p.indent = std::pair(first, integer());
        }
        return p;
    }
    Section section()
    {
        Section s;
        s.title = text();
        s.level = integer();
        s.name = text();
        s.paragraphs = list([this] { return paragraph(); });
        return s;
    }
    Table table()
    {
        Table t;
        t.name = text();
        t.title = text();
        t.section = count();
        t.rowLabels = number() != 0;
        t.rows.resize(count());
        for (TableRow& row : t.rows) {
            row.kind = static_cast<TableRow::Kind>(number());
            row.cells.resize(count());
            for (TableCell& cell : row.cells) {
                cell.body = richText();
                cell.marks = text();
                const std::uint64_t flags = number();
                cell.numeric = flags & 1;
                cell.covered = flags & 2;
            }
        }
        return t;
    }
    bool atEnd() const { return at_ == in_.size(); }
    std::size_t position() const { return at_; }

private:
    std::string_view in_;
    std::size_t at_ = 0;
};

// The packed form: the unpacked size as a number, then the bytes deflated.
std::string compress(const std::string& raw)
{
    Packer head;
    head.number(raw.size());
    std::string out = head.bytes();
    // compressBound() gives the largest size the deflated bytes can need. compress2() takes it
    // through `size` and puts the actual length there, to which the string is then cut.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    const std::size_t at = out.size();
    out.resize(at + size);
    if (compress2(reinterpret_cast<Bytef*>(out.data() + at), &size,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  Z_BEST_SPEED) != Z_OK)
        throw std::runtime_error("cannot pack an article body");
    out.resize(at + size);
    out.shrink_to_fit();
    return out;
}

std::string decompress(std::string_view packed)
{
    Unpacker head(packed);
    // uncompress() has to be given enough room beforehand, so the size comes from the number in
    // front. A stream that yields more fails in uncompress(); one that yields less is caught by
    // comparing `size`.
    std::string raw(head.count(), '\0');
    const std::string_view deflated = packed.substr(head.position());
    uLongf size = static_cast<uLongf>(raw.size());
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                   reinterpret_cast<const Bytef*>(deflated.data()),
                   static_cast<uLong>(deflated.size())) != Z_OK ||
        size != raw.size())
        throw std::runtime_error("a packed article body does not unpack");
    return raw;
}

} // namespace

void packBody(Article& article)
{
    Packer packer;
    // Even an article without sections and tables packs to a non-empty string, made from two zero
    // counts, so it still counts as packed. An article must not be packed twice: its lists are
    // empty by then, and that empty body would replace the real one.
    packer.number(article.sections.size());
    for (const Section& s : article.sections)
        packer.section(s);
    packer.number(article.tables.size());
    for (const Table& t : article.tables)
        packer.table(t);
    article.packedBody = compress(packer.bytes());
    article.sections = {};
    article.tables = {};
}

UnpackedArticle::UnpackedArticle(const Article& article)
    : article_(article)
{
    // Nothing is copied here: get() returns the caller's article, which must outlive this object.
    if (article.packedBody.empty())
        return;
    full_.emplace(article);
    Article& full = *full_;
    full.packedBody.clear();
    const std::string raw = decompress(article.packedBody);
    Unpacker in(raw);
    full.sections = in.list([&in] { return in.section(); });
    full.tables = in.list([&in] { return in.table(); });
    // Bytes left over show that writing and reading disagree on the layout, even though every read
    // succeeded.
    if (!in.atEnd())
        throw std::runtime_error("a packed article body holds more than its sections and tables");
}

} // namespace qm::builder
