/*
 * Answers a topic query from a sorted subject list on disk. open reads the master index into
 * memory and keeps the list file open; query normalises the text, reads the blocks for the typed
 * form and then for the inverted form, and insert ranks what matches. ranked_ holds numbers into
 * candidates_, whose records are views into the buffers of the two passes, so they last until the
 * next query; finish settles the final order and copies the topics kept into results_. fillTopic
 * and fillEntries then build references that share those copies and can outlive the index's own
 * results.
 */
#include "search/subject/SubjectIndex.h"

#include "data/reference/ReferenceList.h"
#include "data/reference/ReferenceServices.h"
#include "data/rin/Rin.h"
#include "platform/PathResolver.h"
#include "search/QueryParser.h"
#include "search/SearchMessages.h"
#include "search/subject/TPReference.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace qm {

namespace {

constexpr std::size_t kMaxTitle = 255;

QString filePath(const QString& folder, const char* name)
{
    const QString file = QString::fromLatin1(name);
    return resolvePathNoCase(folder, file).value_or(QDir(folder).filePath(file));
}

/// The qualifier of a display title: the text of its closing "[...]".
std::string titleQualifier(const std::string& title)
{
    // The last bracket counts: "Mercury [planet]" gives "PLANET", and a title without one gives an
    // empty text.
    const std::size_t open = title.rfind('[');
    if (open == std::string::npos)
        return {};
    std::string q = title.substr(open + 1);
    if (!q.empty() && q.back() == ']')
        q.pop_back();
    return upperCp1252(q);
}

std::size_t sharedBeginning(std::string_view a, std::string_view b)
{
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}

/// The ranking order of class, plural ending and score (descending) as one number, so that
/// only matches equal in all three compare their headings.
std::uint64_t rankKey(int cls, int plural, int score)
{
    // A smaller number ranks higher. The class sits from bit 48, the plural ending from bit 40 and
    // must stay below 256, and the score is subtracted so that 120 comes before 100.
    return std::uint64_t(cls) << 48 | std::uint64_t(plural) << 40 |
           (0xFFFFFFFFu - std::uint32_t(score));
}

/// The first 8 bytes of `text` as a number that orders as the texts do (a shorter text is
/// padded with zero bytes, which no heading holds), so most heading comparisons need no more.
std::uint64_t comparingPrefix(std::string_view text)
{
    // Big-endian order puts the first byte on top, as the text comparison needs; the short path
    // builds the same layout, "AB" giving 0x4142000000000000.
    if (text.size() >= 8)
        return qFromBigEndian<quint64>(text.data());
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        v |= std::uint64_t(std::uint8_t(text[i])) << (56 - 8 * i);
    return v;
}

SiRecord ownedRecord(const SiRecordView& view)
{
    return SiRecord{view.flags, view.count, std::string(view.heading), std::string(view.title),
                    view.entriesOffset};
}

std::uint32_t readLe32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

/// The text at `at` up to its NUL; nothing when the record ends first.
std::optional<std::string_view> cstringAt(std::string_view record, std::size_t at)
{
    if (at >= record.size())
        return std::nullopt;
    const char* begin = record.data() + at;
    const auto* nul = static_cast<const char*>(std::memchr(begin, '\0', record.size() - at));
    if (nul == nullptr)
        return std::nullopt;
    return std::string_view(begin, std::size_t(nul - begin));
}

} // namespace

// Byte 4 holds the flags, byte 5 the entry count; after the header come the heading and the title,
// each closed by a NUL, and then the entries. The views point into `record` and live no longer
// than its bytes.
std::optional<SiRecordView> siViewRecord(std::string_view record)
{
    if (record.size() < kSiRecordHeader)
        return std::nullopt;
    SiRecordView out;
    out.flags = std::uint8_t(record[4]);
    out.count = std::uint8_t(record[5]);
    const auto heading = cstringAt(record, kSiRecordHeader);
    if (!heading)
        return std::nullopt;
    const auto title = cstringAt(record, kSiRecordHeader + heading->size() + 1);
    if (!title)
        return std::nullopt;
    out.heading = *heading;
    out.title = *title;
    // The 2 stands for the two NULs: a heading and a title of 3 bytes each put the entries 8 bytes
    // after the header.
    out.entriesOffset = kSiRecordHeader + heading->size() + title->size() + 2;
    return out;
}

