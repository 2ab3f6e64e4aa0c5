#include "ui/PrintedFile.h"

#include "platform/SettingsKeys.h"
#include "ui/SaveLocation.h"
#include "ui/UiKit.h"

#include <QByteArray>
#include <QFile>
#include <QPrinter>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace qm {

namespace {

/// What the reader is told when the file could not be written; the program's words for a
/// failed save.
constexpr const char* kNotSaved = "Error writing file.  File not saved.";

/// Whether `path` holds a whole PDF document: one ends with its end-of-file marker.
bool wholeDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16)
        return false;
    file.seek(file.size() - 16);
    return file.read(16).trimmed().endsWith("%%EOF");
}

/// The permissions a new file gets: those of the file it replaces, else the process's default.
mode_t permissionsFor(const QString& chosen)
{
    struct stat existing {};
    if (::stat(QFile::encodeName(chosen).constData(), &existing) == 0)
        return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

PrintedFile::PrintedFile(QPrinter& printer)
    : printer_(printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return;
    const QString chosen = printer.outputFileName();
    QByteArray pattern = QFile::encodeName(chosen) + ".part-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return; // the printer opens the chosen file itself and reports what it meets
    ::fchmod(fd, permissionsFor(chosen));
    ::close(fd);
    chosen_ = chosen;
    written_ = QFile::decodeName(pattern);
    printer.setOutputFileName(written_);
}

PrintedFile::~PrintedFile()
{
    finish();
}

bool PrintedFile::finish()
{
    if (written_.isEmpty())
        return true;
    printer_.setOutputFileName(chosen_);
    const QString written = std::exchange(written_, QString());
    if (wholeDocument(written) && std::rename(QFile::encodeName(written).constData(),
                                              QFile::encodeName(chosen_).constData()) == 0) {
        keepFolder(settings::kKeyPrintFolder, chosen_); // the next printout is proposed there
        return true;
    }
    QFile::remove(written);
    showFailedSave(QString::fromLatin1(kNotSaved));
    return false;
}

} // namespace qm
