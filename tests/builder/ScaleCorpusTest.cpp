#include "builder/ContentReader.h"
#include "builder/DiscBuilder.h"
#include "builder/DiscChecker.h"
#include "builder/FittingScaleCorpus.h"
#include "builder/PackedBody.h"
#include "builder/ScaleCorpus.h"
#include "builder/SearchFiles.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <set>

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

// The corpus that fits the search files: the first, too large try is counted without being held;
// the result is what making each try whole gives.
TEST(ScaleCorpus, TheFittingCorpusIsTheOneThatHoldingEachTryGives)
{
    ScaleOptions options;
    options.wordList = QStringLiteral("/no/such/word/list");
    options.articles = 2000;
    // One hand-made article whose title takes all but about 3,000 title slots.
    Encyclopedia content;
    qm::content::Article big;
    big.number = 1000;
    big.title = std::string((kMaxTitleSlots - 3000) * 16, 'x');
    content.articles.emplace(big.number, big);
    // A page numbered above the synthetic articles is counted after them.
    qm::content::Article credits;
    credits.number = qm::content::kFirstContributorsPage;
    credits.title = "Contributors A - F";
    content.articles.emplace(credits.number, credits);

    // Each try made whole, fewer articles until they fit.
    Encyclopedia expected;
    int expectedCount = options.articles;
    for (;;) {
        expected = content;
        ScaleOptions tried = options;
        tried.articles = expectedCount;
        addScaleCorpus(expected, tried);
        const std::size_t fit = searchFileRoom(expected).articles;
        if (fit == expected.articles.size())
            break;
        expectedCount -= std::max(1, int(expected.articles.size() - fit));
    }
    ASSERT_LT(expectedCount, options.articles);

    int made = 0;
    const Encyclopedia book = withFittingScaleCorpus(content, options, made);
    EXPECT_EQ(made, expectedCount);
    EXPECT_EQ(book.articles.size(), expected.articles.size());
    EXPECT_EQ(fingerprint(book), fingerprint(expected));

    // A count that fits is made at once.
    options.articles = 300;
    Encyclopedia direct = content;
    addScaleCorpus(direct, options);
    EXPECT_EQ(fingerprint(withFittingScaleCorpus(content, options, made)), fingerprint(direct));
    EXPECT_EQ(made, 300);
}

// Words follow Zipf's law: the most frequent word makes a large share of the text and occurs in
// nearly every article, the second about half as often, and rare words stay rare.
TEST(ScaleCorpus, WordsHaveTheFrequenciesOfRealText)
{
    const Encyclopedia book = corpus(300, QStringLiteral("/no/such/word/list"));
    std::map<std::string, int> count;
    std::map<std::string, std::set<std::uint32_t>> articlesWith;
    int total = 0;
    for (const auto& [number, a] : book.articles) {
        for (const auto& s : a.sections) {
            for (const auto& p : s.paragraphs) {
                std::string word;
                for (const char c : p.body.text + ' ') {
                    if (c >= 'a' && c <= 'z') {
                        word += c;
                    } else if (!word.empty()) {
                        ++count[word];
                        articlesWith[word].insert(number);
                        ++total;
                        word.clear();
                    }
                }
            }
        }
    }
    std::vector<std::pair<int, std::string>> ranked;
    for (const auto& [word, n] : count)
        ranked.emplace_back(n, word);
    std::sort(ranked.rbegin(), ranked.rend());
    ASSERT_GT(ranked.size(), 100u);
    const auto& [top, topWord] = ranked.front();
    EXPECT_GT(top, total / 10) << "the most frequent word is not frequent enough";
    EXPECT_GT(articlesWith[topWord].size(), 290u);
    EXPECT_NEAR(double(ranked[1].first) / top, 0.5, 0.1);
    EXPECT_LT(ranked[100].first, top / 50);
    // The stop words lead, as in real text; the most frequent indexed word after them is still
    // in most articles.
    const auto& stop = searchStopWords();
    EXPECT_NE(std::find(stop.begin(), stop.end(), topWord), stop.end()) << topWord;
    const auto indexed = std::find_if(ranked.begin(), ranked.end(), [&stop](const auto& r) {
        return std::find(stop.begin(), stop.end(), r.second) == stop.end();
    });
    ASSERT_NE(indexed, ranked.end());
    EXPECT_GT(articlesWith[indexed->second].size(), 225u) << indexed->second;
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
    EXPECT_TRUE(result.findings().isEmpty()) << result.findings().join('\n').toStdString();
    EXPECT_TRUE(result.summary.join('\n').contains(
        QStringLiteral("%1 article records decoded").arg(sampleArticles + 400)))
        << result.summary.join('\n').toStdString();
}

namespace {

// Every file under `root` by its path below it, with its bytes.
std::map<QString, QByteArray> filesUnder(const QString& root)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        files[QDir(root).relativeFilePath(file.fileName())] = file.readAll();
    }
    return files;
}

} // namespace

// Articles held with their bodies packed make the same discs, byte for byte, as articles held
// whole: the sample's articles (every kind of paragraph, run, link and table) packed after
// reading, and a synthetic corpus packed as it is made.
TEST(ScaleCorpus, PackedBodiesMakeTheSameDiscs)
{
    Encyclopedia whole = ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
    ScaleOptions options;
    options.articles = 60;
    Encyclopedia packed = whole;
    addScaleCorpus(whole, options);
    options.packBodies = true;
    addScaleCorpus(packed, options);
    for (auto& [number, article] : packed.articles) {
        if (article.packedBody.empty())
            packBody(article);
        ASSERT_TRUE(article.sections.empty() && article.tables.empty());
        ASSERT_FALSE(article.packedBody.empty());
    }
    const qm::content::Article& sample = whole.articles.begin()->second;
    EXPECT_EQ(&UnpackedArticle(sample).get(), &sample) << "an article held whole is not copied";

    QTemporaryDir wholeRoot, packedRoot;
    DiscBuilder(whole).build(wholeRoot.path());
    DiscBuilder(packed).build(packedRoot.path());
    const auto wholeFiles = filesUnder(wholeRoot.path());
    const auto packedFiles = filesUnder(packedRoot.path());
    ASSERT_GT(wholeFiles.size(), 10u);
    ASSERT_EQ(wholeFiles.size(), packedFiles.size());
    for (const auto& [path, bytes] : wholeFiles)
        EXPECT_TRUE(packedFiles.at(path) == bytes) << path.toStdString();
}
