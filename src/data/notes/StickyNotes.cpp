/*
 * Keeps the sticky notes in memory and in their archive file. Load parses the file into notes_,
 * the working store, and saved_, a copy of what the file holds; Save writes the store and renews
 * that copy only after a successful write. Comparing the two tells whether there are changes and
 * which notes would be lost. The store owns its notes through pointers, so a note keeps its
 * address while others are added, removed or reordered, until it is taken out or Load clears the
 * store.
 */
#include "data/notes/StickyNotes.h"

#include "data/archive/Archive.h"
#include "platform/Cp1252.h"

#include <QFileInfo>
#include <algorithm>
#include <tuple>

namespace {

constexpr char kClassName[] = "CStickyNote";

} // namespace

bool CStickyNote::Precedes(const CStickyNote& other) const
{
    if (rin != other.rin)
        return false;
    // Tuples are decided by the first value that differs, so (2, 9, 0) comes before (3, 0, 0).
    const auto key = [](const CStickyPosition& p) {
        return std::make_tuple(p.GetPara(), p.GetOffset(), p.GetSlot());
    };
    return key(position) < key(other.position);
}

namespace qm {

StickyParse parseStickyFile(const QByteArray& bytes)
{
    StickyParse result;
    ArchiveReader in(bytes);
    const std::uint32_t count = in.count();
    bool classSeen = false;
    for (std::uint32_t i = 0; i < count && in.ok(); ++i) {
        if (!in.objectTag(kClassName, classSeen))
            continue; // no note, or the archive failed
        CStickyNote note;
        note.title = in.string();
        note.text = in.string();
        note.reserved = in.string();
        note.rin = in.u32();
        // Four separate statements keep the reads in file order; as arguments of one call they
        // could run in any order.
        const std::uint16_t para = in.u16();
        const std::uint16_t offset = in.u16();
        const std::uint16_t slot = in.u16();
        const std::uint16_t extra = in.u16();
        // One check after the last field covers the whole note: a note cut short is dropped, the
        // ones before it stay.
        if (!in.ok())
            break;
        note.position = CStickyPosition(para, offset, slot, extra);
        // The flag is not in the file; being read from it is what sets it.
        note.stored = true;
        result.notes.push_back(std::move(note));
    }
    // An empty file is damaged too: a store always writes its count.
    result.damaged = !in.ok();
    return result;
}

QByteArray writeStickyFile(const std::vector<const CStickyNote*>& notes)
{
    ArchiveWriter out;
    out.count(static_cast<std::uint32_t>(notes.size()));
    // The first tag introduces the class and later ones refer back to it, so the writer must know
    // which note comes first.
    bool first = true;
    for (const CStickyNote* note : notes) {
        out.objectTag(kClassName, first);
        first = false;
        out.string(note->title);
        out.string(note->text);
        out.string(note->reserved);
        out.u32(note->rin);
        out.u16(note->position.GetPara());
        out.u16(note->position.GetOffset());
        out.u16(note->position.GetSlot());
        out.u16(note->position.GetExtra());
    }
    return out.bytes();
}

} // namespace qm

CStickyRecordSet::CStickyRecordSet(QString path)
    : path_(std::move(path))
    , file_(QStringLiteral("Unable to open sticky note file."), QStringLiteral("sticky notes"))
{
}

QString CStickyRecordSet::CurrentPath() const
{
    // Asked anew at each use, so a changed setting takes effect at the next load or save.
    return pathSource_ ? pathSource_() : path_;
}

QString CStickyRecordSet::Load()
{
    // This destroys the notes, so pointers handed out earlier end here, the last found one
    // included.
    notes_.clear();
    lastFound_ = nullptr;
    QString message;
    const std::optional<QByteArray> bytes = file_.Read(CurrentPath(), message);
    if (!bytes) {
        if (State() == FileState::Missing)
            return Save(); // created empty, without a message
        return message;
    }
    qm::StickyParse parsed = qm::parseStickyFile(*bytes);
    // The store gets copies, because the parsed notes themselves may move into saved_ below.
    for (const CStickyNote& note : parsed.notes)
        notes_.push_back(std::make_unique<CStickyNote>(note));
    if (!parsed.damaged) {
        saved_ = std::move(parsed.notes);
        return {};
    }
    // The notes read so far go back at once; the damaged file is kept aside first.
    file_.SetDamaged();
    const QString saved = Save();
    return QString::fromLatin1(kCorrupted) + (saved.isEmpty() ? QString() : QStringLiteral("\n\n") + saved);
}

QString CStickyRecordSet::Save()
{
    std::vector<const CStickyNote*> notes;
    notes.reserve(notes_.size());
    for (const auto& note : notes_)
        notes.push_back(note.get());
    QString message = file_.Write(CurrentPath(), qm::writeStickyFile(notes));
    // After a failed write saved_ stays as it was, so HasChanges goes on comparing with the last
    // known contents.
    if (file_.Written()) {
        saved_.clear();
        for (const CStickyNote* note : notes)
            saved_.push_back(*note);
    }
    return message;
}

