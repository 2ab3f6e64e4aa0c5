#pragma once

// The navigation state of the article window: the reference of the article on show (with its
// hits) and where its text was scrolled to when the reader left it.

#include "article/ui/TextTop.h"
#include "ui/CQMStateObj.h"

#include <memory>
#include <optional>

class CReference;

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
    /// Where the text was scrolled to when the reader left the state; empty until then.
    /// Shared with the article window while the state is the one on show, so that the
    /// window can write it when the reader leaves; a clone holds a copy.
    using Position = std::shared_ptr<std::optional<TextTop>>;
    const Position& GetPosition() const { return position_; }

private:
    std::unique_ptr<CReference> reference_;
    Position position_ = std::make_shared<std::optional<TextTop>>();
};
