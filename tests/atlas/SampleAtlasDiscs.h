#pragma once

// The sample discs with the sample atlas (the hand-written content, the generated maps and
// their place lists), built once for a whole test program, with the encyclopedia they were
// built from.

#include "builder/Content.h"
#include "data/reference/ReferenceServices.h"
#include "search/RomLinkFile.h"

#include <QTemporaryDir>
#include <optional>

namespace qmtest {

class SampleAtlasDiscs : public qm::DataFolderLocator {
public:
    SampleAtlasDiscs();
    std::optional<QString> LocateDataPath(DataDirType, int disc, bool) override;

    QTemporaryDir root;
    qm::content::Encyclopedia book;
    std::optional<qm::RomLinkTable> romLinks;
    bool complete = false; ///< Natural Earth's data was there: continents and countries too
};

/// The discs, built on first use.
SampleAtlasDiscs& sampleAtlasDiscs();

} // namespace qmtest
