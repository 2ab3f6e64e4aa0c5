#pragma once

// Article records made byte by byte from the record layout, one per layout variant. Each
// builder lists its fields in record order; the tests check the decoder against the values
// written here, so a mistake shared by the writer and the reader still shows.

#include "support/TestData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace articletest {

/// Header fields of a hand-made record; the pool size is taken from the pool.
struct Header {
    const char* version = "2002";
    const char* date = "03/15/02";
    std::uint8_t sections = 0;      // A
    std::uint8_t tables = 0;        // B
    std::uint16_t links = 0;        // D
    std::uint16_t related = 0;      // E
    std::uint16_t anchors = 0;      // F
    std::uint32_t sectionEnd = 0;   // field 50
    std::int8_t seventh = 0;        // G
    std::uint16_t media = 0;        // M
    std::uint16_t relatedLinks = 0; // H
    std::uint16_t timeline = 0;     // I
    std::uint32_t pictureArea = 0;
};

/// header + directories + pool + 12 reserved bytes + body.
QByteArray assemble(const Header& h, const QByteArray& directories, const QByteArray& pool,
                    const QByteArray& body);

std::vector<std::uint8_t> toVector(const QByteArray& bytes);

/// Current layout with the number map (2002): two sections, one table, two media items, a
/// link, a heading and one related article, a timeline title, one inline picture.
QByteArray currentRecord();
/// Early layout (1997): one section, no tables, M = 7, one related article, two remaining
/// strings, one inline picture.
QByteArray earlyRecord();
/// Current layout without the number map (2000): one section, a timeline title, an
/// inline-picture area with an unknown GIF signature.
QByteArray record2000();

/// Offsets inside currentRecord() that the corruption table patches.
struct CurrentLayout {
    int poolStart;
    int bodyStart;
    int section0; // record offset of section 0's block
    int section1;
    int table0;
    int linkDirectory;
};
CurrentLayout currentLayout();

} // namespace articletest