std::optional<SiRecord> siReadRecord(std::string_view record)
{
    const auto view = siViewRecord(record);
    if (!view)
        return std::nullopt;
    return ownedRecord(*view);
}

namespace {

/// siEntryAt, inlined into the walk over a topic's entries.
[[gnu::always_inline]] inline std::optional<SiEntryView> entryAt(std::string_view record,
                                                                 std::size_t offset)
{
    // The offset is compared first; otherwise the subtraction would wrap round for an offset past
    // the end.
    if (offset > record.size() || record.size() - offset < kSiEntryHeader)
        return std::nullopt;
    const char* text = record.data() + offset + kSiEntryHeader;
    const std::size_t room = record.size() - offset - kSiEntryHeader;
    const auto* nul = static_cast<const char*>(std::memchr(text, '\0', room));
    if (nul == nullptr)
        return std::nullopt;
    const auto* p = reinterpret_cast<const std::uint8_t*>(record.data() + offset);
    SiEntryView e;
    e.offset = offset;
    e.rinKey = std::int32_t(readLe32(p));
    e.hit = readLe32(p + 4);
    e.extraCode = p[9];
    e.text = std::string_view(text, std::size_t(nul - text));
    return e;
}

} // namespace

std::optional<SiEntryView> siEntryAt(std::string_view record, std::size_t offset)
{
    return entryAt(record, offset);
}

std::vector<SiEntry> siReadEntries(std::string_view record, std::size_t offset, int count)
{
    std::vector<SiEntry> out;
    for (int i = 0; i < count; ++i) {
        const auto e = siEntryAt(record, offset);
        if (!e)
            break; // the entries read so far stand
        out.push_back({e->rinKey, e->hit, e->extraCode, std::string(e->text), e->offset});
        offset = e->end();
    }
    return out;
}

