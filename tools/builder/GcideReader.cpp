#include "builder/GcideReader.h"

#include "builder/GcideEscapes.h"
#include "builder/GcideGreek.h"
#include "dictionary/DictionaryFormat.h"
#include "dictionary/DictionaryWords.h"

#include <QDir>
#include <QFile>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <zlib.h>

namespace qm::builder {

using namespace qm::dict;

namespace {

constexpr const char* kIndexName = "gcide.index";
constexpr const char* kDataName = "gcide.dict.dz";

struct Definition {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    std::string_view headword; ///< the index headword the definition's text begins with
};

std::uint64_t decodeBase64Number(std::string_view digits, const std::string& line)
{
    std::uint64_t value = 0;
    for (char c : digits) {
        int digit = -1;
        if (c >= 'A' && c <= 'Z')
            digit = c - 'A';
        else if (c >= 'a' && c <= 'z')
            digit = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            digit = c - '0' + 52;
        else if (c == '+')
            digit = 62;
        else if (c == '/')
            digit = 63;
        if (digit < 0 || value > (std::uint64_t{1} << 50))
            throw std::runtime_error(std::string(kIndexName) + ": bad number in \"" + line + "\"");
        value = value * 64 + static_cast<std::uint64_t>(digit);
    }
    return value;
}

/// The uncompressed size a gzip file states in its last four bytes (modulo 2^32), as a hint.
std::size_t statedGzipSize(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 4 || !file.seek(file.size() - 4))
        return 0;
    const QByteArray tail = file.read(4);
    if (tail.size() != 4)
        return 0;
    const auto* b = reinterpret_cast<const unsigned char*>(tail.constData());
    return std::size_t(b[0]) | (std::size_t(b[1]) << 8) | (std::size_t(b[2]) << 16) |
           (std::size_t(b[3]) << 24);
}

std::string readGzip(const QString& path)
{
    gzFile file = gzopen(QFile::encodeName(path).constData(), "rb");
    if (!file)
        throw std::runtime_error("cannot open " + path.toStdString());
    gzbuffer(file, 1 << 17);
    // Read straight into a string of the stated size, growing it only if the hint was short.
    std::string data(std::max<std::size_t>(statedGzipSize(path), 1 << 20) + 1, '\0');
    std::size_t used = 0;
    int got = 0;
    for (;;) {
        if (used == data.size())
            data.resize(data.size() * 2);
        const std::size_t room = std::min<std::size_t>(data.size() - used, 1u << 30);
        got = gzread(file, data.data() + used, static_cast<unsigned>(room));
        if (got <= 0)
            break;
        used += static_cast<std::size_t>(got);
    }
    gzclose(file);
    if (got < 0)
        throw std::runtime_error("cannot decompress " + path.toStdString());
    data.resize(used);
    return data;
}

bool startsWithHeadword(std::string_view text, std::string_view headword)
{
    return text.starts_with(headword) &&
           (text.size() == headword.size() || text[headword.size()] == ' ' ||
            text[headword.size()] == '\n');
}

std::string_view trimmedLeft(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

std::size_t indentOf(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? line.size() : first;
}

/// A source note on a line of its own: "[1913 Webster]", "[WordNet 1.5]".
bool isSourceNote(std::string_view trimmed)
{
    return trimmed.starts_with('[') && trimmed.ends_with(']') &&
           trimmed.find(']') == trimmed.size() - 1;
}

/// A line that opens a block of its own: a numbered or lettered sense, a note, synonyms.
bool opensBlock(std::string_view trimmed)
{
    std::size_t digits = 0;
    while (digits < trimmed.size() && trimmed[digits] >= '0' && trimmed[digits] <= '9')
        ++digits;
    if (digits > 0 && digits < trimmed.size() && trimmed[digits] == '.')
        return true;
    if (trimmed.size() >= 3 && trimmed[0] == '(' && trimmed[2] == ')')
        return true;
    return trimmed.starts_with("Note:") || trimmed.starts_with("Syn.") ||
           trimmed.starts_with("--") || isSourceNote(trimmed);
}

/// GCIDE's text is wrapped at this column: a line is broken only where its next word would
/// pass it.
constexpr std::size_t kSourceWrapColumn = 64;
/// Quotations stand this deep or deeper.
constexpr std::size_t kQuotationIndent = 9;

/// Whether a quotation's line was broken on purpose (a line of verse): the next line's first
/// word would still have fitted on it.
bool endsVerseLine(std::string_view previous, std::string_view line)
{
    if (indentOf(previous) < kQuotationIndent)
        return false;
    const std::size_t end = previous.find_last_not_of(' ') + 1;
    const std::string_view trimmed = trimmedLeft(line);
    const std::size_t word = std::min(trimmed.find(' '), trimmed.size());
    return end + 1 + word <= kSourceWrapColumn;
}

/// Whether `line` is the rest of the citation that ends the quotation `previous`, set to the
/// right on a line of its own ("--Matt. x." then "15."): it would read as a numbered sense.
bool endsCitation(std::string_view previous, std::string_view line)
{
    return indentOf(previous) >= kQuotationIndent && indentOf(line) > indentOf(previous) &&
           trimmedLeft(previous).find("--") != std::string_view::npos;
}

/// Whether `line` continues the paragraph of `previous` in GCIDE's wrapped text: both hold
/// text, `line` is indented at least as deep, opens no block of its own (the rest of a
/// citation never does) and does not follow a line of verse.
bool continuesLine(std::string_view previous, std::string_view line)
{
    const std::string_view before = trimmedLeft(previous);
    const std::string_view trimmed = trimmedLeft(line);
    if (before.empty() || trimmed.empty() || isSourceNote(before))
        return false;
    return indentOf(line) >= indentOf(previous) &&
           (!opensBlock(trimmed) || endsCitation(previous, line)) && !endsVerseLine(previous, line);
}

/// Joined lines stay well inside the longest line the definitions document reads.
constexpr std::size_t kJoinedLineLimit = 1500;

/// The lines of a definition without its trailing empty lines, into `lines`.
void splitLines(std::string_view text, std::vector<std::string_view>& lines)
{
    lines.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string_view::npos)
        lines.pop_back();
}

/// The entry of one compare form from its definitions, in index order.
DictionaryEntry makeEntry(std::string key, const std::vector<const Definition*>& definitions,
                          std::string_view data, std::vector<std::string_view>& lines)
{
    std::size_t size = 64;
    for (const Definition* definition : definitions)
        size += definition->length + 64;
    std::string text;
    text.reserve(size);
    for (const Definition* definition : definitions) {
        splitLines(data.substr(definition->offset, definition->length), lines);
        if (lines.empty())
            continue;
        const std::string headword = plainDictionaryText(definition->headword);
        const bool named = startsWithHeadword(lines.front(), definition->headword);
        // Where the line being joined starts: the joined-length limit counts from there.
        std::size_t lineStart = text.size();
        if (text.empty()) {
            text += entryHead(headword);
        } else {
            // A further definition of the same word: a blank line, then its headword in bold.
            text += '\n';
            text += boldRun(headword);
        }
        if (!named && !lines.front().empty())
            text += ' ';
        appendGcideLine(text,
                        named ? lines.front().substr(definition->headword.size()) : lines.front());
        for (std::size_t i = 1; i < lines.size(); ++i) {
            // The source is wrapped at 70 columns: a continuation joins its line, so the
            // reader's pane wraps the paragraph to its own width.
            if (continuesLine(lines[i - 1], lines[i]) &&
                text.size() - lineStart < kJoinedLineLimit) {
                text += ' ';
                appendGcideLine(text, trimmedLeft(lines[i]));
                continue;
            }
            text += '\n';
            lineStart = text.size();
            appendGcideLine(text, lines[i]);
        }
        text += '\n';
    }
    if (text.empty())
        text = entryHead(plainDictionaryText(definitions.front()->headword)) + '\n';
    text += kEntryCloseLine;
    return {std::move(key), std::move(text)};
}

bool isMetadata(std::string_view headword)
{
    return headword.starts_with("00-database-") || headword.starts_with("00-gcide-") ||
           headword.starts_with("00-web1913-");
}

} // namespace

