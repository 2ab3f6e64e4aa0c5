#include "search/KeywordEngine.h"

#include "RecordingSink.h"
#include "builder/KeywordIndexWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

using qm::KeywordEngine;
using qm::KwOccurrence;
using qm::KwResult;

namespace {

using Records = std::vector<KwOccurrence>;

bool before(const KwOccurrence& a, const KwOccurrence& b)
{
    return a.article < b.article || (a.article == b.article && a.position < b.position);
}

// A small corpus over a few words, so that every operator finds pairs in every scope. Its
// texts go through the index writer; the occurrences of each word are also kept here, as the
// brute-force evaluator's input.
struct Corpus {
    static constexpr const char* kWords[] = {"ALPHA", "BETA", "GAMMA", "DELTA", "THE", "OMEGA"};
    std::map<std::string, Records> occurrences;

    explicit Corpus(qm::KeywordIndexWriter& writer, int articles = 40)
    {
        std::mt19937 random(7);
        writer.setStopWords({"the"});
        for (int article = 1; article <= articles; ++article) {
            for (int section : {0, 1, 220}) {
                if (section == 220 && article % 5 != 0)
                    continue;
                std::string text;
                const int paragraphs = 1 + int(random() % 3);
                for (int p = 0; p < paragraphs; ++p) {
                    const int sentences = 1 + int(random() % 3);
                    for (int s = 0; s < sentences; ++s) {
                        const int words = 2 + int(random() % 5);
                        for (int w = 0; w < words; ++w) {
                            const std::string word = kWords[random() % 6];
                            const int start = int(text.size());
                            text += word;
                            if (word != "THE")
                                occurrences[word].push_back(
                                    {std::uint16_t(article),
                                     qm::packKwHit(section, start, int(word.size())),
                                     qm::packKwPosition(section, p, s, w)});
                            text += w + 1 < words ? " " : ". ";
                        }
                    }
                    text += "\n";
                }
                writer.addSectionText(std::uint16_t(article), section, text);
            }
        }
        // Two sparse words, so that merges pass over articles the other list lacks.
        for (int article = 1; article <= articles; ++article) {
            for (int w : {30, 31, 33}) {
                if (article % 3 == 0)
                    addWord(writer, "SPARSEA", article, w);
                if (article % 4 == 0)
                    addWord(writer, "SPARSEB", article, w + 1);
            }
        }
    }

