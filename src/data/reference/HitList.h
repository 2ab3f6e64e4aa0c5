#pragma once

// Search hits inside one content item. A hit is packed into one 32-bit word, the same word the
// keyword index stores per occurrence:
//
//   bits  0-7   field number (below 200 an article section, 200 + n a table, 220 and up
//               picture fields)
//   bits  8-24  start of the hit inside the field (17 bits)
//   bits 25-31  length of the hit (7 bits); 0 makes the hit a position marker
//
// A reference owns at most one CHitList; copying the reference copies the hits.

#include <QVarLengthArray>
#include <cstddef>
#include <cstdint>

class CHitLocation {
public:
    CHitLocation() = default;
    /// Each value is masked to its field's width, so a too-large value wraps and never
    /// disturbs a neighbouring field.
    CHitLocation(std::uint32_t paragraph, std::uint32_t start, std::uint32_t length);

    void SetParagraph(std::uint8_t paragraph);
    void SetStart(std::uint32_t start);
    void SetLength(std::uint32_t length);
    /// Replaces the whole word, unmasked (an occurrence word straight out of an index record).
    void SetPacked(std::uint32_t word) { word_ = word; }

    std::uint32_t GetParagraph() const { return word_ & 0xFF; }
    std::uint32_t GetStart() const { return (word_ >> 8) & 0x1FFFF; }
    std::uint32_t GetLength() const { return (word_ >> 25) & 0x7F; }
    std::uint32_t GetPacked() const { return word_; }

    bool operator==(const CHitLocation&) const = default;

private:
    std::uint32_t word_ = 0;
};

/// Hits in the order they were added, with one iteration cursor (one walk at a time).
/// Pointers returned by GetFirst, GetNext and GetAt stay valid until the list next changes.
class CHitList {
public:
    // Hit lists come from a pool of their own (platform/BlockPool.h): a search makes one for
    // each reference it lists.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    void Add(const CHitLocation& hit) { hits_.push_back(hit); }
    int GetCount() const { return static_cast<int>(hits_.size()); }

    /// Restarts the walk and returns the first hit, null when the list is empty.
    const CHitLocation* GetFirst();
    /// The hit at the cursor, advancing it; null at the end.
    const CHitLocation* GetNext();
    /// The hit at `index`, null when the index is not below the count; the cursor stays.
    const CHitLocation* GetAt(std::uint32_t index) const;

    /// Sets the number of hits: new hits are zero, extra hits are dropped. The growth step is
    /// accepted for callers that tune it, but the container grows by itself and ignores it.
    void SetSize(int count, int growStep = -1);
    /// Empties the list; the cursor is left where it was (GetNext then returns null).
    void RemoveAll() { hits_.clear(); }
    /// Makes `target` hold exactly this list's hits, in order; its cursor is not changed.
    /// A null target does nothing.
    void CopyTo(CHitList* target) const;

private:
    // Most references carry one hit (a topic entry, a title): it is held in place, so making
    // such a reference allocates no storage for it.
    QVarLengthArray<CHitLocation, 1> hits_;
    int cursor_ = 0;
};
