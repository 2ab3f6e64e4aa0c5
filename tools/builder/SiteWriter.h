#pragma once

// Writes the sample online site as `qmtool serve-site` serves it from a folder:
//
//     FOLDER/online.upd     the update list
//     FOLDER/NNNNNN.rcv     the record of every article of the site's content, as the reader
//     FOLDER/ybNNNNNN.rcv   reads a downloaded article, named by the article's code
//     FOLDER/syNNNNNN.rcv
//     FOLDER/ybCYY9MM.rcv   the monthly feature (article kMonthlyFeatureArticle) again, named
//                           for the month of its revision date as the reader looks for it
//     FOLDER/upYYYYMM.vvv   the files of UPDATES, each with its checksum trailer
//     FOLDER/mbYYYYMM.vvv   (content/site/updates holds them without): article updates,
//     FOLDER/so*.vvv        months in brief, "Spotlight On" files and flag-increment
//     FOLDER/flgNNNNN.inc   files, listed under UP, MB, SO and FL
//     FOLDER/picYYYYMM.gif  the picture of each month in brief (MBGIF)
//
// The site's content is its own encyclopedia (content/site/), read apart from the discs'.

#include "builder/Content.h"

#include <QString>
#include <QStringList>

namespace qm::builder {

/// The site's article that is the monthly feature.
inline constexpr std::uint32_t kMonthlyFeatureArticle = 951;

/// Replaces `folder` with the site of `site` and the update files in `updatesFolder` (may be
/// missing); one line per file written. Throws std::runtime_error or std::invalid_argument
/// with the reason.
QStringList writeSampleSite(const content::Encyclopedia& site, const QString& updatesFolder,
                            const QString& folder);

} // namespace qm::builder
