#pragma once

// The print dialog every printout of the reader asks through. Printing to a file proposes the
// printout's title as a PDF file in the folder of the last printout to a file (SaveLocation.h),
// as Save As proposes the article's title; left alone, the dialog would propose "print.pdf" in
// the folder the program runs in. The folder is kept when a printout to a file arrives whole
// (PrintedFile.h).

#include <QString>

class QPrinter;
class QWidget;

namespace qm {

/// The file that printing `title` to a file proposes.
QString proposedPrintFile(const QString& title);

/// Shows the print dialog over `printer`, proposing the file for `title`; true when the
/// reader confirms.
bool execPrintDialog(QPrinter& printer, QWidget* parent, const QString& title);

} // namespace qm
