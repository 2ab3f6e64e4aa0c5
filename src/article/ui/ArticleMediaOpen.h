#pragma once

// Opening a media item of the article on show, as the text pane's thumbnails and lead
// picture and the outline's double-clicks do: articles and tables in the article window,
// maps in the atlas, every other media kind in the Browse Media window over a list of all
// the article's media items with the chosen one current.

#include <QObject>
#include <memory>

class CArticleDoc;
class CReference;
class CReferenceList;

namespace qm {

/// References to every media item of the article, in media order (half the stored entries
/// for data before 1998), each titled with its media title.
CReferenceList articleMediaList(const CArticleDoc& doc);

/// Posts `item` to `frame` by its kind: QMM_OPENREFERENCE 8001 for an article or a table,
/// 8003 for a map, QMM_SHOWMEDIALIST 8005 for the other media kinds (the list from `doc`).
/// Any other kind shows "Bad Media Type in Topic " with the item's link string. False when
/// nothing was posted.
bool openArticleMediaItem(QObject* frame, const CArticleDoc* doc, std::unique_ptr<CReference> item);

} // namespace qm
