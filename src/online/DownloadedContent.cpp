#include "online/DownloadedContent.h"

#include "data/disc/TextFile.h"
#include "online/UpdateList.h"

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

bool IsUsableDownload(const QString& objectName, const QString& path,
                      const ArticleFileCheck& article)
{
    if (objectName.endsWith(QLatin1String(".rcv"), Qt::CaseInsensitive))
        return !article || article(path);
    if (carriesChecksum(objectName))
        return VerifyFileChecksum(path);
    return true;
}

} // namespace qm
