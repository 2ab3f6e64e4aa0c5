#pragma once

// One print command, one document. The article window prints several parts for one command
// (the text, its outline, a pane's list); while a SharedPrintJob lives, the printer is asked
// for once and every part goes into the same document, each from a new page. A part gets its
// printer through choosePrinter and paints through a PrintPainter; outside a shared job these
// ask the printer provider and start a document of their own, as before.

#include "ui/PrintedFile.h"

#include <QPainter>
#include <QString>
#include <optional>

class QPrinter;
class QWidget;

namespace qm {

class SharedPrintJob {
public:
    /// `title` names the document: printing it to a file proposes that name.
    explicit SharedPrintJob(QString title = {});
    ~SharedPrintJob(); ///< ends the document
    SharedPrintJob(const SharedPrintJob&) = delete;
    SharedPrintJob& operator=(const SharedPrintJob&) = delete;

    /// Whether the reader was asked for the printer and cancelled.
    bool cancelled() const { return asked_ && !printer_; }

private:
    friend QPrinter* choosePrinter(QWidget* parent, const QString& title);
    friend class PrintPainter;

    QString title_;
    bool asked_ = false;
    QPrinter* printer_ = nullptr;
    std::optional<PrintedFile> file_;
    QPainter painter_;
    SharedPrintJob* outer_ = nullptr;
};

/// The printer of a new part: the shared job's (asked for by its first part, named by the
/// job's title), else the provider's, named `title`. Null when the reader cancels.
QPrinter* choosePrinter(QWidget* parent, const QString& title = {});
/// Whether a shared job runs: a part that asks for its printer its own way joins it instead.
bool sharedPrintJobRunning();

/// The painter of one printed part: on the shared job's printer it joins the job's document on
/// a new page, else it starts a document of its own on `printer` and ends it with the part.
class PrintPainter {
public:
    explicit PrintPainter(QPrinter& printer);
    ~PrintPainter();
    PrintPainter(const PrintPainter&) = delete;
    PrintPainter& operator=(const PrintPainter&) = delete;

    bool isActive() const { return painter_ && painter_->isActive(); }
    QPainter& operator*() { return *painter_; }
    QPainter* operator->() { return painter_; }
    /// Ends the part: its own document ends; a shared one goes on. False when its own
    /// document could not be written whole.
    bool end();

private:
    std::optional<PrintedFile> file_;
    QPainter own_;
    QPainter* painter_ = nullptr;
    bool shared_ = false;
};

/// Names the document on `printer` unless a part of a shared job is painting on it already.
void setPrintDocName(QPrinter& printer, const QString& name);

} // namespace qm
