#pragma once

// Application services for the What's Online tests: a frame of the test's own, screen class 1,
// and the features the window asked to show.

#include "support/AppServicesStub.h"

#include <vector>

namespace qmtest {

class WhatsOnlineServices : public AppServicesStub {
public:
    bool LocateDataPath(QString&, int, int, bool) override { return false; }
    QString GetProgramDir() const override { return dir.path() + QLatin1Char('/'); }
    int GetScreenClass() const override { return 1; }
    int GetScreenWidth() const override { return 800; }
    int GetScreenHeight() const override { return 600; }
    QWidget* GetBaseWindow() const override { return frame; }
    bool ShowMainWin(int id) override
    {
        shown.push_back(id);
        return true;
    }
    CQMMainWin* GetCurrentMainWin() const override { return nullptr; }

    QWidget* frame = nullptr;
    std::vector<int> shown;
};

} // namespace qmtest
