#pragma once

// The article on show: opens the article record of a reference, keeps it decoded for as long
// as the article is shown, and answers the article windows' questions about it. The main
// article window makes a new document for every article it opens; the other windows borrow it.
//
// Every query answers 0, null or nullopt while no record is open. Strings and entries handed
// out point into the loaded record and stay valid while the document keeps it. Text is
// Windows-1252, undecoded.

#include "article/ArticleControlRecord.h"
#include "article/ArticleSection.h"
#include "platform/SaveFile.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CHitList;
class CReference;
class CReferenceFactory;

namespace qm {
class ArticleRecordLoader;
}

class CArticleDoc {
public:
    /// What opening an article needs from the application.
    struct Services {
        qm::ArticleRecordLoader* loader = nullptr;
        const CReferenceFactory* factory = nullptr;
        /// Fetches an online media item that has not been downloaded; true when it arrived.
        /// Without it such an item fails the open.
        std::function<bool(const CReference&)> downloadOnlineItem;
        /// Deletes a downloaded copy that does not decode; without it the file is deleted alone.
        std::function<bool(const CReference&)> removeDamagedDownload;
    };

    using StringList = std::vector<std::string>;

    CArticleDoc();
    explicit CArticleDoc(Services services);
    ~CArticleDoc();
    CArticleDoc(const CArticleDoc&) = delete;
    CArticleDoc& operator=(const CArticleDoc&) = delete;

    /// Takes the reference and loads its record: the store or record file it names, decoded,
    /// with every online media item of the article available. False on any failure (a null
    /// reference too); OpenError() then holds the message to show, if any.
    bool Open(std::unique_ptr<CReference> reference);
    /// Shows an already loaded record (a record file read by a tool); no reference and no
    /// media check.
    void Attach(ArticleControlRecord record);
    /// Replaces the reference without reloading and takes its hits (same article, other hits).
    void SetReference(std::unique_ptr<CReference> reference);

    /// The message of the last failed open for the reader, empty when it fails quietly.
    const QString& OpenError() const { return openError_; }
    /// Whether that message tells of a record that could not be read or decoded, shown with
    /// the error icon; false for a plain notice.
    bool OpenErrorIsFault() const { return openErrorIsFault_; }
    /// What went wrong in the last failed open, for logs.
    const std::string& OpenErrorDetail() const { return openErrorDetail_; }

    bool IsLoaded() const { return loaded_; }
    CReference* GetReference() const { return reference_.get(); }
    /// The reference's search hits, null when it has none.
    CHitList* GetHitList() const { return hitList_; }
    /// The section of the first hit, 0 without hits.
    int GetFirstHitSection() const { return firstHitSection_; }
    const ArticleControlRecord* GetRecord() const { return record_.get(); }

    int GetDataVersion() const;
    std::string_view GetTitle() const;
    int GetRevisionStamp() const;

    int GetSectionCount() const;
    int GetTableCount() const;
    int GetLinkCount() const;
    int GetRelatedCount() const;
    int GetAnchorCount() const;
    /// The raw media entry count M; before 1998 callers halve it.
    int GetMediaEntryCount() const;
    int GetTimelineCount() const;
    int GetRelatedLinkCount() const;

    /// Section titles (empty when there are none).
    std::optional<StringList> GetSectionTitles() const;
    /// Table and timeline titles; nullopt also when there are none.
    std::optional<StringList> GetTableTitles() const;
    std::optional<StringList> GetTimelineTitles() const;
    /// M titles from 1998 on, M/2 before.
    std::optional<StringList> GetMediaTitles() const;
    std::optional<StringList> GetLinkTargets() const;
    std::optional<StringList> GetRelatedTitles() const;
    /// From 1998 on the decoded related link strings; before, the strings up to the first
    /// empty one.
    std::optional<StringList> GetRelatedLinks() const;
    /// Before 1998: the first remaining string of the pool (empty when there is none), the
    /// click target of the article's first inline picture.
    std::optional<StringList> GetExtraStrings() const;

    /// Single titles; nullopt when the index is out of range.
    std::optional<std::string_view> GetTableTitle(int n) const;
    std::optional<std::string_view> GetTimelineTitle(int n) const;
    std::optional<std::string_view> GetMediaTitle(int n) const;

    int MapSectionNumber(std::uint8_t n) const;
    int MapTableNumber(int n) const;

    /// Table entry n (n below the table count); with `translate` from 2001 on n is a table
    /// number, translated through the number map. The entry found becomes the current table.
    const qm::ArticleTableEntry* GetTableEntry(std::uint16_t n, bool translate);
    const qm::ArticleMediaEntry* GetMediaEntry(std::uint16_t i) const;
    /// The RIN of media entry i, 0 when there is none.
    std::uint32_t GetMediaRin(int i) const;
    const qm::ArticleLinkEntry* GetLinkEntry(std::uint16_t i) const;
    const qm::ArticleAnchor* GetAnchor(std::uint16_t i) const;
    /// Also makes i the current related entry.
    const qm::ArticleRelatedEntry* GetRelatedEntry(std::uint16_t i);
    int GetCurrentTable() const { return currentTable_; }
    void SetCurrentTable(int table) { currentTable_ = table; }

    /// Section i, null when i is out of range.
    std::unique_ptr<CArticleSection> GetSection(int i) const;
    /// The table blocks, from the first one to the end of the last; empty without tables.
    std::span<const std::uint8_t> GetFirstTableBlock() const;
    std::span<const std::uint8_t> GetInlinePictureArea() const;
    /// Where the outline lists the timeline items among section 0's entries.
    int GetTimelineOutlineSlot() const;

    /// Writes every paragraph's text except inline pictures, each followed by an empty line
    /// (two line feeds). Nothing when the file is written whole, else what the system said
    /// (the file as it was before).
    std::optional<qm::FileFailure> SaveAsText(const QString& path) const;

private:
    void takeHits();
    void fail(std::string detail, QString message = {}, bool fault = false);
    bool removeDamagedCopy(const QString& path);

    Services services_;
    std::unique_ptr<CReference> reference_;
    std::unique_ptr<ArticleControlRecord> record_;
    CHitList* hitList_ = nullptr;
    int firstHitSection_ = 0;
    int currentTable_ = 0;
    int currentRelated_ = 0;
    bool loaded_ = false;
    QString openError_;
    std::string openErrorDetail_;
    bool openErrorIsFault_ = false;
};
