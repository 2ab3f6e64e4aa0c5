/*
 * One function writes the title file from the content database; the other checks the database and
 * that file against each other. The check gathers everything in a map keyed by group name: the
 * data rows add their random-order numbers, then the stats add the expected sizes under the same
 * names. The groups are compared after both passes, since either side alone may be incomplete.
 * Findings go to the caller's problems and summary lists.
 */
#include "builder/VozeDuvizadFiles.h"

#include "data/db/DatabaseError.h"
#include "data/db/VozeDuvizadSets.h"
#include "data/db/XDatabase.h"
#include "data/listdata/VozeDuvizadFileVirtualList.h"
#include "data/listdata/VozeDuvizadTitleFile.h"
#include "platform/PathResolver.h"

#include <QDir>
#include <algorithm>
#include <map>
#include <stdexcept>

namespace qm::builder {
namespace {

// Categories count from 1; a row whose index is not above 0 belongs to no category group.
constexpr int kCategoryCount = 8;

/// The numbers of one group and the count the stats keep for it.
struct Group {
    std::vector<int> numbers;
    int expected = -1; ///< -1: the stats have no count for it
};

void openDatabase(CXDatabase& db, const QString& path)
{
    // An empty reporter is set before opening, so that messages reported by the database are
    // dropped, those during Open included.
    db.SetReporter([](ReportIcon, const QString&) {});
    db.Open(path);
}

} // namespace

QString writeVozeDuvizadTitleFile(const QString& databasePath, const QString& folder)
{
    CXDatabase db;
    openDatabase(db, databasePath);
    // The qualified name selects the function of the outer namespace, which takes an open database
    // and shares this function's name.
    const int count = qm::writeVozeDuvizadTitleFile(db, folder);
    const QString path = QDir(folder).filePath(QString::fromLatin1(kTitleFileName));
    return QStringLiteral("%1: %2 titles").arg(QDir::toNativeSeparators(path)).arg(count);
}

namespace {

// Files the random-order numbers of one data row into their groups; a number given outside
// its group is a problem.
void fileRowNumbers(const CJlrcSet& rows, std::map<QString, Group>& groups, QStringList& problems)
{
    const int category = VozeDuvizadCategoryIndex(rows.m_Category);
    const QString cat = VozeDuvizadCategoryCode(category);
    const bool media = IsVozeDuvizadMedia(rows.m_Content);
    const QString where =
        QStringLiteral("[Voze Duvizad Data] %1 \"%2\"").arg(rows.m_RinCode, rows.m_Title);
    // A member row adds its number to the group, creating the group on first use. For a row
    // outside the group the column must hold -1, and any other value is reported with the column's
    // name.
    auto number = [&](bool member, const QString& group, int value, const char* column) {
        if (member)
            groups[group].numbers.push_back(value);
        else if (value != -1)
            problems << QStringLiteral("%1: [%2] is %3 outside its group")
                            .arg(where, QLatin1String(column))
                            .arg(value);
    };
    // A row that is not media but has a category lands in four groups: "All", "All/" with the
    // category, its content code, and that code with the category. Both media columns must then be
    // -1. A media row with a category lands in all six.
    number(true, QStringLiteral("All"), rows.m_Random, "Random");
    number(category > 0, QStringLiteral("All/") + cat, rows.m_RandomCategory, "RandomCategory");
    number(true, rows.m_Content, rows.m_RandomContent, "RandomContent");
    number(category > 0, rows.m_Content + QLatin1Char('/') + cat, rows.m_RandomCategoryContent,
           "RandomCategoryContent");
    number(media, QStringLiteral("Media"), rows.m_RandomMedia, "RandomMedia");
    number(media && category > 0, QStringLiteral("Media/") + cat, rows.m_RandomCategoryMedia,
           "RandomCategoryMedia");
}

// Each group's size as the stats give it.
void readExpectedSizes(CXDatabase& db, std::map<QString, Group>& groups)
{
    CVozeDuvizadStatsSet stats(&db);
    stats.SetFilter(QString());
    stats.OpenSet(QString(), true);
    for (; !stats.IsEOF(); stats.MoveNext()) {
        // The stats name every content code by the text the data rows use.
        groups[stats.m_Content].expected = stats.GetCategoryCount(0);
        for (int c = 1; c <= kCategoryCount; ++c)
            groups[stats.m_Content + QLatin1Char('/') + VozeDuvizadCategoryCode(c)].expected =
                stats.GetCategoryCount(c);
    }
}

// Every group holds as many rows as the stats say, numbered 0 to its size - 1.
void checkGroups(std::map<QString, Group>& groups, QStringList& problems)
{
    for (auto& [name, group] : groups) {
        std::sort(group.numbers.begin(), group.numbers.end());
        const int size = int(group.numbers.size());
        // A group missing from the stats still has -1 here, which equals no size, so it is
        // reported too.
        if (group.expected != size)
            problems << QStringLiteral("Voze Duvizad group %1: %2 rows, the stats say %3")
                            .arg(name)
                            .arg(size)
                            .arg(group.expected);
        // After sorting, number i must stand at position i, which shows gaps, duplicates and
        // negative values alike. For 0, 1, 1, 3 the test fails at position 2.
        for (int i = 0; i < size; ++i)
            if (group.numbers[std::size_t(i)] != i) {
                problems << QStringLiteral("Voze Duvizad group %1 does not run 0 to %2")
                                .arg(name)
                                .arg(size - 1);
                // One message per group is enough, as a single gap shifts every number after it.
                break;
            }
    }
}

// The title file lists the `shown` titles. The check writes nothing: without its index the
// title file is not opened.
void checkTitleFile(const QString& folder, int shown, QStringList& problems, QStringList& summary)
{
    const QString indexName = QString::fromLatin1(kTitleIndexName);
    if (!resolvePathNoCase(folder, indexName)) {
        problems << indexName + QStringLiteral(" is missing");
        return;
    }
    CVozeDuvizadFileVirtualList titles(folder, QString::fromLatin1(kTitleFileName));
    if (titles.GetCount() != shown)
        problems << QStringLiteral("%1 lists %2 titles, [Voze Duvizad Data] shows %3")
                        .arg(QString::fromLatin1(kTitleFileName))
                        .arg(titles.GetCount())
                        .arg(shown);
    else
        summary
            << QStringLiteral("%1: %2 titles").arg(QString::fromLatin1(kTitleFileName)).arg(shown);
}

} // namespace

void checkVozeDuvizad(const QString& databasePath, const QString& folder, QStringList& problems,
                      QStringList& summary)
{
    CXDatabase db;
    std::map<QString, Group> groups;
    int rowCount = 0;
    int shown = 0;
    try {
        openDatabase(db, databasePath);
        CJlrcSet rows(&db);
        rows.OpenSet(QString(), true);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            ++rowCount;
            // The comparison counts as 1 for a shown row and 0 otherwise.
            shown += rows.m_ShowInVozeDuvizad == QLatin1String("Y");
            fileRowNumbers(rows, groups, problems);
        }
        readExpectedSizes(db, groups);
    } catch (const DatabaseError& e) {
        // Opening and both reading passes end up here on a database error. The groups may be half
        // filled by then, so neither they nor the title file are compared.
        problems << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(databasePath),
                                                 e.message());
        return;
    }

    checkGroups(groups, problems);
    // The group count includes groups that the stats alone name, since readExpectedSizes adds them
    // to the same map.
    summary << QStringLiteral("[Voze Duvizad Data]: %1 rows in %2 random-order groups")
                   .arg(rowCount)
                   .arg(groups.size());
    checkTitleFile(folder, shown, problems, summary);
}

} // namespace qm::builder
