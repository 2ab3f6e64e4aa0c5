#include "builder/FittingScaleCorpus.h"

#include "builder/SearchFiles.h"

#include <algorithm>
#include <stdexcept>

namespace qm::builder {

content::Encyclopedia withFittingScaleCorpus(content::Encyclopedia content, ScaleOptions scale,
                                             int& made)
{
    for (;;) {
        content::Encyclopedia book = content;
        addScaleCorpus(book, scale);
        const std::size_t fit = searchFileRoom(book).articles;
        if (fit == book.articles.size()) {
            made = scale.articles;
            return book;
        }
        // The synthetic articles' titles and pictures change with their count: try again.
        scale.articles -= std::max(1, int(book.articles.size() - fit));
        if (scale.articles <= 0)
            throw std::runtime_error("the search files have no room for synthetic articles");
    }
}

} // namespace qm::builder
