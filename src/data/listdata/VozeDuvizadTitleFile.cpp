/*
 * Exports the shown titles from the database to the text file the FIND list reads, then has the
 * list itself make the index. The rows are gathered in memory first, so a failing query leaves the
 * old files untouched. After that the order is fixed: remove the old index, save the titles, open
 * the list over them.
 */
#include "data/listdata/VozeDuvizadTitleFile.h"

#include "data/db/VozeDuvizadSets.h"
#include "data/db/XDatabase.h"
#include "data/listdata/VozeDuvizadFileVirtualList.h"
#include "platform/Cp1252.h"
#include "platform/PathResolver.h"
#include "platform/SaveFile.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace qm {
namespace {

constexpr int kCodeLimit = 3;
constexpr int kValueLimit = 11;
// A full line takes 3 + 11 + 3 + 99 bytes and three tabs, 119 in all, within the reader's limit of
// 130.
constexpr int kTitleLimit = 99;

/// One field of a title-file line: no tab or line break, at most `limit` bytes.
QByteArray field(const QString& text, int limit)
{
    // Converted before the cut, so that the limit counts bytes of the file. A tab or line break
    // left in a title would shift the fields or split the record.
    std::string bytes = toCp1252(text);
    std::replace_if(
        bytes.begin(), bytes.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; },
        ' ');
    return QByteArray(bytes.data(), qsizetype(std::min<std::size_t>(bytes.size(), limit)));
}

/// The file `name` in `folder`, under the case its name already has there.
QString fileInFolder(const QString& folder, const char* name)
{
    const QString plain = QString::fromLatin1(name);
    return resolvePathNoCase(folder, plain).value_or(QDir(folder).filePath(plain));
}

} // namespace

int writeVozeDuvizadTitleFile(CXDatabase& database, const QString& folder)
{
    CJlrcSet rows(&database);
    rows.SetFilter(QStringLiteral("[Show In VozeDuvizad] = 'Y'"));
    // The list's type-ahead search relies on a sorted file.
    rows.SetSort(QStringLiteral("[Title]"));
    rows.OpenSet(QString(), true);
    QByteArray lines;
    int count = 0;
    for (; !rows.IsEOF(); rows.MoveNext(), ++count)
        lines += field(rows.m_Category, kCodeLimit) + '\t' +
                 field(rows.m_RinCode.trimmed(), kValueLimit) + '\t' +
                 field(rows.m_WhichCD, kCodeLimit) + '\t' + field(rows.m_Title, kTitleLimit) + '\n';

    const QString indexPath = fileInFolder(folder, kVozeDuvizadTitleIndex);
    if (QFile::exists(indexPath) && !QFile::remove(indexPath))
        throw TitleFileError(QDir::toNativeSeparators(indexPath).toStdString() +
                             " could not be replaced");
    const QString path = fileInFolder(folder, kVozeDuvizadTitleFile);
    if (const auto failure = saveWhole(path, lines))
        throw TitleFileError(QDir::toNativeSeparators(path).toStdString() + ": " +
                             failure->describe().toStdString());

    // The index is the one the list builds when it finds none.
    CVozeDuvizadFileVirtualList list(folder, QString::fromLatin1(kVozeDuvizadTitleFile));
    // Comparing the counts also catches a written line that the reader did not take as a record.
    if (!list.IndexOpened() || list.GetCount() != count)
        throw TitleFileError(QDir::toNativeSeparators(indexPath).toStdString() +
                             " could not be written");
    return count;
}

} // namespace qm
