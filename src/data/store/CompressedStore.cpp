/*
 * Opens a two-file record store and hands out single inflated records. The constructor loads the
 * index into entries_ and then checks the data file; ready_ is set only when both succeed. Lookup
 * passes what Find finds to ReadRecord, which callers can also use directly with an offset and
 * sizes of their own. ReadRecord opens the data file afresh on each call, so reads share no file
 * handle or position.
 */
#include "data/store/CompressedStore.h"

#include "platform/ByteReader.h"
#include "platform/PathResolver.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <zlib.h>

namespace {

constexpr char kIndexMagic[4] = {'I', 'N', 'D', 'X'};
constexpr char kDataMagic[4] = {'S', 'T', 'R', 'G'};
constexpr qint64 kIndexHeaderSize = 8;
constexpr qint64 kIndexEntrySize = 16;

// zlib cannot inflate more than about 1032 bytes from one compressed byte; a larger size in the
// index is damage, and allocating it would only waste memory.
constexpr std::uint64_t kMaxInflateRatio = 1032;
constexpr std::uint64_t kMaxRecordSize = 256u * 1024 * 1024;

// Reads from the current position and leaves the file just past the four bytes, which loadIndex
// relies on to read the entry count next. A file with fewer bytes fails the test.
bool hasMagic(QFile& file, const char (&magic)[4])
{
    char head[4];
    return file.read(head, 4) == 4 && std::equal(head, head + 4, magic);
}

// Finds "<name>.<ext>" in the base path's folder without regard to case.
QString storeFile(const QString& basePath, const char* extension)
{
    const QFileInfo base(basePath);
    const QString name = base.fileName() + QLatin1String(extension);
    if (auto found = qm::resolvePathNoCase(base.path(), name))
        return *found;
    return basePath + QLatin1String(extension);
}

} // namespace

CCompressedStore::CCompressedStore(const QString& basePath)
{
    if (basePath.isEmpty()) {
        error_ = QStringLiteral("no store path");
        return;
    }
    // The && keeps error_ at the first failure: after a bad index the data file is not looked at.
    // A bad data file leaves a loaded index behind, hence the clearing below.
    ready_ = loadIndex(storeFile(basePath, ".idx")) && checkDataFile(storeFile(basePath, ".dat"));
    if (!ready_)
        entries_.clear();
}

bool CCompressedStore::loadIndex(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = path + QStringLiteral(": cannot open");
        return false;
    }
    if (!hasMagic(file, kIndexMagic)) {
        error_ = path + QStringLiteral(": not an index (magic \"INDX\" missing)");
        return false;
    }
    // The count must fit the file before anything is allocated for it.
    const QByteArray countBytes = file.read(4);
    if (countBytes.size() != 4) {
        error_ = path + QStringLiteral(": entry count missing");
        return false;
    }
    qm::ByteReader countReader(countBytes.constData(), 4);
    const std::uint32_t count = countReader.u32be();
    // Both header fields have been read by now, so the difference is not negative. A 40-byte file
    // has room for (40 - 8) / 16 = 2 entries, and a count of 3 is refused.
    const qint64 room = (file.size() - kIndexHeaderSize) / kIndexEntrySize;
    if (count > static_cast<std::uint64_t>(room)) {
        error_ = path + QStringLiteral(": %1 entries do not fit the file").arg(count);
        return false;
    }
    const QByteArray table = file.read(static_cast<qint64>(count) * kIndexEntrySize);
    if (table.size() != static_cast<qsizetype>(count) * kIndexEntrySize) {
        error_ = path + QStringLiteral(": short read");
        return false;
    }
    qm::ByteReader reader(table.constData(), static_cast<std::size_t>(table.size()),
                          path.toStdString());
    entries_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        IndexEntry entry;
        // Read as signed to match the sort order of the file; Find searches the entries in the
        // order stored here.
        entry.key = reader.i32be();
        entry.offset = reader.u32be();
        entry.uncompressedSize = reader.u32be();
        entry.compressedSize = reader.u32be();
        entries_.push_back(entry);
    }
    return true;
}

bool CCompressedStore::checkDataFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !hasMagic(file, kDataMagic)) {
        error_ = path + QStringLiteral(": not a store data file (magic \"STRG\" missing)");
        return false;
    }
    dataPath_ = path;
    return true;
}

const CCompressedStore::IndexEntry* CCompressedStore::Find(std::uint32_t key) const
{
    // A key of 0xFFFFFFFF becomes -1 and sorts before 0; comparing unsigned values would send the
    // search the wrong way.
    const auto wanted = static_cast<std::int32_t>(key);
    std::size_t low = 0;
    std::size_t high = entries_.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const std::int32_t k = entries_[middle].key;
        if (k == wanted)
            return &entries_[middle];
        if (k < wanted)
            low = middle + 1;
        else
            high = middle;
    }
    return nullptr;
}

std::optional<std::vector<std::uint8_t>> CCompressedStore::Lookup(std::uint32_t key) const
{
    const IndexEntry* entry = Find(key);
    if (entry == nullptr)
        return std::nullopt;
    return ReadRecord(entry->offset, entry->compressedSize, entry->uncompressedSize);
}

std::optional<std::vector<std::uint8_t>>
CCompressedStore::ReadRecord(std::uint32_t offset, std::uint32_t compressedSize,
                             std::uint32_t uncompressedSize) const
{
    if (!ready_ || compressedSize == 0)
        return std::nullopt;
    // The product is 64-bit, so it cannot wrap: 10 compressed bytes allow up to 10 * 1032 + 64 =
    // 10384 bytes.
    if (uncompressedSize > kMaxRecordSize ||
        uncompressedSize > compressedSize * kMaxInflateRatio + 64)
        return std::nullopt;

    QFile file(dataPath_);
    if (!file.open(QIODevice::ReadOnly) || !hasMagic(file, kDataMagic))
        return std::nullopt;
    // Widened before adding: 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 bits and pass the test.
    if (static_cast<std::uint64_t>(offset) + compressedSize >
        static_cast<std::uint64_t>(file.size()))
        return std::nullopt;
    if (!file.seek(offset))
        return std::nullopt;
    const QByteArray compressed = file.read(compressedSize);
    if (compressed.size() != static_cast<qsizetype>(compressedSize))
        return std::nullopt;

    // One extra byte lets a record that inflates longer than the index says be told apart
    // from one that fits exactly.
    std::vector<std::uint8_t> record(static_cast<std::size_t>(uncompressedSize) + 1);
    uLongf length = static_cast<uLongf>(record.size());
    const int result =
        uncompress(record.data(), &length, reinterpret_cast<const Bytef*>(compressed.constData()),
                   static_cast<uLong>(compressed.size()));
    // For an expected size of 100 the buffer holds 101 bytes: data of 101 bytes gives length 101,
    // longer data makes uncompress fail, and shorter data gives a smaller length. All three are
    // refused.
    if (result != Z_OK || length != uncompressedSize)
        return std::nullopt;
    record.resize(uncompressedSize);
    return record;
}
