/*
 * Turns a class name into a recordset object and a name=value text into a call on it, so that
 * callers can work through CXRecordset alone. One list, built on first use, pairs each class name
 * with a function that makes the object; the name listing and the creation both read it, so the
 * two cannot disagree. Settings are matched by name and, apart from the filter and the sort, by
 * the real type of the object.
 */
#include "data/db/RecordsetRegistry.h"

#include "data/db/FlagSet.h"
#include "data/db/TableSets.h"
#include "data/db/VozeDuvizadSets.h"

#include <functional>
#include <utility>

namespace qm {

namespace {

using Factory = std::function<std::unique_ptr<CXRecordset>(CXDatabase*)>;

// Keeps the name as a bare pointer, so it must outlive the list, as string literals do. T must
// derive from CXRecordset, because the made pointer is converted to the type Factory returns.
template <class T> std::pair<const char*, Factory> entry(const char* name)
{
    return {name, [](CXDatabase* db) { return std::make_unique<T>(db); }};
}

const std::vector<std::pair<const char*, Factory>>& factories()
{
    static const std::vector<std::pair<const char*, Factory>> list = {
        entry<CFlagSet>("CFlagSet"),
        entry<CFlagExtrasSet>("CFlagExtrasSet"),
        entry<FirstLineSet>("FirstLineSet"),
        entry<CVozeDuvizadRandomSet>("CVozeDuvizadRandomSet"),
        entry<CVozeDuvizadStatsSet>("CVozeDuvizadStatsSet"),
        entry<CKeywordSet>("CKeywordSet"),
        entry<CMtlSet>("CMtlSet"),
        entry<COurCenturyListSet>("COurCenturyListSet"),
        entry<COurCenturyTopicSet>("COurCenturyTopicSet"),
        entry<CSystemSet>("CSystemSet"),
        entry<CTimelinesSet>("CTimelinesSet"),
        entry<CQMAppRecords>("CQMAppRecords"),
        entry<CJlrcSet>("CJlrcSet"),
    };
    return list;
}

// For text that is not a whole number it returns false and leaves 0 in `value`, so the number
// counts only when the result is true.
bool toInt(const QString& text, int& value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

} // namespace

QStringList recordsetClassNames()
{
    QStringList names;
    for (const auto& [name, make] : factories())
        names << QString::fromLatin1(name);
    return names;
}

std::unique_ptr<CXRecordset> CreateRecordset(const QString& name, CXDatabase* database)
{
    for (const auto& [className, make] : factories())
        if (name == QLatin1String(className))
            return make(database);
    return nullptr;
}

QString applyRecordsetSetting(CXRecordset& set, const QString& setting)
{
    const qsizetype eq = setting.indexOf(QLatin1Char('='));
    // -1 means there is no '=', 0 that the name is empty. Cutting at the first '=' leaves later
    // ones in the value: "filter=[RIN]=5" gives "filter" and "[RIN]=5".
    if (eq <= 0)
        return QStringLiteral("expected name=value: %1").arg(setting);
    const QString name = setting.left(eq).toLower();
    const QString value = setting.mid(eq + 1);
    int number = 0;
    if (name == QLatin1String("filter")) {
        set.SetFilter(value);
        return {};
    }
    if (name == QLatin1String("sort")) {
        set.SetSort(value);
        return {};
    }
    if (auto* flags = dynamic_cast<CFlagSet*>(&set); flags && name == QLatin1String("keywords")) {
        flags->BuildKeywordQuery(value);
        return {};
    }
    if (auto* extras = dynamic_cast<CFlagExtrasSet*>(&set);
        extras && name == QLatin1String("mtl")) {
        extras->SelectMtl(value);
        return {};
    }
    // A value that is no number, as in "category=x", fails its condition and falls through to the
    // error text at the end.
    if (auto* random = dynamic_cast<CVozeDuvizadRandomSet*>(&set)) {
        if (name == QLatin1String("category") && toInt(value, number)) {
            random->SetCategory(number);
            return {};
        }
        if (name == QLatin1String("content") && toInt(value, number)) {
            random->SetContent(number);
            return {};
        }
        if ((name == QLatin1String("bottom") || name == QLatin1String("top")) &&
            toInt(value, number)) {
            set.SetParam(name == QLatin1String("bottom") ? QStringLiteral("Bottom")
                                                         : QStringLiteral("Top"),
                         number);
            return {};
        }
    }
    if (auto* stats = dynamic_cast<CVozeDuvizadStatsSet*>(&set);
        stats && name == QLatin1String("content") && toInt(value, number)) {
        stats->SetContent(number);
        return {};
    }
    return QStringLiteral("setting not understood for this recordset: %1").arg(setting);
}

} // namespace qm
