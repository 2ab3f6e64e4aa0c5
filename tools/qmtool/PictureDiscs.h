#pragma once

// What the picture commands share: the sample discs installed as the reader's data folders, RIN
// links and media stores, and a window kit that prints its messages and draws its bitmaps with
// the art generator. Everything is installed for the session's life.

#include "data/reference/ReferenceServices.h"
#include "data/reference/RomLink.h"
#include "data/store/CompressedGraphic.h"
#include "ui/UiKit.h"

#include <QString>
#include <memory>
#include <optional>

namespace qmtool {

// Every data type of a disc lies in its one data folder.
class DiscFolders : public qm::DataFolderLocator {
public:
    explicit DiscFolders(QString root);
    std::optional<QString> LocateDataPath(DataDirType, int disc, bool) override;

private:
    QString root_;
};

// Messages go to standard error; bitmaps come from the art generator.
class ConsoleKit : public qm::UiKitHost {
public:
    void showMessage(const QString& text) override;
    QByteArray bitmapData(qm::ResourceModule module, int id) override;
};

class PictureDiscSession {
public:
    /// Installs the discs in `root` (disc1/, disc2/); check IsOpen().
    explicit PictureDiscSession(const QString& root);
    ~PictureDiscSession();
    PictureDiscSession(const PictureDiscSession&) = delete;
    PictureDiscSession& operator=(const PictureDiscSession&) = delete;

    /// False (after a message) when disc 1 has no RIN link file.
    bool IsOpen() const { return romLinks_.has_value(); }
    DiscFolders& Folders() { return folders_; }

private:
    DiscFolders folders_;
    std::optional<qm::RomLinkTable> romLinks_;
    std::unique_ptr<CMediaStores> stores_;
    ConsoleKit kit_;
};

} // namespace qmtool
