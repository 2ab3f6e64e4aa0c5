// The text pane's painting: the five passes over each visible text line, pictures, icon lines,
// the link rectangles painting records, and the hit test that walks a line as the passes do.

#include "article/ArticleDoc.h"
#include "article/ArticleSection.h"
#include "article/ui/ArticleTextRange.h"
#include "article/ui/CArticleTextWin.h"
#include "data/reference/HitList.h"
#include "ui/CDib.h"
#include "ui/SelectionColor.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <string>

using namespace qm;

namespace {

// The cream is written a second time in picture(), as 0x00E7FFFF with blue in the high byte (E7 is
// 231), so a change here has to be made there too.
const QColor kCream(255, 255, 231);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);

// Caps the rectangles one page records. Links past the cap are still drawn blue and underlined,
// because the link pass does not look at the rectangles.
constexpr int kMaxLinkRects = 100;

/// The face of an inline picture that does not decode: a framed box saying so.
void drawPictureError(QPainter& p, const QFont& font, int x, int top)
{
    const QRect box(x, top, kPictureErrorWidth, kPictureErrorHeight);
    p.fillRect(box, Qt::white);
    p.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so the frame is
    // drawn one smaller to stay inside the filled box.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.setFont(font);
    p.drawText(box, Qt::AlignCenter, QStringLiteral("GIF Decoder ERROR"));
}

} // namespace

// Spans are half-open: 5 to 8 covers 5, 6 and 7 but not 8.
bool CArticleTextWin::covers(const std::vector<Span>& spans, int pos)
{
    return std::any_of(spans.begin(), spans.end(),
                       [pos](const Span& s) { return s.start <= pos && pos < s.end; });
}

// Gives the nearest start or end beyond pos, or INT_MAX when there is none, so callers take the
// minimum with their own limit. For a span 5 to 8, position 2 gives 5, 5 gives 8 and 8 gives
// INT_MAX. The answer is greater than pos, which keeps drawPass moving forward.
int CArticleTextWin::nextEdge(const std::vector<Span>& spans, int pos)
{
    int edge = INT_MAX;
    for (const Span& s : spans) {
        if (s.start > pos)
            edge = std::min(edge, s.start);
        else if (s.end > pos)
            edge = std::min(edge, s.end);
    }
    return edge;
}

// Paints the rows that fit completely into page_; a partial row at the bottom is left out.
// lineHeight_ must not be zero. Nothing is cleared here: the link rectangles found are added to
// whatever the lists already hold.
void CArticleTextWin::paintPage()
{
    QPainter p(&page_);
    const int count = std::min(layout_.lineCount(), ClientHeight() / lineHeight_);
    std::unique_ptr<CArticleSection> section;
    for (int v = 0; v < count; ++v) {
        const int i = topLine_ + v;
        // Near the end of the article fewer lines remain than rows fit: with 50 lines, topLine_ 45
        // and 20 rows, painting stops after five.
        if (i >= layout_.lineCount())
            break;
        const TextLine& rec = line(i);
        const int y = v * lineHeight_;
        // The section is kept from row to row and fetched again when the index changes, since
        // neighbouring lines mostly share one.
        if (!section || section->GetIndex() != rec.section)
            section = doc_->GetSection(rec.section);
        if (!section)
            continue;
        if (isTextLike(rec.kind)) {
            addLinkRects(p, i, y, *section);
            drawTextLine(p, i, y, *section);
        } else if (rec.kind == kLinePicture) {
            drawPicture(p, i, y);
            // drawPicture paints the whole block at once, so its remaining rows are skipped. With
            // blockLines 6 and lineInBlock 2, v grows by 3 here and by 1 in the loop, passing rows
            // 2 to 5. The max keeps v from moving backwards on a record without block lines.
            v += std::max(0, rec.blockLines - rec.lineInBlock - 1);
        } else {
            DrawIconLine(p, i);
        }
    }
}

// Chooses the font whose widths advance x, which need not be the font that is shown. drawPass and
// CharFromPoint both use it, so a click lands on the character that was painted there.
int CArticleTextWin::measureFont(const TextLine& rec, const CArticleSection& section, int run) const
{
    return rec.fixedPitch ? kFontFixed : runFontAt(section, run);
}

