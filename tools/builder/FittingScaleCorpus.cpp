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
// counted while the synthetic articles are made one at a time and let go, so that a corpus that
// does not fit is never held whole. Nothing when the synthetic articles' numbers would not all
// follow the others'.
std::optional<Fit> countFit(const content::Encyclopedia& content, const ScaleOptions& scale)
{
    if (!content.articles.empty() && content.articles.rbegin()->first >= kFirstSyntheticArticle)
        return std::nullopt;
    content::Encyclopedia pictures;
    pictures.pictures = content.pictures;
    std::optional<SearchFileRoomCounter> counter;
    Fit fit{content.articles.size(), 0};
    makeScaleCorpus(pictures, scale, [&](content::Article&& article) {
        if (!counter) {
            // Every picture is made before the first article.
            counter.emplace(pictures.pictures);
            for (const auto& [number, a] : content.articles)
                counter->add(a);
        }
        counter->add(article);
        ++fit.articles;
    });
    fit.fitting = counter ? counter->room().articles : searchFileRoom(content).articles;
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
