#pragma once

// A print job that goes to a file (the print dialog's "Print to file") is written to a
// temporary file beside the chosen one, which takes the chosen file's place only when the
// document arrived whole. A job cut short (a full disc, the file-size limit) leaves the chosen
// file as it was and says so; a job to a printer passes through untouched. The folder of a
// file printed whole is kept, where the next printout to a file is proposed (PrintDialog.h).

#include <QString>

class QPrinter;

namespace qm {

class PrintedFile {
public:
    /// Sends `printer`'s file output, if it has one, to a temporary file; before the
    /// document begins.
    explicit PrintedFile(QPrinter& printer);
    ~PrintedFile(); ///< finishes, if not done yet
    PrintedFile(const PrintedFile&) = delete;
    PrintedFile& operator=(const PrintedFile&) = delete;

    /// After the document ended: the whole document replaces the chosen file, or the chosen
    /// file is left as it was and the reader is told. False when the file was not printed.
    bool finish();

private:
    QPrinter& printer_;
    QString chosen_;  ///< the file the reader chose; empty for a printer
    QString written_; ///< the temporary file the document goes to
};

} // namespace qm
