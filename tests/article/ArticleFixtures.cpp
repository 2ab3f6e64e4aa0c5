/*
 * Builds complete article records in memory, one for each of three layout variants. A record
 * builder writes its section blocks, directories and string pool as separate byte runs, fills in a
 * Header by hand and lets assemble join them. Only the pool size is measured during joining; the
 * other counts and lengths have to agree with the bytes written, since nothing here compares them.
 * currentLayout repeats the sizes used by currentRecord as plain sums, so the two must change
 * together.
 */
#include "ArticleFixtures.h"

namespace articletest {

using qmtest::Bytes;

std::vector<std::uint8_t> toVector(const QByteArray& bytes)
{
    // The braces pick the iterator-range constructor, and bytes above 127 keep their bit pattern
    // when they become unsigned.
    return {bytes.begin(), bytes.end()};
}

QByteArray assemble(const Header& h, const QByteArray& directories, const QByteArray& pool,
                    const QByteArray& body)
{
    // The header takes 82 bytes, 40 of them up to the end of the date. That holds only for a
    // version of 4 characters and a date of 8; other lengths would shift each field after them.
    Bytes b;
    b.zeros(26).text(h.version).zeros(2).text(h.date);
    b.u8(h.sections).u8(h.tables).u16le(h.links).u16le(h.related).u16le(h.anchors);
    b.u16le(static_cast<std::uint16_t>(pool.size())).u32le(h.sectionEnd);
    b.u8(0).u8(static_cast<std::uint8_t>(h.seventh)).zeros(16);
    b.u16le(h.media).u16le(h.relatedLinks).u16le(h.timeline).u32le(h.pictureArea);
    b.raw(directories).raw(pool).zeros(12).raw(body);
    return b.data();
}

namespace {

QByteArray numberMap()
{
    QByteArray map(220, '\0');
    map[0] = 1;   // section 0 is named 1
    map[1] = 3;   // section 1 is named 3
    map[200] = 5; // table 0 is named 5
    return map;
}

Bytes currentSection0()
{
    Bytes s;
    s.u16le(3).u16le(11).u16le(3).u16le(2).u8(0).u8(1); // N, text, R, S, -, K
    s.u8(0x00).u8(0).u16le(0).u16le(5).u32le(0);        // text "Hello"
    s.u8(0x30).u8(0).u16le(0).u16le(0).u32le(1234567);  // inline picture, linked
    s.u8(0x05).u8(0).u16le(0).u16le(6).u32le(0);        // centred, indented "World!"
    // A plain run is stored here as twice its length: 4 gives 8 and 6 gives 12. The runs must
    // cover the 11 characters of text, 4 + 1 + 6.
    s.u16le(0x0008).u16le(0x0029).u16le(0x000C);        // 4 plain, 1 style 4, 6 plain
    s.raw({0xAA, 0xBB});                                // reserved area
    s.raw({2, 2, 3, 1});                                // indent record
    s.text("HelloWorld!");
    return s; // 63 bytes
}

Bytes currentSection1()
{
    Bytes s;
    s.u16le(2).u16le(2).u16le(1).u16le(0).u8(0).u8(0);
    s.u8(0x10).u8(0).u16le(2).u16le(0).u32le(0); // media row form 0, items 0-1
    s.u8(0x68).u8(0).u16le(0).u16le(2).u32le(7); // timeline icon line, no blank line
    s.u16le(0x0004);
    s.text("TL");
    // These 10 bytes count towards the block's size, so the table starts at 63 + 44 = 107 in the
    // body. pictureArea in currentRecord has to match them.
    s.text("GIF89a").raw({1, 2, 3, 4}); // the inline-picture area
    return s;                           // 44 bytes
}

Bytes currentTable()
{
    Bytes t;
    t.zeros(2).u16le(6).zeros(21).u8(1).zeros(6).u16le(1).u16le(2).u16le(2).zeros(2);
    t.u16le(0).u16le(1).u32le(12345).u16le(2);               // link
    t.u8(1).u8(0).u16le(0);                                  // row
    t.raw({0, 0, 0, 0}).u16le(0).raw({0, 0, 0, 0}).u16le(1); // cells
    // Piece offsets count the terminators, so "cd" starts at 3, after "ab" and its zero.
    t.u32le(0).u16le(2).raw({0, 0, 0, 0});                   // pieces
    t.u32le(3).u16le(2).raw({1, 0, 0, 0});
    t.raw({'a', 'b', 0, 'c', 'd', 0});
    return t; // 92 bytes
}

} // namespace

QByteArray currentRecord()
{
    const Bytes s0 = currentSection0();
    const Bytes s1 = currentSection1();
    Bytes dirs;
    // Block offsets count from the start of the body, not of the record: 0, 63 and 107.
    dirs.u32le(0).zeros(4).u32le(static_cast<std::uint32_t>(s0.size())).zeros(4);
    dirs.u32le(static_cast<std::uint32_t>(s0.size() + s1.size())).zeros(2).u8(5).u8(3);
    dirs.u32le(6000001).u8('S').u8(1).zeros(4);
    dirs.u32le(2012345).u8('P').u8(2).zeros(4);
    dirs.u16le(0).u16le(1).u16le(0).zeros(4); // link: target 0, 1 anchor from 0
    dirs.zeros(4).u8(0).u8(1);                // related: heading
    dirs.zeros(4).u8(1).u8(0);                // related: nested article
    dirs.u32le(1u | (0u << 8) | (2u << 25));  // anchor: section 1, 0, 2
    dirs.raw(QByteArray(10, '\xEE'));         // seventh directory

    Bytes pool;
    pool.cstr("Title").cstr("Intro").cstr("  Sub").cstr("Stats").raw(numberMap());
    pool.cstr("Era").cstr("Sound").cstr("Picture").cstr("qm://012345(3)");
    pool.cstr("Heading").cstr("Related one").cstr("qm://054321").cstr("");

    Header h;
    h.sections = 2;
    h.tables = 1;
    h.links = 1;
    h.related = 2;
    h.anchors = 1;
    h.sectionEnd = 0x7FFFFFFF; // not used while there are tables
    h.seventh = 1;
    h.media = 2;
    h.relatedLinks = 1;
    h.timeline = 1;
    h.pictureArea = 10;
    return assemble(h, dirs, pool, Bytes().raw(s0).raw(s1).raw(currentTable()));
}

CurrentLayout currentLayout()
{
    // The 80 directory bytes are 16 for sections, 8 table, 20 media, 10 link, 12 related, 4 anchor
    // and 10 seventh.
    const int poolStart = 82 + 80;
    const int poolSize = 4 * 6 + 220 + 4 + 6 + 8 + 15 + 8 + 12 + 12 + 1;
    // 162 + 310 + 12 puts the body at 484, so section 1 is at 547 and the table at 591.
    const int body = poolStart + poolSize + 12;
    return {poolStart, body, body, body + 63, body + 107, 82 + 16 + 8 + 20};
}

QByteArray earlyRecord()
{
    Bytes s;
    s.u16le(4).u16le(8).zeros(4).u16le(1).u16le(0).u8(0).zeros(9); // 22-byte header
    s.u16le(0x0050).u32le(4).u32le(0); // inline picture and media row bits
    s.u16le(0x02C8).u32le(3).u32le(0); // media row form 1, index 2, no blank line
    s.u16le(0x0030).u32le(0).u32le(0); // inline picture with a click target, value 0
    s.u16le(0x0000).u32le(5).u32le(0);
    s.u16le(0x0010);
    s.text("RowHello");
    s.text("GIF87a").raw({9, 9});

    Bytes dirs;
    dirs.u32le(0).zeros(4);
    for (std::uint32_t i = 0; i < 3; ++i)
        dirs.u32le(2000001 + i).u8('P').u8(static_cast<std::uint8_t>(i + 1)).zeros(4);
    // Three real entries and these four fillers of 10 bytes each make up the media count of 7.
    dirs.raw(QByteArray(40, '\xFF')); // entries 3-6: not media items
    dirs.zeros(4).u8(0).u8(1);
    dirs.zeros(4).u8(1).u8(0);

    Bytes pool;
    pool.cstr("Early").cstr("Only section");
    pool.cstr("M1").cstr("M2").cstr("M3").cstr("M4");
    pool.cstr("Head").cstr("Art").cstr("qm://000777");
    pool.cstr("xxxxx1234567890").cstr("second");

    Header h;
    h.version = "1997";
    h.date = "12/31/96";
    h.sections = 1;
    h.related = 2;
    h.media = 7;
    h.sectionEnd = static_cast<std::uint32_t>(s.size());
    h.pictureArea = 8;
    return assemble(h, dirs, pool, s);
}

QByteArray record2000()
{
    Bytes s;
    s.u16le(1).u16le(3).u16le(1).u16le(0).u8(0).u8(0);
    s.u8(0x00).u8(0).u16le(0).u16le(3).u32le(0);
    s.u16le(0x0006);
    s.text("abc");
    s.text("GIF90a").raw({0, 0});

    Header h;
    h.version = "2000";
    h.date = "06/01/00";
    h.sections = 1;
    h.timeline = 1;
    // The size includes the picture area: 10 + 10 + 2 + 3 + 8 = 33 bytes.
    h.sectionEnd = static_cast<std::uint32_t>(s.size());
    h.pictureArea = 8;
    // The timeline count adds strings to the pool but no directory entry.
    return assemble(h, Bytes().u32le(0).zeros(4),
                    Bytes().cstr("T").cstr("S").cstr("Time1").cstr(""), s);
}

} // namespace articletest
