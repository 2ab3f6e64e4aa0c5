/*
 * Keeps a running count of findings for each part checked and puts the total into words. Lines are
 * passed on to the listener as they arrive and not stored; only the counts remain for count and
 * tally.
 */
#include "builder/BuildFindings.h"

#include <algorithm>

namespace qm::builder {
namespace {

QString faults(qsizetype n)
{
    return n == 1 ? QStringLiteral("1 fault") : QStringLiteral("%1 faults").arg(n);
}

} // namespace

BuildFindings::BuildFindings(Tell tell)
    : tell_(std::move(tell))
{
}

void BuildFindings::add(const QString& part, const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    auto at = std::find_if(parts_.begin(), parts_.end(),
                           [&part](const auto& counted) { return counted.first == part; });
    // A new part goes to the end, which keeps the order of first findings for tally; later calls
    // for it only raise its count.
    if (at == parts_.end())
        at = parts_.insert(parts_.end(), {part, 0});
    at->second += lines.size();
    if (tell_) {
        for (const QString& line : lines)
            tell_(line);
    }
}

qsizetype BuildFindings::count() const
{
    qsizetype total = 0;
    for (const auto& [part, n] : parts_)
        total += n;
    return total;
}

QString BuildFindings::tally() const
{
    if (parts_.empty())
        return QStringLiteral("no faults");
    if (parts_.size() == 1)
        return faults(parts_.front().second) + QStringLiteral(" in ") + parts_.front().first;
    QStringList each;
    for (const auto& [part, n] : parts_)
        each << QStringLiteral("%1 in %2").arg(n).arg(part);
    // Taken out so that "and" can stand before it: counts of 1, 2 and 3 are joined as two items
    // with a comma, then the third.
    const QString last = each.takeLast();
    return faults(count()) + QStringLiteral(": ") + each.join(QStringLiteral(", ")) +
           QStringLiteral(" and ") + last;
}

} // namespace qm::builder
