// The keyword engine beside SQLite FTS5 and Xapian.
//
// One synthetic corpus (40,000 articles of a few hundred words drawn from a seeded Zipf-like
// distribution) is indexed by all three engines; each kind of query is then answered by each
// engine in turn, the order rotating every round so that the machine's drift cancels. The
// figure per engine is the median time to the full list of matching articles; the article
// counts must agree. Index sizes and build times are printed too.
//
// Alignment of the three engines' meanings:
// - AND, NOT and OR are article-wide here (the keyword engine's "anda", "nota", "or").
// - The keyword engine does not count adjacency or proximity across a sentence end; Xapian
//   gets a gap of 100 positions there and FTS5 two separator tokens, so that the phrase and
//   the "nearw2" query (word positions at most 2 apart) mean the same in all three.
// - Paragraph scope ("andp"): FTS5 matches a second table of one row a paragraph; Xapian puts
//   a gap longer than any paragraph between paragraphs and asks for NEAR within a paragraph.
// - The 200 most frequent words are the keyword engine's stop words; Xapian indexes them
//   not either (their positions stay counted), FTS5 indexes every token.
//
// The keyword engine's store gets the reader's heap (16 MB) unless --heap gives one in bytes
// (200000 is the store's own, which pages the word lists through the swap file).
//
// usage: keyword_bench [--articles N] [--rounds N] [--keep FOLDER] [--heap BYTES]

#include "builder/KeywordIndexWriter.h"
#include "search/KeywordEngine.h"
#include "search/SearchMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sqlite3.h>
#include <string>
#include <vector>
#include <xapian.h>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// ---- the corpus ----

struct Sentence {
    std::vector<int> words; // vocabulary indexes
};
struct Article {
    std::vector<std::vector<Sentence>> paragraphs;
};

struct Corpus {
    std::vector<std::string> vocabulary; // by frequency rank, lower case
    std::vector<Article> articles;
    std::size_t tokens = 0;
};

Corpus makeCorpus(int articleCount, std::uint64_t seed)
{
    static const char* kSyllables[] = {"ka", "lo", "mi", "ne",  "su",  "ta",  "ri",  "po",
                                       "de", "ga", "vu", "shi", "ben", "tor", "al",  "em",
                                       "or", "ix", "zu", "fa",  "wen", "dra", "qui", "hol"};
    constexpr int kSyllableCount = sizeof(kSyllables) / sizeof(kSyllables[0]);
    constexpr int kVocabulary = 30000;
    Corpus c;
    std::mt19937_64 random(seed);
    std::set<std::string> seen;
    while (int(c.vocabulary.size()) < kVocabulary) {
        const int parts = 1 + int(random() % 4);
        std::string word;
        for (int i = 0; i < parts; ++i)
            word += kSyllables[random() % kSyllableCount];
        if (word.size() >= 3 && seen.insert(word).second)
            c.vocabulary.push_back(word);
    }
    // Zipf with exponent 1 over the ranks.
    std::vector<double> cumulative(kVocabulary);
    double sum = 0;
    for (int r = 0; r < kVocabulary; ++r)
        cumulative[std::size_t(r)] = (sum += 1.0 / (r + 1));
    auto drawWord = [&] {
        const double u = double(random() >> 11) * 0x1.0p-53 * sum;
        return int(std::lower_bound(cumulative.begin(), cumulative.end(), u) - cumulative.begin());
    };
    c.articles.resize(std::size_t(articleCount));
    for (Article& a : c.articles) {
        a.paragraphs.resize(2 + random() % 4);
        for (auto& p : a.paragraphs) {
            p.resize(3 + random() % 5);
            for (Sentence& s : p) {
                s.words.resize(5 + random() % 11);
                for (int& w : s.words)
                    w = drawWord();
                c.tokens += s.words.size();
            }
        }
    }
    return c;
}

