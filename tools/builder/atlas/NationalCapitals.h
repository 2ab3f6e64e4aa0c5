#pragma once

// The countries' capitals as WordNet records them: its instances of "national capital", each
// the capital of the countries it lies in (its part holonyms) and of the one its own name
// says ("capital of the United States"). A country is found by its name among WordNet's named
// places: the entries it is the first name of, else those that bear it ("United States of
// America"). Natural Earth's cities at hand carry no capital mark; WordNet gives Beijing for
// China where Natural Earth lists Ürümqi first.

#include "builder/generated/WordNet.h"

#include <QString>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qm::atlasdata {

class NationalCapitals {
public:
    /// None known: every country falls back on its first city.
    NationalCapitals() = default;
    explicit NationalCapitals(const generated::WordNetNouns& nouns);

    /// Whether the data records a capital of `country` (Windows-1252, as Natural Earth names
    /// it).
    bool knowsCapitalOf(const std::string& country) const;
    /// Whether `city` (Windows-1252) names a capital of `country`. Names compare without
    /// regard to case, accents, spaces or punctuation: "Washington,  D.C." is "Washington D.C.".
    bool isCapitalOf(const std::string& city, const std::string& country) const;

private:
    struct Capital {
        std::set<QString> names;
        std::vector<std::uint32_t> partOf;
        std::set<QString> capitalOf; ///< X of its name "capital of X"
    };
    struct Place {
        std::uint32_t offset = 0;
        bool firstName = false;
    };
    std::vector<const Capital*> capitalsOf(const std::string& country) const;

    std::vector<Capital> capitals_;
    std::map<QString, std::vector<Place>> placesByName_;
    std::map<std::uint32_t, std::set<QString>> placeNames_;
};

} // namespace qm::atlasdata