// Measures the whole range in one font, fixed or plain, without looking at the runs. Offsets are
// in the section's text; clamping turns a reversed or out-of-range pair into an empty piece
// instead of letting substr throw.
int CArticleTextWin::widthOf(const TextLine& rec, const CArticleSection& section, int from,
                             int to) const
{
    const std::string_view text = section.GetText();
    from = std::clamp(from, 0, static_cast<int>(text.size()));
    to = std::clamp(to, from, static_cast<int>(text.size()));
    return fonts_.width(
        rec.fixedPitch ? kFontFixed : kFontPlain,
        text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
}

// Records where this line shows parts of links, as pixel rectangles on the page. A link broken
// over two lines gets one rectangle on each, both leading to the same link.
void CArticleTextWin::addLinkRects(QPainter&, int i, int y, const CArticleSection& section)
{
    const TextLine& rec = line(i);
    const int off = static_cast<int>(rec.offset);
    const int end = off + static_cast<int>(rec.length);
    for (std::size_t k = 0; k < links_.size(); ++k) {
        const LinkRecord& link = links_[k];
        if (link.section != rec.section)
            continue;
        const int ls = link.start;
        const int le = link.start + link.length;
        QRect r;
        if (off <= ls && ls <= end) {
            const int left = rec.x + widthOf(rec, section, off, ls);
            const int w = end < le ? widthOf(rec, section, ls, end) : widthOf(rec, section, ls, le);
            r = QRect(QPoint(left, y), QPoint(left + w, y + lineHeight_));
        } else if (ls < off && off < le && le <= end) {
            r = QRect(QPoint(rec.x, y),
                      QPoint(rec.x + widthOf(rec, section, off, le), y + lineHeight_));
        } else {
            continue;
        }
        // The two lists run in parallel: entry n of linkRectLink_ is the index in links_ for
        // rectangle n. They must grow together.
        if (static_cast<int>(linkRects_.size()) < kMaxLinkRects) {
            linkRects_.push_back(r);
            linkRectLink_.push_back(static_cast<int>(k));
        }
    }
}

// The order of the passes decides what is on top. The plain pass draws the whole line, and the
// later ones repaint just their own ranges over it, so the selection covers marks, links and hits.
void CArticleTextWin::drawTextLine(QPainter& p, int i, int y, const CArticleSection& section)
{
    // The text line directly after an icon line is not drawn, even when it has characters.
    if (i > 0 && isIconLine(line(i - 1).kind))
        return;
    if (line(i).length == 0)
        return;
    drawPass(p, Pass::Plain, i, y, section);
    drawPass(p, Pass::Links, i, y, section);
    drawPass(p, Pass::Highlights, i, y, section);
    if (highlighting_)
        drawPass(p, Pass::HighlighterDrag, i, y, section);
    if (selectionShown_)
        drawPass(p, Pass::Selection, i, y, section);
}

// Gathers the ranges one pass applies to, as offsets in the section's text, and returns them
// sorted, not empty and not touching one another. drawPass also calls it for hits and links when
// another pass must keep their look.
std::vector<CArticleTextWin::Span> CArticleTextWin::passSpans(Pass pass, const TextLine& rec,
                                                              int lineEnd) const
{
    std::vector<Span> spans;
    const int s = rec.section;
    // Anchor and focus may come in either order. The end offset is the last character included,
    // hence the + 1, and sections in between are covered whole. A selection from section 2, offset
    // 10, to section 4, offset 5, gives 10 to INT_MAX, 0 to INT_MAX and 0 to 6.
    auto addRange = [&](const TextPos& anchor, const TextPos& focus) {
        if (!anchor.isSet() || !focus.isSet())
            return;
        const TextRange r = normalise(anchor, focus);
        if (s < r.startSection || s > r.endSection)
            return;
        spans.push_back({s == r.startSection ? r.startOffset : 0,
                         s == r.endSection ? r.endOffset + 1 : INT_MAX});
    };
    switch (pass) {
    case Pass::Plain:
        if (const CHitList* hits = doc_->GetHitList()) {
            // The walk starts at the line's first hit and ends at the first one of another
            // section, so it relies on the hits of a section standing together in the list.
            for (int h = rec.firstHit; h < hits->GetCount(); ++h) {
                const CHitLocation* hit = hits->GetAt(static_cast<std::uint32_t>(h));
                if (static_cast<int>(hit->GetParagraph()) != s)
                    break;
                spans.push_back({static_cast<int>(hit->GetStart()),
                                 static_cast<int>(hit->GetStart() + hit->GetLength())});
            }
        }
        break;
    case Pass::Links:
        for (const LinkRecord& link : links_) {
            // Time frame links do not get the link look, although addLinkRects records rectangles
            // for them as well.
            if (link.section == s && !link.isTimeFrame)
                spans.push_back({link.start, link.start + link.length});
        }
        break;
    case Pass::Highlights:
        for (const CStoredHilite& mark : marks_) {
            // The stored length is one less than the number of characters: start 5 and length 3
            // give the span 5 to 9, four characters.
            if (mark.section == s)
                spans.push_back({mark.start, mark.start + mark.length + 1});
        }
        break;
    case Pass::HighlighterDrag:
        addRange(hlAnchor_, hlFocus_);
        break;
    case Pass::Selection:
        addRange(selAnchor_, selFocus_);
        break;
    }
    // These passes paint a ground or a selection, so they end at the limit passed in, which
    // drawPass sets before the trailing line break. Plain and link spans may run on, as drawPass
    // cuts its chunks at the line's end anyway.
    if (pass != Pass::Plain && pass != Pass::Links) {
        for (Span& span : spans)
            span.end = std::min(span.end, lineEnd);
    }
    // Clipping leaves spans that start beyond the line with an end at or before their start; they
    // go here.
    std::erase_if(spans, [](const Span& span) { return span.end <= span.start; });
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.start < b.start; });
    // Overlapping ranges are one range.
    std::vector<Span> merged;
    for (const Span& span : spans) {
        // Needs the sort above. Touching spans join too, since the end is exclusive: 3 to 7 and 7
        // to 9 become 3 to 9. The max keeps the longer end when one span lies inside another.
        if (!merged.empty() && span.start <= merged.back().end)
            merged.back().end = std::max(merged.back().end, span.end);
        else
            merged.push_back(span);
    }
    return merged;
}

