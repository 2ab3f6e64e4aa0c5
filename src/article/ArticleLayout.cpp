/*
 * Turns the sections of an article into wrapped, numbered line records, a few sections at a time.
 * layOutSections() scans the picture area once, then hands each paragraph to layOutParagraph(),
 * which picks picture, thumbnail, icon or text layout and answers how many lines it took; that
 * count is where the next paragraph starts. Pictures and thumbnails are dealt out in paragraph
 * order through the running counters nextGif_ and nextThumb_, so sections must be laid out in
 * order. prepareRelayout() rewinds these counters but keeps what was scanned and made, while
 * reset() drops that too. Search hits are matched to lines during the same pass.
 */
#include "article/ArticleLayout.h"

#include "article/ArticleDoc.h"
#include "article/ArticleSection.h"
#include "article/LineFitting.h"
#include "article/ParagraphInfo.h"
#include "data/reference/HitList.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace qm {

int runLengthAt(const CArticleSection& section, int index)
{
    // Half of INT_MAX leaves room to add a run's start to this length without overflow.
    return index < section.GetRunCount() ? section.GetStyleRun(index).length : INT_MAX / 2;
}

int runFontAt(const CArticleSection& section, int index)
{
    return index < section.GetRunCount() ? runFont(section.GetStyleRun(index)) : kFontPlain;
}

// Walks forward only, so `from` must not lie past `pos`. A run of no length is stepped over: with
// lengths 5, 0 and 7, position 5 gives run 2 starting at 5. Past the table the index equals the
// run count, which runLengthAt() and runFontAt() accept.
RunPos findRun(const CArticleSection& section, int pos, RunPos from)
{
    while (from.index < section.GetRunCount()) {
        const int length = runLengthAt(section, from.index);
        if (pos < from.start + length)
            break;
        from.start += length;
        ++from.index;
    }
    return from;
}

int runFont(const StyleRun& run)
{
    switch (run.style) {
    case StyleRun::kPlain:
        return kFontPlain;
    case 0:
        return kFontBold;
    case 2:
    case 3:
        return kFontItalic;
    case 4:
        return kFontSmall;
    case 5:
        return kFontSmallLowered;
    case 6:
        return kFontSymbol;
    case 7:
        return kFontMath;
    case 8:
        return kFontSmallItalic;
    case 9:
        return kFontSmallItalicLowered;
    default:
        return kFontPlain;
    }
}

bool isRaisedFont(int font)
{
    return font == kFontSmall || font == kFontSmallItalic;
}

int raisedRunLift(int lineAscent)
{
    // An ascent of 14 gives a lift of 4; a negative ascent gives 0 rather than pushing the run
    // down.
    return std::max(lineAscent, 0) / 3;
}

PictureScan scanPictureArea(std::span<const std::uint8_t> area)
{
    PictureScan scan;
    const std::size_t size = area.size();
    // Written as i + 3 <= size because size - 3 would wrap around for an area shorter than three
    // bytes.
    for (std::size_t i = 0; i + 3 <= size;) {
        if (std::memcmp(area.data() + i, "GIF", 3) != 0) {
            ++i;
            continue;
        }
        const bool known = size - i >= 5 && (std::memcmp(area.data() + i, "GIF87", 5) == 0 ||
                                             std::memcmp(area.data() + i, "GIF89", 5) == 0);
        if (!known)
            scan.badSignature = true; // kept: the picture shows as the error face
        // Reached at the 100th "GIF": 99 pictures are held, and the one entry left in the table
        // must serve as the end offset.
        if (scan.count == kMaxPictureOffsets - 1) {
            // The last picture kept ends where the first refused one begins.
            scan.cut = true;
            scan.offsets[static_cast<std::size_t>(scan.count)] = static_cast<std::uint32_t>(i);
            return scan;
        }
        scan.offsets[static_cast<std::size_t>(scan.count++)] = static_cast<std::uint32_t>(i);
        // Resumes behind the signature, six bytes when it is a known one, otherwise just behind
        // the three letters.
        i += known ? 6 : 3;
    }
    // Each picture's size is the distance to the next entry, so the last one needs this end mark.
    // An empty area leaves a count of 0 and an end offset of 0.
    scan.offsets[static_cast<std::size_t>(scan.count)] = static_cast<std::uint32_t>(size);
    return scan;
}

