#pragma once

// The chemical elements of the dictd "elements" database (elements.dict.dz, or the plain
// elements.dict): name, symbol, atomic number and weight.

#include <QString>
#include <string>
#include <vector>

namespace qm::generated {

struct Element {
    int number = 0;
    std::string symbol;
    std::string name;   ///< "Hydrogen"
    std::string weight; ///< as written, "1.0079"
};

/// Reads the elements of `path`, by atomic number, each once. A file ending in ".dz" is
/// gzip-compressed. Throws std::runtime_error when it cannot be read.
std::vector<Element> readElements(const QString& path);
/// Parses the uncompressed text; entries without a symbol or an atomic number are skipped.
std::vector<Element> parseElements(const std::string& text);

} // namespace qm::generated
