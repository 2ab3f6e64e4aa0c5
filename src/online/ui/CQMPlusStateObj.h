#pragma once

// The What's Online window's navigation state (feature 8009): the page on show, 0 for the
// introduction screen, else the page's id (9 to 13).

#include "ui/CQMStateObj.h"

class CQMPlusStateObj : public CQMStateObj {
public:
    static constexpr int kFeatureId = 8009;

    CQMPlusStateObj(int pageId, const QString& title);

    std::unique_ptr<CQMStateObj> Clone() const override;

    int GetPageId() const { return pageId_; }

private:
    int pageId_;
};
