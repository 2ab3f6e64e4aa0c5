#include "article/HiliteStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstring>

namespace qm {
namespace {

constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassIndexTag = 0x8001;
constexpr std::uint16_t kBigCount = 0xFFFF;
constexpr char kClassName[] = "CHiliteRecord";
constexpr int kClassNameLength = 13;
constexpr int kMarkBytes = 16;

const char* const kCorrupted =
    "The Hilite file has become corrupted.\nYou may have lost the highlighter marks data in the "
    "file!";

/// Reads little-endian values; any read past the end fails and every later one too.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    qsizetype left() const { return bytes_.size() - pos_; }
    std::uint32_t read(int size)
    {
        if (!ok_ || left() < size) {
            ok_ = false;
            return 0;
        }
        std::uint32_t v = 0;
        for (int i = 0; i < size; ++i)
            v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[pos_ + i])) << (8 * i);
        pos_ += size;
        return v;
    }
    QByteArray take(int size)
    {
        if (!ok_ || left() < size) {
            ok_ = false;
            return {};
        }
        pos_ += size;
        return bytes_.mid(pos_ - size, size);
    }

private:
    const QByteArray& bytes_;
    qsizetype pos_ = 0;
    bool ok_ = true;
};

void put(QByteArray& out, std::uint32_t v, int size)
{
    for (int i = 0; i < size; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

/// "Unable to open" with the file error's cause number (the class library's numbering).
QString unableToOpen(QFileDevice::FileError error)
{
    int cause = 1; // generic
    switch (error) {
    case QFileDevice::OpenError:
        cause = 3; // bad path
        break;
    case QFileDevice::PermissionsError:
        cause = 5; // access denied
        break;
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
        cause = 10; // hard I/O error
        break;
    case QFileDevice::ResourceError:
        cause = 13; // disk full
        break;
    default:
        break;
    }
    return QStringLiteral("Unable to open hilite file.\n Error Number = %1").arg(cause);
}

} // namespace

HiliteParse parseHiliteFile(const QByteArray& bytes)
{
    HiliteParse result;
    Reader in(bytes);
    std::uint32_t count = in.read(2);
    if (count == kBigCount)
        count = in.read(4);
    bool classSeen = false;
    for (std::uint32_t i = 0; i < count && in.ok(); ++i) {
        const std::uint32_t tag = in.read(2);
        if (!in.ok())
            break;
        if (tag == 0)
            continue; // no record
        if (tag == kNewClassTag && !classSeen) {
            in.read(2); // any schema number
            const std::uint32_t nameLength = in.read(2);
            if (nameLength != kClassNameLength ||
                in.take(kClassNameLength) != QByteArray(kClassName)) {
                result.damaged = true;
                return result;
            }
            classSeen = true;
        } else if (tag != kClassIndexTag || !classSeen) {
            result.damaged = true;
            return result;
        }
        HiliteRecord record;
        record.rin = in.read(4);
        const std::uint32_t marks = in.read(2);
        // The count must fit in the bytes that are left.
        if (!in.ok() || in.left() < static_cast<qsizetype>(marks) * kMarkBytes) {
            result.damaged = true;
            return result;
        }
        record.marks.reserve(marks);
        for (std::uint32_t m = 0; m < marks; ++m) {
            CStoredHilite mark;
            mark.section = static_cast<int>(in.read(4));
            mark.start = static_cast<int>(in.read(4));
            mark.length = static_cast<int>(in.read(4));
            mark.dataStamp = static_cast<int>(in.read(4));
            record.marks.push_back(mark);
        }
        result.records.push_back(std::move(record));
    }
    result.damaged = !in.ok();
    return result;
}

QByteArray writeHiliteFile(const std::vector<HiliteRecord>& records)
{
    QByteArray out;
    const auto n = static_cast<std::uint32_t>(records.size());
    if (n < kBigCount) {
        put(out, n, 2);
    } else {
        put(out, kBigCount, 2);
        put(out, n, 4);
    }
    bool first = true;
    for (const HiliteRecord& record : records) {
        if (first) {
            put(out, kNewClassTag, 2);
            put(out, 1, 2); // schema
            put(out, kClassNameLength, 2);
            out.append(kClassName, kClassNameLength);
            first = false;
        } else {
            put(out, kClassIndexTag, 2);
        }
        put(out, record.rin, 4);
        put(out, static_cast<std::uint32_t>(record.marks.size()), 2);
        for (const CStoredHilite& mark : record.marks) {
            for (int v : {mark.section, mark.start, mark.length, mark.dataStamp})
                put(out, static_cast<std::uint32_t>(v), 4);
        }
    }
    return out;
}

CHiliteRecordSet::CHiliteRecordSet(QString path) : path_(std::move(path)) {}

QString CHiliteRecordSet::Load()
{
    records_.clear();
    QFile file(path_);
    if (!file.exists()) {
        state_ = FileState::Missing;
        return Save(); // created empty, without a message
    }
    if (!file.open(QIODevice::ReadOnly)) {
        state_ = FileState::Unreadable;
        return unableToOpen(file.error());
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        state_ = FileState::Unreadable;
        return unableToOpen(file.error());
    }
    HiliteParse parsed = parseHiliteFile(bytes);
    records_ = std::move(parsed.records);
    state_ = parsed.damaged ? FileState::Damaged : FileState::Loaded;
    return parsed.damaged ? QString::fromLatin1(kCorrupted) : QString();
}

QString CHiliteRecordSet::Save()
{
    if (state_ == FileState::Unreadable)
        return {}; // what could not be read is never overwritten
    QString note;
    if (state_ == FileState::Damaged) {
        // The damaged file is kept under a new name before the readable records go back.
        QString aside = path_ + QStringLiteral(".damaged");
        for (int n = 2; QFileInfo::exists(aside); ++n)
            aside = path_ + QStringLiteral(".damaged%1").arg(n);
        if (!QFile::rename(path_, aside))
            return unableToOpen(QFileDevice::RenameError);
        keptAside_ = aside;
        note = QStringLiteral("The damaged highlights file was kept as \"%1\".").arg(aside);
    }
    std::erase_if(records_, [](const HiliteRecord& r) { return r.marks.empty(); });
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return unableToOpen(file.error());
    file.write(writeHiliteFile(records_));
    if (!file.commit())
        return unableToOpen(file.error());
    state_ = FileState::Loaded;
    return note;
}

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

void CHiliteRecordSet::AddHighlight(std::uint32_t rin, int section, int start, int length,
                                    int stamp)
{
    if (!FindRecord(rin))
        return;
    // Full values are kept: a mark at 70,000 stays at 70,000.
    GetListFor(rin).push_back({section, start, length, stamp});
}

void CHiliteRecordSet::RemoveHighlight(std::uint32_t rin, const CStoredHilite& mark)
{
    if (!FindRecord(rin))
        return;
    auto& marks = GetListFor(rin);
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
