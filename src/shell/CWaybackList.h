#pragma once

// The back or forward list of navigation states, newest first, at most MaxStates entries. An
// entry may be a null marker: a step without a state of its own.

#include "ui/CQMStateObj.h"

#include <deque>
#include <memory>

class CWaybackList {
public:
    static constexpr int MaxStates = 30;

    /// Adds `state` (or a null marker) at the head; drops the oldest entry beyond MaxStates.
    void Push(std::unique_ptr<CQMStateObj> state);
    /// Removes the head entry and returns it; null when the list is empty or the head was a
    /// marker (the marker is removed).
    std::unique_ptr<CQMStateObj> Pop();
    /// Deletes every entry.
    void Clear() { entries_.clear(); }

    int GetCount() const { return static_cast<int>(entries_.size()); }
    bool IsEmpty() const { return entries_.empty(); }
    /// The entry at `index` (0 the newest), or null for a marker or an index out of range.
    const CQMStateObj* At(int index) const;

private:
    std::deque<std::unique_ptr<CQMStateObj>> entries_;
};
