/*
 * Generates a synthetic keyword index, reads a keyword index back into per-article word lists, and
 * builds timed FTS5 and Xapian databases from those lists. The reader turns word-ordered
 * occurrences into articles sorted by position, and both builders depend on that order because
 * they split the articles with the same sentence walker. A packed position holds the place in its
 * low 8 bits, the sentence in the next 6 and the paragraph above them. Word ids are indexes into
 * the corpus's word list, so each builder first prepares one indexed form per id.
 */
#include "KeywordBenchIndexes.h"

#include "builder/KeywordIndexWriter.h"
#include "search/KeywordFiles.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <set>
#include <stdexcept>

namespace qm::bench {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Throws when the file can't be opened, so a missing index file ends the run instead of passing as
// an empty corpus.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

// The last place of a paragraph lies at offset 63 * 356 + 255 + 1 = 22,684, so words of
// neighbouring paragraphs are at least 77,317 apart. kParagraphWindow must stay between these two
// numbers.
constexpr Xapian::termpos kParagraphGap = 100000;
constexpr Xapian::termpos kSentenceGap = 356; // 256 places and a gap of 100
// Generated words have at least three letters, so the filler can't equal one of them.
constexpr const char* kFiller = "zq";

// Calls f(paragraph, tokens of one sentence) for each sentence of an article, the paragraphs
// numbered from 0 in the article.
template <typename F> void forEachSentence(const std::vector<Token>& article, F&& f)
{
    std::size_t paragraph = 0;
    for (std::size_t i = 0; i < article.size();) {
        std::size_t end = i + 1;
        // The shift drops only the place, so the comparison covers paragraph and sentence
        // together; sentence 0 of two paragraphs is never joined.
        while (end < article.size() && article[end].position >> 8 == article[i].position >> 8)
            ++end;
        if (i > 0 && article[i].position >> 14 != article[i - 1].position >> 14)
            ++paragraph;
        f(paragraph, std::vector<Token>(article.begin() + std::ptrdiff_t(i),
                                        article.begin() + std::ptrdiff_t(end)));
        i = end;
    }
}

} // namespace

// Article numbers are passed on as 16 bits, so articleCount must not exceed 65,535. An article
// averages 3.5 paragraphs of 5 sentences of 10 words, about 175 words.
std::size_t writeZipfIndex(int articleCount, std::uint64_t seed, const QString& folder)
{
    static const char* kSyllables[] = {"ka", "lo", "mi", "ne",  "su",  "ta",  "ri",  "po",
                                       "de", "ga", "vu", "shi", "ben", "tor", "al",  "em",
                                       "or", "ix", "zu", "fa",  "wen", "dra", "qui", "hol"};
    constexpr int kSyllableCount = sizeof(kSyllables) / sizeof(kSyllables[0]);
    constexpr int kVocabulary = 30000;
    constexpr int kStopWords = 200;
    // The draws use the raw generator output with % rather than a standard distribution, whose
    // algorithm varies between libraries, so a seed gives the same sequence of draws everywhere.
    std::mt19937_64 random(seed);
    std::vector<std::string> vocabulary;
    std::set<std::string> seen;
    while (int(vocabulary.size()) < kVocabulary) {
        const int parts = 1 + int(random() % 4);
        std::string word;
        for (int i = 0; i < parts; ++i)
            word += kSyllables[random() % kSyllableCount];
        // Rejects lone two-letter syllables and duplicates; the loop goes on until the vocabulary
        // is full of distinct words.
        if (word.size() >= 3 && seen.insert(word).second)
            vocabulary.push_back(word);
    }
    std::vector<double> cumulative(kVocabulary);
    double sum = 0;
    // Rank is the order of creation: word r weighs 1 / (r + 1), so the running sums begin 1, 1.5,
    // 1.833. The first 200 words are therefore the most frequent ones.
    for (int r = 0; r < kVocabulary; ++r)
        cumulative[std::size_t(r)] = (sum += 1.0 / (r + 1));
    auto drawWord = [&] {
        // Keeps 53 random bits, as many as a double holds exactly, and scales them to the range of
        // the sums. A u of 1.2 finds 1.5 and so word 1; the last entry equals sum, so the search
        // never runs off the end.
        const double u = double(random() >> 11) * 0x1.0p-53 * sum;
        return std::size_t(std::lower_bound(cumulative.begin(), cumulative.end(), u) -
                           cumulative.begin());
    };

    KeywordIndexWriter writer;
    writer.setStopWords(
        std::vector<std::string>(vocabulary.begin(), vocabulary.begin() + kStopWords));
    std::size_t tokens = 0;
    for (int a = 1; a <= articleCount; ++a) {
        std::string text;
        const int paragraphs = 2 + int(random() % 4);
        for (int p = 0; p < paragraphs; ++p) {
            const int sentences = 3 + int(random() % 5);
            for (int s = 0; s < sentences; ++s) {
                const int words = 5 + int(random() % 11);
                for (int w = 0; w < words; ++w) {
                    text += vocabulary[drawWord()];
                    text += w + 1 < words ? " " : ". ";
                }
                tokens += std::size_t(words);
            }
            text += "\n";
        }
        writer.addSectionText(std::uint16_t(a), 0, text);
    }
    writer.write(folder, folder, folder);
    return tokens;
}