std::uint32_t pictureLinkRin(const CArticleDoc& doc, const CParagraphInfo& paragraph)
{
    if (paragraph.GetDataVersion() >= kCurrentLayoutVersion)
        return paragraph.GetValue();
    if (const auto extra = doc.GetExtraStrings(); extra && !extra->empty()) {
        const std::string& link = extra->front();
        // Only a string of 11 characters or more is read, so skipping five stays inside it.
        // strtoul stops at the first character that is no digit and answers 0 when there is no
        // number.
        if (link.size() > 10)
            return static_cast<std::uint32_t>(std::strtoul(link.c_str() + 5, nullptr, 10));
    }
    return 0;
}

int paragraphKind(const CParagraphInfo& paragraph)
{
    // The picture test comes first, so a paragraph that answers to both tests is laid out as a
    // picture.
    if (paragraph.IsInlinePicture())
        return CParagraphInfo::kInlinePicture;
    if (paragraph.IsMediaRow())
        return paragraph.GetRowForm() == 1 ? CParagraphInfo::kMediaRowRight
                                           : CParagraphInfo::kMediaRowLeft;
    return paragraph.GetKind();
}

ArticleLayout::ArticleLayout() = default;

const TextLine& ArticleLayout::lineAt(int i) const
{
    // One shared blank record lets callers keep a reference even for an index out of range. The
    // bound is the number of records, not lineCount_.
    static const TextLine blank;
    return i >= 0 && i < static_cast<int>(lines_.size()) ? lines_[static_cast<std::size_t>(i)]
                                                         : blank;
}

// Growing may move the records, so a reference from an earlier call must not be used after a call
// with a higher index. `i` must not be negative.
TextLine& ArticleLayout::line(int i)
{
    if (i >= static_cast<int>(lines_.size()))
        lines_.resize(static_cast<std::size_t>(i) + 1);
    return lines_[static_cast<std::size_t>(i)];
}

int ArticleLayout::layoutWidth(int clientWidth)
{
    // A client area 800 wide gives 788; one of 200 gives the minimum of 300, wider than the area
    // itself.
    return std::max(clientWidth - 12, kMinLayoutWidth);
}

void ArticleLayout::reset()
{
    prepareRelayout();
    pictures_ = PictureScan{};
    gifsScanned_ = false;
    thumbs_.fill(Thumb{});
    thumbCount_ = 0;
    leadPictureRin_ = 0;
    timeFrameItems_.fill(0);
    notes_.clear();
}

void ArticleLayout::prepareRelayout()
{
    lines_.clear();
    lineCount_ = 0;
    sectionsLaidOut_ = 0;
    firstHitLine_ = -1;
    // Rewinding both counters makes the same paragraphs meet the same pictures and thumbnail slots
    // again, so thumbnails already made are not requested twice.
    nextGif_ = 0;
    nextThumb_ = 0;
    inTextMedia_.fill(0);
    inTextMediaCount_ = 0;
}

bool ArticleLayout::thumbnailFailed(int slot) const
{
    return slot >= 0 && slot < kMaxThumbnailSlots && thumbs_[static_cast<std::size_t>(slot)].failed;
}

bool ArticleLayout::thumbnailMade(int slot) const
{
    return slot >= 0 && slot < kMaxThumbnailSlots && thumbs_[static_cast<std::size_t>(slot)].made;
}

PixelSize ArticleLayout::thumbnailSize(int slot) const
{
    return thumbnailMade(slot) ? thumbs_[static_cast<std::size_t>(slot)].size : PixelSize{};
}

std::uint32_t ArticleLayout::timeFrameItem(int iconValue) const
{
    return iconValue >= 0 && iconValue < kMaxTimeFrameIcons
               ? timeFrameItems_[static_cast<std::size_t>(iconValue)]
               : 0;
}

void ArticleLayout::note(std::string text)
{
    // The notes outlive prepareRelayout(), so a second layout of the same article would repeat
    // them without this search.
    if (std::find(notes_.begin(), notes_.end(), text) == notes_.end())
        notes_.push_back(std::move(text));
}

