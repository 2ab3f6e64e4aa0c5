#pragma once

// Line layout of an article's body: turns the sections and paragraphs of a CArticleDoc into
// TextLine records, the one form in which the text pane keeps its wrapped text. Painting,
// pointing and scrolling all index these records.
//
// The engine measures through TextMeasurer and makes pictures and thumbnails through
// LayoutHost, so it runs without a window; the text pane supplies Qt-backed versions and the
// tests fakes.
//
// Capacities: 99 inline pictures, 200 thumbnail slots, 20 time-frame icons and 80 media icons.
// What does not fit is cut and reported in notes(). Lines have no limit: the records grow with
// the article.

#include "article/ArticleControlRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CArticleDoc;
class CArticleSection;
class CParagraphInfo;

namespace qm {

struct LineFit;

inline constexpr int kMaxPictureOffsets = 100; ///< 99 pictures and the end offset
inline constexpr int kMaxThumbnailSlots = 200;
inline constexpr int kMaxTimeFrameIcons = 20;
inline constexpr int kMaxInTextMediaIcons = 80;
inline constexpr int kMinLineHeight = 17;
inline constexpr int kMinLayoutWidth = 300;
inline constexpr int kIconTextX = 32; ///< the 26-pixel icon and a gap precede an icon's label
/// The place a picture that does not decode takes: its "GIF Decoder ERROR" face.
inline constexpr int kPictureErrorWidth = 160;
inline constexpr int kPictureErrorHeight = 34;

/// The screen fonts of the text pane, by slot.
enum FontSlot : int {
    kFontPlain = 0,
    kFontBold = 1,
    kFontItalic = 2,
    kFontFixed = 3,
    kFontSmall = 4,        ///< raised, as a power
    kFontSmallLowered = 5, ///< drawn a quarter line lower
    kFontSymbol = 6,
    kFontMath = 7,
    kFontSmallItalic = 8,
    kFontSmallItalicLowered = 9,
    kFontLink = 10, ///< plain, underlined
    kFontCount = 11,
};

/// The font of a style run: plain text and styles 1 and 10-15 use the plain font.
int runFont(const StyleRun& run);

/// The small fonts whose runs are raised above the line, so that "mc" and a following "2"
/// read as a power (on screen and in print).
bool isRaisedFont(int font);
/// How far a raised run's baseline sits above the line's baseline: a third of the line
/// font's ascent (about a third of its em), so the small digit stands clear of the letters.
int raisedRunLift(int lineAscent);

/// A style run of a section and where it starts in the section text.
struct RunPos {
    int index = 0;
    int start = 0;
};
/// Runs past the end of a section's table are taken as one plain run that never ends, so
/// text the table does not cover is still shown.
int runLengthAt(const CArticleSection& section, int index);
int runFontAt(const CArticleSection& section, int index);
/// The run holding offset `pos`, walking on from `from`.
RunPos findRun(const CArticleSection& section, int pos, RunPos from = {});

enum LineKind : std::uint8_t {
    kLineText = 0,       ///< text, or a blank line
    kLinePicture = 1,    ///< one line of an inline picture's block
    kLineThumbLeft = 2,  ///< a line beside thumbnails on the left
    kLineThumbRight = 3, ///< a line beside thumbnails on the right
    kLineMediaIcon = 6,
    kLineTableIcon = 7,
    kLineTimeFrameIcon = 8, ///< 9 and above: icon lines of no known sort
};

/// Text, blank and thumbnail-row lines carry characters; pictures and icons do not.
inline bool isTextLike(int kind)
{
    return kind == kLineText || kind == kLineThumbLeft || kind == kLineThumbRight;
}
inline bool isIconLine(int kind)
{
    return kind >= kLineMediaIcon;
}

/// One laid-out line. A record never written is a blank text line of section 0.
struct TextLine {
    int section = 0;
    int paragraph = 0;
    int sectionParagraphs = 0;
    int lineInBlock = 0; ///< index of this line in its paragraph's block of lines
    int blockLines = 0;  ///< lines of that block
    /// Text lines: offset of the first character in the section text; picture lines: offset
    /// of the picture in the picture area; icon lines: the icon value.
    std::uint32_t offset = 0;
    /// Text lines: characters (0 blank); picture lines: the picture's size in bytes on every
    /// line of the block but the last, 0 on the last.
    std::uint32_t length = 0;
    int x = 0;        ///< left edge of the content in pixels
    int runIndex = 0; ///< the style run holding the first character
    int runStart = 0; ///< where that run starts in the section text
    int firstHit = 0; ///< the first search hit that may touch the line
    std::uint8_t kind = kLineText;
    bool fixedPitch = false; ///< a fixed-pitch paragraph's line: measured in the fixed font
    std::uint8_t thumb = 0;  ///< thumbnail slot (thumbnail-row lines)
    int media = 0;           ///< media-table index of that thumbnail's item
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

/// Text measurement in the pane's fonts. Text is Windows-1252 bytes as the record holds it.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    /// Height plus external leading of the plain font.
    virtual int fontLineHeight() = 0;
    /// The width of one space in a device's default font: the unit of paragraph indents.
    virtual int indentUnit() = 0;
    virtual int textWidth(int font, std::string_view text) = 0;
};

/// What the layout makes through the window: pictures and thumbnails.
class LayoutHost {
public:
    virtual ~LayoutHost() = default;
    /// The size of a GIF picture, nullopt when it cannot be decoded.
    virtual std::optional<PixelSize> pictureSize(std::span<const std::uint8_t> gif) = 0;
    /// Makes the thumbnail of slot `slot` for the media item `rin` and answers its size;
    /// nullopt when it cannot be made.
    virtual std::optional<PixelSize> createThumbnail(int slot, std::uint32_t rin) = 0;
};

/// The pictures of an article's picture area: where each GIF starts, and after the last one
/// the area's size. A picture starts at every "GIF"; one whose signature is not "GIF87" or
/// "GIF89" is kept in its place (it does not decode, and shows as the error face); pictures
/// past the 99th are cut.
struct PictureScan {
    std::array<std::uint32_t, kMaxPictureOffsets> offsets{};
    int count = 0;
    bool badSignature = false;
    bool cut = false;
};
PictureScan scanPictureArea(std::span<const std::uint8_t> area);

/// The effective paragraph kind: 0 text, 1 thumbnails left, 2 thumbnails right, 3 picture,
/// 4 and above icons. Early records express kinds 0-3 only.
int paragraphKind(const CParagraphInfo& paragraph);
/// The RIN a linked picture paragraph opens: its value from 1998 on; in older data the number
/// from character 5 on of the record's first extra string, when that is longer than 10.
std::uint32_t pictureLinkRin(const CArticleDoc& doc, const CParagraphInfo& paragraph);

class ArticleLayout {
public:
    ArticleLayout();

