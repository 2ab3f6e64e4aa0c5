#include "builder/SiteWriter.h"

#include "builder/ArticleRecordWriter.h"
#include "builder/ArticleRecords.h"
#include "data/disc/TextFile.h"
#include "data/rin/Rin.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace qm::builder {

namespace {

void writeFile(const QString& path, const QByteArray& bytes, QStringList& report)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
    report << QStringLiteral("%1: %2 bytes").arg(QDir::toNativeSeparators(path)).arg(bytes.size());
}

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
            writeArticleRecord(articleSpec(article, site, noPictures));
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
    // The article update files, with CR LF line ends and their checksum trailer, as the
    // service sends them; the update list names them with their sizes.
    QByteArray names;
    QByteArray sizes;
    const QDir updates(updatesFolder);
    for (const QString& name : updates.entryList(QDir::Files, QDir::Name)) {
        QFile source(updates.filePath(name));
        if (!source.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + source.fileName().toStdString());
        QByteArray text = source.readAll();
        text.replace("\r\n", "\n");
        text.replace('\n', "\r\n");
        const QByteArray bytes = WithChecksumTrailer(text);
        writeFile(dir.filePath(name), bytes, report);
        names += (names.isEmpty() ? "" : "|") + name.toLatin1();
        sizes += (sizes.isEmpty() ? "" : "|") + QByteArray::number(bytes.size());
    }
    QByteArray list = "; Quillmark sample site: the update list\r\n";
    if (!names.isEmpty())
        list += "UP:" + names + "\r\nUPSZ:" + sizes + "\r\n";
    writeFile(dir.filePath(QStringLiteral("online.upd")), list + "Checksum: 0\r\n", report);
    return report;
}

} // namespace qm::builder
