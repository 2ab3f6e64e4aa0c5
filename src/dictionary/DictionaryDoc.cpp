/*
 * Reads dictionary entries through the reader's single cursor and hands their lines to the panes.
 * The Build methods, jumps and headword reads each leave that cursor where their reading stopped,
 * so a caller that wants another place must seek first. A step back starts from the current entry,
 * not from the cursor, and moves the current entry along; forward reads leave the current entry
 * alone. The at-end flag is only raised here and stays up until SetAtEnd lowers it.
 */
#include "dictionary/DictionaryDoc.h"

#include "dictionary/DictionaryFormat.h"

#include <algorithm>

using namespace qm::dict;

namespace {
const QString kOpenFailed = QStringLiteral(">>> Error opening dict_definition_file");
constexpr std::size_t kMaxCurrentHeadword = 99;
constexpr std::int64_t kEndAllowance = 500;
} // namespace

std::unique_ptr<CDictionaryDoc> CDictionaryDoc::Create(DictionaryServices services)
{
    std::unique_ptr<CDictionaryDoc> doc(new CDictionaryDoc(std::move(services)));
    if (!doc->Open())
        return nullptr;
    return doc;
}

CDictionaryDoc::CDictionaryDoc(DictionaryServices services)
    : context_(std::move(services))
    , reader_(context_)
{
}

CDictionaryDoc::~CDictionaryDoc() = default;

// A file that does not open still gives true, so callers that need the file must ask IsOpen.
bool CDictionaryDoc::Open()
{
    const std::optional<QString> folder = context_.locateFolder();
    if (!folder)
        return false;
    path_ = DictionaryContext::filePath(*folder, kDefinitionsName);
    if (!reader_.IsOpen()) {
        std::unique_ptr<QIODevice> file = context_.open(path_);
        if (file)
            reader_.Attach(std::move(file));
        else
            context_.searchMessage(kOpenFailed);
    }
    return true;
}

void CDictionaryDoc::Reopen()
{
    // Opened before the reader is touched: when this fails, the reader keeps the file and window
    // it had.
    std::unique_ptr<QIODevice> file = context_.open(path_);
    if (!file) {
        context_.searchMessage(kOpenFailed);
        return;
    }
    reader_.Attach(std::move(file));
    reader_.SeekTo(currentEntry_, true);
}

void CDictionaryDoc::Close()
{
    // A read-only file has nothing left to write: closing it cannot fail.
    reader_.Detach();
}

void CDictionaryDoc::SetCurrentHeadword(std::string_view word)
{
    headword_ = std::string(word.substr(0, kMaxCurrentHeadword));
    headwordEntry_.reset();
}

void CDictionaryDoc::MoveToPreviousEntry()
{
    reader_.SeekTo(currentEntry_);
    // One byte back first, or the walk would stop at once on the 0xBD of the current entry itself.
    reader_.PreviousByte();
    while (reader_.Byte() != kEntryStart) {
        if (!reader_.PreviousByte())
            break;
    }
    if (reader_.Byte() != kEntryStart)
        reader_.SeekTo(0);
    SetCurrentEntry(reader_.Position());
}

void CDictionaryDoc::JumpToFraction(std::int64_t a, std::int64_t b)
{
    // Multiplied before dividing, to keep the fraction: 3 of 20 in a file of 1000000 bytes gives
    // 150000. For 20 of 20 the target is 999500, which leaves some data to find an entry in. A
    // zero `b` gives the file's start.
    std::int64_t target = b > 0 ? reader_.FileLength() * a / b : 0;
    if (a == b)
        target -= kEndAllowance;
    reader_.SeekTo(std::max<std::int64_t>(0, target));
    while (!reader_.AtEnd() && reader_.Byte() != kEntryStart && reader_.Byte() != kEndOfData)
        reader_.NextByte();
    if (reader_.Byte() == kEntryStart) {
        // Kept now, because reading the headword moves the cursor off the entry start.
        const std::int64_t entry = reader_.Position();
        std::string word;
        reader_.NextByte();
        while (!reader_.AtEnd() && word.size() < kMaxHeadwordLength) {
            const std::uint8_t byte = reader_.Byte();
            if (byte == ' ' || byte == kEndOfData)
                break;
            if (byte != kTab && !isMarkup(byte))
                word += static_cast<char>(byte);
            reader_.NextByte();
        }
        SetCurrentHeadword(word);
        // Set after SetCurrentHeadword, which clears it.
        headwordEntry_ = entry;
    }
    if (reader_.Byte() == kEndOfData)
        atEnd_ = true;
}