// Walks the line run by run and cuts each run where a span begins or ends, so that every chunk has
// one font and one look. All passes step through the same text with the same widths, which is what
// makes a later pass land exactly on the characters below it.
void CArticleTextWin::drawPass(QPainter& p, Pass pass, int i, int y, const CArticleSection& section)
{
    const TextLine& rec = line(i);
    const std::string_view text = section.GetText();
    // Both ends are held within the text, so a record pointing past it gives an empty line and
    // nothing is drawn.
    const int lineStart = static_cast<int>(std::min<std::size_t>(rec.offset, text.size()));
    const int lineEnd =
        static_cast<int>(std::min<std::size_t>(rec.offset + rec.length, text.size()));
    int bareEnd = lineEnd; // without the trailing carriage returns and line feeds
    // For "abc" with a carriage return and a line feed at offset 10, lineEnd is 15 and bareEnd 13.
    while (bareEnd > lineStart && (text[static_cast<std::size_t>(bareEnd - 1)] == '\r' ||
                                   text[static_cast<std::size_t>(bareEnd - 1)] == '\n'))
        --bareEnd;
    const std::vector<Span> spans = passSpans(pass, rec, bareEnd);

    // The ground passes (stored marks and the highlighter drag) keep the text's own look: a
    // search hit stays red and a link blue and underlined on their ground; so does a hit
    // inside a link on the link pass.
    const bool keepsHits =
        pass == Pass::Links || pass == Pass::Highlights || pass == Pass::HighlighterDrag;
    const bool keepsLinks = pass == Pass::Highlights || pass == Pass::HighlighterDrag;
    const std::vector<Span> hits =
        keepsHits ? passSpans(Pass::Plain, rec, bareEnd) : std::vector<Span>{};
    const std::vector<Span> links =
        keepsLinks ? passSpans(Pass::Links, rec, bareEnd) : std::vector<Span>{};

    int x = rec.x;
    int pos = lineStart;
    // The line record carries the run it starts in, so the search need not begin at the section's
    // first run.
    RunPos run{rec.runIndex, rec.runStart};
    while (pos < lineEnd) {
        // The run returned has to contain pos. Otherwise pieceEnd would not lie beyond pos and the
        // outer loop would never end.
        run = findRun(section, pos, run);
        // A fixed-pitch line advances by the fixed font's widths, as it was measured, and shows
        // its plain, bold and italic characters in that font; small, lowered, symbol and
        // mathematics runs keep their own glyphs in the fixed cells.
        const int runFontSlot = measureFont(rec, section, run.index);
        const int ownFont = runFontAt(section, run.index);
        const bool textFace =
            ownFont == kFontPlain || ownFont == kFontBold || ownFont == kFontItalic;
        const int shownFont = rec.fixedPitch && textFace ? kFontFixed : ownFont;
        // The sum is made in 64 bits because a run's start plus its length could overflow an int;
        // the minimum with lineEnd fits again.
        const int pieceEnd = std::min<long long>(lineEnd, static_cast<long long>(run.start) +
                                                              runLengthAt(section, run.index));
        while (pos < pieceEnd) {
            const bool inside = covers(spans, pos);
            int chunkEnd = std::min(pieceEnd, nextEdge(spans, pos));
            ChunkLook look;
            if (inside) {
                // Cuts further at the edges of hits and links. A link 10 to 20 with a hit 14 to 16
                // is drawn on the link pass as 10 to 14, 14 to 16 and 16 to 20, the middle piece
                // in red.
                chunkEnd = std::min({chunkEnd, nextEdge(hits, pos), nextEdge(links, pos)});
                look.hit = covers(hits, pos);
                look.link = covers(links, pos);
            }
            const std::string_view chunk = text.substr(static_cast<std::size_t>(pos),
                                                       static_cast<std::size_t>(chunkEnd - pos));
            // Outside its spans a later pass draws nothing but still advances x by the measured
            // width, or the next chunk would land too far left.
            x += pass == Pass::Plain || inside
                     ? drawChunk(p, pass, inside, look, shownFont, runFontSlot, chunk, x, y)
                     : fonts_.width(runFontSlot, chunk);
            pos = chunkEnd;
        }
    }
}

