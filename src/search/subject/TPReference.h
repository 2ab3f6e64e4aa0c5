#pragma once

// A topic reference: a subject index heading, which owns the list of the entries filed under
// it, or one of those entries. Entries carry a packed hit (where the article treats the topic)
// and an extra-text code whose phrase lists append to the title.

#include "data/reference/HitList.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceList.h"
#include "platform/BlockPool.h"

#include <cstdint>
#include <memory>
#include <string>

class CTPReference : public CReference {
public:
    /// List levels of topic references.
    enum ListLevel { kLevelHeading = 0, kLevelSubHeading = 2, kLevelEntry = 3 };

    CTPReference()
        : CReference(kOriginTopic)
    {
    }
    CTPReference(const CTPReference& other);
    // Topic references come from a pool of their own (platform/BlockPool.h): a search makes one
    // for every entry. Defined below the class, inline.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    CTPReference& operator=(const CTPReference& other);
    ~CTPReference() override;

    void SetChildList(std::unique_ptr<CReferenceList> list) override;
    const CReferenceList* GetChildList() const override { return childList_.get(); }
    CReferenceList* GetChildList() { return childList_.get(); }
    /// True when the extra-text code selects a phrase (1-18).
    bool GetExtraObject() const { return extraCode_ >= 1 && extraCode_ <= 18; }
    std::string GetExtraText() const override;

    /// A new topic reference with this one's contents (the base Clone gives a plain reference).
    std::unique_ptr<CTPReference> CloneTopic() const;
    using CReference::Assign;
    /// The base assignment, then the topic fields; the other's children are copied as plain
    /// references in place of this one's.
    void Assign(const CTPReference& other);

    /// Appends a hit, creating the hit list on first use.
    void AddHit(const CHitLocation& hit);

    /// The list level (0 heading, 2 sub-heading without an article, 3 entry).
    int GetListLevel() const { return GetReserved(); }
    void SetListLevel(int level) { SetReserved(level); }

    std::uint8_t GetEntryCount() const { return entryCount_; }
    void SetEntryCount(std::uint8_t count) { entryCount_ = count; }
    std::uint8_t GetExtraCode() const { return extraCode_; }
    void SetExtraCode(std::uint8_t code) { extraCode_ = code; }
    /// At most 255 characters are kept.
    const std::string& GetHeadingText() const { return headingText_; }
    void SetHeadingText(std::string text);

    /// The subject index record the reference came from (shared, so it outlives the next
    /// query), and the offset of the first entry (a heading) or of the entry itself.
    const std::shared_ptr<const std::string>& GetIndexRecord() const { return record_; }
    std::uint32_t GetEntriesOffset() const { return entriesOffset_; }
    void SetIndexRecord(std::shared_ptr<const std::string> record, std::uint32_t offset)
    {
        record_ = std::move(record);
        entriesOffset_ = offset;
    }

private:
    std::unique_ptr<CReferenceList> childList_;
    std::uint8_t entryCount_ = 0;
    std::uint8_t extraCode_ = 0;
    std::string headingText_;
    std::shared_ptr<const std::string> record_;
    std::uint32_t entriesOffset_ = 0;
};

inline void* CTPReference::operator new(std::size_t size)
{
    // A class derived from this one is larger: it takes its memory from the system.
    return size == sizeof(CTPReference) ? qm::BlockPool<sizeof(CTPReference)>::take()
                                        : ::operator new(size);
}

inline void CTPReference::operator delete(void* p, std::size_t size) noexcept
{
    if (size == sizeof(CTPReference))
        qm::BlockPool<sizeof(CTPReference)>::give(p);
    else
        ::operator delete(p);
}
