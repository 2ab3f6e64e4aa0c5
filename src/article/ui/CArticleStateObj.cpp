/*
 * Holds the saved state of an article view; without a reference the state gets no title.
 */
#include "article/ui/CArticleStateObj.h"

#include "data/reference/Reference.h"
#include "platform/Cp1252.h"
#include "platform/MessageIds.h"

CArticleStateObj::CArticleStateObj(std::unique_ptr<CReference> reference)
    : reference_(std::move(reference))
{
    SetId(qm::kFeatureArticle);
    if (!reference_)
        return;
    char title[kTitleBuffer];
    reference_->CopyTitle(title, kTitleBuffer);
    SetTitle(qm::fromCp1252(std::string_view(title).substr(0, kTitleLimit)));
}

CArticleStateObj::~CArticleStateObj() = default;

std::unique_ptr<CQMStateObj> CArticleStateObj::Clone() const
{
    // The clone gets its own position object and only the value is copied, so later writes through
    // the shared pointer leave it alone.
    auto copy = std::make_unique<CArticleStateObj>(reference_ ? reference_->Clone() : nullptr);
    copy->Assign(*this);
    *copy->position_ = *position_;
    return copy;
}
