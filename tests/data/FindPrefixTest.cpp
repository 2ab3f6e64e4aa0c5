// The prefix search of key-ordered recordsets, over a table of 10,000 titles.

#include "DbFixture.h"

#include <QRandomGenerator>
#include <algorithm>

namespace {

constexpr int kRows = 10000;

/// 10,000 distinct titles, sorted as the database sorts them: words of letters, with runs of
/// shared beginnings, some titles starting with digits or punctuation, mixed case.
std::vector<QString> makeTitles()
{
    QRandomGenerator random(20031);
    std::vector<QString> titles;
    titles.push_back(QStringLiteral("\"Quoted\" title"));
    titles.push_back(QStringLiteral("1969"));
    titles.push_back(QStringLiteral("Aardvark"));
    for (int i = 0; i < 200; ++i)
        titles.push_back(QStringLiteral("The %1").arg(i, 4, 10, QLatin1Char('0')));
    while (titles.size() < std::size_t(kRows)) {
        QString word;
        const int length = 3 + int(random.bounded(8));
        for (int c = 0; c < length; ++c)
            word += QChar(char16_t((c == 0 ? u'A' : u'a') + random.bounded(26)));
        if (random.bounded(5) == 0)
            word = word.toLower();
        titles.push_back(word + QString::number(titles.size()));
    }
    std::sort(titles.begin(), titles.end(),
              [](const QString& a, const QString& b) { return qm::compareNoCase(a, b) < 0; });
    return titles;
}

} // namespace

class FindPrefixTest : public DbTest {
protected:
    void SetUp() override
    {
        titles = makeTitles();
        build([this](qm::ContentDatabaseWriter& w) {
            // Written in another order than the key order: the set's sort gives the order.
            std::vector<QString> shuffled = titles;
            std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
            for (const QString& title : shuffled) {
                qm::VozeDuvizadDataRow row;
                row.title = title;
                w.Add(row);
            }
        });
        set = std::make_unique<TitleSet>(&db);
        set->OpenSet();
        ASSERT_EQ(set->GetRecordCount(), kRows);
    }

    /// The 1-based position of the first title that starts with `prefix`, 0 when none does.
    int firstMatch(const QString& prefix) const
    {
        for (std::size_t i = 0; i < titles.size(); ++i)
            if (qm::comparePrefix(prefix, titles[i]) == 0)
                return int(i) + 1;
        return 0;
    }

    std::vector<QString> titles;
    std::unique_ptr<TitleSet> set;
};

TEST_F(FindPrefixTest, FindsTheFirstMatchingRowFromAnyStartingRow)
{
    std::vector<QString> prefixes = {QString(),
                                     QStringLiteral("\""),
                                     QStringLiteral("1"),
                                     QStringLiteral("19"),
                                     QStringLiteral("a"),
                                     QStringLiteral("aARD"),
                                     QStringLiteral("the"),
                                     QStringLiteral("THE 0199"),
                                     QStringLiteral("z")};
    for (int i = 0; i < kRows; i += 97)
        prefixes.push_back(titles[std::size_t(i)].left(1 + i % 5));
    prefixes.push_back(titles.back());
    for (const long start : {0L, 1L, 999L, 1000L, 1001L, 5000L, long(kRows) - 1}) {
        for (const QString& prefix : prefixes) {
            SCOPED_TRACE(testing::Message()
                         << "start " << start << " prefix \"" << prefix.toStdString() << '"');
            set->SetAbsolutePosition(start);
            const int expected = firstMatch(prefix);
            ASSERT_GT(expected, 0);
            EXPECT_EQ(set->FindPrefix(prefix), expected);
            EXPECT_EQ(set->GetAbsolutePosition() + 1, expected); // left on the row found
            EXPECT_EQ(set->GetCachedCount(), kRows);
        }
    }
}

TEST_F(DbTest, FindPrefixStepsBackToTheFirstRow)
{
    // Every key starts with the same letter, so the search steps back 1000 rows at a time from
    // the far end; the steps must reach row 0 itself.
    build([](qm::ContentDatabaseWriter& w) {
        for (int i = 0; i < 3500; ++i) {
            qm::VozeDuvizadDataRow row;
            row.title = QStringLiteral("T%1").arg(i, 4, 10, QLatin1Char('0'));
            w.Add(row);
        }
    });
    TitleSet set(&db);
    set.OpenSet();
    for (const long start : {3499L, 2500L, 1001L, 1000L, 999L, 1L}) {
        set.SetAbsolutePosition(start);
        EXPECT_EQ(set.FindPrefix(QStringLiteral("t0000")), 1) << start;
        set.SetAbsolutePosition(start);
        EXPECT_EQ(set.FindPrefix(QStringLiteral("T0001")), 2) << start;
    }
}

TEST_F(FindPrefixTest, PrefixMatchingNoRowGivesTheNearestRow)
{
    struct Case {
        QString prefix;
        int low, high; // the 1-based rows that may be returned
    };
    const auto between = [this](const QString& p) {
        const auto it = std::lower_bound(
            titles.begin(), titles.end(), p,
            [](const QString& a, const QString& b) { return qm::compareNoCase(a, b) < 0; });
        const int next = int(it - titles.begin()); // 0-based first key after p
        return Case{p, std::max(next, 1), std::min(next + 1, kRows)};
    };
    const std::vector<Case> cases = {
        {QStringLiteral("!"), 1, 1},           // before every key
        {QStringLiteral("~~~"), kRows, kRows}, // after every key
        {QString(QChar(0xE9)), kRows, kRows},  // beyond Z
        between(QStringLiteral("The 0100x")),  // between two keys
        between(QStringLiteral("Mzzzzzzzzzzzzzz")),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix.toStdString());
        ASSERT_EQ(firstMatch(c.prefix), 0);
        for (const long start : {0L, 4000L, long(kRows) - 1}) {
            set->SetAbsolutePosition(start);
            const int found = set->FindPrefix(c.prefix);
            EXPECT_GE(found, c.low) << start;
            EXPECT_LE(found, c.high) << start;
        }
    }
}

TEST_F(DbTest, FindPrefixOnSmallAndEmptySets)
{
    build([](qm::ContentDatabaseWriter& w) {
        for (const char* title : {"apple", "Apricot", "banana"}) {
            qm::VozeDuvizadDataRow row;
            row.title = QString::fromLatin1(title);
            w.Add(row);
        }
    });
    TitleSet set(&db);
    set.OpenSet();
    set.MoveLast();
    EXPECT_EQ(set.FindPrefix(QString()), 1);
    EXPECT_EQ(set.FindPrefix(QStringLiteral("AP")), 1);
    EXPECT_EQ(set.FindPrefix(QStringLiteral("apr")), 2);
    EXPECT_EQ(set.FindPrefix(QStringLiteral("B")), 3);
    EXPECT_EQ(set.FindPrefix(QStringLiteral("c")), 3);

    set.SetFilter(QStringLiteral("[Title] = 'none'"));
    set.Requery();
    EXPECT_EQ(set.FindPrefix(QStringLiteral("a")), 0);
    EXPECT_EQ(set.GetCachedCount(), 0);
}
