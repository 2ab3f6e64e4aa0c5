/*
 * Turns a keyword query into ranked references. The engine's result is cut into runs, one per
 * title; picture titles that follow their article are grouped with it, and each group is placed by
 * its hits in a table of limited size, with a second table for pictures whose group ranks too low.
 * Both tables then become references through the title links and the ROM link look-up. The record
 * index passes from step to step and only moves forward, so each step must leave it on the first
 * record it did not use.
 */
#include "search/KeywordSearch.h"

#include "data/reference/HitList.h"
#include "data/reference/ReferenceList.h"
#include "data/reference/RomLink.h"
#include "search/SearchMessages.h"
#include "search/WordChoices.h"

#include <vector>

namespace {

constexpr std::uint32_t kPictureField = 220; // hit fields from here on are picture fields
constexpr std::uint16_t kNoTitle = 0xFFFF;

std::uint32_t hitField(std::uint32_t hit)
{
    return hit & 0xFF;
}

bool counts(std::uint32_t hit)
{
    // Only the top seven bits decide: 0x02000000 counts, 0x01FFFFFF does not.
    return (hit >> 25) != 0;
}

} // namespace

// One ranked title.
struct CKeywordSearch::Entry {
    std::uint32_t firstRecord = 0;
    std::int32_t hits = 0;
    std::int32_t score = 0;
    std::uint16_t parent = 0; ///< a picture's article; 0 for an article entry
    std::uint16_t title = kNoTitle;
    std::unique_ptr<CHitList> list;
};

// The records of one title, read in order.
struct CKeywordSearch::Run {
    std::uint16_t title = 0; ///< 0: the result has no more titles
    std::uint32_t firstRecord = 0;
    std::uint32_t firstHit = 0;
    std::int32_t hits = 0;
    std::unique_ptr<CHitList> list;
};

CKeywordSearch::CKeywordSearch(Files files, const qm::RomLinkLookup* romLinks, qm::VmStore& store)
    : files_(std::move(files))
    , romLinks_(romLinks)
    , engine_(store)
{
}

CKeywordSearch::~CKeywordSearch()
{
    if (opened_) {
        engine_.close();
        titleLinks_.close();
    }
}

// Also returns false when already open. If the keyword file fails, `opened_` stays unset and the
// next query tries again; if only the title links fail, the engine stays open and usable although
// the result is false.
bool CKeywordSearch::Open()
{
    if (opened_)
        return false;
    if (!engine_.open(files_.keyword))
        return false;
    engineOpen_ = true;
    opened_ = true;
    if (!titleLinks_.open(files_.titleLinks)) {
        qm::searchMessage(QStringLiteral("Cannot open TITLELNK.DAT"));
        return false;
    }
    return true;
}

std::uint16_t CKeywordSearch::ReadParentTitle(std::uint16_t t)
{
    if (!titleLinks_.isOpen())
        return 0;
    const std::optional<std::uint16_t> parent = titleLinks_.readParent(t);
    if (!parent) {
        qm::searchMessage(QStringLiteral("Cannot read TITLELNK.DAT"));
        return 0;
    }
    return *parent;
}

// Leaves `index` on the first record of the next title. With records of titles 7, 7, 9 and index
// 0, the run is title 7 and index becomes 2.
CKeywordSearch::Run CKeywordSearch::readRun(const qm::KwResult* set, std::uint32_t& index)
{
    Run run;
    qm::KwOccurrence o = engine_.hit(set, index);
    run.title = o.article;
    if (run.title == 0)
        return run;
    run.firstRecord = index;
    run.firstHit = o.hit;
    run.list = std::make_unique<CHitList>();
    CHitLocation hit;
    hit.SetPacked(o.hit);
    run.list->Add(hit);
    // The first record enters the list even when it does not count, so `hits` can be 0 for a list
    // holding one location.
    run.hits = counts(o.hit) ? 1 : 0;
    for (o = engine_.hit(set, ++index); o.article == run.title; o = engine_.hit(set, ++index)) {
        if (!counts(o.hit))
            continue;
        hit.SetPacked(o.hit);
        run.list->Add(hit);
        ++run.hits;
    }
    return run;
}

