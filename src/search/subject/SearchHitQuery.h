#pragma once

// The wrapper through which the search engine set opens, queries and closes the subject index
// and receives its answer as topic headings, each owning the list of its entries. It is the
// engine set's topic engine.

#include "search/TopicEngine.h"
#include "search/subject/SubjectIndex.h"

#include <optional>
#include <string_view>

class CReferenceList;

class CSearchHitQuery : public qm::TopicEngine {
public:
    CSearchHitQuery() = default;
    ~CSearchHitQuery() override;
    CSearchHitQuery(const CSearchHitQuery&) = delete;
    CSearchHitQuery& operator=(const CSearchHitQuery&) = delete;

    /// Opens the subject index on the first call, from the data folders of disc 1; every later
    /// call returns the first call's result. A folder that cannot be located (disc missing,
    /// the reader cancelled) fails this call only, so a later call tries again.
    bool Open() override;
    /// The same from the given folders.
    bool Open(const qm::SiPaths& paths);

    /// Runs a topic query and appends one CTPReference heading per topic found, each with its
    /// entries as its child list (empty when the heading has none). The caller owns them.
    void Query(std::string_view query, CReferenceList& results) override;

    qm::SubjectIndex& index() { return index_; }

private:
    qm::SubjectIndex index_;
    std::optional<bool> opened_;
};
