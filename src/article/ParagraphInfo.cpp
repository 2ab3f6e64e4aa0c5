/*
 * Reads one paragraph entry straight from the record's bytes, without copying them. The data
 * version taken at construction decides, through early(), which layout the getters decode. The
 * text is found in two steps: the section block supplies the offset and the entry supplies the
 * length. The object keeps pointers to the record and the section block, so both must outlive it.
 */
#include "ParagraphInfo.h"

#include "ArticleControlRecord.h"

#include <stdexcept>

namespace {

constexpr std::uint16_t kEarlyInlinePicture = 0x0010;
constexpr std::uint16_t kEarlyHasLink = 0x0020;
constexpr std::uint16_t kEarlyMediaRow = 0x0040;
constexpr std::uint16_t kEarlyRowForm = 0x0080;

} // namespace

CParagraphInfo::CParagraphInfo(const ArticleControlRecord& record,
                               const qm::ArticleSectionBlock& section, int index)
    : record_(&record)
    , section_(&section)
    , index_(index)
    , dataVersion_(record.dataVersion())
{
    // The check comes before the subspan because a bad index would address bytes outside this
    // section's table. Index 2 selects the entry that starts two entry sizes past paragraphTable.
    if (index < 0 || index >= section.paragraphCount)
        throw std::out_of_range("paragraph index out of range");
    entry_ = record.data().subspan(section.paragraphTable +
                                       static_cast<std::size_t>(index) *
                                           ArticleControlRecord::kParagraphEntrySize,
                                   ArticleControlRecord::kParagraphEntrySize);
}

bool CParagraphInfo::early() const
{
    return dataVersion_ < qm::kCurrentLayoutVersion;
}

std::uint16_t CParagraphInfo::earlyFlags() const
{
    // Low byte first: bytes 0x20 0x03 give 0x0320, which is the link bit with index 3 in the high
    // byte.
    return static_cast<std::uint16_t>(entry_[0] | (entry_[1] << 8));
}

bool CParagraphInfo::IsInlinePicture() const
{
    return early() ? (earlyFlags() & kEarlyInlinePicture) != 0 : GetKind() == kInlinePicture;
}

bool CParagraphInfo::HasLink() const
{
    return early() ? (earlyFlags() & kEarlyHasLink) != 0 : GetValue() != 0;
}

std::uint32_t CParagraphInfo::GetValue() const
{
    // Both layouts keep the value in bytes 6 to 9, so no version test is needed. Each byte is
    // widened to unsigned before the shift, so the top one cannot run into a sign bit.
    return static_cast<std::uint32_t>(entry_[6]) | (static_cast<std::uint32_t>(entry_[7]) << 8) |
           (static_cast<std::uint32_t>(entry_[8]) << 16) |
           (static_cast<std::uint32_t>(entry_[9]) << 24);
}

bool CParagraphInfo::IsMediaRow() const
{
    if (early())
        return (earlyFlags() & kEarlyMediaRow) != 0;
    return GetKind() == kMediaRowLeft || GetKind() == kMediaRowRight;
}

std::uint16_t CParagraphInfo::GetMediaCount() const
{
    return early() ? 1 : static_cast<std::uint16_t>(entry_[2] | (entry_[3] << 8));
}

std::uint8_t CParagraphInfo::GetIndex() const
{
    // In the early layout this byte is also the high half of the flag word, so one read serves
    // both layouts.
    return entry_[1];
}

int CParagraphInfo::GetRowForm() const
{
    // Kinds 1 and 2 become 0 and 1. Other kinds fall outside that range, text giving -1, so the
    // result has a meaning only for a media row.
    return early() ? ((earlyFlags() & kEarlyRowForm) != 0 ? 1 : 0) : GetKind() - 1;
}

std::uint8_t CParagraphInfo::GetKind() const
{
    return early() ? 0 : static_cast<std::uint8_t>(entry_[0] >> 4);
}

bool CParagraphInfo::IsIconLine() const
{
    return !early() && GetKind() >= kMediaIcon;
}

int CParagraphInfo::GetTextLength() const
{
    return static_cast<int>(qm::entryTextLength(entry_, early()));
}

int CParagraphInfo::GetTextPosition() const
{
    return static_cast<int>(section_->textOffsets[static_cast<std::size_t>(index_)]);
}

std::string_view CParagraphInfo::GetText() const
{
    const auto all = record_->data();
    // Two offsets add up here: the section text's place in the record and the paragraph's place in
    // that text.
    const std::size_t at = section_->text + static_cast<std::size_t>(GetTextPosition());
    const std::size_t length = IsInlinePicture() ? 0 : static_cast<std::size_t>(GetTextLength());
    return {reinterpret_cast<const char*>(all.data()) + at, length};
}
