#pragma once

// The thumbnails of the article text's thumbnail blocks, from the application's thumbnail
// factory: a media item of the article becomes its picture, sound card or text card, titled as
// the article's media list titles it.

#include "article/ui/CArticleTextWin.h"

#include <functional>

class CArticleDoc;

/// Makes each thumbnail for `document()` (the article on show, may be null) through the
/// application's factory; without a factory the blocks stay empty.
CArticleTextWin::ThumbnailMaker factoryThumbnailMaker(std::function<const CArticleDoc*()> document);
