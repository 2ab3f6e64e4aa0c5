// qmtool print-article: prints an article's text to a PDF file as the reader prints it, for
// a choice of 0x200 (the whole article), 0x100 (one section) or 0x40 (a stretch of text);
// optionally also writes the pages as PNG images at 100 dots an inch.

#include "ArticleLoading.h"
#include "Commands.h"
#include "article/ArticleDoc.h"
#include "article/ui/ArticlePrinting.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QRegularExpression>
#include <cstdio>

namespace qmtool {

namespace {

int usageError()
{
    std::fprintf(stderr, "usage: qmtool %s\n", kPrintArticleUsage);
    return 2;
}

struct PrintOptions {
    int choice = qm::kPrintWholeArticle;
    int section = 0;
    int select[4] = {0, 0, 0, 0};
    qm::ArticlePrintSettings settings;
    QString pngFolder;
};

// Takes the options out of `args`, leaving the operands; false on a bad option.
bool takeOptions(QStringList& args, PrintOptions& o)
{
    for (qsizetype i = 0; i < args.size();) {
        if (!args[i].startsWith(QLatin1String("--"))) {
            ++i;
            continue;
        }
        const QString option = args.takeAt(i);
        if (option == QLatin1String("--no-pictures")) {
            o.settings.noPictures = true;
            continue;
        }
        if (i >= args.size())
            return false;
        const QString value = args.takeAt(i);
        bool ok = false;
        if (option == QLatin1String("--choice")) {
            o.choice = value.toInt(&ok, 0);
            ok = ok && (o.choice == qm::kPrintWholeArticle ||
                        o.choice == qm::kPrintCurrentSection || o.choice == qm::kPrintSelection);
        } else if (option == QLatin1String("--section")) {
            o.section = value.toInt(&ok);
        } else if (option == QLatin1String("--select")) {
            const auto match =
                QRegularExpression(QStringLiteral("^(\\d+):(\\d+)-(\\d+):(\\d+)$")).match(value);
            ok = match.hasMatch();
            for (int k = 0; ok && k < 4; ++k)
                o.select[k] = match.captured(k + 1).toInt(&ok);
        } else if (option == QLatin1String("--pages")) {
            o.settings.pageLimit = value.toInt(&ok);
        } else if (option == QLatin1String("--png")) {
            o.pngFolder = value;
            ok = true;
        }
        if (!ok)
            return false;
    }
    return true;
}

// The pages as PNG images at 100 dots an inch, page-1.png and on; false when one cannot be
// written.
bool writePagePngs(const qm::ArticlePrintJob& job, const QString& folder)
{
    const auto images = qm::renderArticlePages(job, 8.5, 11, 100);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("page-%1.png").arg(i + 1));
        if (!images[i].save(path, "PNG")) {
            std::fprintf(stderr, "qmtool: cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

} // namespace

int runPrintArticle(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(2);
    PrintOptions o;
    if (!takeOptions(args, o))
        return usageError();
    if (args.size() != 2 && args.size() != 3)
        return usageError();
    bool ok = true;
    const std::uint32_t rin = args.size() == 3 ? args[1].toUInt(&ok) : 0;
    if (!ok)
        return usageError();

    CArticleDoc doc;
    if (!loadArticle(args[0], args.size() == 3 ? std::optional(rin) : std::nullopt, doc))
        return 1;
    qm::ArticlePrintJob job;
    job.doc = &doc;
    job.settings = o.settings;
    if (o.choice == qm::kPrintWholeArticle)
        job.range = qm::wholeArticleRange(doc);
    else if (o.choice == qm::kPrintCurrentSection)
        job.range = qm::sectionRange(doc, o.section);
    else
        job.range =
            qm::textRange(doc, o.choice, o.select[0], o.select[1], o.select[2], o.select[3]);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(args.last());
    const int pages = qm::printArticle(printer, job);
    std::printf("%s: %d pages\n", qPrintable(args.last()), pages);
    if (!o.pngFolder.isEmpty() && !writePagePngs(job, o.pngFolder))
        return 1;
    return pages > 0 ? 0 : 1;
}

} // namespace qmtool
