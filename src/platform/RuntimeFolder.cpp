#include "platform/RuntimeFolder.h"

#include <QDir>
#include <QFileInfo>
#include <paths.h>

namespace qm {

QString runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return QDir::cleanPath(runtime);
    // The system's temporary folder, not QDir::tempPath(): that follows TMPDIR, and gives an
    // empty path (the current folder) when TMPDIR names a folder that does not exist.
    return QDir::cleanPath(QStringLiteral(_PATH_TMP));
}

} // namespace qm
