#pragma once

// The one maker of the program's message boxes: each carries the program's title unless its
// caller names another, the icon its caller asks for, and a width that shows its whole title in
// the window manager's title bar. Shown, it is modal to the whole program and stays over the
// window that owns it.

#include <QMessageBox>
#include <QString>
#include <memory>

namespace qm {

struct MessageBoxLook {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    /// Empty: the program's title.
    QString title;
};

/// The box for `text` over `owner`, not yet shown.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* owner, const QString& text,
                                            const MessageBoxLook& look = {});

/// Shows the box and waits for it; answers the button pressed (Escape gives the box's escape
/// button).
QMessageBox::StandardButton showMessageBox(QWidget* owner, const QString& text,
                                           const MessageBoxLook& look = {});

/// A box with OK and the warning icon; the most common of them.
inline void showWarningBox(QWidget* owner, const QString& text, const QString& title = {})
{
    showMessageBox(owner, text,
                   {QMessageBox::Warning, QMessageBox::Ok, QMessageBox::NoButton, title});
}

/// A question with OK and Cancel (or the given buttons); true for OK, Yes and Retry.
bool askMessageBox(QWidget* owner, const QString& text,
                   QMessageBox::StandardButtons buttons = QMessageBox::Ok | QMessageBox::Cancel,
                   QMessageBox::Icon icon = QMessageBox::Question, const QString& title = {});

} // namespace qm
