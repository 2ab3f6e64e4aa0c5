// qmtool kwsearch: runs a keyword query over a disc's index files and prints the hits.

#include "Commands.h"
#include "SearchCommandSupport.h"
#include "platform/Cp1252.h"
#include "platform/PathResolver.h"
#include "search/KeywordEngine.h"
#include "search/SearchMessages.h"

#include <QDir>
#include <cstdio>
#include <set>

namespace qmtool {

// Returns 2 for wrong arguments, 1 when the disc's folder is missing or its index cannot be
// opened, and 0 otherwise, so a query without a result still counts as success.
int runKeywordSearch(const QStringList& args)
{
    static const QStringList kScopes = {QStringLiteral("word"), QStringLiteral("sentence"),
                                        QStringLiteral("paragraph"), QStringLiteral("heading"),
                                        QStringLiteral("article")};
    QStringList rest = args;
    int scope = 2;
    const int scopeAt = rest.indexOf(QStringLiteral("--scope"));
    if (scopeAt >= 0) {
        // The scope number is the name's index plus one, so "sentence" at index 1 gives 2, the
        // same as the default. An unknown name, or --scope with nothing after it, gives index -1
        // and so 0, which the check below turns into the usage text.
        scope = int(kScopes.indexOf(rest.value(scopeAt + 1))) + 1;
        // Takes out the option and its value, but no more than is left: with --scope as the last
        // argument only one entry is removed.
        rest.remove(scopeAt, std::min<qsizetype>(2, rest.size() - scopeAt));
    }
    if (rest.size() != 2 || scope < 1) {
        std::fprintf(stderr, "usage: qmtool kwsearch DISC QUERY "
                             "[--scope word|sentence|paragraph|heading|article]\n");
        return 2;
    }
    const QString disc = rest[0];
    const QString data = discDataFolder(disc);
    if (!QDir(data).exists()) {
        std::fprintf(stderr, "qmtool: no folder \"%s\"\n", qPrintable(disc));
        return 1;
    }

    StderrSearchMessages sink;
    qm::setSearchMessageSink(&sink);
    // The swap file goes where the reader would put it, or else to the system's temporary
    // folder rather than the current one.
    const QString swap = qm::VmStore::swapFolder({});
    qm::VmStore store(qm::VmStore::Config{swap.isEmpty() ? QDir::tempPath() : swap,
                                          qm::VmStore::kProgramHeapLimit});
    qm::KeywordEngine engine(store);
    int status = 0;
    if (!engine.open({data, data, data})) {
        status = 1;
    } else {
        engine.setScope(scope);
        const std::string query = qm::toCp1252(rest[1]);
        const qm::KwResult* result = engine.search(query);
        // The internal form, parsed again without showing an error a second time.
        struct Quiet : qm::SearchMessageSink {
            void show(const QString&) override {}
        } quiet;
        qm::setSearchMessageSink(&quiet);
        const auto internal = engine.parser().parse(query);
        qm::setSearchMessageSink(&sink);
        if (internal) {
            QString shown = qm::fromCp1252(*internal);
            // The switch code is replaced by a readable marker before the text goes to the
            // console.
            shown.replace(qm::fromCp1252(std::string(1, qm::kQpSwitchCode)),
                          QStringLiteral("<switch>"));
            std::printf("internal form: %s\n", qPrintable(shown));
        }
        if (!result) {
            std::printf("no result\n");
        } else if (result->state == qm::KwResult::Everything) {
            std::printf("matches everything (stop words or wildcards only)\n");
        } else {
            std::set<int> articles;
            std::printf("article  field  start  length  section paragraph sentence word\n");
            for (std::uint32_t i = 0; i < result->count; ++i) {
                const qm::KwOccurrence o = engine.hit(result, i);
                // An article can have several hits; the set keeps each number once for the total
                // at the end.
                articles.insert(o.article);
                // A hit packs the field in the low 8 bits, the start in the next 17 and the length
                // in the top 7: 0x06000A05 is field 5, start 10, length 3. A position packs 8 bits
                // of section, 10 of paragraph, 6 of sentence and 8 of word: 0x01008203 is section
                // 1, paragraph 2, sentence 2, word 3.
                std::printf("%7u  %5u  %5u  %6u  %7u %9u %8u %4u\n", o.article, o.hit & 0xFF,
                            (o.hit >> 8) & 0x1FFFF, o.hit >> 25, o.position >> 24,
                            (o.position >> 14) & 0x3FF, (o.position >> 8) & 0x3F,
                            o.position & 0xFF);
            }
            engine.releaseCursor();
            std::printf("%u hits in %zu articles\n", result->count, articles.size());
        }
    }
    // The sink is a local object, so the global pointer to it must be cleared before this function
    // returns. The earlier returns come before it is set.
    qm::setSearchMessageSink(nullptr);
    return status;
}

} // namespace qmtool
