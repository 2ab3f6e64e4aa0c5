/*
 * Sorts out the files of the download folder without renaming or fetching one.
 * RemovePartialDownloads sweeps out partial files, while the other two functions read a file's
 * content, or have it read, and answer yes or no. They change nothing on disk themselves.
 */
#include "online/DownloadedContent.h"

#include "data/disc/TextFile.h"
#include "online/UpdateList.h"
#include "platform/PathResolver.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace qm {

namespace {

/// The update's text files, each ended by a checksum line.
bool carriesChecksum(const QString& name)
{
    for (const char* key : {"UP", "MB", "FL"}) {
        if (IsUpdateName(QLatin1String(key), name))
            return true;
    }
    return false;
}

} // namespace

int RemovePartialDownloads(const QString& folder)
{
    const QLatin1String suffix(kPartialDownloadSuffix);
    int removed = 0;
    const QDir dir(folder);
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const QString name = entry.fileName();
        // The name is tested with the suffix cut off, so "a.rcv.part" is judged as "a.rcv".
        if (entry.isSymLink() || !name.endsWith(suffix) ||
            !IsBareFileName(QStringView(name).chopped(suffix.size())))
            continue;
        if (QFile::remove(dir.filePath(name)))
            ++removed;
    }
    return removed;
}

bool IsUpdateListText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    return std::all_of(bytes.begin(), bytes.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed,
        // and accented letters would fail. An empty file passes.
        return c >= 0x20 || c == '\t' || c == '\r' || c == '\n' || c == 0x1A; // 0x1A: an end mark
    });
}

bool IsUsableDownload(const QString& objectName, const QString& path,
                      const ArticleFileCheck& article)
{
    // The ending is tested first, so an article record never reaches the checksum test.
    if (objectName.endsWith(QLatin1String(".rcv"), Qt::CaseInsensitive))
        return !article || article(path);
    if (carriesChecksum(objectName))
        return VerifyFileChecksum(path);
    return true;
}

} // namespace qm