// Inverts the index: the list is grouped by word, while the result is grouped by article. A word's
// id is its place in the list.
IndexedCorpus readIndex(const std::string& name, const QString& folder)
{
    IndexedCorpus c;
    c.name = name;
    c.folder = folder;
    const QByteArray list = readAll(folder + u'/' + QLatin1String(kKwListFile));
    const QByteArray occurrences = readAll(folder + u'/' + QLatin1String(kKwOccurrenceFile));
    const auto* records = reinterpret_cast<const std::uint8_t*>(occurrences.constData());
    const std::size_t recordCount = std::size_t(occurrences.size()) / kKwOccurrenceSize;
    forEachKwEntry(reinterpret_cast<const std::uint8_t*>(list.constData()),
                   std::size_t(list.size()), [&](KwEntry&& e) {
                       const auto id = std::uint32_t(c.words.size());
                       c.words.push_back(e.word);
                       c.counts.push_back(e.count);
                       // The second condition stops at the end of the occurrence file, so an entry
                       // reaching past it yields fewer tokens than its count says.
                       for (std::uint32_t k = 0; k < e.count && e.first + k < recordCount; ++k) {
                           const KwOccurrence o =
                               decodeOccurrence(records + (e.first + k) * kKwOccurrenceSize);
                           // Grows to the highest article number met; numbers without words stay
                           // as empty lists, which the builders skip.
                           if (o.article >= c.articles.size())
                               c.articles.resize(std::size_t(o.article) + 1);
                           c.articles[o.article].push_back({o.position, id});
                           ++c.tokens;
                       }
                       return true;
                   });
    for (std::vector<Token>& a : c.articles) {
        // Tokens arrive word by word, so an article's list is not yet in reading order, which
        // forEachSentence needs.
        std::sort(a.begin(), a.end(),
                  [](const Token& x, const Token& y) { return x.position < y.position; });
        c.articleCount += a.empty() ? 0 : 1;
    }
    return c;
}

// Drops every byte that is not an ASCII letter or digit: "AT&T" becomes "att", and "&" becomes
// empty. Different words may share a form, and callers must handle the empty one.
std::string indexedForm(const std::string& word)
{
    std::string out;
    for (const char ch : word) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 'A' && c <= 'Z')
            out += char(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += char(c);
    }
    return out;
}

std::uint64_t folderSize(const QString& folder)
{
    std::uint64_t total = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += std::uint64_t(QFileInfo(it.next()).size());
    return total;
}

