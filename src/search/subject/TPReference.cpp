/*
 * Holds what a topic reference adds to a plain one: its child list, heading text, index record and
 * the phrase for its extra-text code. The copy constructor, the assignment operator and CloneTopic
 * all go through Assign, so a new field must be added there to survive copying.
 */
#include "search/subject/TPReference.h"

namespace {

constexpr std::size_t kMaxText = 255;

} // namespace

CTPReference::CTPReference(const CTPReference& other)
    : CReference(kOriginTopic)
{
    Assign(other);
}

CTPReference& CTPReference::operator=(const CTPReference& other)
{
    Assign(other);
    return *this;
}

CTPReference::~CTPReference() = default;

void CTPReference::SetChildList(std::unique_ptr<CReferenceList> list)
{
    if (list.get() != childList_.get())
        childList_ = std::move(list);
}

std::string CTPReference::GetExtraText() const
{
    static constexpr const char* kPhrases[] = {
        ", with portrait",
        ", with pictures and maps",
        ", with picture and map",
        ", with pictures and map",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        ", with picture",
        ", with pictures",
        ", with multimedia",
        ", with sound",
        ", with map",
        ", with maps",
    };
    // Codes start at 1 and the table at 0, so code 13 reads index 12, ", with picture". Codes 5 to
    // 12 pass the check but yield an empty phrase.
    return GetExtraObject() ? kPhrases[extraCode_ - 1] : std::string();
}

std::unique_ptr<CTPReference> CTPReference::CloneTopic() const
{
    auto copy = std::make_unique<CTPReference>();
    copy->Assign(*this);
    return copy;
}

void CTPReference::Assign(const CTPReference& other)
{
    // Without this return, DeleteAll below would empty the very list that is about to be copied.
    if (&other == this)
        return;
    CReference::Assign(other);
    entryCount_ = other.entryCount_;
    extraCode_ = other.extraCode_;
    headingText_ = other.headingText_;
    record_ = other.record_;
    entriesOffset_ = other.entriesOffset_;
    if (other.childList_) {
        if (childList_)
            childList_->DeleteAll();
        else
            childList_ = std::make_unique<CReferenceList>();
        // The qualified call bypasses any override of Clone, which is what makes the copied
        // children plain references.
        for (int i = 0; i < other.childList_->GetCount(); ++i)
            childList_->AddTail(other.childList_->GetAt(i)->CReference::Clone());
    }
}

void CTPReference::AddHit(const CHitLocation& hit)
{
    if (CHitList* hits = GetHitList()) {
        hits->Add(hit);
        return;
    }
    auto hits = std::make_unique<CHitList>();
    hits->Add(hit);
    SetHitList(std::move(hits));
}

void CTPReference::SetHeadingText(std::string text)
{
    if (text.size() > kMaxText)
        text.resize(kMaxText);
    headingText_ = std::move(text);
}
