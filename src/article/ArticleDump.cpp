/*
 * Turns an open article into a line-by-line text listing. describeArticle writes the header values
 * and counts first, then the number map, sections, tables, media, timeline, links, related entries
 * and pictures, using one helper for each larger part. All of them write to the same stream, and
 * strings go through quoted so that control characters cannot break a line. The document is const
 * here, so table and related entries are read straight from the record: the document's own lookups
 * for them would move its current index.
 */
#include "article/ArticleDump.h"

#include "article/ArticleDoc.h"
#include "platform/Cp1252.h"

#include <sstream>

namespace qm {

namespace {

// Decodes from Windows-1252 and writes UTF-8. Each byte of that code page becomes one QChar, never
// half of a surrogate pair, so converting character by character is enough. Tab, return, line feed
// and NUL appear as visible escapes, which keeps an entry on one line: the bytes A, tab, B print
// as "A\tB".
std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (const QChar c : fromCp1252(text)) {
        if (c == u'\t')
            out += "\\t";
        else if (c == u'\r')
            out += "\\r";
        else if (c == u'\n')
            out += "\\n";
        else if (c == u'\0')
            out += "\\0";
        else
            out += QString(c).toStdString();
    }
    return out + "\"";
}

void list(std::ostream& out, const char* name, const std::optional<CArticleDoc::StringList>& items)
{
    // Nullopt and an empty list both print nothing, so the listing does not tell them apart.
    if (!items || items->empty())
        return;
    for (std::size_t i = 0; i < items->size(); ++i)
        out << name << ' ' << i << ' ' << quoted((*items)[i]) << '\n';
}

void paragraph(std::ostream& out, const CParagraphInfo& p)
{
    out << "  paragraph " << p.GetParagraphIndex() << ':';
    if (p.IsHidden())
        out << " hidden";
    // A paragraph gets one kind word, from the first test that holds, so the order of the tests
    // decides. For a media row, an index of 4 and a count of 3 print as "items 4+3".
    if (p.IsInlinePicture())
        out << " picture";
    else if (p.IsMediaRow())
        out << " media-row form " << p.GetRowForm() << " items " << int(p.GetIndex()) << '+'
            << p.GetMediaCount();
    else if (p.IsIconLine())
        out << " icon kind " << int(p.GetKind()) << " index " << int(p.GetIndex());
    else
        out << " text";
    if (p.IsCentered())
        out << " centred";
    if (p.IsFixedPitch())
        out << " fixed";
    if (p.IsIndented())
        out << " indented";
    // The remaining words appear only for the unusual case; here that is the missing blank line,
    // so the test is negated.
    if (!p.HasBlankLineAfter())
        out << " no-blank";
    if (p.HasLink())
        out << " link";
    if (p.GetValue() != 0)
        out << " value " << p.GetValue();
    out << " at " << p.GetTextPosition() << ' ' << quoted(p.GetText()) << '\n';
}

void section(std::ostream& out, const CArticleSection& s, std::string_view title)
{
    out << "section " << s.GetIndex() << ' ' << quoted(title) << ": " << s.GetParagraphCount()
        << " paragraphs, text " << s.GetText().size() << '\n';
    if (s.GetRunCount() > 0) {
        out << "  runs:";
        for (int k = 0; k < s.GetRunCount(); ++k) {
            // Plain runs are named, others print their style number: a plain run of 12 and then
            // style 3 over 5 gives "plain 12 s3 5".
            const auto run = s.GetStyleRun(k);
            if (run.style == StyleRun::kPlain)
                out << " plain " << run.length;
            else
                out << " s" << run.style << ' ' << run.length;
        }
        out << '\n';
    }
    for (int k = 0; k < s.GetIndentCount(); ++k) {
        const auto indent = s.GetIndentRecord(k);
        // The casts to int make byte-sized fields print as numbers; a stream would write them as
        // characters.
        out << "  indent " << int(indent.firstParagraph) << '-' << int(indent.lastParagraph)
            << " first " << int(indent.firstLineIndent) << " other " << int(indent.otherLinesIndent)
            << '\n';
    }
    for (int j = 0; j < s.GetParagraphCount(); ++j)
        paragraph(out, *s.GetParagraph(j));
}

void tables(std::ostream& out, const CArticleDoc& doc)
{
    const auto* record = doc.GetRecord();
    for (int t = 0; t < doc.GetTableCount(); ++t) {
        // The same t indexes the entries, the blocks and the titles, so the record must hold one
        // of each for every table. The caller has already ruled out a null record.
        const auto& entry = record->tableEntries()[static_cast<std::size_t>(t)];
        const auto& block = record->tableBlocks()[static_cast<std::size_t>(t)];
        // block.text is an offset from the start of the whole record, not from the start of the
        // table block.
        const std::string_view text(reinterpret_cast<const char*>(record->data().data()) +
                                        block.text,
                                    static_cast<std::size_t>(block.textSize));
        // Prints the stored position t beside the entry's own number, so a table whose two values
        // differ can be spotted.
        out << "table " << t << ' ' << quoted(*doc.GetTableTitle(t)) << " number "
            << int(entry.number) << " outline " << int(entry.outlinePosition) << ": links "
            << block.linkCount << ", rows " << block.rowCount << ", cells " << block.cellCount
            << ", pieces " << block.pieceCount << ", text " << quoted(text) << '\n';
    }
}

} // namespace

