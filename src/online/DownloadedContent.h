#pragma once

// What a downloaded file must show before it takes its name in the download folder. It arrives
// under a partial name and is renamed only once whole (the connection library compares its
// length with the server's) and, by the kind its name gives, readable: an article record
// (".rcv") opens as an article, an article update, month-in-brief or flag-increment file
// passes its checksum. Any other file is taken as it came.

#include <QString>
#include <functional>

namespace qm {

/// Added to an object's name while it downloads.
inline constexpr const char* kPartialDownloadSuffix = ".part";

/// Removes what downloads cut off by a stopped or killed run left in `folder`: the files named
/// NAME.part whose NAME is a bare file name, as the reader's own downloads are named. Links,
/// folders and anything below the folder are left alone. Answers how many went.
int RemovePartialDownloads(const QString& folder);

/// Whether the article record file at `path` opens as an article (the article reader's check,
/// which the program supplies).
using ArticleFileCheck = std::function<bool(const QString& path)>;

/// Whether the update list at `path` is text, as every list the site sends is: no control
/// characters but tab, the line ends and an end-of-text mark. Anything else is a damaged answer,
/// not a list with nothing to fetch.
bool IsUpdateListText(const QString& path);

/// Whether the file at `path`, downloaded as `objectName`, can be used. Without `article`
/// an article record is taken as it came.
bool IsUsableDownload(const QString& objectName, const QString& path,
                      const ArticleFileCheck& article);

} // namespace qm
