#pragma once

// Answers the print dialogs that open while it lives, as a reader would: it notes the file the
// dialog's "Print to File" field proposes, then confirms (printing to that file) or cancels.

#include <QApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QStringList>
#include <QTimer>

namespace qmtest {

class PrintDialogAnswer {
public:
    explicit PrintDialogAnswer(bool confirm)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, confirm] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            const auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            proposed << (field ? field->text() : QString());
            if (confirm)
                dialog->accept();
            else
                dialog->reject();
        });
        timer_.start(10);
    }

    /// What each dialog's file field held, one entry per dialog shown.
    QStringList proposed;

private:
    QTimer timer_;
};

} // namespace qmtest