std::string describeArticle(const CArticleDoc& doc)
{
    std::ostringstream out;
    const auto* record = doc.GetRecord();
    // Everything below dereferences the record and the optional title lists, which are nullopt
    // only without a record, so this test has to come first.
    if (record == nullptr)
        return "no article\n";
    out << "title " << quoted(doc.GetTitle()) << '\n';
    out << "version " << doc.GetDataVersion() << " ("
        << (record->isEarlyLayout() ? "early" : "current") << " layout"
        << (record->hasNumberMap() ? ", number map" : "") << "), revision "
        << doc.GetRevisionStamp() << '\n';
    out << "sections " << doc.GetSectionCount() << ", tables " << doc.GetTableCount()
        << ", media entries " << doc.GetMediaEntryCount() << ", links " << doc.GetLinkCount()
        << ", anchors " << doc.GetAnchorCount() << ", related " << doc.GetRelatedCount()
        << ", related links " << doc.GetRelatedLinkCount() << ", timeline "
        << doc.GetTimelineCount() << ", timeline slot " << doc.GetTimelineOutlineSlot() << '\n';

    if (record->hasNumberMap()) {
        out << "number map:";
        for (int i = 0; i < doc.GetSectionCount(); ++i)
            out << " s" << i << '=' << int(record->numberMap()[static_cast<std::size_t>(i)]);
        // Sections and tables share one map: section i is at position i, table t at
        // kNumberMapTableBase + t.
        for (int t = 0; t < doc.GetTableCount(); ++t)
            out << " t" << t << '='
                << int(record->numberMap()[static_cast<std::size_t>(kNumberMapTableBase + t)]);
        out << '\n';
    }

    const auto titles = doc.GetSectionTitles();
    for (int i = 0; i < doc.GetSectionCount(); ++i)
        section(out, *doc.GetSection(i), (*titles)[static_cast<std::size_t>(i)]);
    tables(out, doc);

    const auto mediaTitles = doc.GetMediaTitles();
    // Runs over the titles, not over GetMediaEntryCount, because the raw entry count can be larger
    // than the number of items.
    for (std::size_t i = 0; i < mediaTitles->size(); ++i) {
        const auto* entry = doc.GetMediaEntry(static_cast<std::uint16_t>(i));
        // Only printable ASCII, from the space up to 126, is shown as it is; a kind of 7 prints as
        // "?".
        out << "media " << i << " rin " << entry->rin << " kind "
            << (entry->kind >= ' ' && entry->kind < 127 ? std::string(1, entry->kind) : "?")
            << " outline " << int(entry->outlinePosition)
            << (entry->isInTextMedia() ? " in-text " : " ") << quoted((*mediaTitles)[i]) << '\n';
    }
    list(out, "timeline", doc.GetTimelineTitles());
    const auto targets = doc.GetLinkTargets();
    for (int i = 0; i < doc.GetLinkCount(); ++i) {
        const auto* link = doc.GetLinkEntry(static_cast<std::uint16_t>(i));
        // The link holds an index into the target list, so the text comes from there and not from
        // position i.
        out << "link " << i << " -> " << quoted((*targets)[static_cast<std::size_t>(link->target)])
            << " anchors";
        // A link's anchors are a consecutive stretch of the anchor table: firstAnchor 4 with
        // anchorCount 2 reads anchors 4 and 5. Each prints as section:start+length, such as
        // 1:120+8.
        for (int a = 0; a < link->anchorCount; ++a) {
            const auto* anchor = doc.GetAnchor(static_cast<std::uint16_t>(link->firstAnchor + a));
            out << ' ' << anchor->section() << ':' << anchor->start() << '+' << anchor->length();
        }
        out << '\n';
    }
    const auto related = doc.GetRelatedTitles();
    for (int i = 0; i < doc.GetRelatedCount(); ++i) {
        const auto& entry = record->relatedEntries()[static_cast<std::size_t>(i)];
        out << "related " << i << (entry.heading ? " heading" : "")
            << (entry.nested ? " nested" : "") << ' '
            << quoted((*related)[static_cast<std::size_t>(i)]) << '\n';
    }
    list(out, "related link", doc.GetRelatedLinks());
    // The layout is tested here because GetExtraStrings does not do it and would yield one string,
    // perhaps empty, for any open record.
    if (record->isEarlyLayout())
        list(out, "extra", doc.GetExtraStrings());
    // Pictures are represented by their sizes alone, so two records whose pictures differ only in
    // content give the same line.
    const auto& pictures = record->inlinePictures();
    out << "inline pictures " << pictures.size() << " in " << doc.GetInlinePictureArea().size()
        << " bytes";
    for (const auto& picture : pictures)
        out << ' ' << picture.size();
    out << '\n';
    return out.str();
}

} // namespace qm
