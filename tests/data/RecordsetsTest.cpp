// The recordset classes of the content tables: columns, default queries, filters, parameters.

#include "DbFixture.h"
#include "data/db/DatabaseError.h"
#include "data/db/FlagSet.h"
#include "data/db/RecordsetRegistry.h"
#include "data/db/SqlStatement.h"
#include "data/db/TableSets.h"
#include "data/db/VozeDuvizadSets.h"

#include <set>

namespace {

// Makes an item row with the fields the tests vary; the category is GEO throughout.
qm::FlagFileRow flag(const char* rit, const char* type, const char* title)
{
    qm::FlagFileRow row;
    row.rit = QString::fromLatin1(rit);
    row.type = QString::fromLatin1(type);
    row.title = QString::fromLatin1(title);
    row.category = QStringLiteral("GEO");
    return row;
}

// Returns the RITs found by a keyword search. BuildKeywordQuery has to come before OpenSet, which
// runs the query it has built.
std::set<QString> keywordHits(CXDatabase* db, const QString& words)
{
    CFlagSet set(db);
    set.BuildKeywordQuery(words);
    set.OpenSet(QString(), true);
    std::set<QString> result;
    for (; !set.IsEOF(); set.MoveNext())
        result.insert(set.m_RIT);
    // The std::set hides repeats, but the record count doesn't. If ws4 came back twice for "cat |
    // dog", once for each word, the two sizes would differ.
    EXPECT_EQ(result.size(), std::size_t(set.GetRecordCount())) << "each item once";
    return result;
}

} // namespace

TEST(FlagSetCategory, BitOfEachCode)
{
    // The codes take the bits from 0 upwards in this order, so SOC, the eighth, is 1 << 7 = 0x80.
    // Small letters count too. The whole code must match: "GEOG" gives 0 although it begins with
    // GEO.
    const std::vector<std::pair<const char*, std::uint32_t>> cases = {
        {"GEO", 0x1},  {"HIS", 0x2},  {"HUM", 0x4},  {"IND", 0x8}, {"LIF", 0x10}, {"PHY", 0x20},
        {"REC", 0x40}, {"SOC", 0x80}, {"soc", 0x80}, {"", 0},      {"XYZ", 0},    {"GEOG", 0}};
    for (const auto& [code, bit] : cases)
        EXPECT_EQ(CategoryBitOf(QString::fromLatin1(code)), bit) << code;
}

// Seven items whose keywords overlap so that each operator changes the result. ws6 mixes capitals
// and small letters, and ws5 and ws7 have quotes in their words.
class KeywordQueryTest : public DbTest {
protected:
    void SetUp() override
    {
        build([](qm::ContentDatabaseWriter& w) {
            const std::vector<std::pair<const char*, std::vector<const char*>>> items = {
                {"ws1", {"cat", "fish"}},   {"ws2", {"dog", "fish", "bird"}},
                {"ws3", {"dog", "fish"}},   {"ws4", {"cat", "dog"}},
                {"ws5", {"o'neil", "a&b"}}, {"ws6", {"Cat", "dog", "FISH"}},
                {"ws7", {"x\" OR 1=1 --"}},
            };
            for (const auto& [rit, words] : items) {
                w.Add(flag(rit, "WS", rit));
                for (const char* word : words)
                    w.Add(qm::FlagKeywordRow{QString::fromLatin1(rit), QString::fromLatin1(word)});
            }
        });
    }
};

TEST_F(KeywordQueryTest, OperatorsCombineTerms)
{
    using S = std::set<QString>;
    const auto s = [](std::initializer_list<const char*> l) {
        S r;
        for (const char* x : l)
            r.insert(QString::fromLatin1(x));
        return r;
    };
    // A search without words sets no condition and returns all the items; blanks alone count as no
    // words.
    EXPECT_EQ(keywordHits(&db, QString()), s({"ws1", "ws2", "ws3", "ws4", "ws5", "ws6", "ws7"}));
    EXPECT_EQ(keywordHits(&db, QStringLiteral("   ")), keywordHits(&db, QString()));
    // ws6 has the word as "Cat", so case makes no difference.
    EXPECT_EQ(keywordHits(&db, QStringLiteral("cat")), s({"ws1", "ws4", "ws6"}));
    EXPECT_EQ(keywordHits(&db, QStringLiteral("cat | dog")),
              s({"ws1", "ws2", "ws3", "ws4", "ws6"}));
    // Terms are applied from left to right without precedence. "cat | dog" gives ws1, ws2, ws3,
    // ws4 and ws6; "& fish" drops ws4; "! bird" drops ws2. If "&" bound tighter than "|", ws4
    // would stay in through "cat".
    EXPECT_EQ(keywordHits(&db, QStringLiteral("cat | dog & fish ! bird")),
              s({"ws1", "ws3", "ws6"}));
    // Operators need no blanks around them. Of the dog items ws2, ws3, ws4 and ws6, only ws4 lacks
    // "fish".
    EXPECT_EQ(keywordHits(&db, QStringLiteral("dog!fish")), s({"ws4"}));
    EXPECT_EQ(keywordHits(&db, QStringLiteral("  fish &cat ")), s({"ws1", "ws6"}));
}

