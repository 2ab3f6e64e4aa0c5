#pragma once

// Checks a pair of discs as the reader will meet them: every record of every store reads
// back, every picture record loads with pictures that decode, every RIN a record names
// leads to an item of the right kind on one of the discs, and disc 1's search files open
// and name only items that exist, with the kind and disc they have; the dictionary files
// pass DictionaryChecker.h.

#include <QString>
#include <QStringList>

namespace qm::builder {

struct DiscCheck {
    QStringList problems; ///< one line per fault; empty when the discs are sound
    QStringList summary;  ///< what was checked, one line per store or file
};

/// The data folders of disc 1 and disc 2 ("info_dat" of each disc).
DiscCheck checkDiscs(const QString& disc1Data, const QString& disc2Data);

} // namespace qm::builder