bool SubjectIndex::open(const SiPaths& paths)
{
    close();
    QFile master(filePath(paths.indexFolder, kSiMasterFile));
    if (!master.open(QIODevice::ReadOnly)) {
        searchMessage(QStringLiteral(">>> Error opening master index file"));
        return false;
    }
    if (!subject_.Open(filePath(paths.listFolder, kSiSubjectFile))) {
        searchMessage(QStringLiteral(">>> Error opening sorted subject index file"));
        return false;
    }
    const QByteArray bytes = master.readAll();
    if (bytes.size() != master.size()) {
        searchMessage(QStringLiteral(">>> Error reading master index file"));
        // The list file is already open at this point and has to be closed before giving up.
        subject_.Close();
        return false;
    }
    master_ = KwPageIndex(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    candidates_.reserve(kSiResultSlots);
    ranked_.reserve(kSiResultSlots);
    sortKeys_.reserve(kSiResultSlots);
    open_ = true;
    return true;
}

void SubjectIndex::close()
{
    subject_.Close();
    master_ = KwPageIndex();
    results_.clear();
    candidates_.clear();
    ranked_.clear();
    open_ = false;
}

// Gives the block range of the first word, "NEW" for "NEW YORK"; the full text is looked up
// instead only when that range is larger than one read may be.
std::optional<std::pair<int, int>> SubjectIndex::findBlocks(std::string_view text) const
{
    auto search = [this](std::string_view t) -> std::optional<std::pair<int, int>> {
        auto range = master_.findPagesBy(
            [&](int block) { return siCompareKey(t, master_.key(block)); }, INT_MAX);
        if (range) {
            // One block more on either side, kept within the index: blocks 0 to 4 of an index
            // whose highest is 9 become 0 to 5.
            range->first = std::max(0, range->first - 1);
            range->second = std::min(master_.highest(), range->second + 1);
        }
        return range;
    };
    const std::string_view firstWord = text.substr(0, text.find_first_of(" -"));
    auto range = search(firstWord);
    if (range && firstWord.size() < text.size() &&
        std::size_t(range->second - range->first + 1) * kSiBlockSize > kSiMaxRead)
        range = search(text);
    return range;
}

template <typename F> void SubjectIndex::readBlocks(std::string_view text, int pass, F&& visit)
{
    const auto range = findBlocks(text);
    if (!range)
        return;
    const std::size_t blocks = std::size_t(range->second - range->first + 1);
    const std::size_t want = std::min(kSiMaxRead, blocks * kSiBlockSize);
    // The buffer keeps its size from query to query, so it is allocated and cleared once.
    std::string& buffer = buffers_[pass];
    try {
        // Each pass has its own buffer, since the second still reads records of the first. It only
        // grows; a resize may move the bytes, which is allowed here because query has dropped the
        // candidates that pointed at them.
        if (buffer.size() < want)
            buffer.resize(want);
    } catch (const std::bad_alloc&) {
        searchMessage(QStringLiteral(">>> Insufficient memory for subject index buffer"));
        return;
    }
    const qint64 got =
        subject_.ReadAt(qint64(range->first) * qint64(kSiBlockSize), buffer.data(), qint64(want));
    if (got < 0) {
        searchMessage(QStringLiteral(">>> Error reading subject index file"));
        return;
    }
    // Only what was read counts: behind it the buffer may hold bytes of an earlier query.
    const std::string_view bytes(buffer.data(), std::size_t(got));
    bytesRead_ += bytes.size();
    // The range need not begin with a record, so the walk starts behind the first marker found,
    // and from there the sizes lead from record to record.
    const std::size_t marker = bytes.find(kSiFirstRecord);
    if (marker == std::string::npos) {
        searchMessage(QStringLiteral(">>> First record indicator not found in subject index"));
        return;
    }
    for (std::size_t at = marker + kSiFirstRecord.size(); at + 2 <= bytes.size();) {
        // Low byte first: 0x2C and 0x01 make 300. The size counts the whole record, its own two
        // bytes included.
        const std::size_t size = std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8;
        // A record must hold its header and two texts, and lie wholly inside what was read.
        if (size < kSiRecordHeader + 2 || at + size > bytes.size())
            break;
        const std::string_view record = bytes.substr(at, size);
        if (const auto fields = siViewRecord(record))
            visit(record, *fields);
        at += size;
    }
}

// Resets the state of the last query, searches the typed form, then the inverted form, and leaves
// the topics in results_. Results stay empty when the index is not open or nothing of the text
// survives normalising.
void SubjectIndex::query(std::string_view text)
{
    results_.clear();
    candidates_.clear();
    ranked_.clear();
    overflowSaid_ = false;
    bytesRead_ = 0;
    demote_ = true;
    unsorted_ = true;
    qualifier_.clear();
    inverted_.reset();
    std::string q(text);
    if (q.size() > kSiMaxQuery) {
        q.resize(kSiMaxQuery);
        searchMessage(QStringLiteral(">>> Query too long: only its first %1 characters are "
                                     "searched")
                          .arg(kSiMaxQuery));
    }
    // The bracketed part is not searched; finish uses it to choose among the leading matches.
    if (const std::size_t bracket = q.find('['); bracket != std::string::npos) {
        qualifier_ = upperCp1252(q.substr(bracket + 1));
        if (!qualifier_.empty())
            qualifier_.pop_back();
        q.resize(bracket);
    }
    normalised_ = siNormalise(q);
    if (!open_ || normalised_.text.empty())
        return;
    const std::string& typed = normalised_.text;
    inverted_ = normalised_.hadComma ? std::optional<std::string>(typed) : siInvert(typed);

    // Raises the class to at least 3, which finish leaves out of the results.
    auto weakForSuffix = [this](const SiRecordView& fields, SiMatch& m) {
        if ((normalised_.suffix == SiSuffix::Jr && (fields.flags & kSiWeakWithJr)) ||
            (normalised_.suffix == SiSuffix::Sr && (fields.flags & kSiWeakWithSr)))
            m.cls = std::max(m.cls, 3);
    };
    if (!normalised_.hadComma) {
        readBlocks(typed, 0, [&](std::string_view record, const SiRecordView& fields) {
            if (auto m = siMatch(typed, fields.heading, fields.flags)) {
                weakForSuffix(fields, *m);
                insert(record, fields, *m);
            }
        });
    }
    if (inverted_) {
        settleRanking(); // the second pass compares with the leading matches
        const std::string& inv = *inverted_;
        const std::string lead = inv.substr(0, inv.find(',')) + ',';
        readBlocks(lead, 1, [&](std::string_view record, const SiRecordView& fields) {
            // Drops a heading whose entries one of the leading matches already lists, before any
            // matching is done, so a topic is not shown twice.
            if (sameEntriesAsLeader(record, fields))
                return;
            if (auto m = siMatchInverted(inv, fields.heading, fields.flags)) {
                weakForSuffix(fields, *m);
                insert(record, fields, *m);
            }
        });
    }
    finish();
}

void SubjectIndex::insert(std::string_view record, const SiRecordView& fields, SiMatch match)
{
    // Whole-number steps, each cutting off the fraction: 5 entries give 50, with kSiScoreBonus 55,
    // without kSiNoBonus 66, then 46 for a partial match and 32 if a hyphen was skipped too.
    int score = int(fields.count) * 10;
    if (fields.flags & kSiScoreBonus)
        score = score * 110 / 100;
    if (!(fields.flags & kSiNoBonus))
        score = score * 120 / 100;
    if (match.partial)
        score = score * 70 / 100;
    if (match.hyphenSkipped)
        score = score * 70 / 100;

    // Scores are kept whole, so the order stays right for scores of any size.
    const std::uint64_t rank = rankKey(match.cls, match.plural, score);
    const std::string_view heading = fields.heading;
    const std::uint64_t prefix = comparingPrefix(heading);
    if (unsorted_ && ranked_.size() < kSiResultSlots) {
        // The first pass appends while there is room; one sort ranks its matches (settleRanking).
        if (match.cls == 1 && !(fields.flags & kSiNoBonus))
            demote_ = false;
        ranked_.push_back(std::uint32_t(candidates_.size()));
        candidates_.push_back({record, fields, rank, prefix, match.cls, match.plural, score});
        return;
    }
    // Reached in the first pass when the slots are full and throughout the second; the call does
    // nothing once the ranking is sorted.
    settleRanking();
    // The ranking is sorted, so the place is found by halving: a new match goes before the
    // first that does not rank before it.
    auto before = [&](std::uint32_t i) {
        return ranksBefore(candidates_[i], rank, prefix, heading);
    };
    const auto place =
        std::size_t(std::partition_point(ranked_.begin(), ranked_.end(), before) - ranked_.begin());
    if (ranked_.size() == kSiResultSlots) {
        if (!overflowSaid_) {
            searchMessage(QStringLiteral(">>> Too many subject index matches: only the best %1 "
                                         "are kept")
                              .arg(kSiResultSlots));
            overflowSaid_ = true;
        }
        // A match that would come last is dropped and has no say in demote_.
        if (place == ranked_.size())
            return;
        // The dropped candidate stays in candidates_, because removing it would shift the numbers
        // in ranked_. `place` is at most the new size, so the insert below stays in range.
        ranked_.pop_back();
    }
    if (match.cls == 1 && !(fields.flags & kSiNoBonus))
        demote_ = false;
    ranked_.insert(ranked_.begin() + std::ptrdiff_t(place), std::uint32_t(candidates_.size()));
    candidates_.push_back({record, fields, rank, prefix, match.cls, match.plural, score});
}

// Tells whether one of the up to five best matches so far lists the same entries, compared by link
// key and hit and not by text. The ranking must be sorted, or the first five would not be the
// best.
bool SubjectIndex::sameEntriesAsLeader(std::string_view record, const SiRecordView& fields) const
{
    std::optional<std::vector<SiEntry>> entries;
    const std::size_t leaders = std::min<std::size_t>(5, ranked_.size());
    for (std::size_t i = 0; i < leaders; ++i) {
        const Candidate& r = candidates_[ranked_[i]];
        if (r.fields.count != fields.count)
            continue;
        if (!entries)
            entries = siReadEntries(record, fields.entriesOffset, fields.count);
        const auto theirs = siReadEntries(r.record, r.fields.entriesOffset, r.fields.count);
        // A damaged record can yield fewer entries than it counts, so the sizes are compared
        // before the contents.
        if (theirs.size() == entries->size() &&
            std::equal(theirs.begin(), theirs.end(), entries->begin(),
                       [](const SiEntry& a, const SiEntry& b) {
                           return a.rinKey == b.rinKey && a.hit == b.hit;
                       }))
            return true;
    }
    return false;
}

// False for equal matches, so a new match goes before an older equal one, as settleRanking also
// orders them.
bool SubjectIndex::ranksBefore(const Candidate& c, std::uint64_t rank, std::uint64_t prefix,
                               std::string_view heading)
{
    if (c.rank != rank)
        return c.rank < rank;
    if (c.headingPrefix != prefix)
        return c.headingPrefix < prefix;
    return c.fields.heading < heading;
}

void SubjectIndex::settleRanking()
{
    if (!unsorted_)
        return;
    unsorted_ = false;
    // The order that inserting one by one gives: by rank and heading, and of two equal matches
    // the later first. The numbers are sorted in place of the matches they stand for, so that
    // most comparisons read no match.
    std::vector<SortKey>& keys = sortKeys_;
    keys.clear();
    for (const std::uint32_t i : ranked_)
        keys.push_back({candidates_[i].rank, candidates_[i].headingPrefix, i});
    std::sort(keys.begin(), keys.end(), [this](const SortKey& x, const SortKey& y) {
        if (x.rank != y.rank)
            return x.rank < y.rank;
        if (x.prefix != y.prefix)
            return x.prefix < y.prefix;
        const std::string_view a = candidates_[x.index].fields.heading;
        const std::string_view b = candidates_[y.index].fields.heading;
        // The index breaks ties, so no two keys compare equal and the unstable sort has one
        // possible outcome.
        return a != b ? a < b : x.index > y.index;
    });
    for (std::size_t k = 0; k < keys.size(); ++k)
        ranked_[k] = keys[k].index;
}

void SubjectIndex::finish()
{
    settleRanking();
    // The ranking is reordered as indices; only the topics kept are copied out at the end.
    auto& ranked = ranked_;
    auto at = [this](std::uint32_t i) -> Candidate& { return candidates_[i]; };
    // Without a class 1 match free of kSiNoBonus, class 1 joins class 2 and the score alone
    // decides within it, whatever the plural ending. The rank numbers are not updated, so nothing
    // may be inserted after this.
    if (demote_ && !ranked.empty()) {
        for (Candidate& c : candidates_) {
            if (c.cls == 1)
                c.cls = 2;
        }
        auto before = [&](std::uint32_t a, std::uint32_t b) {
            const Candidate& x = at(a);
            const Candidate& y = at(b);
            return x.cls != y.cls ? x.cls < y.cls : x.score > y.score;
        };
        // Without class-1 matches and plural endings the ranking is already in this order.
        if (!std::is_sorted(ranked.begin(), ranked.end(), before))
            std::stable_sort(ranked.begin(), ranked.end(), before);
    }
    // The count of class 1 matches at the front. After the joining above it is 0, and neither of
    // the moves below takes place.
    const auto leading = std::size_t(std::find_if(ranked.begin(), ranked.end(),
                                                  [&](std::uint32_t i) { return at(i).cls != 1; }) -
                                     ranked.begin());
    auto toTop = [&ranked](std::size_t i) {
        // The matches passed over keep their order: moving place 2 of a, b, c, d gives c, a, b, d.
        std::rotate(ranked.begin(), ranked.begin() + std::ptrdiff_t(i),
                    ranked.begin() + std::ptrdiff_t(i) + 1);
    };
    for (std::size_t i = 0; i < leading; ++i) {
        const SiRecordView& f = at(ranked[i]).fields;
        if (((f.flags & kSiPreferExact) && f.heading == normalised_.text) ||
            (f.flags & kSiNoPlural)) {
            toTop(i);
            break;
        }
    }
    // Comes after the other move, so the qualifier has the last word. The longest shared beginning
    // wins and a tie keeps the earlier match: "PLAN" shares 4 letters with both "PLANET" and
    // "PLANT".
    if (!qualifier_.empty()) {
        std::size_t best = 0;
        std::size_t bestLength = 0;
        for (std::size_t i = 0; i < leading; ++i) {
            const std::size_t n = sharedBeginning(
                titleQualifier(std::string(at(ranked[i]).fields.title)), qualifier_);
            if (n > bestLength) {
                best = i;
                bestLength = n;
            }
        }
        if (bestLength > 0 && best > 0)
            toTop(best);
    }
    results_.reserve(std::min(ranked.size(), kSiMaxTopics));
    for (std::size_t i = 0; i < ranked.size() && i < kSiMaxTopics; ++i) {
        const Candidate& c = at(ranked[i]);
        // The ranking is ordered by class, so no later match can qualify.
        if (c.cls > 2)
            break;
        Result r;
        // The candidate's record lies in a pass buffer that a later query overwrites, so the
        // result gets its own copy, shared with the references made from it.
        r.record = std::make_shared<const std::string>(c.record);
        // The same fields, as views into the copy.
        const char* base = r.record->data();
        r.fields = c.fields;
        // Each text keeps its distance from the start of the record. The copy lives on the heap,
        // so moving r does not disturb the views.
        r.fields.heading = {base + (c.fields.heading.data() - c.record.data()),
                            c.fields.heading.size()};
        r.fields.title = {base + (c.fields.title.data() - c.record.data()), c.fields.title.size()};
        r.cls = c.cls;
        r.plural = c.plural;
        r.score = c.score;
        results_.push_back(std::move(r));
    }
}

void SubjectIndex::fillTopic(int index, CTPReference& topic) const
{
    const Result& r = results_.at(std::size_t(index));
    topic.SetEntryCount(r.fields.count);
    topic.SetHeadingText(std::string(r.fields.title.substr(0, kMaxTitle)));
    // Shares the record, so the topic's entries can be read after further queries.
    topic.SetIndexRecord(r.record, std::uint32_t(r.fields.entriesOffset));
}

// Walks the entries from the offset that fillTopic stored; a topic without a record adds nothing,
// and an unreadable entry ends the list early.
void SubjectIndex::fillEntries(const CTPReference& topic, CReferenceList& list) const
{
    const std::shared_ptr<const std::string>& record = topic.GetIndexRecord();
    if (!record)
        return;
    // fillTopic took the entry count and the first entry's offset from the record.
    const int count = topic.GetEntryCount();
    const bool linked = referenceServices().romLinks != nullptr;
    list.Reserve(list.GetCount() + count);
    std::size_t offset = topic.GetEntriesOffset();
    for (int i = 0; i < count; ++i) {
        const auto e = entryAt(*record, offset);
        if (!e)
            break;
        offset = e->end();
        list.AddTail(entryReference(record, *e, linked));
    }
}

std::unique_ptr<CTPReference>
SubjectIndex::entryReference(const std::shared_ptr<const std::string>& record, const SiEntryView& e,
                             bool linked)
{
    auto ref = std::make_unique<CTPReference>();
    ref->SetMediaType(MEDIA_ARTICLE);
    ref->SetListLevel(CTPReference::kLevelEntry);
    ref->SetIndexRecord(record, std::uint32_t(e.offset));
    // Without link data the keys are not resolved, and a sub-heading keeps the level of an entry.
    if (linked) {
        // Keys from kSiNoLink up to 0 are not looked up as links, so the link fields are set to
        // zero.
        if (e.rinKey <= 0 && e.rinKey >= kSiNoLink) {
            ref->SetRin(0);
            ref->SetBlockNumber(0);
            ref->SetBlockCount(0);
            if (e.rinKey == kSiSubHeading)
                ref->SetListLevel(CTPReference::kLevelSubHeading);
        } else {
            // The upper 8 bits are masked off: 0x01000005 looks up link 5.
            ref->FillFromRomLink(std::uint32_t(e.rinKey) & 0xFFFFFF);
        }
    }
    CHitLocation hit;
    hit.SetPacked(e.hit);
    ref->AddHit(hit);
    ref->SetExtraCode(e.extraCode);
    using namespace std::string_view_literals;
    // Depends on the key alone, linked or not. Prefix and text share the 255 bytes: "See also "
    // takes 9 and leaves 246.
    const std::string_view prefix = e.rinKey == kSiSee       ? "See "sv
                                    : e.rinKey == kSiSeeAlso ? "See also "sv
                                                             : ""sv;
    // The title is written straight into the reference: no string is made to be moved in.
    ref->AssignTitle(prefix, e.text.substr(0, kMaxTitle - prefix.size()));
    return ref;
}

} // namespace qm
