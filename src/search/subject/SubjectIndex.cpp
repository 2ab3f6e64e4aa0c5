#include "search/subject/SubjectIndex.h"

#include "data/reference/ReferenceList.h"
#include "data/reference/ReferenceServices.h"
#include "data/rin/Rin.h"
#include "platform/ByteReader.h"
#include "platform/PathResolver.h"
#include "search/QueryParser.h"
#include "search/SearchMessages.h"
#include "search/subject/TPReference.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <climits>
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

/// Ranking order: class, plural ending, score (descending), heading.
bool ranksBefore(const SubjectIndex::Result& a, int cls, int plural, int score,
                 const std::string& heading)
{
    if (a.cls != cls)
        return a.cls < cls;
    if (a.plural != plural)
        return a.plural < plural;
    if (a.score != score)
        return a.score > score;
    return a.fields.heading < heading;
}

} // namespace

std::optional<SiRecord> siReadRecord(std::string_view record)
{
    try {
        ByteReader r(record.data(), record.size(), "subject index record");
        SiRecord out;
        r.skip(4);
        out.flags = r.u8();
        out.count = r.u8();
        r.skip(4);
        out.heading = r.cstring();
        out.title = r.cstring();
        out.entriesOffset = r.position();
        return out;
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

std::vector<SiEntry> siReadEntries(std::string_view record, std::size_t offset, int count)
{
    std::vector<SiEntry> out;
    try {
        ByteReader r(record.data(), record.size(), "subject index record");
        r.seek(offset);
        for (int i = 0; i < count; ++i) {
            SiEntry e;
            e.offset = r.position();
            e.rinKey = r.i32le();
            e.hit = r.u32le();
            r.skip(1);
            e.extraCode = r.u8();
            e.text = r.cstring();
            out.push_back(std::move(e));
        }
    } catch (const FormatError&) {
        // The entries read so far stand.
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
        subject_.Close();
        return false;
    }
    master_ = KwPageIndex(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    results_.reserve(kSiResultSlots);
    open_ = true;
    return true;
}

void SubjectIndex::close()
{
    subject_.Close();
    master_ = KwPageIndex();
    results_.clear();
    open_ = false;
}

std::optional<std::pair<int, int>> SubjectIndex::findBlocks(std::string_view text) const
{
    auto search = [this](std::string_view t) -> std::optional<std::pair<int, int>> {
        auto range = master_.findPagesBy(
            [&](int block) { return siCompareKey(t, master_.key(block)); }, INT_MAX);
        if (range) {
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

template <typename F> void SubjectIndex::readBlocks(std::string_view text, F&& visit)
{
    const auto range = findBlocks(text);
    if (!range)
        return;
    const std::size_t blocks = std::size_t(range->second - range->first + 1);
    std::string buffer;
    try {
        buffer.resize(std::min(kSiMaxRead, blocks * kSiBlockSize));
    } catch (const std::bad_alloc&) {
        searchMessage(QStringLiteral(">>> Insufficient memory for subject index buffer"));
        return;
    }
    qint64 got = -1;
    if (subject_.Seek(qint64(range->first) * qint64(kSiBlockSize)))
        got = subject_.Read(buffer.data(), qint64(buffer.size()));
    if (got < 0) {
        searchMessage(QStringLiteral(">>> Error reading subject index file"));
        return;
    }
    buffer.resize(std::size_t(got));
    bytesRead_ += buffer.size();
    const std::size_t marker = buffer.find(kSiFirstRecord);
    if (marker == std::string::npos) {
        searchMessage(QStringLiteral(">>> First record indicator not found in subject index"));
        return;
    }
    const std::string_view bytes(buffer);
    for (std::size_t at = marker + kSiFirstRecord.size(); at + 2 <= bytes.size();) {
        const std::size_t size = std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8;
        // A record must hold its header and two texts, and lie wholly inside what was read.
        if (size < kSiRecordHeader + 2 || at + size > bytes.size())
            break;
        const std::string_view record = bytes.substr(at, size);
        if (auto fields = siReadRecord(record))
            visit(record, std::move(*fields));
        at += size;
    }
}

void SubjectIndex::query(std::string_view text)
{
    results_.clear();
    overflowSaid_ = false;
    bytesRead_ = 0;
    demote_ = true;
    qualifier_.clear();
    inverted_.reset();
    std::string q(text);
    if (q.size() > kSiMaxQuery) {
        q.resize(kSiMaxQuery);
        searchMessage(QStringLiteral(">>> Query too long: only its first %1 characters are "
                                     "searched")
                          .arg(kSiMaxQuery));
    }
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

    auto weakForSuffix = [this](const SiRecord& fields, SiMatch& m) {
        if ((normalised_.suffix == SiSuffix::Jr && (fields.flags & kSiWeakWithJr)) ||
            (normalised_.suffix == SiSuffix::Sr && (fields.flags & kSiWeakWithSr)))
            m.cls = std::max(m.cls, 3);
    };
    if (!normalised_.hadComma) {
        readBlocks(typed, [&](std::string_view record, SiRecord fields) {
            if (auto m = siMatch(typed, fields.heading, fields.flags)) {
                weakForSuffix(fields, *m);
                insert(record, std::move(fields), *m);
            }
        });
    }
    if (inverted_) {
        const std::string& inv = *inverted_;
        const std::string lead = inv.substr(0, inv.find(',')) + ',';
        readBlocks(lead, [&](std::string_view record, SiRecord fields) {
            if (sameEntriesAsLeader(record, fields))
                return;
            if (auto m = siMatchInverted(inv, fields.heading, fields.flags)) {
                weakForSuffix(fields, *m);
                insert(record, std::move(fields), *m);
            }
        });
    }
    finish();
}

void SubjectIndex::insert(std::string_view record, SiRecord fields, SiMatch match)
{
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
    const auto at = std::find_if_not(results_.begin(), results_.end(), [&](const Result& r) {
        return ranksBefore(r, match.cls, match.plural, score, fields.heading);
    });
    if (results_.size() == kSiResultSlots) {
        if (!overflowSaid_) {
            searchMessage(QStringLiteral(">>> Too many subject index matches: only the best %1 "
                                         "are kept")
                              .arg(kSiResultSlots));
            overflowSaid_ = true;
        }
        if (at == results_.end())
            return;
        results_.pop_back();
    }
    if (match.cls == 1 && !(fields.flags & kSiNoBonus))
        demote_ = false;
    Result r;
    r.record = std::make_shared<const std::string>(record);
    r.fields = std::move(fields);
    r.cls = match.cls;
    r.plural = match.plural;
    r.score = score;
    results_.insert(at, std::move(r));
}

bool SubjectIndex::sameEntriesAsLeader(std::string_view record, const SiRecord& fields) const
{
    std::optional<std::vector<SiEntry>> entries;
    const std::size_t leaders = std::min<std::size_t>(5, results_.size());
    for (std::size_t i = 0; i < leaders; ++i) {
        const Result& r = results_[i];
        if (r.fields.count != fields.count)
            continue;
        if (!entries)
            entries = siReadEntries(record, fields.entriesOffset, fields.count);
        const auto theirs = siReadEntries(*r.record, r.fields.entriesOffset, r.fields.count);
        if (theirs.size() == entries->size() &&
            std::equal(theirs.begin(), theirs.end(), entries->begin(),
                       [](const SiEntry& a, const SiEntry& b) {
                           return a.rinKey == b.rinKey && a.hit == b.hit;
                       }))
            return true;
    }
    return false;
}

void SubjectIndex::finish()
{
    if (demote_ && !results_.empty()) {
        for (Result& r : results_) {
            if (r.cls == 1)
                r.cls = 2;
        }
        std::stable_sort(results_.begin(), results_.end(), [](const Result& a, const Result& b) {
            return a.cls != b.cls ? a.cls < b.cls : a.score > b.score;
        });
    }
    const auto leading = std::size_t(
        std::find_if(results_.begin(), results_.end(), [](const Result& r) { return r.cls != 1; }) -
        results_.begin());
    auto toTop = [this](std::size_t i) {
        std::rotate(results_.begin(), results_.begin() + std::ptrdiff_t(i),
                    results_.begin() + std::ptrdiff_t(i) + 1);
    };
    for (std::size_t i = 0; i < leading; ++i) {
        const SiRecord& f = results_[i].fields;
        if (((f.flags & kSiPreferExact) && f.heading == normalised_.text) ||
            (f.flags & kSiNoPlural)) {
            toTop(i);
            break;
        }
    }
    if (!qualifier_.empty()) {
        std::size_t best = 0;
        std::size_t bestLength = 0;
        for (std::size_t i = 0; i < leading; ++i) {
            const std::size_t n =
                sharedBeginning(titleQualifier(results_[i].fields.title), qualifier_);
            if (n > bestLength) {
                best = i;
                bestLength = n;
            }
        }
        if (bestLength > 0 && best > 0)
            toTop(best);
    }
    if (results_.size() > kSiMaxTopics)
        results_.resize(kSiMaxTopics);
    const auto weak =
        std::find_if(results_.begin(), results_.end(), [](const Result& r) { return r.cls > 2; });
    results_.erase(weak, results_.end());
}

void SubjectIndex::fillTopic(int index, CTPReference& topic) const
{
    const Result& r = results_.at(std::size_t(index));
    topic.SetEntryCount(r.fields.count);
    topic.SetHeadingText(r.fields.title.substr(0, kMaxTitle));
    topic.SetIndexRecord(r.record, std::uint32_t(r.fields.entriesOffset));
}

void SubjectIndex::fillEntries(const CTPReference& topic, CReferenceList& list) const
{
    const std::shared_ptr<const std::string>& record = topic.GetIndexRecord();
    if (!record)
        return;
    const auto fields = siReadRecord(*record);
    if (!fields)
        return;
    const bool linked = referenceServices().romLinks != nullptr;
    for (SiEntry& e : siReadEntries(*record, fields->entriesOffset, fields->count)) {
        auto ref = std::make_unique<CTPReference>();
        ref->SetMediaType(MEDIA_ARTICLE);
        ref->SetListLevel(CTPReference::kLevelEntry);
        ref->SetIndexRecord(record, std::uint32_t(e.offset));
        if (linked) {
            if (e.rinKey <= 0 && e.rinKey >= kSiNoLink) {
                ref->SetRin(0);
                ref->SetBlockNumber(0);
                ref->SetBlockCount(0);
                if (e.rinKey == kSiSubHeading)
                    ref->SetListLevel(CTPReference::kLevelSubHeading);
            } else {
                ref->FillFromRomLink(std::uint32_t(e.rinKey) & 0xFFFFFF);
            }
        }
        CHitLocation hit;
        hit.SetPacked(e.hit);
        ref->AddHit(hit);
        ref->SetExtraCode(e.extraCode);
        std::string title = e.rinKey == kSiSee       ? "See " + e.text
                            : e.rinKey == kSiSeeAlso ? "See also " + e.text
                                                     : std::move(e.text);
        if (title.size() > kMaxTitle)
            title.resize(kMaxTitle);
        ref->SetTitle(std::move(title));
        list.AddTail(std::move(ref));
    }
}

} // namespace qm
