/*
 * Sizes and places the companion panes by screen class, and asks the application for the class,
 * the frame and the current feature window, with the window kit as fallback for the first two.
 */
#include "media/ui/browse/MediaPanes.h"

#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppServices.h"
#include "ui/CQMMainWin.h"
#include "ui/UiKit.h"

#include <QWidget>
#include <algorithm>
#include <array>

namespace qm {
namespace {

constexpr int kBottomGap = 12;
constexpr std::array<MediaPaneSize, 3> kPaneSizes = {{{174, 237}, {174, 297}, {218, 401}}};

} // namespace

MediaPaneSize mediaPaneSize(int screenClass)
{
    return kPaneSizes[std::size_t(std::clamp(screenClass, 0, 2))];
}

int currentScreenClass()
{
    const AppServices* app = appServices();
    return app ? app->GetScreenClass() : uiKit().screenClass();
}

QRect mediaPaneRect(int screenClass, int x, int y, int parentClientHeight)
{
    const MediaPaneSize size = mediaPaneSize(screenClass);
    // Class 0 at y 100 in a parent 300 high: min(337, 288) gives 288, so the pane is 188 high
    // instead of 237. A parent too short for y gives height 0, not a negative one.
    const int bottom = std::min(y + size.height, parentClientHeight - kBottomGap);
    return QRect(x, y, size.width, std::max(0, bottom - y));
}

QObject* mediaPaneFrame()
{
    const AppServices* app = appServices();
    QWidget* frame = app ? app->GetBaseWindow() : nullptr;
    return frame ? frame : uiKit().mainWindow();
}

void postTabVisible(QWidget* pane, qintptr shown)
{
    const AppServices* app = appServices();
    if (CQMMainWin* current = app ? app->GetCurrentMainWin() : nullptr)
        postMessage(current, QMM_TABVISIBLE, shown, reinterpret_cast<qintptr>(pane));
}

} // namespace qm
