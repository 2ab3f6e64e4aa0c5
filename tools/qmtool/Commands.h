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

/// Draws pictures, so it makes its own QGuiApplication and runs before the core application.
int runArtSheet(int argc, char** argv);
inline constexpr const char* kArtSheetUsage = "artsheet SCREENCLASS OUT.png";
int runArticle(const QStringList& args);
/// Paints with the text pane's widgets, so it makes its own QApplication.
int runArticlePng(int argc, char** argv);
inline constexpr const char* kArticlePngUsage =
    "article-png FOLDER RIN OUT.png [options] | article-png FILE.rcv OUT.png [options]";
int runTable(const QStringList& args);
inline constexpr const char* kTableUsage =
    "table FOLDER RIN [--table N] | table FILE.rcv [--table N]";
int runKeywordSearch(const QStringList& args);
int runTopicSearch(const QStringList& args);
int runWordSearch(const QStringList& args);
inline constexpr const char* kWordSearchUsage = "wordsearch DISC QUERY [--titles FOLDER]";

} // namespace qmtool
