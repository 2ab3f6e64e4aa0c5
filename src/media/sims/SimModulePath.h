#pragma once

// Where a simulation module may be loaded from. A module runs code in the reader, so only a
// file of a disc's simulation folder, as the data locator found that folder, is accepted: the
// name must be a bare "siNNNNNN.dll", and the file's real path (links resolved) must lie
// inside the folder's real path. Plain QtCore.

#include <QString>
#include <QStringList>

namespace qm::sims {

/// A module the reader may load, or why it may not.
struct ModuleCheck {
    QString path;  ///< the module's real path; empty when refused
    QString error; ///< why it is refused, in words for the reader
    bool ok() const { return !path.isEmpty(); }
};

/// True for a bare module name "si" + six digits + ".dll" (letters in any case).
bool isModuleName(const QString& name);

/// Checks `fileName` in `folder`. `simsFolders` are the simulation folders the data locator
/// found; `folder` must be one of them (compared by real path). The file is found without
/// regard to case.
ModuleCheck checkModule(const QString& folder, const QString& fileName,
                        const QStringList& simsFolders);

} // namespace qm::sims
