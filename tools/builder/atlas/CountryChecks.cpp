/*
 * Searches a finished encyclopedia for countries that are shown wrongly and words each breach as a
 * line of text; an empty list means the check passed. The four checks are independent, change
 * nothing in the book and can run in any order. The one on facts chooses each country's article
 * afresh with countryArticles and compares, while the others test articles, hot spots and titles
 * directly. Those that look at maps take just the pictures marked as maps of the sample atlas, and
 * tell country maps from detail maps by the number in the code.
 */
#include "builder/atlas/CountryChecks.h"

#include "builder/atlas/CountryArticles.h"
#include "builder/atlas/PlaceLists.h"
#include "builder/atlas/SampleAtlas.h"
#include "builder/generated/CountryNames.h"
#include "builder/generated/PlaceArticles.h"

#include <algorithm>
#include <set>

namespace qm::atlasdata {

namespace {

// The number of the map `code` ("mp000312").
std::uint32_t mapNumber(const std::string& code)
{
    // Skips the two letters, so "mp000312" gives 312; a code with nothing after them gives 0.
    // std::stoul throws when no digits follow, so callers first make sure that the picture is a
    // map of the sample atlas.
    return code.size() > 2 ? std::uint32_t(std::stoul(code.substr(2))) : 0;
}

// The title without its "(kind)".
std::string bareTitle(const std::string& title)
{
    // The last bracket counts, and only when it closes the title: "Congo (African country,
    // Africa)" gives "Congo", while a title with words after its bracket stays whole.
    const std::size_t open = title.rfind(" (");
    return open != std::string::npos && title.ends_with(')') ? title.substr(0, open) : title;
}

bool namesArticle(const std::vector<std::string>& names, const content::Article& article)
{
    // The country's name goes first to namesTheSame because that is the side that may be
    // abbreviated. Topics are compared as they stand, without cutting a kind off.
    const std::string bare = bareTitle(article.title);
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        return namesTheSame(name, bare) ||
               std::any_of(article.topics.begin(), article.topics.end(),
                           [&](const std::string& t) { return namesTheSame(name, t); });
    });
}

// Whether `code` is one of the atlas's detail maps, titled after a city ("Around Washington,
// D.C."), not a country or a continent.
bool isDetailMap(const std::string& code)
{
    return mapNumber(code) >= kFirstDetailMap;
}

} // namespace

QString articleName(std::uint32_t number, const content::Article& article)
{
    // Both values go into one arg call, so a percent sign with a digit in a title is not taken for
    // a place marker.
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromStdString(content::articleCode(number)),
             QString::fromStdString(article.title));
}

QStringList factsFindings(const content::Encyclopedia& book, const generated::CountryKinds& kinds,
                          const generated::ZoneTable& zones)
{
    // One entry per country in the order of zones.countries; `chosen` keeps that order, so a
    // country's position there finds its article below.
    std::vector<std::vector<std::string>> names;
    for (const generated::ZoneCountry& c : zones.countries)
        names.push_back(generated::allCountryNames(c.name));
    // The facts go with the generated tier's article of each country; a hand-written article
    // of it ("Austria") carries none.
    content::Encyclopedia generated;
    for (const auto& [number, article] : book.articles) {
        // The copy keeps the book's article numbers, so what countryArticles chooses can be
        // compared with them and looked up in the book.
        if (article.generated)
            generated.articles.emplace(number, article);
    }
    const std::vector<std::uint32_t> chosen = countryArticles(generated, kinds, names);
    QStringList findings;
    for (const auto& [number, article] : book.articles) {
        const std::string code = generated::countryCodeOf(article);
        if (code.empty())
            continue;
        const auto country =
            std::find_if(zones.countries.begin(), zones.countries.end(),
                         [&](const generated::ZoneCountry& c) { return c.code == code; });
        if (country == zones.countries.end()) {
            findings << QStringLiteral("%1 carries the facts of the unknown country code %2")
                            .arg(articleName(number, article), QString::fromStdString(code));
            continue;
        }
        // 0 when no generated article stands for the country; the finding then says "none".
        const std::uint32_t own = chosen[std::size_t(country - zones.countries.begin())];
        if (own == number)
            continue;
        findings << QStringLiteral("%1 carries the facts of %2 (%3), whose article is %4")
                        .arg(articleName(number, article), QString::fromStdString(country->name),
                             QString::fromStdString(code),
                             own ? articleName(own, book.articles.at(own))
                                 : QStringLiteral("none"));
    }
    return findings;
}

