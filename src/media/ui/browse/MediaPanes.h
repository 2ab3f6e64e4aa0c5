#pragma once

// What the companion panes of the Browse Media window share: their size by screen class, the
// frame they post to, and the visibility report they send to the feature window on show.

#include <QRect>
#include <QtGlobal>

class QObject;
class QWidget;

namespace qm {

/// Pane width and height for screen class 0, 1 and 2.
struct MediaPaneSize {
    int width;
    int height;
};
MediaPaneSize mediaPaneSize(int screenClass);

/// The screen class of the application (of the window kit while there is no application).
int currentScreenClass();

/// The pane at (x, y) of its screen-class size, its bottom kept 12 pixels above
/// `parentClientHeight`.
QRect mediaPaneRect(int screenClass, int x, int y, int parentClientHeight);

/// The top-level frame, where opening requests go; null without one.
QObject* mediaPaneFrame();

/// Posts QMM_TABVISIBLE (wParam `shown`, lParam the pane) to the feature window on show.
void postTabVisible(QWidget* pane, qintptr shown);

} // namespace qm