// Draws one chunk and returns its advance, measured in measureSlot even when another font is
// shown. The pass sets ink, ground and font first; the look flags then override them.
int CArticleTextWin::drawChunk(QPainter& p, Pass pass, bool inside, ChunkLook look, int shownFont,
                               int measureSlot, std::string_view chunk, int x, int y)
{
    const int w = fonts_.width(measureSlot, chunk);
    QColor ink = Qt::black;
    QColor back;
    int font = shownFont;
    switch (pass) {
    case Pass::Plain:
        if (inside) {
            ink = kRed;
            back = kCream;
        }
        break;
    case Pass::Links:
        // No ground is set here, so the cream the plain pass painted under a hit stays visible
        // inside a link.
        ink = kBlue;
        font = kFontLink;
        break;
    case Pass::Highlights:
        back = kYellow;
        break;
    case Pass::HighlighterDrag:
        back = eraseHighlight_ ? kCream : kYellow;
        break;
    case Pass::Selection:
        ink = kBlue;
        back = kSelectionColor;
        break;
    }
    // The link goes first and the hit second: a hit inside a link ends up red but keeps the link
    // font.
    if (look.link) {
        ink = kBlue;
        font = kFontLink;
    }
    if (look.hit)
        ink = kRed;
    const QFontMetrics& m = fonts_.metrics(font);
    // Lowered fonts start a quarter of a line further down, 5 pixels at a line height of 20, and
    // their ground moves with them.
    const int top =
        y + ((font == kFontSmallLowered || font == kFontSmallItalicLowered) ? lineHeight_ / 4 : 0);
    // A default QColor is invalid and stands for no ground.
    if (back.isValid())
        p.fillRect(QRect(x, top, w, m.height()), back);
    p.setFont(fonts_.font(font));
    p.setPen(ink);
    // Character by character at the measured advances, so that every pass puts
    // each character where the layout measured it.
    const QString shown = ArticleFonts::decode(font, chunk);
    std::vector<int> xs(static_cast<std::size_t>(shown.size()));
    int cx = x;
    // Character c of the decoded text takes the width of byte c of the chunk, so decode has to
    // give one character for each byte.
    for (std::size_t c = 0; c < xs.size(); ++c) {
        xs[c] = cx;
        cx += fonts_.width(measureSlot, chunk.substr(c, 1));
    }
    const int plainAscent = fonts_.metrics(kFontPlain).ascent();
    // Raised text hangs on the plain font's ascent less the lift, whatever the height of its own
    // font. Other fonts use their own ascent below top.
    const int baseline =
        isRaisedFont(font) ? y + plainAscent - raisedRunLift(plainAscent) : top + m.ascent();
    fonts_.drawCharacters(p, font, shown, xs, baseline);
    return w;
}

