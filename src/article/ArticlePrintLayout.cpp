/*
 * Chooses which paragraphs to print, breaks them into print line records and cuts those records
 * into pages. The range functions turn a whole article, a section, a text selection or two
 * laid-out lines into an ArticlePrintRange. paginate resets the per-run state, sends the range's
 * paragraphs through LayOutPrintParagraph, which appends to the shared records_, and ends with
 * cutPages. nextGif_ ties inline picture paragraphs to entries of the picture area, so it has to
 * advance for pictures that are not printed too. printPieces later splits a text record into
 * single-font pieces, starting from the run the record stores.
 */
#include "article/ArticlePrintLayout.h"

#include "article/ArticleDoc.h"
#include "article/ArticleSection.h"
#include "article/LineFitting.h"
#include "article/ParagraphInfo.h"

#include <algorithm>

namespace qm {

// Relies on the underlined fonts following the order of fonts 0-2: an underlined font 1 becomes
// 11. Fonts above 2 come back unchanged even when underlined.
int GetPrintFont(const StyleRun& run, bool underline)
{
    const int font = runFont(run);
    if (underline && font <= kFontItalic)
        return kPrintUnderlinedPlain + font;
    return font;
}

int PrintPageMetrics::linesPerPage() const
{
    // A page 6600 high with lines of 100 holds 66 - 10 = 56 lines. The inner max keeps a zero line
    // height from dividing by zero.
    return std::max(1, pageHeight / std::max(lineHeight, 1) - 10);
}

ArticlePrintRange wholeArticleRange(const CArticleDoc& doc)
{
    ArticlePrintRange range;
    range.choice = kPrintWholeArticle;
    range.lastSection = doc.GetSectionCount() - 1;
    return range;
}

ArticlePrintRange sectionRange(const CArticleDoc& doc, int section)
{
    ArticlePrintRange range;
    range.choice = kPrintCurrentSection;
    // An index outside the article keeps the default lastSection of -1, which makes the range
    // empty.
    if (section >= 0 && section < doc.GetSectionCount())
        range.firstSection = range.lastSection = section;
    return range;
}

ArticlePrintRange textRange(const CArticleDoc& doc, int choice, int startSection, int startOffset,
                            int endSection, int endOffset)
{
    ArticlePrintRange range;
    range.choice = choice;
    // Pairs compare by section first and by offset within the same section, so (2, 10) to (1, 50)
    // is turned round to (1, 50) to (2, 10).
    if (std::pair(endSection, endOffset) < std::pair(startSection, startOffset)) {
        std::swap(startSection, endSection);
        std::swap(startOffset, endOffset);
    }
    if (startSection == endSection && startOffset == endOffset)
        return range;
    startSection = std::max(startSection, 0);
    endSection = std::min(endSection, doc.GetSectionCount() - 1);
    if (endSection < startSection)
        return range;
    range.firstSection = startSection;
    range.lastSection = endSection;
    // Paragraphs ending before the start and starting at or after the end are left out.
    if (const auto first = doc.GetSection(startSection)) {
        // Stays at the paragraph count when no paragraph ends after the start; the first section
        // then contributes no lines, while later sections still print.
        range.firstParagraph = first->GetParagraphCount();
        for (int p = 0; p < first->GetParagraphCount(); ++p) {
            const auto paragraph = first->GetParagraph(p);
            // An empty paragraph counts as one character long, so one at position 40 ends at 41
            // and is included when the range starts at 40.
            const int end = paragraph->GetTextPosition() + std::max(paragraph->GetTextLength(), 1);
            if (end > startOffset) {
                range.firstParagraph = p;
                break;
            }
        }
    }
    if (const auto last = doc.GetSection(endSection)) {
        // With an end offset of 0 no paragraph starts before the end, and -1 leaves the last
        // section out.
        range.lastParagraph = -1;
        for (int p = 0; p < last->GetParagraphCount(); ++p) {
            if (last->GetParagraph(p)->GetTextPosition() < endOffset)
                range.lastParagraph = p;
        }
    }
    return range;
}

ArticlePrintRange lineRange(int choice, const TextLine& first, const TextLine& last)
{
    ArticlePrintRange range;
    range.choice = choice;
    range.firstSection = first.section;
    range.firstParagraph = first.paragraph;
    range.lastSection = last.section;
    range.lastParagraph = last.paragraph;
    return range;
}

ArticlePrintLayout::ArticlePrintLayout(const CArticleDoc& doc, const PrintPageMetrics& metrics,
                                       int screenLineHeight, TextMeasurer& measurer,
                                       LayoutHost* pictures)
    : doc_(doc)
    , metrics_(metrics)
    , screenLineHeight_(std::max(screenLineHeight, 1))
    , measurer_(measurer)
    , pictureHost_(pictures)
{
}

std::vector<PrintedPage> ArticlePrintLayout::paginate(const ArticlePrintRange& range,
                                                      const ArticlePrintSettings& settings)
{
    // The layout object can be used again: records, picture count and lead picture from an earlier
    // call are dropped before the new range is laid out.
    records_.clear();
    leadPictureRin_ = 0;
    nextGif_ = 0;
    pictures_ = scanPictureArea(doc_.GetInlinePictureArea());
    leadPictureCanPrint_ = settings.leadPictureCanPrint;
    // Pictures are counted from the article's first one, so a print starting after section 0
    // cannot tell which picture is which; the selection prints text only.
    printPictures_ =
        !settings.noPictures && range.firstSection == 0 && range.choice != kPrintSelection;
    font_ = kFontPlain;

    const int last = std::min(range.lastSection, doc_.GetSectionCount() - 1);
    for (int s = std::max(range.firstSection, 0); s <= last; ++s) {
        const auto section = doc_.GetSection(s);
        if (!section)
            continue;
        const int from = s == range.firstSection ? range.firstParagraph : 0;
        // lastParagraph is INT_MAX by default, so it is cut down to the section's own last
        // paragraph. Sections before the last one run to their end.
        const int to = s == range.lastSection
                           ? std::min(range.lastParagraph, section->GetParagraphCount() - 1)
                           : section->GetParagraphCount() - 1;
        for (int p = 0; p <= to; ++p) {
            const auto paragraph = section->GetParagraph(p);
            if (p < from) {
                // Skipped pictures still take their place in the picture area.
                if (!paragraph->IsHidden() &&
                    paragraphKind(*paragraph) == CParagraphInfo::kInlinePicture)
                    ++nextGif_;
                continue;
            }
            LayOutPrintParagraph(*section, *paragraph, s, p);
        }
    }
    return cutPages(range.choice, settings.pageLimit);
}

std::vector<PrintedPage> ArticlePrintLayout::cutPages(int choice,
                                                      std::optional<int> pageLimit) const
{
    std::vector<PrintedPage> pages;
    const std::size_t perPage = static_cast<std::size_t>(metrics_.linesPerPage());
    const std::size_t maxPages =
        pageLimit ? static_cast<std::size_t>(std::max(*pageLimit, 1)) : SIZE_MAX;
    std::size_t pos = 0;
    while (pos < records_.size() && pages.size() < maxPages) {
        std::size_t cut = std::min(pos + perPage, records_.size());
        // With 50 lines a page and a picture in records 45 to 54, the cut falls on record 50,
        // whose lineInBlock is 5. The block starts at 45, so this page ends there and the next one
        // begins with the picture.
        if (cut < records_.size()) {
            // A picture block that would run over the page starts the next page whole.
            const TextLine& next = records_[cut];
            const std::size_t blockStart = cut - static_cast<std::size_t>(next.lineInBlock);
            // Requiring blockStart to lie after pos keeps the loop moving: a picture taller than a
            // page starts at or before pos and is split at the full page instead.
            if (next.kind == kLinePicture && next.lineInBlock > 0 && blockStart > pos)
                cut = blockStart;
        }
        PrintedPage& page = pages.emplace_back();
        page.number = static_cast<int>(pages.size());
        // The first page goes unlabelled, as do the pages of the other print choices.
        if (choice == kPrintWholeArticle && page.number > 1)
            page.label = "Page " + std::to_string(page.number);
        page.lines.assign(records_.begin() + static_cast<std::ptrdiff_t>(pos),
                          records_.begin() + static_cast<std::ptrdiff_t>(cut));
        pos = cut;
    }
    return pages;
}

int ArticlePrintLayout::LayOutPrintParagraph(const CArticleSection& section,
                                             const CParagraphInfo& paragraph, int s, int p)
{
    if (paragraph.IsHidden())
        return 0;
    const int kind = paragraphKind(paragraph);
    if (kind == CParagraphInfo::kInlinePicture) {
        const int added = layOutPicture(paragraph, s, p, section.GetParagraphCount());
        // Counts the picture even when layOutPicture added nothing, or later pictures would be
        // paired with the wrong entry of the picture area.
        ++nextGif_;
        return added;
    }
    if (kind >= CParagraphInfo::kMediaIcon)
        return 0;
    return layOutText(section, paragraph, kind, s, p);
}

int ArticlePrintLayout::layOutPicture(const CParagraphInfo& paragraph, int s, int p,
                                      int sectionParagraphs)
{
    if (!printPictures_ || nextGif_ >= pictures_.count)
        return 0;
    if (s == 0 && p == 0) {
        // The lead picture prints only with its record's permission.
        if (!paragraph.HasLink())
            return 0;
        // Stored before permission is asked, so leadPictureRin() also reports a lead picture that
        // was refused.
        leadPictureRin_ = pictureLinkRin(doc_, paragraph);
        if (leadPictureCanPrint_ && !leadPictureCanPrint_(leadPictureRin_))
            return 0;
    }
    const auto index = static_cast<std::size_t>(nextGif_);
    const std::uint32_t offset = pictures_.offsets[index];
    // A picture's size is the distance to the next offset, so the offsets need one entry beyond
    // the last picture.
    const std::uint32_t size = pictures_.offsets[index + 1] - offset;
    const auto picture =
        pictureHost_ ? pictureHost_->pictureSize(doc_.GetInlinePictureArea().subspan(offset, size))
                     : std::nullopt;
    if (!picture)
        return 0;
    // A picture 200 high with screen lines of 16 takes 200 / 16 + 2 = 14 records. They share one
    // offset and size and differ in lineInBlock.
    const int n = picture->height / screenLineHeight_ + 2;
    for (int i = 0; i < n; ++i) {
        TextLine& rec = records_.emplace_back();
        rec.section = s;
        rec.paragraph = p;
        rec.sectionParagraphs = sectionParagraphs;
        rec.lineInBlock = i;
        rec.blockLines = n;
        rec.offset = offset;
        rec.length = size;
        rec.x = metrics_.dpiX;
        rec.kind = kLinePicture;
    }
    return n;
}

int ArticlePrintLayout::layOutText(const CArticleSection& section, const CParagraphInfo& paragraph,
                                   int kind, int s, int p)
{
    const std::string_view text = section.GetText();
    // Position and length are both cut to the section text, so a paragraph reaching past its end
    // yields a shorter line or none.
    const int start = std::min<int>(paragraph.GetTextPosition(), static_cast<int>(text.size()));
    const int end =
        start + std::min<int>(paragraph.GetTextLength(), static_cast<int>(text.size()) - start);
    RunPos run = findRun(section, start);
    const int left = metrics_.dpiX;
    const int width = metrics_.printableWidth();

    int firstIndent = 0;
    int otherIndent = 0;
    if (paragraph.IsIndented()) {
        if (const auto indent = section.FindIndent(p)) {
            const int unit = measurer_.indentUnit();
            firstIndent = indent->firstLineIndent * unit;
            otherIndent = indent->otherLinesIndent * unit;
        }
    }
    const bool centred = paragraph.IsCentered() && kind != CParagraphInfo::kMediaRowLeft &&
                         kind != CParagraphInfo::kMediaRowRight;

    const std::size_t first = records_.size();
    // Captures run by reference: the record keeps the style run in force at its first character,
    // so run may move on only after the record is added. The returned reference holds until the
    // next record is appended.
    auto addRecord = [&](int offset, int length, int x) -> TextLine& {
        TextLine& rec = records_.emplace_back();
        rec.section = s;
        rec.paragraph = p;
        rec.sectionParagraphs = section.GetParagraphCount();
        rec.lineInBlock = static_cast<int>(records_.size() - 1 - first);
        rec.offset = static_cast<std::uint32_t>(offset);
        rec.length = static_cast<std::uint32_t>(length);
        rec.x = x;
        rec.runIndex = run.index;
        rec.runStart = run.start;
        return rec;
    };

    int pos = start;
    bool firstLine = true;
    while (pos < end) {
        const int x = left + (firstLine ? firstIndent : otherIndent);
        LineFit fit;
        if (paragraph.IsFixedPitch()) {
            // Fixed-pitch text is not wrapped: the rest of the paragraph becomes one record, its
            // width taken as the character count times the width of a blank.
            fit.chars = end - pos;
            fit.width = fit.chars * measurer_.textWidth(kFontFixed, " ");
        } else {
            fit = fitTextLine(measurer_, font_, section, pos, end, width - x, run);
        }
        TextLine& rec = addRecord(pos, fit.chars, x);
        rec.fixedPitch = paragraph.IsFixedPitch();
        // Replaces the indented x, so a centred line ignores its paragraph's indent.
        if (centred && fit.width < width)
            rec.x = (width - fit.width + 125) >> 1;
        pos += fit.chars;
        run = findRun(section, pos, run);
        firstLine = false;
    }
    // The blank line is a record of length 0 and counts towards the paragraph's block.
    if (paragraph.HasBlankLineAfter())
        addRecord(end, 0, left);
    const int count = static_cast<int>(records_.size() - first);
    // The block's length is known only once the paragraph is fully broken, so it is filled in
    // afterwards.
    for (std::size_t i = first; i < records_.size(); ++i)
        records_[i].blockLines = count;
    return count;
}

// A page without a label tries the title font, then bold, then plain; a labelled page starts at
// bold. Plain is returned even when the title is still too wide, so the caller must cope with
// that.
int ArticlePrintLayout::titleFont(bool labelled, int printableWidth,
                                  const std::function<int(int font)>& titleWidth)
{
    int font = labelled ? kFontBold : kPrintTitleFont;
    if (font == kPrintTitleFont && titleWidth(font) > printableWidth)
        font = kFontBold;
    if (titleWidth(font) > printableWidth)
        font = kFontPlain;
    return font;
}

// A line covering 100 to 150 with a style run ending at 130 and a mark from 110 to 120 gives
// pieces starting at 100, 110, 120 and 130. Neighbouring pieces with the same font are not joined.
std::vector<PrintPiece> printPieces(const CArticleSection& section, int sectionIndex,
                                    const TextLine& line, std::span<const CStoredHilite> marks)
{
    std::vector<PrintPiece> pieces;
    const int textSize = static_cast<int>(section.GetText().size());
    int pos = std::min(static_cast<int>(line.offset), textSize);
    const int end = std::min(pos + static_cast<int>(line.length), textSize);
    RunPos run{line.runIndex, line.runStart};
    auto markAt = [&](int at, int& border) {
        // Whether `at` is highlighted; `border` comes down to the next highlight border.
        bool inside = false;
        for (const CStoredHilite& mark : marks) {
            if (mark.section != sectionIndex || mark.length <= 0)
                continue;
            const int markEnd = mark.start + mark.length;
            if (at >= mark.start && at < markEnd) {
                inside = true;
                border = std::min(border, markEnd);
            } else if (mark.start > at) {
                border = std::min(border, mark.start);
            }
        }
        return inside;
    };
    while (pos < end) {
        run = findRun(section, pos, run);
        int pieceEnd = std::min(end, run.start + runLengthAt(section, run.index));
        // Guarantees at least one character a piece, so the loop ends even where the run length
        // comes out as zero.
        pieceEnd = std::max(pieceEnd, pos + 1);
        // The borders considered lie after pos, so they can shorten the piece but not empty it.
        const bool highlighted = markAt(pos, pieceEnd);
        const StyleRun style =
            run.index < section.GetRunCount() ? section.GetStyleRun(run.index) : StyleRun{};
        pieces.push_back({pos, pieceEnd - pos, GetPrintFont(style, highlighted)});
        pos = pieceEnd;
    }
    return pieces;
}

} // namespace qm
