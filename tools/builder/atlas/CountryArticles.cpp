#include "builder/atlas/CountryArticles.h"

#include "atlas/PlaceNames.h"
#include "builder/generated/PlaceArticles.h"
#include "platform/Cp1252.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

namespace qm::atlasdata {

namespace {

struct Word {
    QString key;            ///< letters and digits, accents off, upper case
    bool shortened = false; ///< ends in a full stop: it begins its word
    bool small = false;     ///< begins in lower case ("of", "the")
};
using Name = std::vector<Word>;

Name wordsOf(const std::string& name)
{
    Name words;
    for (const QString& w : qm::fromCp1252(name).split(u' ', Qt::SkipEmptyParts)) {
        QString key = qm::atlas::placeNameKey(w);
        key.removeIf([](QChar c) { return !c.isLetterOrNumber(); });
        if (!key.isEmpty())
            words.push_back({key, w.endsWith(u'.'), w.front().isLower()});
    }
    return words;
}

bool sameName(const Name& name, const Name& full)
{
    const bool abbreviated =
        std::any_of(name.begin(), name.end(), [](const Word& w) { return w.shortened; });
    std::size_t j = 0;
    for (const Word& w : name) {
        const auto fits = [&w](const Word& f) {
            return w.shortened ? f.key.startsWith(w.key) : f.key == w.key;
        };
        for (; j < full.size() && !fits(full[j]); ++j) {
            if (!abbreviated || !full[j].small)
                return false;
        }
        if (j == full.size())
            return false;
        ++j;
    }
    return !name.empty() && j == full.size();
}

// An article's names as a country's names are looked for among them.
struct ArticleNames {
    std::uint32_t number = 0;
    Name title;
    Name base;                ///< the title without "(kind)", when its kind is a country's
    int steps = 0;            ///< from that kind to "country"
    std::vector<Name> others; ///< the names it is also called, when it stands for a country
};

ArticleNames namesOf(std::uint32_t number, const content::Article& article,
                     const CountryKinds& kinds)
{
    ArticleNames names{number, wordsOf(article.title), {}, 0, {}};
    const std::string& title = article.title;
    const std::size_t open = title.rfind(" (");
    std::string kind;
    if (open != std::string::npos && title.ends_with(')')) {
        kind = title.substr(open + 2, title.size() - open - 3);
        kind = kind.substr(0, kind.find(", ")); // "(African country, Africa)"
        if (const auto k = kinds.find(kind); k != kinds.end()) {
            names.base = wordsOf(title.substr(0, open));
            names.steps = k->second;
        }
    }
    const bool country =
        !names.base.empty() ||
        (kind.empty() && std::any_of(article.topics.begin(), article.topics.end(),
                                     [&](const std::string& t) { return kinds.contains(t); }));
    if (country) {
        for (const std::string& topic : article.topics)
            names.others.push_back(wordsOf(topic));
    }
    return names;
}

// How an article is found by a country's names: by title, by title and kind, by another name.
struct Match {
    int way = 0;
    std::size_t name = 0;  ///< which of the country's names
    int steps = 0;         ///< from the article's kind to "country"
    std::size_t words = 0; ///< of the fullest of the article's names found
    std::uint32_t article = 0;
    bool operator<(const Match& o) const
    {
        return std::tie(way, name, steps, article) < std::tie(o.way, o.name, o.steps, o.article);
    }
};

// The best match of `article` by `names`, with the most words of the article's names any of
// them found.
std::optional<Match> match(const ArticleNames& article, const std::vector<Name>& names)
{
    std::optional<Match> best;
    std::size_t words = 0;
    const auto found = [&](int way, std::size_t name, const Name& full) {
        words = std::max(words, full.size());
        const Match m{way, name, article.steps, 0, article.number};
        if (!best || m < *best)
            best = m;
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (sameName(names[i], article.title))
            found(0, i, article.title);
        if (!article.base.empty() && sameName(names[i], article.base))
            found(1, i, article.base);
        for (const Name& other : article.others) {
            if (sameName(names[i], other))
                found(2, i, other);
        }
    }
    if (best)
        best->words = words;
    return best;
}

} // namespace

bool namesTheSame(const std::string& name, const std::string& full)
{
    return sameName(wordsOf(name), wordsOf(full));
}

std::vector<std::uint32_t> countryArticles(const content::Encyclopedia& book,
                                           const CountryKinds& kinds,
                                           const std::vector<std::vector<std::string>>& countries)
{
    std::vector<ArticleNames> articles;
    for (const auto& [number, article] : book.articles) {
        // A state of the past stands for no country of today, whatever it was also called.
        if (!generated::tellsOfAFormerState(article))
            articles.push_back(namesOf(number, article, kinds));
    }
    std::vector<std::vector<Match>> found(countries.size());
    std::map<std::uint32_t, std::size_t> fullest; // by article: the most words a country found
    for (std::size_t c = 0; c < countries.size(); ++c) {
        std::vector<Name> names;
        for (const std::string& name : countries[c])
            names.push_back(wordsOf(name));
        for (const ArticleNames& article : articles) {
            if (const std::optional<Match> m = match(article, names)) {
                found[c].push_back(*m);
                fullest[m->article] = std::max(fullest[m->article], m->words);
            }
        }
    }
    std::vector<std::uint32_t> chosen(countries.size(), 0);
    for (std::size_t c = 0; c < countries.size(); ++c) {
        std::optional<Match> best;
        for (const Match& m : found[c]) {
            if (m.words == fullest.at(m.article) && (!best || m < *best))
                best = m;
        }
        if (best)
            chosen[c] = best->article;
    }
    return chosen;
}

} // namespace qm::atlasdata
