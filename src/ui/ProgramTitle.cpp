#include "ui/ProgramTitle.h"

#include "platform/ProgramTitle.h"

#include <QEvent>
#include <QWidget>

namespace qm {

QString programTitle()
{
    return kProgramTitle.toString();
}

bool UntitledWindowFilter::eventFilter(QObject* watched, QEvent* event)
{
    // The show event comes before the window is mapped, so the desktop sees the title at once.
    if (event->type() == QEvent::Show && watched->isWidgetType())
        titleIfUntitled(static_cast<QWidget*>(watched));
    return false;
}

bool UntitledWindowFilter::titleIfUntitled(QWidget* window)
{
    if (!window || !window->isWindow() || !window->windowTitle().isEmpty())
        return false;
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
        return false;
    window->setWindowTitle(programTitle());
    return true;
}

} // namespace qm
