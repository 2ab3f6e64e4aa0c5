#pragma once

// What the Options dialog edits: the product section's drives, folders, word processor,
// printing limits and multimedia switches, read with the dialog's defaults and written back in
// a fixed order.

#include <QString>
#include <QStringList>

namespace qm {

class AppServices;

struct OptionsValues {
    /// The drive choice that leaves the search for a disc to every disc drive.
    static const QString kAnyDrive; // "Any CD-ROM drive"

    QString drive1; ///< "CD1": a mount point or kAnyDrive
    QString drive2; ///< "CD2"
    QString stickyNoteFolder;
    QString tempFolder;
    QString wordProcessor;
    QString maxPages;
    bool graphicsPrinting = true;
    bool limitPrintLength = false;
    bool video = true;
    bool soundClips = true;
    bool automaticAudio = true;
};

/// Reads the settings as the dialog shows them. Empty folders show the program folder
/// (`programDir`; the temporary folder first tries the environment's "VMPATH" and "TEMP"),
/// with a trailing '/'; an empty word processor shows `textEditor`.
OptionsValues ReadOptions(const AppServices& app, const QString& programDir,
                          const QString& textEditor);
/// Writes the eleven keys in their order: "CD1", "CD2" (kAnyDrive deletes the key), "SNL",
/// "TFL", "WPL", "DGP", "LPL", "MP", "DVA", "DSC", "PAA".
void WriteOptions(AppServices& app, const OptionsValues& values);

} // namespace qm
