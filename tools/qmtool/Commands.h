#pragma once

// The sub-commands of qmtool. Each takes its own arguments (without the command name), prints
// to standard output, reports errors on standard error and returns the process exit code.

#include <QStringList>

namespace qmtool {

struct Command {
    const char* name;
    const char* usage;
    int (*run)(const QStringList& args);
};

int runSettings(const QStringList& args);
int runRecordset(const QStringList& args);
int runStoreList(const QStringList& args);
int runStoreExtract(const QStringList& args);
int runGrShow(const QStringList& args);
int runCheck(const QStringList& args);
int runVozeDuvizad(const QStringList& args);
inline constexpr const char* kVozeDuvizadUsage =
    "vd DATABASE CATEGORY CONTENT  (DATABASE: the .mdb file or its folder; CATEGORY 0..8, "
    "CONTENT 0..12)";
int runVozeDuvizadRandom(const QStringList& args);
inline constexpr const char* kVozeDuvizadRandomUsage =
    "vd-random DATABASE CATEGORY CONTENT SLOTS SEED  (the random list of a choice: SLOTS 1..20)";
int runPlaces(const QStringList& args);
inline constexpr const char* kPlacesUsage =
    "places FILE TEXT  (FILE: map_loc.dat or distcalc.dat; the row type-ahead reaches)";
int runBubble(const QStringList& args);
inline constexpr const char* kBubbleUsage =
    "bubble FILE [VIEW HEADING OUT.png]  (views and spots; a view at a heading, 512 x 384)";
int runEras(const QStringList& args);
inline constexpr const char* kErasUsage = "eras [DISC]  (DISC defaults to discs/disc1)";
int runTimeFrame(const QStringList& args);
inline constexpr const char* kTimeFrameUsage =
    "timeframe TERM [CATEGORY [DISC]]  (TERM such as A199#D; CATEGORY 0 all, 1..8)";
int runPicture(const QStringList& args);
/// Draws through the picture window, so it makes its own QApplication.
int runMap(int argc, char** argv);
inline constexpr const char* kMapUsage =
    "map DISCS RIN [KIND,START,COUNT] OUT.png  (a map with a location hit: 220 frames hot spots)";
inline constexpr const char* kPictureUsage =
    "picture DISCS RIN [OUTDIR]  (DISCS holds disc1/ and disc2/; OUTDIR receives the PNGs)";

/// Draws pictures, so it makes its own QGuiApplication and runs before the core application.
int runArtSheet(int argc, char** argv);
inline constexpr const char* kArtSheetUsage = "artsheet SCREENCLASS OUT.png";
int runArticle(const QStringList& args);
/// Paints with the text pane's widgets, so it makes its own QApplication.
int runPrintArticle(int argc, char** argv);
inline constexpr const char* kPrintArticleUsage =
    "print-article (FOLDER RIN | FILE.rcv) OUT.pdf [--choice BITS] [--section S] "
    "[--select S:OFFSET-S:OFFSET] [--no-pictures] [--pages MP] [--png DIR]";
int runArticlePng(int argc, char** argv);
inline constexpr const char* kArticlePngUsage =
    "article-png FOLDER RIN OUT.png [options] | article-png FILE.rcv OUT.png [options]";
/// Lays a mini-article markup text out with the view's widgets, so it makes its own
/// QApplication.
int runMarkup(int argc, char** argv);
inline constexpr const char* kMarkupUsage = "markup FILE [WIDTH [OUT.png]]  (WIDTH default 221)";
/// Draws the card with the thumbnail's widgets, so it makes its own QApplication.
int runCardPng(int argc, char** argv);
inline constexpr const char* kCardPngUsage = "card FOLDER RIN OUT.png  (FOLDER: disc 1's data)";

/// Draws with the thumbnail windows, so it makes its own QApplication.
int runThumb(int argc, char** argv);
inline constexpr const char* kThumbUsage =
    "thumb RIN OUT.png [DISCS]  (any item's thumbnail; DISCS defaults to discs)";

/// Shows the movie window, so it makes its own QApplication.
int runMedia(int argc, char** argv);
/// Shows a picture in the picture window, so it makes its own QApplication.
int runPictureWin(int argc, char** argv);
inline constexpr const char* kPictureWinUsage =
    "picturewin DISCS RIN OUT.png|OUT.pdf [FIELD:START:LENGTH ...] [--size WxH]  (a window "
    "with those hits, or the printed page)";
inline constexpr const char* kMediaUsage = "media FILE [--shot OUT.png]";

int runLinks(const QStringList& args);
inline constexpr const char* kLinksUsage = "links FOLDER RIN | links FILE.rcv";
int runOutline(const QStringList& args);
inline constexpr const char* kOutlineUsage = "outline FOLDER RIN | outline FILE.rcv";
int runTable(const QStringList& args);
/// Shows the table window, so it makes its own QApplication.
int runTablePng(int argc, char** argv);
inline constexpr const char* kTablePngUsage = "table-png FOLDER RIN TABLE OUT.png [options]";
inline constexpr const char* kTableUsage =
    "table FOLDER RIN [--table N] | table FILE.rcv [--table N]";
int runKeywordSearch(const QStringList& args);
int runTopicSearch(const QStringList& args);
int runWordSearch(const QStringList& args);
int runDefine(const QStringList& args);
inline constexpr const char* kDefineUsage = "define WORD [DISC]  (DISC defaults to discs/disc1)";
inline constexpr const char* kWordSearchUsage = "wordsearch DISC QUERY [--titles FOLDER]";

int runGlobe(const QStringList& args);
int runDistance(const QStringList& args);
inline constexpr const char* kDistanceUsage =
    "distance LAT1 LON1 LAT2 LON2  (degrees, north and east positive)";
inline constexpr const char* kGlobeUsage = "globe LAT LON SIZE OUT.png [PROGRAMFOLDER | MAPFILE]";
int runServeSite(const QStringList& args);
inline constexpr const char* kServeSiteUsage =
    "serve-site DIR [PORT]  (answers nph-identify and nph-get_object/NAME on 127.0.0.1)";
int runOnline(const QStringList& args);
inline constexpr const char* kOnlineUsage =
    "online SETTINGS identify | get NAME | check | download NAME  (check and download run the "
    "reader's update check and download, with the stop window on the console)";
int runUpdate(const QStringList& args);
inline constexpr const char* kUpdateUsage =
    "update --site URL --dir DIR [--database FILE]  (one Update Now run into the download "
    "folder DIR, importing flag-increment files into the content database FILE)";
int runMonthInBrief(int argc, char** argv);
inline constexpr const char* kMonthInBriefUsage =
    "mib FILE  (a month-in-brief file's events document as RTF and as converted text)";
int runExtras(int argc, char** argv);
inline constexpr const char* kExtrasUsage =
    "extras RIN [DISCS] [--database FILE] [--download DIR] [--pdf OUT.pdf] [--png OUT.png]  "
    "(the article "
    "window's online extras of an article, from disc 1's database and the download folder)";
int runUpdates(const QStringList& args);
inline constexpr const char* kUpdatesUsage =
    "updates DIR  (the Article Updates list of the \"up\" files of a download folder)";

int runHilite(const QStringList& args);
inline constexpr const char* kHiliteUsage = "hilite FILE  (the highlights file, hilite.dat)";
int runSticky(const QStringList& args);
inline constexpr const char* kStickyUsage = "sticky FILE  (the notes file, sticky.nte)";

inline constexpr const char* kWebSitesUsage =
    "websites \"WORDS\" [DATABASE]  (up to three words joined by and; DATABASE defaults to "
    "the reader's)";
inline constexpr const char* kBackInTimeUsage =
    "backintime [TOPIC [DATABASE]]  (without a topic, the topics)";
int runWebSites(const QStringList& args);
int runBackInTime(const QStringList& args);

} // namespace qmtool
