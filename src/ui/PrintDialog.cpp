#include "ui/PrintDialog.h"

#include "platform/SettingsKeys.h"
#include "ui/DialogFrame.h"
#include "ui/SaveLocation.h"

#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

namespace qm {

QString proposedPrintFile(const QString& title)
{
    return QDir(keptFolder(settings::kKeyPrintFolder))
        .filePath(fileNameOfTitle(title, QStringLiteral(".pdf"), QStringLiteral("print")));
}

bool execPrintDialog(QPrinter& printer, QWidget* parent, const QString& title)
{
    const QString proposed = proposedPrintFile(title);
    // A printer printing to a file already shows its file name in the dialog.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setOutputFileName(proposed);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowFlags(kDialogFrame);
    // The dialog's file field, which the reader sees on turning to "Print to File", whatever
    // printer is chosen now.
    if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
        field->setText(proposed);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace qm
