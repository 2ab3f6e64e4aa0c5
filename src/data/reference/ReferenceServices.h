#pragma once

// The application's shared objects that references ask for: the RIN link table, the data-folder
// locator and the download folder. The application sets them once at start-up; tests set fakes.
// Any of them may be missing, and references then do the least they can (see CReference).

#include "data/reference/DataDirType.h"

#include <QString>
#include <functional>
#include <optional>

class CReference;

namespace qm {

class RomLinkLookup;

/// Finds the folder of one kind of data on disc 1 or 2, prompting for the disc when asked.
class DataFolderLocator {
public:
    virtual ~DataFolderLocator() = default;
    /// The folder, ending with '/', or nullopt when it cannot be located (disc missing, the
    /// reader cancelled).
    virtual std::optional<QString> LocateDataPath(DataDirType type, int disc, bool prompt) = 0;
};

struct ReferenceServices {
    const RomLinkLookup* romLinks = nullptr;
    DataFolderLocator* folders = nullptr;
    /// The folder downloads are kept in, empty when not configured.
    std::function<QString()> downloadFolder;
    /// Shows a warning to the reader; without it the warning goes to the log.
    std::function<void(const QString&)> warn = {};
    /// Fetches the file of an item delivered online that is not downloaded yet, with progress
    /// and Stop; false on failure or cancel (it reports its own errors). Empty: nothing can be
    /// fetched.
    std::function<bool(const CReference&)> downloadOnlineItem = {};
    /// Deletes the downloaded file of an online item that proved damaged and tells the windows
    /// that list it; false when nothing was deleted. Empty: the file is deleted and no one is told.
    std::function<bool(const CReference&)> removeDamagedDownload = {};
};

/// Used on the user-interface thread only.
const ReferenceServices& referenceServices();
void setReferenceServices(ReferenceServices services);
/// Passes a warning to the installed `warn`, or to the log.
void reportReferenceWarning(const QString& text);

} // namespace qm
