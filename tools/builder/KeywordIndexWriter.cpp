/*
 * Cuts article texts, tables and captions into words, collects where they occur and writes sorted
 * word lists with page indexes. The public methods for texts go through indexText, which keeps the
 * position counters and hands each token to add; add cleans the token, gives it an id and passes
 * the occurrence to runs_. write then stores the occurrences word by word and builds a forward and
 * a reversed list that point at the same records. Stop words must be set before any text is added,
 * because they are filtered on the way in.
 */
#include "builder/KeywordIndexWriter.h"

#include "builder/SentenceEnd.h"
#include "search/KeywordTokens.h"
#include "search/QueryParser.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <stdexcept>

namespace qm {

namespace {

// Low byte first: 0x1234 becomes 34 12.
void put16(std::string& out, std::uint16_t v)
{
    out += char(v & 0xFF);
    out += char(v >> 8);
}

void put32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xFF);
}

bool isKwBlank(char c)
{
    return c == '\0' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// `first` is the record number of the word's first occurrence in the occurrence file; the `count`
// records from there on are its own.
struct ListEntry {
    std::string word;
    std::uint32_t first;
    std::uint16_t count;
};

// Packs sorted entries into 1,024-byte pages and builds the page index: the key of a page is
// its last word, shared characters counted against the previous key, at most 5 more stored.
void writeList(std::vector<ListEntry> entries, std::string& list, std::string& index)
{
    // Reversed words arrive in the order of their forward spelling, so they must be sorted here.
    // Characters compare as unsigned bytes, which puts accented letters after ASCII.
    std::sort(entries.begin(), entries.end(),
              [](const ListEntry& a, const ListEntry& b) { return a.word < b.word; });
    std::string page;
    std::string lastWord;
    std::string previousKey;
    // Zero padding gives every page the same size, so page n starts at n * kKwPageSize. An empty
    // page adds neither bytes nor an index entry.
    auto closePage = [&] {
        if (page.empty())
            return;
        page.resize(kKwPageSize, '\0');
        list += page;
        page.clear();
        appendPageKey(index, previousKey, lastWord);
    };
    for (const ListEntry& e : entries) {
        const std::size_t size = kKwEntryOverhead + e.word.size();
        // An entry never crosses a page edge, and a page that has reached kKwPageEntryEnd takes no
        // further entry, however short.
        if (page.size() >= kKwPageEntryEnd || page.size() + size > kKwPageSize)
            closePage();
        put32(page, e.first);
        put16(page, e.count);
        page += char(e.word.size());
        page += e.word;
        page += '\0';
        lastWord = e.word;
    }
    closePage();
    if (index.size() > kKwMaxIndexBytes)
        throw std::runtime_error("a keyword page index (KWMST.NDX, REVKWMST.NDX) holds at most "
                                 "63,000 bytes and this one needs " +
                                 std::to_string(index.size()) + ": build fewer words");
}

} // namespace

// Replaces an existing file. A short write or a failed flush counts as an error, so buffered data
// that cannot be stored is noticed here.
void writeBytes(const QString& folder, const char* name, const std::string& bytes)
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create folder " + folder.toStdString());
    QFile file(folder + u'/' + QString::fromLatin1(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.flush())
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
}

void appendPageKey(std::string& index, std::string& previousKey, std::string_view lastKey)
{
    std::size_t shared = 0;
    // The shared count is stored in one byte, hence the stop at 255.
    while (shared < previousKey.size() && shared < lastKey.size() && shared < 255 &&
           previousKey[shared] == lastKey[shared])
        ++shared;
    const std::string_view stored = lastKey.substr(shared, kKwIndexStored);
    index += char(shared);
    index += stored;
    index.append(kKwIndexStored - stored.size(), '\0');
    // The shortened key is the next base, since the index holds no more of the word. After
    // "CANAL", the word "CANDLESTICK" shares 3 characters, stores "DLEST" and leaves "CANDLEST".
    previousKey = lastKey.substr(0, shared + stored.size());
}

