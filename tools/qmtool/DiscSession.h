#pragma once

// The sample discs set up as the reader sees them, for the commands that open items: every
// data folder of a disc is its one data folder, references take their kind and disc from disc
// 1's RIN link table, picture documents read the discs' media stores, and the window kit's
// messages go to standard error while its bitmaps come from the art generator. The services
// are installed for the session's life.

#include "data/reference/ReferenceServices.h"
#include "data/reference/RomLink.h"
#include "data/store/CompressedGraphic.h"
#include "ui/UiKit.h"

#include <QString>
#include <memory>
#include <optional>

namespace qmtool {

/// Every data type of a disc lies in its one data folder.
class DiscFolders : public qm::DataFolderLocator {
public:
    explicit DiscFolders(QString root)
        : root_(std::move(root))
    {
    }
    std::optional<QString> LocateDataPath(DataDirType, int disc, bool) override;

private:
    QString root_;
};

/// Messages of the documents and the picture decoder go to standard error; the window kit's
/// bitmaps (badges, button faces) are drawn by the art generator, as the bundles hold them.
class ConsoleKit : public qm::UiKitHost {
public:
    void showMessage(const QString& text) override;
    QByteArray bitmapData(qm::ResourceModule module, int id) override;
};

class DiscSession {
public:
    /// `root` holds disc1/ and disc2/.
    explicit DiscSession(const QString& root);
    ~DiscSession();
    DiscSession(const DiscSession&) = delete;
    DiscSession& operator=(const DiscSession&) = delete;

    /// False (after saying why on standard error) when disc 1 has no RIN link table.
    bool IsReady() const { return romLinks_.has_value(); }
    DiscFolders& Folders() { return folders_; }
    /// Disc `disc`'s data folder with a trailing separator; empty when it does not exist.
    QString DataFolder(int disc);

private:
    DiscFolders folders_;
    std::optional<qm::RomLinkTable> romLinks_;
    std::unique_ptr<CMediaStores> stores_;
    ConsoleKit kit_;
};

} // namespace qmtool
