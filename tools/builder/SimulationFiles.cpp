/*
 * Copies a prebuilt module file to its place on a disc for each simulation among the pictures. The
 * module's name is looked up in a fixed table, while clipPlace gives the folder and file name. The
 * first failure throws, leaving the copies made before it in place.
 */
#include "builder/SimulationFiles.h"

#include "builder/ClipMaker.h"

#include <QDir>
#include <QFile>
#include <stdexcept>
#include <utility>

namespace qm::builder {

namespace {

// Modules by name, with the file the build made (a build setting: the module targets are
// built before the builder).
const std::pair<const char*, const char*> kModules[] = {
    {"pendulum", QM_PENDULUM_MODULE},
};

} // namespace

QString simulationModuleFile(const std::string& name)
{
    for (const auto& [module, file] : kModules)
        if (name == module)
            return QString::fromUtf8(file);
    // A null string counts as empty, which is how writeSimulationModules recognises an unknown
    // name.
    return {};
}

QString writeSimulationModules(const content::Encyclopedia& book, const QString& disc1,
                               const QString& disc2)
{
    int written = 0;
    for (const auto& [code, picture] : book.pictures) {
        if (picture.clip.kind != content::Clip::Kind::Simulation)
            continue;
        const QString source = simulationModuleFile(picture.clip.module);
        if (source.isEmpty())
            throw std::invalid_argument(code + ": no module called \"" + picture.clip.module +
                                        "\"");
        const ClipPlace place = clipPlace(picture);
        // Only disc number 2 selects the second folder; any other value goes to disc 1.
        const QDir folder(QDir(picture.disc == 2 ? disc2 : disc1).filePath(place.folder));
        const QString target = folder.filePath(place.fileName);
        // mkpath accepts a folder that already exists, but QFile::copy never overwrites, so the
        // target must not exist yet.
        if (!folder.mkpath(QStringLiteral(".")) || !QFile::copy(source, target))
            throw std::runtime_error("cannot copy " + source.toStdString() + " to " +
                                     target.toStdString());
        ++written;
    }
    return QStringLiteral("%1 simulation modules").arg(written);
}

} // namespace qm::builder
