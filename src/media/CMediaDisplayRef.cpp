/*
 * Builds and copies a navigation state from one current reference and an optional media list. The
 * constructor filters the list it is given and passes the kept items through listedAs, which may
 * swap an item for the one it links to. Copying, by the copy constructor or Clone, goes through
 * CopyFrom. The state owns clones, so nothing it holds points into the caller's objects.
 */
#include "media/CMediaDisplayRef.h"

#include "data/reference/NotSupportedError.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceList.h"
#include "media/CGrfDocument.h"
#include "platform/MessageIds.h"

namespace {

// A reference's link: 0 no linked item, -1 a linked item not known yet, else its RIN.
constexpr std::int32_t kLinkNotKnown = -1;

// Link 0 gives a clone, and link 57 a new reference to 57 under the item's own title. Link -1 asks
// `lookup`; an empty lookup or an answer of 0 ends in the clone too.
std::unique_ptr<CReference> listedAs(const CReference& item,
                                     const CMediaDisplayRef::LinkedRinLookup& lookup)
{
    const std::int32_t link = item.GetLink();
    std::uint32_t linked = 0;
    if (link == kLinkNotKnown)
        linked = lookup ? lookup(item) : 0;
    else if (link != 0)
        linked = static_cast<std::uint32_t>(link);
    if (linked != 0)
        return std::make_unique<CReference>(linked, item.GetTitle());
    return item.Clone();
}

} // namespace

CMediaDisplayRef::CMediaDisplayRef(const CReference* current, const CReferenceList* list,
                                   int listShown, const LinkedRinLookup& lookup)
    : listShown_(listShown)
{
    SetId(qm::kFeatureMedia);
    SetTitle(QStringLiteral("Media"));
    if (current != nullptr)
        current_ = current->Clone();
    if (list == nullptr)
        return;
    list_ = std::make_unique<CReferenceList>();
    for (int i = 0; i < list->GetCount(); ++i) {
        const CReference* item = list->GetAt(i);
        if ((item->GetMediaType() & kMediaKinds) != 0)
            list_->AddTail(listedAs(*item, lookup));
    }
}

CMediaDisplayRef::CMediaDisplayRef(const CMediaDisplayRef& other)
    : CQMStateObj()
{
    // The base starts out default here and gets its values from Assign in CopyFrom.
    CopyFrom(other);
}

CMediaDisplayRef::~CMediaDisplayRef() = default;

void CMediaDisplayRef::CopyFrom(const CMediaDisplayRef& other)
{
    if (&other == this)
        return;
    Assign(other);
    current_ = other.current_ ? other.current_->Clone() : nullptr;
    ReplaceMediaList(other.list_.get());
    listShown_ = other.listShown_;
    listSource_ = other.listSource_;
}

void CMediaDisplayRef::ReplaceMediaList(const CReferenceList* list)
{
    // Handing the state its own list must change nothing: the reset below would free it before it
    // is copied.
    if (list == list_.get())
        return;
    list_.reset();
    if (list) {
        list_ = std::make_unique<CReferenceList>();
        list->CopyByType(list_.get(), kMediaKinds);
    }
}

int CMediaDisplayRef::GetDisc() const
{
    return current_ ? current_->GetDisc() : 1;
}

int CMediaDisplayRef::GetLocationIndex() const
{
    if (!current_)
        return 1;
    try {
        return current_->GetLocationIndex();
    } catch (const qm::NotSupportedError&) {
        return 1;
    }
}

std::unique_ptr<CQMStateObj> CMediaDisplayRef::Clone() const
{
    return std::make_unique<CMediaDisplayRef>(*this);
}

void CMediaDisplayRef::ReplaceCurrent(const CReference& ref)
{
    // The clone is made before the old item is released, so `ref` may be the current item itself.
    current_ = ref.Clone();
}

std::uint32_t CMediaDisplayRef::DocumentLinkedRin(const CReference& item)
{
    CGrfDocument document;
    return document.Create(item, false) ? document.GetLinkedRin() : 0;
}
