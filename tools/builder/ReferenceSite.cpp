// The references of the sample site's update files, read as the reader reads them once Update
// Now has downloaded them: the files the update list names, the items and listing articles of
// the flag-increment files' add lines and the items their delete lines remove, the "Spotlight
// On" files' articles, and of the months in brief and the article updates the greatest version
// of each month, the one the reader keeps: a month's picture, the articles and update keys.

#include "builder/ReferenceWalk.h"
#include "data/disc/TextFile.h"
#include "data/import/UpdateLines.h"
#include "data/import/VozeDuvizadImporter.h"
#include "data/rin/Rin.h"
#include "platform/Cp1252.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <set>

namespace qm::builder {
namespace {

constexpr auto kUpdateList = "online.upd";
constexpr int kAddFields = CVozeDuvizadImporter::kAddFields;
constexpr int kDeleteFields = CVozeDuvizadImporter::kDeleteFields;

bool isComment(const QString& line)
{
    return line.startsWith(QLatin1Char(';'));
}

bool isTrailer(const QString& line)
{
    return line.left(8).compare(QLatin1String("checksum"), Qt::CaseInsensitive) == 0;
}

QString lineWhere(const QString& name, qsizetype index)
{
    return QStringLiteral("%1 line %2").arg(name).arg(index + 1);
}

// The names starting with `prefix` that the reader keeps: of the names sharing their first
// eight characters (without regard to case), the one of the greatest version (the last three).
QStringList keptFiles(const QStringList& names, const char* prefix)
{
    std::map<QString, QString> newest;
    for (const QString& name : names) {
        if (!name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive) || name.size() < 12)
            continue;
        QString& kept = newest[name.left(8).toUpper()];
        if (kept.isEmpty() || kept.right(3) < name.right(3))
            kept = name;
    }
    QStringList kept;
    for (const auto& [base, name] : newest)
        kept << name;
    return kept;
}

// A [Flag File] item the increments met so far leave in the database: added or deleted by an
// earlier line, else as the disc's database has it.
class FlagItems {
public:
    explicit FlagItems(const ReferenceWalk& walk)
        : walk_(walk)
    {
    }
    bool present(const QString& rit) const
    {
        const auto changed = changed_.find(rit.trimmed().toLower());
        return changed == changed_.end() ? walk_.isFlagItem(rit) : changed->second;
    }
    void set(const QString& rit, bool present) { changed_[rit.trimmed().toLower()] = present; }

private:
    const ReferenceWalk& walk_;
    std::map<QString, bool> changed_;
};

class SiteReferences {
public:
    explicit SiteReferences(ReferenceWalk& walk)
        : walk_(walk)
        , flagItems_(walk)
    {
    }

    void run()
    {
        followUpdateList();
        const QStringList names = QDir(walk_.siteFolder()).entryList(QDir::Files, QDir::Name);
        for (const QString& name : names) {
            if (name.startsWith(QLatin1String("flg"), Qt::CaseInsensitive))
                followFlagIncrement(name, dataLines(name));
            else if (name.startsWith(QLatin1String("so"), Qt::CaseInsensitive))
                followSpotlight(name, lines(name));
        }
        for (const QString& name : keptFiles(names, "mb"))
            followMonthInBrief(name, lines(name));
        followArticleUpdates(keptFiles(names, "up"));
    }

private:
    QStringList lines(const QString& name) const
    {
        return textFileLines(QDir(walk_.siteFolder()).filePath(name));
    }

    // The lines of an update data file as the importer reads them: decoded from Windows-1252,
    // split at CR, LF or CR LF.
    QStringList dataLines(const QString& name) const
    {
        const QString path = QDir(walk_.siteFolder()).filePath(name);
        CTextFile file;
        QStringList lines;
        if (!file.Open(path))
            return lines;
        const qint64 length = QFileInfo(path).size();
        std::string bytes;
        while (file.GetPosition() < length) {
            file.ReadString(bytes);
            lines << fromCp1252(bytes);
        }
        return lines;
    }

    // "KEY:name|name|..." lines name files of the site; the sizes and the checksum do not.
    void followUpdateList()
    {
        const QString list = QString::fromLatin1(kUpdateList);
        for (const QString& line : lines(list)) {
            const QString key = line.section(QLatin1Char(':'), 0, 0);
            if (isComment(line) || isTrailer(line) || !line.contains(QLatin1Char(':')) ||
                key.endsWith(QLatin1String("SZ")))
                continue;
            for (const QString& name :
                 line.section(QLatin1Char(':'), 1).split(QLatin1Char('|'), Qt::SkipEmptyParts))
                walk_.follow(ReferenceKind::UpdateList, QStringLiteral("%1 %2").arg(list, key),
                             name.trimmed(), walk_.servedBySite(name.trimmed()));
        }
    }

