#include "builder/ContentReader.h"
#include "builder/DiscBuilder.h"
#include "builder/DiscChecker.h"
#include "builder/ScaleCorpus.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace qm::builder;
using qm::content::ContentReader;
using qm::content::Encyclopedia;

namespace {

Encyclopedia corpus(int articles, const QString& words = {})
{
    Encyclopedia book;
    ScaleOptions options;
    options.articles = articles;
    options.wordList = words;
    addScaleCorpus(book, options);
    return book;
}

std::string fingerprint(const Encyclopedia& book)
{
    std::string all;
    for (const auto& [n, a] : book.articles) {
        all += a.title + a.category;
        for (const auto& s : a.sections)
            for (const auto& p : s.paragraphs)
                all += p.body.text + std::to_string(p.body.links.size());
    }
    for (const auto& [code, p] : book.pictures)
        all += code + p.title;
    return all;
}

} // namespace

TEST(ScaleCorpus, SameCountSameCorpusAndItHoldsTogether)
{
    const Encyclopedia book = corpus(300, QStringLiteral("/no/such/word/list"));
    EXPECT_EQ(book.articles.size(), 300u);
    EXPECT_EQ(book.articles.begin()->first, kFirstSyntheticArticle);
    EXPECT_FALSE(book.pictures.empty());
    const auto problems = ContentReader::check(book);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(fingerprint(book), fingerprint(corpus(300, QStringLiteral("/no/such/word/list"))));
    EXPECT_NE(fingerprint(book), fingerprint(corpus(301, QStringLiteral("/no/such/word/list"))));

    EXPECT_TRUE(corpus(0).articles.empty());
    EXPECT_THROW(corpus(-1), std::invalid_argument);
    EXPECT_THROW(corpus(kMaxSyntheticArticles + 1), std::invalid_argument);
}

// The sample and a synthetic corpus together make discs the checker finds sound.
TEST(ScaleCorpus, DiscsWithTheCorpusAreSound)
{
    Encyclopedia book = ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
    const std::size_t sampleArticles = book.articles.size();
    ScaleOptions options;
    options.articles = 400;
    addScaleCorpus(book, options);
    QTemporaryDir root;
    DiscBuilder(book).build(root.path());
    const DiscCheck result =
        checkDiscs(DiscBuilder::dataFolder(root.path(), 1), DiscBuilder::dataFolder(root.path(), 2));
    EXPECT_TRUE(result.problems.isEmpty()) << result.problems.join('\n').toStdString();
    EXPECT_TRUE(result.summary.join('\n').contains(
        QStringLiteral("%1 article records decoded").arg(sampleArticles + 400)))
        << result.summary.join('\n').toStdString();
}
