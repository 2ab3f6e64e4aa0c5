#include "builder/DictionaryWriter.h"

#include "dictionary/DictionaryFormat.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>

namespace qm::builder {

using namespace qm::dict;

namespace {

/// Plain stand-ins for the Windows-1252 characters 0xB3-0xDA, whose bytes are markup.
constexpr std::array<const char*, kLastMarkup - kFirstMarkup + 1> kMarkupStandIns = {
    "3", "'", "u", "P", ".", ",",  "1", "o", ">>", "1/4", "1/2", "3/4", "?", "A",
    "A", "A", "A", "A", "A", "AE", "C", "E", "E",  "E",   "E",   "I",   "I", "I",
    "I", "D", "N", "O", "O", "O",  "O", "O", "x",  "O",   "U",   "U"};

void appendU32le(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::size_t commonPrefix(std::string_view a, std::string_view b)
{
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<std::size_t>(ia - a.begin());
}

void checkKey(const std::string& key, const std::string* previous)
{
    const bool allowed = std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
    if (key.empty() || key.size() > kMaxWordLength || !allowed)
        throw std::invalid_argument("dictionary key \"" + key + "\" is not 1 to 127 A-Z or 0-9");
    if (previous && !(*previous < key))
        throw std::invalid_argument("dictionary key \"" + key + "\" is out of order");
}

/// The master record of a block whose last word is `last`, after the key `previousKey`;
/// `previousKey` becomes the new key's stored characters.
///
/// A record holds the key's first p characters shared with the key before and five more, so
/// a long last word is cut. Every key but the final one may be: the next key above a word
/// ends its span. When the final key is cut, a word of an earlier block that begins with it
/// would compare equal to every key from its own on, and the engine would read only the final
/// block; so the final key's last character is raised by one, which puts it above every word
/// and at the start of none.
void appendMasterRecord(std::string& master, std::string& previousKey, const std::string& last,
                        bool final)
{
    const std::size_t prefix =
        std::min(commonPrefix(previousKey, last), kMaxKeyLength - kMasterRecordChars);
    std::string chars = last.substr(prefix, kMasterRecordChars);
    if (final && prefix + chars.size() < last.size())
        ++chars.back();
    previousKey = previousKey.substr(0, prefix) + chars;
    chars.resize(kMasterRecordChars, '\0');
    master += static_cast<char>(prefix);
    master += chars;
}

} // namespace

void appendPlainByte(std::string& out, char c)
{
    const auto byte = static_cast<std::uint8_t>(c);
    if (isMarkup(byte))
        out += kMarkupStandIns[byte - kFirstMarkup];
    else if (byte == 0xFF)
        out += 'y';
    else if (byte >= 0x20 || byte == kTab)
        out += c;
}

std::string plainDictionaryText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        appendPlainByte(out, c);
    return out;
}

std::string boldRun(std::string_view text)
{
    std::string run(1, static_cast<char>(kBold));
    run += text;
    run += static_cast<char>(kRegular);
    return run;
}

std::string entryHead(std::string_view headword)
{
    std::string head(1, static_cast<char>(kEntryStart));
    head += boldRun(headword);
    head += static_cast<char>(kHeadwordEnd);
    return head;
}

std::string entryText(std::string_view headword, std::string_view firstLineRest,
                      const std::vector<std::string>& lines)
{
    std::string text = entryHead(headword);
    text += firstLineRest;
    text += '\n';
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    text += kEntryCloseLine;
    return text;
}

namespace {

// Lays the entries out: fills `files`' two indexes and hands the definitions file's bytes to
// `define` in order, the end-of-data byte last.
void layOutEntries(const std::vector<DictionaryEntry>& entries, DictionaryFiles& files,
                   const std::function<void(std::string_view)>& define)
{
    std::string block;
    std::string masterKey;
    const std::string* previous = nullptr;
    std::size_t defined = 0;
    const auto closeBlock = [&](bool final) {
        block.resize(kBlockSize, '\0');
        files.blockIndex += block;
        block.clear();
        appendMasterRecord(files.masterIndex, masterKey, *previous, final);
    };
    for (const DictionaryEntry& entry : entries) {
        checkKey(entry.key, previous);
        if (block.size() + entry.key.size() + kEntryOverhead > kBlockSize)
            closeBlock(false);
        appendU32le(block, static_cast<std::uint32_t>(defined));
        block += static_cast<char>(entry.key.size());
        block += entry.key;
        block += '\0';
        define(entry.text);
        defined += entry.text.size();
        previous = &entry.key;
    }
    if (!block.empty())
        closeBlock(true);
    const char end = static_cast<char>(kEndOfData);
    define(std::string_view(&end, 1));
}

// Writes one file whose bytes come in pieces from `fill`; returns its report line.
QString writeFile(const QString& folder, const char* name,
                  const std::function<void(const std::function<void(std::string_view)>&)>& fill)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    qint64 size = 0;
    fill([&](std::string_view bytes) {
        written = written && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
        size += qint64(bytes.size());
    });
    if (!written || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
    return QStringLiteral("%1: %2 bytes").arg(QDir::toNativeSeparators(path)).arg(size);
}

QStringList writeIndexes(const DictionaryFiles& files, const QString& folder)
{
    QStringList report;
    for (const auto& file : {std::pair(kBlockIndexName, &files.blockIndex),
                             std::pair(kMasterIndexName, &files.masterIndex)}) {
        const auto* bytes = file.second;
        report << writeFile(folder, file.first, [bytes](const auto& write) { write(*bytes); });
    }
    return report;
}

} // namespace

DictionaryFiles buildDictionaryFiles(const std::vector<DictionaryEntry>& entries)
{
    DictionaryFiles files;
    std::size_t size = 1;
    for (const DictionaryEntry& entry : entries)
        size += entry.text.size();
    files.definitions.reserve(size);
    layOutEntries(entries, files, [&files](std::string_view text) { files.definitions += text; });
    return files;
}

QStringList writeDictionaryFiles(const DictionaryFiles& files, const QString& folder)
{
    QStringList report;
    report << writeFile(folder, kDefinitionsName,
                        [&files](const auto& write) { write(files.definitions); });
    return report << writeIndexes(files, folder);
}

QStringList writeDictionaryFiles(const std::vector<DictionaryEntry>& entries, const QString& folder)
{
    // The definitions go to their file as they are laid out (in pieces of about a megabyte),
    // so that they are not held a second time beside the entries.
    DictionaryFiles indexes;
    QStringList report;
    report << writeFile(folder, kDefinitionsName, [&](const auto& write) {
        std::string piece;
        layOutEntries(entries, indexes, [&](std::string_view text) {
            piece += text;
            if (piece.size() >= (std::size_t(1) << 20)) {
                write(piece);
                piece.clear();
            }
        });
        write(piece);
    });
    return report << writeIndexes(indexes, folder);
}

} // namespace qm::builder
