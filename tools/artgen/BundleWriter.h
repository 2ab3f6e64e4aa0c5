#pragma once

// Packs the generated pictures, the interface sounds and the palettes into the program's resource bundles:
// qm_app.rcc (palettes and program pictures) and qm_res0.rcc, qm_res1.rcc, qm_res2.rcc (the
// pictures of each screen class), through `rcc --binary`.

#include <QString>

namespace qm::art {

struct BundleOptions {
    QString outDir;     ///< where the .rcc files go (beside the program)
    QString paletteDir; ///< res/palettes, with 130.txt, 131.txt and 135.txt
    QString rcc;        ///< the rcc program
};

/// Writes the four bundles; false with `error` set when a palette, a picture or rcc fails.
bool writeBundles(const BundleOptions& options, QString* error);

} // namespace qm::art
