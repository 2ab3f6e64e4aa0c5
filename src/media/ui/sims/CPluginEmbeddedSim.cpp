/*
 * Runs a simulation module in a child widget. Create takes the file through the path check, the
 * metadata check, loading and starting, and fills plugin_ and handle_ only after the last step;
 * each earlier exit goes through refuse, which leaves a message. Destroy hands the widget back to
 * the plugin that made it, and QuerySize works only between the two.
 */
#include "media/ui/sims/CPluginEmbeddedSim.h"

#include "data/reference/ReferenceServices.h"
#include "media/sims/SimModulePath.h"
#include "media/sims/SimulationPlugin.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

using namespace qm::sims;

namespace {

// The simulation folders of both discs as the data locator finds them now, without a prompt.
QStringList locatedSimsFolders()
{
    QStringList folders;
    if (qm::DataFolderLocator* locator = qm::referenceServices().folders)
        for (int disc = 1; disc <= 2; ++disc)
            if (auto folder = locator->LocateDataPath(DATADIR_SIMS, disc, false))
                folders << *folder;
    return folders;
}

} // namespace

CPluginEmbeddedSim::~CPluginEmbeddedSim()
{
    Destroy();
}

bool CPluginEmbeddedSim::refuse(const QString& text)
{
    error_ = text;
    return false;
}

bool CPluginEmbeddedSim::Create(const QString& folder, const QString& file, const QString& options,
                                QWidget* parent, const QRect& rect, int)
{
    // The host holds one simulation at a time, so the old one ends first, even when the new module
    // is then refused.
    Destroy();
    error_.clear();
    const ModuleCheck module = checkModule(folder, file, locatedSimsFolders());
    if (!module.ok())
        return refuse(module.error);
    // The metadata is read from the file without loading it, so a file that is not our
    // plugin never runs.
    QPluginLoader loader(module.path);
    // A file that is no Qt plugin has no metadata, so its IID comes out empty, which gives a
    // different message from a foreign IID.
    const QString iid = loader.metaData().value(QStringLiteral("IID")).toString();
    if (iid.isEmpty())
        return refuse(QStringLiteral("The simulation \"%1\" is not run: the file is not a "
                                     "simulation module of this reader.")
                          .arg(file));
    if (iid != QLatin1String(kSimulationPluginIid))
        return refuse(QStringLiteral("The simulation \"%1\" is not run: it was made for "
                                     "another version of the reader.")
                          .arg(file));
    // instance() loads the library and so runs its code for the first time. The loader is local,
    // but destroying it does not unload the library, so the plugin pointer stays valid.
    auto* plugin = qobject_cast<SimulationPlugin*>(loader.instance());
    if (!plugin)
        return refuse(QStringLiteral("The simulation \"%1\" could not be loaded: %2")
                          .arg(file, loader.errorString()));
    QWidget* widget = plugin->CreateSimulation(parent, rect, options);
    if (!widget)
        return refuse(QStringLiteral("The simulation \"%1\" could not be started.").arg(file));
    plugin_ = plugin;
    handle_ = widget;
    return true;
}

int CPluginEmbeddedSim::Destroy()
{
    if (!plugin_)
        return 0;
    if (handle_)
        plugin_->EndSimulation(handle_);
    // Reset even when the widget was already gone, so a second call answers 0.
    handle_.clear();
    plugin_ = nullptr;
    return 1;
}

int CPluginEmbeddedSim::QuerySize(const QRect& proposed, QRect& answer)
{
    if (!plugin_ || !handle_)
        return 0;
    return plugin_->QuerySize(handle_, proposed, answer) ? 1 : 0;
}