// Field 3, start 10 and length 5 give 0x0A000A03. A start of 131,072 or more would spill into the
// length bits, so it throws, while a long length is merely cut.
std::uint32_t packKwHit(int field, int start, int length)
{
    if (field < 0 || field > 255 || start < 0 || start >= (1 << 17))
        throw std::runtime_error("hit location out of range");
    return std::uint32_t(field) | std::uint32_t(start) << 8 |
           std::uint32_t(std::clamp(length, 0, 127)) << 25;
}

// The caller must keep each number within its bits, as nothing is checked here. Comparing two
// results as numbers compares reading order: section 2, paragraph 1, sentence 3, word 4 gives
// 0x02004304.
std::uint32_t packKwPosition(int section, int paragraph, int sentence, int word)
{
    return std::uint32_t(section) << 24 | std::uint32_t(paragraph) << 14 |
           std::uint32_t(sentence) << 8 | std::uint32_t(word);
}

// Full stops go first, so that an ending before one is still found: "Darwin's." becomes "DARWIN".
// "U.S." becomes "US", while "3.5" keeps its point.
std::string kwIndexWord(std::string_view token)
{
    std::string out;
    for (std::size_t i = 0; i < token.size(); ++i) {
        if (token[i] == '.' && !(i > 0 && isKwDigit(token[i - 1])))
            continue;
        out += token[i];
    }
    if (!out.empty() && out.back() == '\'')
        out.pop_back();
    else if (out.size() >= 2 && out[out.size() - 2] == '\'' &&
             (out.back() == 's' || out.back() == 'S'))
        out.resize(out.size() - 2);
    return upperCp1252(out);
}

// Replaces the earlier list; words already added stay indexed. The limit counts the words as
// given, before duplicates merge.
void KeywordIndexWriter::setStopWords(const std::vector<std::string>& words)
{
    if (words.size() > kKwMaxStopWords)
        throw std::runtime_error("more than 200 stop words");
    stopWords_.clear();
    for (const std::string& w : words)
        stopWords_.insert(upperCp1252(w));
}

void KeywordIndexWriter::add(std::string_view word, const KwOccurrence& occurrence)
{
    const std::string w = kwIndexWord(word);
    if (w.empty() || w.size() > kKwMaxWord || w.find_first_of("?*#") != std::string::npos ||
        stopWords_.contains(w))
        return;
    // An id is the word's index in words_ and counts_, which must grow together; a known word
    // keeps its id.
    const auto [it, added] = ids_.emplace(w, std::uint32_t(words_.size()));
    if (added) {
        words_.push_back(w);
        counts_.push_back(0);
    }
    ++counts_[it->second];
    runs_.add(it->second, occurrence);
    ++occurrences_;
}

void KeywordIndexWriter::addSectionText(std::uint16_t article, int field, std::string_view text)
{
    Counters at;
    indexText({article, field, field}, text, at);
}

void KeywordIndexWriter::addSection(std::uint16_t article, int section, std::string_view heading,
                                    const std::vector<std::string_view>& paragraphs)
{
    // Heading hits start at the summed length of the paragraphs. With paragraphs of 40 and 25
    // bytes, the heading starts at 65 and the second paragraph at 40.
    std::size_t textLength = 0;
    for (std::string_view text : paragraphs)
        textLength += text.size();
    Counters at;
    indexText({article, section, section, textLength}, heading, at);
    std::size_t offset = 0;
    for (std::string_view text : paragraphs) {
        at.newParagraph();
        indexText({article, section, section, offset}, text, at);
        offset += text.size();
    }
}

