#pragma once

// An owning list of references with its own iteration cursor (one walk at a time), and the
// copy, filter and merge operations that search results and media lists need.

#include "data/reference/Reference.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class CReferenceList {
public:
    CReferenceList() = default;
    CReferenceList(const CReferenceList&) = delete;
    CReferenceList& operator=(const CReferenceList&) = delete;
    CReferenceList(CReferenceList&&) = default;
    CReferenceList& operator=(CReferenceList&&) = default;

    /// Appends the reference (a null one is not added).
    void AddTail(std::unique_ptr<CReference> reference)
    {
        if (reference)
            items_.push_back(std::move(reference));
    }
    /// Makes room for `count` references in all, so that adding them allocates once.
    void Reserve(int count) { items_.reserve(std::size_t(std::max(count, 0))); }
    int GetCount() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }

    /// Restarts the walk and returns the first reference, null when the list is empty.
    CReference* GetFirst();
    /// The reference at the cursor, advancing it; null at the end.
    CReference* GetNext();
    /// The reference at a zero-based index, null when out of range.
    CReference* GetAt(int index) const;

    /// Removes the head and hands it over; null when the list is empty.
    std::unique_ptr<CReference> RemoveHead();
    void DeleteAll();
    /// Deletes the reference at a zero-based index; false when there was none.
    bool DeleteAt(int index);

    /// Whether CopyByType also copies untyped references (headings). Off at construction.
    void SetIncludeUntyped(bool include) { includeUntyped_ = include; }

    // The copy operations append clones to `target` and do nothing when it is null.
    void CopyAll(CReferenceList* target) const;
    /// Copies the references whose kind has a bit of `mask` (and untyped ones when included);
    /// returns how many matched.
    int CopyByType(CReferenceList* target, std::uint32_t mask) const;
    /// Copies the references whose category has a bit of `mask`; returns how many matched.
    int CopyByCategory(CReferenceList* target, std::uint32_t mask) const;
    /// Like CopyByType, but each run of matches is preceded once by the nearest untyped
    /// reference (heading) before it; headings whose items all fall outside the mask are left
    /// out. Returns how many typed references matched.
    int CopyByTypeWithHeadings(CReferenceList* target, std::uint32_t mask) const;

    /// True when a held reference IsSame as `reference`.
    bool Contains(const CReference& reference) const;
    /// Appends clones of every reference of `first`, then clones of those of `second` that
    /// `first` does not contain. This list is not emptied first.
    void Merge(const CReferenceList& first, const CReferenceList& second);

private:
    std::vector<std::unique_ptr<CReference>> items_;
    std::size_t cursor_ = 0;
    bool includeUntyped_ = false;
};