bool CStickyRecordSet::HasChanges() const
{
    // Notes are compared pair by pair, so two swapped notes count as a change. The four-iterator
    // form also finds lists of different length unequal.
    const bool same =
        std::equal(notes_.begin(), notes_.end(), saved_.begin(), saved_.end(),
                   [](const auto& note, const CStickyNote& saved) { return *note == saved; });
    // Absolute paths, so that a relative and a full spelling of the same file do not count as a
    // move.
    return !same || QFileInfo(CurrentPath()).absoluteFilePath() !=
                        QFileInfo(file_.Path()).absoluteFilePath();
}

QStringList CStickyRecordSet::UnsavedTitles() const
{
    std::vector<const CStickyNote*> inFile;
    for (const CStickyNote& note : saved_)
        inFile.push_back(&note);
    QStringList titles;
    for (const auto& note : notes_) {
        // Each note of the file answers for one note of the store.
        const auto match = std::find_if(inFile.begin(), inFile.end(),
                                        [&](const CStickyNote* saved) { return *saved == *note; });
        // With two equal notes in the store and one in the file, the first uses up the match and
        // the second is listed.
        if (match != inFile.end())
            inFile.erase(match);
        else
            titles << qm::fromCp1252(note->title);
    }
    return titles;
}

QString CStickyRecordSet::SaveChanges()
{
    if (!HasChanges())
        return {};
    const QString message = Save();
    if (file_.Written())
        return message;
    const QStringList titles = UnsavedTitles();
    // Nothing to name when only the order or the folder changed, or notes were just removed.
    if (titles.isEmpty())
        return message;
    const QString named = QStringLiteral("These sticky notes were not saved:\n\"%1\"")
                              .arg(titles.join(QStringLiteral("\"\n\"")));
    return message.isEmpty() ? named : message + QStringLiteral("\n\n") + named;
}

CStickyNote* CStickyRecordSet::FindByRin(std::uint32_t rin)
{
    const auto it = std::find_if(notes_.begin(), notes_.end(),
                                 [rin](const auto& note) { return note->rin == rin; });
    // A search without a result also forgets the note found before.
    lastFound_ = it == notes_.end() ? nullptr : it->get();
    return lastFound_;
}

CStickyNote* CStickyRecordSet::GetAt(int i) const
{
    return i >= 0 && i < GetSize() ? notes_[static_cast<std::size_t>(i)].get() : nullptr;
}

int CStickyRecordSet::IndexOf(const CStickyNote* note) const
{
    for (int i = 0; i < GetSize(); ++i) {
        // Compares addresses, not contents, so two notes with equal texts stay distinct.
        if (notes_[static_cast<std::size_t>(i)].get() == note)
            return i;
    }
    return -1;
}

CStickyNote* CStickyRecordSet::Add(std::unique_ptr<CStickyNote> note)
{
    return InsertAt(GetSize(), std::move(note));
}

CStickyNote* CStickyRecordSet::InsertAt(int i, std::unique_ptr<CStickyNote> note)
{
    if (!note)
        return nullptr;
    note->stored = true;
    CStickyNote* added = note.get();
    // An index out of range is brought to the nearest end: in a store of 3 notes, -1 inserts at
    // the front and 10 at the back.
    notes_.insert(notes_.begin() + std::clamp(i, 0, GetSize()), std::move(note));
    return added;
}

std::unique_ptr<CStickyNote> CStickyRecordSet::RemoveAt(int i)
{
    if (i < 0 || i >= GetSize())
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the note; the caller owns it from
    // here.
    auto note = std::move(notes_[static_cast<std::size_t>(i)]);
    notes_.erase(notes_.begin() + i);
    // LastFound must not point to a note the caller may delete.
    if (lastFound_ == note.get())
        lastFound_ = nullptr;
    note->stored = false;
    return note;
}

std::unique_ptr<CStickyNote> CStickyRecordSet::Remove(const CStickyNote* note)
{
    // For a note that is not in the store the index is -1, which RemoveAt answers with null.
    return RemoveAt(IndexOf(note));
}

void CStickyRecordSet::Reorder(const std::vector<const CStickyNote*>& order)
{
    std::vector<std::unique_ptr<CStickyNote>> sorted;
    sorted.reserve(notes_.size());
    for (const CStickyNote* wanted : order) {
        // Moving a note out leaves its slot null, so a note named twice is not found the second
        // time.
        const int i = IndexOf(wanted);
        if (i >= 0)
            sorted.push_back(std::move(notes_[static_cast<std::size_t>(i)]));
    }
    // Notes the order did not name keep their turn after the named ones.
    for (auto& note : notes_) {
        // With notes A, B, C, D and the order C, A, the slots of B and D are still filled here,
        // giving C, A, B, D.
        if (note)
            sorted.push_back(std::move(note));
    }
    notes_ = std::move(sorted);
}