Built buildFts5(const IndexedCorpus& corpus, const QString& path, sqlite3*& db)
{
    std::vector<std::string> forms;
    for (const std::string& w : corpus.words) {
        const std::string f = indexedForm(w);
        // A word with an empty form becomes a filler, so it still takes up its place and the
        // following words don't shift.
        forms.push_back(f.empty() ? kFiller : f);
    }
    // A sentence as text: a filler for each empty place, two after the sentence.
    auto sentenceText = [&](const std::vector<Token>& sentence, std::string& text) {
        // Places count from 0 in each sentence: words at places 1 and 3 give "zq word zq word zq
        // zq ".
        std::uint32_t place = 0;
        for (const Token& t : sentence) {
            for (; place < (t.position & 0xFF); ++place)
                (text += kFiller) += ' ';
            (text += forms[t.word]) += ' ';
            place = (t.position & 0xFF) + 1;
        }
        text += "zq zq ";
    };
    // An existing file would already hold the tables and make CREATE fail. Removing it comes
    // before the clock starts.
    QFile::remove(path);
    const auto start = Clock::now();
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    // detail=full stores the token positions that phrase and NEAR queries need. The open
    // transaction spans all inserts, which would otherwise each commit on their own.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
                 "CREATE VIRTUAL TABLE t USING fts5(body, content='', detail=full);"
                 "CREATE VIRTUAL TABLE p USING fts5(body, content='', detail=full);"
                 "BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* articles = nullptr;
    sqlite3_stmt* paragraphs = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t(rowid, body) VALUES (?1, ?2)", -1, &articles, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO p(rowid, body) VALUES (?1, ?2)", -1, &paragraphs, nullptr);
    auto insert = [](sqlite3_stmt* st, sqlite3_int64 row, const std::string& text) {
        sqlite3_bind_int64(st, 1, row);
        // SQLITE_STATIC makes SQLite read the caller's buffer without copying it, so the string
        // must stay unchanged until the step is done.
        sqlite3_bind_text(st, 2, text.c_str(), int(text.size()), SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
    };
    for (std::size_t a = 1; a < corpus.articles.size(); ++a) {
        if (corpus.articles[a].empty())
            continue;
        std::string whole;
        std::string paragraph;
        std::size_t current = 0;
        forEachSentence(corpus.articles[a], [&](std::size_t p, const std::vector<Token>& s) {
            // A change of paragraph writes out the finished one. Numbers start at 0, like current,
            // so no empty row comes first; the last paragraph is written after the walk.
            if (p != current) {
                // Article 3, paragraph 2 gets row 196,610; dividing by 65,536 gives the article
                // back as long as it has at most 65,536 paragraphs.
                insert(paragraphs, sqlite3_int64(a) * 65536 + sqlite3_int64(current), paragraph);
                paragraph.clear();
                current = p;
            }
            sentenceText(s, whole);
            sentenceText(s, paragraph);
        });
        insert(paragraphs, sqlite3_int64(a) * 65536 + sqlite3_int64(current), paragraph);
        insert(articles, sqlite3_int64(a), whole);
    }
    // Statements left unfinalized would keep the caller from closing db with sqlite3_close.
    sqlite3_finalize(articles);
    sqlite3_finalize(paragraphs);
    // Optimize merges each table's index segments into one; its time is part of the result.
    sqlite3_exec(
        db, "COMMIT; INSERT INTO t(t) VALUES('optimize'); INSERT INTO p(p) VALUES('optimize');",
        nullptr, nullptr, nullptr);
    const double seconds = secondsSince(start);
    return {seconds, std::uint64_t(QFileInfo(path).size())};
}

Built buildXapian(const IndexedCorpus& corpus, const QString& path)
{
    std::vector<std::string> forms;
    for (const std::string& w : corpus.words)
        forms.push_back(indexedForm(w));
    const auto start = Clock::now();
    {
        Xapian::WritableDatabase db(QFile::encodeName(path).toStdString(),
                                    Xapian::DB_CREATE_OR_OVERWRITE);
        for (std::size_t a = 1; a < corpus.articles.size(); ++a) {
            if (corpus.articles[a].empty())
                continue;
            Xapian::Document doc;
            forEachSentence(corpus.articles[a], [&](std::size_t p, const std::vector<Token>& s) {
                for (const Token& t : s) {
                    // The term is left out but its place stays empty, since positions come from
                    // the token and not from a running count.
                    if (forms[t.word].empty())
                        continue;
                    // Uses the walker's paragraph number, not the stored one. Paragraph 2,
                    // sentence 3, place 5 gives 200,000 + 1,068 + 5 + 1 = 201,074. A 32-bit
                    // termpos has room for paragraph numbers up to 42,949.
                    doc.add_posting(forms[t.word], Xapian::termpos(p) * kParagraphGap +
                                                       ((t.position >> 8) & 0x3F) * kSentenceGap +
                                                       (t.position & 0xFF) + 1);
                }
            });
            // Makes the document id equal the article number even where numbers are skipped.
            // Xapian has no id 0, which fits the loop's start at 1.
            db.replace_document(Xapian::docid(a), doc);
        }
        db.commit();
    }
    const double seconds = secondsSince(start);
    return {seconds, folderSize(path)};
}

} // namespace qm::bench
