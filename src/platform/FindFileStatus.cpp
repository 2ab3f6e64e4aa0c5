/*
 * Looks up one file by name or wildcard pattern and describes it in a CFileStatus. findFirst()
 * picks the file and attributeOf() derives its attribute bits. The status is filled only once the
 * file proves to exist, so a failed lookup leaves the caller's struct untouched.
 */
#include "platform/FindFileStatus.h"

#include <QDir>
#include <QFileInfo>

namespace qm {

namespace {

constexpr qsizetype kMaxName = 260;

std::uint8_t attributeOf(const QFileInfo& file)
{
    std::uint8_t bits = 0;
    // The owner's write bit stands for the read-only attribute (it also holds for root).
    if (!(file.permissions() & QFileDevice::WriteOwner))
        bits |= CFileStatus::kReadOnly;
    if (file.isHidden())
        bits |= CFileStatus::kHidden;
    if (file.isDir())
        bits |= CFileStatus::kDirectory;
    // kNormal is used only when no other bit is set; a hidden, write-protected folder gives 0x01 |
    // 0x02 | 0x10 = 0x13.
    return bits ? bits : std::uint8_t(CFileStatus::kNormal);
}

/// The file `fileName` names, or the first in name order its pattern matches.
QFileInfo findFirst(const QString& fileName)
{
    const QFileInfo named(fileName);
    const QString pattern = named.fileName();
    if (!pattern.contains(u'*') && !pattern.contains(u'?'))
        return named;
    const QFileInfoList matches = named.dir().entryInfoList(
        {pattern}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::Name);
    // The empty QFileInfo stands for no match: its empty path makes GetFindFileStatus() return
    // false.
    return matches.isEmpty() ? QFileInfo() : matches.constFirst();
}

} // namespace

bool GetFindFileStatus(const QString& fileName, CFileStatus& status)
{
    if (fileName.isEmpty())
        return false;
    const QFileInfo file = findFirst(fileName);
    if (file.filePath().isEmpty() || !file.exists())
        return false;
    status.modified = file.lastModified();
    status.created = file.birthTime().isValid() ? file.birthTime() : status.modified;
    status.accessed = file.lastRead();
    status.size = static_cast<std::uint32_t>(static_cast<quint64>(file.size()) & 0xFFFFFFFFu);
    status.attribute = attributeOf(file);
    status.name = file.fileName().left(kMaxName);
    return true;
}

} // namespace qm