std::string convertGcideLine(std::string_view line)
{
    std::string out;
    appendGcideLine(out, line);
    return out;
}

namespace {

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

/// One line's conversion: the faces of "{...}" and "\...\"; where GCIDE spells a word
/// (those runs, and the pronunciation in the parenthesis right after a "\...\" run), its
/// syllable and accent marks; elsewhere its Greek words in Latin spelling (GcideGreek.h).
class GcideLineWriter {
public:
    GcideLineWriter(std::string& out, std::string_view line)
        : out_(out)
        , line_(line)
    {
    }

    void write()
    {
        for (i_ = 0; i_ < line_.size(); ++i_) {
            if (!writeFace() && !writeMark())
                writeText();
        }
        if (bold_ || italic_)
            out_ += static_cast<char>(kRegular);
    }

private:
    /// "{", "}" and the backslashes of an italic run; false for any other byte.
    bool writeFace()
    {
        const char c = line_[i_];
        if (c == '{') {
            bold_ = true;
            out_ += static_cast<char>(kBold);
        } else if (c == '}') {
            if (bold_) {
                bold_ = false;
                reopen();
            }
        } else if (c == '\\' && italic_) {
            italic_ = false;
            reopen();
            afterSpelling_ = true;
            return true;
        } else if (c == '\\' && line_.find('\\', i_ + 1) != std::string_view::npos) {
            italic_ = true;
            out_ += static_cast<char>(kItalic);
        } else {
            return false;
        }
        afterSpelling_ = false;
        return true;
    }

