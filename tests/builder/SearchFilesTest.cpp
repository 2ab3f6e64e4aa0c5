#include "builder/SearchFiles.h"

#include "builder/KeywordIndexWriter.h"
#include "search/RomLinkFile.h"
#include "search/TitleLinkFile.h"
#include "search/subject/SubjectIndex.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qm::builder;
using qm::content::Encyclopedia;

// A corpus larger than the search files can name is refused, the limit named, never cut
// short: the RIN link table holds at most 40,000 records beside the range records, and title
// numbers end at 65,534. The room counts the articles that fit, in number order.
TEST(SearchFiles, ACorpusBeyondTheFormatsLimitsIsRefusedWithTheLimitNamed)
{
    const struct {
        int articles;
        std::string title; // a 9-byte title takes one 16-byte slot, a 10-byte one two
        std::size_t fit;
        const char* limit;
    } cases[] = {
        {39995, "Article 1", 39995, nullptr},
        {39996, "Article 1", 39995, "ROM_LINK.DAT holds at most 40,000 records"},
        {33000, "Article 12", 0xFFFE / 2, "TITLELNK.DAT names at most 65,534 slots"},
    };
    for (const auto& c : cases) {
        Encyclopedia book;
        for (int n = 1; n <= c.articles; ++n) {
            qm::content::Article& a = book.articles[std::uint32_t(1000 + n)];
            a.number = std::uint32_t(1000 + n);
            a.title = c.title;
            a.category = "GEO";
        }
        EXPECT_EQ(searchFileRoom(book).articles, c.fit) << c.articles;
        QTemporaryDir dir;
        if (!c.limit) {
            EXPECT_NO_THROW(writeSearchFiles(book, dir.path()));
            QFile romLinks(dir.path() + "/" + qm::kRomLinkFile);
            ASSERT_TRUE(romLinks.open(QIODevice::ReadOnly));
            const QByteArray text = romLinks.readAll();
            const auto records = qm::parseRomLinks({text.constData(), std::size_t(text.size())});
            EXPECT_EQ(records.size(), qm::kMaxRomRecords);
            continue;
        }
        try {
            writeSearchFiles(book, dir.path());
            ADD_FAILURE() << c.articles << " articles were written";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.limit), std::string::npos) << message;
            EXPECT_NE(message.find("room for the first " + std::to_string(c.fit) + " of its " +
                                   std::to_string(c.articles) + " articles"),
                      std::string::npos)
                << message;
        }
        EXPECT_FALSE(QFile::exists(dir.path() + "/" + qm::kRomLinkFile));
    }
}

// Occurrences beyond the writer's memory budget wait in sorted runs on disk; the files come out
// the same byte for byte.
TEST(SearchFiles, TheKeywordIndexFromRunsOnDiskIsTheSameAsFromMemory)
{
    const auto build = [](std::size_t memoryRecords, const QString& folder) {
        qm::KeywordIndexWriter writer(memoryRecords);
        writer.setStopWords({"the"});
        for (std::uint16_t article = 40; article >= 1; --article) {
            std::string text;
            for (int w = 0; w < 30; ++w)
                text +=
                    "w" + std::to_string((article * 7 + w * w) % 23) + (w % 9 == 8 ? ". " : " ");
            writer.addSectionText(article, article % 3, text);
        }
        writer.write(folder, folder, folder);
    };
    QTemporaryDir memory;
    QTemporaryDir runs;
    build(qm::OccurrenceRuns::kDefaultBudget, memory.path());
    build(17, runs.path());
    for (const char* name : {qm::kKwIndexFile, qm::kKwReverseIndexFile, qm::kKwListFile,
                             qm::kKwReverseListFile, qm::kKwOccurrenceFile}) {
        QFile a(memory.path() + "/" + name);
        QFile b(runs.path() + "/" + name);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = a.readAll();
        EXPECT_GT(bytes.size(), 0) << name;
        EXPECT_EQ(bytes, b.readAll()) << name;
    }
}

// A topic lists its articles under a heading of its own text, merged with the title or section
// heading of the same text, each article once.
TEST(SearchFiles, TopicsJoinTheHeadingsOfTheirText)
{
    Encyclopedia book;
    auto article = [&](std::uint32_t number, std::string title, std::string section,
                       std::vector<std::string> topics) {
        qm::content::Article& a = book.articles[number];
        a.number = number;
        a.title = std::move(title);
        a.category = "PHY";
        a.sections.push_back({std::move(section), 0, {}, {}});
        a.topics = std::move(topics);
    };
    article(1, "Planet", "Overview", {});
    article(2, "Mars", "Moons", {"planet", "Mars", "planets"});
    article(3, "Venus", "Planet", {"PLANET", "Planet"});
    QTemporaryDir dir;
    writeSearchFiles(book, dir.path());

    qm::SubjectIndex index;
    ASSERT_TRUE(index.open({dir.path(), dir.path()}));
    auto entries = [&](const char* query, const char* heading) {
        index.query(query);
        std::vector<std::int32_t> rins;
        for (int i = 0; i < index.count(); ++i) {
            const auto& r = index.result(i);
            if (r.fields.heading != heading)
                continue;
            for (const auto& e :
                 qm::siReadEntries(*r.record, r.fields.entriesOffset, r.fields.count))
                rins.push_back(e.rinKey);
        }
        return rins;
    };
    EXPECT_EQ(entries("planet", "PLANET"), (std::vector<std::int32_t>{1, 3, 2}));
    EXPECT_EQ(entries("planets", "PLANETS"), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(entries("mars", "MARS"), (std::vector<std::int32_t>{2}));
}
