// Printing to a file: the document replaces the chosen file only when it was written whole; a
// job cut short by the file-size limit (a full disc, in a child process) leaves the chosen file
// as it was, tells the reader and leaves no temporary file behind. The print dialog proposes
// the file.

#include "support/ChildProcess.h"
#include "support/PrintDialogAnswer.h"
#include "support/TestData.h"
#include "support/ThumbnailServices.h"
#include "ui/PrintDialog.h"
#include "ui/PrintJob.h"
#include "ui/UiKit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

/// Keeps the error messages the kit is asked to show.
class MessageCatcher : public qm::UiKitHost {
public:
    MessageCatcher() { qm::setUiKitHost(this); }
    ~MessageCatcher() override { qm::setUiKitHost(nullptr); }
    void showErrorMessage(const QString& text) override { errors << text; }
    QStringList errors;
};

/// Prints a page of text to `path` through the kit's painter; the painter's answer.
bool printPage(const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    qm::PrintPainter painter(printer);
    if (!painter.isActive())
        return false;
    for (int line = 0; line < 40; ++line)
        painter->drawText(100, 200 + line * 120,
                          QStringLiteral("Line %1 of the printed page").arg(line));
    const bool whole = painter.end();
    EXPECT_EQ(printer.outputFileName(), path) << "the printer keeps the reader's choice";
    return whole;
}

} // namespace

TEST(PrintedFile, AWholeDocumentReplacesTheChosenFileWithItsPermissions)
{
    MessageCatcher messages;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("article.pdf"));
    qmtest::writeFile(path, "an older printout");
    ::chmod(QFile::encodeName(path).constData(), 0640);

    EXPECT_TRUE(printPage(path));
    const QByteArray printed = qmtest::readFile(path);
    EXPECT_TRUE(printed.startsWith("%PDF"));
    EXPECT_TRUE(printed.trimmed().endsWith("%%EOF"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"article.pdf"});
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST(PrintedFile, AJobCutShortLeavesTheChosenFileAsItWasAndSaysSo)
{
    MessageCatcher messages; // in the child
    struct Case {
        const char* name;
        bool fileBefore;
    };
    for (const Case& c : {Case{"over an older printout", true}, Case{"to a new file", false}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("%1.pdf").arg(c.fileBefore));
        if (c.fileBefore)
            qmtest::writeFile(path, "an older printout");
        const std::string said = qmtest::runInChild({.fileSizeLimit = 1000}, [&] {
            const bool whole = printPage(path);
            return (whole ? "whole: " : "cut: ") + messages.errors.join(u'|').toStdString();
        });
        EXPECT_EQ(said, "cut: Error writing file.  File not saved.");
        if (c.fileBefore)
            EXPECT_EQ(qmtest::readFile(path), "an older printout");
        else
            EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), c.fileBefore ? 1 : 0)
            << "no temporary file is left";
    }
}

// The print dialog proposes, for printing to a file, the printout's title in the folder of the
// last printout that reached its file, after a restart too; at first the documents folder,
// never the folder the program runs in.
TEST(PrintDialog, PrintingToAFileProposesTheTitleInTheLastFolderUsed)
{
    QTemporaryDir out;
    const QString settings = out.filePath(QStringLiteral("quillmark.ini"));
    auto services = std::make_unique<qmtest::ThumbnailServices>(settings);
    qm::setAppServices(services.get());

    // At first: the title in the documents folder (or home), not the working folder.
    const QString first = qm::proposedPrintFile(QStringLiteral("Mars"));
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("Mars.pdf"));
    EXPECT_NE(QFileInfo(first).absolutePath(), QDir::currentPath());
    EXPECT_EQ(QFileInfo(qm::proposedPrintFile(QStringLiteral("AC/DC"))).fileName(),
              QStringLiteral("AC DC.pdf"));
    EXPECT_EQ(QFileInfo(qm::proposedPrintFile(QStringLiteral("..."))).fileName(),
              QStringLiteral("print.pdf"));

    // A printout that reached its file leaves its folder for the next, after a restart too.
    ASSERT_TRUE(QDir(out.path()).mkdir(QStringLiteral("prints")));
    const QString prints = out.filePath(QStringLiteral("prints"));
    ASSERT_TRUE(printPage(prints + QStringLiteral("/Mars.pdf")));
    EXPECT_EQ(qm::proposedPrintFile(QStringLiteral("Moon")), prints + QStringLiteral("/Moon.pdf"));
    services = std::make_unique<qmtest::ThumbnailServices>(settings);
    qm::setAppServices(services.get());
    EXPECT_EQ(qm::proposedPrintFile(QStringLiteral("Moon")), prints + QStringLiteral("/Moon.pdf"));

    // The dialog shows that file, whatever the printer printed to before, and prints to it.
    for (const bool wasPrintingToAFile : {true, false}) {
        SCOPED_TRACE(wasPrintingToAFile);
        QPrinter printer(QPrinter::HighResolution);
        if (wasPrintingToAFile) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(out.filePath(QStringLiteral("print.pdf")));
        }
        qmtest::PrintDialogAnswer reader(true);
        ASSERT_TRUE(qm::execPrintDialog(printer, nullptr, QStringLiteral("Sun")));
        EXPECT_EQ(reader.proposed, QStringList{prints + QStringLiteral("/Sun.pdf")});
        if (printer.outputFormat() == QPrinter::PdfFormat) { // no printer here but the file
            EXPECT_EQ(printer.outputFileName(), prints + QStringLiteral("/Sun.pdf"));
        }
    }

    // A folder that is gone is not proposed.
    ASSERT_TRUE(QDir(prints).removeRecursively());
    EXPECT_NE(QFileInfo(qm::proposedPrintFile(QStringLiteral("Moon"))).absolutePath(), prints);
    qm::setAppServices(nullptr);
}
