/*
 * Shows a fixed, self-painted notice while one bundle is copied, then closes with the outcome.
 * exec() queues the copy and enters the dialog's event loop, which runs it on the same thread; an
 * empty error text from the copy accepts the dialog, any other is shown and rejects it.
 */
#include "shell/CopyDllDialog.h"

#include "shell/ResourceLibrary.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>

CCopyDLL::CCopyDLL(QString name, QString source, QString destination, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowStaysOnTopHint)
    , name_(std::move(name))
    , source_(std::move(source))
    , destination_(std::move(destination))
{
    setWindowTitle(QStringLiteral("Quillmark 2003"));
    setFixedSize(445, 150);
}

int CCopyDLL::exec()
{
    // The copy starts once the window is on screen, so its text shows while the reader waits.
    QTimer::singleShot(0, this, [this] {
        // Paints at once. A posted update would have to wait until the copy returns to the event
        // loop.
        repaint();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QString error = qm::copyBundle(source_, destination_);
        // Restored before the message box, so that it does not appear under a wait cursor.
        QApplication::restoreOverrideCursor();
        if (!error.isEmpty()) {
            qm::showMessageBox(
                this, error,
                {QMessageBox::Information, QMessageBox::Ok, QMessageBox::NoButton, windowTitle()});
            reject();
        } else {
            accept();
        }
    });
    return QDialog::exec();
}

void CCopyDLL::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(198, 198, 222));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(15);
    font.setStyleHint(QFont::SansSerif);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText takes the baseline, so adding the ascent makes 45 and 60 the tops of the two lines.
    const int ascent = painter.fontMetrics().ascent();
    painter.drawText(10, 45 + ascent,
                     QStringLiteral("Quillmark is updating its settings to match your new "
                                    "screen resolution."));
    painter.drawText(10, 60 + ascent,
                     QStringLiteral("This will take a few seconds to complete. Please wait."));
}
