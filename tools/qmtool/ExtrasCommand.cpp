// qmtool extras: the article window's "RELATED INFO: ONLINE" tree for an article of the sample
// discs (the [Flag File] rows of disc 1's database, the "up" files of a download folder), and
// with --pdf its printed outline.

#include "ArticleLoading.h"
#include "Commands.h"
#include "DiscSession.h"
#include "data/db/DatabaseError.h"
#include "data/db/XDatabase.h"
#include "data/reference/ReferenceList.h"
#include "online/ui/COnlineExtrasWin.h"
#include "platform/Cp1252.h"
#include "ui/CQMListWindow.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <cstdio>

namespace qmtool {

namespace {

struct ExtrasArgs {
    // Relative defaults resolve against the working directory. An empty database means "derive it
    // from discs", and an empty pdf or png means that output is not made.
    std::uint32_t rin = 0;
    QString discs = QStringLiteral("discs");
    QString database;
    QString download = QStringLiteral("build/src/shell/download");
    QString pdf;
    QString png;
};

std::optional<ExtrasArgs> parse(const QStringList& args)
{
    ExtrasArgs parsed;
    QStringList plain;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Points at the field the option fills, or is null for a plain argument and for an unknown
        // option.
        QString* option = arg == u"--database"   ? &parsed.database
                          : arg == u"--download" ? &parsed.download
                          : arg == u"--pdf"      ? &parsed.pdf
                          : arg == u"--png"      ? &parsed.png
                                                 : nullptr;
        // An option takes the argument after it as its value, whatever that looks like. One that
        // comes last has no value and ends in the next branch with the unknown options, which
        // rejects the whole command line.
        if (option && i + 1 < args.size())
            *option = args[++i];
        else if (option || arg.startsWith(u"--"))
            return std::nullopt;
        else
            plain << arg;
    }
    bool ok = false;
    // With no plain argument, value(0) is an empty string that fails to convert, so a missing RIN
    // is refused here too.
    parsed.rin = plain.value(0).toUInt(&ok);
    if (!ok || plain.size() > 2)
        return std::nullopt;
    if (plain.size() == 2)
        parsed.discs = plain[1];
    // Has to wait until the plain arguments are read, since the default lies under the chosen disc
    // folder: "5 mydiscs" gives a path starting mydiscs/disc1/info_dat/.
    if (parsed.database.isEmpty())
        parsed.database = QDir(parsed.discs)
                              .filePath(QStringLiteral("disc1/info_dat/") +
                                        QString::fromLatin1(qm::kDatabaseFileName));
    return parsed;
}

void printTree(const CQMListWindow& list)
{
    // Walks two levels, headings and their children; anything nested deeper would not be printed.
    // The number after a child is its item parameter shown as a signed integer.
    for (HTREEITEM heading = list.GetRootItem(); heading;
         heading = list.GetNextSiblingItem(heading)) {
        std::printf("%s\n", qPrintable(list.GetItemText(heading)));
        for (HTREEITEM child = list.GetChildItem(heading); child;
             child = list.GetNextSiblingItem(child))
            std::printf("  %-40s %ld\n", qPrintable(list.GetItemText(child)),
                        static_cast<long>(static_cast<std::intptr_t>(list.GetItemParam(child))));
    }
}

} // namespace

int runExtras(int argc, char** argv)
{
    // Qt reads the platform name while the application object is constructed, so this must come
    // first. A value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Skips the program name and the sub-command. Reading from the application object leaves out
    // the options Qt has consumed itself.
    const auto args = parse(app.arguments().mid(2));
    if (!args) {
        std::fprintf(stderr, "usage: qmtool %s\n", kExtrasUsage);
        return 2;
    }
    // Declared before the database and the pane, so it is destroyed after them and its services
    // outlast both.
    DiscSession discs(args->discs);
    CQMDatabase db;
    // Set before opening, so that the text of a failed open can reach standard error; the catch
    // below only sets the exit code.
    db.SetReporter([](qm::ReportIcon, const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    try {
        db.Open(args->database);
    } catch (const qm::DatabaseError&) {
        return 1; // reported
    }
    // The online articles' markers look for their files in the download folder.
    qm::ReferenceServices references = qm::referenceServices();
    // Starts from a copy of the installed services and replaces one entry, which keeps the link
    // table and folders the session put there.
    references.downloadFolder = [folder = args->download] { return folder; };
    qm::setReferenceServices(references);

    COnlineExtrasWin pane;
    COnlineExtrasWin::Services services;
    // Holds a reference to db, which is declared before the pane and therefore outlives it.
    services.database = [&db]() -> CXDatabase* { return &db; };
    services.downloadFolder = [folder = args->download] { return folder; };
    services.showMessage = [](const QString& text, COnlineExtrasWin::Services::Icon) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    };
    // Stands as the title when the article cannot be loaded, for example "Article 5" for RIN 5.
    QString title = QStringLiteral("Article %1").arg(args->rin);
    if (CArticleDoc doc; discs.IsReady() && loadArticle(discs.DataFolder(1), args->rin, doc))
        title = qm::fromCp1252(doc.GetTitle());
    services.articleTitle = [title] { return title; };
    pane.SetServices(std::move(services));
    pane.Create(QString::fromLatin1(COnlineExtrasWin::kCaption), QRect(0, 0, 292, 600), nullptr, 0);

    // Filled by the load next to the tree; its size is reported separately from the entry count
    // the load returns.
    CReferenceList updates;
    const int count = pane.LoadForArticle(args->rin, &updates);
    std::printf("%s: %d entries, %d article updates\n", qPrintable(title), count,
                updates.GetCount());
    printTree(*pane.List());
    if (!args->pdf.isEmpty()) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(args->pdf);
        const std::vector<int> pages = pane.PrintTo(printer);
        std::printf("%s: %zu pages\n", qPrintable(args->pdf), pages.size());
    }
    if (!args->png.isEmpty()) {
        // The first page at 100 dots an inch on a letter page, to look at.
        QImage page(850, 1100, QImage::Format_RGB32);
        // 3937 dots per metre is 100 per inch, so 850 x 1100 pixels make 8.5 x 11 inches. Set
        // before the outline is laid out, because the layout is given this image as its device.
        page.setDotsPerMeterX(3937);
        page.setDotsPerMeterY(3937);
        page.fill(Qt::white);
        QPainter painter(&page);
        qm::printListPage(painter, page, qm::LayOutOutline(page, pane.BuildOutline()), 0, title,
                          qm::kOutlineBullet);
        // The painter must let go of the image before it is saved.
        painter.end();
        std::printf("%s: %s\n", qPrintable(args->png), page.save(args->png) ? "written" : "failed");
    }
    return 0;
}

} // namespace qmtool