// A hit in field 220 or above lies in a picture; but an article's 21st and later tables
// (field 200 + table index) reach those fields too, so a title whose RIN link record makes it
// an article is never taken for a picture.
bool CKeywordSearch::isPicture(std::uint16_t title, std::uint32_t hit)
{
    // This test must come before the remembered answer, which holds only for hits in the high
    // fields: one title can have hits on both sides of the limit.
    if (hitField(hit) < kPictureField)
        return false;
    if (title == lastKind_.first)
        return lastKind_.second; // the records of one title follow each other
    const std::optional<qm::TitleLink> link = titleLinks_.read(title);
    qm::RomLinkRecord record;
    // The low 24 bits of the link word are the RIN to look up. Unless a record is found and its
    // kind is '0', the title is taken for a picture.
    const bool article = link && romLinks_ &&
                         romLinks_->LookupRomLink(link->link & 0xFFFFFF, record) &&
                         record.kind == '0';
    lastKind_ = {title, !article};
    return !article;
}

void CKeywordSearch::Query(std::string_view query, CReferenceList& results, bool frontEnd)
{
    if (!opened_)
        Open();
    // Tests `engineOpen_` rather than the result of Open(), so a query still runs when only the
    // title links failed to open.
    if (!engineOpen_)
        return;
    qm::KwResult* set =
        frontEnd ? qm::searchInteractive(engine_, query, picker_) : engine_.search(query);
    if (!set)
        return;
    convert(set, results);
}

void CKeywordSearch::convert(qm::KwResult* set, CReferenceList& results)
{
    std::vector<Entry> ranked;
    std::vector<Entry> overflow;
    std::uint32_t totalHits = 0;
    std::uint32_t listsMade = 0;
    std::uint32_t index = 0;
    lastKind_ = {0, false};

    for (;;) {
        Run run = readRun(set, index);
        if (run.title == 0)
            break;
        ++listsMade;
        const bool pictureRun = isPicture(run.title, run.firstHit);
        std::vector<Entry> pending;
        if (pictureRun) {
            Entry e;
            e.firstRecord = run.firstRecord;
            e.hits = run.hits;
            e.title = run.title;
            e.parent = ReadParentTitle(run.title);
            e.list = std::move(run.list);
            pending.push_back(std::move(e));
        }
        const std::uint16_t article = pictureRun ? pending.front().parent : run.title;
        // Must run before the zero-hit test below, as it moves `index` past the pictures of a
        // skipped title too.
        const std::int32_t attached = attachPictures(set, index, article, pending, listsMade);
        if (run.hits == 0)
            continue; // neither the title nor its pictures are listed
        // Hits in attached pictures raise the score but not the total: 3 hits in the article and 2
        // in its pictures add 3 to the total and give a score of 5.
        totalHits += std::uint32_t(run.hits);
        rankRun(ranked, overflow, run, pictureRun, pending, run.hits + attached);
    }
    engine_.releaseCursor();
    addReferences(ranked, overflow, results);
    if (!ranked.empty()) {
        // The counts are stored only when something was ranked, and `listCount` includes the lists
        // of titles that were skipped.
        set->hitCount = totalHits;
        set->listCount = listsMade;
    }
}

std::int32_t CKeywordSearch::attachPictures(qm::KwResult* set, std::uint32_t& index,
                                            std::uint16_t article, std::vector<Entry>& pending,
                                            std::uint32_t& listsMade)
{
    std::int32_t attached = 0;
    for (qm::KwOccurrence o = engine_.hit(set, index);
         o.article != 0 && isPicture(o.article, o.hit); o = engine_.hit(set, ++index)) {
        if (pending.empty() || o.article != pending.back().title) {
            const std::uint16_t parent = ReadParentTitle(o.article);
            // A picture of another parent, or one beyond the group limit, is not consumed: `index`
            // stays on it and the next run starts there.
            if (parent != article || pending.size() == std::size_t(kMaxGroup))
                break;
            Entry e;
            e.firstRecord = index;
            e.title = o.article;
            e.parent = parent;
            e.list = std::make_unique<CHitList>();
            ++listsMade;
            pending.push_back(std::move(e));
        }
        CHitLocation hit;
        hit.SetPacked(o.hit);
        pending.back().list->Add(hit);
        ++pending.back().hits;
        ++attached;
    }
    return attached;
}

