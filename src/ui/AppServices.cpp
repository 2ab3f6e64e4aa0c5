/*
 * Keeps the one pointer to the application's services and works out sticky-note paths through it.
 */
#include "ui/AppServices.h"

#include "platform/SettingsKeys.h"

#include <QDir>

namespace qm {

namespace {
AppServices* g_services = nullptr;
}

AppServices* appServices()
{
    return g_services;
}

void setAppServices(AppServices* services)
{
    // Only the pointer is kept: the caller still owns the object and must remove it here before
    // destroying it.
    g_services = services;
}

QString stickyNoteFilePath(const QString& name)
{
    const AppServices* app = appServices();
    if (!app)
        return {};
    QString folder =
        app->GetProfileValue(settings::kSectionProduct, settings::kKeyStickyNoteFolder);
    // A folder of blanks counts as unset.
    if (folder.trimmed().isEmpty())
        folder = app->GetUserDataDir();
    return QDir(folder).filePath(name);
}

} // namespace qm
