#pragma once

// The simulation modules of the sample discs: each `@simulation` item names a module the
// project builds (a plugin of the reader's simulation interface), which is copied into the
// "Sims" folder of the item's disc under the name the reader looks for ("si000001.dll").

#include "builder/Content.h"

#include <QString>

namespace qm::builder {

/// The built file of the module called `name` ("pendulum"); empty when the project builds
/// no module of that name.
QString simulationModuleFile(const std::string& name);

/// Copies the module of every simulation into "Sims" under `disc1` or `disc2` (data folders).
/// Returns a line for the build report; throws std::runtime_error when a module cannot be
/// copied and std::invalid_argument for an unknown module name.
QString writeSimulationModules(const content::Encyclopedia& book, const QString& disc1,
                               const QString& disc2);

} // namespace qm::builder
