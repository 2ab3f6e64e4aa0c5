/*
 * Looks through a whole encyclopedia for references that lead nowhere, names used twice and lists
 * over their limits, and returns what it finds as text instead of throwing. Articles and pictures
 * must all be present first, because a link may lead to an item read from a later file; the reader
 * calls it last for that reason. One checker goes over the articles and then the pictures. Each
 * entry sets the place prefix that its messages carry, and the checks append to one shared list,
 * so a problem does not stop the checks that follow.
 */
#include "builder/ClipMaker.h"
#include "builder/ContentReader.h"
#include "builder/ContentSyntax.h"

#include <algorithm>
#include <set>

namespace qm::content {

using namespace syntax;

namespace {

// The problems of one encyclopedia: links, pictures and lists that name what is not there,
// names used twice and records over their limits.
class ContentChecker {
public:
    explicit ContentChecker(const Encyclopedia& book)
        : book_(book)
    {
    }

    void checkArticle(std::uint32_t number, const Article& a)
    {
        // Set before the checks run, since problem() puts it in front of each message; a check run
        // earlier would name the previous entry.
        where_ = a.sourceFile + ": article " + articleCode(number) + ": ";
        checkSections(a);
        checkTables(a);
        checkLists(a);
        // One message covers these five limits. A count equal to its limit is allowed.
        if (a.sections.size() > kMaxSections || a.tables.size() > kMaxTables ||
            a.timelines.size() > kMaxTimelines || a.media.size() > kMaxMedia ||
            a.related.size() > kMaxRelated)
            problem("more sections, tables, timelines, media or related entries than a record "
                    "holds");
    }

    void checkPicture(const std::string& code, const Picture& pic)
    {
        where_ = pic.sourceFile + ": " + code + ": ";
        if (pic.article && !hasArticle(pic.article))
            problem("related article " + articleCode(pic.article) + " is missing");
        for (const HotSpot& h : pic.hotSpots) {
            // Spots of the other kinds may leave `target` empty, which hasItem would report as
            // missing.
            if (h.kind == HotSpot::Kind::Link && !hasItem(h.target))
                problem("hot spot leads to missing " + h.target);
        }
        for (const auto* list : {&pic.group, &pic.overlays}) {
            for (const ListMember& m : *list) {
                if (!hasItem(m.code))
                    problem(std::string(list == &pic.group ? "group" : "overlay list") +
                            " names missing " + m.code);
            }
        }
        if (!pic.clip.scene.empty() && !builder::isKnownScene(pic.clip.scene))
            problem("unknown scene " + pic.clip.scene);
        // Looks among the pictures alone, so an article's code does not pass here as it would
        // through hasItem.
        if (!pic.zoomOut.empty() && !book_.pictures.count(pic.zoomOut))
            problem("zooms out to missing " + pic.zoomOut);
    }

    std::vector<std::string> problems;

private:
    void problem(const std::string& what) { problems.push_back(where_ + what); }
    bool hasArticle(std::uint32_t n) const { return book_.articles.count(n) > 0; }
    bool hasItem(const std::string& code) const
    {
        // Six digits always mean an article: "000012" asks for article 12, while "pc000012" is
        // looked up as a picture.
        if (auto n = articleNumber(code))
            return hasArticle(*n);
        return book_.pictures.count(code) > 0;
    }

    void checkLinks(const RichText& text)
    {
        for (const Link& l : text.links) {
            const LinkTarget& t = l.target;
            // A time frame link carries a year and no article; its article number 0 would be
            // reported as missing.
            if (t.kind == LinkTarget::Kind::TimeFrame)
                continue;
            auto target = book_.articles.find(t.article);
            if (target == book_.articles.end()) {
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
    }

    void checkSections(const Article& a)
    {
        std::set<std::string> sectionNames;
        for (const Section& s : a.sections) {
            // Unnamed sections are passed over, as several may have the empty name.
            if (!s.name.empty() && !sectionNames.insert(s.name).second)
                problem("section name \"" + s.name + "\" used twice");
            for (const Paragraph& p : s.paragraphs) {
                checkLinks(p.body);
                // Checked here because the parser keeps inline pictures off the article's media
                // list; the codes of media rows and icons are on that list and go through
                // checkLists. An inline picture must hold its one code, or media[0] reads past the
                // end.
                if (p.kind == Paragraph::Kind::InlinePicture && !hasItem(p.media[0]))
                    problem("missing inline picture " + p.media[0]);
            }
        }
    }

    void checkTables(const Article& a)
    {
        for (const Table& t : a.tables) {
            std::set<char> used, noted;
            for (const TableRow& row : t.rows) {
                // Relies on a note row's first cell holding its mark; the parser lets only a
                // one-character mark through.
                if (row.kind == TableRow::Kind::Note)
                    noted.insert(row.cells[0].body.text[0]);
                for (const TableCell& c : row.cells) {
                    checkLinks(c.body);
                    used.insert(c.marks.begin(), c.marks.end());
                }
            }
            // Compared after the last row, so a note may stand above or below the cells that use
            // it. A note that no cell refers to is accepted.
            for (char m : used) {
                if (!noted.count(m))
                    problem("table " + t.name + ": footnote mark " + m + " has no note");
            }
        }
    }

    // The media list, the related articles and the timelines.
    void checkLists(const Article& a)
    {
        for (const std::string& code : a.media) {
            if (!book_.pictures.count(code))
                problem("media list names missing picture " + code);
        }
        for (const Related& r : a.related) {
            if (!r.heading && !hasArticle(r.article))
                problem("related article " + articleCode(r.article) + " is missing");
        }
        for (const Timeline& t : a.timelines) {
            // The set is kept from article to article, so a code shared by two articles is found
            // as well as one repeated within an article.
            if (!timelineCodes_.insert(t.code).second)
                problem("timeline " + t.code + " used twice");
        }
    }

    const Encyclopedia& book_;
    std::string where_;
    std::set<std::string> timelineCodes_; ///< of every article so far
};

} // namespace

std::vector<std::string> ContentReader::check(const Encyclopedia& book)
{
    ContentChecker checker(book);
    for (const auto& [number, a] : book.articles)
        checker.checkArticle(number, a);
    for (const auto& [code, pic] : book.pictures)
        checker.checkPicture(code, pic);
    // The list is a member of a local object, so without the move it would be copied.
    return std::move(checker.problems);
}

} // namespace qm::content
