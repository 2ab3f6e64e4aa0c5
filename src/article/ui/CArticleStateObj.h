#pragma once

// The navigation state of the article window: the reference of the article on show (with its
// hits, which say where in the article the reader was).

#include "ui/CQMStateObj.h"

#include <memory>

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

private:
    std::unique_ptr<CReference> reference_;
};
