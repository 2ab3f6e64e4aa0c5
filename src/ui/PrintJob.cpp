/*
 * Lets several printed parts share one printer choice and one document. A SharedPrintJob registers
 * itself as the current job, choosePrinter stores the answer in it, and a PrintPainter on that
 * same printer borrows the job's painter; on another printer it uses its own. Jobs nest through
 * outer_, so they must be destroyed in reverse order of creation.
 */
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

SharedPrintJob::SharedPrintJob(QString title)
    : title_(std::move(title))
    , outer_(currentJob())
{
    currentJob() = this;
}

SharedPrintJob::~SharedPrintJob()
{
    if (painter_.isActive())
        painter_.end();
    file_.reset(); // the document, printed to a file, takes the file's place
    currentJob() = outer_;
}

QPrinter* choosePrinter(QWidget* parent, const QString& title)
{
    SharedPrintJob* job = currentJob();
    if (!job)
        return printerProvider().ChoosePrinter(parent, title);
    if (!job->asked_) {
        // Set before asking, so a cancel is remembered as a null printer and later parts do not
        // ask again.
        job->asked_ = true;
        job->printer_ = printerProvider().ChoosePrinter(parent, job->title_);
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
        if (job->painter_.isActive()) {
            printer.newPage(); // the part starts a page of its own
        } else {
            job->file_.emplace(printer);
            if (!job->painter_.begin(&printer))
                return;
        }
        painter_ = &job->painter_;
        // Matched by restore() in end(), so one part's pen or transform does not carry into the
        // next.
        painter_->save();
        return;
    }
    file_.emplace(printer);
    if (own_.begin(&printer))
        painter_ = &own_;
}

PrintPainter::~PrintPainter()
{
    end();
}

bool PrintPainter::end()
{
    bool whole = true;
    if (painter_ && shared_)
        painter_->restore();
    else if (painter_)
        whole = painter_->end();
    painter_ = nullptr;
    if (file_) {
        // finish() stands first so that it runs even when ending the painter failed.
        whole = file_->finish() && whole;
        file_.reset();
    }
    return whole;
}

void setPrintDocName(QPrinter& printer, const QString& name)
{
    if (!printer.paintingActive())
        printer.setDocName(name);
}

} // namespace qm