    /// Forgets the article: lines, pictures found, thumbnail slots, icon tables.
    void reset();
    /// Drops the lines to lay out again; the pictures found and the thumbnails made stay and
    /// are reused in the same order.
    void prepareRelayout();

    /// Lays out sections sectionsLaidOut() to `targetSections` - 1 (cut to the section count)
    /// at `width` pixels. The first call of an article scans the picture area.
    void layOutSections(const CArticleDoc& doc, int targetSections, int width,
                        TextMeasurer& measurer, LayoutHost* host);

    /// One paragraph written from line `first`; returns the lines it took.
    int layOutParagraph(const CArticleDoc& doc, const CArticleSection& section,
                        const CParagraphInfo& paragraph, int s, int p, int first, int width);

    const std::vector<TextLine>& lines() const { return lines_; }
    int lineCount() const { return lineCount_; }
    /// Line `i`; past the records written, a blank text line of section 0.
    const TextLine& lineAt(int i) const;
    int sectionsLaidOut() const { return sectionsLaidOut_; }
    /// The line holding the end of the first search hit; -1 when no layout has found it.
    int firstHitLine() const { return firstHitLine_; }

    int pictureCount() const { return pictures_.count; }
    /// Offsets of the pictures in the picture area; the entry after the last is the area size.
    std::span<const std::uint32_t> pictureOffsets() const
    {
        return {pictures_.offsets.data(), static_cast<std::size_t>(pictures_.count + 1)};
    }
    std::uint32_t leadPictureRin() const { return leadPictureRin_; }
    int thumbnailCount() const { return thumbCount_; }
    bool thumbnailFailed(int slot) const;
    bool thumbnailMade(int slot) const;
    PixelSize thumbnailSize(int slot) const;
    std::uint32_t timeFrameItem(int iconValue) const;
    std::span<const std::uint32_t> inTextMedia() const
    {
        return {inTextMedia_.data(), static_cast<std::size_t>(inTextMediaCount_)};
    }
    int lineHeight() const { return lineHeight_; }
    /// What was cut because it did not fit the tables; each said once per article.
    const std::vector<std::string>& notes() const { return notes_; }

