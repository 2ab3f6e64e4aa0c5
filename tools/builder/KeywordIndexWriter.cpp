#include "builder/KeywordIndexWriter.h"

#include "search/KeywordTokens.h"
#include "search/QueryParser.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <stdexcept>

namespace qm {

namespace {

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

struct ListEntry {
    std::string word;
    std::uint32_t first;
    std::uint16_t count;
};

// Packs sorted entries into 1,024-byte pages and builds the page index: the key of a page is
// its last word, shared characters counted against the previous key, at most 5 more stored.
void writeList(std::vector<ListEntry> entries, std::string& list, std::string& index)
{
    std::sort(entries.begin(), entries.end(),
              [](const ListEntry& a, const ListEntry& b) { return a.word < b.word; });
    std::string page;
    std::string lastWord;
    std::string previousKey;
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
        throw std::runtime_error("keyword page index larger than 63,000 bytes");
}

} // namespace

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
    while (shared < previousKey.size() && shared < lastKey.size() && shared < 255 &&
           previousKey[shared] == lastKey[shared])
        ++shared;
    const std::string_view stored = lastKey.substr(shared, kKwIndexStored);
    index += char(shared);
    index += stored;
    index.append(kKwIndexStored - stored.size(), '\0');
    previousKey = lastKey.substr(0, shared + stored.size());
}

std::uint32_t packKwHit(int field, int start, int length)
{
    if (field < 0 || field > 255 || start < 0 || start >= (1 << 17))
        throw std::runtime_error("hit location out of range");
    return std::uint32_t(field) | std::uint32_t(start) << 8 |
           std::uint32_t(std::clamp(length, 0, 127)) << 25;
}

std::uint32_t packKwPosition(int section, int paragraph, int sentence, int word)
{
    return std::uint32_t(section) << 24 | std::uint32_t(paragraph) << 14 |
           std::uint32_t(sentence) << 8 | std::uint32_t(word);
}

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
    words_[w].push_back(occurrence);
    ++occurrences_;
}

void KeywordIndexWriter::addSectionText(std::uint16_t article, int field, std::string_view text)
{
    int paragraph = 0;
    indexText(article, field, text, 0, paragraph);
}

void KeywordIndexWriter::addSectionParagraphs(std::uint16_t article, int field,
                                              const std::vector<std::string_view>& paragraphs)
{
    std::size_t offset = 0;
    int paragraph = 0;
    for (std::string_view text : paragraphs) {
        indexText(article, field, text, offset, paragraph);
        offset += text.size();
        ++paragraph;
    }
}

void KeywordIndexWriter::indexText(std::uint16_t article, int field, std::string_view text,
                                   std::size_t offset, int& paragraph)
{
    int sentence = 0;
    int word = 0;
    bool first = true;
    auto endSentence = [&] {
        if (word > 0) {
            ++sentence;
            word = 0;
        }
    };
    for (std::size_t pos = 0; pos < text.size();) {
        const char c = text[pos];
        if (c == '\n') {
            ++paragraph;
            sentence = word = 0;
            ++pos;
            continue;
        }
        if (c == '.' || c == '!' || c == '?') {
            endSentence();
            ++pos;
            continue;
        }
        // In running text the wildcard characters are punctuation.
        if (c == '*' || c == '#' || kwSkipSeparators(text, pos, first, true) > pos) {
            ++pos;
            continue;
        }
        std::size_t len = kwNextToken(text, pos);
        len = std::min(len, text.substr(pos, len).find_first_of("?*#"));
        if (len == 0) {
            ++pos;
            continue;
        }
        // A final full stop ends the sentence rather than belonging to the word.
        const bool stop = len > 1 && text[pos + len - 1] == '.' && !isKwDigit(text[pos + len - 2]);
        if (stop)
            --len;
        // Counters carry over, so positions keep rising however long a sentence runs.
        if (word > 255) {
            ++sentence;
            word = 0;
        }
        if (sentence > 63) {
            ++paragraph;
            sentence = 0;
        }
        add(text.substr(pos, len),
            KwOccurrence{article, packKwHit(field, int(offset + pos), int(len)),
                         packKwPosition(field, std::min(paragraph, 1023), sentence, word)});
        ++word;
        first = false;
        pos += len;
    }
}

void KeywordIndexWriter::write(const QString& indexFolder, const QString& listFolder,
                               const QString& dataRoot) const
{
    std::vector<const std::string*> sorted;
    sorted.reserve(words_.size());
    for (const auto& [word, list] : words_)
        sorted.push_back(&word);
    std::sort(sorted.begin(), sorted.end(),
              [](const std::string* a, const std::string* b) { return *a < *b; });

    std::string occurrenceFile;
    occurrenceFile.reserve(occurrences_ * kKwOccurrenceSize);
    std::vector<ListEntry> forward;
    std::vector<ListEntry> reverse;
    forward.reserve(sorted.size());
    reverse.reserve(sorted.size());
    std::uint32_t record = 0;
    std::vector<KwOccurrence> list;
    for (const std::string* word : sorted) {
        list = words_.at(*word);
        if (list.size() > 0xFFFF)
            throw std::runtime_error("word \"" + *word + "\" has more than 65,535 occurrences");
        std::stable_sort(
            list.begin(), list.end(), [](const KwOccurrence& a, const KwOccurrence& b) {
                return a.article < b.article || (a.article == b.article && a.position < b.position);
            });
        for (const KwOccurrence& o : list) {
            char bytes[kKwOccurrenceSize];
            encodeOccurrence(reinterpret_cast<std::uint8_t*>(bytes), o);
            occurrenceFile.append(bytes, kKwOccurrenceSize);
        }
        forward.push_back({*word, record, std::uint16_t(list.size())});
        reverse.push_back(
            {std::string(word->rbegin(), word->rend()), record, std::uint16_t(list.size())});
        record += std::uint32_t(list.size());
    }

    std::string forwardList, forwardIndex, reverseList, reverseIndex;
    writeList(std::move(forward), forwardList, forwardIndex);
    writeList(std::move(reverse), reverseList, reverseIndex);

    // The reader refuses an empty stop-word list.
    if (stopWords_.empty())
        throw std::runtime_error("the keyword index needs at least one stop word");
    std::vector<std::string> stops(stopWords_.begin(), stopWords_.end());
    std::sort(stops.begin(), stops.end());
    std::string dropwords;
    for (const std::string& s : stops)
        dropwords += s + "\r\n";

    writeBytes(indexFolder, kKwIndexFile, forwardIndex);
    writeBytes(indexFolder, kKwReverseIndexFile, reverseIndex);
    writeBytes(listFolder, kKwListFile, forwardList);
    writeBytes(listFolder, kKwReverseListFile, reverseList);
    writeBytes(listFolder, kKwOccurrenceFile, occurrenceFile);
    writeBytes(dataRoot, kKwStopWordFile, dropwords);
}

} // namespace qm