// Turns a pixel position on line i into an offset in that line's section, walking the runs with
// the widths drawPass uses. A line out of range or a section that cannot be had gives 0, which is
// also a valid offset.
int CArticleTextWin::CharFromPoint(int i, int x)
{
    if (!doc_ || i < 0 || i >= layout_.lineCount())
        return 0;
    // An empty line has no character to give, so the line above answers for it, by default with
    // its last character.
    const bool previous = line(i).length == 0 && i != 0;
    if (previous)
        --i;
    const TextLine& rec = line(i);
    const auto section = doc_->GetSection(rec.section);
    if (!section)
        return 0;
    const std::string_view text = section->GetText();
    const int first = static_cast<int>(rec.offset);
    const int last = first + static_cast<int>(rec.length) - 1;
    // The answer if x meets no character: the last one to the right of the text, the first one to
    // the left. For offset 100 and length 5 these are 104 and 100.
    int answer = rec.length == 0 ? first : (previous || x > rec.x ? last : first);

    int left = rec.x;
    int pos = first;
    const int end =
        std::min<int>(first + static_cast<int>(rec.length), static_cast<int>(text.size()));
    RunPos run{rec.runIndex, rec.runStart};
    bool found = false;
    while (pos < end && !found) {
        run = findRun(*section, pos, run);
        const int font = measureFont(rec, *section, run.index);
        const int pieceEnd = std::min<long long>(end, static_cast<long long>(run.start) +
                                                          runLengthAt(*section, run.index));
        const int w = fonts_.width(font, text.substr(static_cast<std::size_t>(pos),
                                                     static_cast<std::size_t>(pieceEnd - pos)));
        if (left < x && x <= left + w) {
            int edge = left;
            for (int c = pos; c < pieceEnd; ++c) {
                edge += fonts_.width(font, text.substr(static_cast<std::size_t>(c), 1));
                // The first character whose right edge lies beyond x is the one hit. With left 10
                // and characters 8 wide, x 20 passes the edge 18 and stops at 26, the second
                // character.
                if (x < edge) {
                    answer = c;
                    break;
                }
            }
            found = true;
        }
        left += w;
        pos = pieceEnd;
    }
    // A point on white space counts as the end of the word before it. The walk may go back past
    // the start of the line and stops at offset 0.
    while (answer > 0 && static_cast<std::size_t>(answer) < text.size() &&
           isWhite(text[static_cast<std::size_t>(answer)]))
        --answer;
    return answer;
}

// Decodes an inline picture once and keeps it in pictures_, which owns it, under its offset. A
// failure is stored as null, so later paints neither decode again nor repeat the message to the
// user.
const CDib* CArticleTextWin::picture(std::uint32_t offset, std::uint32_t length)
{
    if (auto it = pictures_.find(offset); it != pictures_.end())
        return it->second.get();
    const auto area = doc_->GetInlinePictureArea();
    auto dib = std::make_unique<CDib>();
    bool ok = false;
    // Widened before adding: where size_t has 64 bits, the sum of the two 32-bit values cannot
    // wrap and slip past the check.
    if (static_cast<std::size_t>(offset) + length <= area.size()) {
        try {
            ok = dib->ReadGifMemory(area.data() + offset, length) && !dib->isEmpty();
        } catch (const qm::UserException&) {
            ok = false; // already shown to the user
        }
    }
    // A picture of two colours shows the page where it was white.
    if (ok && dib->importantColors() == 2)
        dib->ReplaceColor(0x00FFFFFF, 0x00E7FFFF);
    auto& stored = pictures_[offset];
    stored = ok ? std::move(dib) : nullptr;
    return stored.get();
}

