#pragma once

// Opens an article for the article commands: with a RIN from the article store in a folder,
// without one from a record file.

#include "article/ArticleDoc.h"
#include "data/article/ArticleRecordLoader.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace qmtool {

/// Loads the article into `doc`; false (after saying why on standard error) when it cannot.
inline bool loadArticle(const QString& folderOrFile, std::optional<std::uint32_t> rin,
                        CArticleDoc& doc)
{
    const QString folder = folderOrFile;
    qm::ArticleRecordLoader loader(
        [folder] { return folder + QLatin1Char('/') + QLatin1String(qm::kArticleStoreName); });
    try {
        const QString path = rin ? QString::fromLatin1(qm::kContentDataFileName) : folderOrFile;
        auto bytes = loader.LoadArticleData(path, rin.value_or(0), qm::kDefaultRecordFileBlocks);
        const QString source = rin ? folder + QLatin1Char(' ') + QString::number(*rin) : folder;
        doc.Attach(ArticleControlRecord(std::move(bytes), source.toStdString()));
    } catch (const qm::ArticleLoadError& e) {
        std::fprintf(stderr, "qmtool: %s\n", e.what());
        return false;
    } catch (const qm::FormatError& e) {
        std::fprintf(stderr, "qmtool: %s\n", e.what());
        return false;
    }
    return true;
}

/// Loads the article that `args` name ("FOLDER RIN" or "FILE.rcv") into `doc`: 0 when it is
/// loaded, else the exit code (2 after printing `usage`, 1 after saying why it failed).
inline int loadArticleArgs(const QStringList& args, const char* usage, CArticleDoc& doc)
{
    if (args.isEmpty() || args.size() > 2) {
        std::fprintf(stderr, "usage: qmtool %s\n", usage);
        return 2;
    }
    bool ok = true;
    const std::uint32_t rin = args.size() == 2 ? args[1].toUInt(&ok) : 0;
    if (!ok) {
        std::fprintf(stderr, "qmtool: not a RIN: %s\n", qPrintable(args[1]));
        return 2;
    }
    return loadArticle(args[0], args.size() == 2 ? std::optional(rin) : std::nullopt, doc) ? 0 : 1;
}

} // namespace qmtool
