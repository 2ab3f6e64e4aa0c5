#pragma once

// A reference made by the keyword search: a title of the keyword index with its hits and its
// place in the ranking. Its origin is "keyword" and its list level 3, a plain entry.
//
// Copies made through the base class (the reference lists' copy and merge operations) are
// plain CReference objects; CloneKW keeps the keyword fields.

#include "data/reference/Reference.h"

#include <cstdint>
#include <memory>

class CKWReference : public CReference {
public:
    /// The list level every keyword reference carries.
    static constexpr std::int32_t kListLevel = 3;

    CKWReference();

    /// A new keyword reference with every field of this one.
    std::unique_ptr<CKWReference> CloneKW() const;
    /// The base fields (hits deep-copied), and the keyword fields when `other` is a keyword
    /// reference.
    void Assign(const CReference& other) override;

    void SetFirstRecord(std::int32_t record) { firstRecord_ = record; }
    std::int32_t GetHits() const { return hits_; }
    void SetHits(std::int32_t hits) { hits_ = hits; }
    std::int32_t GetScore() const { return score_; }
    void SetScore(std::int32_t score) { score_ = score; }
    void SetLinkWord(std::uint32_t word) { linkWord_ = word; }
    void SetParentTitle(std::int32_t title) { parentTitle_ = title; }
    std::int32_t GetTitleNumber() const { return titleNumber_; }
    void SetTitleNumber(std::int32_t title) { titleNumber_ = title; }

private:
    std::int32_t firstRecord_ = 0;
    std::int32_t hits_ = 0;
    std::int32_t score_ = 0;
    std::uint32_t linkWord_ = 0;
    std::int32_t parentTitle_ = 0;
    std::int32_t titleNumber_ = 0;
};
