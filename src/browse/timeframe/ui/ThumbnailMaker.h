#pragma once

// Where Time Frame's grid gets its thumbnails: one new, not yet created thumbnail for a
// reference. The application's thumbnail factory (pictures, sounds, timelines and text cards
// by kind) plugs in here; until it does, TextCardMaker makes a text card for every kind.

#include <memory>

class CReference;
class CThumbnail;

namespace qm {

class ThumbnailMaker {
public:
    virtual ~ThumbnailMaker() = default;
    /// A new thumbnail keeping its own copy of `item`; null when none can be made.
    virtual std::unique_ptr<CThumbnail> MakeThumbnail(const CReference& item) = 0;
};

/// A text card for every item, captioned with the item's kind.
class TextCardMaker : public ThumbnailMaker {
public:
    std::unique_ptr<CThumbnail> MakeThumbnail(const CReference& item) override;
};

} // namespace qm
