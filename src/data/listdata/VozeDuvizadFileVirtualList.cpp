/*
 * Supplies the record format for the paged list of the base class: one title a line, fields parted
 * by tabs. The constructor opens the title file before its index, because the base class needs the
 * data to check or build the index. ReadNextRecord takes a line, hands it to ParseLine and answers
 * where the line began. Each accepted line overwrites the four public members, so they describe
 * the last line parsed, not a row of the list.
 */
#include "data/listdata/VozeDuvizadFileVirtualList.h"

#include "platform/Cp1252.h"
#include "platform/PathResolver.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>

namespace {

constexpr int kCodeLimit = 3;
constexpr int kValueLimit = 11;
constexpr int kTitleLimit = 99;

/// The file `name` in `folder` whatever the case of its name; as given when there is none.
QString fileInFolder(const QString& folder, const QString& name)
{
    return qm::resolvePathNoCase(folder, name).value_or(QDir(folder).filePath(name));
}

QByteArrayView withoutLineEnd(QByteArrayView line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

/// The first `count` bytes of `bytes`, all of them when there are fewer.
QByteArrayView leftOf(QByteArrayView bytes, qsizetype count)
{
    return bytes.first(std::min(count, bytes.size()));
}

} // namespace

CVozeDuvizadFileVirtualList::CVozeDuvizadFileVirtualList(const QString& programDir,
                                                         const QString& fileName)
    : CQMVirtualData(false)
{
    if (!OpenDataFile(fileInFolder(programDir, fileName)))
        return;
    const QString indexName = QFileInfo(fileName).completeBaseName() + QStringLiteral(".ndx");
    indexOpened_ = OpenIndexFile(fileInFolder(programDir, indexName));
}

CVozeDuvizadFileVirtualList::~CVozeDuvizadFileVirtualList() = default;

qint64 CVozeDuvizadFileVirtualList::ReadNextRecord(VirtualRecord& record)
{
    if (!FilesOpen())
        return -1;
    // A line the parser refuses is passed over: only the end of the file ends the list.
    for (;;) {
        // Taken before the read, which moves the position on: the answer must be the start of the
        // record.
        const qint64 at = DataPosition();
        const QByteArray line = ReadDataLine();
        // A blank line still carries its line feed, so an empty result can only mean the end of
        // the file.
        if (line.isEmpty())
            return -1;
        // The array made here shares the bytes of `line` without a copy, so ParseLine must copy
        // what it keeps.
        const QByteArrayView fields = leftOf(withoutLineEnd(line), kLineLimit);
        if (ParseLine(QByteArray::fromRawData(fields.data(), fields.size()), record)) {
            record.value = m_ItemValue;
            record.text = m_Title;
            return at;
        }
    }
}

bool CVozeDuvizadFileVirtualList::ParseLine(const QByteArray& line, VirtualRecord& record)
{
    // The first four tab-separated fields, viewed in place.
    std::array<QByteArrayView, 4> fields;
    const QByteArrayView view(line);
    std::size_t found = 0;
    // For "A", "12", "B" and "Title" the starts are 0, 2, 5 and 7. A fifth field is left unread.
    for (qsizetype start = 0; found < fields.size();) {
        const qsizetype tab = view.indexOf('\t', start);
        fields[found++] = view.sliced(start, (tab < 0 ? view.size() : tab) - start);
        if (tab < 0)
            break;
        start = tab + 1;
    }
    if (found < fields.size())
        return false;
    m_FirstCode = QString::fromLatin1(leftOf(fields[0], kCodeLimit));
    // Text that is no decimal number gives 0, and the line still counts as a record.
    m_ItemValue = leftOf(fields[1], kValueLimit).trimmed().toUInt();
    m_SecondCode = QString::fromLatin1(leftOf(fields[2], kCodeLimit));
    const QByteArrayView title = leftOf(fields[3], kTitleLimit);
    m_Title = qm::fromCp1252(std::string_view(title.constData(), std::size_t(title.size())));
    record.value = m_ItemValue;
    record.text = m_Title;
    record.numbers = {0, 0, 0};
    return true;
}

qint64 CVozeDuvizadFileVirtualList::SeekTo(qint64 position)
{
    return SeekPastLine(position);
}
