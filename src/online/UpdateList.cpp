/*
 * Turns the text of an update list into names and sizes, judges whether the list can be used and
 * works out what follows from it. Bytes go through UpdateListLines and the parser into an
 * UpdateList, where names and sizes belong together by index. CheckUpdateList has to pass first,
 * because the planning and description functions cut numbers out of fixed positions without
 * testing them. Nothing here touches a file: SupersededFiles works on a listing it is given.
 */
#include "online/UpdateList.h"

#include "platform/PathResolver.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>

namespace qm {

namespace {

const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};

/// Leading decimal digits; none gives 0, and a number past kLargestListedNumber gives that.
qint64 leadingNumber(const QString& text)
{
    qint64 value = 0;
    for (QChar c : text) {
        if (!c.isDigit())
            break;
        // Capped after each digit, not at the end, so value * 10 stays inside qint64 however long
        // the number is. Twelve nines give 4294967295.
        value = std::min(value * 10 + c.digitValue(), kLargestListedNumber);
    }
    return value;
}

bool allDigits(QStringView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

bool validMonth(QStringView digits)
{
    const int month = digits.toInt();
    // toInt alone would take "+3" as 3; allDigits rejects it. The range rejects "00" and "13".
    return allDigits(digits) && month >= 1 && month <= 12;
}

/// "up" or "mb" + year + month + "." + three characters.
bool isMonthlyName(const QString& name, QLatin1String prefix)
{
    // The size test comes first so that at(8) exists. "up200303.001" has 2003 at 2, month 03 at 6
    // and the dot at 8.
    return name.size() == 12 && name.startsWith(prefix, Qt::CaseInsensitive) &&
           allDigits(QStringView(name).mid(2, 4)) && validMonth(QStringView(name).mid(6, 2)) &&
           name.at(8) == u'.';
}

/// "so" + century digit + two-digit year + one character + two-digit month + "." + three.
bool isSpotlightName(const QString& name)
{
    return name.size() == 12 && name.startsWith(QLatin1String("so"), Qt::CaseInsensitive) &&
           allDigits(QStringView(name).mid(2, 3)) && validMonth(QStringView(name).mid(6, 2)) &&
           name.at(8) == u'.';
}

bool isFlagIncrementName(const QString& name)
{
    return name.size() == 12 && name.startsWith(QLatin1String("flg"), Qt::CaseInsensitive) &&
           allDigits(QStringView(name).mid(3, 5)) &&
           name.mid(8).compare(QLatin1String(".inc"), Qt::CaseInsensitive) == 0;
}

QString monthOf(const QString& name, int at)
{
    return UpdateMonthName(name.mid(at, 2).toInt());
}

} // namespace

// Lines without a colon and unknown keys are passed over and still answer true, so the caller goes
// on. Keys must match exactly in case and spacing; "Checksum" matches in any case.
bool UpdateListParser::Feed(const QString& line)
{
    if (ended_)
        return false;
    if (line.left(8).compare(QLatin1String("Checksum"), Qt::CaseInsensitive) == 0) {
        ended_ = true;
        return false;
    }
    if (line.startsWith(u';'))
        return true;
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0)
        return true;
    const QString key = line.left(colon);
    QStringList values;
    // Names and sizes go through the same filter, so a blank on one side alone makes the counts
    // differ for CheckUpdateList to find.
    for (const QString& value : line.mid(colon + 1).split(u'|')) {
        // A value that begins with a space is no value; neither is an empty one.
        if (!value.isEmpty() && !value.startsWith(u' '))
            values.push_back(value);
    }
    if (key == QLatin1String("FL")) {
        // The first value counts. A later FL line replaces it, and one without values leaves it as
        // it was.
        if (!values.isEmpty())
            list_.fl = values.front();
        return true;
    }
    // Keys with their lists of names and of sizes; a repeated key appends.
    static const std::pair<const char*, QStringList UpdateList::*> kNames[] = {
        {"UP", &UpdateList::up},
        {"MB", &UpdateList::mb},
        {"MBGIF", &UpdateList::mbgif},
        {"SO", &UpdateList::so}};
    static const std::pair<const char*, std::vector<qint64> UpdateList::*> kSizes[] = {
        {"FLSZ", &UpdateList::flsz},
        {"UPSZ", &UpdateList::upsz},
        {"MBSZ", &UpdateList::mbsz},
        {"MBGIFSZ", &UpdateList::mbgifsz},
        {"SOSZ", &UpdateList::sosz}};
    for (const auto& [name, member] : kNames) {
        if (key == QLatin1String(name))
            (list_.*member) += values;
    }
    for (const auto& [name, member] : kSizes) {
        if (key == QLatin1String(name)) {
            for (const QString& value : values)
                (list_.*member).push_back(leadingNumber(value));
        }
    }
    return true;
}

