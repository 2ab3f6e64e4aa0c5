#include "builder/ClipMaker.h"
#include "builder/ContentReader.h"
#include "builder/ContentSyntax.h"

#include <algorithm>
#include <set>

namespace qm::content {

using namespace syntax;

std::vector<std::string> ContentReader::check(const Encyclopedia& book)
{
    std::vector<std::string> problems;
    auto hasArticle = [&](std::uint32_t n) { return book.articles.count(n) > 0; };
    auto hasItem = [&](const std::string& code) {
        if (auto n = articleNumber(code))
            return hasArticle(*n);
        return book.pictures.count(code) > 0;
    };
    std::set<std::string> timelineCodes;

    for (const auto& [number, a] : book.articles) {
        const std::string where = a.sourceFile + ": article " + articleCode(number) + ": ";
        auto problem = [&](const std::string& what) { problems.push_back(where + what); };
        auto checkLinks = [&](const RichText& text) {
            for (const Link& l : text.links) {
                const LinkTarget& t = l.target;
                if (t.kind == LinkTarget::Kind::TimeFrame)
                    continue;
                auto target = book.articles.find(t.article);
                if (target == book.articles.end()) {
                    problem("link to missing article " + articleCode(t.article));
                    continue;
                }
                const Article& ta = target->second;
                if (t.kind == LinkTarget::Kind::Section &&
                    std::none_of(ta.sections.begin(), ta.sections.end(),
                                 [&](const Section& s) { return s.name == t.name; }))
                    problem("link to missing section " + articleCode(t.article) + "#" + t.name);
                if (t.kind == LinkTarget::Kind::Table &&
                    std::none_of(ta.tables.begin(), ta.tables.end(),
                                 [&](const Table& tb) { return tb.name == t.name; }))
                    problem("link to missing table " + articleCode(t.article) + "#" + t.name);
                if (t.kind == LinkTarget::Kind::Tables && ta.tables.empty())
                    problem("link to the tables of " + articleCode(t.article) + ", which has none");
            }
        };
        std::set<std::string> sectionNames;
        for (const Section& s : a.sections) {
            if (!s.name.empty() && !sectionNames.insert(s.name).second)
                problem("section name \"" + s.name + "\" used twice");
            for (const Paragraph& p : s.paragraphs) {
                checkLinks(p.body);
                if (p.kind == Paragraph::Kind::InlinePicture && !hasItem(p.media[0]))
                    problem("missing inline picture " + p.media[0]);
            }
        }
        for (const Table& t : a.tables) {
            std::set<char> used, noted;
            for (const TableRow& row : t.rows) {
                if (row.kind == TableRow::Kind::Note)
                    noted.insert(row.cells[0].body.text[0]);
                for (const TableCell& c : row.cells) {
                    checkLinks(c.body);
                    used.insert(c.marks.begin(), c.marks.end());
                }
            }
            for (char m : used) {
                if (!noted.count(m))
                    problem("table " + t.name + ": footnote mark " + m + " has no note");
            }
        }
        for (const std::string& code : a.media) {
            if (!book.pictures.count(code))
                problem("media list names missing picture " + code);
        }
        for (const Related& r : a.related) {
            if (!r.heading && !hasArticle(r.article))
                problem("related article " + articleCode(r.article) + " is missing");
        }
        for (const Timeline& t : a.timelines) {
            if (!timelineCodes.insert(t.code).second)
                problem("timeline " + t.code + " used twice");
        }
        if (a.sections.size() > kMaxSections || a.tables.size() > kMaxTables ||
            a.timelines.size() > kMaxTimelines || a.media.size() > kMaxMedia ||
            a.related.size() > kMaxRelated)
            problem("more sections, tables, timelines, media or related entries than a record "
                    "holds");
    }
    for (const auto& [code, pic] : book.pictures) {
        const std::string where = pic.sourceFile + ": " + code + ": ";
        if (pic.article && !hasArticle(pic.article))
            problems.push_back(where + "related article " + articleCode(pic.article) +
                               " is missing");
        for (const HotSpot& h : pic.hotSpots) {
            if (h.kind == HotSpot::Kind::Link && !hasItem(h.target))
                problems.push_back(where + "hot spot leads to missing " + h.target);
        }
        for (const auto* list : {&pic.group, &pic.overlays}) {
            for (const ListMember& m : *list) {
                if (!hasItem(m.code))
                    problems.push_back(where + (list == &pic.group ? "group" : "overlay list") +
                                       " names missing " + m.code);
            }
        }
        if (!pic.clip.scene.empty() && !builder::isKnownScene(pic.clip.scene))
            problems.push_back(where + "unknown scene " + pic.clip.scene);
        if (!pic.zoomOut.empty() && !book.pictures.count(pic.zoomOut))
            problems.push_back(where + "zooms out to missing " + pic.zoomOut);
    }
    return problems;
}

} // namespace qm::content
