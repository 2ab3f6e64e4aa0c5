#pragma once

// The "[Flag File]" rows of the sample online site's articles: each article the site delivers
// is listed as a Special Report with its title, subject and a one-line description (its first
// sentence), which the reader shows on the thumbnail of an item not downloaded yet, in
// [Flag File MTL] under the disc articles that list it among their online extras (their
// "extra" lines), and in [Voze Duvizad Data] as a "Special Reports" item. Articles coded by
// another kind ("yb001903", "sy000001") get no row here: the site's flag-increment files list
// them.

#include "builder/Content.h"

#include <QString>

namespace qm::builder {

/// Adds the rows of every six-digit article of `site` to the content database at `path`, in one
/// transaction, and numbers the Voze Duvizad items afresh. Returns the number of articles
/// added. Throws qm::DatabaseError.
int addSiteFlagRows(const content::Encyclopedia& site, const QString& path);

} // namespace qm::builder
