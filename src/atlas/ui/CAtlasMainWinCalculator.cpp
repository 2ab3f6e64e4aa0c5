// The atlas main window makes its distance calculator.

#include "atlas/ui/CAtlasDistanceCalculator.h"
#include "atlas/ui/CAtlasMainWin.h"

QWidget* CAtlasMainWin::CreateDistanceCalculator()
{
    auto calculator = std::make_unique<CAtlasDistanceCalculator>(
        qm::atlas::makeWorldCityList(qm::atlas::kStartMapRin),
        qm::atlas::makeWorldCityList(qm::atlas::kStartMapRin));
    if (!calculator->Create(this, kCalculatorId))
        return nullptr;
    return calculator.release();
}
