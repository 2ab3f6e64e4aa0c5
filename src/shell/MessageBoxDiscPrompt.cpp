#include "shell/MessageBoxDiscPrompt.h"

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
    return QMessageBox::question(parent_, title_, text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok)
           == QMessageBox::Ok;
}

void MessageBoxDiscPrompt::warn(const QString& text)
{
    QMessageBox::warning(parent_, title_, text);
}

void MessageBoxDiscPrompt::reportError(const QString& text)
{
    QMessageBox::information(parent_, title_, text);
}

void MessageBoxDiscPrompt::setBusy(bool busy)
{
    if (busy) {
        ++busyDepth_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        --busyDepth_;
        QApplication::restoreOverrideCursor();
    }
}

} // namespace qm
