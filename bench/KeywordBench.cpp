// The keyword engine beside SQLite FTS5 and Xapian.
//
// Two corpora: the benchmark's own (--articles N articles of a few hundred words drawn with a
// Zipf distribution) and, with --discs, the scale corpus's discs (qmbuild --scale 40000). Each
// corpus's keyword index is read back and indexed by FTS5 and Xapian with the same words at
// the same places (KeywordBenchIndexes.h). Each kind of query is then answered by each engine
// in turn, the order rotating every round so that the machine's drift falls on all three; the
// figure per engine is the median time to the full list of matching articles, and the three
// engines' article lists must agree. Then the first query as a reader meets it: for a common
// word, a rare word, AND of three common words and a prefix of 3 letters, each engine opens
// its index in a fresh process of its own (this program started again with --fresh) and
// answers the query once, then 50 times more (warm); the engines take turns, with the index
// files in the page cache and then dropped from it before each process (posix_fadvise).
//
// Every engine is timed the same way: it opens its files and prepares what it answers with
// (FTS5 its statements, Xapian its enquiry) before the clock starts, as a reader opens its
// engine at start-up; the clock runs from the query to the last article of its result,
// walked as a reader walks it (our records one by one through the engine's cursor); what an
// engine does to forget its last answer (ours: emptying its cache of sets) is done before
// the clock starts.
//
// The queries ask what a reader asks: single words of every frequency, AND of two and three
// words (three common words match thousands of articles), OR, NOT, a phrase, prefixes of 3,
// 4 and 5 letters, proximity and paragraph scope. Words are named by their rank among the
// index's words by occurrences (stop words are not in the index); AND, NOT and OR are
// article-wide ("anda", "nota", "or"). A prefix is the one of its length with the most
// occurrences among those that stand for 2 to 255 words (the most a wildcard stands for).
//
// The keyword engine's store gets the reader's heap (16 MB) unless --heap gives one in bytes
// (200000 is the store's own, which pages through the swap file).
//
// usage: keyword_bench [--articles N] [--discs FOLDER] [--rounds N] [--fresh-rounds N]
//                      [--keep FOLDER] [--heap BYTES]

#include "KeywordBenchIndexes.h"
#include "builder/DiscBuilder.h"
#include "search/KeywordEngine.h"
#include "search/SearchMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <numeric>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using qm::bench::IndexedCorpus;
using Clock = std::chrono::steady_clock;

/// Warm repeats after a fresh process's first query.
constexpr int kFreshRepeats = 50;

double microsecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

class PrintingSink : public qm::SearchMessageSink {
public:
    void show(const QString& text) override
    {
        std::fprintf(stderr, "search message: %s\n", qPrintable(text));
    }
};

// ---- the queries ----

struct Query {
    std::string name;
    std::string keyword; // our query
    std::string fts;     // FTS5 MATCH expression
    Xapian::Query xapian;
    bool ftsParagraphs = false; // matched against the table of paragraphs
};

// The index's words by occurrences, most first.
std::vector<std::uint32_t> byFrequency(const IndexedCorpus& c)
{
    std::vector<std::uint32_t> ids(c.words.size());
    std::iota(ids.begin(), ids.end(), 0u);
    std::stable_sort(ids.begin(), ids.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return c.counts[a] > c.counts[b]; });
    // Only words that FTS5 and Xapian keep as they are.
    std::erase_if(ids, [&](std::uint32_t id) {
        return qm::bench::indexedForm(c.words[id]).size() != c.words[id].size();
    });
    return ids;
}

// The prefix of `length` letters with the most occurrences among those that stand for 2 to
// 255 words, all of letters only.
std::string busiestPrefix(const IndexedCorpus& c, std::size_t length)
{
    struct Stand {
        int words = 0;
        std::uint64_t occurrences = 0;
        bool plain = true;
    };
    std::map<std::string, Stand> prefixes;
    for (std::size_t id = 0; id < c.words.size(); ++id) {
        const std::string& w = c.words[id];
        if (w.size() < length)
            continue;
        Stand& s = prefixes[w.substr(0, length)];
        ++s.words;
        s.occurrences += c.counts[id];
        s.plain = s.plain && qm::bench::indexedForm(w).size() == w.size();
    }
    std::string best;
    std::uint64_t most = 0;
    for (const auto& [prefix, s] : prefixes) {
        const bool letters = std::all_of(prefix.begin(), prefix.end(),
                                         [](char ch) { return ch >= 'A' && ch <= 'Z'; });
        if (letters && s.plain && s.words >= 2 && s.words <= 255 && s.occurrences > most) {
            best = prefix;
            most = s.occurrences;
        }
    }
    return best;
}