QStringList stubFindings(const content::Encyclopedia& book,
                         const std::vector<ShownCountry>& countries)
{
    QStringList findings;
    for (const ShownCountry& country : countries) {
        const auto opened = book.articles.find(country.article);
        // A country whose land opens a map or nothing has article 0 and normally drops out here,
        // as does one that opens a full article.
        if (opened == book.articles.end() ||
            !generated::isCountryStub(opened->first, opened->second))
            continue;
        for (const auto& [number, article] : book.articles) {
            // The name comparison comes last, after the cheaper tests. It fails for a country
            // without names, so front() below is reached only when there is one. Each fuller
            // article gives its own finding, so one country can appear more than once.
            if (number != opened->first && article.category == "GEO" &&
                !generated::isCountryStub(number, article) && !generated::tellsOfThePast(article) &&
                namesArticle(country.names, article))
                findings << QStringLiteral("%1's land opens the stub %2 though %3 exists")
                                .arg(QString::fromStdString(country.names.front()),
                                     articleName(opened->first, opened->second),
                                     articleName(number, article));
        }
    }
    return findings;
}

QStringList formerStateFindings(const content::Encyclopedia& book)
{
    QStringList findings;
    // False for a number that the book lacks, which is why the findings below can use at() on a
    // number that passed this test.
    const auto former = [&](std::uint32_t number) {
        const auto it = book.articles.find(number);
        return it != book.articles.end() && generated::tellsOfAFormerState(it->second);
    };
    for (const auto& [number, article] : book.articles) {
        if (const std::string code = generated::countryCodeOf(article);
            !code.empty() && former(number))
            findings << QStringLiteral("%1 tells of a former state yet carries the facts of %2")
                            .arg(articleName(number, article), QString::fromStdString(code));
    }
    for (const auto& [code, map] : book.pictures) {
        if (!map.map || map.sourceFile != "sample atlas")
            continue;
        const std::uint32_t n = mapNumber(code);
        // The range leaves out maps numbered below the country maps and the detail maps from
        // kFirstDetailMap on; their tied article is not tested, but their hot spots still are.
        if (n >= kFirstCountryMap && n < kFirstDetailMap && former(map.article))
            findings << QStringLiteral("the map %1 of %2 is tied to %3, a former state")
                            .arg(QString::fromStdString(code), QString::fromStdString(map.title),
                                 articleName(map.article, book.articles.at(map.article)));
        // Several hot spots of one map may open the same article, such as a country's land and its
        // name; the set reports that article once per map.
        std::set<std::uint32_t> opened;
        for (const content::HotSpot& h : map.hotSpots) {
            const auto target = content::articleNumber(h.target);
            // Takes links that are not listed and whose target is an article number; `target` must
            // be tested before it is dereferenced.
            if (h.kind == content::HotSpot::Kind::Link && !h.listed && target && former(*target))
                opened.insert(*target);
        }
        for (const std::uint32_t target : opened)
            findings << QStringLiteral("a country's land or name on the map %1 opens %2, a former "
                                       "state")
                            .arg(QString::fromStdString(code),
                                 articleName(target, book.articles.at(target)));
    }
    return findings;
}

QStringList shortNameFindings(const content::Encyclopedia& book)
{
    QStringList findings;
    for (const builder::PlaceRow& row : builder::collectPlaceRows(book)) {
        const content::Picture& map = book.pictures.at(row.mapCode);
        // A row counts as a country when it covers exactly one hot spot and that is a Mark. The
        // bound is tested before the hot spot is read, so a row that starts past the end is passed
        // over.
        const bool country =
            row.count == 1 && std::size_t(row.start) < map.hotSpots.size() &&
            map.hotSpots[std::size_t(row.start)].kind == content::HotSpot::Kind::Mark;
        if (country && generated::shortenedCountryName(row.name))
            findings << QStringLiteral("the Map Search row of %1 names the country \"%2\" in short")
                            .arg(QString::fromStdString(row.mapCode),
                                 QString::fromStdString(row.name));
    }
    for (const auto& [code, map] : book.pictures) {
        if (map.map && map.sourceFile == "sample atlas" && !isDetailMap(code) &&
            generated::shortenedCountryName(map.title))
            findings << QStringLiteral("the map %1 is titled \"%2\", a shortened name")
                            .arg(QString::fromStdString(code), QString::fromStdString(map.title));
    }
    for (const auto& [number, article] : book.articles) {
        // Articles without a country code are not judged. The kind is cut off first, so that the
        // name alone is tested and not the words in brackets.
        if (!generated::countryCodeOf(article).empty() &&
            generated::shortenedCountryName(bareTitle(article.title)))
            findings << QStringLiteral("%1 is a country's article titled with a shortened name")
                            .arg(articleName(number, article));
    }
    return findings;
}

} // namespace qm::atlasdata
