// The What's Online window's Month in Brief page, with what it reaches outside the window.

#include "online/CCloud.h"
#include "online/OnlineUpdater.h"
#include "online/ui/CQMPlusMainWin.h"
#include "online/ui/MonthInBriefWnd.h"
#include "platform/SettingsKeys.h"
#include "ui/AppServices.h"

#include <QDateTime>

// Builds the Month in Brief page and hands it, as callbacks, what it needs from the window, the
// cloud and the profile. Each callback looks its answer up when the page calls it, so it sees the
// state of that moment; all but reminderText hold a plain `this` and need the window alive.
CQMPlusPageWnd* CQMPlusMainWin::MakeMonthInBriefPage()
{
    MonthInBriefWnd::Services services;
    services.downloadFolder = [this] { return DownloadFolder(); };
    // A callback set in options_ decides alone; otherwise the cloud is asked, and no cloud counts
    // as not offline.
    services.ispOffline = [this] {
        if (options_.ispOffline)
            return options_.ispOffline();
        const CCloud* cloud = Cloud();
        return cloud && cloud->IsIspOffline();
    };
    services.reminderText = [] {
        const qm::AppServices* app = qm::appServices();
        const QString last =
            app ? app->GetProfileValue(qm::settings::kSectionProduct, qm::settings::kKeyLastUpdate)
                : QString();
        return COnlineUpdater::GetReminderText(last, QDateTime::currentSecsSinceEpoch());
    };
    services.frame = [this]() -> QObject* { return Frame(); };
    services.warn = [this](const QString& text) { ShowMessage(text); };
    return new MonthInBriefWnd(std::move(services), this);
}