    void addWord(qm::KeywordIndexWriter& writer, const std::string& word, int article, int w)
    {
        const KwOccurrence o{std::uint16_t(article), qm::packKwHit(3, w, 7),
                             qm::packKwPosition(3, 0, 0, w)};
        writer.add(word, o);
        occurrences[word].push_back(o);
    }
};

// The brute-force meaning of the operators over whole record lists.
struct Scope {
    int shift;
    std::int64_t window; // < 0: same article
    bool near(const KwOccurrence& a, const KwOccurrence& b) const
    {
        if (a.article != b.article)
            return false;
        if (window < 0)
            return true;
        const std::int64_t d =
            std::int64_t(a.position >> shift) - std::int64_t(b.position >> shift);
        return d > -window && d < window;
    }
};

// The records in (article, position) order, a record of the same article and hit as the one
// before it left out.
Records sortedOnce(Records records)
{
    std::stable_sort(records.begin(), records.end(), before);
    records.erase(std::unique(records.begin(), records.end(),
                              [](const auto& a, const auto& b) {
                                  return a.article == b.article && a.hit == b.hit;
                              }),
                  records.end());
    return records;
}

Records bruteAnd(const Records& l, const Records& r, Scope s)
{
    Records both;
    for (const auto& x : l)
        if (std::any_of(r.begin(), r.end(), [&](const auto& y) { return s.near(x, y); }))
            both.push_back(x);
    for (const auto& y : r)
        if (std::any_of(l.begin(), l.end(), [&](const auto& x) { return s.near(x, y); }))
            both.push_back(y);
    return sortedOnce(both);
}

// Article scope: the records of each list in the articles the other reaches.
Records bothInArticles(const Records& l, const Records& r)
{
    std::set<std::uint16_t> inL, inR;
    for (const KwOccurrence& o : l)
        inL.insert(o.article);
    for (const KwOccurrence& o : r)
        inR.insert(o.article);
    Records out;
    for (const KwOccurrence& o : l)
        if (inR.count(o.article))
            out.push_back(o);
    for (const KwOccurrence& o : r)
        if (inL.count(o.article))
            out.push_back(o);
    return sortedOnce(out);
}

Records bruteNot(const Records& l, const Records& r, Scope s)
{
    Records kept;
    for (const auto& x : l)
        if (std::none_of(r.begin(), r.end(), [&](const auto& y) { return s.near(x, y); }))
            kept.push_back(x);
    return kept;
}

Records bruteOr(const Records& l, const Records& r)
{
    Records all = l;
    for (const auto& y : r)
        if (std::none_of(l.begin(), l.end(), [&](const auto& x) {
                return x.article == y.article && x.position == y.position;
            }))
            all.push_back(y);
    std::sort(all.begin(), all.end(), before);
    return all;
}

class KeywordEngineTest : public ::testing::Test {
protected:
    void build(std::size_t heapLimit = qm::VmStore::kDefaultHeapLimit)
    {
        corpus = std::make_unique<Corpus>(writer);
        open(heapLimit);
    }
    void open(std::size_t heapLimit = qm::VmStore::kDefaultHeapLimit)
    {
        writer.write(dir.path() + "/index", dir.path() + "/lists", dir.path());
        reopen(heapLimit);
    }
    /// Opens the index as the files stand now.
    void reopen(std::size_t heapLimit)
    {
        engine.reset(); // an engine goes before its store
        store = std::make_unique<qm::VmStore>(qm::VmStore::Config{dir.path(), heapLimit});
        engine = std::make_unique<KeywordEngine>(*store);
        ASSERT_TRUE(engine->open(paths()));
    }
    qm::KwPaths paths() const { return {dir.path() + "/index", dir.path() + "/lists", dir.path()}; }
    Records run(const char* query)
    {
        KwResult* r = engine->search(query);
        Records out;
        if (!r)
            return out;
        for (std::uint32_t i = 0; i < r->count; ++i)
            out.push_back(engine->hit(r, i));
        EXPECT_EQ(engine->hit(r, r->count), KwOccurrence{}) << query;
        engine->releaseCursor();
        return out;
    }
    const Records& word(const char* w) { return corpus->occurrences[w]; }

    RecordingSink sink;
    QTemporaryDir dir;
    qm::KeywordIndexWriter writer;
    std::unique_ptr<Corpus> corpus;
    std::unique_ptr<qm::VmStore> store;
    std::unique_ptr<KeywordEngine> engine;
};

} // namespace

