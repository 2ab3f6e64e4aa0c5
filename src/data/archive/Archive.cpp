/*
 * Decodes and encodes a compact little-endian archive. On the reading side string(), count() and
 * objectTag() all pull through read() and bytes(), which share one position and one ok_ flag: a
 * failure clears the flag, after which the position stays put and values come back as zero or
 * empty. The writer mirrors each form and appends to a single buffer, so a change to a threshold
 * or tag has to be made on both sides.
 */
#include "data/archive/Archive.h"

namespace qm {
namespace {

constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassIndexTag = 0x8001;
constexpr std::uint32_t kBigCount = 0xFFFF;
constexpr std::uint32_t kByteLengthEnd = 0xFF;
constexpr std::uint32_t kWordLengthEnd = 0xFFFE;

} // namespace

std::uint32_t ArchiveReader::read(int size)
{
    if (!ok_ || bytes_.size() - pos_ < size) {
        ok_ = false;
        return 0;
    }
    std::uint32_t v = 0;
    // The lowest byte comes first: 34 12 gives 0x34 | 0x12 << 8 = 0x1234. The cast through uint8_t
    // keeps a byte such as 0xFF from being sign-extended over the higher ones.
    for (int i = 0; i < size; ++i)
        v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[pos_ + i])) << (8 * i);
    pos_ += size;
    return v;
}

QByteArray ArchiveReader::bytes(qsizetype size)
{
    // Where qsizetype has 32 bits, a stored length of 0xFFFFFFFF arrives as -1, which the sign
    // test catches.
    if (!ok_ || size < 0 || bytes_.size() - pos_ < size) {
        ok_ = false;
        return {};
    }
    pos_ += size;
    return bytes_.mid(pos_ - size, size);
}

std::string ArchiveReader::string()
{
    std::uint32_t length = read(1);
    if (length == kByteLengthEnd) {
        length = read(2);
        if (length == 0xFFFF)
            length = read(4);
    }
    // The length is checked against the bytes left before anything is allocated.
    const QByteArray text = bytes(static_cast<qsizetype>(length));
    return ok_ ? text.toStdString() : std::string();
}

std::uint32_t ArchiveReader::count()
{
    // A failed read gives 0, so a loop over the count does not run.
    const std::uint32_t n = read(2);
    return n == kBigCount ? read(4) : n;
}

bool ArchiveReader::objectTag(std::string_view className, bool& seen)
{
    const std::uint32_t tag = read(2);
    // An absent object also answers false but leaves ok_ set; only ok() tells it from a failure.
    if (!ok_ || tag == 0)
        return false;
    if (tag == kNewClassTag && !seen) {
        read(2); // any schema number
        const std::uint32_t nameLength = read(2);
        if (nameLength != className.size() ||
            bytes(static_cast<qsizetype>(nameLength)) !=
                QByteArray(className.data(), static_cast<qsizetype>(className.size())))
            ok_ = false;
        seen = ok_;
        return ok_;
    }
    // A repeated class description fails here too, because seen is already set and its tag is not
    // the index.
    if (tag != kClassIndexTag || !seen)
        ok_ = false;
    return ok_;
}

void ArchiveWriter::put(std::uint32_t v, int size)
{
    for (int i = 0; i < size; ++i)
        out_.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void ArchiveWriter::string(std::string_view text)
{
    const auto n = static_cast<std::uint32_t>(text.size());
    // 254 bytes take the one-byte length FE, 255 take FF FF 00, and 65534 already goes to the
    // four-byte form.
    if (n < kByteLengthEnd) {
        put(n, 1);
    } else if (n < kWordLengthEnd) {
        put(kByteLengthEnd, 1);
        put(n, 2);
    } else {
        put(kByteLengthEnd, 1);
        put(0xFFFF, 2);
        put(n, 4);
    }
    out_.append(text.data(), static_cast<qsizetype>(n));
}

void ArchiveWriter::count(std::uint32_t n)
{
    if (n < kBigCount) {
        put(n, 2);
    } else {
        put(kBigCount, 2);
        put(n, 4);
    }
}

void ArchiveWriter::objectTag(std::string_view className, bool first)
{
    if (!first) {
        put(kClassIndexTag, 2);
        return;
    }
    put(kNewClassTag, 2);
    put(1, 2); // schema
    put(static_cast<std::uint32_t>(className.size()), 2);
    out_.append(className.data(), static_cast<qsizetype>(className.size()));
}

} // namespace qm