void ArticleLayout::layOutSections(const CArticleDoc& doc, int targetSections, int width,
                                   TextMeasurer& measurer, LayoutHost* host)
{
    if (!doc.IsLoaded())
        return;
    // Both pointers are borrowed for this call and cleared at its end. The indent and line-fitting
    // helpers dereference measurer_ without a test, so text can be laid out only while it is set.
    measurer_ = &measurer;
    host_ = host;
    currentFont_ = kFontPlain;
    const int height = measurer.fontLineHeight();
    // Heights up to 17 all become 17. The result is a divisor in the picture and thumbnail code,
    // so it must never be 0.
    lineHeight_ = height < 18 ? kMinLineHeight : height;

    if (sectionsLaidOut_ == 0)
        inTextMediaCount_ = 0;
    if (!gifsScanned_) {
        gifsScanned_ = true;
        pictures_ = scanPictureArea(doc.GetInlinePictureArea());
        if (pictures_.badSignature)
            note("the picture area holds an unknown GIF signature; that picture shows as an error");
        if (pictures_.cut)
            note("the article holds more than 99 pictures; the rest are not shown");
    }

    // A target at or below what is already laid out makes the loop do nothing, and the max below
    // keeps the progress. A section that cannot be had adds no lines but still counts as done.
    const int target = std::min(targetSections, doc.GetSectionCount());
    for (int s = sectionsLaidOut_; s < target; ++s) {
        const auto section = doc.GetSection(s);
        for (int p = 0; section && p < section->GetParagraphCount(); ++p) {
            const auto paragraph = section->GetParagraph(p);
            lineCount_ += layOutParagraph(doc, *section, *paragraph, s, p, lineCount_, width);
        }
    }
    thumbCount_ = nextThumb_;
    sectionsLaidOut_ = std::max(sectionsLaidOut_, target);
    measurer_ = nullptr;
    host_ = nullptr;
}

int ArticleLayout::layOutParagraph(const CArticleDoc& doc, const CArticleSection& section,
                                   const CParagraphInfo& paragraph, int s, int p, int first,
                                   int width)
{
    // A hidden paragraph takes no line, and no picture or thumbnail slot either.
    if (paragraph.IsHidden())
        return 0;
    const int kind = paragraphKind(paragraph);
    const int sectionParagraphs = section.GetParagraphCount();
    if (kind == CParagraphInfo::kInlinePicture)
        return layOutPicture(doc, paragraph, first, width, s, p, sectionParagraphs);

    TextLine base;
    base.section = s;
    base.paragraph = p;
    base.sectionParagraphs = sectionParagraphs;

    int blockLines = 0; // lines of the thumbnail block
    int written = 0;
    // Must run before layOutText(), which reads the left edge, kind and slot stored in these line
    // records to narrow the text beside the thumbnails.
    if (kind == CParagraphInfo::kMediaRowLeft || kind == CParagraphInfo::kMediaRowRight)
        layOutThumbnails(doc, paragraph, first, s, p, sectionParagraphs, blockLines);
    if (kind >= CParagraphInfo::kMediaIcon)
        layOutIcon(doc, section, paragraph, kind, first, written, base);
    else
        layOutText(doc, section, paragraph, kind, s, p, first, width, written);

    // The spacing line, then blank filler lines up to the end of the thumbnail block.
    const int textPos = paragraph.GetTextPosition() +
                        (kind < CParagraphInfo::kMediaIcon ? paragraph.GetTextLength() : 0);
    const RunPos run = findRun(section, textPos);
    // Resets a record to a blank line placed at the end of the text (for icons, at the text
    // position), but keeps the thumbnail marks, since the line may still stand beside a thumbnail.
    auto blank = [&](int i) {
        TextLine& rec = line(first + i);
        const auto keepKind = rec.kind;
        const auto keepThumb = rec.thumb;
        const int keepMedia = rec.media;
        rec = base;
        rec.lineInBlock = i;
        rec.offset = static_cast<std::uint32_t>(textPos);
        rec.runIndex = run.index;
        rec.runStart = run.start;
        rec.kind = keepKind;
        rec.thumb = keepThumb;
        rec.media = keepMedia;
    };
    if (paragraph.HasBlankLineAfter())
        blank(written++);
    // Leaves at least one line below the thumbnails: with a block of 4 lines and 2 lines of text,
    // 3 blanks bring the total to 5. Without thumbnails, an empty text paragraph still gets one
    // line here.
    if (written <= blockLines) {
        ++blockLines;
        while (written < blockLines)
            blank(written++);
    }
    // The block's size is known only now, after text, spacing and filler lines, so it is stored in
    // a second pass.
    for (int i = 0; i < written; ++i)
        line(first + i).blockLines = written;
    return written;
}

