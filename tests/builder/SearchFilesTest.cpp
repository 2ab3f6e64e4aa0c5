#include "builder/SearchFiles.h"

#include "search/RomLinkFile.h"
#include "search/TitleLinkFile.h"
#include "search/subject/SubjectIndex.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qm::builder;
using qm::content::Encyclopedia;

// A corpus larger than the reader's search files can name keeps the articles they have room
// for, in number order, and says so: the RIN link table holds at most 40,000 records beside
// the range records, and title numbers end at 65,534.
TEST(SearchFiles, ACorpusBeyondTheReadersLimitsKeepsTheArticlesThatFit)
{
    const struct {
        int articles;
        std::string title; // a 9-byte title takes one 16-byte slot, a 10-byte one two
        int kept;
    } cases[] = {
        {40000, "Article 1", 40000 - 5},
        {33000, "Article 12", 0xFFFE / 2},
    };
    for (const auto& c : cases) {
        Encyclopedia book;
        for (int n = 1; n <= c.articles; ++n) {
            qm::content::Article& a = book.articles[std::uint32_t(1000 + n)];
            a.number = std::uint32_t(1000 + n);
            a.title = c.title;
            a.category = "GEO";
        }
        QTemporaryDir dir;
        const QStringList report = writeSearchFiles(book, dir.path());
        EXPECT_TRUE(report.contains(QStringLiteral("the search files hold the first %1 of %2 "
                                                   "articles")
                                        .arg(c.kept)
                                        .arg(c.articles)))
            << report.join('\n').toStdString();

        QFile romLinks(dir.path() + "/" + qm::kRomLinkFile);
        ASSERT_TRUE(romLinks.open(QIODevice::ReadOnly));
        const QByteArray text = romLinks.readAll();
        const auto records = qm::parseRomLinks({text.constData(), std::size_t(text.size())});
        EXPECT_EQ(records.size(), std::size_t(c.kept) + 5) << c.articles;
        EXPECT_EQ(records.back().rin, 4'020'019u); // the range records are all there

        qm::TitleLinkFile titles;
        ASSERT_TRUE(titles.open(dir.path() + "/" + qm::kTitleLinkFile));
        const std::uint32_t slotCount = c.title.size() > 9 ? 2 : 1;
        const auto last = titles.read(std::uint16_t(1 + (c.kept - 1) * slotCount));
        ASSERT_TRUE(last);
        EXPECT_EQ(last->link, std::uint32_t(1000 + c.kept)); // the last article kept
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
