#pragma once

// One paragraph entry of a section block, answered according to the record's layout.
//
// Current layout (data version 1998 on), 10 bytes:
//   0  1  bits 0-3 setting flags, bits 4-7 kind (0 text, 1-2 media row, 3 inline picture,
//         4 media icon line, 5 table icon line, 6 timeline icon line, higher: unknown icon)
//   1  1  index: first media item of a media row, title index of an icon line
//   2  2  media count of a media row
//   4  2  text length in characters
//   6  4  value: the RIN an inline picture opens (0 none), a timeline icon line's item number
//
// Early layout, 10 bytes:
//   0  2  flags: bits 0-3 setting flags, bit 4 inline picture, bit 5 picture has a click
//         target, bit 6 media row (one item), bit 7 row form, bits 8-15 index
//   2  4  text length in characters
//   6  4  value
//
// Setting flags: bit 0 centred, bit 1 fixed pitch, bit 2 indented, bit 3 no blank line after;
// all four set hides the paragraph.

#include <cstdint>
#include <span>
#include <string_view>

class ArticleControlRecord;
namespace qm {
struct ArticleSectionBlock;
}

class CParagraphInfo {
public:
    enum Kind : std::uint8_t {
        kText = 0,
        kMediaRowLeft = 1,
        kMediaRowRight = 2,
        kInlinePicture = 3,
        kMediaIcon = 4,
        kTableIcon = 5,
        kTimelineIcon = 6,
    };

    /// Paragraph `index` of `section`, which must be below its paragraph count. Valid while
    /// the record lives. The data version is the record's.
    CParagraphInfo(const ArticleControlRecord& record, const qm::ArticleSectionBlock& section,
                   int index);

    int GetDataVersion() const { return dataVersion_; }
    /// The entry's place in its section's paragraph table.
    int GetParagraphIndex() const { return index_; }

    bool IsCentered() const { return (settings() & 0x1) != 0; }
    bool IsFixedPitch() const { return (settings() & 0x2) != 0; }
    bool IsIndented() const { return (settings() & 0x4) != 0; }
    bool HasBlankLineAfter() const { return (settings() & 0x8) == 0; }
    bool IsHidden() const { return settings() == 0xF; }

    bool IsInlinePicture() const;
    /// Current layout: the value is not 0. Early layout: the click-target bit.
    bool HasLink() const;
    std::uint32_t GetValue() const;
    bool IsMediaRow() const;
    /// Current layout: the count field; early layout: always 1.
    std::uint16_t GetMediaCount() const;
    /// Byte 1: the first media item of a row, the title index of an icon line.
    std::uint8_t GetIndex() const;
    /// 0 or 1: current layout kind - 1, early layout bit 7.
    int GetRowForm() const;
    /// Current layout: the kind; early layout: 0.
    std::uint8_t GetKind() const;
    /// Current layout kind 4 or more; never in the early layout.
    bool IsIconLine() const;
    int GetTextLength() const;
    /// Where the paragraph's text starts, from the start of the section text.
    int GetTextPosition() const;
    /// The paragraph's text; empty for an inline picture, which carries none.
    std::string_view GetText() const;

private:
    bool early() const;
    std::uint8_t settings() const { return entry_[0] & 0xF; }
    std::uint16_t earlyFlags() const;

    const ArticleControlRecord* record_;
    const qm::ArticleSectionBlock* section_;
    std::span<const std::uint8_t> entry_;
    int index_;
    int dataVersion_;
};
