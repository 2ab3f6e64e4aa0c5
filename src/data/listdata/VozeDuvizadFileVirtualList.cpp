#include "data/listdata/VozeDuvizadFileVirtualList.h"

#include "platform/Cp1252.h"
#include "platform/PathResolver.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kCodeLimit = 3;
constexpr int kValueLimit = 11;
constexpr int kTitleLimit = 99;

/// The file `name` in `folder` whatever the case of its name; as given when there is none.
QString fileInFolder(const QString& folder, const QString& name)
{
    return qm::resolvePathNoCase(folder, name).value_or(QDir(folder).filePath(name));
}

QByteArray withoutLineEnd(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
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
    if (!DataFile().isOpen())
        return -1;
    const qint64 at = DataFile().pos();
    const QByteArray line = DataFile().readLine();
    if (line.isEmpty() || !ParseLine(withoutLineEnd(line).left(kLineLimit), record))
        return -1;
    record.value = m_ItemValue;
    record.text = m_Title;
    return at;
}

bool CVozeDuvizadFileVirtualList::ParseLine(const QByteArray& line, VirtualRecord& record)
{
    const QList<QByteArray> fields = line.split('\t');
    if (fields.size() < 4)
        return false;
    m_FirstCode = QString::fromLatin1(fields[0].left(kCodeLimit));
    m_ItemValue = fields[1].left(kValueLimit).trimmed().toUInt();
    m_SecondCode = QString::fromLatin1(fields[2].left(kCodeLimit));
    const QByteArray title = fields[3].left(kTitleLimit);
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
