/*
 * Turns a loaded article's titles and stored table and media positions into a flat list of outline
 * entries. buildOutline walks the positions in order and checks at each whether the time frames, a
 * table or a media item claims it; an unclaimed position takes the next section title.
 * indentedItem and headingItem then make the entry, deriving tree text, printed text and level
 * from the title. describeOutline writes such a list out as text. Nothing is kept between calls.
 */
#include "article/ArticleOutline.h"

#include "article/ArticleDoc.h"

#include <cstdio>

namespace qm {

namespace {

constexpr const char* kIndent = "    ";
constexpr int kTimeFrameImage = 330;
constexpr int kTableImage = 4034;
constexpr int kTablePrintIcon = 203;

std::string trimmedRight(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string trimmedLeft(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string trimmed(const std::string& text)
{
    return trimmedLeft(trimmedRight(text));
}

OutlineItem indentedItem(OutlineKind kind, int index, const std::string& title, int image,
                         int printIcon)
{
    OutlineItem item;
    item.value = outlineValue(kind, index);
    item.text = trimmed(title);
    item.treeText = kIndent + item.text;
    item.image = image;
    item.printIcon = printIcon;
    item.level = 2;
    return item;
}

// The title's own leading blanks set the level: 0 or 1 gives a bold level 0, 2 or 3 level 1, 4 or
// more level 2. So "  Causes " becomes tree text "  Causes" and printed text "Causes" at level 1.
OutlineItem headingItem(int section, const std::string& title)
{
    OutlineItem item;
    item.value = outlineValue(OUTLINE_HEADING, section);
    item.treeText = trimmedRight(title);
    // A title made up of blanks counts its whole length, since the search gives npos there.
    const std::size_t blanks = title.find_first_not_of(' ') == std::string::npos
                                   ? title.size()
                                   : title.find_first_not_of(' ');
    if (blanks < 2) {
        item.bold = true;
        item.text = item.treeText;
        item.level = 0;
    } else {
        item.text = trimmedLeft(item.treeText);
        item.level = blanks >= 4 ? 2 : 1;
    }
    return item;
}

// The search stops at the smaller of count and the vector's size, so a larger count cannot read
// past the end. When two entries share a position, the lower index wins.
template <typename Entries>
int firstAtPosition(const Entries& entries, std::size_t count, int position)
{
    for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
        if (entries[i].outlinePosition == position)
            return static_cast<int>(i);
    }
    return -1;
}

// A missing title list or an index outside it gives an empty title, so the entry is still listed.
std::string titleAt(const std::optional<CArticleDoc::StringList>& titles, int i)
{
    if (!titles || i < 0 || static_cast<std::size_t>(i) >= titles->size())
        return {};
    return (*titles)[static_cast<std::size_t>(i)];
}

} // namespace

OutlineMediaIcons outlineMediaIcons(char typeLetter)
{
    switch (typeLetter) {
    case 'A':
        return {4030, 199};
    case 'B':
        return {4035, 202};
    case 'I':
        return {4033, 204};
    case 'M':
        return {143, 200};
    case 'P':
        return {4032, 201};
    case 'Q':
        return {4035, 202};
    case 'S':
        return {187, 205};
    case 'V':
        return {4031, 215};
    // buildOutline still lists an item with another letter, with zero icons.
    default:
        return {};
    }
}

std::vector<OutlineItem> buildOutline(const CArticleDoc& doc)
{
    std::vector<OutlineItem> items;
    const ArticleControlRecord* record = doc.GetRecord();
    if (!doc.IsLoaded() || !record)
        return items;
    const auto sectionTitles = doc.GetSectionTitles();
    const auto mediaTitles = doc.GetMediaTitles();
    const auto tableTitles = doc.GetTableTitles();
    const bool modern = doc.GetDataVersion() >= kCurrentLayoutVersion;
    const auto timeFrameTitles = modern ? doc.GetTimelineTitles() : std::nullopt;

    const int sections = sectionTitles ? static_cast<int>(sectionTitles->size()) : 0;
    const int media = record->mediaItemCount();
    const int tables = doc.GetTableCount();
    const int timeFrames = modern ? doc.GetTimelineCount() : 0;
    const int count = sections + media + tables + timeFrames;
    const int timeFramePosition = doc.GetTimelineOutlineSlot();
    const auto& tableEntries = record->tableEntries();
    const auto& mediaEntries = record->mediaEntries();

    int section = 0;
    int listedTimeFrames = 0;
    for (int p = 0; p < count; ++p) {
        // The time frames go in as one run and take up as many positions as there are frames. With
        // 3 frames at position 2, p moves to 4 here and to 5 in the loop header.
        if (timeFrames > 0 && listedTimeFrames == 0 && p == timeFramePosition) {
            for (int k = 0; k < timeFrames; ++k)
                items.push_back(indentedItem(OUTLINE_TIMEFRAME, k, titleAt(timeFrameTitles, k),
                                             kTimeFrameImage, kTimeFrameImage));
            listedTimeFrames = timeFrames;
            p += timeFrames - 1;
            continue;
        }
        // Stored positions do not count the time frames: after the 3 frames above, p = 5 looks up
        // position 2.
        const int position = p - listedTimeFrames;
        // Tables are tried before media, so a table wins a position that both claim.
        if (const int t = firstAtPosition(tableEntries, static_cast<std::size_t>(tables), position);
            t >= 0) {
            items.push_back(indentedItem(OUTLINE_TABLE, t, titleAt(tableTitles, t), kTableImage,
                                         kTablePrintIcon));
        } else if (const int m =
                       firstAtPosition(mediaEntries, static_cast<std::size_t>(media), position);
                   m >= 0) {
            const auto icons = outlineMediaIcons(mediaEntries[static_cast<std::size_t>(m)].kind);
            items.push_back(indentedItem(OUTLINE_MEDIA, m, titleAt(mediaTitles, m), icons.image,
                                         icons.printIcon));
        } else if (section < sections) {
            items.push_back(headingItem(section, titleAt(sectionTitles, section)));
            ++section;
        }
    }
    return items;
}

std::string describeOutline(const std::vector<OutlineItem>& items)
{
    // Ordered by the OutlineKind values, so the kind indexes the names directly; 0 and values
    // above 4 print as "?".
    static constexpr const char* kKinds[] = {"?", "table", "media", "heading", "timeframe"};
    std::string out;
    char line[96];
    for (const OutlineItem& item : items) {
        const std::uint32_t kind = outlineKind(item.value);
        std::snprintf(line, sizeof line, "%-9s %3d  level %d  image %4d  icon %3d%s  ",
                      kind < 5 ? kKinds[kind] : "?", outlineIndex(item.value), item.level,
                      item.image, item.printIcon, item.bold ? "  bold" : "");
        out += line;
        // The title is appended outside the fixed buffer, whose size therefore does not cut it.
        out += "\"" + item.treeText + "\"\n";
    }
    return out;
}

} // namespace qm
