#pragma once

// A data-folder locator for a disc folder that holds every kind of data file, as the sample
// discs' "info_dat" folders do: every request, of either disc, gets that one folder.

#include "data/reference/ReferenceServices.h"

#include <QString>

namespace qm::builder {

class OneFolderLocator : public DataFolderLocator {
public:
    /// `folder` ends with '/'.
    explicit OneFolderLocator(QString folder)
        : folder_(std::move(folder))
    {
    }
    std::optional<QString> LocateDataPath(DataDirType, int, bool) override { return folder_; }

private:
    QString folder_;
};

} // namespace qm::builder
