// qmtool: inspects the reader's data from the command line. Each sub-command shows one file
// format or engine at work.
#include "Commands.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace {

// One row per command that takes a QStringList: its name, its usage text and its function. main
// looks commands up here and usage() prints the rows in this order, so a new row is both run and
// listed without further changes. Commands that take argc and argv do not fit this shape and are
// handled in main.
const qmtool::Command kCommands[] = {
    {"settings", "settings FILE get SECTION KEY | settings FILE set SECTION KEY [VALUE]",
     qmtool::runSettings},
    {"store-list", "store-list STORE  (STORE = folder/name without \".idx\"/\".dat\")",
     qmtool::runStoreList},
    {"store-extract", "store-extract STORE KEY [FILE]", qmtool::runStoreExtract},
    {"gr-show", "gr-show STORE KEY", qmtool::runGrShow},
    {"article", "article FOLDER RIN [--text] | article FILE.rcv [--text]", qmtool::runArticle},
    {"table", qmtool::kTableUsage, qmtool::runTable},
    {"links", qmtool::kLinksUsage, qmtool::runLinks},
    {"outline", qmtool::kOutlineUsage, qmtool::runOutline},
    {"kwsearch", "kwsearch DISC QUERY [--scope word|sentence|paragraph|heading|article]",
     qmtool::runKeywordSearch},
    {"recordset", "recordset DATABASE CLASS [SETTING...]", qmtool::runRecordset},
    {"check", "check DISCS | check DISC1 DISC2  (every record, picture and RIN of the discs)",
     qmtool::runCheck},
    {"vd", qmtool::kVozeDuvizadUsage, qmtool::runVozeDuvizad},
    {"vd-random", qmtool::kVozeDuvizadRandomUsage, qmtool::runVozeDuvizadRandom},
    {"picture", qmtool::kPictureUsage, qmtool::runPicture},
    {"topicsearch", "topicsearch DISC QUERY", qmtool::runTopicSearch},
    {"wordsearch", qmtool::kWordSearchUsage, qmtool::runWordSearch},
    {"define", qmtool::kDefineUsage, qmtool::runDefine},
    {"globe", qmtool::kGlobeUsage, qmtool::runGlobe},
    {"distance", qmtool::kDistanceUsage, qmtool::runDistance},
    {"serve-site", qmtool::kServeSiteUsage, qmtool::runServeSite},
    {"online", qmtool::kOnlineUsage, qmtool::runOnline},
    {"eras", qmtool::kErasUsage, qmtool::runEras},
    {"bubble", qmtool::kBubbleUsage, qmtool::runBubble},
    {"places", qmtool::kPlacesUsage, qmtool::runPlaces},
    {"timeframe", qmtool::kTimeFrameUsage, qmtool::runTimeFrame},
    {"update", qmtool::kUpdateUsage, qmtool::runUpdate},
    {"updates", qmtool::kUpdatesUsage, qmtool::runUpdates},
    {"hilite", qmtool::kHiliteUsage, qmtool::runHilite},
    {"sticky", qmtool::kStickyUsage, qmtool::runSticky},
    {"websites", qmtool::kWebSitesUsage, qmtool::runWebSites},
    {"backintime", qmtool::kBackInTimeUsage, qmtool::runBackInTime},
};

// Returns 2, the exit code for wrong usage, so that main can return the call directly.
int usage()
{
    std::fprintf(stderr, "usage: qmtool <command> [arguments]\n");
    for (const auto& command : kCommands)
        std::fprintf(stderr, "  qmtool %s\n", command.usage);
    // The commands main starts by name are not in the table, so each has its usage line written
    // out here. Adding another one means changing both places.
    std::fprintf(stderr, "  qmtool %s\n", qmtool::kArtSheetUsage);
    std::fprintf(stderr, "  qmtool %s\n", qmtool::kArticlePngUsage);
    std::fprintf(stderr, "  qmtool %s\n", qmtool::kMonthInBriefUsage);
    std::fprintf(stderr, "  qmtool %s\n", qmtool::kExtrasUsage);
    std::fprintf(stderr, "  qmtool %s\n", qmtool::kTablePngUsage);
    std::fprintf(stderr, "  qmtool %s\n", qmtool::kPrintArticleUsage);
    std::fprintf(stderr, "  qmtool %s\n", qmtool::kCardPngUsage);
    std::fprintf(stderr, "  qmtool %s\n", qmtool::kThumbUsage);
    std::fprintf(stderr, "  qmtool %s\n", qmtool::kMediaUsage);
    std::fprintf(stderr, "  qmtool %s\n", qmtool::kMapUsage);
    std::fprintf(stderr, "  qmtool %s\n", qmtool::kMarkupUsage);
    std::fprintf(stderr, "  qmtool %s\n", qmtool::kPictureWinUsage);
    return 2;
}

} // namespace

// Commands are chosen in two stages. Those compared by strcmp run before any application object
// exists; the rest run from the table under a QCoreApplication.
int main(int argc, char** argv)
{
    // These functions get the raw argc and argv and must be reached before app is built below: Qt
    // allows only one application object at a time, so they stay free to create the kind they
    // need. The argc test comes first because argv[1] is not a usable string when no command is
    // given.
    if (argc > 1 && std::strcmp(argv[1], "artsheet") == 0)
        return qmtool::runArtSheet(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "mib") == 0)
        return qmtool::runMonthInBrief(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "extras") == 0)
        return qmtool::runExtras(argc, argv);
    // Whole names are compared, so "article-png" does not get in the way of the "article" command
    // in the table.
    if (argc > 1 && std::strcmp(argv[1], "article-png") == 0)
        return qmtool::runArticlePng(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "table-png") == 0)
        return qmtool::runTablePng(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "print-article") == 0)
        return qmtool::runPrintArticle(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "card") == 0)
        return qmtool::runCardPng(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "thumb") == 0)
        return qmtool::runThumb(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "markup") == 0)
        return qmtool::runMarkup(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "media") == 0)
        return qmtool::runMedia(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "map") == 0)
        return qmtool::runMap(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "picturewin") == 0)
        return qmtool::runPictureWin(argc, argv);
    // Lives until main returns and so covers the whole table command, including those that process
    // events, such as update.
    QCoreApplication app(argc, argv);
    // Drops the program name, leaving the command at index 0.
    const QStringList args = app.arguments().mid(1);
    // Must come before the loop, since first() requires a list that is not empty.
    if (args.isEmpty())
        return usage();
    // The match is exact, including case. The command's own name is removed before the call:
    // "qmtool eras discs/disc2" hands runEras a list holding only "discs/disc2".
    for (const auto& command : kCommands) {
        if (args.first() == QLatin1String(command.name))
            return command.run(args.mid(1));
    }
    // Reached only when neither the comparisons above nor the table knew the name.
    std::fprintf(stderr, "qmtool: unknown command \"%s\"\n", qPrintable(args.first()));
    return usage();
}