std::string articleText(const Corpus& c, const Article& a, const char* sentenceGap)
{
    std::string text;
    for (const auto& p : a.paragraphs) {
        for (const Sentence& s : p) {
            for (std::size_t i = 0; i < s.words.size(); ++i) {
                text += c.vocabulary[std::size_t(s.words[i])];
                text += i + 1 < s.words.size() ? " " : ". ";
            }
            text += sentenceGap;
        }
        text += "\n";
    }
    return text;
}

constexpr int kStopWords = 200;

std::uint64_t folderSize(const QString& folder)
{
    std::uint64_t total = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += std::uint64_t(QFileInfo(it.next()).size());
    return total;
}

// ---- the three engines ----

class SilentSink : public qm::SearchMessageSink {
public:
    void show(const QString& text) override
    {
        std::fprintf(stderr, "search message: %s\n", qPrintable(text));
    }
};

struct Query {
    std::string name;
    std::string keyword; // our query
    std::string fts;     // FTS5 MATCH expression
    std::function<Xapian::Query()> xapian;
    bool ftsParagraphs = false; // matched against the table of paragraphs
};

std::vector<int> ourArticles(qm::KeywordEngine& engine, const std::string& query)
{
    std::vector<int> articles;
    const qm::KwResult* r = engine.search(query);
    if (!r)
        return articles;
    int last = 0;
    for (std::uint32_t i = 0; i < r->count; ++i) {
        const int a = engine.hit(r, i).article;
        if (a != last)
            articles.push_back(last = a);
    }
    engine.releaseCursor();
    return articles;
}

// The paragraphs' table numbers paragraph p of article a as a * kParagraphRows + p.
constexpr int kParagraphRows = 8;

