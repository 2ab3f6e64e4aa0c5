#include "data/db/QMRecordset.h"

#include <algorithm>
#include <array>

namespace qm {

int compareNoCase(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = toUpperAscii(a[i]);
        const char16_t y = toUpperAscii(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int comparePrefix(QStringView prefix, QStringView key)
{
    return compareNoCase(prefix, key.left(prefix.size()));
}

} // namespace qm

namespace {

// Where the keys of each initial letter A to Z begin, as a fraction of an alphabetical list of
// titles: the first guess of the prefix search.
constexpr std::array<double, 26> kLetterStart = {
    0.0,    0.0675, 0.1454, 0.2367, 0.2749, 0.3059, 0.3483, 0.3948, 0.4433,
    0.4678, 0.4859, 0.5052, 0.5511, 0.6274, 0.6588, 0.677,  0.7461, 0.7496,
    0.7881, 0.8825, 0.9284, 0.9377, 0.9541, 0.9902, 0.991,  0.9962};

constexpr long kBracketStep = 1000;

} // namespace

CQMRecordset::CQMRecordset(CXDatabase* database)
    : CXRecordset(database)
{
}

bool CQMRecordset::SetSQL(const QString& sql)
{
    sql_ = sql;
    return true;
}

bool CQMRecordset::OpenSet(const QString& sql, bool readOnly)
{
    CXRecordset::OpenSet(sql, readOnly);
    cachedCount_ = int(GetRecordCount());
    return true;
}

int CQMRecordset::compareAt(const QString& prefix, long row)
{
    SetAbsolutePosition(row);
    return qm::comparePrefix(prefix, GetKeyText());
}

void CQMRecordset::SeekFirstMatch(const QString& prefix)
{
    // From a row that starts with the prefix, backs up to the first such row. The matching rows are
    // contiguous, so steps that double find a row before them and a halving search the
    // first of them: a few reads even when thousands of rows match.
    long equal = GetAbsolutePosition();
    long before = -1;
    for (long step = 1; equal - step >= 0; step *= 2) {
        if (compareAt(prefix, equal - step) != 0) {
            before = equal - step;
            break;
        }
        equal -= step;
    }
    while (equal - before > 1) {
        const long mid = before + (equal - before) / 2;
        if (compareAt(prefix, mid) == 0)
            equal = mid;
        else
            before = mid;
    }
    SetAbsolutePosition(equal);
}

int CQMRecordset::FindPrefix(const QString& prefix)
{
    const long count = GetRecordCount();
    cachedCount_ = int(count);
    if (count == 0)
        return 0;
    long p = std::max(GetAbsolutePosition(), 0L);
    int cmp = compareAt(prefix, p);

    // First guess: where keys with the prefix's initial letter begin.
    if (cmp != 0) {
        const QString key = GetKeyText();
        const char16_t first = prefix.isEmpty() ? u'\0' : qm::toUpperAscii(prefix[0]);
        const char16_t keyFirst = key.isEmpty() ? u'\0' : qm::toUpperAscii(key[0]);
        if (first != keyFirst) {
            const int letter = std::clamp(int(first) - int(u'A'), 0, 25);
            p = long(double(count) * kLetterStart[std::size_t(letter)]);
            cmp = compareAt(prefix, p);
        }
    }

    long low = 0;
    long high = 0;
    if (cmp < 0) {
        // Step back 1000 rows at a time until a row no longer sorts after the prefix. The
        // steps go down to row 0, so that a match in the first row is found.
        high = p;
        low = std::max(p - kBracketStep, 0L);
        while (low < high) {
            cmp = compareAt(prefix, low);
            if (cmp >= 0)
                break;
            high = low;
            low = std::max(low - kBracketStep, 0L);
        }
    } else if (cmp > 0) {
        low = p + 1;
        high = std::min(p + kBracketStep + 1, count);
        while (low < high) {
            cmp = compareAt(prefix, high - 1);
            if (cmp <= 0)
                break;
            low = high;
            high = std::min(high + kBracketStep, count);
        }
    }

    while (cmp != 0 && low < high) {
        const long mid = (low + high) / 2;
        cmp = compareAt(prefix, mid);
        if (cmp < 0)
            high = mid;
        else if (cmp > 0)
            low = mid + 1;
    }

    if (cmp == 0)
        SeekFirstMatch(prefix);
    return int(GetAbsolutePosition()) + 1;
}