TextLine& ArticleLayout::startLine(int first, int i, int s, int p, int sectionParagraphs)
{
    TextLine& rec = line(first + i);
    rec = TextLine{};
    rec.section = s;
    rec.paragraph = p;
    rec.sectionParagraphs = sectionParagraphs;
    rec.lineInBlock = i;
    return rec;
}

int ArticleLayout::layOutPicture(const CArticleDoc& doc, const CParagraphInfo& paragraph, int first,
                                 int width, int s, int p, int sectionParagraphs)
{
    // More picture paragraphs than pictures found: the surplus ones take no lines.
    if (nextGif_ >= pictures_.count)
        return 0;
    const auto index = static_cast<std::size_t>(nextGif_);
    const std::uint32_t offset = pictures_.offsets[index];
    const std::uint32_t size = pictures_.offsets[index + 1] - offset;
    const auto picture =
        host_ ? host_->pictureSize(doc.GetInlinePictureArea().subspan(offset, size)) : std::nullopt;
    // A picture that does not decode keeps its place, as the error face.
    const PixelSize shown = picture.value_or(PixelSize{kPictureErrorWidth, kPictureErrorHeight});
    // One line more than the whole lines in the height covers the picture, and one more separates
    // it from what follows. The error face, 34 high at a line height of 17, takes 2 + 2 = 4 lines.
    const int n = shown.height / lineHeight_ + 2;
    const int x = shown.width < width ? (width - shown.width) >> 1 : 0;

    // Only the article's first picture sets the lead link.
    if (nextGif_ == 0 && paragraph.HasLink())
        leadPictureRin_ = pictureLinkRin(doc, paragraph);

    for (int i = 0; i < n; ++i) {
        TextLine& rec = startLine(first, i, s, p, sectionParagraphs);
        rec.blockLines = n;
        rec.offset = offset;
        rec.length = i < n - 1 ? size : 0;
        rec.x = x;
        rec.kind = kLinePicture;
    }
    ++nextGif_;
    return n;
}

void ArticleLayout::layOutThumbnails(const CArticleDoc& doc, const CParagraphInfo& paragraph,
                                     int first, int s, int p, int sectionParagraphs,
                                     int& blockLines)
{
    const bool early = paragraph.GetDataVersion() < kCurrentLayoutVersion;
    // Early records name no media items, so each row has one thumbnail, and the slot number itself
    // serves as the media index.
    const int items = early ? 1 : paragraph.GetMediaCount();
    const auto lineKind = paragraphKind(paragraph) == CParagraphInfo::kMediaRowRight
                              ? kLineThumbRight
                              : kLineThumbLeft;
    for (int i = 0; i < items; ++i) {
        if (nextThumb_ >= kMaxThumbnailSlots) {
            note("the article holds more than 200 media thumbnails; the rest are not shown");
            break;
        }
        const int media = early ? nextThumb_ : paragraph.GetIndex() + i;
        Thumb& thumb = thumbs_[static_cast<std::size_t>(nextThumb_)];
        // A slot is tried once; success or failure is remembered until reset(), so a relayout does
        // not ask the host again.
        if (!thumb.made && !thumb.failed) {
            const auto size =
                host_ ? host_->createThumbnail(nextThumb_, doc.GetMediaRin(media)) : std::nullopt;
            if (size && size->width >= 1 && size->height >= 1) {
                thumb.made = true;
                thumb.size = *size;
            } else {
                thumb.failed = true;
            }
        }
        if (thumb.made) {
            // The thumbnails of a row stand below one another: each adds its whole lines plus one,
            // so a height of 60 at 17 per line adds 3 + 1 = 4.
            const int end = blockLines + thumb.size.height / lineHeight_ + 1;
            for (; blockLines < end; ++blockLines) {
                TextLine& rec = startLine(first, blockLines, s, p, sectionParagraphs);
                rec.x = thumb.size.width + 5;
                rec.kind = lineKind;
                // Slots stay below 200, so the number fits in the eight bits of the field.
                rec.thumb = static_cast<std::uint8_t>(nextThumb_);
                rec.media = media;
            }
        }
        // A failed thumbnail takes no lines but uses up its slot, which keeps later slots the same
        // in every layout.
        ++nextThumb_;
    }
}

