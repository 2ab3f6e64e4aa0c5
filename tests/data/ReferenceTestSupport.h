#pragma once

// Fakes of the application's shared objects that references ask for.

#include "data/reference/ReferenceServices.h"
#include "data/reference/RomLink.h"

#include <QString>

#include <vector>

namespace qmtest {

/// Answers every folder request with one folder, and records the requests.
class FakeFolderLocator : public qm::DataFolderLocator {
public:
    struct Request {
        DataDirType type;
        int disc;
        bool prompt;
    };
    QString folder; ///< empty: the folder cannot be located
    std::vector<Request> requests;

    std::optional<QString> LocateDataPath(DataDirType type, int disc, bool prompt) override
    {
        requests.push_back({type, disc, prompt});
        if (folder.isEmpty())
            return std::nullopt;
        return folder;
    }
};

/// Installs a RIN link table, a folder locator and a download folder for one test.
class ScopedReferenceServices {
public:
    ScopedReferenceServices(std::vector<qm::RomLinkRecord> records, qm::DataFolderLocator* folders,
                            QString downloads = {})
        : table_(std::move(records))
    {
        qm::setReferenceServices({&table_, folders, [downloads] { return downloads; }});
    }
    ~ScopedReferenceServices() { qm::setReferenceServices({}); }

private:
    qm::RomLinkTable table_;
};

/// The default records of the ranges, each with a kind digit of its own.
inline std::vector<qm::RomLinkRecord> defaultRomLinks()
{
    return {
        {20, '1', '0', '0', '1', 0x05000010},        // article, 5 blocks at 16
        {2'000'461, '2', '3', '1', '2', 0x01FFFFFF}, // picture, block -1
        {3'000'258, '3', '6', '0', '1', 0},          // map
        {4'010'010, '4', '1', '0', '2', 0},          // animation
        {4'020'019, '5', '2', '0', '2', 0},          // video
    };
}

} // namespace qmtest
