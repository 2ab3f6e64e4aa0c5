/*
 * Decides where the reader keeps its own files and fills that folder from disc 1. The list of
 * names from discFilesKeptByTheReader drives the copying, so a file added there is copied too.
 */
#include "shell/UserDataFolder.h"

#include "browse/VozeDuvizadVirtualListContainer.h"
#include "data/db/XDatabase.h"
#include "media/ui/browse/CBrowseMediaListBox.h"
#include "platform/PathResolver.h"
#include "platform/VolumeProvider.h"
#include "search/TitleLinkFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace qm {

namespace {

/// The index file beside a list ("Jlshow.dat" -> "Jlshow.ndx").
QString indexOf(const char* list)
{
    // Only the last extension is replaced: "a.b.dat" gives "a.b.ndx". Without a dot, lastIndexOf
    // gives -1, left keeps the whole name and ".ndx" is added.
    QString name = QString::fromLatin1(list);
    return name.left(name.lastIndexOf(u'.')) + QStringLiteral(".ndx");
}

} // namespace

QString userDataFolderFor(const QString& programDir, bool programFolderWritable,
                          const QString& userDataRoot)
{
    if (programFolderWritable)
        return withTrailingSlash(programDir);
    return withTrailingSlash(userDataRoot) + QStringLiteral("quillmark/");
}

QString userDataFolderFor(const QString& programDir)
{
    return userDataFolderFor(programDir, QFileInfo(programDir).isWritable(),
                             QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

// Gives eight names: the database, the title links, and three lists with one index each.
QStringList discFilesKeptByTheReader()
{
    QStringList names{QString::fromLatin1(kDatabaseFileName), QString::fromLatin1(kTitleLinkFile)};
    for (const char* list : {VozeDuvizadVirtualListContainer::kTitleFile,
                             CBrowseMediaListBox::kDisc1File, CBrowseMediaListBox::kDisc2File})
        names << QString::fromLatin1(list) << indexOf(list);
    return names;
}

// Each file stands alone: one that is missing on the disc or can't be copied is skipped and left
// out of the answer, and a later call tries it again. If the folder can't be made, nothing is
// copied.
QStringList copyMissingDiscFiles(const QString& discDataFolder, const QString& userFolder)
{
    QStringList copied;
    if (!QDir().mkpath(userFolder))
        return copied;
    const QString database = QString::fromLatin1(kDatabaseFileName);
    for (const QString& name : discFilesKeptByTheReader()) {
        const QString target = QDir(userFolder).filePath(name);
        if (QFileInfo::exists(target))
            continue;
        const auto source = resolvePathNoCase(discDataFolder, name);
        // QFile::copy writes a temporary file and renames it: no half copy is ever left.
        if (!source || !QFileInfo(*source).isFile() || !QFile::copy(*source, target))
            continue;
        // The copy takes over the permissions of its source, which on a disc are read-only, so the
        // owner's write permission is added to them.
        if (name == database)
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
        copied << name;
    }
    return copied;
}

} // namespace qm