    // "+|RIT|title|year or URL|time stamp|type|category|description|keywords|MTL numbers"
    // and "-|RIT", up to the end of the data; fields are the runs between separators. Every
    // line of the data is followed; a line that Update Now's import refuses, for which it
    // refuses the whole file (data/import/UpdateLines.h), is a problem.
    void followFlagIncrement(const QString& name, const QStringList& lines)
    {
        for (qsizetype i = 0; i < lines.size() && !isUpdateTrailer(lines[i]); ++i) {
            const QString& line = lines[i];
            if (isBlankUpdateLine(line)) {
                if (dataFollows(lines, i))
                    refused(name, i, blankUpdateLineFault());
                continue;
            }
            const QStringList fields = line.split(QLatin1Char('|'), Qt::SkipEmptyParts);
            const bool add = line.startsWith(QLatin1Char('+'));
            const bool remove = line.startsWith(QLatin1Char('-'));
            QString fault = shortUpdateLineFault(line);
            if (fault.isEmpty() && (add || remove))
                fault = updateFieldCountFault(int(fields.size()), add ? kAddFields : kDeleteFields);
            if (!fault.isEmpty()) {
                refused(name, i, fault);
            } else if (add) {
                followAddLine(lineWhere(name, i), fields);
            } else if (remove) {
                walk_.follow(ReferenceKind::FlagDelete, lineWhere(name, i), fields[1],
                             flagItems_.present(fields[1]));
                flagItems_.set(fields[1], false);
            }
        }
    }

    // A blank line ends the data when only blank lines follow it.
    static bool dataFollows(const QStringList& lines, qsizetype blank)
    {
        return std::any_of(lines.begin() + blank + 1, lines.end(),
                           [](const QString& line) { return !isBlankUpdateLine(line); });
    }

    void refused(const QString& name, qsizetype index, const QString& fault)
    {
        walk_.problem(QStringLiteral("%1: Update Now refuses the file: %2")
                          .arg(lineWhere(name, index), fault));
    }

    void followAddLine(const QString& where, const QStringList& fields)
    {
        const QString file = fields[1].trimmed() + QStringLiteral(".rcv");
        if (isOnlineArticleType(fields[5]))
            walk_.follow(ReferenceKind::FlagIncrement, where, file, walk_.servedBySite(file));
        walk_.category(where, fields[6].trimmed());
        // The importer drops the blanks before the first number only.
        qsizetype first = 0;
        while (first < fields[9].size() && fields[9][first].isSpace())
            ++first;
        for (const QString& lister :
             fields[9].mid(first).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            walk_.follow(ReferenceKind::FlagIncrement, where, lister, walk_.isArticleCode(lister));
        flagItems_.set(fields[1], true);
    }

    // The first line that is no comment names the month's picture.
    void followMonthInBrief(const QString& name, const QStringList& lines)
    {
        for (const QString& line : lines) {
            if (line.isEmpty() || isComment(line) || isTrailer(line))
                continue;
            walk_.follow(ReferenceKind::MonthFile, name, line.trimmed(),
                         walk_.servedBySite(line.trimmed()));
            return;
        }
    }

    // "Spotlight On" files name disc articles as "text|NNNNNN".
    void followSpotlight(const QString& name, const QStringList& lines)
    {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString article = lines[i].section(QLatin1Char('|'), 1, 1).trimmed();
            if (isComment(lines[i]) || isTrailer(lines[i]) || article.size() != 6 ||
                !article.front().isDigit())
                continue;
            walk_.follow(ReferenceKind::MonthFile, lineWhere(name, i), article,
                         walk_.isArticleCode(article));
        }
    }

    struct UpdateFile {
        QString name;
        QStringList lines;
        qsizetype textsStart = 0;   ///< the first line after the article lines' empty line
        std::set<QString> ownTexts; ///< the file's update keys that have a text, lower case
    };

    // "title|article code|update key|..." lines up to the first empty line, then "update
    // key|title|text" lines. The Article Updates page finds a key's text in any file it reads,
    // the Related Info: Online pane only in the key's own file.
    void followArticleUpdates(const QStringList& names)
    {
        std::vector<UpdateFile> files;
        std::set<QString> texts;
        for (const QString& name : names) {
            UpdateFile file{name, lines(name), 0, {}};
            while (file.textsStart < file.lines.size() && !file.lines[file.textsStart].isEmpty())
                ++file.textsStart;
            for (qsizetype i = file.textsStart + 1; i < file.lines.size(); ++i) {
                const QString& line = file.lines[i];
                if (line.isEmpty() || isTrailer(line))
                    break;
                const QStringList fields = line.split(QLatin1Char('|'));
                if (!isComment(line) && fields.size() >= 3 && !fields[0].isEmpty()) {
                    texts.insert(fields[0]);
                    file.ownTexts.insert(fields[0].toLower());
                }
            }
            files.push_back(std::move(file));
        }
        for (const UpdateFile& file : files)
            for (qsizetype i = 0; i < file.textsStart; ++i)
                if (!isComment(file.lines[i]))
                    followArticleLine(file, i, texts);
    }

    void followArticleLine(const UpdateFile& file, qsizetype index, const std::set<QString>& texts)
    {
        const QStringList fields = file.lines[index].split(QLatin1Char('|'));
        const QString where = lineWhere(file.name, index);
        walk_.follow(ReferenceKind::MonthFile, where, fields.value(1),
                     walk_.isArticleCode(fields.value(1)));
        for (const QString& key : fields.mid(2)) {
            QString fault;
            if (!isUpdateCode(key))
                fault = QStringLiteral("is no update code");
            else if (!texts.count(key) || !file.ownTexts.count(key.toLower()))
                fault = QStringLiteral("leads nowhere");
            walk_.judge(ReferenceKind::UpdateKey, where, key, fault);
        }
    }

    static bool isUpdateCode(const QString& key)
    {
        try {
            return CRin(key.toStdString(), true).IsOnlineItem();
        } catch (const CRinException&) {
            return false;
        }
    }

    ReferenceWalk& walk_;
    FlagItems flagItems_;
};

} // namespace

void followSiteReferences(ReferenceWalk& walk)
{
    SiteReferences(walk).run();
}

} // namespace qm::builder