void ArticleLayout::layOutIcon(const CArticleDoc& doc, const CArticleSection& section,
                               const CParagraphInfo& paragraph, int kind, int first, int& written,
                               const TextLine& base)
{
    const int textPos = paragraph.GetTextPosition();
    const RunPos run = findRun(section, textPos);
    // Puts a blank line between text and an icon. Where the line above has no length, as after a
    // blank line or the last line of a picture, none is added.
    if (first > 0 && line(first - 1).length > 0) {
        TextLine& rec = line(first);
        rec = base;
        rec.offset = static_cast<std::uint32_t>(textPos);
        rec.runIndex = run.index;
        rec.runStart = run.start;
        ++written;
    }
    const int value = paragraph.GetIndex();
    TextLine& rec = line(first + written);
    rec = base;
    rec.lineInBlock = written;
    rec.offset = static_cast<std::uint32_t>(value);
    rec.x = kIconTextX;
    // Paragraph kinds for icons start at 4 and line kinds at 6, so adding 2 maps one to the other;
    // kinds 3 to 5 of a line stay unused.
    rec.kind = static_cast<std::uint8_t>(kind + 2);
    ++written;

    if (rec.kind == kLineTimeFrameIcon) {
        // Stored by icon value, so a later icon with the same value replaces the entry. An icon
        // past the table keeps its line; only its lookup is lost.
        if (value < kMaxTimeFrameIcons)
            timeFrameItems_[static_cast<std::size_t>(value)] = paragraph.GetValue();
        else
            note("a time-frame icon numbered 20 or more cannot be opened");
    } else if (rec.kind == kLineMediaIcon) {
        if (inTextMediaCount_ < kMaxInTextMediaIcons)
            inTextMedia_[static_cast<std::size_t>(inTextMediaCount_++)] = doc.GetMediaRin(value);
        else
            note("the article holds more than 80 media icons; the rest cannot be found by RIN");
    }
}

// Starts at hit 0 on every call and passes the hits that end at or before `pos`, relying on their
// text order. The answer is the hit count when all are passed, and 0 without hits.
int ArticleLayout::walkHits(const CArticleDoc& doc, int s, std::uint32_t pos, int nextLine)
{
    const CHitList* hits = doc.GetHitList();
    if (hits == nullptr || hits->GetCount() == 0)
        return 0;
    const int count = hits->GetCount();
    int i = 0;
    for (; i < count; ++i) {
        const CHitLocation* hit = hits->GetAt(static_cast<std::uint32_t>(i));
        const int section = static_cast<int>(hit->GetParagraph());
        if (section > s)
            break;
        if (section == s && pos < hit->GetStart() + hit->GetLength())
            break;
    }
    // While the first hit is not passed, its line moves on with the text. With a hit from 120 to
    // 125 and lines starting at 60, 118 and 180, it is set at 60 and at 118 but no longer at 180,
    // so the line starting at 118 stays.
    if (i == 0)
        firstHitLine_ = nextLine;
    return i;
}

int ArticleLayout::firstHitOfParagraph(const CArticleDoc& doc, int s, int start, int first)
{
    const int hit = walkHits(doc, s, static_cast<std::uint32_t>(start), first);
    // A lone position marker (a hit of no length) puts the first hit at the paragraph it is in.
    if (const CHitList* hits = doc.GetHitList(); hits && hits->GetCount() == 1) {
        // walkHits() counts a hit of no length as passed once the position reaches it, so a marker
        // exactly at a paragraph's start, both at 100 for example, would be missed without the <=
        // here.
        const CHitLocation* only = hits->GetAt(0);
        if (static_cast<int>(only->GetParagraph()) == s && only->GetLength() == 0 &&
            static_cast<std::uint32_t>(start) <= only->GetStart())
            firstHitLine_ = first;
    }
    return hit;
}