TEST_F(KeywordQueryTest, QuotesInTermsAreMatchedLiterally)
{
    using S = std::set<QString>;
    EXPECT_EQ(keywordHits(&db, QStringLiteral("o'neil")), S{QStringLiteral("ws5")});
    // The whole text is one keyword, stored with ws7. If its quote ended the string in the SQL,
    // the condition after it would be true for each row and the search would return all seven
    // items.
    EXPECT_EQ(keywordHits(&db, QStringLiteral("x\" OR 1=1 --")), S{QStringLiteral("ws7")});
    // No item has this keyword, so the result must be empty; again a quote taken as SQL would
    // bring in other items.
    EXPECT_EQ(keywordHits(&db, QStringLiteral("' OR ''='")), S{});
}

TEST_F(DbTest, FlagExtrasForAnMtlNumber)
{
    build([](qm::ContentDatabaseWriter& w) {
        w.Add(flag("ws1", "WS", "One"));
        w.Add(flag("ws2", "WS", "Two"));
        w.Add(flag("ws2", "WS", "Two")); // a duplicate item row gives one result row
        // The last number holds an apostrophe and an "&", neither of which may be read as SQL or
        // as a search operator.
        for (const auto& [mtl, rit] : std::vector<std::pair<const char*, const char*>>{
                 {"101", "ws1"}, {"101", "ws2"}, {"102", "ws2"}, {"1'0&3", "ws1"}})
            w.Add(qm::FlagMtlRow{QString::fromLatin1(mtl), QString::fromLatin1(rit)});
    });
    CFlagExtrasSet set(&db);
    ASSERT_TRUE(set.OpenForMtl(QStringLiteral("101")));
    EXPECT_EQ(set.GetRecordCount(), 2);
    EXPECT_EQ(set.m_Mtl, QStringLiteral("101"));
    // The same set is opened again for another number; its rows replace those of the first.
    ASSERT_TRUE(set.OpenForMtl(QStringLiteral("1'0&3")));
    ASSERT_EQ(set.GetRecordCount(), 1);
    EXPECT_EQ(set.m_RIT, QStringLiteral("ws1"));
    EXPECT_EQ(set.m_Title, QStringLiteral("One"));
    // No rows is still a success. The return value false is kept for a database error, which the
    // next test brings about.
    ASSERT_TRUE(set.OpenForMtl(QStringLiteral("999")));
    EXPECT_EQ(set.GetRecordCount(), 0);
}

TEST_F(DbTest, FlagExtrasReportsADatabaseErrorAsFalse)
{
    build([](qm::ContentDatabaseWriter&) {});
    qm::execSql(db.Handle(), QStringLiteral("DROP TABLE [Flag File MTL]"));
    CFlagExtrasSet set(&db);
    // The error doesn't leave the method as an exception: the caller gets false and the user one
    // report.
    EXPECT_FALSE(set.OpenForMtl(QStringLiteral("101")));
    EXPECT_EQ(reports.size(), 1);
}

TEST(VozeDuvizadRandomSet, FilterAndParametersByCategoryAndContent)
{
    struct Case {
        int category, content;
        const char* filter;
        int params;
    };
    // Category 0 and content 0 set no condition. Category and content also choose the number
    // column, so the band counts within the chosen group: both together use RandomCategoryContent.
    // Content 11 stands for the media contents, written out as a list without a parameter. That is
    // why 8/11 has three parameters, the category and the two ends of the band, and 1/12 has four.
    const Case cases[] = {
        {0, 0, "[Random] Between :Bottom And :Top", 2},
        {0, 11,
         "[Content] In ('Animt','Map','PicSnd','Pict','Simul','Video','VirRel') And [RandomMedia] "
         "Between :Bottom And :Top",
         2},
        {0, 3, "[Content] = :ContentParam And [RandomContent] Between :Bottom And :Top", 3},
        {2, 0, "[Category] = :CategoryParam And [RandomCategory] Between :Bottom And :Top", 3},
        {8, 11,
         "[Category] = :CategoryParam And [Content] In "
         "('Animt','Map','PicSnd','Pict','Simul','Video','VirRel') And [RandomCategoryMedia] "
         "Between :Bottom And :Top",
         3},
        {1, 12,
         "[Category] = :CategoryParam And [Content] = :ContentParam And [RandomCategoryContent] "
         "Between :Bottom And :Top",
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << "/" << c.content);
        // No database is needed, because the filter and the parameters are built without opening
        // the set.
        CVozeDuvizadRandomSet set(nullptr);
        set.SetCategory(c.category);
        set.SetContent(c.content);
        EXPECT_EQ(set.GetFilter(), QString::fromLatin1(c.filter));
        EXPECT_EQ(set.GetParamCount(), c.params);
    }
}

