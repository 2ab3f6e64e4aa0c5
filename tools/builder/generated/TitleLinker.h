#pragma once

// Links words of a text to the articles whose titles (or names) they spell: "Abraham
// Lincoln" in a gloss becomes a link to the article "Abraham Lincoln".

#include "builder/Content.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qm::generated {

class TitleLinker {
public:
    /// Names `article` by `phrase`, matched word for word with the same case; `anyCase` also
    /// matches it in lower case (common nouns such as "iron"). A phrase given for two articles
    /// names neither, unless one of them gave it as its title.
    void add(std::string_view phrase, std::uint32_t article, bool title, bool anyCase = false);

    /// Links the longest phrases in `text`, outside its styled runs and links, that name an
    /// article other than `self`, each article once; `linked` holds the articles linked so far in
    /// the same article.
    void link(content::RichText& text, std::uint32_t self,
              std::vector<std::uint32_t>& linked) const;

private:
    struct Target {
        std::uint32_t article = 0;
        bool title = false;
        bool ambiguous = false;
    };
    void put(const std::string& key, std::uint32_t article, bool title);
    const Target* find(const std::string& key) const;

    std::unordered_map<std::string, Target> phrases_;
    std::size_t longest_ = 1; ///< in words
};

} // namespace qm::generated