QStringList UpdateListLines(const QByteArray& bytes)
{
    QString text = QString::fromLatin1(bytes);
    // CR LF has to go first: replacing a lone CR before it would turn one line end into two and
    // add an empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    // A final line end leaves an empty string behind, and so does empty input, which therefore
    // gives no lines.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    return lines;
}

UpdateList ParseUpdateList(const QStringList& lines)
{
    UpdateListParser parser;
    for (const QString& line : lines) {
        if (!parser.Feed(line))
            break;
    }
    return parser.list();
}

bool IsUpdateName(const QString& key, const QString& name)
{
    // The monthly and "so" shapes leave the characters after the dot open, and MBGIF has no shape
    // of its own, so this test comes before them.
    if (!IsBareFileName(name))
        return false;
    if (key == QLatin1String("UP"))
        return isMonthlyName(name, QLatin1String("up"));
    if (key == QLatin1String("MB"))
        return isMonthlyName(name, QLatin1String("mb"));
    if (key == QLatin1String("SO"))
        return isSpotlightName(name);
    if (key == QLatin1String("FL"))
        return isFlagIncrementName(name);
    return key == QLatin1String("MBGIF");
}

// An empty list passes, since zero names match zero sizes. FLSZ is not counted here: how many
// sizes it needs depends on the last file imported, so PlanFlagIncrements checks it.
std::optional<QString> CheckUpdateList(const UpdateList& list)
{
    const auto sizeOf = [](const auto& container) {
        return static_cast<std::size_t>(container.size());
    };
    const QString graphic = QStringLiteral(
        "Invalid online.upd format.  Missing Month-In-Brief graphic size information.");
    if (sizeOf(list.up) != list.upsz.size())
        return QStringLiteral(
            "Invalid online.upd format.  Missing Article Update file size information.");
    if (sizeOf(list.mb) != list.mbsz.size())
        return QStringLiteral(
            "Invalid online.upd format.  Missing Month-In-Brief file size information.");
    // Pictures are held to two counts: one size for each picture, and as many pictures as months
    // in brief. Two MB names with one sized picture fail.
    if (list.mbgifsz.size() != sizeOf(list.mbgif) || sizeOf(list.mb) != sizeOf(list.mbgif))
        return graphic;
    if (sizeOf(list.so) != list.sosz.size())
        return QStringLiteral(
            "Invalid online.upd format.  Missing \"Spotlight On\" file size information.");
    // Every name becomes a request and a file of the download folder: one that has not the
    // shape of its key stops the run before anything is fetched.
    const std::pair<const char*, QStringList> groups[] = {
        {"UP", list.up}, {"MB", list.mb}, {"MBGIF", list.mbgif}, {"SO", list.so}};
    for (const auto& [key, names] : groups) {
        for (const QString& name : names) {
            if (!IsUpdateName(QLatin1String(key), name))
                return QStringLiteral("Invalid online.upd format.  \"%1\" is not a valid %2 "
                                      "file name.")
                    .arg(name, QLatin1String(key));
        }
    }
    if (!list.fl.isEmpty() && !IsUpdateName(QStringLiteral("FL"), list.fl))
        return QStringLiteral("Invalid online.upd format.  \"%1\" is not a valid FL file name.")
            .arg(list.fl);
    return std::nullopt;
}

