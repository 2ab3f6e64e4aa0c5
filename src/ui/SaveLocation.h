#pragma once

// Where the reader's saves and printouts to a file are proposed: the title of what is saved
// made into a file name, in the folder the reader last saved such a file to. Each kind keeps
// its folder under its own key of the settings' product section, so a later start proposes it
// too; at first the documents folder, never the folder the program happens to run in.

#include <QString>
#include <QStringView>

namespace qm {

/// `title` as a file name ending in `suffix` (".txt"): "/" and control characters become
/// spaces, spaces are simplified, the name is cut to 255 bytes; `fallback` when nothing, or
/// nothing but dots, is left.
QString fileNameOfTitle(const QString& title, const QString& suffix, const QString& fallback);

/// The folder kept under `key` when it still exists, else the documents folder, else home.
QString keptFolder(QStringView key);
/// Keeps the folder of `savedFile` under `key`.
void keepFolder(QStringView key, const QString& savedFile);

} // namespace qm
