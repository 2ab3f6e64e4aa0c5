/*
 * Builds a new output in a stage folder inside ROOT and swaps it in by renaming. The constructor
 * makes ROOT and an empty stage, the caller fills folder(), moveIntoPlace() exchanges the named
 * folders, and the destructor deletes the stage. The earlier build's folders wait inside the stage
 * too, so the object must live until the exchange has ended.
 */
#include "builder/OutputStage.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace qm::builder {
namespace {

constexpr auto kStageFolder = ".building";
// Where a folder of the earlier build waits while its new one moves in.
constexpr auto kPreviousSuffix = ".previous";

} // namespace

OutputStage::OutputStage(const QString& root)
    : root_(root)
{
    const QDir rootDir(root);
    if (!rootDir.mkpath(QStringLiteral(".")))
        throw std::runtime_error("cannot create " + root.toStdString());
    folder_ = QDir(rootDir.absolutePath()).filePath(QString::fromLatin1(kStageFolder));
    // Clears what a run that ended without its destructor left here; otherwise its folders could
    // be moved into ROOT with this build's.
    QDir(folder_).removeRecursively();
    if (!QDir().mkpath(folder_))
        throw std::runtime_error("cannot create " + folder_.toStdString());
}

OutputStage::~OutputStage()
{
    QDir(folder_).removeRecursively();
}

void OutputStage::moveIntoPlace(const QStringList& names)
{
    QDir root(root_);
    const QDir stage(folder_);
    const auto previous = [&stage](const QString& name) {
        return stage.filePath(name + QString::fromLatin1(kPreviousSuffix));
    };
    QStringList aside, placed;
    // Undoes the renames made so far, then throws. The new folders go back to the stage first,
    // since they occupy the names that the earlier ones return to.
    const auto fail = [&](const std::string& what) {
        for (const QString& name : placed)
            root.rename(name, stage.filePath(name));
        for (const QString& name : aside)
            root.rename(previous(name), name);
        throw std::runtime_error(what);
    };
    // The earlier output goes aside first, so that ROOT never mixes two builds.
    for (const QString& name : names) {
        if (!QFileInfo::exists(root.filePath(name)))
            continue;
        if (!root.rename(name, previous(name)))
            fail("cannot replace " + root.filePath(name).toStdString());
        aside << name;
    }
    for (const QString& name : names) {
        if (!QFileInfo::exists(stage.filePath(name)))
            continue;
        if (!root.rename(stage.filePath(name), name))
            fail("cannot move the new " + name.toStdString() + " into place");
        placed << name;
    }
    for (const QString& name : aside)
        QDir(previous(name)).removeRecursively();
}

} // namespace qm::builder
