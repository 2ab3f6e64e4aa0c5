#pragma once

// The article updates that Update Now downloaded: the "up" files of the download folder
// ("up" + year + month + "." + version, each with a checksum trailer). Each file lists, up to
// its first empty line, the updated articles ("title|article code|update key|...") and then
// the update texts ("update key|update title|update text").
//
// The reader keeps the greatest version of each month, merges the articles of all months by
// code (without regard to case), orders them by title and lists each article followed by its
// updates. Files whose checksum fails are deleted, so that the next Update Now fetches them
// again, and the reader is told which updates could not be read. The What's Online Article
// Updates page and `qmtool updates` show the rows.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace qm {

/// One row: an article (its RIN), or one of its updates (a leading tab, the update's online
/// RIN). An update without a text line is an empty row that still carries its RIN.
struct ArticleUpdateRow {
    QString text;
    std::uint32_t rin = 0;
};

struct ArticleUpdates {
    std::vector<ArticleUpdateRow> rows;
    /// The warning to show when the list could not be completed (a damaged file among them);
    /// the rows so far stay.
    QString error;
};

/// The "up" files of `folder` to read, the greatest version of each month, in order of month
/// (without regard to case). Files whose checksum fails are deleted on the way; their names
/// go to `damaged` when given.
QStringList UpdateFilesToRead(const QString& folder, QStringList* damaged = nullptr);

/// What the reader is told of the "up" files `names` that were deleted as damaged: one
/// sentence each, naming the update; empty for none.
QString DamagedUpdatesMessage(const QStringList& names);

/// One "up" file's lines split at "|", comment lines (";") left out: the articles (up to the
/// first empty line) and the update texts (up to the end, an empty line or the checksum; only
/// lines with a key, a title and a text). A file that cannot be opened gives nothing.
struct UpdateFileSections {
    std::vector<QStringList> articles;
    std::vector<QStringList> updates;
};
UpdateFileSections ReadUpdateFileSections(const QString& path);

/// Reads the "up" files of `folder` (deleting those whose checksum fails).
ArticleUpdates ReadArticleUpdates(const QString& folder);

/// What a double-click on a row opens.
struct UpdatedArticleTarget {
    std::uint32_t articleRin = 0;
    std::uint32_t updateRin = 0; ///< 0 for an article row
};

/// The article of row `index` (for an update row, the nearest article row above it) with the
/// update chosen; nothing for a row out of range or an update row without an article above.
std::optional<UpdatedArticleTarget> TargetOfRow(const std::vector<ArticleUpdateRow>& rows,
                                                int index);

} // namespace qm
