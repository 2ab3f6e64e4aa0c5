/*
 * Turns a topic number into a built-in page and shows it in a window that is positioned only on
 * the first ShowTopic; later calls change the page and leave the window where the reader put it.
 */
#include "shell/HelpWindow.h"

#include "ui/ScreenFit.h"

#include <QFile>
#include <QKeyEvent>

namespace qm {

HelpWindow::HelpWindow(QWidget* parent)
    : QTextBrowser(parent)
{
    // Without this flag a window given a parent would be drawn inside it as a child widget.
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Quillmark Help"));
    setOpenExternalLinks(false);
    resize(560, 480);
}

QUrl HelpWindow::TopicUrl(int topic)
{
    // QFile needs the ":/" form and QUrl the "qrc:/" form: 8001 is looked up as ":/help/8001.html"
    // and returned as "qrc:/help/8001.html".
    const QString page = QStringLiteral(":/help/%1.html").arg(topic);
    if (topic != 0 && QFile::exists(page))
        return QUrl(QStringLiteral("qrc") + page);
    return QUrl(QStringLiteral("qrc:/help/index.html"));
}

void HelpWindow::ShowTopic(int topic, const QWidget* over)
{
    setSource(TopicUrl(topic));
    if (!placed_) {
        if (over && over->isVisible()) {
            QRect place(QPoint(), size());
            place.moveCenter(over->window()->geometry().center());
            move(place.topLeft());
        }
        fitOnScreen(*this, over);
    }
    placed_ = true;
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Close)) {
        close();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

} // namespace qm
