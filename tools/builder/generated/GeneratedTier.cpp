/*
 * Builds short articles from public data and merges them into the hand-written encyclopedia. Each
 * group of sources is read in its own try block into a shared collection of drafts keyed by
 * article number, so an unreadable source costs only its own articles and a line in the report.
 * The drafts then get present-day names, titles, relations and links, in that order, and move into
 * the book last. Until that move the book holds only the articles it came with, which the steps
 * before it rely on when they compare titles.
 */
#include "builder/generated/GeneratedTier.h"

#include "builder/generated/DataText.h"
#include "builder/generated/Elements.h"
#include "builder/generated/PlaceArticles.h"
#include "builder/generated/PresentDayNames.h"
#include "builder/generated/TitleLinker.h"
#include "builder/generated/WordNetArticles.h"

#include <QDir>
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <stdexcept>

namespace qm::generated {
namespace {

using namespace content;

// The hand-written articles' numbers by lower-case title.
std::map<std::string, std::uint32_t> numbersByTitle(const Encyclopedia& book)
{
    // emplace keeps the first entry, so of two articles with the same title the one with the lower
    // number is found.
    std::map<std::string, std::uint32_t> numbers;
    for (const auto& [number, a] : book.articles)
        numbers.emplace(lowerCase(a.title), number);
    return numbers;
}

// Must run before the generated articles are in the book, because it links an element's name to
// the article of that title in `book`.
Draft elementsDraft(const std::vector<Element>& elements, const Encyclopedia& book)
{
    const auto handWritten = numbersByTitle(book);
    Draft d;
    Article& a = d.article;
    a.number = kElementsArticle;
    a.category = "PHY";
    a.sourceFile = "elements";
    d.base = "Chemical elements";
    d.qualifier = "table";
    // These names serve twice: as topics of the article and as words that linkWords can turn into
    // links to it.
    d.names = {"element", "elements", "periodic table"};
    a.topics = d.names;
    Section s;
    s.paragraphs.push_back(textParagraph(boldLead(
        "Chemical elements",
        ": the " + std::to_string(elements.size()) +
            " elements in the order of their atomic numbers, each with its chemical symbol and "
            "its atomic weight.")));
    Paragraph icon;
    icon.kind = Paragraph::Kind::TableIcon;
    // The same name as that of the table filled below; the two have to change together.
    icon.table = "elements";
    s.paragraphs.push_back(std::move(icon));
    a.sections.push_back(std::move(s));

    Table t;
    t.name = "elements";
    t.title = "The chemical elements";
    TableCell number = tableCell("Number");
    number.numeric = true;
    TableCell weight = tableCell("Atomic weight");
    weight.numeric = true;
    t.rows.push_back(tableRow(TableRow::Kind::Heading,
                              {number, tableCell("Symbol"), tableCell("Element"), weight}));
    for (const Element& e : elements) {
        // Titles are compared in lower case. An element without an article of its own gets target
        // 0, and a missing weight is shown as "-".
        const auto article = handWritten.find(lowerCase(e.name));
        t.rows.push_back(
            tableRow(TableRow::Kind::Body,
                     {tableCell(std::to_string(e.number)), tableCell(e.symbol),
                      tableCell(e.name, article == handWritten.end() ? 0 : article->second),
                      tableCell(e.weight.empty() ? "-" : e.weight)}));
    }
    a.tables.push_back(std::move(t));
    return d;
}

Draft sourcesDraft(const std::vector<std::string>& wordNetNotice)
{
    Draft d;
    Article& a = d.article;
    a.number = kSourcesArticle;
    a.category = "SOC";
    a.sourceFile = "sources";
    d.base = "About the generated articles";
    Section s;
    s.paragraphs.push_back(textParagraph(plainText(
        "Beside the articles written for this encyclopedia stand thousands of short articles "
        "made from public data when the discs are built: people, places, events and works from "
        "the named entries of the WordNet lexical database; countries and cities with their "
        "coordinates from the tables of the time-zone database, which also gives each "
        "country's standard times; the countries' capitals from the maps of countries of the "
        "KGeography learning aid, placed where Natural Earth or the time-zone tables put those "
        "cities; and the chemical elements from the elements database of the dictionary server "
        "project.")));
    a.sections.push_back(std::move(s));
    // The notice is empty when WordNet could not be read; the licence section is then left out.
    if (!wordNetNotice.empty()) {
        Section notice;
        notice.title = "WordNet licence";
        notice.level = 1;
        for (const std::string& paragraph : wordNetNotice)
            notice.paragraphs.push_back(textParagraph(plainText(paragraph)));
        a.sections.push_back(std::move(notice));
    }
    return d;
}

// Gives every draft its title: one that another article also wants is told apart by its
// qualifier, then by what it lies in or its first year, and by a number when even that is taken.
void settleTitles(Drafts& drafts, const Encyclopedia& book)
{
    // Counts every wish before any title is given, so that a draft knows of rivals that come after
    // it. A base name wanted once is used bare.
    std::map<std::string, int> wanted; // lower-case title: how many want it
    for (const auto& [number, a] : book.articles)
        ++wanted[lowerCase(a.title)];
    for (const auto& [number, d] : drafts)
        ++wanted[lowerCase(d.base)];
    std::set<std::string> taken;
    for (const auto& [number, a] : book.articles)
        taken.insert(lowerCase(a.title));
    for (auto& [number, d] : drafts) {
        std::string title = d.base;
        if (wanted[lowerCase(title)] > 1) {
            // Without a qualifier the title is still the bare name here, and the first such draft
            // may keep it if no article has taken it.
            if (!d.qualifier.empty())
                title += " (" + d.qualifier + ")";
            // Each distinction replaces the one before it. With the qualifier "city" and the
            // distinctions "Australia" and "1835", "Victoria (city)" is tried first, then
            // "Victoria (city, Australia)", then "Victoria (city, 1835)".
            for (const std::string& distinction : d.distinctions) {
                if (!taken.count(lowerCase(title)))
                    break;
                title = d.base + " (" + (d.qualifier.empty() ? "" : d.qualifier + ", ") +
                        distinction + ")";
            }
            const std::string told = title;
            // Also tests the last title built above, which the loop over the distinctions leaves
            // unchecked. The count starts at 2, so the second holder of a title ends in " 2".
            for (int n = 2; taken.count(lowerCase(title)); ++n)
                title = told + " " + std::to_string(n);
            // Keeps the article listed under the plain name that it had to share.
            d.article.topics.push_back(d.base);
        }
        // Recorded at once, so that later drafts see it; a draft that comes earlier therefore gets
        // the shorter title.
        taken.insert(lowerCase(title));
        d.article.title = title;
        // Every draft must have at least one section by now, since front() on an empty list is
        // undefined.
        d.article.sections.front().title = title;
    }
}

// Links the words of the tier's glosses and descriptions that spell a title or a name of another
// article.
int linkWords(Drafts& drafts, const Encyclopedia& book)
{
    // All titles and names are entered before any text is linked, so an article can link to one
    // that comes after it. The titles must be settled first.
    TitleLinker linker;
    for (const auto& [number, a] : book.articles) {
        linker.add(a.title, number, true, a.title.find(' ') == std::string::npos);
    }
    for (const auto& [number, d] : drafts) {
        linker.add(d.article.title, number, true);
        // When the title was lengthened, the plain base is entered as a further name of the
        // article.
        if (d.article.title != d.base)
            linker.add(d.base, number, false);
        for (const std::string& name : d.names) {
            // Short names ("US", "Al") are too often something else.
            if (name.size() >= 4)
                linker.add(name, number, false);
        }
    }
    // The first paragraph holds the gloss or description; the rest are names and quotations.
    int links = 0;
    for (auto& [number, d] : drafts) {
        // The page about the sources is prose about the data, so none of its words are linked. The
        // second test protects the front() call below.
        if (number == kSourcesArticle || d.article.sections.front().paragraphs.empty())
            continue;
        RichText& text = d.article.sections.front().paragraphs.front().body;
        // Hands the linker the articles this text already points to.
        std::vector<std::uint32_t> linked;
        for (const Link& l : text.links)
            linked.push_back(l.target.article);
        // Only the links added now are counted; those the draft came with are in `before`.
        const std::size_t before = text.links.size();
        linker.link(text, number, linked);
        links += static_cast<int>(text.links.size() - before);
    }
    return links;
}

// A generated article whose wanted title is a hand-written one's relates to it. A person's,
// whose full name names the same person, also lends that article its other names as topics:
// the hand-written article, numbered first, then heads each such heading, where the short
// generated one would otherwise stand alone and come first ("Einstein" before "Einstein,
// Albert").
void relateToHandWritten(Drafts& drafts, Encyclopedia& book)
{
    // Can be built once, because the loop changes only the topics of the hand-written articles and
    // never their titles.
    const auto handWritten = numbersByTitle(book);
    for (auto& [number, d] : drafts) {
        const auto same = handWritten.find(lowerCase(d.base));
        if (same == handWritten.end())
            continue;
        // Compares the base and not the settled title, which already differs from the hand-written
        // one. The relation goes to the front, ahead of those the draft already has.
        d.article.related.insert(d.article.related.begin(), {false, false, {}, same->second});
        if (!d.person)
            continue;
        Article& main = book.articles.at(same->second);
        for (const std::string& name : d.names) {
            const auto sameName = [&](const std::string& t) {
                return lowerCase(t) == lowerCase(name);
            };
            // Titles and topics are compared regardless of case. As each name is added before the
            // next is tested, a name that `names` holds twice is added once.
            if (!sameName(main.title) &&
                std::none_of(main.topics.begin(), main.topics.end(), sameName))
                main.topics.push_back(name);
        }
    }
}

} // namespace

// The checks that throw std::invalid_argument all come before the first change to `book`, so after
// one of them it is as it was.
GeneratedTier addGeneratedTier(Encyclopedia& book, const GeneratedSources& sources)
{
    // Numbers from kFirstGeneratedArticle up are kept for the tier, except the fallback article
    // and the contributors pages. The search starts at that number, so lower ones need no test.
    const bool clash = std::any_of(book.articles.lower_bound(kFirstGeneratedArticle),
                                   book.articles.end(), [](const auto& entry) {
                                       return entry.first != kFallbackArticle &&
                                              (entry.first < kFirstContributorsPage ||
                                               entry.first > kLastContributorsPage);
                                   });
    if (clash)
        throw std::invalid_argument("hand-written articles must be numbered below " +
                                    articleCode(kFirstGeneratedArticle) + " (or be the fallback " +
                                    articleCode(kFallbackArticle) + " or a contributors page " +
                                    articleCode(kFirstContributorsPage) + " to " +
                                    articleCode(kLastContributorsPage) + ")");
    GeneratedTier tier;
    Drafts drafts;
    // Turns a failed source into a line of the report, and the build goes on without it.
    auto missing = [&tier](const QString& what, const std::exception& e) {
        tier.report
            << QStringLiteral("%1 left out: %2").arg(what, QString::fromStdString(e.what()));
    };

    std::vector<std::string> notice;
    try {
        const WordNetNouns nouns = WordNetNouns::read(sources.wordNet);
        // Entries take consecutive numbers, so the last one used is the first plus the count minus
        // one: from 100 to 199 there is room for 100 entries, and 101 would throw.
        // std::invalid_argument is not a std::runtime_error, so the handler below lets it through
        // and it ends the build instead of leaving WordNet out.
        if (kFirstWordNetArticle + nouns.named().size() > kLastGeneratedArticle + 1)
            throw std::invalid_argument("too many WordNet entries for the generated numbers");
        addWordNetDrafts(nouns, kFirstWordNetArticle, drafts);
        tier.counts.wordNet = static_cast<int>(nouns.named().size());
        notice = nouns.notice();
    } catch (const std::runtime_error& e) {
        missing(QStringLiteral("articles from WordNet"), e);
    }
    // Declared outside the try block because presentDayNames needs it afterwards; it stays empty
    // when the tables cannot be read.
    ZoneTable zones;
    try {
        zones = ZoneTable::read(sources.zoneInfo);
        // Countries are numbered from kFirstCountryArticle up to the first city, and cities up to
        // the first WordNet entry. Each distance is therefore the largest number of entries that
        // fits, and one more would run into the next block.
        if (zones.countries.size() > kFirstCityArticle - kFirstCountryArticle ||
            zones.cities.size() > kFirstWordNetArticle - kFirstCityArticle)
            throw std::invalid_argument("too many zones for the generated numbers");
        addPlaceDrafts(zones, sources.capitals, drafts, tier.counts);
    } catch (const std::runtime_error& e) {
        missing(QStringLiteral("countries and cities"), e);
    }
    // Once the places are known: a former state gives way to the one a place lies in.
    presentDayNames(drafts, zones);
    try {
        const std::vector<Element> elements = readElements(sources.elements);
        // A readable file without a complete element adds no article and no line to the report.
        if (!elements.empty())
            drafts.emplace(kElementsArticle, elementsDraft(elements, book));
    } catch (const std::runtime_error& e) {
        missing(QStringLiteral("the table of chemical elements"), e);
    }
    // With no drafts at all there is nothing for a page about the sources to describe, so the book
    // stays unchanged and the caller gets only the report.
    if (drafts.empty())
        return tier;
    drafts.emplace(kSourcesArticle, sourcesDraft(notice));

    // linkWords reads the final titles, so settleTitles has to come before it.
    settleTitles(drafts, book);
    relateToHandWritten(drafts, book);
    tier.counts.links = linkWords(drafts, book);
    // The counts are taken from each draft before its article is moved into the book, after which
    // its contents must not be read. The number of drafts is unaffected and still gives the total
    // below.
    for (auto& [number, d] : drafts) {
        tier.counts.places += d.article.places.empty() ? 0 : 1;
        tier.counts.dates += static_cast<int>(d.article.dates.size());
        d.article.generated = true;
        book.articles.emplace(number, std::move(d.article));
    }
    tier.counts.total = static_cast<int>(drafts.size());
    tier.report << QStringLiteral("generated tier: %1 articles (%2 from WordNet, %3 countries and "
                                  "%4 cities of their own, %5 capitals, %6 with places, %7 dates, "
                                  "%8 links)")
                       .arg(tier.counts.total)
                       .arg(tier.counts.wordNet)
                       .arg(tier.counts.countries)
                       .arg(tier.counts.cities)
                       .arg(tier.counts.capitals)
                       .arg(tier.counts.places)
                       .arg(tier.counts.dates)
                       .arg(tier.counts.links);
    return tier;
}

} // namespace qm::generated
