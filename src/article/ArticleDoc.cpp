/*
 * Loads an article's record through the supplied loader and answers questions about it from that
 * one decoded object. Open stores the reference, decodes the record, passes its title back to the
 * reference, checks the media items and last takes the search hits; Attach puts in a record that
 * is already decoded. The getters test record_, not loaded_, and give 0, null or nullopt when it
 * is empty. Pointers and views they hand out lead into record_, so replacing the record ends their
 * life. GetTableEntry and GetRelatedEntry also move a current index, which is why they are not
 * const.
 */
#include "article/ArticleDoc.h"

#include "data/article/ArticleRecordLoader.h"
#include "data/reference/HitList.h"
#include "data/reference/NotSupportedError.h"
#include "data/reference/OnlineReference.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceFactory.h"
#include "data/rin/Rin.h"
#include "platform/SaveFile.h"

#include <QFile>

namespace {

using StringList = CArticleDoc::StringList;

// Copies the views into strings, so the list can outlive the record. Both limits apply: a count of
// 5 over 3 views gives 3 strings, a count of 2 gives the first 2.
StringList toList(const std::vector<std::string_view>& views, std::size_t count)
{
    StringList list;
    for (std::size_t i = 0; i < count && i < views.size(); ++i)
        list.emplace_back(views[i]);
    return list;
}

// The pointer leads into the vector itself. A negative int converted to size_t becomes a huge
// value, so it fails the bound too and gives null.
template <typename T> const T* entryAt(const std::vector<T>& entries, std::size_t i)
{
    return i < entries.size() ? &entries[i] : nullptr;
}

// With 4 titles, 0 to 3 are valid, while -1 and 4 give nullopt. An empty view is something else: a
// title that exists but has no text.
std::optional<std::string_view> titleAt(const std::vector<std::string_view>& titles, int n)
{
    if (n < 0 || static_cast<std::size_t>(n) >= titles.size())
        return std::nullopt;
    return titles[static_cast<std::size_t>(n)];
}

} // namespace

CArticleDoc::CArticleDoc() = default;

CArticleDoc::CArticleDoc(Services services)
    : services_(std::move(services))
{
}

// Defined here, where CReference is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
CArticleDoc::~CArticleDoc() = default;

// Common exit for a failed Open. Dropping the record makes the getters answer as if nothing were
// open, even when the failure came after decoding; the reference stays in place. A call with the
// detail alone leaves the message empty and the fault flag false, which is the quiet failure.
void CArticleDoc::fail(std::string detail, QString message, bool fault)
{
    record_.reset();
    loaded_ = false;
    openErrorDetail_ = std::move(detail);
    openError_ = std::move(message);
    openErrorIsFault_ = fault;
}

// Needs reference_ to be set, since the hook receives the reference and not the path. The result
// tells whether the copy is gone, and Open chooses its message by it.
bool CArticleDoc::removeDamagedCopy(const QString& path)
{
    return services_.removeDamagedDownload ? services_.removeDamagedDownload(*reference_)
                                           : QFile::remove(path);
}

