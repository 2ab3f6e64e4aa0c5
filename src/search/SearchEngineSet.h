#pragma once

// The application's one search object. It binds the topic engine (over the subject index)
// and the keyword engine together: runs the search tab's searches and merges their results,
// topics first, runs Time Frame's date queries and Find in an article straight through the
// keyword engine, and holds the RIN link table read from "ROM_LINK.DAT" on disc 1, through
// which every reference made from a RIN takes its category, kind, disc and blocks.
//
// A RIN without a record of its own takes the record of its range's representative RIN with
// its own RIN: below 1,000,000 RIN 20; below 3,000,000 RIN 2,000,461; below 4,010,000 RIN
// 3,000,258; below 4,020,000 RIN 4,010,010; from there on RIN 4,020,019. The representatives
// are taken once the table is loaded, in that order; one missing from the table takes the
// representative of its own range as it stands then (all zero bytes when not yet taken).
//
// User-interface thread only.

#include "data/reference/RomLink.h"
#include "search/KeywordSearch.h"
#include "search/VmStore.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CReferenceList;

namespace qm {
class DataFolderLocator;
class TopicEngine;
class WordPicker;
} // namespace qm

class CSearchEngineSet : public qm::RomLinkLookup {
public:
    struct Config {
        /// Locates disc 1's folders; null takes the references' locator.
        qm::DataFolderLocator* folders = nullptr;
        /// The folder of TITLELNK.DAT: the program's own folder.
        QString programFolder;
        /// Makes the topic engine; without it every search is a word search.
        std::function<std::unique_ptr<qm::TopicEngine>()> topicEngine;
        /// The keyword engine's store (its swap-file folder is the "TFL" setting).
        qm::VmStore::Config store;
    };

    explicit CSearchEngineSet(Config config);
    ~CSearchEngineSet() override;
    CSearchEngineSet(const CSearchEngineSet&) = delete;
    CSearchEngineSet& operator=(const CSearchEngineSet&) = delete;

    /// Opens the subject index, the keyword engine with its title links, and loads the RIN
    /// link table; false (each failure reported) when any of them cannot be had. Start-up
    /// then shows "Search Engine Initialization Failure." and ends. Tried again by Search
    /// while it has not succeeded.
    bool Initialize();
    bool IsInitialized() const { return initialized_; }

    /// The search tab's search: topic mode lists the matching topics, each followed by its
    /// articles, and only when no topic matches the keyword results; word mode lists the
    /// keyword results in their ranking. Appends to `results`; the caller owns them. False
    /// when nothing was found and the engines told the reader why (a query the parser refused,
    /// such as one with an unbalanced quotation mark, or an engine failure): the reader has had
    /// the one message that search gets.
    bool Search(const QString& query, CReferenceList& results, bool topicMode);
    /// A keyword query without the word choices and without the topic engine (Time Frame's
    /// date queries): one reference per listed title, appended to `results`.
    void KeywordQuery(const QString& query, CReferenceList& results);
    /// The keyword reference of the article `rin` with the query's hits in it; null when the
    /// query finds nothing there or the keyword engine cannot work.
    std::unique_ptr<CKWReference> KeywordFind(const QString& query, std::uint32_t rin);

    /// The record of `rin`, or its range's representative with `rin` as its RIN. False only
    /// when no table is loaded.
    bool LookupRomLink(std::uint32_t rin, qm::RomLinkRecord& out) const override;

    /// The picker of wildcard words for the search tab's searches (not owned).
    void SetWordPicker(qm::WordPicker* picker);
    CKeywordSearch* GetKeywordSearch() { return keyword_.get(); }

private:
    std::optional<QString> locate(int type);
    bool loadRomLinks();
    void fillRepresentatives();

    Config config_;
    bool initialized_ = false;
    qm::VmStore store_;
    std::unique_ptr<qm::TopicEngine> topic_;
    std::unique_ptr<CKeywordSearch> keyword_;
    std::unique_ptr<qm::RomLinkTable> table_;
    std::array<qm::RomLinkRecord, 5> representatives_{};
    qm::WordPicker* picker_ = nullptr;
};