std::vector<Query> makeQueries(const IndexedCorpus& c)
{
    const std::vector<std::uint32_t> ranked = byFrequency(c);
    auto U = [&](std::size_t rank) { return c.words[ranked[std::min(rank, ranked.size()) - 1]]; };
    auto L = [&](std::size_t rank) { return qm::bench::indexedForm(U(rank)); };
    using XQ = Xapian::Query;
    auto x = [&](std::size_t rank) { return XQ(L(rank)); };
    auto xAll = [&](XQ::op op, std::vector<std::size_t> ranks, Xapian::termcount window) {
        std::vector<XQ> t;
        for (std::size_t r : ranks)
            t.push_back(x(r));
        return XQ(op, t.begin(), t.end(), window);
    };
    std::vector<Query> q = {
        {"very common word", U(1), L(1), x(1)},
        {"common word", U(800), L(800), x(800)},
        {"rare word", U(19800), L(19800), x(19800)},
        {"AND of two", U(100) + " ANDA " + U(200), L(100) + " AND " + L(200),
         xAll(XQ::OP_AND, {100, 200}, 0)},
        {"AND of three", U(100) + " ANDA " + U(200) + " ANDA " + U(300),
         L(100) + " AND " + L(200) + " AND " + L(300), xAll(XQ::OP_AND, {100, 200, 300}, 0)},
        {"AND of three common words", U(1) + " ANDA " + U(2) + " ANDA " + U(3),
         L(1) + " AND " + L(2) + " AND " + L(3), xAll(XQ::OP_AND, {1, 2, 3}, 0)},
        {"OR", U(100) + " OR " + U(200), L(100) + " OR " + L(200), xAll(XQ::OP_OR, {100, 200}, 0)},
        {"NOT", U(100) + " NOTA " + U(200), L(100) + " NOT " + L(200),
         XQ(XQ::OP_AND_NOT, x(100), x(200))},
        {"phrase of two common words", "\"" + U(1) + " " + U(2) + "\"",
         "\"" + L(1) + " " + L(2) + "\"", xAll(XQ::OP_PHRASE, {1, 2}, 2)},
    };
    for (std::size_t length : {3, 4, 5}) {
        const std::string prefix = busiestPrefix(c, length);
        const std::string lower = qm::bench::indexedForm(prefix);
        q.push_back({"prefix of " + std::to_string(length) + " letters", prefix + "*", lower + "*",
                     XQ(XQ::OP_WILDCARD, lower)});
    }
    q.push_back({"proximity (2 words)", U(100) + " NEARW2 " + U(200),
                 "NEAR(" + L(100) + " " + L(200) + ", 1)", xAll(XQ::OP_NEAR, {100, 200}, 3)});
    q.push_back({"paragraph scope (AND)", U(100) + " ANDP " + U(200), L(100) + " AND " + L(200),
                 xAll(XQ::OP_NEAR, {100, 200}, qm::bench::kParagraphWindow), true});
    return q;
}

// ---- the three engines, each opened as a reader opens it ----
//
// Each engine opens its files and prepares what it answers with before the clock starts:
// FTS5 its two statements, Xapian its enquiry. A query is then timed to the last article of
// its result, walked as a reader walks it: every record of ours through the engine's cursor,
// every row of FTS5's statement, every document of Xapian's match set. What an engine must do
// to forget an earlier answer (ours: empty its cache) is done before the clock starts.

