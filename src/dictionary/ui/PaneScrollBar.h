#pragma once

// The vertical scroll bar of the dictionary panes: its arrows and page areas send the scroll
// codes of CDictionaryTabWin::ScrollCode, its box sends a jump only when it is let go, and
// after each step the bar shows where the pane stands instead of where it moved itself.
// Also the set-up and the mouse wheel both panes share.

#include <QString>
#include <functional>

class QRect;

class QScrollBar;
class QWidget;

namespace qm::dict {

/// A bar at the right edge of `pane` that calls `scroll` (code, position) and then, once
/// the step is done, `sync`.
QScrollBar* makePaneScrollBar(QWidget* pane, const std::function<void(int, int)>& scroll,
                              const std::function<void()>& sync);
/// Scrolls a pane by `lines` wheel lines (positive up) through `scroll`, as the bar's arrows
/// do.
void scrollPaneByWheel(int lines, const std::function<void(int, int)>& scroll);
/// Sets up `pane` as a child of `parent` with its id, name and place.
void setUpPane(QWidget* pane, QWidget* parent, int id, const QString& name, const QRect& rect);

} // namespace qm::dict
