/*
 * Turns an encyclopedia held in memory into the rows of a content database. Articles, with their
 * timelines, are walked first and pictures second; first line and timeline rows go to the writer
 * at once, while browsing items collect in a list. That list is ordered and written only after
 * both walks, because the ordering step takes it whole. The system row and the closing call come
 * last.
 */
#include "builder/ContentRows.h"

#include "builder/ContentSyntax.h"
#include "builder/PackedBody.h"
#include "builder/SentenceEnd.h"
#include "builder/database/ContentDatabaseWriter.h"
#include "data/db/VozeDuvizadOrder.h"
#include "platform/Cp1252.h"

namespace qm::builder {
namespace {

using namespace content;

constexpr std::size_t kMaxTextColumn = 255;

// The cut comes before the conversion: Windows-1252 has one byte per character, so 255 bytes are
// 255 characters and none is split.
QString text(std::string_view cp1252)
{
    return fromCp1252(cp1252.substr(0, kMaxTextColumn));
}

} // namespace

std::string firstSentence(std::string_view s)
{
    // Writing the bound as i + 1 keeps empty text out of the loop, where size() - 1 would wrap. A
    // mark at the very end has no blank after it, so the whole text is returned below.
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if ((s[i] == '.' || s[i] == '!' || s[i] == '?') && s[i + 1] == ' ' &&
            (s[i] != '.' || endsSentence(s, i, wordBefore(s, i))))
            return std::string(s.substr(0, i + 1));
    }
    return std::string(s);
}

// Pads with zeros, so 1903 gives "0001903"; the width is a minimum, and a longer number would not
// be cut.
QString rinCode(std::uint32_t rin)
{
    return QStringLiteral("%1").arg(rin, 7, 10, QLatin1Char('0'));
}

// Stops at the first paragraph of kind Text, even if its text is empty; an article without one
// gives an empty string.
std::string firstLine(const Article& article)
{
    const UnpackedArticle unpacked(article);
    for (const Section& s : unpacked.get().sections) {
        for (const Paragraph& p : s.paragraphs) {
            if (p.kind == Paragraph::Kind::Text)
                return firstSentence(p.body.text).substr(0, kMaxTextColumn);
        }
    }
    return {};
}

void writeContentDatabase(const Encyclopedia& book, const QString& path)
{
    ContentDatabaseWriter db(path);
    std::vector<VozeDuvizadDataRow> items;
    auto item = [&](const std::string& title, std::uint32_t rin, const std::string& category,
                    const char* content, int disc) {
        VozeDuvizadDataRow row;
        row.title = text(title);
        row.rinCode = rinCode(rin);
        row.category = QString::fromStdString(category);
        row.content = QString::fromLatin1(content);
        row.whichCd = QString::number(disc);
        items.push_back(std::move(row));
    };

    for (const auto& [number, a] : book.articles) {
        db.Add(FirstLineRow{rinCode(number), text(firstLine(a))});
        item(a.title, number, a.category, "Artcl", 1);
        for (const Timeline& t : a.timelines) {
            const std::uint32_t rin = rinOf(t.code);
            db.Add(TimelineRow{static_cast<std::int32_t>(rin), text(t.title),
                               static_cast<std::int32_t>(number), text(a.title)});
            item(t.title, rin, a.category, "TimeLine", 1);
        }
    }
    for (const auto& [code, pic] : book.pictures) {
        const std::uint32_t rin = rinOf(code);
        db.Add(FirstLineRow{rinCode(rin), text(firstSentence(pic.caption))});
        // A picture is filed under the subject of its article; a map under geography.
        auto article = book.articles.find(pic.article);
        // A picture whose article is not in the book also falls to "GEO"; testing for end() first
        // keeps the iterator from being dereferenced.
        const std::string category =
            article != book.articles.end() && !pic.map ? article->second.category : "GEO";
        // The clip decides before the map flag and the panorama, so a map with a sound clip is
        // listed as "PicSnd", not "Map".
        if (pic.clip.kind == Clip::Kind::Sound)
            item(pic.title, rin, category, "PicSnd", pic.disc);
        else if (pic.clip.kind == Clip::Kind::Animation)
            item(pic.title, rin, category, "Animt", pic.disc);
        else if (pic.clip.kind == Clip::Kind::Video)
            item(pic.title, rin, category, "Video", pic.disc);
        else if (pic.clip.kind == Clip::Kind::Simulation)
            item(pic.title, rin, category, "Simul", pic.disc);
        else if (pic.clip.kind == Clip::Kind::None)
            item(pic.title, rin, category,
                 pic.map                 ? "Map"
                 : !pic.panorama.empty() ? "VirRel"
                                         : "Pict",
                 pic.disc);
    }
    for (const VozeDuvizadStatsRow& stats : AssignVozeDuvizadOrder(items, kVozeDuvizadOrderSeed))
        db.Add(stats);
    for (const VozeDuvizadDataRow& row : items)
        db.Add(row);
    db.Add(SystemRow{});
    db.Finish();
}

} // namespace qm::builder
