// Outside input that reaches a query: SQL metacharacters in every field of an update file, and
// very long queries and words in every engine a reader types into. Each is taken literally or
// refused with a report; none crashes or reads past its data. (Download names with paths and
// addresses of other schemes are refused in tests/online and tests/data.)

#include "builder/DictionaryWriter.h"
#include "builder/KeywordIndexWriter.h"
#include "builder/SampleDictionary.h"
#include "builder/SubjectIndexWriter.h"
#include "builder/database/ContentDatabaseWriter.h"
#include "data/db/SqlStatement.h"
#include "data/db/XDatabase.h"
#include "data/import/VozeDuvizadImporter.h"
#include "dictionary/DictionarySearchEngine.h"
#include "search/KeywordEngine.h"
#include "search/SearchMessages.h"
#include "search/subject/SubjectIndex.h"
#include "support/TestData.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Reports : public qm::SearchMessageSink {
public:
    Reports() { previous_ = qm::setSearchMessageSink(this); }
    ~Reports() override { qm::setSearchMessageSink(previous_); }
    void show(const QString& text) override { texts << text; }
    QStringList texts;

private:
    qm::SearchMessageSink* previous_ = nullptr;
};

// Texts that break a query built by pasting values into SQL.
const char* const kSqlTexts[] = {
    "x'); DROP TABLE [Flag File];--", "a\"b", "50% off_", "[Flag File]", "a;b", "'", "\\'",
};

QStringList column(CXDatabase& db, const char* sql)
{
    qm::SqlStatement query(db.Handle(), QString::fromLatin1(sql));
    QStringList values;
    while (query.step())
        values << query.value(0).toString();
    return values;
}

TEST(OutsideInput, SqlMetacharactersInEveryUpdateFieldAreStoredAsText)
{
    QTemporaryDir dir;
    {
        qm::ContentDatabaseWriter writer(dir.filePath(QLatin1String(qm::kDatabaseFileName)));
        writer.Add(qm::VozeDuvizadStatsRow{QStringLiteral("All"), 100, {10, 20, 0, 0, 0, 0, 0, 0}});
        writer.Finish();
    }
    CQMDatabase db;
    ASSERT_TRUE(db.OpenDatabase(dir.path()));
    int n = 0;
    for (const char* bad : kSqlTexts) {
        const QByteArray text(bad);
        const QByteArray rit = "ws" + QByteArray::number(100000 + n++);
        // Every field but the kind (which picks the tables) carries the text.
        const QByteArray line = "+|" + rit + "|" + text + "|http://x/" + text + "|" + text +
                                "|WS|" + text + "|" + text + "|" + text + ";k|" + text + "\n";
        const QString path =
            dir.filePath(QStringLiteral("flg%1.inc").arg(n, 5, 10, QLatin1Char('0')));
        qmtest::writeFile(path, line);
        CVozeDuvizadImporter importer(&db);
        ASSERT_TRUE(importer.Import(path)) << bad << ": " << importer.GetError().toStdString();
        qm::SqlStatement row(db.Handle(),
                             QStringLiteral("SELECT [Title] FROM [Flag File] WHERE [RIT] = ?1"));
        row.bind(1, QString::fromLatin1(rit));
        ASSERT_TRUE(row.step()) << bad;
        EXPECT_EQ(row.value(0).toString(), QString::fromLatin1(text));
    }
    EXPECT_EQ(column(db, "SELECT count(*) FROM [Flag File]"), QStringList{QString::number(n)});
    const QStringList keywords = column(db, "SELECT [Keyword] FROM [Flag File Keyword]");
    EXPECT_TRUE(keywords.contains(QStringLiteral("50% off_"))) << keywords.join(u'|').toStdString();
    EXPECT_TRUE(keywords.contains(QStringLiteral("[Flag File]")))
        << keywords.join(u'|').toStdString();
    // A delete line with the text removes nothing else.
    const QString path = dir.filePath(QStringLiteral("flg99999.inc"));
    qmtest::writeFile(path, QByteArray("-|' OR '1'='1\n"));
    CVozeDuvizadImporter importer(&db);
    EXPECT_TRUE(importer.Import(path));
    EXPECT_EQ(column(db, "SELECT count(*) FROM [Flag File]"), QStringList{QString::number(n)});
}

