#pragma once

// The years a gloss names, for the Time Frame: "(1809-1865)", "(384-322 BC)", "in 1806",
// "(born 1946)".

#include <string_view>
#include <vector>

namespace qm::generated {

struct GlossYear {
    int year = 0;      ///< negative: BC
    bool span = false; ///< one end of a span "(FROM-TO)"
    bool spanEnd = false;
};

/// The years of `gloss` in order, each once. A year is a number of three or four digits after
/// a word that leads to one ("in", "since", "(", ...) and not before a unit ("feet", ...), or
/// the second half of a span, whose leading digits may be left out ("1793-94").
std::vector<GlossYear> yearsIn(std::string_view gloss);

/// The life span of a person's gloss: birth and death years, 0 where not given.
struct LifeSpan {
    int born = 0;
    int died = 0;
};
LifeSpan lifeSpanIn(std::string_view gloss);

} // namespace qm::generated