bool CArticleDoc::Open(std::unique_ptr<CReference> reference)
{
    openError_.clear();
    openErrorDetail_.clear();
    openErrorIsFault_ = false;
    if (!reference) {
        fail("no reference");
        return false;
    }
    // From here on the document owns the reference, also when a later step fails.
    reference_ = std::move(reference);
    if (services_.loader == nullptr) {
        fail("no article loader");
        return false;
    }

    const int blockCount = reference_->GetBlockCount() == 0 ? qm::kDefaultRecordFileBlocks
                                                            : reference_->GetBlockCount();
    const QString path = reference_->GetFilePath();
    try {
        if (path.isEmpty()) {
            // The item's folder could not be located (the reader cancelled the disc prompt):
            // there is nothing to read and nothing more to say.
            fail("the article's folder cannot be located");
            return false;
        }
        auto bytes = services_.loader->LoadArticleData(path, reference_->GetRin(), blockCount);
        // If the constructor throws, nothing is assigned to record_, and fail then clears whatever
        // an earlier open had left there.
        record_ = std::make_unique<ArticleControlRecord>(
            std::move(bytes), "article " + std::to_string(reference_->GetRin()));
    } catch (const qm::ArticleLoadError& e) {
        fail(e.what(), e.userMessage(), true);
        return false;
    } catch (const qm::FormatError& e) {
        // A record that does not decode is as unreachable as one that cannot be read. A
        // downloaded copy that does not decode was damaged: it goes, so that the next open
        // fetches the article again.
        if (dynamic_cast<const COnlineReference*>(reference_.get()) && removeDamagedCopy(path)) {
            // Reached only for an online reference whose copy was removed, because the text tells
            // the reader so. If the removal fails, the general access message below is used
            // instead.
            fail(e.what(),
                 QStringLiteral("The downloaded copy of this article was damaged and has been "
                                "removed.  Open the article again to download it anew."),
                 true);
            return false;
        }
        fail(e.what(), QStringLiteral("Unable to access article data"), true);
        return false;
    } catch (const qm::NotSupportedError& e) {
        // An unsupported article is a plain notice with its own text, so the fault flag keeps its
        // default of false.
        fail(e.what(), QString::fromStdString(e.userMessage()));
        return false;
    }

    // Has to follow decoding, as the title comes out of the record. The reference receives it even
    // if a media item fails the open below.
    reference_->SetTitle(std::string(record_->title()));

    // Every media item of the article must be at hand; online ones are fetched first.
    for (int i = 0; i < record_->mediaItemCount(); ++i) {
        const std::uint32_t rin = record_->mediaEntries()[static_cast<std::size_t>(i)].rin;
        try {
            const CReferenceFactory fallback;
            // The fallback serves only when the application supplied no factory. It is declared
            // before media and so outlives it.
            const CReferenceFactory& factory = services_.factory ? *services_.factory : fallback;
            const auto media = factory.CreateReference(rin, {}, 0);
            // The hook is asked only for an item that is not available. With no hook, or when it
            // returns false, a single item fails the whole open, and without a message.
            if (!media->IsAvailable() &&
                !(services_.downloadOnlineItem && services_.downloadOnlineItem(*media))) {
                fail("online media item " + std::to_string(rin) + " could not be downloaded");
                return false;
            }
        } catch (const qm::NotSupportedError& e) {
            fail(e.what(), QString::fromStdString(e.userMessage()));
            return false;
        } catch (const CRinException& e) {
            fail("media item " + std::to_string(rin) + ": " + e.what());
            return false;
        }
    }

    loaded_ = true;
    takeHits();
    return true;
}

void CArticleDoc::Attach(ArticleControlRecord record)
{
    record_ = std::make_unique<ArticleControlRecord>(std::move(record));
    loaded_ = true;
    openError_.clear();
    openErrorDetail_.clear();
}

void CArticleDoc::SetReference(std::unique_ptr<CReference> reference)
{
    reference_ = std::move(reference);
    // hitList_ is borrowed from the reference, so it must be read again whenever the reference
    // changes.
    takeHits();
}

void CArticleDoc::takeHits()
{
    // Resetting first makes each early return mean "no hits". A list without entries is treated
    // like a missing one, which keeps GetAt(0) below within range.
    hitList_ = nullptr;
    firstHitSection_ = 0;
    if (!reference_)
        return;
    CHitList* hits = reference_->GetHitList();
    if (hits == nullptr || hits->GetCount() == 0)
        return;
    hitList_ = hits;
    firstHitSection_ = static_cast<int>(hits->GetAt(0)->GetParagraph());
}

int CArticleDoc::GetDataVersion() const
{
    return record_ ? record_->dataVersion() : 0;
}

std::string_view CArticleDoc::GetTitle() const
{
    return record_ ? record_->title() : std::string_view();
}

int CArticleDoc::GetRevisionStamp() const
{
    return record_ ? record_->revisionStamp() : 0;
}

int CArticleDoc::GetSectionCount() const
{
    return record_ ? record_->sectionCount() : 0;
}

int CArticleDoc::GetTableCount() const
{
    return record_ ? record_->tableCount() : 0;
}

int CArticleDoc::GetLinkCount() const
{
    return record_ ? record_->linkCount() : 0;
}

int CArticleDoc::GetRelatedCount() const
{
    return record_ ? record_->relatedCount() : 0;
}

int CArticleDoc::GetAnchorCount() const
{
    return record_ ? record_->anchorCount() : 0;
}

