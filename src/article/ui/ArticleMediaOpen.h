#pragma once

// Opening a media item of the article on show, as the text pane's thumbnails and lead
// picture and the outline's double-clicks do: articles and tables in the article window,
// maps in the atlas, every other media kind in the Browse Media window over a list of all
// the article's media items with the chosen one current.

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>

class CArticleDoc;
class CReference;
class CReferenceList;

namespace qm {

/// References to every media item of the article, in media order (half the stored entries
/// for data before 1998), each titled with its media title; items whose RIN `skip` accepts
/// are left out.
CReferenceList articleMediaList(const CArticleDoc& doc,
                                const std::function<bool(std::uint32_t rin)>& skip = {});

/// Posts `item` to `frame` by its kind, as `openArticleMediaItem` does, with `list` (none
/// when null) as the media list to step through.
bool openMediaItem(QObject* frame, std::unique_ptr<CReference> item, const CReferenceList* list);

/// Posts `item` to `frame` by its kind: QMM_OPENREFERENCE 8001 for an article or a table,
/// 8003 for a map, QMM_SHOWMEDIALIST 8005 for the other media kinds (the list from `doc`).
/// Any other kind shows "Bad Media Type in Topic " with the item's link string. False when
/// nothing was posted.
bool openArticleMediaItem(QObject* frame, const CArticleDoc* doc, std::unique_ptr<CReference> item);

} // namespace qm
