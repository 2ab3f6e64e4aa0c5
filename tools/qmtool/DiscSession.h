#pragma once

// The sample discs as the media viewers reach them, for the commands that open picture
// documents: the discs' folders (every data type of a disc in its one data folder), the RIN
// link table of disc 1, the media stores, and messages on standard error. The services are
// installed for the session's life.

#include "data/reference/ReferenceServices.h"
#include "data/reference/RomLink.h"
#include "data/store/CompressedGraphic.h"
#include "ui/UiKit.h"

#include <QString>
#include <memory>
#include <optional>

namespace qmtool {

class DiscFolders : public qm::DataFolderLocator {
public:
    explicit DiscFolders(QString root);
    std::optional<QString> LocateDataPath(DataDirType, int disc, bool) override;

private:
    QString root_;
};

class DiscSession {
public:
    /// `discs` holds disc1/ and disc2/.
    explicit DiscSession(const QString& discs);
    ~DiscSession();
    DiscSession(const DiscSession&) = delete;
    DiscSession& operator=(const DiscSession&) = delete;

    /// False when disc 1 has no RIN link table (nothing is installed then).
    bool IsOpen() const { return romLinks_.has_value(); }

private:
    class ConsoleKit : public qm::UiKitHost {
    public:
        void showMessage(const QString& text) override;
    };

    DiscFolders folders_;
    std::optional<qm::RomLinkTable> romLinks_;
    std::unique_ptr<CMediaStores> stores_;
    ConsoleKit kit_;
};

} // namespace qmtool