// Queries longer than any reader types, made of many words or of one word.
std::vector<std::string> longQueries()
{
    std::string words;
    for (int i = 0; i < 20000; ++i)
        words += i % 2 ? "RIVER " : "and ";
    return {words, std::string(100000, 'R'), std::string(5000, '*'), "\"" + words,
            std::string(3000, '(') + "RIVER"};
}

TEST(OutsideInput, LongQueriesAreCutOrRefusedInTheKeywordEngine)
{
    QTemporaryDir dir;
    qm::KeywordIndexWriter writer;
    writer.setStopWords({"AND", "THE"});
    writer.addSectionText(1, 1, "The river runs to the sea\nA long river");
    writer.addSectionText(2, 1, "Rivers and seas");
    writer.write(dir.path(), dir.path(), dir.path());
    Reports reports;
    qm::VmStore store(qm::VmStore::Config{dir.path(), qm::VmStore::kDefaultHeapLimit});
    qm::KeywordEngine engine(store);
    ASSERT_TRUE(engine.open({dir.path(), dir.path(), dir.path()}));
    // The text is cut to what the parser takes: the cut word then matches nothing; an unclosed
    // quotation mark or parenthesis is reported.
    for (const std::string& query : longQueries()) {
        const qm::KwResult* result = engine.search(query);
        if (result) {
            EXPECT_LE(result->count, 2u); // RIVER's two occurrences at most
        }
        EXPECT_FALSE(engine.lookup(query.substr(0, 70000)));
    }
    EXPECT_EQ(reports.texts, (QStringList{QStringLiteral("Missing quotation mark"),
                                          QStringLiteral("Missing right parenthesis")}));
    // The engine still answers a normal query afterwards.
    const qm::KwResult* river = engine.search("river");
    ASSERT_NE(river, nullptr);
    EXPECT_EQ(river->count, 2u);
}

TEST(OutsideInput, LongQueriesAreCutInTheSubjectIndex)
{
    QTemporaryDir dir;
    qm::SubjectIndexWriter writer;
    qm::SubjectHeadingDraft river;
    river.displayTitle = "River";
    river.entries.push_back({101, 0, 0, "Nile"});
    writer.add(river);
    writer.write(dir.path(), dir.path());
    Reports reports;
    qm::SubjectIndex index;
    ASSERT_TRUE(index.open({dir.path(), dir.path()}));
    for (const std::string& query : longQueries()) {
        index.query(query);
        EXPECT_LE(index.count(), 100);
    }
    index.query("river");
    EXPECT_EQ(index.count(), 1);
}

class DictionaryFolder : public qm::DataFolderLocator {
public:
    explicit DictionaryFolder(QString folder)
        : folder_(std::move(folder) + QLatin1Char('/'))
    {
    }
    std::optional<QString> LocateDataPath(DataDirType, int, bool) override { return folder_; }

private:
    QString folder_;
};

TEST(OutsideInput, LongWordsFindTheNearestEntryInTheDictionary)
{
    QTemporaryDir dir;
    qm::builder::writeDictionaryFiles(
        qm::builder::buildDictionaryFiles(qm::builder::builtInDictionary()), dir.path());
    DictionaryFolder folder(dir.path());
    CDictionarySearchEngine engine({&folder, {}, nullptr});
    for (const std::string& word : longQueries()) {
        EXPECT_TRUE(engine.LookUp(word).has_value()) << word.substr(0, 20);
        ASSERT_FALSE(engine.LastAttempts().empty());
        for (const std::string& attempt : engine.LastAttempts())
            EXPECT_LE(attempt.size(), 59u);
    }
}

} // namespace