ArticleLayout::Indents ArticleLayout::paragraphIndents(const CArticleSection& section,
                                                       const CParagraphInfo& paragraph, int p)
{
    Indents indents;
    // Both indents stay 0 when the paragraph is not marked as indented or the section has no entry
    // for it.
    if (paragraph.IsIndented()) {
        if (const auto indent = section.FindIndent(p)) {
            const int unit = measurer_->indentUnit();
            indents.first = indent->firstLineIndent * unit;
            indents.other = indent->otherLinesIndent * unit;
        }
    }
    return indents;
}

LineFit ArticleLayout::fitParagraphLine(const CArticleSection& section,
                                        const CParagraphInfo& paragraph, int pos, int end,
                                        int available, RunPos run)
{
    const int remaining = end - pos;
    // Never wrapped: the whole rest becomes one line, whatever the width. One space stands for
    // every character, so 80 characters at 8 pixels measure 640.
    if (paragraph.IsFixedPitch()) {
        currentFont_ = kFontFixed;
        return {remaining, remaining * measurer_->textWidth(kFontFixed, " ")};
    }
    return fitTextLine(*measurer_, currentFont_, section, pos, end, available, run);
}

void ArticleLayout::layOutText(const CArticleDoc& doc, const CArticleSection& section,
                               const CParagraphInfo& paragraph, int kind, int s, int p, int first,
                               int width, int& written)
{
    const std::string_view text = section.GetText();
    // Position and length are cut to the section's text, so a record that points past its end
    // yields a shorter or empty paragraph.
    const int start = std::min<int>(paragraph.GetTextPosition(), static_cast<int>(text.size()));
    const int length =
        std::min<int>(paragraph.GetTextLength(), static_cast<int>(text.size()) - start);
    const int end = start + length;
    RunPos run = findRun(section, start);
    int hit = firstHitOfParagraph(doc, s, start, first);
    const Indents indents = paragraphIndents(section, paragraph, p);

    int pos = start;
    int lineNo = 0;
    // Each pass must take at least one character, or the loop would not end.
    while (pos < end) {
        const int i = first + lineNo;
        TextLine& rec = line(i);
        // rec.x still holds the thumbnail's width plus 5 from layOutThumbnails(), or 0 on a new
        // record. Beside a thumbnail 96 wide, the text starts at 101 plus the indent and has that
        // much less room.
        const int x = (lineNo == 0 ? indents.first : indents.other) + rec.x;
        const auto [n, w] = fitParagraphLine(section, paragraph, pos, end, width - x, run);

        // Clearing the record would lose the thumbnail marks, so they are put back afterwards.
        const auto keepKind = rec.kind;
        const auto keepThumb = rec.thumb;
        const int keepMedia = rec.media;
        rec = TextLine{};
        rec.section = s;
        rec.paragraph = p;
        rec.sectionParagraphs = section.GetParagraphCount();
        rec.lineInBlock = lineNo;
        rec.offset = static_cast<std::uint32_t>(pos);
        rec.length = static_cast<std::uint32_t>(n);
        rec.x = x;
        rec.runIndex = run.index;
        rec.runStart = run.start;
        rec.firstHit = hit;
        rec.fixedPitch = paragraph.IsFixedPitch();
        rec.kind = keepKind;
        rec.thumb = keepThumb;
        rec.media = keepMedia;
        if (paragraph.IsCentered() && kind == CParagraphInfo::kText && w < width)
            rec.x = (width - w) >> 1;

        pos += n;
        // Positions only grow, so the search can go on from the current run.
        run = findRun(section, pos, run);
        ++lineNo;
        hit = walkHits(doc, s, static_cast<std::uint32_t>(pos), first + lineNo);
    }
    // Only after wrapping, because the loop above needs the thumbnail's width in x to keep the
    // text clear of it.
    if (kind == CParagraphInfo::kMediaRowRight)
        alignRightThumbnailLines(s, p, first);
    written = lineNo;
}

void ArticleLayout::alignRightThumbnailLines(int s, int p, int first)
{
    // The text beside a thumbnail on the right starts at the left edge.
    for (int i = first; i < static_cast<int>(lines_.size()) && line(i).kind == kLineThumbRight &&
                        line(i).section == s && line(i).paragraph == p;
         ++i)
        line(i).x = 0;
}

} // namespace qm
