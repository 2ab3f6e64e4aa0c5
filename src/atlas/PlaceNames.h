#pragma once

// The one rule by which the atlas sorts and matches place names: without regard to case or
// accents, so "Ürümqi" sorts among the U's and "urumqi" finds it. The builder sorts the place
// lists on disc 1 by it, and the map search and the distance calculator search them by it.

#include <QString>
#include <QStringView>

namespace qm::atlas {

/// `name` as the rule compares it: accents taken off (each letter decomposed and its marks
/// dropped) and every letter in upper case.
QString placeNameKey(QStringView name);
/// Negative, zero or positive as `a` sorts before, with or after `b`.
int comparePlaceNames(QStringView a, QStringView b);
/// Whether `name` begins with `prefix`.
bool placeNameBegins(QStringView name, QStringView prefix);

} // namespace qm::atlas