std::vector<int> ftsArticles(sqlite3* db, const std::string& match, bool paragraphs)
{
    std::vector<int> articles;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       paragraphs ? "SELECT DISTINCT rowid / 8 FROM p WHERE p MATCH ?1 ORDER BY 1"
                                  : "SELECT rowid FROM t WHERE t MATCH ?1 ORDER BY rowid",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, match.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        articles.push_back(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    return articles;
}

std::vector<int> xapianArticles(Xapian::Database& db, const Xapian::Query& q)
{
    Xapian::Enquire enquire(db);
    enquire.set_query(q);
    enquire.set_weighting_scheme(Xapian::BoolWeight());
    enquire.set_docid_order(Xapian::Enquire::ASCENDING);
    const Xapian::MSet m = enquire.get_mset(0, db.get_doccount());
    std::vector<int> articles;
    articles.reserve(m.size());
    for (auto it = m.begin(); it != m.end(); ++it)
        articles.push_back(int(*it));
    std::sort(articles.begin(), articles.end());
    return articles;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string upperCased(std::string s)
{
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

struct Options {
    int articleCount = 40000;
    int rounds = 21;
    std::size_t heapLimit = qm::VmStore::kProgramHeapLimit;
    QString keep;
};

Options parseOptions(const QStringList& args)
{
    Options o;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--articles"))
            o.articleCount = std::clamp(args[i + 1].toInt(), 100, 65535);
        else if (args[i] == QLatin1String("--rounds"))
            o.rounds = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--keep"))
            o.keep = args[i + 1];
        else if (args[i] == QLatin1String("--heap"))
            o.heapLimit =
                std::max<std::size_t>(qm::VmStore::kDefaultHeapLimit, args[i + 1].toULongLong());
    }
    return o;
}

// ---- building the three indexes ----

struct Built {
    double seconds = 0;
    std::uint64_t bytes = 0;
};

Built buildOurs(const Corpus& corpus, const QString& folder)
{
    const auto start = Clock::now();
    {
        const auto& v = corpus.vocabulary;
        qm::KeywordIndexWriter writer;
        writer.setStopWords(std::vector<std::string>(v.begin(), v.begin() + kStopWords));
        for (std::size_t a = 0; a < corpus.articles.size(); ++a)
            writer.addSectionText(std::uint16_t(a + 1), 0,
                                  articleText(corpus, corpus.articles[a], ""));
        writer.write(folder, folder, folder);
    }
    const double seconds = secondsSince(start);
    return {seconds, folderSize(folder)};
}

// SQLite FTS5: contentless (the keyword index keeps no text either), full positions. The
// database stays open in `fts` for the queries.
Built buildFts5(const Corpus& corpus, const QString& path, sqlite3*& fts)
{
    QFile::remove(path);
    const auto start = Clock::now();
    sqlite3_open(QFile::encodeName(path).constData(), &fts);
    sqlite3_exec(fts,
                 "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
                 "CREATE VIRTUAL TABLE t USING fts5(body, content='', detail=full);"
                 "CREATE VIRTUAL TABLE p USING fts5(body, content='', detail=full);"
                 "BEGIN;",
                 nullptr, nullptr, nullptr);
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(fts, "INSERT INTO t(rowid, body) VALUES (?1, ?2)", -1, &st, nullptr);
        for (std::size_t a = 0; a < corpus.articles.size(); ++a) {
            const std::string text = articleText(corpus, corpus.articles[a], "zq zq ");
            sqlite3_bind_int(st, 1, int(a + 1));
            sqlite3_bind_text(st, 2, text.c_str(), int(text.size()), SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        // Paragraph scope: one row a paragraph.
        sqlite3_prepare_v2(fts, "INSERT INTO p(rowid, body) VALUES (?1, ?2)", -1, &st, nullptr);
        for (std::size_t a = 0; a < corpus.articles.size(); ++a) {
            const auto& paragraphs = corpus.articles[a].paragraphs;
            for (std::size_t n = 0; n < paragraphs.size(); ++n) {
                Article one;
                one.paragraphs = {paragraphs[n]};
                const std::string text = articleText(corpus, one, "zq zq ");
                sqlite3_bind_int(st, 1, int(a + 1) * kParagraphRows + int(n));
                sqlite3_bind_text(st, 2, text.c_str(), int(text.size()), SQLITE_STATIC);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_exec(
        fts, "COMMIT; INSERT INTO t(t) VALUES('optimize'); INSERT INTO p(p) VALUES('optimize');",
        nullptr, nullptr, nullptr);
    const double seconds = secondsSince(start);
    return {seconds, std::uint64_t(QFileInfo(path).size())};
}

// Xapian: terms and positions added directly (no stemming), stop words left out. Sentences
// are 100 positions apart and paragraphs kParagraphGap more, so that NEAR with a window
// of kParagraphWindow (longer than any paragraph, shorter than the gap) is paragraph scope.
constexpr Xapian::termpos kParagraphGap = 100000;
constexpr Xapian::termcount kParagraphWindow = 50000;

Built buildXapian(const Corpus& corpus, const QString& path)
{
    const auto& v = corpus.vocabulary;
    const auto start = Clock::now();
    {
        Xapian::WritableDatabase db(QFile::encodeName(path).toStdString(),
                                    Xapian::DB_CREATE_OR_OVERWRITE);
        for (std::size_t a = 0; a < corpus.articles.size(); ++a) {
            Xapian::Document doc;
            Xapian::termpos pos = 1;
            for (const auto& p : corpus.articles[a].paragraphs) {
                for (const Sentence& s : p) {
                    for (int w : s.words) {
                        if (w >= kStopWords)
                            doc.add_posting(v[std::size_t(w)], pos);
                        ++pos;
                    }
                    pos += 100;
                }
                pos += kParagraphGap;
            }
            db.replace_document(Xapian::docid(a + 1), doc);
        }
        db.commit();
    }
    const double seconds = secondsSince(start);
    return {seconds, folderSize(path)};
}

// ---- the queries ----

// A prefix that stands for a few dozen words.
std::string widePrefix(const std::vector<std::string>& v)
{
    std::map<std::string, int> counts;
    for (const std::string& w : v)
        ++counts[w.substr(0, 4)];
    for (int rank = 400; rank < 2000; ++rank) {
        const std::string p = v[std::size_t(rank - 1)].substr(0, 4);
        const int n = counts[p];
        bool stops = false;
        for (int s = 0; s < kStopWords; ++s)
            stops = stops || v[std::size_t(s)].rfind(p, 0) == 0;
        if (v[std::size_t(rank - 1)].size() > 4 && n >= 20 && n <= 200 && !stops)
            return p;
    }
    return {};
}

// Each kind of query in the three engines' forms; words are named by frequency rank.
std::vector<Query> makeQueries(const std::vector<std::string>& v, const std::string& prefix)
{
    auto W = [&v](int rank) { return v[std::size_t(rank - 1)]; };
    const auto upper = upperCased;
    using XQ = Xapian::Query;
    auto x = [](const std::string& w) { return XQ(w); };
    return {
        {"very common word", upper(W(201)), W(201), [=] { return x(W(201)); }},
        {"common word", upper(W(1000)), W(1000), [=] { return x(W(1000)); }},
        {"rare word", upper(W(20000)), W(20000), [=] { return x(W(20000)); }},
        {"AND of two", upper(W(300) + " anda " + W(400)), W(300) + " AND " + W(400),
         [=] { return XQ(XQ::OP_AND, x(W(300)), x(W(400))); }},
        {"AND of three", upper(W(300) + " anda " + W(400) + " anda " + W(500)),
         W(300) + " AND " + W(400) + " AND " + W(500),
         [=] {
             const XQ t[] = {x(W(300)), x(W(400)), x(W(500))};
             return XQ(XQ::OP_AND, t, t + 3);
         }},
        {"OR", upper(W(300) + " or " + W(400)), W(300) + " OR " + W(400),
         [=] { return XQ(XQ::OP_OR, x(W(300)), x(W(400))); }},
        {"NOT", upper(W(300) + " nota " + W(400)), W(300) + " NOT " + W(400),
         [=] { return XQ(XQ::OP_AND_NOT, x(W(300)), x(W(400))); }},
        {"phrase of two common words", "\"" + upper(W(201) + " " + W(202)) + "\"",
         "\"" + W(201) + " " + W(202) + "\"",
         [=] {
             const XQ t[] = {x(W(201)), x(W(202))};
             return XQ(XQ::OP_PHRASE, t, t + 2, 2);
         }},
        {"prefix wildcard", upper(prefix) + "*", prefix + "*",
         [=] { return XQ(XQ::OP_WILDCARD, prefix); }},
        {"proximity (2 words)", upper(W(300) + " nearw2 " + W(400)),
         "NEAR(" + W(300) + " " + W(400) + ", 1)",
         [=] {
             const XQ t[] = {x(W(300)), x(W(400))};
             return XQ(XQ::OP_NEAR, t, t + 2, 3);
         }},
        {"paragraph scope (AND)", upper(W(300) + " andp " + W(400)), W(300) + " AND " + W(400),
         [=] {
             const XQ t[] = {x(W(300)), x(W(400))};
             return XQ(XQ::OP_NEAR, t, t + 2, kParagraphWindow);
         },
         true},
    };
}

struct Engines {
    qm::KeywordEngine& ours;
    sqlite3* fts;
    Xapian::Database& xapian;
};

// Runs every query in the three engines in rotation and prints the medians; false when the
// engines' article lists differ for a query.
bool timeQueries(const std::vector<Query>& queries, Engines engines, int rounds)
{
    std::printf("\n%-28s %8s %10s %10s %10s %8s %8s\n", "query", "articles", "ours us", "fts5 us",
                "xapian us", "ours/fts", "ours/xap");
    bool agree = true;
    std::vector<double> ratios;
    for (const Query& q : queries) {
        std::vector<double> t[3];
        std::vector<int> results[3];
        const Xapian::Query xq = q.xapian();
        for (int round = 0; round < rounds; ++round) {
            for (int k = 0; k < 3; ++k) {
                const int e = (round + k) % 3;
                engines.ours.clearCache(); // every run reads its words from the files again
                const auto t0 = Clock::now();
                if (e == 0)
                    results[0] = ourArticles(engines.ours, q.keyword);
                else if (e == 1)
                    results[1] = ftsArticles(engines.fts, q.fts, q.ftsParagraphs);
                else
                    results[2] = xapianArticles(engines.xapian, xq);
                t[e].push_back(secondsSince(t0) * 1e6);
            }
        }
        const double m[3] = {median(t[0]), median(t[1]), median(t[2])};
        std::printf("%-28s %8zu %10.1f %10.1f %10.1f %8.2f %8.2f\n", q.name.c_str(),
                    results[0].size(), m[0], m[1], m[2], m[0] / m[1], m[0] / m[2]);
        ratios.push_back(m[0] / std::min(m[1], m[2]));
        if (results[0] != results[1] || results[0] != results[2]) {
            agree = false;
            std::printf("  MISMATCH: ours %zu, fts5 %zu, xapian %zu articles (%s)\n",
                        results[0].size(), results[1].size(), results[2].size(), q.keyword.c_str());
        }
    }
    std::printf("\nours / the faster of the two, per query:");
    for (double r : ratios)
        std::printf(" %.2f", r);
    return agree;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Options options = parseOptions(app.arguments());
    QTemporaryDir tmp;
    const QString root = options.keep.isEmpty() ? tmp.path() : options.keep;
    const QString ourFolder = root + QStringLiteral("/info_dat");
    QDir().mkpath(ourFolder);

    const auto start = Clock::now();
    const Corpus corpus = makeCorpus(options.articleCount, 20261214);
    std::printf("corpus: %d articles, %zu words, %zu distinct, generated in %.1f s\n",
                options.articleCount, corpus.tokens, corpus.vocabulary.size(), secondsSince(start));

    const Built ours = buildOurs(corpus, ourFolder);
    sqlite3* fts = nullptr;
    const Built fts5 = buildFts5(corpus, root + QStringLiteral("/fts5.db"), fts);
    const QString xapPath = root + QStringLiteral("/xapian");
    const Built xapian = buildXapian(corpus, xapPath);
    Xapian::Database xap(QFile::encodeName(xapPath).toStdString());

    SilentSink sink;
    qm::setSearchMessageSink(&sink);
    qm::VmStore store(qm::VmStore::Config{root, options.heapLimit});
    qm::KeywordEngine engine(store);
    if (!engine.open({ourFolder, ourFolder, ourFolder})) {
        std::fprintf(stderr, "the keyword engine does not open its index\n");
        return 1;
    }
    engine.setScope(5);

    const std::vector<Query> queries =
        makeQueries(corpus.vocabulary, widePrefix(corpus.vocabulary));
    std::printf("\nthe keyword engine's heap: %zu bytes\n", options.heapLimit);
    std::printf("\nqueries:\n");
    for (const Query& q : queries)
        std::printf("  %-28s %s  |  fts5: %s\n", q.name.c_str(), q.keyword.c_str(), q.fts.c_str());
    const bool agree = timeQueries(queries, {engine, fts, xap}, options.rounds);
    std::printf("\n\n%-8s %12s %10s\n", "engine", "index bytes", "build s");
    std::printf("%-8s %12llu %10.1f\n", "ours", (unsigned long long)ours.bytes, ours.seconds);
    std::printf("%-8s %12llu %10.1f\n", "fts5", (unsigned long long)fts5.bytes, fts5.seconds);
    std::printf("%-8s %12llu %10.1f\n", "xapian", (unsigned long long)xapian.bytes, xapian.seconds);
    sqlite3_close(fts);
    qm::setSearchMessageSink(nullptr);
    std::printf("\nhit counts %s\n", agree ? "agree" : "DIFFER");
    return agree ? 0 : 1;
}
