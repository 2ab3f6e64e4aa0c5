/*
 * Serves list rows from a data file of text records, using an index file that holds the position
 * and a short key of the first record of each page. The data file is opened first, because the
 * index is checked against it or built from it. A row or a typed text leads to an index line,
 * LoadPage reads the records from there into page_, and answers come from that page. Everything
 * read from the data file shares one read position, dataPos_, so a method that seeks or reads
 * moves it for the others.
 */
#include "data/listdata/QMVirtualData.h"

#include "data/db/QMRecordset.h"
#include "platform/Cp1252.h"
#include "platform/SaveFile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kKeyLength = 4;

// Gives a key of exactly four characters: "Cat" with a line end becomes "Cat" and one blank,
// "Cellar" becomes "Cell".
QString indexKey(const QString& text)
{
    // Only an actual line ending is dropped, never a real last letter.
    qsizetype end = text.size();
    if (end > 0 && text[end - 1] == QLatin1Char('\n'))
        --end;
    if (end > 0 && text[end - 1] == QLatin1Char('\r'))
        --end;
    return text.left(end).left(kKeyLength).leftJustified(kKeyLength, QLatin1Char(' '));
}

QString trimRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end);
}

} // namespace

CQMVirtualData::CQMVirtualData(bool threeStrings)
    : threeStrings_(threeStrings)
{
}

CQMVirtualData::~CQMVirtualData() = default;

