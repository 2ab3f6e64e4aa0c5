/*
 * Walks, edits and copies an owning list of references. GetFirst and GetNext share one cursor, the
 * index of the next item to hand out, and the removing methods adjust it so that a walk in
 * progress neither skips nor repeats an item. The copying methods gather clones in a local vector
 * and append them only after reading ends, so the originals stay where they are.
 */
#include "data/reference/ReferenceList.h"

CReference* CReferenceList::GetFirst()
{
    cursor_ = 0;
    return GetNext();
}

CReference* CReferenceList::GetNext()
{
    return cursor_ < items_.size() ? items_[cursor_++].get() : nullptr;
}

CReference* CReferenceList::GetAt(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < items_.size()
               ? items_[static_cast<std::size_t>(index)].get()
               : nullptr;
}

std::unique_ptr<CReference> CReferenceList::RemoveHead()
{
    if (items_.empty())
        return nullptr;
    std::unique_ptr<CReference> head = std::move(items_.front());
    items_.erase(items_.begin());
    // With the cursor at 2, items 0 and 1 have been handed out. Once the head is gone the next
    // unseen item sits at 1, so the cursor follows it. At 0 there is nothing to shift.
    if (cursor_ > 0)
        --cursor_;
    return head;
}

void CReferenceList::DeleteAll()
{
    items_.clear();
    cursor_ = 0;
}

bool CReferenceList::DeleteAt(int index)
{
    if (GetAt(index) == nullptr)
        return false;
    items_.erase(items_.begin() + index);
    // Only a removal before the cursor moves the next item. With the cursor at 3, deleting index 2
    // makes it 2, while deleting index 3 leaves it at 3, where the following item now lies.
    if (cursor_ > static_cast<std::size_t>(index))
        --cursor_;
    return true;
}

void CReferenceList::CopyAll(CReferenceList* target) const
{
    if (target == nullptr)
        return;
    // Clone first: the target may be this list.
    std::vector<std::unique_ptr<CReference>> clones;
    for (const auto& item : items_)
        clones.push_back(item->Clone());
    for (auto& clone : clones)
        target->AddTail(std::move(clone));
}

int CReferenceList::CopyByType(CReferenceList* target, std::uint32_t mask) const
{
    if (target == nullptr)
        return 0;
    std::vector<std::unique_ptr<CReference>> clones;
    for (const auto& item : items_) {
        const std::uint32_t kind = item->GetMediaType();
        // An untyped reference has no bits and so can never meet a mask, which is why it needs its
        // own test.
        if ((kind & mask) != 0 || (kind == 0 && includeUntyped_))
            clones.push_back(item->Clone());
    }
    const int matched = static_cast<int>(clones.size());
    for (auto& clone : clones)
        target->AddTail(std::move(clone));
    return matched;
}

int CReferenceList::CopyByCategory(CReferenceList* target, std::uint32_t mask) const
{
    if (target == nullptr)
        return 0;
    std::vector<std::unique_ptr<CReference>> clones;
    for (const auto& item : items_) {
        if ((item->GetCategory() & mask) != 0)
            clones.push_back(item->Clone());
    }
    const int matched = static_cast<int>(clones.size());
    for (auto& clone : clones)
        target->AddTail(std::move(clone));
    return matched;
}

int CReferenceList::CopyByTypeWithHeadings(CReferenceList* target, std::uint32_t mask) const
{
    if (target == nullptr)
        return 0;
    std::vector<std::unique_ptr<CReference>> clones;
    // Points into this list, which stays valid because nothing is appended before the loop ends.
    const CReference* heading = nullptr;
    int matched = 0;
    for (const auto& item : items_) {
        const std::uint32_t kind = item->GetMediaType();
        if (kind == 0) {
            // A later heading replaces one still waiting, so a heading without matches is dropped.
            heading = item.get();
        } else if ((kind & mask) != 0) {
            if (heading != nullptr)
                clones.push_back(heading->Clone());
            clones.push_back(item->Clone());
            // Cleared so that further matches do not repeat it: heading H1, heading H2 and matches
            // A and B give H2, A, B, and the result is 2.
            heading = nullptr;
            ++matched;
        }
    }
    for (auto& clone : clones)
        target->AddTail(std::move(clone));
    return matched;
}

bool CReferenceList::Contains(const CReference& reference) const
{
    for (const auto& item : items_) {
        if (item->IsSame(reference))
            return true;
    }
    return false;
}

void CReferenceList::Merge(const CReferenceList& first, const CReferenceList& second)
{
    std::vector<std::unique_ptr<CReference>> clones;
    for (const auto& item : first.items_)
        clones.push_back(item->Clone());
    for (const auto& item : second.items_) {
        // The test looks at `first` alone, so duplicates within either list are kept.
        if (!first.Contains(*item))
            clones.push_back(item->Clone());
    }
    for (auto& clone : clones)
        AddTail(std::move(clone));
}
