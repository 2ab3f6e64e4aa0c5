/*
 * Decides whether a simulation module may be loaded, and gives back either its real path or the
 * reason for the refusal. The name is tested first, then the folder against the known ones, then
 * the file itself. A failed test returns at once with an empty path, which makes ok() false.
 */
#include "media/sims/SimModulePath.h"

#include "platform/PathResolver.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace qm::sims {

namespace {

QString notRun(const QString& name, const QString& why)
{
    return QStringLiteral("The simulation \"%1\" is not run: %2").arg(name, why);
}

// The real path of a folder, without the trailing separator; empty when it does not exist.
QString realFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() ? info.canonicalFilePath() : QString();
}

} // namespace

bool isModuleName(const QString& name)
{
    // The start anchor refuses a name with a folder in front, such as "../si000001.dll".
    static const QRegularExpression pattern(QStringLiteral("^si[0-9]{6}\\.dll$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

ModuleCheck checkModule(const QString& folder, const QString& fileName,
                        const QStringList& simsFolders)
{
    if (!isModuleName(fileName))
        return {{}, notRun(fileName, QStringLiteral("it is not named like a simulation module."))};
    const QString real = realFolder(folder);
    bool known = false;
    // A missing folder has an empty real path; without the isEmpty() test it would equal a missing
    // entry of the list.
    for (const QString& sims : simsFolders)
        known = known || (!real.isEmpty() && realFolder(sims) == real);
    if (!known)
        return {{},
                notRun(fileName, QStringLiteral("it is not in the simulation folder of a "
                                                "disc."))};
    const auto found = resolvePathNoCase(folder, fileName);
    const QFileInfo module(found ? *found : QDir(folder).filePath(fileName));
    if (!module.exists())
        return {{}, notRun(fileName, QStringLiteral("the file is missing."))};
    const QString modulePath = module.canonicalFilePath();
    // The folder is compared after links are resolved, so a link in the folder to a file elsewhere
    // is refused, as is a directory named like a module.
    if (QFileInfo(modulePath).dir().canonicalPath() != real || !QFileInfo(modulePath).isFile())
        return {{},
                notRun(fileName, QStringLiteral("it lies outside the simulation folder of "
                                                "its disc."))};
    return {modulePath, {}};
}

} // namespace qm::sims
