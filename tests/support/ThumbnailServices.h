#pragma once

// Application services whose only shared object is a thumbnail factory the test sets (none at
// first): what the windows that show thumbnails look up.

#include "support/AppServicesStub.h"

namespace qmtest {

class ThumbnailServices : public AppServicesStub {
public:
    using AppServicesStub::AppServicesStub;
    bool LocateDataPath(QString&, int, int, bool) override { return false; }
    QString GetProgramDir() const override { return {}; }
    int GetScreenClass() const override { return 0; }
    int GetScreenWidth() const override { return 1280; }
    int GetScreenHeight() const override { return 900; }
    QWidget* GetBaseWindow() const override { return nullptr; }
    bool ShowMainWin(int) override { return false; }
    CQMMainWin* GetCurrentMainWin() const override { return nullptr; }
    CThumbnailFactory* GetThumbnailFactory() const override { return factory; }

    CThumbnailFactory* factory = nullptr;
};

} // namespace qmtest
