/*
 * Builds the list of updated articles from a folder of monthly files and maps a chosen row back to
 * what it opens. UpdateFilesToRead picks the files, readFile folds each one into two shared
 * collections, the sorted article entries and the update texts by key, and ReadArticleUpdates
 * joins them into rows once the files are in. The join waits because a key may find its text in a
 * later file. TargetOfRow relies on the resulting order, an article directly followed by its
 * updates.
 */
#include "online/ArticleUpdates.h"

#include "data/disc/TextFile.h"
#include "data/rin/Rin.h"
#include "online/UpdateList.h"
#include "platform/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>

namespace qm {

namespace {

// One article gathered over the files; `updateKeys` grows with each line that lists the code, in
// reading order, and repeats are kept.
struct ArticleEntry {
    QString title;
    QString code;
    QStringList updateKeys;
};

/// "upYYYYMM.vvv" with a month from 1 to 12: the base ("UPYYYYMM") and the version.
std::optional<std::pair<QString, QString>> baseAndVersion(const QString& name)
{
    if (name.size() != 12 || name[8] != u'.' || !name.startsWith(u"up", Qt::CaseInsensitive))
        return std::nullopt;
    bool ok = false;
    name.mid(2, 4).toInt(&ok);
    // A failed year skips the month, whose own conversion would otherwise overwrite `ok`.
    // "UP202413.001" fails by its month, 13.
    const int month = ok ? name.mid(6, 2).toInt(&ok) : 0;
    if (!ok || month < 1 || month > 12)
        return std::nullopt;
    return std::make_pair(name.left(8).toUpper(), name.right(3));
}

// The reading loops end by position, since an empty line already means the end of a section.
bool atEnd(const CTextFile& file, qint64 size)
{
    return file.GetPosition() >= size;
}

void readFile(const QString& path, std::vector<ArticleEntry>& entries,
              std::map<QString, QString>& texts)
{
    const UpdateFileSections sections = ReadUpdateFileSections(path);
    for (const QStringList& fields : sections.articles) {
        if (fields.size() < 2 || fields[0].isEmpty() || fields[1].isEmpty())
            continue; // a line without its title and code
        // The first line that names a code fixes the article's title and place; a later one only
        // adds its update keys.
        auto entry = std::find_if(entries.begin(), entries.end(), [&](const ArticleEntry& e) {
            return e.code.compare(fields[1], Qt::CaseInsensitive) == 0;
        });
        if (entry == entries.end()) {
            // Inserting before the first greater title keeps the entries sorted; equal titles stay
            // in order of arrival.
            const auto before =
                std::find_if(entries.begin(), entries.end(), [&](const ArticleEntry& e) {
                    return e.title.compare(fields[0], Qt::CaseInsensitive) > 0;
                });
            entry = entries.insert(before, ArticleEntry{fields[0], fields[1], {}});
        }
        entry->updateKeys << fields.mid(2);
    }
    // ReadUpdateFileSections lets through only lines with three or more fields, so both indexes
    // exist. Files come in order of month, so a key given twice keeps the later month's title.
    for (const QStringList& fields : sections.updates)
        texts[fields[0]] = u'\t' + fields[1];
}

} // namespace

QString DamagedUpdatesMessage(const QStringList& names)
{
    QStringList sentences;
    for (const QString& name : names)
        sentences << QStringLiteral("The %1 could not be read: its downloaded file was damaged "
                                    "and has been removed.  Update Now will download it again.")
                         .arg(ArticleUpdateDescription(name));
    return sentences.join(u'\n');
}

QStringList UpdateFilesToRead(const QString& folderPath, QStringList* damaged)
{
    const QDir folder(folderPath);
    std::map<QString, QString> newest; // base (capitals) to file name; ordered by base
    for (const QString& name : folder.entryList({QStringLiteral("up*.*")}, QDir::Files)) {
        const auto parts = baseAndVersion(name);
        if (!parts)
            continue;
        const QString path = folder.filePath(name);
        // The checksum is tested before versions are compared, so a damaged newest file does not
        // hide an older good one of the same month.
        if (!VerifyFileChecksum(path)) {
            // A file that cannot be deleted stays, and is not listed.
            if (QFile::remove(path) && damaged)
                damaged->push_back(name);
            continue;
        }
        auto it = newest.find(parts->first);
        // Versions are three characters compared as text. "up202403.009" and "UP202403.010" share
        // the base "UP202403", and the second is kept because "010" is greater than "009".
        if (it == newest.end() || it->second.right(3) < parts->second)
            newest[parts->first] = name;
    }
    QStringList files;
    for (const auto& [base, name] : newest)
        files << folder.filePath(name);
    return files;
}

UpdateFileSections ReadUpdateFileSections(const QString& path)
{
    UpdateFileSections sections;
    CTextFile file(path);
    if (!file.IsOpen())
        return sections;
    const qint64 size = QFileInfo(path).size();
    std::string bytes;
    // The articles, up to the first empty line.
    while (!atEnd(file, size)) {
        file.ReadString(bytes);
        const QString line = fromCp1252(bytes);
        if (line.isEmpty())
            break;
        if (!line.startsWith(u';'))
            sections.articles.push_back(line.split(u'|'));
    }
    // The update texts, up to the end, an empty line or the checksum.
    while (!atEnd(file, size)) {
        file.ReadString(bytes);
        const QString line = fromCp1252(bytes);
        if (line.isEmpty() || line.left(8).compare(u"Checksum", Qt::CaseInsensitive) == 0)
            break;
        if (line.startsWith(u';'))
            continue;
        const QStringList fields = line.split(u'|');
        if (fields.size() >= 3 && !fields[0].isEmpty())
            sections.updates.push_back(fields); // else a line without its key, title and text
    }
    return sections;
}

ArticleUpdates ReadArticleUpdates(const QString& folder)
{
    ArticleUpdates result;
    std::vector<ArticleEntry> entries;
    std::map<QString, QString> texts;
    try {
        QStringList damaged;
        for (const QString& path : UpdateFilesToRead(folder, &damaged))
            readFile(path, entries, texts);
        // With no damaged files the message is empty, which leaves the result without an error.
        result.error = DamagedUpdatesMessage(damaged);
        for (const ArticleEntry& entry : entries) {
            result.rows.push_back({entry.title, CRin(entry.code.toStdString(), false).GetRin()});
            for (const QString& key : entry.updateKeys) {
                // Update keys are matched with regard to case, unlike the article codes.
                const auto text = texts.find(key);
                result.rows.push_back({text == texts.end() ? QString() : text->second,
                                       CRin(key.toStdString(), true).GetRin()});
            }
        }
    } catch (const std::bad_alloc&) {
        result.error = QStringLiteral("Unable to load article updates data: insufficient memory.");
    } catch (...) {
        result.error =
            QStringLiteral("Unable to load article updates data: an unexpected error occurred.");
    }
    return result;
}

std::optional<UpdatedArticleTarget> TargetOfRow(const std::vector<ArticleUpdateRow>& rows,
                                                int index)
{
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return std::nullopt;
    const std::uint32_t rin = rows[static_cast<std::size_t>(index)].rin;
    if (!CRin(rin).IsOnlineItem())
        return UpdatedArticleTarget{rin, 0};
    // Updates follow their article, so the first row upwards that is not an online item is the
    // article. With rows of RINs A, U1 and U2, index 2 passes U1 and gives {A, U2}.
    for (int i = index - 1; i >= 0; --i) {
        const std::uint32_t above = rows[static_cast<std::size_t>(i)].rin;
        if (!CRin(above).IsOnlineItem())
            return UpdatedArticleTarget{above, rin};
    }
    return std::nullopt;
}

} // namespace qm
