// Topic-search latency of the subject index engine.
//
// A synthetic subject index stands for a corpus of 40,000 articles (names drawn from the same
// kind of seeded syllable vocabulary as the keyword benchmark): one heading per article title,
// person headings filed as "SURNAME, GIVEN", "Battle of ..." headings, qualified homonyms and
// runs of headings that share a common first word (300 and 600 of them). Each kind of query is
// timed from the query text to the full list of topic references with their entries
// (CSearchHitQuery::Query); the figure is the median (and the 95th percentile) over the rounds. The
// bytes of SSUBJECT.NDX read per query and the index size are printed too.
//
// usage: topic_bench [--articles N] [--rounds N] [--keep FOLDER] [--query KIND]
//   --keep writes the index to FOLDER/info_dat, where "qmtool topicsearch FOLDER QUERY" reads it.
//   --query times only the query of that kind (as printed), for a profiler.

#include "builder/SubjectIndexWriter.h"
#include "data/reference/ReferenceList.h"
#include "search/SearchMessages.h"
#include "search/subject/SearchHitQuery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class SilentSink : public qm::SearchMessageSink {
public:
    void show(const QString&) override {}
};

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

struct Names {
    std::vector<std::string> words; // capitalised syllable words
};

Names makeNames(int count, std::mt19937_64& random)
{
    static const char* kSyllables[] = {"ka", "lo", "mi", "ne",  "su",  "ta",  "ri",  "po",
                                       "de", "ga", "vu", "shi", "ben", "tor", "al",  "em",
                                       "or", "ix", "zu", "fa",  "wen", "dra", "qui", "hol"};
    Names n;
    std::set<std::string> seen;
    while (int(n.words.size()) < count) {
        const int parts = 2 + int(random() % 3);
        std::string w;
        for (int i = 0; i < parts; ++i)
            w += kSyllables[random() % (sizeof(kSyllables) / sizeof(kSyllables[0]))];
        w[0] = char(w[0] - 'a' + 'A');
        if (seen.insert(w).second)
            n.words.push_back(w);
    }
    return n;
}

qm::SubjectHeadingDraft draft(std::string title, int entries, std::mt19937_64& random,
                              std::uint8_t flags = 0)
{
    qm::SubjectHeadingDraft h;
    h.displayTitle = std::move(title);
    h.flags = flags;
    for (int i = 0; i < entries; ++i) {
        const std::int32_t key =
            random() % 10 == 0 ? qm::kSiSeeAlso : std::int32_t(20 + random() % 40000);
        h.entries.push_back({key, std::uint32_t(random() % 20) | std::uint32_t(5) << 25,
                             std::uint8_t(random() % 19), "Entry " + std::to_string(i)});
    }
    return h;
}

std::string nameAt(const Names& names, int i)
{
    return names.words[std::size_t(i) % names.words.size()];
}

// One heading per article of the kinds a subject index holds, then headings that share a
// common first word and the headings the queries look for.
void addHeadings(qm::SubjectIndexWriter& writer, const Names& names, int articles,
                 std::mt19937_64& random)
{
    auto name = [&](int i) { return nameAt(names, i); };
    auto entries = [&] { return 1 + int(random() % 12); };
    for (int i = 0; i < articles; ++i) {
        const int kind = int(random() % 10);
        if (kind < 5)
            writer.add(draft(name(i), entries(), random));
        else if (kind < 8)
            writer.add(draft(name(i) + ", " + name(i + 7), entries(), random));
        else if (kind < 9)
            writer.add(draft("Battle of " + name(i), entries(), random));
        else
            writer.add(draft(name(i) + " [" + name(i + 3) + "]", entries(), random));
    }
    // Headings sharing a common first word: 300 of "River", 600 of "Saint".
    for (int i = 0; i < 300; ++i)
        writer.add(draft("River " + name(i), entries(), random));
    for (int i = 0; i < 600; ++i)
        writer.add(draft("Saint " + name(i + 1000), entries(), random));
    writer.add(draft("Falcon", 6, random));
    writer.add(draft("Hastings, Battle of", 5, random));
    writer.add(draft("Mercury [planet]", 4, random));
    writer.add(draft("Mercury [element]", 9, random));
    writer.add(draft("Washington, George", 30, random, qm::kSiPreferExact));
}

struct Query {
    const char* kind;
    std::string text;
};

std::vector<Query> makeQueries(const Names& names)
{
    return {
        {"one-word title", nameAt(names, 101)},
        {"name as typed (two passes)", "George Washington"},
        {"inverted with comma", "Washington, George"},
        {"initial", "Washington, G"},
        {"plural", "falcons"},
        {"common first word", "River"},
        {"common first word, plural", "Rivers"},
        {"common first word of 600", "Saint"},
        {"common first word + word", "River " + nameAt(names, 150)},
        {"particle, turned round", "Battle of Hastings"},
        {"qualifier", "mercury [planet]"},
        {"no match", "Zzyzx"},
    };
}

void timeQueries(CSearchHitQuery& topics, const std::vector<Query>& queries, int rounds,
                 const QString& only)
{
    std::printf("%-30s %7s %8s %9s %9s\n", "query", "topics", "bytes", "median us", "p95 us");
    for (const Query& q : queries) {
        if (!only.isEmpty() && only != QLatin1String(q.kind))
            continue;
        std::vector<double> times;
        int found = 0;
        for (int r = 0; r < rounds; ++r) {
            CReferenceList list;
            const auto start = Clock::now();
            topics.Query(q.text, list);
            times.push_back(std::chrono::duration<double>(Clock::now() - start).count() * 1e6);
            found = list.GetCount();
        }
        std::printf("%-30s %7d %8zu %9.1f %9.1f\n", q.kind, found, topics.index().bytesRead(),
                    percentile(times, 0.5), percentile(times, 0.95));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int articles = 40000;
    int rounds = 200;
    QString keep;
    QString only;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--articles")
            articles = args[i + 1].toInt();
        else if (args[i] == "--rounds")
            rounds = args[i + 1].toInt();
        else if (args[i] == "--keep")
            keep = args[i + 1];
        else if (args[i] == "--query")
            only = args[i + 1];
    }
    if (articles < 100 || rounds < 1) {
        std::fprintf(stderr, "usage: topic_bench [--articles N>=100] [--rounds N] [--keep FOLDER] "
                             "[--query KIND]\n");
        return 2;
    }

    std::mt19937_64 random(20031);
    const Names names = makeNames(articles, random);
    qm::SubjectIndexWriter writer;
    addHeadings(writer, names, articles, random);

    QTemporaryDir temp;
    const QString folder = keep.isEmpty() ? temp.path() : QDir(keep).filePath("info_dat");
    const auto t0 = Clock::now();
    writer.write(folder, folder);
    const double build = std::chrono::duration<double>(Clock::now() - t0).count();

    SilentSink sink;
    qm::setSearchMessageSink(&sink);
    CSearchHitQuery topics;
    if (!topics.Open(qm::SiPaths{folder, folder})) {
        std::fprintf(stderr, "the subject index does not open\n");
        return 1;
    }
    timeQueries(topics, makeQueries(names), rounds, only);
    std::printf("\n%zu headings; SSUBJECT.NDX %lld bytes, MASTER.NDX %lld bytes; built in %.2f s\n",
                writer.headingCount(), QFileInfo(folder + "/SSUBJECT.NDX").size(),
                QFileInfo(folder + "/MASTER.NDX").size(), build);
    qm::setSearchMessageSink(nullptr);
    return 0;
}