TEST_F(KeywordEngineTest, OperatorsAndScopesMatchTheBruteForceEvaluator)
{
    build();
    const Records& a = word("ALPHA");
    const Records& b = word("BETA");
    const Records& g = word("GAMMA");
    const Records& sa = word("SPARSEA");
    const Records& sb = word("SPARSEB");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(run("alpha"), a);

    struct Case {
        const char* query;
        std::function<Records()> expected;
    };
    const Scope sentence{8, 1}, paragraph{14, 1}, heading{24, 1}, article{0, -1};
    const std::vector<Case> cases = {
        {"alpha and beta", [&] { return bruteAnd(a, b, sentence); }},
        {"alpha near2 beta",
         [&] {
             return bruteAnd(a, b, {8, 2});
         }},
        {"alpha andp beta", [&] { return bruteAnd(a, b, paragraph); }},
        {"alpha nearp2 beta",
         [&] {
             return bruteAnd(a, b, {14, 2});
         }},
        {"alpha andh beta", [&] { return bruteAnd(a, b, heading); }},
        {"alpha anda beta", [&] { return bruteAnd(a, b, article); }},
        {"alpha nearw1 beta",
         [&] {
             return bruteAnd(a, b, {0, 2});
         }},
        {"alpha nearw3 beta",
         [&] {
             return bruteAnd(a, b, {0, 4});
         }},
        {"alpha and alpha", [&] { return bruteAnd(a, a, sentence); }},
        {"alpha not beta", [&] { return bruteNot(a, b, sentence); }},
        {"alpha notp beta", [&] { return bruteNot(a, b, paragraph); }},
        {"alpha notw2 beta",
         [&] {
             return bruteNot(a, b, {0, 3});
         }},
        {"alpha nota beta", [&] { return bruteNot(a, b, article); }},
        {"alpha or beta", [&] { return bruteOr(a, b); }},
        {"alpha or beta or gamma", [&] { return bruteOr(bruteOr(a, b), g); }},
        {"alpha anda beta anda gamma",
         [&] { return bruteAnd(bruteAnd(a, b, article), g, article); }},
        // Chains in article scope are merged all at once, from the operand with fewest
        // articles: the same records as two at a time.
        {"sparseb anda alpha anda beta anda sparsea",
         [&] { return bruteAnd(bruteAnd(bruteAnd(sb, a, article), b, article), sa, article); }},
        {"alpha anda alpha anda beta",
         [&] { return bruteAnd(bruteAnd(a, a, article), b, article); }},
        {"(alpha or beta) anda gamma anda sparseb",
         [&] { return bruteAnd(bruteAnd(bruteOr(a, b), g, article), sb, article); }},
        {"the anda alpha anda the anda beta", [&] { return bruteAnd(a, b, article); }},
        {"alpha anda beta anda nosuchword", [] { return Records{}; }},
        {"(alpha or beta) andp gamma",
         [&] { return bruteOr(bruteAnd(a, g, paragraph), bruteAnd(b, g, paragraph)); }},
        {"alpha nota (beta or gamma)", [&] { return bruteNot(a, bruteOr(b, g), article); }},
        {"sparsea anda sparseb", [&] { return bruteAnd(sa, sb, article); }},
        {"sparsea nearw1 sparseb",
         [&] {
             return bruteAnd(sa, sb, {0, 2});
         }},
        {"alpha anda sparseb", [&] { return bruteAnd(a, sb, article); }},
        {"sparsea and alpha", [&] { return bruteAnd(sa, a, sentence); }},
        {"sparseb nota sparsea", [&] { return bruteNot(sb, sa, article); }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.query), c.expected()) << c.query;
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(KeywordEngineTest, ForcedPagingGivesTheSameResults)
{
    build(48000); // two full chunks and a little more
    const Records& a = word("ALPHA");
    const Records& b = word("BETA");
    EXPECT_EQ(run("alpha anda beta"), bruteAnd(a, b, {0, -1}));
    EXPECT_EQ(run("alpha or beta"), bruteOr(a, b));
    EXPECT_EQ(run("alpha nota beta"), bruteNot(a, b, {0, -1}));
    EXPECT_EQ(run("alpha anda beta anda gamma"),
              bruteAnd(bruteAnd(a, b, {0, -1}), word("GAMMA"), {0, -1}));
    EXPECT_EQ(run("*ta"), bruteOr(b, word("DELTA")));
    EXPECT_EQ(run("alpha beta"), bruteAnd(a, b, {0, 2}));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(KeywordEngineTest, TheReadersHeapGivesTheSameResults)
{
    // Room to keep a chunk of every operand pinned: longer chains merge all at once too.
    build(qm::VmStore::kProgramHeapLimit);
    const Records& a = word("ALPHA");
    const Records& b = word("BETA");
    const Records& g = word("GAMMA");
    const Records& sa = word("SPARSEA");
    const Scope article{0, -1};
    EXPECT_EQ(run("sparsea anda alpha anda beta anda gamma"),
              bruteAnd(bruteAnd(bruteAnd(sa, a, article), b, article), g, article));
    EXPECT_EQ(run("alpha or beta or gamma"), bruteOr(bruteOr(a, b), g));
    EXPECT_EQ(run("al* or *ta"), bruteOr(a, bruteOr(b, word("DELTA"))));
    EXPECT_TRUE(sink.messages.isEmpty());
}

// Terms and AND chains in article scope copy the records of the common articles out when
// half the heap holds them, and walk every record in the store otherwise: the same results.
TEST_F(KeywordEngineTest, LargeTermsGiveTheSameResultsInEitherWay)
{
    writer.setStopWords({"THE"});
    std::mt19937 random(11);
    for (std::uint32_t article = 1; article <= 600; ++article) {
        for (std::uint32_t w = 0; w < 40; ++w) {
            const char* word = random() % 3 == 0 ? "LEFT" : random() % 2 ? "RIGHT" : "MIDDLE";
            if (article % 7 == 0 && std::string(word) == "RIGHT")
                continue; // articles without RIGHT
            writer.add(word, {std::uint16_t(article), w, (w / 8) << 8 | w % 8});
        }
    }
    open(qm::VmStore::kProgramHeapLimit);
    // The AND chains: merged side by side in two runs of articles, a word twice (equal
    // records), and more operands than are merged at once.
    const char* queries[] = {
        "\"left right\"",
        "left right",
        "right left middle",
        "left anda right anda middle",
        "\"left the right\"",
        "right anda left anda middle anda left anda right",
        "left anda right anda middle anda left anda right anda middle anda left anda right anda "
        "middle"};
    std::vector<Records> roomy;
    for (const char* q : queries)
        roomy.push_back(run(q));
    open(); // the store's own heap: too small to copy the records out
    for (std::size_t i = 0; i < std::size(queries); ++i) {
        EXPECT_EQ(run(queries[i]), roomy[i]) << queries[i];
        EXPECT_FALSE(roomy[i].empty()) << queries[i];
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

// An AND chain in article scope is merged a block of articles at a time: the operand with the
// most records spans many blocks, an article of it holds more records than a block takes, and
// the other operands reach some of its articles only.
TEST_F(KeywordEngineTest, ArticleChainsMergedInBlocksMatchTheBruteForceEvaluator)
{
    writer.setStopWords({"THE"});
    std::map<std::string, Records> words;
    auto add = [&](const char* word, std::uint32_t article, std::uint32_t w) {
        const KwOccurrence o{std::uint16_t(article), qm::packKwHit(0, int(w), 5),
                             qm::packKwPosition(0, int(w / 200), int(w / 20 % 10), int(w % 20))};
        writer.add(word, o);
        words[word].push_back(o);
    };
    std::mt19937 random(5);
    for (std::uint32_t article = 1; article <= 3000; ++article) {
        const std::uint32_t many = article == 1500 ? 9000 : 12;
        for (std::uint32_t w = 0; w < many; ++w) {
            const std::uint32_t r = random() % 6;
            if (r < 3)
                add("BIG", article, w);
            else if (r < 5 && article % 3 != 0)
                add("SOME", article, w);
            else if (r == 5 && article % 7 != 1)
                add("FEW", article, w);
        }
    }
    open(qm::VmStore::kProgramHeapLimit);
    const Records& big = words["BIG"];
    const Records& some = words["SOME"];
    const Records& few = words["FEW"];
    ASSERT_GT(big.size(), 3u * 4096);
    EXPECT_EQ(run("big anda some anda few"), bothInArticles(bothInArticles(big, some), few));
    EXPECT_EQ(run("few anda big"), bothInArticles(few, big));
    EXPECT_EQ(run("some anda few anda big anda some"),
              bothInArticles(bothInArticles(bothInArticles(some, few), big), some));
    EXPECT_TRUE(sink.messages.isEmpty());
}

// AND chains in article scope of two to four words of differing lengths: merged all at once
// (the reader's heap) and two at a time (the store's own heap), each gives the records of the
// pairwise evaluation, in order. The words reach articles at different rates and end at
// different articles; one word is long enough for many blocks and two merge lanes; a word
// twice gives equal records; two words that share their hits leave out the repeats; words of
// few records (marked a bit an article rather than a byte) give the same as dense ones.
TEST_F(KeywordEngineTest, ArticleChainsOfDifferingLengthsMatchThePairwiseEvaluation)
{
    writer.setStopWords({"THE"});
    std::map<std::string, Records> words;
    std::mt19937 random(13);
    for (std::uint32_t article = 1; article <= 6000; ++article) {
        std::uint32_t w = 0;
        auto add = [&](const char* word, std::uint32_t hitOf) {
            const KwOccurrence o{
                std::uint16_t(article), qm::packKwHit(0, int(hitOf), 5),
                qm::packKwPosition(0, int(w / 100), int(w / 10 % 10), int(w % 10))};
            writer.add(word, o);
            words[word].push_back(o);
        };
        // Word, one article in how many, records in such an article (at most).
        struct Rate {
            const char* word;
            std::uint32_t every;
            std::uint32_t most;
        };
        static constexpr Rate kRates[] = {
            {"DENSE", 1, 9}, {"HALF", 2, 4}, {"THIRD", 3, 2}, {"RARE", 61, 1}};
        for (std::uint32_t round = 0; round < 3; ++round) {
            for (const Rate& r : kRates) {
                if (article % r.every == 0 && random() % 3 < 2) {
                    for (std::uint32_t n = 1 + random() % r.most; n > 0; --n, ++w)
                        add(r.word, w);
                }
            }
        }
        if (article <= 2500 && article % 5 == 0) {
            for (std::uint32_t n = 0; n < 3; ++n, ++w)
                add("EARLY", w);
        }
        if (article % 122 == 0) { // a sparse word, followed by another in places
            add("SPARSE", w);
            ++w;
            add("SCARCE", w);
            ++w;
        } else if (article % 183 == 0) {
            add("SCARCE", w);
            ++w;
        }
        if (article % 3 == 1) { // two words of one hit
            add("TWINA", w);
            ++w;
            add("TWINB", w - 1);
            ++w;
        }
    }
    ASSERT_GT(words["DENSE"].size(), 6u * 4096);
    const std::vector<std::vector<const char*>> chains = {
        {"DENSE", "HALF"},
        {"HALF", "DENSE"},
        {"RARE", "DENSE"},
        {"EARLY", "HALF"},
        {"TWINA", "TWINB"},
        {"THIRD", "DENSE", "HALF"},
        {"DENSE", "DENSE", "THIRD"},
        {"EARLY", "TWINB", "DENSE"},
        {"RARE", "DENSE", "HALF", "THIRD"},
        {"DENSE", "TWINA", "HALF", "TWINB"},
        {"HALF", "THIRD", "HALF", "DENSE"},
        {"SPARSE", "RARE"},
        {"SCARCE", "SPARSE", "RARE"},
    };
    for (std::size_t heap : {qm::VmStore::kProgramHeapLimit, qm::VmStore::kDefaultHeapLimit}) {
        open(heap);
        for (const auto& chain : chains) {
            std::string query = chain.front();
            Records expected = words[chain.front()];
            for (std::size_t k = 1; k < chain.size(); ++k) {
                query += std::string(" ANDA ") + chain[k];
                expected = bothInArticles(expected, words[chain[k]]);
            }
            ASSERT_FALSE(expected.empty()) << query;
            EXPECT_EQ(run(query.c_str()), expected) << query << ", heap " << heap;
        }
        // Words that stand together keep their records the same way: sparse words here.
        Records phrase;
        for (const KwOccurrence& x : words["SPARSE"]) {
            for (const KwOccurrence& y : words["SCARCE"]) {
                if (x.article == y.article && y.position == x.position + 1) {
                    phrase.push_back(x);
                    phrase.push_back(y);
                }
            }
        }
        ASSERT_FALSE(phrase.empty());
        EXPECT_EQ(run("\"SPARSE SCARCE\""), phrase) << "heap " << heap;
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(KeywordEngineTest, MissingWordsAndStopWords)
{
    build();
    const Records& a = word("ALPHA");
    EXPECT_EQ(engine->search("alpha and nosuchword"), nullptr);
    EXPECT_EQ(run("alpha or nosuchword"), a);
    KwResult* stop = engine->search("the");
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->state, KwResult::Everything);
    EXPECT_EQ(run("alpha and the"), a);
    EXPECT_EQ(run("alpha or the"), a);
    EXPECT_EQ(run("alpha not the"), a);
    KwResult* wild = engine->search("***");
    ASSERT_NE(wild, nullptr);
    EXPECT_EQ(wild->state, KwResult::Everything);
    EXPECT_EQ(engine->search("*LPH*"), nullptr); // no literal text at either end
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(KeywordEngineTest, TermsPhrasesAndWildcards)
{
    build();
    const Records& a = word("ALPHA");
    const Records& b = word("BETA");
    // Words next to each other, in either order; a stop word between them widens the gap.
    EXPECT_EQ(run("alpha beta"), bruteAnd(a, b, {0, 2}));
    // With a stop word between them (three tokens) their positions may differ by up to 2:
    // the walk keeps the pairs it meets side by side, all of the adjacent ones among them.
    const Records gap = run("alpha the beta");
    const Records wide = bruteAnd(a, b, {0, 3});
    const Records adjacent = bruteAnd(a, b, {0, 2});
    EXPECT_GT(gap.size(), adjacent.size());
    EXPECT_TRUE(std::includes(wide.begin(), wide.end(), gap.begin(), gap.end(), before));
    EXPECT_TRUE(std::includes(gap.begin(), gap.end(), adjacent.begin(), adjacent.end(), before));
    // A phrase keeps the order.
    Records phrase;
    for (const auto& x : a)
        for (const auto& y : b)
            if (x.article == y.article && y.position == x.position + 1) {
                phrase.push_back(x);
                phrase.push_back(y);
            }
    std::sort(phrase.begin(), phrase.end(), before);
    EXPECT_EQ(run("\"alpha beta\""), phrase);
    // Wildcards stand for every matching word, searched forwards or backwards.
    EXPECT_EQ(run("al*"), a);
    EXPECT_EQ(run("?lpha"), a);
    EXPECT_EQ(run("*ta"), bruteOr(b, word("DELTA")));
    EXPECT_EQ(run("(alpha or beta) gamma").size() > 0, true);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(KeywordEngineTest, Switches)
{
    build();
    Records tables;
    for (const auto& x : word("ALPHA"))
        if ((x.position >> 24) >= 220)
            tables.push_back(x);
    ASSERT_FALSE(tables.empty());
    EXPECT_EQ(run("alpha /t"), tables);
    EXPECT_EQ(engine->search("alpha /x"), nullptr);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0],
              QStringLiteral("Illegal switch \"/x\".  Use \"/t\"\nfor tables only searching, "
                             "or\n\"/d{search number}\" for domain\nsearching."));
    EXPECT_EQ(engine->search("(alpha"), nullptr);
    EXPECT_EQ(sink.messages.last(), QStringLiteral("Missing right parenthesis"));
}

TEST_F(KeywordEngineTest, SetsHoldEveryRecordAndEndOnAZeroRecord)
{
    // COMMON and OTHER: 65,535 occurrences each (the most a word's entry counts), 200 an
    // article in the same 328 articles; EVEN: exactly two chunks.
    writer.setStopWords({"THE"});
    constexpr std::uint32_t kMost = 65535;
    for (std::uint32_t i = 0; i < kMost; ++i) {
        writer.add("COMMON", {std::uint16_t(1 + i / 200), i, i % 200});
        writer.add("OTHER", {std::uint16_t(1 + i / 200), kMost + i, 500 + i % 200});
    }
    for (std::uint32_t i = 0; i < 4096; ++i)
        writer.add("EVEN", {std::uint16_t(1 + i / 100), 0, 1000 + i % 100});
    open();
    KwResult* common = engine->search("common");
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->count, kMost);
    EXPECT_EQ(engine->hit(common, 61440).position, 61440u % 200);
    EXPECT_EQ(engine->hit(common, kMost - 1).article, 1 + (kMost - 1) / 200);
    EXPECT_EQ(engine->hit(common, kMost).article, 0);

    // Merged sets keep every record, far past what 30 chunks held.
    KwResult* both = engine->search("common or even");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->count, kMost + 4096);
    KwResult* all = engine->search("common anda other");
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->count, 2 * kMost);
    // Each article's 200 COMMON records come before its 200 OTHER records.
    EXPECT_EQ(engine->hit(all, 2 * kMost - 1), (KwOccurrence{328, 2 * kMost - 1, 500 + 134}));
    EXPECT_EQ(engine->hit(all, 61440), (KwOccurrence{154, kMost + 30640, 540}));
    EXPECT_EQ(engine->hit(all, 2 * kMost).article, 0);

    KwResult* even = engine->search("even");
    ASSERT_NE(even, nullptr);
    EXPECT_EQ(even->count, 4096u);
    EXPECT_NE(engine->hit(even, 4095).article, 0);
    EXPECT_EQ(engine->hit(even, 4096).article, 0);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(KeywordEngineTest, CacheKeepsRecentSetsAndEvictsTheOldest)
{
    writer.setStopWords({"THE"});
    for (int w = 0; w < 50; ++w)
        writer.add("W" + std::to_string(w), {std::uint16_t(w + 1), 0, 0});
    open();
    ASSERT_NE(engine->search("w0"), nullptr);
    const int reads = engine->occurrenceReads();
    KwResult* again = engine->search("w0");
    EXPECT_EQ(engine->occurrenceReads(), reads); // the cached set, no file read
    EXPECT_EQ(again, engine->findResult("W0"));
    for (int w = 1; w <= 45; ++w)
        ASSERT_NE(engine->search("w" + std::to_string(w)), nullptr);
    EXPECT_EQ(engine->findResult("W0"), nullptr); // the 46th set replaced the oldest
    EXPECT_NE(engine->findResult("W45"), nullptr);
}

TEST_F(KeywordEngineTest, DeepQueriesNeverEvictASetInUse)
{
    // "W0 (W1 (W2 (...)))": each word's set waits while the sub-query to its right is built,
    // and twice as many sets are made as are in use, so the cache must evict around them.
    // W<k> stands at position k of article 1; each level keeps its word and the next one.
    writer.setStopWords({"THE"});
    for (int w = 0; w < 60; ++w)
        writer.add("W" + std::to_string(w), {1, std::uint32_t(w), std::uint32_t(w)});
    open();
    auto nested = [](int depth) {
        std::string q = "w" + std::to_string(depth);
        for (int w = depth - 1; w >= 0; --w)
            q = "w" + std::to_string(w) + " (" + q + ")";
        return q;
    };
    for (int depth : {5, 40}) {
        const Records got = run(nested(depth).c_str());
        ASSERT_EQ(got.size(), 2u) << depth;
        EXPECT_EQ(got[0].position, 0u);
        EXPECT_EQ(got[1].position, 1u);
    }
    EXPECT_TRUE(sink.messages.isEmpty());
    // Deeper than the cache: refused with a message instead of losing an operand.
    engine->clearCache();
    EXPECT_EQ(engine->search(nested(50)), nullptr);
    EXPECT_EQ(sink.messages.value(0), QStringLiteral(">>> Out of memory in Keyword Search"));
}

TEST_F(KeywordEngineTest, ReadErrorsFailTheSearch)
{
    build();
    // Cut the occurrence file short: a word whose records lie past the cut cannot be read.
    QFile occurrences(dir.path() + "/lists/OCCURENC.LST");
    ASSERT_TRUE(occurrences.resize(occurrences.size() - 10));
    engine = std::make_unique<KeywordEngine>(*store);
    ASSERT_TRUE(engine->open(paths()));
    EXPECT_EQ(engine->search("sparseb"), nullptr); // the last word in the file
    EXPECT_EQ(sink.messages.value(0), QStringLiteral(">>> Error reading occurrence list file"));
    EXPECT_EQ(engine->findResult("SPARSEB"), nullptr); // no half-loaded set is kept
}

namespace {

class FailingStore : public qm::VmStore {
public:
    using VmStore::VmStore;
    bool failWrites = false;

protected:
    bool writeSwap(std::int64_t offset, const std::uint8_t* data, std::size_t len) override
    {
        return !failWrites && VmStore::writeSwap(offset, data, len);
    }
};

} // namespace

TEST_F(KeywordEngineTest, SwapFailuresFailTheSearch)
{
    writer.setStopWords({"THE"});
    for (std::uint32_t i = 0; i < 12000; ++i) {
        writer.add("LEFT", {std::uint16_t(1 + i / 100), 0, i % 100 * 2});
        writer.add("RIGHT", {std::uint16_t(1 + i / 100), 0, i % 100 * 2 + 1});
    }
    writer.write(dir.path() + "/index", dir.path() + "/lists", dir.path());
    FailingStore failing(qm::VmStore::Config{dir.path(), 100000});
    engine = std::make_unique<KeywordEngine>(failing);
    ASSERT_TRUE(engine->open(paths()));
    failing.failWrites = true;
    EXPECT_EQ(engine->search("left or right"), nullptr);
    ASSERT_FALSE(sink.messages.isEmpty());
    // A first copy that cannot be written, even after compacting the swap file.
    EXPECT_TRUE(sink.messages[0].startsWith(QStringLiteral("\nVM system error - disk_next")));
    failing.failWrites = false;
    engine->clearCache();
    sink.messages.clear();
    KwResult* r = engine->search("left or right");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->count, 24000u);
    EXPECT_TRUE(sink.messages.isEmpty());
    engine.reset(); // before the store it uses
}

TEST_F(KeywordEngineTest, OpeningReportsMissingFiles)
{
    store = std::make_unique<qm::VmStore>(qm::VmStore::Config{dir.path(), 200000});
    engine = std::make_unique<KeywordEngine>(*store);
    EXPECT_FALSE(engine->open(paths()));
    EXPECT_EQ(sink.messages,
              QStringList{QStringLiteral(">>> Error opening keyword master index file")});
}

// With a heap of today's size the keyword lists' pages are kept once read; with the store's own
// heap each look-up reads its pages again. Both find the same, in whole lists and in lists cut
// short of the pages their index names.
TEST_F(KeywordEngineTest, HeldKeywordListsFindWhatReadPagesFind)
{
    writer.setStopWords({"THE"});
    for (std::uint32_t w = 0; w < 5000; ++w) {
        char word[8];
        std::snprintf(word, sizeof word, "W%04u", w);
        writer.add(word, {std::uint16_t(1 + w % 300), 0, w});
    }
    open(qm::VmStore::kDefaultHeapLimit); // lists of over 100,000 bytes: read as needed
    std::vector<Records> paged;
    std::vector<std::string> queries = {"w0000", "w2500", "w4999", "w5000", "w25*", "*999", "w49*"};
    // Then words far apart and wildcards over runs of pages some of which are held already:
    // more pages than the slots taken at opening, held pages between pages still to read.
    for (int w = 300; w < 5000; w += 300)
        queries.push_back("w" + std::to_string(w / 1000) + std::to_string(w / 100 % 10) + "00");
    for (const char* q : {"w1*", "w3*", "w12*", "*0"})
        queries.push_back(q);
    for (const std::string& q : queries)
        paged.push_back(run(q.c_str()));
    open(qm::VmStore::kProgramHeapLimit);
    for (std::size_t k = 0; k < std::size(queries); ++k)
        EXPECT_EQ(run(queries[k].c_str()), paged[k]) << queries[k];
    EXPECT_EQ(paged[0].size(), 1u);
    EXPECT_TRUE(paged[3].empty());
    EXPECT_EQ(paged[4].size(), 100u);
    EXPECT_EQ(paged[5].size(), 5u);
    EXPECT_EQ(paged[6].size(), 100u); // a prefix of the index's final pages finds every word
    EXPECT_EQ(paged[7].size(), 1u);   // w0300
    EXPECT_EQ(paged[std::size(queries) - 4].size(), 255u); // w1*: a wildcard's most words

    for (const char* name : {"KEYWORD.LST", "KEYWORD.REV"}) {
        QFile list(dir.path() + "/lists/" + name);
        ASSERT_TRUE(list.resize(list.size() - 1500)); // the last page and half the one before
    }
    reopen(qm::VmStore::kDefaultHeapLimit);
    std::vector<Records> pagedShort;
    for (const std::string& q : queries)
        pagedShort.push_back(run(q.c_str()));
    reopen(qm::VmStore::kProgramHeapLimit);
    for (std::size_t k = 0; k < std::size(queries); ++k)
        EXPECT_EQ(run(queries[k].c_str()), pagedShort[k]) << queries[k];
    EXPECT_EQ(pagedShort[0], paged[0]);
    EXPECT_TRUE(pagedShort[2].empty()); // its page is gone
    EXPECT_LT(pagedShort[6].size(), paged[6].size());
    EXPECT_TRUE(sink.messages.isEmpty());
}