class OurSearch {
public:
    OurSearch(const QString& folder, const QString& swapFolder, std::size_t heapLimit)
        : store_(qm::VmStore::Config{swapFolder, heapLimit})
        , engine_(store_)
    {
        if (!engine_.open({folder, folder, folder}))
            throw std::runtime_error("the keyword engine does not open its index");
        engine_.setScope(5);
    }
    /// Every answer reads its words from the index again.
    void forget() { engine_.clearCache(); }
    std::vector<int> articles(const std::string& query)
    {
        std::vector<int> articles;
        const qm::KwResult* r = engine_.search(query);
        int last = 0;
        for (std::uint32_t i = 0; r; ++i) {
            const qm::KwOccurrence o = engine_.hit(r, i);
            if (o.article == 0)
                break;
            if (o.article != last)
                articles.push_back(last = o.article);
        }
        engine_.releaseCursor();
        return articles;
    }

private:
    qm::VmStore store_;
    qm::KeywordEngine engine_;
};

class FtsSearch {
public:
    explicit FtsSearch(const QString& path)
    {
        const bool ok =
            sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db_, "SELECT rowid FROM t WHERE t MATCH ?1 ORDER BY rowid", -1,
                               &articles_, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db_,
                               "SELECT DISTINCT rowid / 65536 FROM p WHERE p MATCH ?1 ORDER BY 1",
                               -1, &paragraphs_, nullptr) == SQLITE_OK;
        if (!ok) {
            close();
            throw std::runtime_error("FTS5 does not open its index");
        }
    }
    ~FtsSearch() { close(); }
    FtsSearch(const FtsSearch&) = delete;
    FtsSearch& operator=(const FtsSearch&) = delete;

    std::vector<int> articles(const std::string& match, bool paragraphs)
    {
        std::vector<int> articles;
        sqlite3_stmt* st = paragraphs ? paragraphs_ : articles_;
        sqlite3_bind_text(st, 1, match.c_str(), int(match.size()), SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW)
            articles.push_back(sqlite3_column_int(st, 0));
        sqlite3_reset(st);
        return articles;
    }

private:
    void close()
    {
        sqlite3_finalize(articles_);
        sqlite3_finalize(paragraphs_);
        sqlite3_close(db_);
        db_ = nullptr;
        articles_ = paragraphs_ = nullptr;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* articles_ = nullptr;
    sqlite3_stmt* paragraphs_ = nullptr;
};

class XapianSearch {
public:
    explicit XapianSearch(const QString& path)
        : db_(QFile::encodeName(path).toStdString())
        , enquire_(db_)
    {
        enquire_.set_weighting_scheme(Xapian::BoolWeight());
        enquire_.set_docid_order(Xapian::Enquire::ASCENDING);
    }
    std::vector<int> articles(const Xapian::Query& q)
    {
        enquire_.set_query(q);
        const Xapian::MSet m = enquire_.get_mset(0, db_.get_doccount());
        std::vector<int> articles;
        articles.reserve(m.size());
        for (auto it = m.begin(); it != m.end(); ++it)
            articles.push_back(int(*it));
        std::sort(articles.begin(), articles.end());
        return articles;
    }

private:
    Xapian::Database db_;
    Xapian::Enquire enquire_;
};

// ---- a corpus's run ----

struct Setup {
    QString ourFolder;
    QString ftsPath;
    QString xapianPath;
    QString swapFolder;
    std::size_t heapLimit;
};

// The three engines, or one of them: engine 0 ours, 1 FTS5, 2 Xapian.
class Engines {
public:
    Engines(const Setup& s, std::initializer_list<int> which)
    {
        for (const int e : which) {
            if (e == 0)
                ours_ = std::make_unique<OurSearch>(s.ourFolder, s.swapFolder, s.heapLimit);
            else if (e == 1)
                fts_ = std::make_unique<FtsSearch>(s.ftsPath);
            else
                xapian_ = std::make_unique<XapianSearch>(s.xapianPath);
        }
    }
    /// Before the clock starts.
    void forget(int engine)
    {
        if (engine == 0)
            ours_->forget();
    }
    std::vector<int> answer(int engine, const Query& q)
    {
        if (engine == 0)
            return ours_->articles(q.keyword);
        if (engine == 1)
            return fts_->articles(q.fts, q.ftsParagraphs);
        return xapian_->articles(q.xapian);
    }

private:
    std::unique_ptr<OurSearch> ours_;
    std::unique_ptr<FtsSearch> fts_;
    std::unique_ptr<XapianSearch> xapian_;
};

