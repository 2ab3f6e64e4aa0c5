/*
 * Keeps highlighter marks in memory, reads and writes them as an archive, and works out whether
 * memory and file differ. The parse and write functions deal only in bytes and records; the record
 * set adds the path, the file's state and the messages. Two lists carry the state: records_ is
 * what callers edit, and saved_ is a copy taken after a clean load or a completed write. Comparing
 * the two decides whether closing has to save and which articles a failed save names.
 */
#include "article/HiliteStore.h"

#include "data/archive/Archive.h"

#include <QFileInfo>
#include <algorithm>

namespace qm {
namespace {

constexpr char kClassName[] = "CHiliteRecord";
constexpr int kMarkBytes = 16;

const char* const kCorrupted =
    "The Hilite file has become corrupted.\nYou may have lost the highlighter marks data in the "
    "file!";

} // namespace

const QString CHiliteRecordSet::kTooManyMarks =
    QStringLiteral("This article holds 65,535 highlighter marks, as many as the highlights file "
                   "can keep. Erase some marks before adding more.");

// Failure is carried by the reader itself: the loop stops once it is no longer ok, and that same
// state becomes the damaged flag at the end.
HiliteParse parseHiliteFile(const QByteArray& bytes)
{
    HiliteParse result;
    ArchiveReader in(bytes);
    const std::uint32_t count = in.count();
    bool classSeen = false;
    for (std::uint32_t i = 0; i < count && in.ok(); ++i) {
        if (!in.objectTag(kClassName, classSeen))
            continue; // no record, or the archive failed
        HiliteRecord record;
        record.rin = in.u32();
        const std::uint32_t marks = in.u16();
        // The count must fit in the bytes that are left.
        if (!in.ok() || in.left() < static_cast<qsizetype>(marks) * kMarkBytes) {
            // Failing the reader by hand is what marks the file damaged here, since no read has
            // run short yet. A count of 3 needs 48 bytes; with 40 left this record is dropped
            // whole and the ones before it stay. The test also keeps a wrong count from reserving
            // memory for marks that are not there.
            in.fail();
            break;
        }
        record.marks.reserve(marks);
        for (std::uint32_t m = 0; m < marks; ++m) {
            CStoredHilite mark;
            mark.section = static_cast<int>(in.u32());
            mark.start = static_cast<int>(in.u32());
            mark.length = static_cast<int>(in.u32());
            mark.dataStamp = static_cast<int>(in.u32());
            record.marks.push_back(mark);
        }
        result.records.push_back(std::move(record));
    }
    result.damaged = !in.ok();
    return result;
}

QByteArray writeHiliteFile(const std::vector<HiliteRecord>& records)
{
    ArchiveWriter out;
    out.count(static_cast<std::uint32_t>(records.size()));
    bool first = true;
    for (const HiliteRecord& record : records) {
        out.objectTag(kClassName, first);
        first = false;
        out.u32(record.rin);
        // The cast keeps only the low 16 bits, so 65,536 marks would be written as 0 with all
        // their bytes following. Callers must check the size first, as Save does.
        out.u16(static_cast<std::uint16_t>(record.marks.size()));
        for (const CStoredHilite& mark : record.marks) {
            // The order must match the reads in parseHiliteFile. Negative values survive the trip:
            // -1 goes out as 0xFFFFFFFF and is cast back to -1.
            for (int v : {mark.section, mark.start, mark.length, mark.dataStamp})
                out.u32(static_cast<std::uint32_t>(v));
        }
    }
    return out.bytes();
}

CHiliteRecordSet::CHiliteRecordSet(QString path)
    : path_(std::move(path))
    , file_(QStringLiteral("Unable to open hilite file."), QStringLiteral("highlights"))
{
}

QString CHiliteRecordSet::Load()
{
    // Marks held from before are dropped even when the read then fails. For a missing file this
    // also means that the Save below writes an empty set.
    records_.clear();
    QString message;
    const std::optional<QByteArray> bytes = file_.Read(CurrentPath(), message);
    if (!bytes) {
        if (file_.GetState() == ArchiveFile::State::Missing)
            return Save(); // created empty, without a message
        return message;
    }
    HiliteParse parsed = parseHiliteFile(*bytes);
    records_ = std::move(parsed.records);
    if (!parsed.damaged) {
        saved_ = records_;
        return {};
    }
    // The marks read so far go back at once, the damaged file kept aside first, so the next
    // start finds a whole file and warns no more.
    file_.SetDamaged();
    // With an empty baseline, a failed write leaves every article that still has marks counted as
    // unsaved, so a later SaveChanges tries again.
    saved_.clear();
    const QString saved = Save();
    return QString::fromLatin1(kCorrupted) +
           (saved.isEmpty() ? QString() : QStringLiteral("\n\n") + saved);
}

QString CHiliteRecordSet::Save()
{
    // Erasing shifts the later records, so a reference from GetListFor or a pointer from
    // FindRecord must not be kept across a save.
    std::erase_if(records_, [](const HiliteRecord& r) { return r.marks.empty(); });
    // A count past 16 bits would wrap and the next load would find the file damaged.
    if (std::any_of(records_.begin(), records_.end(),
                    [](const HiliteRecord& r) { return r.marks.size() > kMaxMarks; }))
        return kTooManyMarks;
    QString message = file_.Write(CurrentPath(), writeHiliteFile(records_));
    // The baseline moves only after a completed write; otherwise HasChanges would report nothing
    // to save while the file still lacked the marks.
    if (file_.Written())
        saved_ = records_;
    return message;
}

bool CHiliteRecordSet::HasChanges() const
{
    // A damaged file not yet replaced is a change, even when nothing in it could be read.
    if (file_.GetState() == ArchiveFile::State::Damaged)
        return true;
    // Records without marks are dropped at saving, so they are no change.
    const auto recordsWithMarks = [](const std::vector<HiliteRecord>& records) {
        // Pointers spare copying the marks, and they stay valid because neither list changes
        // during the comparison. The order of records and of marks counts, so the same marks in
        // another order are a change.
        std::vector<const HiliteRecord*> kept;
        for (const HiliteRecord& r : records)
            if (!r.marks.empty())
                kept.push_back(&r);
        return kept;
    };
    const auto held = recordsWithMarks(records_);
    const auto inFile = recordsWithMarks(saved_);
    if (!std::equal(held.begin(), held.end(), inFile.begin(), inFile.end(),
                    [](const HiliteRecord* a, const HiliteRecord* b) { return *a == *b; }))
        return true;
    // Both paths are made absolute, so a relative and a full spelling of one place do not count as
    // a move.
    return QFileInfo(CurrentPath()).absoluteFilePath() != QFileInfo(file_.Path()).absoluteFilePath();
}

QString CHiliteRecordSet::SaveChanges()
{
    if (!HasChanges())
        return {};
    const QString message = Save();
    // Success is judged by asking again whether anything differs, not by the message, which is
    // passed on either way.
    if (!HasChanges())
        return message;
    const QStringList titles = UnsavedArticles();
    // No article may differ even though changes remain, for instance when only the file's place
    // has changed.
    if (titles.isEmpty())
        return message;
    const QString named =
        QStringLiteral("The highlighter marks of these articles were not saved:\n\"%1\"")
            .arg(titles.join(QStringLiteral("\"\n\"")));
    return message.isEmpty() ? named : message + QStringLiteral("\n\n") + named;
}

QStringList CHiliteRecordSet::UnsavedArticles() const
{
    // A missing record gives the same empty list as a record without marks, so an article that
    // merely had an empty record made for it is not named.
    const auto marksOf = [](const std::vector<HiliteRecord>& records, std::uint32_t rin) {
        const auto it = std::find_if(records.begin(), records.end(),
                                     [rin](const HiliteRecord& r) { return r.rin == rin; });
        return it == records.end() ? std::vector<CStoredHilite>{} : it->marks;
    };
    std::vector<std::uint32_t> rins;
    // Both lists are walked because an article whose record was removed is found only in saved_,
    // and its removal is unsaved too.
    for (const auto* records : {&records_, &saved_}) {
        for (const HiliteRecord& r : *records) {
            if (std::find(rins.begin(), rins.end(), r.rin) == rins.end())
                rins.push_back(r.rin);
        }
    }
    QStringList titles;
    for (const std::uint32_t rin : rins) {
        if (marksOf(records_, rin) == marksOf(saved_, rin))
            continue;
        const auto title = titles_.find(rin);
        titles << (title != titles_.end() && !title->second.isEmpty()
                       ? title->second
                       : QStringLiteral("article %1").arg(rin));
    }
    return titles;
}

QString CHiliteRecordSet::CurrentPath() const
{
    return pathSource_ ? pathSource_() : path_;
}

// The reference points into records_, so making or removing a record can leave it dangling. Use it
// before the next such call.
std::vector<CStoredHilite>& CHiliteRecordSet::GetListFor(std::uint32_t rin)
{
    for (HiliteRecord& record : records_) {
        if (record.rin == rin)
            return record.marks;
    }
    records_.push_back({rin, {}});
    return records_.back().marks;
}

const HiliteRecord* CHiliteRecordSet::FindRecord(std::uint32_t rin) const
{
    const auto it = std::find_if(records_.begin(), records_.end(),
                                 [rin](const HiliteRecord& r) { return r.rin == rin; });
    return it == records_.end() ? nullptr : &*it;
}

bool CHiliteRecordSet::AddHighlight(std::uint32_t rin, int section, int start, int length,
                                    int stamp)
{
    // The lookup comes first because GetListFor would make the absent record, and this method must
    // refuse instead. At 65,534 marks one more is taken; at 65,535 none is.
    const HiliteRecord* record = FindRecord(rin);
    if (!record || record->marks.size() >= kMaxMarks)
        return false;
    // Full values are kept: a mark at 70,000 stays at 70,000.
    GetListFor(rin).push_back({section, start, length, stamp});
    return true;
}

void CHiliteRecordSet::RemoveHighlight(std::uint32_t rin, const CStoredHilite& mark)
{
    if (!FindRecord(rin))
        return;
    auto& marks = GetListFor(rin);
    // All four fields must match, stamp included. Of several equal marks one goes, and a record
    // left empty stays until the next save.
    if (const auto it = std::find(marks.begin(), marks.end(), mark); it != marks.end())
        marks.erase(it);
}

void CHiliteRecordSet::RemoveRecord(std::uint32_t rin)
{
    const auto it = std::find_if(records_.begin(), records_.end(),
                                 [rin](const HiliteRecord& r) { return r.rin == rin; });
    if (it != records_.end())
        records_.erase(it);
}

} // namespace qm