bool CQMVirtualData::OpenDataFile(const QString& path)
{
    data_.close();
    dropDataBuffer();
    dataPos_ = 0;
    data_.setFileName(path);
    dataPath_ = path;
    if (!data_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    dataSize_ = data_.size();
    return true;
}

// An index that is absent or does not fit the data file is built again and written to the same
// path.
bool CQMVirtualData::OpenIndexFile(const QString& path)
{
    indexPath_ = path;
    if (readIndex(path))
        return true;
    return BuildIndexFile(path);
}

// count_ and index_ are set only after all checks have passed, so a refused index leaves them as
// they were.
bool CQMVirtualData::readIndex(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    // Read whole and cut into lines in place: reading line by line allocates a buffer a line.
    const QByteArray bytes = file.readAll();
    qsizetype next = 0;
    const auto nextLine = [&bytes, &next] {
        const qsizetype end = bytes.indexOf('\n', next);
        const qsizetype stop = end < 0 ? bytes.size() : end + 1;
        const QByteArrayView line = QByteArrayView(bytes).sliced(next, stop - next);
        next = stop;
        return line;
    };
    bool ok = false;
    const int count = nextLine().trimmed().toInt(&ok);
    if (!ok || count < 0)
        return false;
    std::vector<IndexLine> lines;
    qint64 previous = -1;
    while (next < bytes.size()) {
        QByteArrayView line = nextLine();
        if (line.endsWith('\n'))
            line.chop(1);
        // Only the first blank separates position from key. The key may hold blanks itself, as
        // short ones are padded with them, so the line is not trimmed.
        const qsizetype blank = line.indexOf(' ');
        const qint64 position = line.first(blank < 0 ? line.size() : blank).toLongLong(&ok);
        // Positions must rise strictly, since RowOfPosition stops at the first one beyond its
        // target. Starting from -1 lets the first line have position 0.
        if (blank < 0 || !ok || position <= previous || position >= dataSize_)
            return false;
        previous = position;
        lines.push_back(
            {position, qm::fromCp1252(std::string_view(line.constData() + blank + 1,
                                                       std::size_t(line.size() - blank - 1)))});
    }
    // One line per hundred records, the first at the file's start (where record 0 is) and
    // each at the start of a record, or the index belongs to another file.
    if (lines.size() != std::size_t((count + kPageSize - 1) / kPageSize))
        return false;
    if (!lines.empty() && lines.front().position != 0)
        return false;
    for (const IndexLine& line : lines)
        if (line.position > 0 && SeekTo(line.position - 1) != line.position)
            return false;
    count_ = count;
    index_ = std::move(lines);
    return true;
}

bool CQMVirtualData::BuildIndexFile(const QString& indexPath)
{
    std::vector<IndexLine> lines;
    int count = 0;
    VirtualRecord record;
    SeekTo(0);
    for (qint64 position = ReadNextRecord(record); position >= 0;
         position = ReadNextRecord(record)) {
        // Records 0, 100, 200 and so on get a line, so 250 records give 3 lines, the number
        // readIndex expects for that count.
        if (count % kPageSize == 0)
            lines.push_back({position, indexKey(record.text)});
        ++count;
    }
    // Set before the file is written, so the index in memory can be used whatever becomes of the
    // write.
    count_ = count;
    index_ = std::move(lines);

    // Written whole or not at all: a cut index would stand for the file until it is refused.
    QByteArray bytes = QByteArray::number(count) + '\n';
    for (const IndexLine& line : index_) {
        const std::string key = qm::toCp1252(line.key);
        bytes += QByteArray::number(line.position) + ' ' +
                 QByteArray(key.data(), qsizetype(key.size())) + '\n';
    }
    return !qm::saveWhole(indexPath, bytes);
}

// The loaded page, the index and the count stay, so rows of that page can still be answered while
// the file is closed.
void CQMVirtualData::CloseFiles()
{
    if (data_.isOpen()) {
        savedPosition_ = dataPos_;
        data_.close();
        dropDataBuffer();
    }
}

bool CQMVirtualData::ReopenFiles()
{
    if (data_.isOpen())
        return true;
    if (!data_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    // The size is taken again because the file may have changed while closed; fillDataBuffer
    // measures its reads by it.
    dataSize_ = data_.size();
    return SeekData(savedPosition_);
}

int CQMVirtualData::LoadPage(qint64 position)
{
    page_.clear();
    firstRow_ = 0;
    // Stays true when the records run out before the page is full. A full page clears it even if
    // its last record is also the file's last; FindByText then stops at the end of the index.
    pageAtEnd_ = true;
    // Starts at the byte before, so that a record beginning exactly at the position is the first
    // one read.
    SeekTo(position > 0 ? position - 1 : 0);
    VirtualRecord record;
    for (qint64 at = ReadNextRecord(record); at >= 0; at = ReadNextRecord(record)) {
        record.position = at;
        if (!threeStrings_) {
            record.second.clear();
            record.third.clear();
        }
        page_.push_back(record);
        if (page_.size() == std::size_t(kPageSize)) {
            pageAtEnd_ = false;
            break;
        }
    }
    if (page_.empty())
        return 0;
    firstRow_ = RowOfPosition(page_.front().position) + 1;
    for (std::size_t i = 0; i < page_.size(); ++i)
        page_[i].row = firstRow_ + int(i);
    return int(page_.size());
}

// Gives the record's number from 0: directly when an index line starts there, otherwise by
// counting records from the nearest index line before it. The result is also 0 when the index is
// empty or no record starts at the position.
int CQMVirtualData::RowOfPosition(qint64 position)
{
    std::size_t line = 0;
    while (line + 1 < index_.size() && index_[line + 1].position <= position)
        ++line;
    if (index_.empty())
        return 0;
    if (index_[line].position == position)
        return int(line) * kPageSize;
    SeekTo(index_[line].position > 0 ? index_[line].position - 1 : 0);
    VirtualRecord record;
    int row = int(line) * kPageSize;
    for (qint64 at = ReadNextRecord(record); at >= 0; at = ReadNextRecord(record), ++row)
        if (at == position)
            return row;
    return 0;
}

// Takes an index from 0 but returns a row from 1, so that 0 can mean out of range: index 0 gives
// row 1.
int CQMVirtualData::EnsureRowLoaded(int index)
{
    if (index < 0 || index >= count_)
        return 0;
    const int row = index + 1;
    if (firstRow_ > 0 && row >= firstRow_ && row < firstRow_ + int(page_.size()))
        return row;
    const std::size_t line = std::size_t(index / kPageSize);
    if (line >= index_.size())
        return 0;
    LoadPage(std::max<qint64>(index_[line].position, 0));
    return row;
}

// The pointer leads into page_ and holds only until the next LoadPage, which clears the page. The
// range is tested again because a page may turn out shorter than count_ suggests.
const VirtualRecord* CQMVirtualData::recordOfRow(int row)
{
    if (EnsureRowLoaded(row - 1) == 0 || row < firstRow_ || row >= firstRow_ + int(page_.size()))
        return nullptr;
    return &page_[std::size_t(row - firstRow_)];
}

std::uint32_t CQMVirtualData::GetRowRecord(int row, VirtualRecord& record)
{
    const VirtualRecord* r = recordOfRow(row);
    if (!r)
        return 0;
    record = *r;
    return record.value;
}

bool CQMVirtualData::GetItemInfo(ListItemInfo& item)
{
    const VirtualRecord* r = recordOfRow(item.row);
    if (!r)
        return false;
    item.text = r->text;
    item.textLength = int(r->text.size());
    item.value = r->value;
    item.children = 0;
    return true;
}

std::uint32_t CQMVirtualData::GetItemData(int row)
{
    const VirtualRecord* r = recordOfRow(row);
    return r ? r->value : 0;
}

// Tells whether the loaded page alone settles where the typed text stands, and sets `row` to that
// place, or to -1 if it does not. Between the page's first and last titles, that is the first
// title not sorting before the text.
bool CQMVirtualData::isTitleInBuffer(const QString& typed, int& row, bool prefix) const
{
    row = -1;
    if (page_.empty())
        return false;
    const QString text = CompareKey(typed);
    const QString first = CompareKey(page_.front().text);
    const QString last = CompareKey(page_.back().text);
    if (qm::compareNoCase(text, first) >= 0 && qm::compareNoCase(text, last) <= 0) {
        for (const VirtualRecord& r : page_) {
            if (qm::compareNoCase(CompareKey(r.text), text) >= 0) {
                row = r.row;
                return true;
            }
        }
    }
    if (qm::compareNoCase(text, first) < 0) {
        if (page_.front().position == 0) {
            row = 1;
            return true;
        }
        // "Ba" sorts before a first title "Bach", yet the page before may also hold titles
        // beginning with "Ba". So this case counts only when FindByText has come to the page
        // through the index.
        if (prefix && qm::comparePrefix(text, first) == 0) {
            row = firstRow_;
            return true;
        }
    }
    // Beyond the last title of the last page there is no further row, so the last one stands for
    // the place.
    if (qm::compareNoCase(text, last) > 0 && !index_.empty() &&
        page_.front().position == index_.back().position) {
        row = page_.back().row;
        return true;
    }
    return false;
}

qint64 CQMVirtualData::findPageByPrefix(const QString& text) const
{
    const QString key = CompareKey(text).left(kKeyLength);
    for (std::size_t i = 0; i < index_.size(); ++i) {
        if (qm::compareNoCase(CompareKey(index_[i].key).left(key.size()), key) >= 0)
            return i == 0 ? 0 : index_[i - 1].position;
    }
    return index_.empty() ? 0 : index_.back().position;
}

int CQMVirtualData::pageIndexOf(qint64 position) const
{
    for (std::size_t i = 0; i < index_.size(); ++i)
        if (index_[i].position == position)
            return int(i);
    return -1;
}

int CQMVirtualData::FindByText(const QString& typed)
{
    const QString text = trimRight(typed);
    if (text.isEmpty()) {
        LoadPage(0);
        return 1;
    }
    int row = -1;
    // The loaded page is tried first, which spares reading the file while typing stays within it.
    if (isTitleInBuffer(text, row, false))
        return row;
    qint64 position = findPageByPrefix(text);
    LoadPage(position);
    while (!isTitleInBuffer(text, row, true) && !pageAtEnd_) {
        const int line = pageIndexOf(position);
        if (line < 0 || std::size_t(line + 1) >= index_.size())
            break;
        position = index_[std::size_t(line + 1)].position;
        LoadPage(position);
    }
    if (row < 0)
        row = page_.empty() ? 0 : page_.back().row;
    return row;
}

// Gives the start of the line after the one that holds `position`. From the byte before a line's
// start only the '\n' is read, so the result is that very start; from the start itself the line
// would be skipped. Position 0 has no byte before it and is taken as it is.
qint64 CQMVirtualData::SeekPastLine(qint64 position)
{
    if (!data_.isOpen())
        return -1;
    if (position == 0)
        return SeekData(0) ? 0 : -1;
    SeekData(position);
    // A blank line still holds its '\n', so an empty result means that nothing more could be read.
    if (ReadDataLine().isEmpty())
        return -1;
    return dataPos_;
}

// Only notes the position; the file is not touched until ReadDataLine finds it outside the buffer.
bool CQMVirtualData::SeekData(qint64 position)
{
    if (!data_.isOpen() || position < 0)
        return false;
    dataPos_ = position;
    return true;
}

void CQMVirtualData::dropDataBuffer()
{
    dataBuffer_.resize(0);
    dataBufferStart_ = 0;
}

bool CQMVirtualData::fillDataBuffer()
{
    // Up to 16 KB, no more than the file holds past the position when it is smaller (a file
    // that has grown since it was opened is still read on, a little at a time).
    constexpr qint64 kChunk = 16 * 1024;
    constexpr qint64 kLeast = 256;
    // With 5000 bytes left it asks for 5000, with 1 MB for 16384, and with 100, or a negative
    // rest, for 256.
    const qint64 room = std::clamp(dataSize_ - dataPos_, kLeast, kChunk);
    dataBuffer_.resize(qsizetype(room));
    dataBufferStart_ = dataPos_;
    const qint64 n = data_.seek(dataPos_) ? data_.read(dataBuffer_.data(), room) : -1;
    dataBuffer_.resize(qsizetype(std::max<qint64>(n, 0)));
    return n > 0;
}

// Returns the line with its '\n', if it has one. The result refers to lineBuffer_ without copying,
// so it holds only until the next call; a caller that keeps it must copy it.
QByteArray CQMVirtualData::ReadDataLine()
{
    lineBuffer_.resize(0);
    while (data_.isOpen()) {
        const qint64 offset = dataPos_ - dataBufferStart_;
        if ((offset < 0 || offset >= dataBuffer_.size()) && !fillDataBuffer())
            break;
        const char* from = dataBuffer_.constData() + (dataPos_ - dataBufferStart_);
        const std::size_t available =
            std::size_t(dataBuffer_.size() - (dataPos_ - dataBufferStart_));
        const auto* lineEnd = static_cast<const char*>(std::memchr(from, '\n', available));
        // Without a '\n' the whole rest of the buffer is taken and the loop fills it again, so a
        // line may be longer than one chunk or cross its edge.
        const qsizetype taken = lineEnd ? qsizetype(lineEnd - from) + 1 : qsizetype(available);
        lineBuffer_.append(from, taken);
        dataPos_ += taken;
        if (lineEnd)
            break;
    }
    return QByteArray::fromRawData(lineBuffer_.constData(), lineBuffer_.size());
}