    /// Inside a spelling: '*' between two characters divides syllables and is dropped, '"'
    /// after a letter is the primary accent, written "'"; the secondary accent '`' stays.
    bool writeMark()
    {
        const char c = line_[i_];
        if (!spelling() || i_ == 0)
            return false;
        const char before = line_[i_ - 1];
        if (c == '*') {
            const char after = i_ + 1 < line_.size() ? line_[i_ + 1] : ' ';
            return !isBlank(before) && !isBlank(after) && after != '\\';
        }
        if (c == '"' && (isLetter(before) || before == ']')) {
            out_ += '\'';
            return true;
        }
        return false;
    }

    void writeText()
    {
        const char c = line_[i_];
        if (c == '(' && (afterSpelling_ || pronunciationDepth_ > 0))
            ++pronunciationDepth_;
        else if (c == ')' && pronunciationDepth_ > 0)
            --pronunciationDepth_;
        if (!isBlank(c))
            afterSpelling_ = false;
        if (const auto greek = spelling() ? std::nullopt : matchGcideGreek(line_, i_)) {
            for (const char byte : greek->text)
                appendPlainByte(out_, byte);
            i_ += greek->length - 1;
        } else if (const auto escape =
                       c == '[' ? matchGcideEscape(line_.substr(i_)) : std::nullopt) {
            for (const char byte : escape->text)
                appendPlainByte(out_, byte);
            i_ += escape->length - 1;
        } else {
            appendPlainByte(out_, c);
        }
    }

    bool spelling() const { return bold_ || italic_ || pronunciationDepth_ > 0; }

    void reopen()
    {
        out_ += static_cast<char>(kRegular);
        if (bold_)
            out_ += static_cast<char>(kBold);
        if (italic_)
            out_ += static_cast<char>(kItalic);
    }

    std::string& out_;
    std::string_view line_;
    std::size_t i_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    bool afterSpelling_ = false; ///< only blanks since a "\\...\\" run closed
    int pronunciationDepth_ = 0;
};

} // namespace

void appendGcideLine(std::string& out, std::string_view line)
{
    GcideLineWriter(out, line).write();
}

std::optional<std::vector<DictionaryEntry>> readGcide(const QString& folder)
{
    const QDir dir(folder);
    const QString indexPath = dir.filePath(QString::fromLatin1(kIndexName));
    const QString dataPath = dir.filePath(QString::fromLatin1(kDataName));
    if (folder.isEmpty() || !QFile::exists(indexPath) || !QFile::exists(dataPath))
        return std::nullopt;
    QFile indexFile(indexPath);
    if (!indexFile.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open " + indexPath.toStdString());
    const QByteArray indexBytes = indexFile.readAll();
    const std::string data = readGzip(dataPath);

    // Every definition once, with the headword its text begins with when an index line
    // names it, else the first headword that points at it.
    std::vector<Definition> definitions;
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> byPlace;
    const std::string_view index(indexBytes.constData(),
                                 static_cast<std::size_t>(indexBytes.size()));
    std::size_t start = 0;
    while (start < index.size()) {
        const std::size_t end = std::min(index.find('\n', start), index.size());
        const std::string_view line = index.substr(start, end - start);
        start = end + 1;
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        if (line.empty())
            continue;
        if (tab2 == std::string_view::npos)
            throw std::runtime_error(std::string(kIndexName) + ": bad line \"" + std::string(line) +
                                     "\"");
        const std::string_view headword = line.substr(0, tab1);
        if (isMetadata(headword))
            continue;
        const std::string lineText(line);
        Definition definition;
        definition.offset = decodeBase64Number(line.substr(tab1 + 1, tab2 - tab1 - 1), lineText);
        definition.length = decodeBase64Number(line.substr(tab2 + 1), lineText);
        if (definition.offset > data.size() || definition.length > data.size() - definition.offset)
            throw std::runtime_error(std::string(kIndexName) + ": \"" + lineText +
                                     "\" points past the end of " + kDataName);
        const auto [place, added] =
            byPlace.try_emplace({definition.offset, definition.length}, definitions.size());
        const std::string_view text(data.data() + definition.offset, definition.length);
        if (added) {
            definition.headword = headword;
            definitions.push_back(definition);
        } else {
            Definition& known = definitions[place->second];
            if (!startsWithHeadword(text, known.headword) && startsWithHeadword(text, headword))
                known.headword = headword;
        }
    }

    // One entry per compare form, in key order.
    std::map<std::string, std::vector<const Definition*>> forms;
    for (const Definition& definition : definitions) {
        std::string key = normaliseWord(definition.headword).substr(0, kMaxWordLength);
        if (!key.empty())
            forms[std::move(key)].push_back(&definition);
    }
    std::vector<DictionaryEntry> entries;
    entries.reserve(forms.size());
    std::vector<std::string_view> lines; // reused by every entry
    for (auto& [key, group] : forms)
        entries.push_back(makeEntry(key, group, data, lines));
    return entries;
}

} // namespace qm::builder
