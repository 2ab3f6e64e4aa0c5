/*
 * Puts the disc search's questions, warnings and errors in message boxes under one shared parent
 * and title, and counts the wait cursors it has set so that it takes back only its own.
 */
#include "shell/MessageBoxDiscPrompt.h"

#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace qm {

MessageBoxDiscPrompt::MessageBoxDiscPrompt(QWidget* parent, QString title)
    : parent_(parent)
    , title_(std::move(title))
{
}

bool MessageBoxDiscPrompt::askOkCancel(const QString& text)
{
    return showMessageBox(parent_, text,
                          {QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel,
                           QMessageBox::Ok, title_}) == QMessageBox::Ok;
}

void MessageBoxDiscPrompt::warn(const QString& text)
{
    showWarningBox(parent_, text, title_);
}

void MessageBoxDiscPrompt::reportError(const QString& text)
{
    showMessageBox(parent_, text,
                   {QMessageBox::Information, QMessageBox::Ok, QMessageBox::NoButton, title_});
}

void MessageBoxDiscPrompt::setBusy(bool busy)
{
    // Qt stacks override cursors, so calls nest: true, true, false leaves a depth of 1 and the
    // wait cursor still up. A false at depth 0 is ignored, as it would otherwise remove a cursor
    // set elsewhere.
    if (busy) {
        ++busyDepth_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        --busyDepth_;
        QApplication::restoreOverrideCursor();
    }
}

} // namespace qm