// Works like picture(): an icon that cannot be loaded is remembered as null, and DrawIconLine then
// draws its own button.
const CDib* CArticleTextWin::icon(int id)
{
    if (auto it = icons_.find(id); it != icons_.end())
        return it->second.get();
    std::unique_ptr<CDib> dib;
    try {
        dib = std::make_unique<CDib>(static_cast<unsigned>(id));
    } catch (const qm::ResourceError&) {
        dib.reset();
    }
    return (icons_[id] = std::move(dib)).get();
}

void CArticleTextWin::drawPicture(QPainter& p, int i, int y)
{
    const TextLine& rec = line(i);
    // The block may begin above the pane when its first lines are scrolled off. With y 0, line
    // height 20, lineInBlock 3 and blockLines 8, it runs from -60 to 100 and the painter clips the
    // rest.
    const int top = y - rec.lineInBlock * lineHeight_;
    const int bottom = y + (rec.blockLines - rec.lineInBlock) * lineHeight_;
    p.fillRect(QRect(0, top, ClientWidth(), bottom - top), GetBkColor());
    // The ground is already filled, so a block without picture data stays blank.
    if (rec.length == 0)
        return;
    const CDib* dib = picture(rec.offset, rec.length);
    if (!dib) {
        drawPictureError(p, fonts_.font(kFontPlain), rec.x, top);
        return;
    }
    dib->Draw(p, rec.x, top);
    // The rectangle is set just when the picture is really drawn; this method does not reset it
    // when the picture is scrolled away or fails to decode.
    if (layout_.leadPictureRin() != 0 && rec.paragraph == 0)
        leadPictureRect_ = QRect(rec.x, top, dib->GetWidth(), dib->GetHeight());
}

// Draws the icon and title of a media, table or time frame line and returns the title's width in
// pixels. It works out y from topLine_ itself, so i must be a line index and not a row.
int CArticleTextWin::DrawIconLine(QPainter& p, int i)
{
    const TextLine& rec = line(i);
    const int y = (i - topLine_) * lineHeight_;
    // On icon lines the offset field is no text position but the number the title is looked up by.
    const int value = static_cast<int>(rec.offset);
    std::optional<std::string_view> title;
    int icon = 0;
    switch (rec.kind) {
    case kLineMediaIcon:
        title = doc_->GetMediaTitle(value);
        icon = 237;
        // Only a media line at the very start of the article qualifies: the first paragraph, or
        // the second when the article opens with a picture. The line is kept as a row counted from
        // topLine_.
        if (autoPlayPending_ && rec.section == 0 &&
            (rec.paragraph == 0 || (rec.paragraph == 1 && line(0).kind == kLinePicture)))
            autoPlayLine_ = i - topLine_;
        break;
    case kLineTableIcon:
        title = doc_->GetTableTitle(value);
        icon = 238;
        break;
    case kLineTimeFrameIcon:
        title = doc_->GetTimelineTitle(value);
        icon = 236;
        break;
    default:
        break;
    }
    const QString label = icon != 0 ? ArticleFonts::decode(kFontPlain, title.value_or(""))
                                    : QStringLiteral("BAD ICON PARAGRAPH.");
    if (icon != 0) {
        // The local variable icon hides the method of the same name, hence this->.
        if (const CDib* bitmap = this->icon(icon)) {
            bitmap->Draw(p, 0, y);
        } else {
            // Stand-in until the icon bitmaps are loaded: a framed 26 x 17 button.
            p.setPen(QColor(74, 74, 148));
            p.setBrush(QColor(198, 198, 222));
            p.drawRect(1, y + 1, 23, 14);
            // The painter serves the whole page, and a brush left set would fill the frame
            // drawPictureError draws on a later row.
            p.setBrush(Qt::NoBrush);
        }
    }
    const QFontMetrics& m = fonts_.metrics(kFontPlain);
    p.setFont(fonts_.font(kFontPlain));
    p.setPen(Qt::black);
    // drawText with a point takes the baseline, so the ascent is added to the row's top.
    p.drawText(QPoint(rec.x, y + m.ascent()), label);
    return m.horizontalAdvance(label);
}
