/*
 * Headings gathered by add are sorted by build and laid out as records in blocks of kSiBlockSize
 * bytes, and write stores the result. While the records are placed, blockKeys notes the last
 * heading begun in each block, and those keys become the second file. Both strings come out of one
 * pass, so a subject file and its master must come from the same build call.
 */
#include "builder/SubjectIndexWriter.h"

#include "builder/KeywordIndexWriter.h"

#include <algorithm>
#include <stdexcept>

namespace qm {

namespace {

// Overwrites two bytes in place, low byte first: 0x1234 becomes 34 12. The string must already
// reach past at + 1.
void put16(std::string& out, std::size_t at, std::size_t v)
{
    out[at] = char(v & 0xFF);
    out[at + 1] = char((v >> 8) & 0xFF);
}

void append32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xFF);
}

std::string recordBytes(const SubjectHeadingDraft& h, std::uint32_t ordinal)
{
    if (h.entries.size() > 255)
        throw std::invalid_argument("subject heading with more than 255 entries: " + h.heading);
    if (h.displayTitle.size() > 255)
        throw std::invalid_argument("display title longer than 255 characters: " + h.displayTitle);
    // Four bytes are held for values known later: build puts the record's size into the first two,
    // and the other two stay zero.
    std::string r(4, '\0');
    r += char(h.flags);
    r += char(h.entries.size());
    append32(r, ordinal);
    r += h.heading;
    r += '\0';
    r += h.displayTitle;
    r += '\0';
    for (const SubjectEntryDraft& e : h.entries) {
        append32(r, std::uint32_t(e.rinKey));
        append32(r, e.hit);
        r += char(1);
        r += char(e.extraCode == 0 ? 19 : e.extraCode);
        r += e.text;
        r += '\0';
    }
    return r;
}

} // namespace

std::string SubjectIndexWriter::headingFor(std::string_view displayTitle)
{
    return siNormalise(displayTitle).text;
}

void SubjectIndexWriter::add(SubjectHeadingDraft heading)
{
    if (heading.heading.empty())
        heading.heading = headingFor(heading.displayTitle);
    // A display title can normalise to nothing. Such a heading is refused here, because build
    // needs the text as sort key and block key.
    if (heading.heading.empty())
        throw std::invalid_argument("subject heading without text: " + heading.displayTitle);
    headings_.push_back(std::move(heading));
}

void SubjectIndexWriter::build(std::string& subject, std::string& master) const
{
    std::vector<const SubjectHeadingDraft*> sorted;
    for (const auto& h : headings_)
        sorted.push_back(&h);
    // Stable, so headings with equal text keep the order in which they were added. Pointers are
    // sorted, which leaves headings_ as it was.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto* a, const auto* b) { return a->heading < b->heading; });

    // Records one after another; a record that is the first to begin in its block has
    // "%FIRST-REC%" before it, and the previous record's size reaches over the marker (and over
    // any padding that keeps marker and header in one block).
    subject.clear();
    std::vector<std::string> blockKeys; // last heading begun in each block
    std::size_t previous = std::string::npos;
    std::uint32_t ordinal = 0;
    for (const SubjectHeadingDraft* h : sorted) {
        const std::string record = recordBytes(*h, ++ordinal);
        // The stored size may grow by a marker and padding, so a block's worth of the 16-bit range
        // is kept free.
        if (record.size() > 0xFFFF - kSiBlockSize)
            throw std::invalid_argument("subject heading too large: " + h->heading);
        std::size_t at = subject.size();
        // True when no record has begun in this block yet. Blocks that a long record merely runs
        // through get the key carried from before it.
        if (at / kSiBlockSize >= blockKeys.size()) {
            const std::size_t inBlock = at % kSiBlockSize;
            if (inBlock + kSiFirstRecord.size() + kSiRecordHeader > kSiBlockSize)
                subject.append(kSiBlockSize - inBlock, '\0');
            const std::string carried = blockKeys.empty() ? std::string() : blockKeys.back();
            blockKeys.resize(subject.size() / kSiBlockSize + 1, carried);
            subject += kSiFirstRecord;
            at = subject.size();
        }
        if (previous != std::string::npos)
            put16(subject, previous, at - previous);
        blockKeys.back() = h->heading;
        previous = at;
        subject += record;
        put16(subject, at, record.size());
    }
    // Following the last record's size leads to these two zero bytes, where another record would
    // have its own size. They may open a new block, so blockKeys is extended once more.
    subject.append(2, '\0');
    const std::string carried = blockKeys.empty() ? std::string() : blockKeys.back();
    blockKeys.resize((subject.size() + kSiBlockSize - 1) / kSiBlockSize, carried);

    master.clear();
    std::string previousKey;
    for (const std::string& key : blockKeys)
        appendPageKey(master, previousKey, key);
}

void SubjectIndexWriter::write(const QString& indexFolder, const QString& listFolder) const
{
    std::string subject;
    std::string master;
    // Both strings are finished before either file is written, so a heading refused by recordBytes
    // leaves the files untouched.
    build(subject, master);
    writeBytes(indexFolder, kSiMasterFile, master);
    writeBytes(listFolder, kSiSubjectFile, subject);
}

} // namespace qm
