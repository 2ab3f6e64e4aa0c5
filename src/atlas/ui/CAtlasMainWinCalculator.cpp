// The atlas main window makes its distance calculator over disc 1's distance place list.

#include "atlas/places/DistCalcPlaceSource.h"
#include "atlas/ui/CAtlasDistanceCalculator.h"
#include "atlas/ui/CAtlasMainWin.h"
#include "data/reference/DataDirType.h"
#include "ui/AppServices.h"
#include "ui/UiKit.h"

QWidget* CAtlasMainWin::CreateDistanceCalculator()
{
    QString folder;
    auto* app = qm::appServices();
    if (!app || !app->LocateDataPath(folder, DATADIR_DISTANCE, 1, true))
        return nullptr; // the reader cancelled the disc prompt
    // Each of the two place choices reads the list on its own, as each keeps its own page.
    auto first = std::make_unique<qm::atlas::DistCalcPlaceSource>(folder);
    auto second = std::make_unique<qm::atlas::DistCalcPlaceSource>(folder);
    if (!first->OpenError().isEmpty()) {
        qm::uiKit().showWarningMessage(first->OpenError());
        qm::uiKit().showMessage(QString::fromLatin1(kCalculatorFailed));
        return nullptr;
    }
    auto calculator =
        std::make_unique<CAtlasDistanceCalculator>(std::move(first), std::move(second));
    if (!calculator->Create(this, kCalculatorId)) {
        qm::uiKit().showMessage(QString::fromLatin1(kCalculatorFailed));
        return nullptr;
    }
    return calculator.release();
}