    /// The layout width for a client area `clientWidth` wide.
    static int layoutWidth(int clientWidth);

private:
    struct Thumb {
        bool made = false;
        bool failed = false;
        PixelSize size;
    };

    int layOutPicture(const CArticleDoc& doc, const CParagraphInfo& paragraph, int first, int width,
                      int s, int p, int sectionParagraphs);
    /// The thumbnail lines of a media row; `blockLines` grows by the lines they take.
    void layOutThumbnails(const CArticleDoc& doc, const CParagraphInfo& paragraph, int first, int s,
                          int p, int sectionParagraphs, int& blockLines);
    void layOutText(const CArticleDoc& doc, const CArticleSection& section,
                    const CParagraphInfo& paragraph, int kind, int s, int p, int first, int width,
                    int& written);
    void layOutIcon(const CArticleDoc& doc, const CArticleSection& section,
                    const CParagraphInfo& paragraph, int kind, int first, int& written,
                    const TextLine& base);
    /// Walks the hits for position `pos` of section `s`: the index of the first hit that may
    /// touch text from there on.
    int walkHits(const CArticleDoc& doc, int s, std::uint32_t pos, int nextLine);
    /// walkHits for the start of a paragraph of text starting at line `first`.
    int firstHitOfParagraph(const CArticleDoc& doc, int s, int start, int first);
    struct Indents {
        int first = 0;
        int other = 0;
    };
    /// The indent of the first and the other lines of paragraph `p`, in pixels.
    Indents paragraphIndents(const CArticleSection& section, const CParagraphInfo& paragraph,
                             int p);
    /// A line of a paragraph from `pos`: a fixed-pitch paragraph's takes the rest of it, any
    /// other what fits in `available` pixels.
    LineFit fitParagraphLine(const CArticleSection& section, const CParagraphInfo& paragraph,
                             int pos, int end, int available, RunPos run);
    void alignRightThumbnailLines(int s, int p, int first);
    void note(std::string text);
    /// Line `i` of the paragraph starting at line `first`, cleared and placed.
    TextLine& startLine(int first, int i, int s, int p, int sectionParagraphs);
    /// Record `i` for writing; the records grow to hold it.
    TextLine& line(int i);

    std::vector<TextLine> lines_;
    int lineCount_ = 0;
    int sectionsLaidOut_ = 0;
    int firstHitLine_ = -1;
    int lineHeight_ = kMinLineHeight;
    PictureScan pictures_;
    bool gifsScanned_ = false;
    int nextGif_ = 0;
    std::array<Thumb, kMaxThumbnailSlots> thumbs_{};
    int nextThumb_ = 0;
    int thumbCount_ = 0;
    std::uint32_t leadPictureRin_ = 0;
    std::array<std::uint32_t, kMaxTimeFrameIcons> timeFrameItems_{};
    std::array<std::uint32_t, kMaxInTextMediaIcons> inTextMedia_{};
    int inTextMediaCount_ = 0;
    std::vector<std::string> notes_;

    // Per layout call.
    TextMeasurer* measurer_ = nullptr;
    LayoutHost* host_ = nullptr;
    int currentFont_ = kFontPlain;
};

} // namespace qm
