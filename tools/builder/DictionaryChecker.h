#pragma once

// Checks the dictionary files of disc 1 as the engine and the definitions document will meet
// them: the master keys rebuild, ascend and cover their blocks; every block is packed with
// whole entries in ascending order and zero-filled, and holds as many as fit; every offset
// lands on the 0xBD of an entry; and the entries' text carries no byte with a role outside
// its place (0xBD, 0xBF, 0xCA, 0x1A) and no markup byte without a role.

#include <QString>
#include <QStringList>

namespace qm::builder {

struct DictionaryCheck {
    QStringList problems; ///< one line per fault (the first 50, then a count)
    QStringList summary;
};

/// The files "DICTDEFS.ROM", "dicmain.ndx" and "dicmstr.ndx" in `folder`.
DictionaryCheck checkDictionary(const QString& folder);

} // namespace qm::builder
