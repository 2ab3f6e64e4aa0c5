#pragma once

// The navigation state of the article window: the reference of the article on show (with its
// hits) and where its text was scrolled to when the reader left it.

#include "ui/CQMStateObj.h"

#include <cstdint>
#include <memory>

class CReference;

/// The top line of the article text as a section and a text offset; unset until the reader
/// leaves the state.
struct ArticleViewPosition {
    int section = -1;
    std::uint32_t offset = 0;
    bool isSet() const { return section >= 0; }
};

class CArticleStateObj : public CQMStateObj {
public:
    /// Titles longer than this leave the state untitled; shorter ones are cut to kTitleLimit.
    static constexpr int kTitleBuffer = 128;
    static constexpr int kTitleLimit = 63;

    explicit CArticleStateObj(std::unique_ptr<CReference> reference);
    ~CArticleStateObj() override;

    int GetDisc() const override { return 1; }
    int GetLocationIndex() const override { return 1; }
    std::unique_ptr<CQMStateObj> Clone() const override;

    const CReference* GetReference() const { return reference_.get(); }
    /// Shared with the article window while the state is the one on show, so that the
    /// window can record where the reader is when it is left; a clone holds a copy.
    const std::shared_ptr<ArticleViewPosition>& Position() const { return position_; }

private:
    std::unique_ptr<CReference> reference_;
    std::shared_ptr<ArticleViewPosition> position_ = std::make_shared<ArticleViewPosition>();
};
