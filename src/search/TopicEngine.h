#pragma once

// The seam through which the search engine set reaches the topic engine over the subject
// index. The subject-index side implements it; the engine set owns one when given.

#include <string_view>

class CReferenceList;

namespace qm {

class TopicEngine {
public:
    virtual ~TopicEngine() = default;
    /// Opens the subject index; false (reported by the engine) when it cannot.
    virtual bool Open() = 0;
    /// Appends one topic reference per matching topic to `results`, each holding the
    /// references of its articles as its child list. `query` is Windows-1252 text.
    virtual void Query(std::string_view query, CReferenceList& results) = 0;
};

} // namespace qm
