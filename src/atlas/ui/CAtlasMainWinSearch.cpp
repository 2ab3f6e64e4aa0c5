// The atlas main window's map search: made on first use over disc 1's place list.

#include "atlas/ui/CAtlasMainWin.h"
#include "atlas/ui/CAtlasMapSearch.h"
#include "data/reference/DataDirType.h"
#include "ui/AppServices.h"
#include "ui/UiKit.h"

QWidget* CAtlasMainWin::CreateMapSearch()
{
    QString folder;
    auto* app = qm::appServices();
    if (!app || !app->LocateDataPath(folder, DATADIR_ATLAS, 1, true))
        return nullptr; // the reader cancelled the disc prompt
    auto search = std::make_unique<CAtlasMapSearch>(folder);
    if (!search->OpenError().isEmpty()) {
        qm::uiKit().showWarningMessage(search->OpenError());
        return nullptr;
    }
    if (!search->Create(QRect(0, 0, 235, 330), this, kMapSearchId))
        return nullptr;
    return search.release();
}
