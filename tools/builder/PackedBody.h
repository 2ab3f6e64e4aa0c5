#pragma once

// An article's sections and tables packed into one compressed string, so that a large
// synthetic corpus can be held whole while the discs are written: packed, an article's text
// and its paragraph, run and link structures take about a sixth of their unpacked room.
// Writers that read sections or tables take the article through `UnpackedArticle`, which
// hands back the article itself when nothing is packed.

#include "builder/Content.h"

#include <optional>
#include <string>

namespace qm::builder {

/// Moves `article`'s sections and tables into its `packedBody`, leaving both empty.
void packBody(content::Article& article);

/// An article with its sections and tables in place: the article itself when its body is not
/// packed, otherwise a copy with the body unpacked.
class UnpackedArticle {
public:
    explicit UnpackedArticle(const content::Article& article);
    const content::Article& get() const { return full_ ? *full_ : article_; }

private:
    const content::Article& article_;
    std::optional<content::Article> full_;
};

} // namespace qm::builder
