// qmtool table-png: shows one table of an article in the table window, as the reader does, and
// writes the window to a PNG; options scroll it, hide its footnotes or select it all first.

#include "ArticleLoading.h"
#include "Commands.h"
#include "artgen/ArtKitHost.h"
#include "article/ArticleDoc.h"
#include "article/table/ui/CArticleTableTextWin.h"
#include "article/table/ui/CTableMainWin.h"

#include <QApplication>
#include <QPixmap>
#include <QScrollBar>
#include <cstdio>

namespace qmtool {

namespace {

int usageError()
{
    std::fprintf(stderr,
                 "usage: qmtool %s\n"
                 "  --size WxH        window size (default 800x500)\n"
                 "  --down N          scroll N lines down\n"
                 "  --right N         scroll N steps right\n"
                 "  --hide-footnotes  hide the footnotes pane\n"
                 "  --select-all      select the whole table\n",
                 kTablePngUsage);
    return 2;
}

// The defaults here are what the window gets when an option is absent; takeOptions overwrites only
// the fields that were named.
struct TablePngOptions {
    QSize size{800, 500};
    int down = 0;
    int right = 0;
    bool hideFootnotes = false;
    bool selectAll = false;
};

// Takes the options out of `args`, leaving the operands; false on a bad option.
bool takeOptions(QStringList& args, TablePngOptions& o)
{
    // The index moves on only past operands. Removing an option shifts the next argument into its
    // place, so advancing there as well would skip one.
    for (qsizetype i = 0; i < args.size();) {
        const QString option = args[i];
        if (option == QLatin1String("--hide-footnotes") ||
            option == QLatin1String("--select-all")) {
            (option == QLatin1String("--select-all") ? o.selectAll : o.hideFootnotes) = true;
            args.removeAt(i);
            continue;
        }
        if (!option.startsWith(QLatin1String("--"))) {
            ++i;
            continue;
        }
        // Every option that reaches this point needs a value, so one at the end of the line is
        // refused.
        if (i + 1 >= args.size())
            return false;
        const QString value = args[i + 1];
        args.remove(i, 2);
        // This stays false when no branch below recognises the option, which is how an unknown
        // name is rejected.
        bool ok = false;
        if (option == QLatin1String("--size")) {
            const QStringList wh = value.split(QLatin1Char('x'));
            bool okH = false;
            // "800x500" splits into two numbers. "800" or "1x2x3" does not give two parts, so
            // neither conversion runs and the size is refused.
            o.size = wh.size() == 2 ? QSize(wh[0].toInt(&ok), wh[1].toInt(&okH)) : QSize();
            // Width must lie in 200 to 4000 and height in 100 to 4000; 199x500 fails, while
            // 200x100 passes.
            ok = ok && okH && o.size.width() >= 200 && o.size.height() >= 100 &&
                 o.size.width() <= 4000 && o.size.height() <= 4000;
        } else if (option == QLatin1String("--down")) {
            o.down = value.toInt(&ok);
        } else if (option == QLatin1String("--right")) {
            o.right = value.toInt(&ok);
        }
        if (!ok || o.down < 0 || o.right < 0)
            return false;
    }
    return true;
}

// Shows table `index` of `doc` in a table window as the options ask and writes it to `png`.
int writeTablePng(CArticleDoc& doc, int index, const TablePngOptions& o, const QString& png)
{
    CTableMainWin win;
    // The window takes its size before the table is opened in it, so --size is already in effect
    // when the table is loaded.
    win.CreateFeatureWindow(QRect(QPoint(0, 0), o.size), nullptr);
    win.show();
    // OpenDocumentTable is given no index, so the table has to be made current in the document
    // first.
    doc.SetCurrentTable(index);
    if (!win.OpenDocumentTable(doc)) {
        std::fprintf(stderr, "qmtool: table %d cannot be read\n", index);
        return 1;
    }
    // Footnotes are hidden before scrolling, so the scroll steps act on the window in its final
    // arrangement.
    if (o.hideFootnotes)
        win.HideFootnotes();
    CArticleTableTextWin* pane = win.GetTextPane();
    // Scrolling goes one line at a time through the pane's own Scroll method. The horizontal loop
    // uses the same LineDown code for a step to the right.
    for (int n = 0; n < o.down; ++n)
        pane->Scroll(Qt::Vertical, CTableTextPane::ScrollCode::LineDown);
    for (int n = 0; n < o.right; ++n)
        pane->Scroll(Qt::Horizontal, CTableTextPane::ScrollCode::LineDown);
    if (o.selectAll)
        win.SelectAll();
    // Pending layout and paint events are handled before the window is grabbed, so the image shows
    // the effect of the steps above.
    QApplication::processEvents();
    if (!win.grab().save(png)) {
        std::fprintf(stderr, "qmtool: cannot write %s\n", qPrintable(png));
        return 1;
    }
    const CArticleTable* table = win.GetTable();
    std::printf("%s: %d x %d, %d lines, %d heading lines, %d footnote lines\n", qPrintable(png),
                o.size.width(), o.size.height(), table->GetScreenLineCount(),
                table->GetHeadingLineCount(), table->GetFootnoteLineCount());
    return 0;
}

} // namespace

int runTablePng(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // before that. Offscreen needs no display, and a value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program name and the sub-command are dropped.
    QStringList args = app.arguments().mid(2);
    TablePngOptions options;
    // Four operands must remain once the options are out: the article's source, its RIN, the table
    // index and the PNG path.
    if (!takeOptions(args, options) || args.size() != 4)
        return usageError();
    bool ok = false;
    const std::uint32_t rin = args[1].toUInt(&ok);
    bool okTable = false;
    const int index = args[2].toInt(&okTable);
    if (!ok || !okTable)
        return usageError();

    CArticleDoc doc;
    if (!loadArticle(args[0], rin, doc))
        return 1;
    // The index is checked against the loaded article before a window is made.
    if (index < 0 || index >= doc.GetTableCount()) {
        std::fprintf(stderr, "qmtool: the article has %d tables\n", doc.GetTableCount());
        return 1;
    }
    // The window's button faces, drawn by the art generator.
    qm::art::ArtKitHost kit;
    // The window is local to writeTablePng, so it is destroyed before the kit that serves its
    // bitmaps.
    return writeTablePng(doc, index, options, args[3]);
}

} // namespace qmtool