std::string CDictionaryDoc::CollectUntil(std::string_view delimiters)
{
    std::string text;
    while (!reader_.AtEnd()) {
        const std::uint8_t byte = reader_.Byte();
        if (byte == kEndOfData || delimiters.find(static_cast<char>(byte)) != std::string::npos)
            break;
        // Bytes beyond the limit are dropped but still read past, so the cursor reaches the
        // delimiter however long the line is.
        if (text.size() < kMaxLineLength)
            text += static_cast<char>(byte);
        reader_.NextByte();
    }
    return text;
}

void CDictionaryDoc::PrepareEntry(bool previousEntry)
{
    if (previousEntry) {
        // The mode only decides where a reload places its target: backward for the walk to the
        // entry before, then forward again for reading its lines.
        reader_.SetMode(DefinitionsReader::Mode::Backward);
        MoveToPreviousEntry();
    }
    reader_.SetMode(DefinitionsReader::Mode::Forward);
}

CDictionaryDefnLines& CDictionaryDoc::BuildDefinitionLines(bool previousEntry, bool insert,
                                                           int& insertIndex)
{
    definitionLines_.entryLines.clear();
    PrepareEntry(previousEntry);
    // Taken after PrepareEntry, which may have moved the cursor to the preceding entry.
    definitionLines_.entry = reader_.Position();
    auto& pane = definitionLines_.paneLines;
    // The loop tests the first byte of each line, so the closing 0xCA line is not stored; SkipLine
    // below passes it and leaves the cursor on the next entry.
    while (!reader_.AtEnd() && reader_.Byte() != kEntryClose) {
        if (reader_.Byte() == kEndOfData) {
            reader_.NextByte();
            break;
        }
        std::string line = CollectUntil("\n");
        definitionLines_.entryLines.push_back(line);
        if (insert) {
            // Moving the index after each line keeps file order: three lines inserted from index 0
            // go to 0, 1 and 2, and the caller gets 3 back.
            insertIndex = std::clamp(insertIndex, 0, static_cast<int>(pane.size()));
            pane.insert(pane.begin() + insertIndex, std::move(line));
            ++insertIndex;
        } else {
            pane.push_back(std::move(line));
        }
        reader_.NextByte(); // over the line end, or onto the end flag at 0x1A
    }
    if (reader_.AtEnd())
        atEnd_ = true;
    else
        reader_.SkipLine();
    return definitionLines_;
}

CDictionaryWordLine& CDictionaryDoc::BuildWordListLine(bool previousEntry)
{
    wordLine_.lines.clear();
    PrepareEntry(previousEntry);
    wordLine_.entry = reader_.Position();
    // The line keeps its leading 0xBD when the cursor stands on an entry start, and ends before a
    // comma, 0xBF or the line end.
    wordLine_.lines.push_back(CollectUntil("\n,\xBF"));
    reader_.NextByte();
    // Skips the rest of the headword line and the definition lines up to the one that begins with
    // 0xCA.
    while (!reader_.AtEnd() && reader_.Byte() != kEntryClose)
        reader_.SkipLine();
    if (reader_.AtEnd())
        atEnd_ = true;
    else
        reader_.SkipLine();
    return wordLine_;
}

int CDictionaryDoc::FirstEntryLine(const std::vector<std::string>& lines, int start)
{
    if (lines.empty())
        return -1;
    const int count = static_cast<int>(lines.size());
    start = std::clamp(start, 0, count - 1);
    for (int n = 0; n < count; ++n) {
        // Wraps around: with five lines and start 3 the order is 3, 4, 0, 1, 2.
        const int index = (start + n) % count;
        const std::string& line = lines[static_cast<std::size_t>(index)];
        if (!line.empty() && static_cast<std::uint8_t>(line[0]) == kEntryStart)
            return index;
    }
    return -1;
}

void CDictionaryDoc::TakeHeadwordAt(std::int64_t entry, std::string_view stops)
{
    reader_.SeekTo(entry);
    // A failed seek can leave the cursor elsewhere, so both the place and the byte are checked
    // before the headword is replaced.
    if (reader_.Position() != entry || reader_.Byte() != kEntryStart)
        return;
    reader_.NextByte();
    const std::string line = CollectUntil("\n");
    std::string word;
    // A face byte just after the entry start opens the headword; a later one ends it.
    for (std::size_t pos = 0; pos < line.size() && word.size() < kMaxHeadwordLength; ++pos) {
        const auto byte = static_cast<std::uint8_t>(line[pos]);
        if (byte == kHeadwordEnd || stops.find(line[pos]) != std::string_view::npos)
            break;
        if (byte >= kFirstMarkup && byte <= kLastFaceByte) {
            if (pos <= 1)
                continue;
            break;
        }
        word += line[pos];
    }
    SetCurrentHeadword(word);
    headwordEntry_ = entry;
}
