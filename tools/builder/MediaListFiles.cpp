/*
 * Splits the book's pictures by disc, sorts each disc's rows by title and writes them as
 * tab-separated lines. Each list is then opened once through the reader's own class, which makes
 * the index and whose item count checks the result. Pictures with a disc number other than 1 or 2
 * appear in neither list.
 */
#include "builder/MediaListFiles.h"

#include "data/listdata/VozeDuvizadFileVirtualList.h"
#include "platform/Cp1252.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace qm::builder {
namespace {

constexpr int kTitleLimit = 99;

// The title stays Unicode here so that sorting compares characters; it becomes Windows-1252 bytes
// only when its line is written. The kind points to a string literal, so nothing has to free it.
struct Row {
    QString title;
    const char* kind;
    std::uint32_t rin;
};

const char* kindCode(const content::Picture& picture)
{
    switch (picture.clip.kind) {
    case content::Clip::Kind::Animation:
        return "Ani";
    case content::Clip::Kind::Video:
        return "Vid";
    case content::Clip::Kind::Sound:
        return "Snd";
    case content::Clip::Kind::Simulation:
        return "Sim";
    case content::Clip::Kind::None:
        break;
    }
    // Only pictures without a clip get here. The map flag is tested first, so a map that also has
    // a panorama is listed as "Map".
    return picture.map ? "Map" : !picture.panorama.empty() ? "Bub" : "Pic";
}

/// The title as one field: no tab or line break, at most kTitleLimit bytes.
QByteArray titleField(const QString& title)
{
    std::string bytes = toCp1252(title);
    std::replace_if(
        bytes.begin(), bytes.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; },
        ' ');
    // Windows-1252 has one byte per character, so the cut cannot split one. The minimum keeps a
    // shorter title from being padded with zero bytes.
    bytes.resize(std::min<std::size_t>(bytes.size(), kTitleLimit));
    return QByteArray::fromStdString(bytes);
}

int writeList(const std::vector<Row>& rows, int disc, const QString& folder)
{
    const QString name = QString::fromLatin1(kMediaListFileNames[disc - 1]);
    const QString path = QDir(folder).filePath(name);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    for (const Row& row : rows)
        file.write(QByteArray(row.kind) + '\t' + QByteArray::number(row.rin) + '\t' +
                   QByteArray::number(disc) + '\t' + titleField(row.title) + '\n');
    // The results of the writes above need no check of their own: after a failed write, commit()
    // returns false and leaves the earlier list in place.
    if (!file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());

    // The index is the one the reader builds when it finds none.
    QString indexName = name;
    indexName.replace(QStringLiteral(".dat"), QStringLiteral(".ndx"));
    // An index left from an earlier list has to go before the reader opens the new one, or the
    // reader would find it and build none.
    QFile::remove(QDir(folder).filePath(indexName));
    CVozeDuvizadFileVirtualList list(folder, name);
    if (!list.IndexOpened() || list.GetCount() != int(rows.size()))
        throw std::runtime_error("cannot write " + QDir(folder).filePath(indexName).toStdString());
    return int(rows.size());
}

} // namespace

QString writeMediaListFiles(const content::Encyclopedia& book, const QString& folder)
{
    std::vector<Row> rows[2];
    for (const auto& [code, picture] : book.pictures)
        if (picture.disc == 1 || picture.disc == 2)
            rows[picture.disc - 1].push_back(
                {fromCp1252(picture.title), kindCode(picture), content::rinOf(code)});
    // The stable sort keeps titles that differ only in case in the order of the book's pictures,
    // so the same book gives the same lists.
    for (auto& list : rows)
        std::stable_sort(list.begin(), list.end(), [](const Row& a, const Row& b) {
            return QString::compare(a.title, b.title, Qt::CaseInsensitive) < 0;
        });
    const int first = writeList(rows[0], 1, folder);
    const int second = writeList(rows[1], 2, folder);
    return QStringLiteral("%1, %2: %3 and %4 media items")
        .arg(QDir::toNativeSeparators(QDir(folder).filePath(QString::fromLatin1(kMediaListFileNames[0]))),
             QString::fromLatin1(kMediaListFileNames[1]))
        .arg(first)
        .arg(second);
}

} // namespace qm::builder
