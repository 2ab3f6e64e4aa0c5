// The connection manager's download folder: where it is, moving it to another folder from the
// online configuration dialog, and deleting downloaded files.
#include "data/reference/OnlineReference.h"
#include "data/rin/Rin.h"
#include "online/CCloud.h"
#include "online/CloudUi.h"
#include "online/DownloadedContent.h"
#include "platform/PathResolver.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

using namespace qm::settings;

namespace {

bool endsWithSeparator(const QString& path)
{
    return path.endsWith(u'/') || path.endsWith(u'\\');
}

/// Copies every file (not folder) of `from` into `to`, replacing files there; stops at the
/// first copy that fails. Nothing is removed from `from`.
bool copyFiles(const QDir& from, const QString& to)
{
    for (const QFileInfo& entry : from.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        std::error_code error;
        std::filesystem::copy_file(entry.filePath().toStdString(),
                                   QDir(to).filePath(entry.fileName()).toStdString(),
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error)
            return false;
    }
    return true;
}

/// Whether the file may be deleted: read-only files are kept.
bool isWritableFile(const QFileInfo& file)
{
    return file.isFile() && (file.permissions() & QFileDevice::WriteOwner);
}

/// The online RIN of a downloaded item's file ("yb001903.rcv"), 0 for a file of no item.
std::uint32_t onlineRinOfFile(const QString& name)
{
    try {
        return CRin(name.section(u'.', 0, 0).toStdString(), true).GetRin();
    } catch (const CRinException&) {
        return 0;
    }
}

class WaitCursorScope {
public:
    explicit WaitCursorScope(qm::CloudUi& ui)
        : ui_(ui)
    {
        ui_.SetWaitCursor(true);
    }
    ~WaitCursorScope() { ui_.SetWaitCursor(false); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;

private:
    qm::CloudUi& ui_;
};

} // namespace

QString CCloud::GetDownloadDir() const
{
    QString folder = settings_.getString(kSectionOnline, kKeyDownload);
    if (folder.isEmpty())
        folder = programDir_ + kDefaultDownloadFolder.toString();
    if (!endsWithSeparator(folder))
        folder += u'/';
    return folder;
}

void CCloud::ConfigureOnline()
{
    try {
        const QString current = GetDownloadDir();
        const std::optional<QString> entered = ui_.RunOnlineConfigDialog(current);
        // An empty entry keeps the current folder: there is no sound folder to move to.
        if (!entered || entered->trimmed().isEmpty())
            return;
        QString target = *entered;
        if (!endsWithSeparator(target))
            target += u'/';
        if (target == current)
            return;

        ui_.ShowError(QStringLiteral("Please Wait while the new cache directory is prepared\nThank "
                                     "You for your patience"));
        bool copied = false;
        {
            WaitCursorScope wait(ui_);
            // A folder that is not there has nothing to move: the reader's own folder before
            // the first download made it, or a folder since removed. Only a folder that is there
            // and cannot be read keeps the setting.
            const QDir old(current);
            if (old.exists() && !old.isReadable()) {
                ui_.ShowError(QStringLiteral("Unable to open the old cache directory\nPlease be "
                                             "sure the path entered is a valid directory"));
                return;
            }
            copied = !old.exists() || copyFiles(old, target);
        }
        if (!copied) {
            ui_.ShowError(QStringLiteral("Unable to create the new cache directory\nPlease be sure "
                                         "the path entered is a valid directory"));
            return;
        }
        settings_.writeString(kSectionOnline, kKeyDownload, *entered);
    } catch (const std::bad_alloc&) {
        ui_.ShowMessage(QStringLiteral("Insufficient memory to complete operation."));
    } catch (...) {
    }
}

void CCloud::DeleteDownloadedFiles()
{
    try {
        const int choice = ui_.RunDeleteFilesDialog();
        if (choice != 1 && choice != 2)
            return;
        QStringList removed;
        {
            WaitCursorScope wait(ui_);
            const QDir folder(GetDownloadDir());
            if (choice == 1) {
                for (const QString& name : std::as_const(m_DownloadedFiles)) {
                    if (qm::IsBareFileName(name) && QFile::remove(folder.filePath(name)))
                        removed.push_back(name);
                }
            } else {
                for (const char* pattern : {"*.rcv", "*.grf", "md*.dll"}) {
                    for (const QFileInfo& file :
                         folder.entryInfoList({QString::fromLatin1(pattern)}, QDir::Files)) {
                        if (isWritableFile(file) && QFile::remove(file.filePath()))
                            removed.push_back(file.fileName());
                    }
                }
            }
            m_DownloadedFiles.clear();
            RemovePartialDownloads();
        }
        // The lists that mark downloaded items put each removed item's marker back.
        for (const QString& name : std::as_const(removed)) {
            if (const std::uint32_t rin = onlineRinOfFile(name))
                SendToMainWindowTree(ArticleRemovedMessage(), static_cast<qintptr>(rin));
        }
    } catch (const std::bad_alloc&) {
        ui_.ShowMessage(QStringLiteral("Insufficient memory to complete operation."));
    }
}

void CCloud::RemovePartialDownloads()
{
    // A download in progress writes its partial file: that one stays.
    const QString folder = GetDownloadDir();
    if (!requestRunning_ && QDir::isAbsolutePath(folder))
        qm::RemovePartialDownloads(folder);
}

bool CCloud::RemoveDamagedDownload(const CReference& item)
{
    const auto* online = dynamic_cast<const COnlineReference*>(&item);
    if (!online || !qm::IsBareFileName(online->GetFileName()) ||
        !QFile::remove(QDir(GetDownloadDir()).filePath(online->GetFileName())))
        return false;
    SendToMainWindowTree(ArticleRemovedMessage(), static_cast<qintptr>(online->GetRin()));
    return true;
}
