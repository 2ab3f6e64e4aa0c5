#include "builder/SiteWriter.h"

#include "builder/ArticleRecordWriter.h"
#include "builder/ArticleRecords.h"
#include "builder/GifWriter.h"
#include "data/disc/TextFile.h"
#include "data/rin/Rin.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string_view>

namespace qm::builder {

namespace {

void writeFile(const QString& path, const QByteArray& bytes, QStringList& report)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
    report << QStringLiteral("%1: %2 bytes").arg(QDir::toNativeSeparators(path)).arg(bytes.size());
}

const char* keyOf(const QString& name)
{
    if (name.startsWith(QLatin1String("up")))
        return "UP";
    if (name.startsWith(QLatin1String("mb")))
        return "MB";
    if (name.startsWith(QLatin1String("so")))
        return "SO";
    if (name.startsWith(QLatin1String("flg")))
        return "FL";
    throw std::invalid_argument("no update list key for " + name.toStdString());
}

/// A month-in-brief picture, 140 x 100: a night sky over a horizon with a moon whose place
/// follows the month (`yyyymm`), so each month's picture differs.
QByteArray monthPicture(const QString& yyyymm)
{
    const int month = std::clamp(yyyymm.right(2).toInt(), 1, 12);
    QImage image(140, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(20, 30, 90));
    painter.fillRect(QRect(0, 70, 140, 30), QColor(40, 110, 60));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 240, 170));
    painter.drawEllipse(QPoint(10 + month * 10, 40 - (month % 4) * 6), 12, 12);
    painter.end();
    const std::vector<std::uint8_t> gif =
        encodeGif(image, gifPalette({qRgb(20, 30, 90), qRgb(40, 110, 60), qRgb(250, 240, 170)}));
    return QByteArray(reinterpret_cast<const char*>(gif.data()),
                      static_cast<qsizetype>(gif.size()));
}

/// A file name without its extension: versions of one file share it.
QByteArray baseName(const QByteArray& name)
{
    return name.left(name.indexOf('.'));
}

/// The update list's lines: names and sizes by key; FL names only the newest flag-increment
/// file, and its sizes run newest first.
class SiteList {
public:
    /// Names come in name order: a newer version of the same base replaces the older one, which
    /// the site keeps but no longer lists.
    void add(const char* key, const QString& name, qsizetype size)
    {
        Entry& entry = entries_[key];
        if (!entry.names.isEmpty() && baseName(entry.names.back()) == baseName(name.toLatin1()) &&
            std::string_view(key) != "FL") {
            entry.names.pop_back();
            entry.sizes.pop_back();
        }
        entry.names.push_back(name.toLatin1());
        entry.sizes.push_back(QByteArray::number(size));
    }
    QByteArray text() const
    {
        QByteArray list = "; Quillmark sample site: the update list\r\n";
        for (const char* key : {"UP", "MB", "MBGIF", "SO"}) {
            const auto it = entries_.find(key);
            if (it == entries_.end())
                continue;
            list += QByteArray(key) + ':' + it->second.names.join('|') + "\r\n";
            list += QByteArray(key) + "SZ:" + it->second.sizes.join('|') + "\r\n";
        }
        if (const auto it = entries_.find("FL"); it != entries_.end()) {
            QByteArrayList sizes = it->second.sizes;
            std::reverse(sizes.begin(), sizes.end());
            list += "FL:" + it->second.names.back() + "\r\nFLSZ:" + sizes.join('|') + "\r\n";
        }
        return list + "Checksum: 0\r\n";
    }

private:
    struct Entry {
        QByteArrayList names;
        QByteArrayList sizes;
    };
    std::map<std::string, Entry> entries_;
};

} // namespace

QStringList writeSampleSite(const content::Encyclopedia& site, const QString& updatesFolder,
                            const QString& folder)
{
    QDir dir(folder);
    if (dir.exists() && !dir.removeRecursively())
        throw std::runtime_error("cannot replace " + folder.toStdString());
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create " + folder.toStdString());

    QStringList report;
    const std::map<std::string, PictureGifs> noPictures;
    for (const auto& [number, article] : site.articles) {
        const std::vector<std::uint8_t> record =
            writeArticleRecord(articleDraft(article, site, noPictures));
        const QByteArray bytes(reinterpret_cast<const char*>(record.data()),
                               static_cast<qsizetype>(record.size()));
        writeFile(dir.filePath(QString::fromStdString(content::articleCode(number)) + ".rcv"),
                  bytes, report);
        // The monthly feature also goes out under the name the reader looks for: the "yb"
        // code of the month it was revised.
        if (number == kMonthlyFeatureArticle)
            writeFile(dir.filePath(QString::fromStdString(monthlyFeatureCode(
                                       article.revisedYear, article.revisedMonth)) +
                                   ".rcv"),
                      bytes, report);
    }
    // The update files, with CR LF line ends and their checksum trailer, as the service
    // sends them; the update list names each under its key with its size.
    SiteList list;
    // No folder means no update files (an empty path would name the current folder).
    const QDir updates(updatesFolder);
    const QStringList updateNames =
        updatesFolder.isEmpty() ? QStringList{} : updates.entryList(QDir::Files, QDir::Name);
    for (const QString& name : updateNames) {
        QFile source(updates.filePath(name));
        if (!source.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + source.fileName().toStdString());
        QByteArray text = source.readAll();
        text.replace("\r\n", "\n");
        text.replace('\n', "\r\n");
        const QByteArray bytes = WithChecksumTrailer(text);
        writeFile(dir.filePath(name), bytes, report);
        list.add(keyOf(name), name, bytes.size());
        if (name.startsWith(QLatin1String("mb"))) {
            // Each month in brief names its picture, "pic" + year and month + ".gif".
            const QString picture = QStringLiteral("pic%1.gif").arg(name.mid(2, 6));
            const QByteArray gif = monthPicture(name.mid(2, 6));
            writeFile(dir.filePath(picture), gif, report);
            list.add("MBGIF", picture, gif.size());
        }
    }
    writeFile(dir.filePath(QStringLiteral("online.upd")), list.text(), report);
    return report;
}

} // namespace qm::builder