void KeywordIndexWriter::addTable(std::uint16_t article, int table,
                                  const std::vector<std::vector<std::string_view>>& rows)
{
    // The range keeps table fields within 200 to 219, clear of the caption field 221.
    if (table < 0 || table >= kKwMaxTables)
        throw std::runtime_error("an article holds at most 20 tables");
    Counters at;
    // Runs on across cells and rows: after a first cell "New York", the next cell starts at 7.
    std::size_t nonBlank = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0)
            at.newParagraph();
        for (std::string_view cell : rows[r]) {
            // Does nothing while no word has been counted, so empty cells use up no sentence
            // number.
            at.endSentence();
            indexText(
                {article, kKwFirstTableField + table, kKwTableSection + table, nonBlank, true},
                cell, at);
            nonBlank += std::size_t(
                std::count_if(cell.begin(), cell.end(), [](char c) { return !isKwBlank(c); }));
        }
    }
}

void KeywordIndexWriter::addCaption(std::uint16_t picture, std::string_view caption)
{
    Counters at;
    indexText({picture, kKwCaptionField, 0}, caption, at);
}

void KeywordIndexWriter::Counters::newParagraph()
{
    ++paragraph;
    sentence = word = 0;
}

// Only a sentence with words is counted, so "?!" moves on by one sentence, not two.
void KeywordIndexWriter::Counters::endSentence()
{
    if (word > 0) {
        ++sentence;
        word = 0;
    }
}

// Walks the text once, moving forward at every step, and leaves `at` updated so that the caller
// can go on with the next text of the same field.
void KeywordIndexWriter::indexText(const Place& place, std::string_view text, Counters& at)
{
    bool first = true;
    std::string_view lastWord;   // the word just taken,
    std::size_t lastWordEnd = 0; // and where it ends
    // Table text counts its hits' starts in non-blank characters.
    std::size_t counted = 0;
    std::size_t nonBlankBefore = 0;
    // Counting resumes where the last call stopped, so positions must be asked for in rising
    // order; this keeps a long cell to a single pass.
    auto startOf = [&](std::size_t pos) {
        if (!place.nonBlank)
            return place.offset + pos;
        for (; counted < pos; ++counted)
            nonBlankBefore += isKwBlank(text[counted]) ? 0 : 1;
        return place.offset + nonBlankBefore;
    };
    for (std::size_t pos = 0; pos < text.size();) {
        const char c = text[pos];
        if (c == '\n') {
            at.newParagraph();
            ++pos;
            continue;
        }
        // The last word is passed on only when the full stop directly follows it.
        if (c == '!' || c == '?' ||
            (c == '.' && builder::endsSentence(text, pos, pos == lastWordEnd ? lastWord : ""))) {
            at.endSentence();
            ++pos;
            continue;
        }
        // In running text the wildcard characters are punctuation.
        if (c == '.' || c == '*' || c == '#' || kwSkipSeparators(text, pos, first, true) > pos) {
            ++pos;
            continue;
        }
        std::size_t len = kwNextToken(text, pos);
        // A token ends before a wildcard character; without one, find_first_of gives npos and the
        // length stands.
        len = std::min(len, text.substr(pos, len).find_first_of("?*#"));
        if (len == 0) {
            ++pos;
            continue;
        }
        // A final full stop may end the sentence rather than belong to the word.
        const bool stop = len > 1 && text[pos + len - 1] == '.' && !isKwDigit(text[pos + len - 2]);
        // The full stop is left for the next round, where endsSentence judges it with this word
        // before it: "Paris." is added as "Paris".
        if (stop)
            --len;
        // Counters carry over, so positions keep rising however long a sentence runs.
        if (at.word > 255) {
            ++at.sentence;
            at.word = 0;
        }
        if (at.sentence > 63) {
            ++at.paragraph;
            at.sentence = 0;
        }
        // Paragraphs beyond 1,023 share that number, so their positions may repeat, while their
        // hit starts still differ.
        add(text.substr(pos, len),
            KwOccurrence{
                place.article, packKwHit(place.field, int(startOf(pos)), int(len)),
                packKwPosition(place.section, std::min(at.paragraph, 1023), at.sentence, at.word)});
        // Words that add leaves out are counted too, so the distance between the indexed words
        // stays true.
        ++at.word;
        first = false;
        lastWord = text.substr(pos, len);
        pos += len;
        lastWordEnd = pos;
    }
}

