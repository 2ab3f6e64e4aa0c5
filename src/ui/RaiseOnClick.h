#pragma once

// Panes that float over their siblings inside a window (the tab windows, the atlas's control
// pad) come to the top when the reader presses the mouse anywhere in them: on the pane itself
// or on any child of it, however deep, whether or not the child takes the press. One
// application-wide event filter serves every such pane.

class QWidget;

namespace qm {

/// From now on a mouse press in `pane` or in any of its descendants raises `pane` above its
/// siblings. Needs a QApplication.
void raiseOnClick(QWidget* pane);

} // namespace qm
