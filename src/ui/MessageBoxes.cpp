#include "ui/MessageBoxes.h"

#include "ui/ProgramTitle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

namespace qm {

namespace {

/// What the window manager's title bar takes beside the title: its buttons and margins.
constexpr int kTitleBarAllowance = 112;

/// Keeps the box at least as wide as its title needs, so the title bar shows it whole (the box
/// takes the width its layout asks for when it is shown).
void fitTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont font = QApplication::font();
    font.setBold(true);
    const int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + kTitleBarAllowance;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* owner, const QString& text,
                                            const MessageBoxLook& look)
{
    const QString title = look.title.isEmpty() ? programTitle() : look.title;
    auto box = std::make_unique<QMessageBox>(look.icon, title, text, look.buttons, owner);
    if (look.defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(look.defaultButton);
    fitTitle(*box);
    return box;
}

QMessageBox::StandardButton showMessageBox(QWidget* owner, const QString& text,
                                           const MessageBoxLook& look)
{
    const auto box = makeMessageBox(owner, text, look);
    return static_cast<QMessageBox::StandardButton>(box->exec());
}

bool askMessageBox(QWidget* owner, const QString& text, QMessageBox::StandardButtons buttons,
                   QMessageBox::Icon icon, const QString& title)
{
    const auto answer = showMessageBox(owner, text, {icon, buttons, QMessageBox::NoButton, title});
    return answer == QMessageBox::Ok || answer == QMessageBox::Yes || answer == QMessageBox::Retry;
}

} // namespace qm
