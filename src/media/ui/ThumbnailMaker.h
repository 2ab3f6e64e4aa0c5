#pragma once

// Where the windows that show thumbnails get them: one new, not yet created thumbnail for a
// reference. The application's thumbnail factory (CThumbnailFactory) is the maker of the
// running program; without one (tools, tests) a text card stands in for every item.

#include <memory>

class CReference;
class CThumbnail;

namespace qm {

class ThumbnailMaker {
public:
    virtual ~ThumbnailMaker() = default;
    /// A new thumbnail keeping its own copy of `item`; null when the item gets none.
    virtual std::unique_ptr<CThumbnail> MakeThumbnail(const CReference& item) = 0;
};

/// A text card showing the item's title for every item.
class TextCardMaker : public ThumbnailMaker {
public:
    std::unique_ptr<CThumbnail> MakeThumbnail(const CReference& item) override;
};

/// The application's thumbnail factory, or a shared TextCardMaker while there is none.
ThumbnailMaker& applicationThumbnailMaker();

} // namespace qm