TEST(VozeDuvizadRandomSet, SameChoiceKeepsFilterAndResetsTheBand)
{
    CVozeDuvizadRandomSet set(nullptr);
    set.SetCategory(3);
    set.SetRange(5, 9);
    const QString filter = set.GetFilter();
    // Choosing the category that is already set still drops the band 5 to 9 and puts -1 at both
    // ends. SetRange therefore has to follow SetCategory.
    set.SetCategory(3);
    EXPECT_EQ(set.GetFilter(), filter);
    EXPECT_EQ(set.GetParamCount(), 3);
    EXPECT_EQ(set.GetParam(QStringLiteral("Bottom")).toInt(), -1);
    EXPECT_EQ(set.GetParam(QStringLiteral("Top")).toInt(), -1);
    EXPECT_EQ(set.GetParam(QStringLiteral("CategoryParam")).toString(), QStringLiteral("HUM"));
}

TEST_F(DbTest, VozeDuvizadRandomSetPicksTheBand)
{
    build([](qm::ContentDatabaseWriter& w) {
        // Even rows are GEO and odd ones HIS, and the first five are media. i / 2 numbers each
        // category from 0 to 4: rows 1, 3, 5, 7 and 9 get 0, 1, 2, 3 and 4. The media columns hold
        // -1 for the rows outside that group.
        for (int i = 0; i < 10; ++i) {
            qm::VozeDuvizadDataRow row;
            row.title = QStringLiteral("T%1").arg(i);
            row.rinCode = QString::number(1000 + i);
            row.category = i % 2 ? QStringLiteral("HIS") : QStringLiteral("GEO");
            row.content = i < 5 ? QStringLiteral("Pict") : QStringLiteral("Artcl");
            row.random = i;
            row.randomCategory = std::int16_t(i / 2);
            row.randomMedia = i < 5 ? std::int16_t(i) : -1;
            row.randomCategoryMedia = i < 5 ? std::int16_t(i / 2) : -1;
            w.Add(row);
        }
    });
    CVozeDuvizadRandomSet set(&db);
    // Both ends belong to the band: 3, 4 and 5 make three rows.
    set.SetRange(3, 5);
    set.OpenSet(QString(), true);
    EXPECT_EQ(set.GetRecordCount(), 3);

    set.SetCategory(2); // HIS: rows 1, 3, 5, 7, 9 with numbers 0 to 4
    set.SetContent(11); // media: rows 1 and 3
    // The range is set last because a new category resets it. Requery then runs the changed filter
    // with the new parameters on the open set.
    set.SetRange(0, 1);
    set.Requery();
    std::set<QString> titles;
    for (; !set.IsEOF(); set.MoveNext())
        titles.insert(set.m_Title);
    EXPECT_EQ(titles, (std::set<QString>{QStringLiteral("T1"), QStringLiteral("T3")}));
}

TEST_F(DbTest, VozeDuvizadStatsByContent)
{
    build([](qm::ContentDatabaseWriter& w) {
        w.Add(qm::VozeDuvizadStatsRow{QStringLiteral("All"), 900, {1, 2, 3, 4, 5, 6, 7, 8}});
        w.Add(qm::VozeDuvizadStatsRow{
            QStringLiteral("Media"), 300, {10, 20, 30, 40, 50, 60, 70, 80}});
    });
    CVozeDuvizadStatsSet set(&db);
    set.OpenSet(QString(), true);
    EXPECT_EQ(set.m_Content, QStringLiteral("All"));
    // Index 0 is the total and 1 to 8 are the categories; any other index gives 0 and reads no
    // column.
    EXPECT_EQ(set.GetCategoryCount(0), 900);
    EXPECT_EQ(set.GetCategoryCount(1), 1);
    EXPECT_EQ(set.GetCategoryCount(8), 8);
    EXPECT_EQ(set.GetCategoryCount(9), 0);
    EXPECT_EQ(set.GetCategoryCount(-1), 0);

    set.SetContent(11);
    EXPECT_EQ(set.GetContent(), 11);
    // SetContent only notes the choice; the counts change once Requery has read the other row.
    set.Requery();
    EXPECT_EQ(set.GetCategoryCount(0), 300);
    EXPECT_EQ(set.GetCategoryCount(5), 50);
    // An unknown number leaves the choice at 11 and doesn't fall back to "All".
    set.SetContent(99); // ignored
    EXPECT_EQ(set.GetContent(), 11);
}