int CArticleDoc::GetMediaEntryCount() const
{
    return record_ ? record_->mediaEntryCount() : 0;
}

int CArticleDoc::GetTimelineCount() const
{
    return record_ ? record_->timelineCount() : 0;
}

int CArticleDoc::GetRelatedLinkCount() const
{
    return record_ ? record_->relatedLinkCount() : 0;
}

std::optional<StringList> CArticleDoc::GetSectionTitles() const
{
    if (!record_)
        return std::nullopt;
    return toList(record_->sectionTitles(), record_->sectionTitles().size());
}

std::optional<StringList> CArticleDoc::GetTableTitles() const
{
    // Having no tables gives nullopt here, not an empty list as for section titles, so callers
    // must test the result before using it.
    if (!record_ || record_->tableCount() == 0)
        return std::nullopt;
    return toList(record_->tableTitles(), record_->tableTitles().size());
}

std::optional<StringList> CArticleDoc::GetTimelineTitles() const
{
    if (!record_ || record_->timelineCount() == 0)
        return std::nullopt;
    return toList(record_->timelineTitles(), record_->timelineTitles().size());
}

std::optional<StringList> CArticleDoc::GetMediaTitles() const
{
    if (!record_)
        return std::nullopt;
    // The item count caps the list, not the number of titles: with 6 titles and 3 items the first
    // 3 are returned.
    return toList(record_->mediaTitles(), static_cast<std::size_t>(record_->mediaItemCount()));
}

std::optional<StringList> CArticleDoc::GetLinkTargets() const
{
    if (!record_)
        return std::nullopt;
    return toList(record_->linkTargets(), record_->linkTargets().size());
}

std::optional<StringList> CArticleDoc::GetRelatedTitles() const
{
    if (!record_)
        return std::nullopt;
    return toList(record_->relatedTitles(), record_->relatedTitles().size());
}

std::optional<StringList> CArticleDoc::GetRelatedLinks() const
{
    if (!record_)
        return std::nullopt;
    const auto& links = record_->relatedLinks();
    if (!record_->isEarlyLayout())
        return toList(links, links.size());
    // In the early layout the first empty string ends the list: "a", "b", "", "c" gives "a" and
    // "b". Without an empty string, end is links.end() and all are kept.
    const auto end =
        std::find_if(links.begin(), links.end(), [](std::string_view s) { return s.empty(); });
    return toList(links, static_cast<std::size_t>(end - links.begin()));
}

std::optional<StringList> CArticleDoc::GetExtraStrings() const
{
    if (!record_)
        return std::nullopt;
    const auto& extra = record_->extraStrings();
    // With a record open the list has exactly one element, an empty string if the pool has nothing
    // left. The layout is not tested here, so that is up to the caller.
    return StringList{extra.empty() ? std::string() : std::string(extra.front())};
}

std::optional<std::string_view> CArticleDoc::GetTableTitle(int n) const
{
    return record_ ? titleAt(record_->tableTitles(), n) : std::nullopt;
}

std::optional<std::string_view> CArticleDoc::GetTimelineTitle(int n) const
{
    return record_ ? titleAt(record_->timelineTitles(), n) : std::nullopt;
}

std::optional<std::string_view> CArticleDoc::GetMediaTitle(int n) const
{
    return record_ ? titleAt(record_->mediaTitles(), n) : std::nullopt;
}

int CArticleDoc::MapSectionNumber(std::uint8_t n) const
{
    return record_ ? record_->mapSectionNumber(n) : 0;
}

int CArticleDoc::MapTableNumber(int n) const
{
    return record_ ? record_->mapTableNumber(n) : 0;
}

const qm::ArticleTableEntry* CArticleDoc::GetTableEntry(std::uint16_t n, bool translate)
{
    // The bound applies to n as passed in, before any translation; the translated index is checked
    // again by entryAt.
    if (!record_ || n >= record_->tableCount())
        return nullptr;
    int index = n;
    if (translate && record_->hasNumberMap())
        index = record_->mapTableNumber(n);
    // If n is 2 and the map gives 5, entry 5 is returned and 5 becomes the current table. When
    // nothing is found, the current table stays as it was.
    const auto* entry = entryAt(record_->tableEntries(), static_cast<std::size_t>(index));
    if (entry != nullptr)
        currentTable_ = index;
    return entry;
}

