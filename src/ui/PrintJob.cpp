#include "ui/PrintJob.h"

#include "ui/PrinterProvider.h"

#include <QPrinter>

namespace qm {

namespace {

SharedPrintJob*& currentJob()
{
    static SharedPrintJob* job = nullptr;
    return job;
}

} // namespace

SharedPrintJob::SharedPrintJob()
    : outer_(currentJob())
{
    currentJob() = this;
}

SharedPrintJob::~SharedPrintJob()
{
    if (painter_.isActive())
        painter_.end();
    currentJob() = outer_;
}

QPrinter* choosePrinter(QWidget* parent)
{
    SharedPrintJob* job = currentJob();
    if (!job)
        return printerProvider().ChoosePrinter(parent);
    if (!job->asked_) {
        job->asked_ = true;
        job->printer_ = printerProvider().ChoosePrinter(parent);
    }
    return job->printer_;
}

bool sharedPrintJobRunning()
{
    return currentJob() != nullptr;
}

PrintPainter::PrintPainter(QPrinter& printer)
{
    SharedPrintJob* job = currentJob();
    if (job && job->printer_ == &printer) {
        shared_ = true;
        if (job->painter_.isActive())
            printer.newPage(); // the part starts a page of its own
        else if (!job->painter_.begin(&printer))
            return;
        painter_ = &job->painter_;
        painter_->save();
        return;
    }
    if (own_.begin(&printer))
        painter_ = &own_;
}

PrintPainter::~PrintPainter()
{
    end();
}

void PrintPainter::end()
{
    if (!painter_)
        return;
    if (shared_)
        painter_->restore();
    else
        painter_->end();
    painter_ = nullptr;
}

void setPrintDocName(QPrinter& printer, const QString& name)
{
    if (!printer.paintingActive())
        printer.setDocName(name);
}

} // namespace qm