FlagIncrementPlan PlanFlagIncrements(const QString& lastImported, const UpdateList& list)
{
    FlagIncrementPlan plan;
    if (list.fl.isEmpty())
        return plan;
    // With nothing imported the text is empty and this is 0, so the plan begins at flg00001.inc.
    // With flg00012.inc imported and flg00015.inc offered, it holds 13, 14 and 15.
    const qint64 current = leadingNumber(lastImported.mid(3, 5));
    const qint64 offered = leadingNumber(list.fl.mid(3, 5));
    for (qint64 n = current + 1; n <= offered; ++n)
        plan.files.push_back({QStringLiteral("flg%1.inc").arg(n, 5, 10, QLatin1Char('0')), 0});
    // More sizes than files is accepted, and the surplus at the end stays unused. With too few,
    // the files are cleared so that an error comes with an empty plan.
    if (list.flsz.size() < plan.files.size()) {
        plan.files.clear();
        plan.error = QStringLiteral(
            "Invalid online.upd format.  Missing flag increment file size information.");
        return plan;
    }
    // Sizes run newest first: the last file fetched takes the first size.
    const std::size_t count = plan.files.size();
    // For files 13, 14, 15 and sizes 300|200|100, file 13 takes flsz[2] = 100 and file 15 takes
    // flsz[0] = 300.
    for (std::size_t i = 0; i < count; ++i)
        plan.files[i].size = list.flsz[count - 1 - i];
    return plan;
}

QString UpdateMonthName(int month)
{
    if (month < 1 || month > 12)
        return QStringLiteral("Month %1").arg(month, 2, 10, QLatin1Char('0'));
    return QString::fromLatin1(kMonths[month - 1]);
}

QString ArticleUpdateDescription(const QString& name)
{
    return QStringLiteral("%1 %2 Update").arg(monthOf(name, 6), name.mid(2, 4));
}

QString MonthInBriefDescription(const QString& name)
{
    return QStringLiteral("%1 %2 Month In Brief").arg(monthOf(name, 6), name.mid(2, 4));
}

QString SpotlightDescription(const QString& name)
{
    // The century digit counts hundreds from 1800: "so203a03.rcv" gives 2 * 100 + 1800 + 3 = 2003.
    const int year = name.mid(2, 1).toInt() * 100 + 1800 + name.mid(3, 2).toInt();
    return QStringLiteral("%1 %2 Spotlight On Quillmark").arg(monthOf(name, 6)).arg(year);
}

QStringList UpdateNoticeLines(const QStringList& upNames, const QStringList& mbNames)
{
    // The set merges an article update and a month in brief of the same month. Its text order is
    // date order, because the year leads and the digits have a fixed width.
    std::set<QString> months;
    for (const QStringList* names : {&upNames, &mbNames}) {
        for (const QString& name : *names)
            months.insert(name.mid(2, 6));
    }
    QStringList lines;
    for (const QString& yearMonth : months)
        lines.push_back(QStringLiteral("%1 %2").arg(UpdateMonthName(yearMonth.right(2).toInt()),
                                                    yearMonth.left(4)));
    return lines;
}

// Files that share their first eight characters, ignoring case, are versions of one another,
// ranked by their last three characters as text. Of up200303.001 and up200303.002 the first is
// returned, spelled as it was given.
QStringList SupersededFiles(const QStringList& names)
{
    struct Pattern {
        const char* wildcard;
        bool rcvIsZero;
    };
    const Pattern patterns[] = {{"mb*.*", false}, {"up*.*", false}, {"yb???9??.*", true}};
    QStringList superseded;
    for (const Pattern& pattern : patterns) {
        const QRegularExpression match(
            QRegularExpression::wildcardToRegularExpression(QLatin1String(pattern.wildcard)),
            QRegularExpression::CaseInsensitiveOption);
        // Letters sort after digits, so "rcv" beats a version such as "002". Under the third
        // pattern it becomes "000" and loses to "001" instead.
        const auto versionOf = [&](const QString& lower) {
            const QString version = lower.right(3);
            return pattern.rcvIsZero && version == QLatin1String("rcv") ? QStringLiteral("000")
                                                                        : version;
        };
        // Two passes are needed, because the greatest version of a group is known only once the
        // whole listing was seen.
        std::map<QString, QString> greatest;
        for (const QString& name : names) {
            if (!match.match(name).hasMatch())
                continue;
            const QString lower = name.toLower();
            QString& best = greatest[lower.left(8)];
            best = std::max(best, versionOf(lower));
        }
        for (const QString& name : names) {
            if (!match.match(name).hasMatch())
                continue;
            const QString lower = name.toLower();
            if (versionOf(lower) < greatest[lower.left(8)] && !superseded.contains(name))
                superseded.push_back(name);
        }
    }
    return superseded;
}

} // namespace qm
