#pragma once

// The disc check: a pair of discs, and the sample site beside them, as the reader will meet
// them. The files themselves: every record of every store reads back, every picture record
// loads with pictures that decode, media files are where the reader looks for them, disc 1's
// search files open, name only items that exist and give each its kind and disc, the
// dictionary files pass DictionaryChecker.h, the Voze Duvizad numbers and title file agree
// with the database, and the atlas's place lists are in order and mark places on their maps.
// And every reference they hold, each followed once (ReferenceCheck.h). qmbuild runs it after
// every build and fails on any finding; `qmtool check` runs it on discs already built.

#include "builder/ReferenceCheck.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace qm::builder {

struct DiscCheck {
    QStringList problems;                    ///< faults of the files, one line each
    std::vector<DanglingReference> dangling; ///< the references that lead nowhere
    QStringList summary;                     ///< what was checked, one line per part

    /// Every finding, one line each: the problems, then the references; empty when the discs
    /// are sound.
    QStringList findings() const;
    /// The references that lead nowhere, one line each.
    QStringList danglingTexts() const;
};

/// The data folders of disc 1 and disc 2 ("info_dat" of each disc) and the sample site's
/// folder (empty when there is none: online items then need only their online mark).
DiscCheck checkDiscs(const QString& disc1Data, const QString& disc2Data,
                     const QString& siteFolder = {});

} // namespace qm::builder