const qm::ArticleMediaEntry* CArticleDoc::GetMediaEntry(std::uint16_t i) const
{
    return record_ ? entryAt(record_->mediaEntries(), i) : nullptr;
}

std::uint32_t CArticleDoc::GetMediaRin(int i) const
{
    // The range is tested before narrowing to 16 bits: 65536 would otherwise turn into 0 and
    // return the RIN of the first entry.
    const auto* entry =
        i >= 0 && i <= 0xFFFF ? GetMediaEntry(static_cast<std::uint16_t>(i)) : nullptr;
    return entry ? entry->rin : 0;
}

const qm::ArticleLinkEntry* CArticleDoc::GetLinkEntry(std::uint16_t i) const
{
    return record_ ? entryAt(record_->linkEntries(), i) : nullptr;
}

const qm::ArticleAnchor* CArticleDoc::GetAnchor(std::uint16_t i) const
{
    return record_ ? entryAt(record_->anchors(), i) : nullptr;
}

const qm::ArticleRelatedEntry* CArticleDoc::GetRelatedEntry(std::uint16_t i)
{
    if (!record_)
        return nullptr;
    currentRelated_ = i;
    return entryAt(record_->relatedEntries(), i);
}

std::unique_ptr<CArticleSection> CArticleDoc::GetSection(int i) const
{
    if (!record_ || i < 0 || i >= record_->sectionCount())
        return nullptr;
    return std::make_unique<CArticleSection>(*record_, i);
}

std::span<const std::uint8_t> CArticleDoc::GetFirstTableBlock() const
{
    if (!record_ || record_->tableBlocks().empty())
        return {};
    // Start and end are offsets into the record's data. A first block starting at 100 and a last
    // one ending at 340 give 240 bytes, including anything between blocks. This relies on the
    // blocks being stored in ascending order.
    const std::size_t start = record_->tableBlocks().front().start;
    return record_->data().subspan(start, record_->tableBlocks().back().end - start);
}

std::span<const std::uint8_t> CArticleDoc::GetInlinePictureArea() const
{
    return record_ ? record_->inlinePictureArea() : std::span<const std::uint8_t>();
}

int CArticleDoc::GetTimelineOutlineSlot() const
{
    if (!record_)
        return 0;
    // These articles get the fixed slot 1; the paragraphs are looked at only in the newer layout.
    if (record_->isEarlyLayout() || record_->sectionCount() == 0)
        return 1;
    const CArticleSection section(*record_, 0);
    const auto first = section.GetParagraph(0);
    int n = first && first->IsMediaRow() ? first->GetMediaCount() : 0;
    int iconLine = 0;
    // The second paragraph matters in two ways: a media icon line adds one entry, and after an
    // inline picture it supplies the media count, since n is still 0 then. A second paragraph
    // implies a first, so first can be dereferenced here.
    if (const auto second = section.GetParagraph(1)) {
        if (second->IsIconLine() && second->GetKind() == CParagraphInfo::kMediaIcon)
            iconLine = 1;
        else if (first->IsInlinePicture())
            n = second->GetMediaCount();
    }
    // A media row of 3 followed by a media icon line gives 3 + 1 + 1 = 5. An inline picture
    // followed by a row of 2 gives 2 + 1 = 3.
    return n + 1 + iconLine;
}

std::optional<qm::FileFailure> CArticleDoc::SaveAsText(const QString& path) const
{
    // A text file of this system: line feeds end the lines.
    static constexpr std::string_view kParagraphEnd = "\n\n";
    std::string text;
    // Without a record the section count is 0, so record_ is not dereferenced and an empty text is
    // written.
    for (int i = 0; i < GetSectionCount(); ++i) {
        const CArticleSection section(*record_, i);
        for (int j = 0; j < section.GetParagraphCount(); ++j) {
            const auto paragraph = section.GetParagraph(j);
            if (paragraph->IsInlinePicture())
                continue;
            text += paragraph->GetText();
            text += kParagraphEnd;
        }
    }
    // The text is collected first and handed over in one call. Its bytes go out as the record
    // holds them, in Windows-1252, with no conversion.
    return qm::saveWhole(path, QByteArrayView(text.data(), qsizetype(text.size())));
}