void KeywordIndexWriter::write(const QString& indexFolder, const QString& listFolder,
                               const QString& dataRoot)
{
    // The limits first, so that nothing is written for an index that cannot be.
    std::vector<std::uint32_t> sorted(words_.size());
    for (std::uint32_t id = 0; id < sorted.size(); ++id) {
        sorted[id] = id;
        // A list entry holds the count in 16 bits; 65,536 would wrap to 0 in the casts below.
        if (counts_[id] > 0xFFFF)
            throw std::runtime_error(
                "the keyword index counts at most 65,535 occurrences of a word (KEYWORD.LST) "
                "and \"" +
                words_[id] + "\" has " + std::to_string(counts_[id]) +
                ": make it a stop word or build fewer articles");
    }
    // Ids follow first appearance, so they are put in word order here.
    std::sort(sorted.begin(), sorted.end(),
              [&](std::uint32_t a, std::uint32_t b) { return words_[a] < words_[b]; });

    // The occurrences go to their file word by word, as the runs give them back.
    if (!QDir().mkpath(listFolder))
        throw std::runtime_error("cannot create folder " + listFolder.toStdString());
    QFile occurrenceFile(listFolder + u'/' + QString::fromLatin1(kKwOccurrenceFile));
    if (!occurrenceFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + occurrenceFile.fileName().toStdString());
    std::vector<ListEntry> forward;
    std::vector<ListEntry> reverse;
    forward.reserve(sorted.size());
    reverse.reserve(sorted.size());
    std::uint32_t record = 0;
    std::vector<char> bytes;
    runs_.forEachWord(sorted, [&](std::uint32_t id, const std::vector<KwOccurrence>& list) {
        bytes.resize(list.size() * kKwOccurrenceSize);
        for (std::size_t k = 0; k < list.size(); ++k)
            encodeOccurrence(reinterpret_cast<std::uint8_t*>(bytes.data() + k * kKwOccurrenceSize),
                             list[k]);
        if (occurrenceFile.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            throw std::runtime_error("cannot write " + occurrenceFile.fileName().toStdString());
        const std::string& word = words_[id];
        // Both entries name the same records, so occurrences are stored once. Words with 3 and 2
        // occurrences start at records 0 and 3, and the next at 5.
        forward.push_back({word, record, std::uint16_t(list.size())});
        // Spelled backwards, words with a common ending sort next to each other.
        reverse.push_back(
            {std::string(word.rbegin(), word.rend()), record, std::uint16_t(list.size())});
        record += std::uint32_t(list.size());
    });
    if (!occurrenceFile.flush())
        throw std::runtime_error("cannot write " + occurrenceFile.fileName().toStdString());
    occurrenceFile.close();

    std::string forwardList, forwardIndex, reverseList, reverseIndex;
    writeList(std::move(forward), forwardList, forwardIndex);
    writeList(std::move(reverse), reverseList, reverseIndex);

    // The reader refuses an empty stop-word list.
    if (stopWords_.empty())
        throw std::runtime_error("the keyword index needs at least one stop word");
    std::vector<std::string> stops(stopWords_.begin(), stopWords_.end());
    // The set has no fixed order; sorting gives the same file for the same stop words.
    std::sort(stops.begin(), stops.end());
    std::string dropwords;
    for (const std::string& s : stops)
        dropwords += s + "\r\n";

    // These files wait until both lists are built, because writeList may still throw on an
    // oversized index.
    writeBytes(indexFolder, kKwIndexFile, forwardIndex);
    writeBytes(indexFolder, kKwReverseIndexFile, reverseIndex);
    writeBytes(listFolder, kKwListFile, forwardList);
    writeBytes(listFolder, kKwReverseListFile, reverseList);
    writeBytes(dataRoot, kKwStopWordFile, dropwords);
}

} // namespace qm
