#pragma once

// The keyword engine as the rest of the program sees it: opens the engine's files and the
// title-link file, runs queries, groups the result's occurrence records by title, ranks the
// titles, attaches the matching pictures of an article to that article, and builds one
// CKWReference per listed title with its hits and the attributes the RIN link table gives
// its RIN.
//
// Ranking: by score (the title's counted hits plus the records of its attached pictures),
// highest first; equal scores by title number, lowest first; pictures right behind the
// article that shows them. At most 700 titles are ranked; pictures of articles that rank
// below all of them are listed after them.

#include "search/KWReference.h"
#include "search/KeywordEngine.h"
#include "search/TitleLinkFile.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class CReferenceList;

namespace qm {
class RomLinkLookup;
class WordPicker;
} // namespace qm

class CKeywordSearch {
public:
    static constexpr int kMaxRanked = 700;
    static constexpr int kMaxOverflow = 700;
    static constexpr int kMaxGroup = 100; ///< pending picture entries of one group

    struct Files {
        qm::KwPaths keyword;
        QString titleLinks; ///< the path of TITLELNK.DAT
    };

    /// `romLinks` (not owned, may be null: no references are built) and `store` must outlive
    /// the search.
    CKeywordSearch(Files files, const qm::RomLinkLookup* romLinks, qm::VmStore& store);
    ~CKeywordSearch();
    CKeywordSearch(const CKeywordSearch&) = delete;
    CKeywordSearch& operator=(const CKeywordSearch&) = delete;

    /// Opens the keyword engine, then the title-link file ("Cannot open TITLELNK.DAT" when it
    /// does not open). True only for a successful first open; later calls return false.
    bool Open();

    /// The picker of wildcard words for front-end queries (not owned; null picks every word).
    void SetWordPicker(qm::WordPicker* picker) { picker_ = picker; }

    /// Runs `query` (Windows-1252) and appends one reference per listed title to `results`.
    /// With `frontEnd`, wildcard words are offered for picking and date terms checked first.
    void Query(std::string_view query, CReferenceList& results, bool frontEnd);
    /// The reference of the one title whose RIN is `rin`, with that title's hits; null when
    /// the query finds nothing there. Pictures are never returned.
    std::unique_ptr<CKWReference> Find(std::string_view query, std::uint32_t rin);

    /// The parent title number of title `t`; 0 (reported) when it cannot be read.
    std::uint16_t ReadParentTitle(std::uint16_t t);

    qm::KeywordEngine& Engine() { return engine_; }

private:
    struct Entry;
    struct Run;

    Run readRun(const qm::KwResult* set, std::uint32_t& index);
    bool isPicture(std::uint16_t title, std::uint32_t hit);
    void convert(qm::KwResult* set, CReferenceList& results);
    /// The pictures that follow a run at `index` and belong to `article`, each an entry of its
    /// own behind `pending`'s; how many hits they hold.
    std::int32_t attachPictures(qm::KwResult* set, std::uint32_t& index, std::uint16_t article,
                                std::vector<Entry>& pending, std::uint32_t& listsMade);
    /// Ranks a run's entry with its pictures by `score`, or keeps the pictures in the overflow
    /// when it ranks below the last place.
    static void rankRun(std::vector<Entry>& ranked, std::vector<Entry>& overflow, Run& run,
                        bool pictureRun, std::vector<Entry>& pending, std::int32_t score);
    void addReferences(std::vector<Entry>& ranked, std::vector<Entry>& overflow,
                       CReferenceList& results);
    std::unique_ptr<CKWReference> makeReference(Entry& entry, bool& reported);

    Files files_;
    const qm::RomLinkLookup* romLinks_;
    qm::KeywordEngine engine_;
    qm::TitleLinkFile titleLinks_;
    qm::WordPicker* picker_ = nullptr;
    bool opened_ = false;
    bool engineOpen_ = false;
    std::pair<std::uint16_t, bool> lastKind_{0, false}; ///< the last title isPicture looked at
};