// Runs every query in the three engines in rotation and prints the medians; false when the
// engines' article lists differ for a query.
bool timeQueries(const std::vector<Query>& queries, Engines& engines, int rounds)
{
    std::printf("\n%-28s %8s %10s %10s %10s %8s\n", "query", "articles", "ours us", "fts5 us",
                "xapian us", "ratio");
    bool agree = true;
    std::vector<double> ratios;
    for (const Query& q : queries) {
        std::vector<double> t[3];
        std::vector<int> results[3];
        for (int round = 0; round < rounds; ++round) {
            for (int k = 0; k < 3; ++k) {
                const int e = (round + k) % 3;
                engines.forget(e);
                const auto t0 = Clock::now();
                results[e] = engines.answer(e, q);
                t[e].push_back(microsecondsSince(t0));
            }
        }
        const double m[3] = {median(t[0]), median(t[1]), median(t[2])};
        ratios.push_back(m[0] / std::min(m[1], m[2]));
        std::printf("%-28s %8zu %10.1f %10.1f %10.1f %8.2f\n", q.name.c_str(), results[0].size(),
                    m[0], m[1], m[2], ratios.back());
        if (results[0] != results[1] || results[0] != results[2]) {
            agree = false;
            std::printf("  MISMATCH: ours %zu, fts5 %zu, xapian %zu articles (%s)\n",
                        results[0].size(), results[1].size(), results[2].size(), q.keyword.c_str());
        }
    }
    std::printf("ours / the faster of FTS5 and Xapian, per query:");
    for (double r : ratios)
        std::printf(" %.2f", r);
    std::printf("; highest %.2f\n", *std::max_element(ratios.begin(), ratios.end()));
    return agree;
}

// ---- the first query in a fresh process ----

// A child process opens one engine and answers one query, as a reader meets its first search.
// Its arguments after "--fresh": the engine (0 ours, 1 FTS5, 2 Xapian), the repeats, the
// setup (our folder, swap folder, heap bytes, FTS5 database, Xapian folder) and the query in
// each engine's form (ours, MATCH text, paragraphs 0 or 1, Xapian's serialised in hex).
// It prints "open US first US FAULTS warm US articles N": the opening, the first query and the
// minor page faults it took, and the median of the repeats that follow.

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

QStringList freshArguments(int engine, int repeats, const Setup& s, const Query& q)
{
    return {QStringLiteral("--fresh"),
            QString::number(engine),
            QString::number(repeats),
            s.ourFolder,
            s.swapFolder,
            QString::number(s.heapLimit),
            s.ftsPath,
            s.xapianPath,
            QString::fromStdString(q.keyword),
            QString::fromStdString(q.fts),
            QString::number(q.ftsParagraphs ? 1 : 0),
            QString::fromLatin1(QByteArray::fromStdString(q.xapian.serialise()).toHex())};
}

int runFreshChild(const QStringList& a)
{
    const int engine = a.value(0).toInt();
    const int repeats = std::max(1, a.value(1).toInt());
    const Setup setup{a.value(2), a.value(5), a.value(6), a.value(3),
                      std::size_t(a.value(4).toULongLong())};
    const Query q{
        {},
        a.value(7).toStdString(),
        a.value(8).toStdString(),
        Xapian::Query::unserialise(QByteArray::fromHex(a.value(10).toLatin1()).toStdString()),
        a.value(9) == QLatin1String("1")};
    const auto t0 = Clock::now();
    Engines engines(setup, {engine});
    const double open = microsecondsSince(t0);
    const long faults = minorFaults();
    const auto t1 = Clock::now();
    const std::size_t articles = engines.answer(engine, q).size();
    const double first = microsecondsSince(t1);
    const long firstFaults = minorFaults() - faults;
    std::vector<double> warm;
    for (int r = 0; r < repeats; ++r) {
        engines.forget(engine);
        const auto t = Clock::now();
        engines.answer(engine, q);
        warm.push_back(microsecondsSince(t));
    }
    std::printf("open %.1f first %.1f %ld warm %.1f articles %zu\n", open, first, firstFaults,
                median(warm), articles);
    return 0;
}

