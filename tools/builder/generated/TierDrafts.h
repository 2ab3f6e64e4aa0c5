#pragma once

// The articles of the generated tier while they are made: each with the title it would like,
// how to tell it apart from another of that title, and the further names links may use.

#include "builder/Content.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qm::generated {

struct Draft {
    content::Article article; ///< its title is set when titles are told apart
    std::string base;         ///< the title it would like
    std::string qualifier;    ///< "(qualifier)" tells it from another of its title
    /// Further ways to tell it apart, tried in order after the qualifier ("Ontario", "1914").
    std::vector<std::string> distinctions;
    std::vector<std::string> names; ///< further names words may link by
    std::vector<std::string> kinds; ///< words of what it is an instance of ("city", ...)
    bool location = false;          ///< a WordNet place that a zone's place may join
    /// The kind of country nearest WordNet's "country" it is an instance of (CountryKinds.h);
    /// empty for none.
    std::string countryKind;
    int countrySteps = -1; ///< from that kind to "country"
    bool person = false;   ///< a WordNet person: its full name names one person
};

using Drafts = std::map<std::uint32_t, Draft>;

/// How the paragraph of an article's other names opens: "Also called Burma, Union of Burma."
inline constexpr std::string_view kAlsoCalled = "Also called ";

/// Plain text.
content::RichText plainText(std::string text);
/// `lead` in bold followed by `rest`.
content::RichText boldLead(std::string_view lead, std::string_view rest);
/// A text paragraph of `body`.
content::Paragraph textParagraph(content::RichText body);
/// A table cell of plain text, or of text linked to `article` when it is not 0.
content::TableCell tableCell(std::string text, std::uint32_t article = 0);
/// A table row of `cells`.
content::TableRow tableRow(content::TableRow::Kind kind, std::vector<content::TableCell> cells);

} // namespace qm::generated
