/*
 * Gives print jobs their printer through one provider slot for the whole program, filled with the
 * dialog provider on first use. That provider makes its printer when either of its methods first
 * needs one and keeps it, so page settings carry over between jobs, while the PDF provider makes a
 * fresh printer for each job. Both keep ownership of the printer they return.
 */
#include "ui/PrinterProvider.h"

#include "ui/DialogFrame.h"
#include "ui/PrintDialog.h"
#include "ui/ScreenFit.h"

#include <QDir>
#include <QPageSetupDialog>
#include <QPrinter>

namespace qm {

namespace {

std::unique_ptr<PrinterProvider>& installed()
{
    static std::unique_ptr<PrinterProvider> provider;
    return provider;
}

} // namespace

DialogPrinterProvider::DialogPrinterProvider() = default;
DialogPrinterProvider::~DialogPrinterProvider() = default;

QPrinter* DialogPrinterProvider::ChoosePrinter(QWidget* parent, const QString& title)
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return execPrintDialog(*printer_, parent, title) ? printer_.get() : nullptr;
}

void DialogPrinterProvider::PageSetup(QWidget* parent)
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPageSetupDialog dialog(printer_.get(), parent);
    dialog.setWindowFlags(kDialogFrame);
    fitDialogOnScreen(dialog, parent);
    dialog.exec();
}

PdfPrinterProvider::PdfPrinterProvider(QString folder)
    : folder_(std::move(folder))
{
}

PdfPrinterProvider::~PdfPrinterProvider() = default;

QPrinter* PdfPrinterProvider::ChoosePrinter(QWidget*, const QString& title)
{
    titles_.append(title);
    // This destroys the previous job's printer, so a returned pointer holds only until the next
    // call.
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    // Numbered by the jobs so far: with two files listed, the next is print-3.pdf.
    files_.append(QDir(folder_).filePath(QStringLiteral("print-%1.pdf").arg(files_.size() + 1)));
    printer_->setOutputFileName(files_.back());
    return printer_.get();
}

PrinterProvider& printerProvider()
{
    auto& provider = installed();
    if (!provider)
        provider = std::make_unique<DialogPrinterProvider>();
    return *provider;
}

void setPrinterProvider(std::unique_ptr<PrinterProvider> provider)
{
    // The old provider goes, along with the printer it owns; after a null, the next
    // printerProvider() call makes a dialog provider again.
    installed() = std::move(provider);
}

} // namespace qm
