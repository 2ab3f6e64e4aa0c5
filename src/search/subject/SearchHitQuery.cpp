/*
 * Opens the subject index once and hands its answers on as topic headings with their entries as
 * child lists. Query opens the index itself if no attempt has been recorded yet, and the
 * destructor closes it after an attempt of either outcome.
 */
#include "search/subject/SearchHitQuery.h"

#include "data/reference/ReferenceList.h"
#include "data/reference/ReferenceServices.h"
#include "search/subject/TPReference.h"

CSearchHitQuery::~CSearchHitQuery()
{
    if (opened_)
        index_.close();
}

bool CSearchHitQuery::Open()
{
    if (opened_)
        return *opened_;
    qm::DataFolderLocator* folders = qm::referenceServices().folders;
    if (folders == nullptr)
        return false;
    const auto index = folders->LocateDataPath(DATADIR_CONTENT, 1, true);
    if (!index)
        return false;
    const auto list = folders->LocateDataPath(DATADIR_SEARCH, 1, true);
    if (!list)
        return false;
    return Open({*index, *list});
}

bool CSearchHitQuery::Open(const qm::SiPaths& paths)
{
    if (!opened_)
        opened_ = index_.open(paths);
    return *opened_;
}

void CSearchHitQuery::Query(std::string_view query, CReferenceList& results)
{
    // After a failed open the query still runs: the closed index merely clears its results and
    // returns.
    if (!opened_ && !Open())
        return;
    index_.query(query);
    const int count = index_.count();
    results.Reserve(results.GetCount() + count);
    for (int i = 0; i < count; ++i) {
        auto topic = std::make_unique<CTPReference>();
        index_.fillTopic(i, *topic);
        topic->AssignTitle(topic->GetHeadingText());
        auto children = std::make_unique<CReferenceList>();
        if (topic->GetEntryCount() != 0)
            index_.fillEntries(*topic, *children);
        topic->SetChildList(std::move(children));
        results.AddTail(std::move(topic));
    }
}
