#include "builder/FittingScaleCorpus.h"

#include "builder/SearchFiles.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace qm::builder {
namespace {

struct Fit {
    std::size_t articles = 0; ///< in the whole encyclopedia
    std::size_t fitting = 0;
};

// How many articles of `content` with `scale` synthetic ones would fit the search files,
// counted in number order while the synthetic articles are made one at a time and let go, so
// that a corpus that does not fit is never held whole. Nothing when an article of `content`
// takes a synthetic article's number.
std::optional<Fit> countFit(const content::Encyclopedia& content, const ScaleOptions& scale)
{
    const auto synthetic = content.articles.lower_bound(kFirstSyntheticArticle);
    const auto above = content.articles.lower_bound(
        kFirstSyntheticArticle + static_cast<std::uint32_t>(std::max(scale.articles, 0)));
    if (synthetic != above)
        return std::nullopt;
    content::Encyclopedia pictures;
    pictures.pictures = content.pictures;
    std::optional<SearchFileRoomCounter> counter;
    Fit fit{content.articles.size(), 0};
    makeScaleCorpus(pictures, scale, [&](content::Article&& article) {
        if (!counter) {
            // Every picture is made before the first article.
            counter.emplace(pictures.pictures);
            for (auto it = content.articles.begin(); it != synthetic; ++it)
                counter->add(it->second);
        }
        counter->add(article);
        ++fit.articles;
    });
    if (!counter)
        return Fit{fit.articles, searchFileRoom(content).articles};
    // The articles numbered above the synthetic ones (the contributors pages).
    for (auto it = above; it != content.articles.end(); ++it)
        counter->add(it->second);
    fit.fitting = counter->room().articles;
    return fit;
}

} // namespace

content::Encyclopedia withFittingScaleCorpus(content::Encyclopedia content, ScaleOptions scale,
                                             int& made)
{
    // The synthetic articles' titles and pictures change with their count: fewer are tried
    // until they fit.
    auto fewer = [&scale](std::size_t articles, std::size_t fitting) {
        scale.articles -= std::max(1, int(articles - fitting));
        if (scale.articles <= 0)
            throw std::runtime_error("the search files have no room for synthetic articles");
    };
    // The first try at the count asked for is counted without holding the corpus; most large
    // counts do not fit, and that corpus would be the largest.
    if (const auto fit = countFit(content, scale)) {
        if (fit->fitting == fit->articles) {
            addScaleCorpus(content, scale);
            made = scale.articles;
            return content;
        }
        fewer(fit->articles, fit->fitting);
    }
    for (;;) {
        content::Encyclopedia book = content;
        addScaleCorpus(book, scale);
        const std::size_t fit = searchFileRoom(book).articles;
        if (fit == book.articles.size()) {
            made = scale.articles;
            return book;
        }
        fewer(book.articles.size(), fit);
    }
}

} // namespace qm::builder
