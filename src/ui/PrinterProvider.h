#pragma once

// Where print jobs get their printer. The program asks the reader through the print dialog
// and keeps one printer for the run, so File > Print Setup changes the page of every later
// print; tests install a provider that prints to PDF files without a dialog.

#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;
class QWidget;

namespace qm {

class PrinterProvider {
public:
    virtual ~PrinterProvider() = default;
    /// The printer for a new job, once the reader confirms; null when cancelled. `title` names
    /// the printout: printing to a file proposes it (PrintDialog.h).
    virtual QPrinter* ChoosePrinter(QWidget* parent, const QString& title) = 0;
    /// The page set-up of the printer that ChoosePrinter gives.
    virtual void PageSetup(QWidget* parent) = 0;
};

/// The print dialog and the page set-up dialog over one printer kept for the run.
class DialogPrinterProvider : public PrinterProvider {
public:
    DialogPrinterProvider();
    ~DialogPrinterProvider() override;
    QPrinter* ChoosePrinter(QWidget* parent, const QString& title) override;
    void PageSetup(QWidget* parent) override;

private:
    std::unique_ptr<QPrinter> printer_;
};

/// Every job to a new PDF file in a folder ("print-1.pdf", "print-2.pdf", ...), no dialog.
class PdfPrinterProvider : public PrinterProvider {
public:
    explicit PdfPrinterProvider(QString folder);
    ~PdfPrinterProvider() override;
    QPrinter* ChoosePrinter(QWidget* parent, const QString& title) override;
    void PageSetup(QWidget*) override { ++pageSetups_; }
    /// The files of the jobs asked for so far.
    const QStringList& files() const { return files_; }
    /// The title each job was asked for with.
    const QStringList& titles() const { return titles_; }
    int pageSetups() const { return pageSetups_; }

private:
    QString folder_;
    std::unique_ptr<QPrinter> printer_;
    QStringList files_;
    QStringList titles_;
    int pageSetups_ = 0;
};

/// The installed provider; a DialogPrinterProvider until another is installed.
PrinterProvider& printerProvider();
void setPrinterProvider(std::unique_ptr<PrinterProvider> provider);

} // namespace qm
