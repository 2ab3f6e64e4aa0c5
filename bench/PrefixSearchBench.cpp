// The prefix search of a key-ordered recordset beside a scan from the first row, over a
// dynaset of 50,000 titles in the content database. Each move of a dynaset reads its row, so
// the search should cost a few dozen reads where the scan costs thousands.
//
// usage: prefix_search_bench [benchmark options]

#include "builder/database/ContentDatabaseWriter.h"
#include "data/db/QMRecordset.h"
#include "data/db/XDatabase.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int kRows = 50000;

// The rows are sorted by [Title] and GetKeyText returns that same bound column, so a search
// compares the text the rows are ordered by.
class TitleSet : public CQMRecordset {
public:
    explicit TitleSet(CXDatabase* database)
        : CQMRecordset(database)
    {
        BindText("[Title]", &m_Title);
        SetSQL(QStringLiteral("[Voze Duvizad Data]"));
        SetSort(QStringLiteral("[Title]"));
    }
    QString GetKeyText() const override { return m_Title; }
    bool CopyRowFrom(const CQMRecordset&) override { return false; }
    int GetRowValue() const override { return 0; }
    QString m_Title;
};

// Members are destroyed in reverse order: set goes before the db it was given, and db before dir
// removes the folder that holds its file.
struct Fixture {
    QTemporaryDir dir;
    CQMDatabase db;
    std::unique_ptr<TitleSet> set;
    std::vector<QString> prefixes;

    Fixture()
    {
        // The fixed seed yields the same titles and prefixes on each run, so the timings of two
        // runs can be compared.
        std::mt19937 random(2003);
        std::vector<QString> titles;
        for (int i = 0; i < kRows; ++i) {
            QString word;
            const int length = 4 + int(random() % 8);
            for (int c = 0; c < length; ++c)
                word += QChar(char16_t((c == 0 ? u'A' : u'a') + random() % 26));
            // The row number after the letters keeps titles distinct even when two random words
            // are equal.
            titles.push_back(word + QString::number(i));
        }
        {
            // The inner block ends the writer's life before db opens the same file.
            qm::ContentDatabaseWriter writer(
                dir.filePath(QString::fromLatin1(qm::kDatabaseFileName)));
            for (const QString& title : titles) {
                qm::VozeDuvizadDataRow row;
                row.title = title;
                writer.Add(row);
            }
            writer.Finish();
        }
        db.Open(dir.filePath(QString::fromLatin1(qm::kDatabaseFileName)));
        set = std::make_unique<TitleSet>(&db);
        set->OpenSet(QString(), true);
        // A prefix has 1 to 4 characters and a title starts with at least 4 letters, so a prefix
        // never reaches the digits and has at least one title that starts with it.
        for (int i = 0; i < 200; ++i)
            prefixes.push_back(titles[random() % titles.size()].left(1 + int(random() % 4)));
    }
};

Fixture& fixture()
{
    // Built once, on the first call. Both benchmarks call this ahead of their timed loop, so
    // writing the rows is not timed.
    static Fixture f;
    return f;
}

void BM_FindPrefix(benchmark::State& state)
{
    Fixture& f = fixture();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.set->FindPrefix(f.prefixes[i++ % f.prefixes.size()]));
    }
}
BENCHMARK(BM_FindPrefix);

void BM_ScanForPrefix(benchmark::State& state)
{
    Fixture& f = fixture();
    std::size_t i = 0;
    for (auto _ : state) {
        const QString& prefix = f.prefixes[i++ % f.prefixes.size()];
        // Stops at the first row where comparePrefix gives zero or less, so prefixes late in the
        // sort order cost the most moves.
        for (f.set->MoveFirst(); !f.set->IsEOF(); f.set->MoveNext())
            if (qm::comparePrefix(prefix, f.set->GetKeyText()) <= 0)
                break;
        benchmark::DoNotOptimize(f.set->GetAbsolutePosition());
    }
}
BENCHMARK(BM_ScanForPrefix);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
