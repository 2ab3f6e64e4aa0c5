#pragma once

// The reader's own folder: where it keeps its notes and highlights (unless the reader chose
// another folder), its downloads, the content database and the lists of the discs' items it
// reads beside the program. That is the program's folder when the reader may write there.
// An installed program's folder is not writable: the reader then keeps these files in the
// user's data folder ("$XDG_DATA_HOME/quillmark/", as the settings go to the configuration
// folder), and copies the database and the lists from disc 1 there when they are missing.

#include <QString>
#include <QStringList>

namespace qm {

/// The reader's folder for a program in `programDir`, ending with '/': `programDir` when
/// `programFolderWritable`, else the "quillmark" folder of `userDataRoot`.
QString userDataFolderFor(const QString& programDir, bool programFolderWritable,
                          const QString& userDataRoot);
/// The same for this machine and user.
QString userDataFolderFor(const QString& programDir);

/// The files of disc 1 that the reader reads from its own folder: the content database, the
/// title links and the item lists with their indexes.
QStringList discFilesKeptByTheReader();

/// Copies each file of discFilesKeptByTheReader() that `userFolder` lacks from disc 1's data
/// folder `discDataFolder` (found whatever the case of its name there); the copy of the
/// database is made writable, as updates write to it. A file already in `userFolder` is never
/// replaced. Answers the names copied.
QStringList copyMissingDiscFiles(const QString& discDataFolder, const QString& userFolder);

} // namespace qm
