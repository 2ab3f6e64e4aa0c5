#pragma once

// What Time Frame reads of disc 1 besides the keyword index: the era list "ERASORT.dat" (a
// few named periods over sample articles and their pictures), and the date terms each dated
// item carries in the keyword index.
//
// An item dated in year Y is indexed under three terms: its year (A1994D), its decade's first
// year (A1990D) and its century's first year (A1900D). Time Frame's queries then find it for
// each span: the decade query A199#D matches the years, the century query A19#0D the decades,
// the millennium query A1#00D the centuries. A year query for a year ending in 0 also lists
// the items of the decade or century that starts there.

#include "builder/Content.h"

#include <QString>
#include <string>
#include <vector>

namespace qm::builder {

inline constexpr char kEraFileName[] = "ERASORT.dat";

/// The keyword terms of a year (negative for B.C.); none for years beyond four digits.
std::vector<std::string> dateTermsOfYear(int year);
/// The terms of every date of `article`, each once.
std::vector<std::string> dateTermsOf(const content::Article& article);

/// The era file's bytes for `book`: each era lists those of its articles that the book holds,
/// each followed by the pictures it owns. Eras with none are left out.
std::string eraFileBytes(const content::Encyclopedia& book);
/// Writes kEraFileName into `folder`; one report line.
QString writeEraFile(const content::Encyclopedia& book, const QString& folder);

} // namespace qm::builder