void CKeywordSearch::rankRun(std::vector<Entry>& ranked, std::vector<Entry>& overflow, Run& run,
                             bool pictureRun, std::vector<Entry>& pending, std::int32_t score)
{
    // Behind the last article entry that ranks higher, and behind its pictures.
    std::size_t pos = 0;
    // Equal scores are ordered by title number, the lower first. When no entry ranks higher, `pos`
    // stays 0 and the group goes to the front.
    for (std::size_t k = ranked.size(); k-- > 0;) {
        const Entry& e = ranked[k];
        if (e.parent == 0 && (e.score > score || (e.score == score && e.title < run.title))) {
            pos = k + 1;
            while (pos < ranked.size() && ranked[pos].parent != 0)
                ++pos;
            break;
        }
    }
    if (pos >= std::size_t(kMaxRanked)) {
        for (std::size_t k = pending.size(); k-- > 0;) {
            if (overflow.size() < std::size_t(kMaxOverflow))
                overflow.push_back(std::move(pending[k]));
        }
        return;
    }
    auto insertRanked = [&](Entry&& entry) {
        // `pos` is below kMaxRanked, so it is still a valid place after the last entry is removed
        // to make room.
        if (ranked.size() == std::size_t(kMaxRanked))
            ranked.pop_back();
        ranked.insert(ranked.begin() + std::ptrdiff_t(pos), std::move(entry));
    };
    const std::uint16_t shownBy = pictureRun ? pending.front().parent : 0;
    // Each insertion at `pos` pushes the earlier ones back, so the pictures go in last to first
    // and the article after them: for pictures A and B the table reads article, A, B. When the
    // group reaches past the table's end, its pictures fall off first and the article stays.
    for (std::size_t k = pending.size(); k-- > 0;)
        insertRanked(std::move(pending[k]));
    Entry own;
    own.score = score;
    if (pictureRun) {
        own.firstRecord = run.firstRecord;
        own.title = shownBy;
    } else {
        own.firstRecord = run.firstRecord;
        own.hits = run.hits;
        own.title = run.title;
        own.list = std::move(run.list);
    }
    insertRanked(std::move(own));
}

// The ranked entries, then the overflow, as references at the end of the results.
void CKeywordSearch::addReferences(std::vector<Entry>& ranked, std::vector<Entry>& overflow,
                                   CReferenceList& results)
{
    bool reported = false;
    for (std::vector<Entry>* table : {&ranked, &overflow}) {
        for (Entry& entry : *table) {
            if (auto reference = makeReference(entry, reported))
                results.AddTail(std::move(reference));
        }
    }
}

// Moves the hit list out of the entry, so an entry can be turned into a reference only once. Null
// means the title link or its ROM link record was not found, and the callers then leave the entry
// out.
std::unique_ptr<CKWReference> CKeywordSearch::makeReference(Entry& entry, bool& reported)
{
    qm::RomLinkRecord record;
    const std::optional<qm::TitleLink> link = titleLinks_.read(entry.title);
    if (!link) {
        // A title that cannot be read is left out rather than shown with another's text.
        if (!reported)
            qm::searchMessage(QStringLiteral("Cannot read TITLELNK.DAT"));
        reported = true;
        return nullptr;
    }
    if (!romLinks_ || !romLinks_->LookupRomLink(link->link & 0xFFFFFF, record))
        return nullptr;
    auto reference = std::make_unique<CKWReference>();
    reference->SetLinkWord(link->link);
    reference->FillFromRomLinkRecord(record);
    reference->SetHitList(std::move(entry.list));
    reference->SetReserved(CKWReference::kListLevel);
    reference->SetTitle(link->title);
    reference->SetHits(entry.hits);
    reference->SetTitleNumber(entry.title);
    reference->SetParentTitle(entry.parent);
    reference->SetFirstRecord(std::int32_t(entry.firstRecord));
    reference->SetScore(entry.score);
    return reference;
}

// Returns the reference for the article title whose RIN is `rin`, or null. Nothing is ranked here,
// so the score stays 0 and no pictures are attached.
std::unique_ptr<CKWReference> CKeywordSearch::Find(std::string_view query, std::uint32_t rin)
{
    if (!opened_)
        Open();
    if (!engineOpen_)
        return nullptr;
    qm::KwResult* set = engine_.search(query);
    if (!set)
        return nullptr;
    std::unique_ptr<CKWReference> found;
    bool reported = false;
    lastKind_ = {0, false};
    for (std::uint32_t index = 0;;) {
        Run run = readRun(set, index);
        if (run.title == 0)
            break;
        if (run.hits == 0 || isPicture(run.title, run.firstHit))
            continue;
        const std::optional<qm::TitleLink> link = titleLinks_.read(run.title);
        if (!link || (link->link & 0xFFFFFF) != rin)
            continue;
        Entry entry;
        entry.firstRecord = run.firstRecord;
        entry.hits = run.hits;
        entry.title = run.title;
        entry.list = std::move(run.list);
        // The walk goes on to the end of the result, so if several titles match, the last one
        // gives the reference.
        if (auto reference = makeReference(entry, reported))
            found = std::move(reference);
    }
    engine_.releaseCursor();
    return found;
}