TEST_F(DbTest, SmallTablesReadTheirColumns)
{
    build([](qm::ContentDatabaseWriter& w) {
        w.Add(qm::FirstLineRow{QStringLiteral("1012345"), QStringLiteral("The first line")});
        w.Add(qm::DuvErazuziRow{QStringLiteral("1969")});
        w.Add(flag("oc000001", "OC", "Moon landing"));
        w.Add(flag("ws000001", "WS", "A web site"));
        w.Add(qm::SystemRow{QStringLiteral("flg00012.inc")});
        w.Add(
            qm::TimelineRow{4060001, QStringLiteral("Flight"), 12345, QStringLiteral("Aircraft")});
        w.Add(qm::TableDataRow{QStringLiteral("k"), QStringLiteral("s"), 7});
        w.Add(qm::FlagKeywordRow{QStringLiteral("ws000001"), QStringLiteral("moon")});
        w.Add(qm::FlagMtlRow{QStringLiteral("101"), QStringLiteral("ws000001")});
    });
    FirstLineSet first(&db);
    first.OpenSet();
    EXPECT_EQ(first.m_RinCode, QStringLiteral("1012345"));
    EXPECT_EQ(first.m_FirstLine, QStringLiteral("The first line"));

    COurCenturyListSet list(&db);
    list.OpenSet();
    EXPECT_EQ(list.m_Item, QStringLiteral("1969"));

    COurCenturyTopicSet topics(&db);
    topics.OpenSet(QString(), true);
    // The set reads only items of type OC, so the web site added beside the Moon landing is left
    // out.
    ASSERT_EQ(topics.GetRecordCount(), 1);
    EXPECT_EQ(topics.m_Title, QStringLiteral("Moon landing"));

    CSystemSet system(&db);
    system.OpenSet();
    EXPECT_EQ(system.m_LastFlagIncrement, QStringLiteral("flg00012.inc"));

    CTimelinesSet timelines(&db);
    timelines.OpenSet();
    EXPECT_EQ(timelines.m_RIN, 4060001);
    EXPECT_EQ(timelines.m_Title, QStringLiteral("Flight"));
    EXPECT_EQ(timelines.m_ArticleRIN, 12345);
    EXPECT_EQ(timelines.m_ArticleTitle, QStringLiteral("Aircraft"));

    CQMAppRecords app(&db);
    app.SetFilter(QStringLiteral("[Key Value] = :Key"));
    // The key is stored as "k" and still found with "K", so the comparison ignores case.
    app.SetParam(QStringLiteral("Key"), QStringLiteral("K"));
    app.OpenSet();
    EXPECT_EQ(app.m_StringKey, QStringLiteral("s"));
    EXPECT_EQ(app.m_NumberKey, 7);

    CKeywordSet keywords(&db);
    keywords.OpenSet();
    EXPECT_EQ(keywords.m_Keyword, QStringLiteral("moon"));
    CMtlSet mtl(&db);
    mtl.OpenSet();
    EXPECT_EQ(mtl.m_MtlNumber, QStringLiteral("101"));
    EXPECT_EQ(mtl.m_RIT, QStringLiteral("ws000001"));
}

TEST_F(DbTest, EveryRegisteredClassOpensOnTheSchema)
{
    build([](qm::ContentDatabaseWriter&) {});
    // Goes by the registry's list, so a newly registered class is checked against the schema
    // without a change here.
    for (const QString& name : qm::recordsetClassNames()) {
        SCOPED_TRACE(name.toStdString());
        auto set = qm::CreateRecordset(name, &db);
        ASSERT_TRUE(set);
        // This set can't be opened on its own: its query needs an MTL number first. Any number
        // will do, as the tables are empty.
        if (auto* extras = dynamic_cast<CFlagExtrasSet*>(set.get()))
            extras->SelectMtl(QStringLiteral("1"));
        EXPECT_NO_THROW(set->OpenSet());
        EXPECT_GT(set->GetFieldCount(), 0);
    }
    // An unknown name gives an empty pointer, without an exception or a report.
    EXPECT_FALSE(qm::CreateRecordset(QStringLiteral("CNoSuchSet"), &db));
    EXPECT_TRUE(reports.isEmpty());
}