// Drops the engines' index files from the page cache.
void evictFiles(const Setup& s)
{
    QStringList files{s.ftsPath};
    for (const char* name : {qm::kKwListFile, qm::kKwReverseListFile, qm::kKwIndexFile,
                             qm::kKwReverseIndexFile, qm::kKwOccurrenceFile, qm::kKwStopWordFile})
        files << s.ourFolder + u'/' + QLatin1String(name);
    QDirIterator it(s.xapianPath, QDir::Files);
    while (it.hasNext())
        files << it.next();
    for (const QString& f : files) {
        const int fd = ::open(QFile::encodeName(f).constData(), O_RDONLY);
        if (fd >= 0) {
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            ::close(fd);
        }
    }
}

struct FreshTimes {
    std::vector<double> open, first, faults, warm;
    std::size_t articles = 0;
};

bool runFresh(int engine, const Query& q, const Setup& s, int repeats, FreshTimes& t)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), freshArguments(engine, repeats, s, q));
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return false;
    const QStringList f =
        QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed().split(u' ');
    if (f.size() != 9 || f[0] != QLatin1String("open"))
        return false;
    t.open.push_back(f[1].toDouble());
    t.first.push_back(f[3].toDouble());
    t.faults.push_back(f[4].toDouble());
    t.warm.push_back(f[6].toDouble());
    t.articles = f[8].toULongLong();
    return true;
}

// The first query of each engine in a fresh process of its own (the engines in rotation),
// with the index files in the page cache or, with `evict`, dropped from it before each child.
bool timeFreshFirstQueries(const std::vector<Query>& queries, const Setup& setup, int rounds,
                           bool evict)
{
    std::printf("\nfirst query in a fresh process, files %s: median first / median warm "
                "(of %d repeats), us, and the first query's minor page faults\n",
                evict ? "evicted from the page cache" : "cached", kFreshRepeats);
    std::printf("%-26s %8s %22s %22s %22s %7s %7s\n", "query", "articles", "ours", "fts5", "xapian",
                "faster", "slower");
    bool ok = true;
    for (const Query& q : queries) {
        FreshTimes t[3];
        for (int round = 0; round < rounds; ++round) {
            for (int k = 0; k < 3; ++k) {
                const int e = (round + k) % 3;
                if (evict)
                    evictFiles(setup);
                ok = runFresh(e, q, setup, kFreshRepeats, t[e]) && ok;
            }
        }
        const double first[3] = {median(t[0].first), median(t[1].first), median(t[2].first)};
        std::printf("%-26s %8zu", q.name.c_str(), t[0].articles);
        for (const FreshTimes& e : t)
            std::printf(" %9.0f (%4.0f) / %5.1f", median(e.first), median(e.faults),
                        median(e.warm));
        std::printf(" %7.2f %7.2f\n", first[0] / std::min(first[1], first[2]),
                    first[0] / std::max(first[1], first[2]));
        if (t[0].articles != t[1].articles || t[0].articles != t[2].articles) {
            ok = false;
            std::printf("  MISMATCH: ours %zu, fts5 %zu, xapian %zu articles\n", t[0].articles,
                        t[1].articles, t[2].articles);
        }
    }
    std::printf("(faster, slower: ours first / the faster and the slower peer's first)\n");
    return ok;
}

