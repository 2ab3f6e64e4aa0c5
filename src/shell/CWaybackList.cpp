/*
 * Keeps a bounded history in a deque with the newest state at the front, so trimming takes from
 * the back.
 */
#include "shell/CWaybackList.h"

void CWaybackList::Push(std::unique_ptr<CQMStateObj> state)
{
    entries_.push_front(std::move(state));
    while (entries_.size() > static_cast<std::size_t>(MaxStates))
        entries_.pop_back();
}

std::unique_ptr<CQMStateObj> CWaybackList::Pop()
{
    if (entries_.empty())
        return nullptr;
    auto head = std::move(entries_.front());
    // The slot holds a null pointer once its state was moved out; it still has to be removed.
    entries_.pop_front();
    return head;
}

const CQMStateObj* CWaybackList::At(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return entries_[static_cast<std::size_t>(index)].get();
}
