#pragma once

// Keeping top-level windows on the screen they open on, however small it is: a window's client
// rectangle plus the window manager's frame around it must lie inside the screen's available
// area. The frame's size is read off a window already on screen (normally the program's frame,
// which the window manager decorates as it will the new one).

#include <QMargins>
#include <QRect>

class QDialog;
class QWidget;

namespace qm {

/// The frame the window manager draws around `shown`, a top-level window; when it has none yet
/// (not shown, or no window manager), a title bar's height above and a thin border elsewhere.
QMargins windowDecoration(const QWidget* shown);

/// `client` moved, and shrunk where it must be, so that with `decoration` around it it lies
/// inside `available`.
QRect fitClientRect(const QRect& client, const QMargins& decoration, const QRect& available);

/// The available area of the screen `reference` (else `window`, else the primary screen) is on.
QRect availableArea(const QWidget* window, const QWidget* reference);

/// Moves and, where it must, shrinks `window` to fit the available area of the screen of
/// `reference` (the window it opens over; may be null), using `reference`'s frame.
void fitOnScreen(QWidget& window, const QWidget* reference);

/// For a dialog laid out taller or wider than the screen of `reference`: its content (the
/// first widget of its layout that is not the button box) goes into a scroll area, and the
/// dialog is sized and placed to fit with its buttons in view. A dialog that fits is left as
/// it is.
void fitDialogOnScreen(QDialog& dialog, const QWidget* reference);

} // namespace qm