bool runCorpus(IndexedCorpus corpus, const QString& work, const Setup& base, int rounds,
               int freshRounds)
{
    std::printf("\n== %s: %zu articles, %zu indexed words (%zu distinct) in %s\n",
                corpus.name.c_str(), corpus.articleCount, corpus.tokens, corpus.words.size(),
                qPrintable(corpus.folder));
    Setup setup = base;
    setup.ourFolder = corpus.folder;
    setup.ftsPath = work + QStringLiteral("/fts5.db");
    setup.xapianPath = work + QStringLiteral("/xapian");
    sqlite3* db = nullptr;
    const qm::bench::Built fts5 = qm::bench::buildFts5(corpus, setup.ftsPath, db);
    sqlite3_close(db);
    const qm::bench::Built xapian = qm::bench::buildXapian(corpus, setup.xapianPath);
    const std::vector<Query> queries = makeQueries(corpus);
    corpus.articles.clear(); // the engines hold what they need
    std::printf("queries:\n");
    for (const Query& q : queries)
        std::printf("  %-28s %s  |  fts5: %s\n", q.name.c_str(), q.keyword.c_str(), q.fts.c_str());

    bool agree = false;
    {
        Engines engines(setup, {0, 1, 2});
        agree = timeQueries(queries, engines, rounds);
    }
    std::vector<Query> firsts;
    for (const Query& q : queries) {
        if (q.name == "rare word" || q.name == "common word" ||
            q.name == "AND of three common words" || q.name == "prefix of 3 letters")
            firsts.push_back(q);
    }
    agree = timeFreshFirstQueries(firsts, setup, freshRounds, false) && agree;
    agree = timeFreshFirstQueries(firsts, setup, freshRounds, true) && agree;
    std::uint64_t ourBytes = 0;
    for (const char* name : {qm::kKwListFile, qm::kKwReverseListFile, qm::kKwIndexFile,
                             qm::kKwReverseIndexFile, qm::kKwOccurrenceFile})
        ourBytes += std::uint64_t(QFileInfo(corpus.folder + u'/' + QLatin1String(name)).size());
    std::printf("\nindex bytes: ours %llu, fts5 %llu, xapian %llu; fts5 and xapian built in "
                "%.1f and %.1f s\n",
                (unsigned long long)ourBytes, (unsigned long long)fts5.bytes,
                (unsigned long long)xapian.bytes, fts5.seconds, xapian.seconds);
    std::printf("hit counts %s\n", agree ? "agree" : "DIFFER");
    return agree;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--fresh"))
        return runFreshChild(args.mid(2));
    int articles = 40000;
    int rounds = 21;
    int freshRounds = 5;
    std::size_t heapLimit = qm::VmStore::kProgramHeapLimit;
    QString keep;
    QString discs;
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--articles"))
            articles = std::clamp(args[i + 1].toInt(), 100, 65535);
        else if (args[i] == QLatin1String("--rounds"))
            rounds = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--fresh-rounds"))
            freshRounds = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--keep"))
            keep = args[i + 1];
        else if (args[i] == QLatin1String("--discs"))
            discs = args[i + 1];
        else if (args[i] == QLatin1String("--heap"))
            heapLimit =
                std::max<std::size_t>(qm::VmStore::kDefaultHeapLimit, args[i + 1].toULongLong());
    }
    QTemporaryDir tmp;
    const QString root = keep.isEmpty() ? tmp.path() : keep;
    PrintingSink sink;
    qm::setSearchMessageSink(&sink);
    std::printf("the keyword engine's heap: %zu bytes; %d rounds, %d in fresh processes\n",
                heapLimit, rounds, freshRounds);
    const Setup base{{}, {}, {}, root, heapLimit};

    bool agree = true;
    const QString zipf = root + QStringLiteral("/zipf");
    QDir().mkpath(zipf + QStringLiteral("/info_dat"));
    const auto t0 = Clock::now();
    qm::bench::writeZipfIndex(articles, 20261214, zipf + QStringLiteral("/info_dat"));
    std::printf("Zipf corpus indexed in %.1f s\n", microsecondsSince(t0) / 1e6);
    agree = runCorpus(qm::bench::readIndex("Zipf corpus", zipf + QStringLiteral("/info_dat")), zipf,
                      base, rounds, freshRounds) &&
            agree;
    if (!discs.isEmpty()) {
        const QString scale = root + QStringLiteral("/scale");
        QDir().mkpath(scale);
        agree = runCorpus(qm::bench::readIndex("scale corpus discs",
                                               qm::builder::DiscBuilder::dataFolder(discs, 1)),
                          scale, base, rounds, freshRounds) &&
                agree;
    }
    qm::setSearchMessageSink(nullptr);
    return agree ? 0 : 1;
}
