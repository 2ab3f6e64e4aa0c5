#pragma once

// What the Options dialog edits: the place of each disc, the product section's folders, word
// processor, printing limits and multimedia switches, read with the dialog's defaults and
// written back in a fixed order.

#include "shell/options/DiscPlaces.h"

#include <QString>
#include <QStringList>

namespace qm {

class AppServices;

struct OptionsValues {
    DiscPlace disc1; ///< "CD1" of the product section or "DataDir" of [Files]
    DiscPlace disc2; ///< "CD2" of the product section or "CD2" of [Files]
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
/// Writes the thirteen keys in their order: the places of disc 1 and disc 2 (writeDiscPlace:
/// "CD1" and "DataDir", "CD2" and [Files] "CD2"), "SNL", "TFL", "WPL", "DGP", "LPL", "MP",
/// "DVA", "DSC", "PAA"; then "Splash" of [Files] when the start menu's splash picture is not
/// found with disc 1's place (the program's own picture, or the empty value: no splash).
/// Answers the keys of the reader's changes that the settings file did not take: the values
/// that differ from `shown` (what the dialog showed), every value without it.
std::vector<SettingKey> WriteOptions(AppServices& app, const OptionsValues& values,
                                     const OptionsValues* shown = nullptr);

} // namespace qm
