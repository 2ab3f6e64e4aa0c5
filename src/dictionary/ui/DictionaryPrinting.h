#pragma once

// Printing the dictionary panes. The definition pane prints every line it has read since
// its last rebuild, re-wrapped to the page as the pane wraps it (PrintedRows.h), over as many
// pages as needed or as the page limit allows ("LPL" "y" turns the limit of "MP" pages on); the
// word list prints its rows in view on one page. Both put "Printed from Quillmark" above and
// the publisher's notice below every page.
//
// Pages are laid out in units of 1/600 inch from the paper's corner whatever the printer's
// resolution. The print dialog can be replaced (tests print to PDF without one).

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace qm::dict {

/// The units pages are laid out in, per inch.
inline constexpr int kPrintDpi = 600;
inline constexpr const char* kDefinitionsDocName = "Quillmark Dictionary";
inline constexpr const char* kWordListDocName = "Quillmark Multimedia Encyclopedia Dictionary";
/// The publisher's notice at the foot of every page.
inline constexpr const char* kPrintFooter =
    "Quillmark Multimedia Encyclopedia. Dictionary text from the Collaborative International "
    "Dictionary of English.";

/// Shows a print dialog for `printer`; true when the reader chose to print.
using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;
/// Replaces the print dialog; an empty runner restores the standard one.
void setPrintDialogRunner(PrintDialogRunner runner);

struct PageLimit {
    bool on = false;
    int pages = 0;
};
/// "LPL" and "MP" of the settings section "Quillmark 2003 (Select)".
PageLimit readPageLimit();

/// Prints `lines` to `printer` (already set up); returns the pages printed.
int printDefinitionLines(QPrinter& printer, const std::vector<std::string>& lines, PageLimit limit);
/// Prints `rows` to `printer` on one page; returns the rows printed.
int printWordListRows(QPrinter& printer, const std::vector<std::string>& rows);

/// The whole job of each pane: the dialog (printing to a file proposes `title`), then the
/// printing. A pane printed as one part of a print command that prints several goes into the
/// command's document, on its printer, without a dialog of its own.
void printDefinitions(QWidget* parent, const std::vector<std::string>& lines, const QString& title);
void printWordList(QWidget* parent, const std::vector<std::string>& rows, const QString& title);

} // namespace qm::dict
