#pragma once

// The "[Flag File]" rows of the sample online site's articles: each article the site delivers
// is listed with its title, subject and a one-line description (its first sentence), which the
// reader shows on the thumbnail of an item not downloaded yet, and in [Flag File MTL] under the
// disc articles that list it among their online extras (their "extra" lines). Articles coded
// by another kind ("yb001903", "sy000001") get no row here: the site's flag-increment files
// list them.

#include "builder/Content.h"

#include <QString>

namespace qm::builder {

/// Adds a row for every six-digit article of `site` to the content database at `path`, in one
/// transaction. Returns the number of rows added. Throws qm::DatabaseError.
int addSiteFlagRows(const content::Encyclopedia& site, const QString& path);

} // namespace qm::builder
