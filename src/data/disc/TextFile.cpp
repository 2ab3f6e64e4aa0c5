/*
 * Reads lines through one buffer, and checks or writes the checksum trailer. The read position is
 * the sum of bufferPos_ and current_, which refill, Seek and ReadString keep true while the buffer
 * moves through the file. Verification borrows the same buffer for its own block reads, so it ends
 * by emptying it and going back to the start.
 */
#include "data/disc/TextFile.h"

#include <cstring>

namespace {

constexpr char kTrailer[] = "checksum:";
constexpr qint64 kTrailerSize = sizeof(kTrailer) - 1;

bool isTrailerAt(const char* p)
{
    for (qint64 i = 0; i < kTrailerSize; ++i) {
        char c = p[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != kTrailer[i])
            return false;
    }
    return true;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void addToSum(int* sum, const char* bytes, qint64 n)
{
    if (!sum)
        return;
    // Unsigned arithmetic makes overflow wrap instead of being undefined, and the cast in the loop
    // makes byte 0xE9 count as 233, not -23.
    auto total = static_cast<std::uint32_t>(*sum);
    for (qint64 i = 0; i < n; ++i)
        total += static_cast<unsigned char>(bytes[i]);
    *sum = static_cast<int>(total);
}

} // namespace

CTextFile::CTextFile(const QString& path)
{
    Open(path);
}

bool CTextFile::Open(const QString& path)
{
    file_.close();
    file_.setFileName(path);
    emptyBufferAt(0);
    return file_.open(QIODevice::ReadOnly);
}

void CTextFile::Close()
{
    file_.close();
    emptyBufferAt(0);
}

void CTextFile::emptyBufferAt(qint64 position)
{
    current_ = 0;
    count_ = 0;
    bufferPos_ = position;
}

bool CTextFile::refill()
{
    // Called once the buffer is used up, so the position stays the same. At the end of the file
    // count_ becomes 0 and further calls add nothing.
    bufferPos_ += count_;
    current_ = 0;
    count_ = 0;
    if (!file_.isOpen())
        return false;
    const qint64 n = file_.read(buffer_.data(), kBufferSize);
    count_ = n > 0 ? n : 0;
    return count_ > 0;
}

bool CTextFile::ReadString(std::string& line, int* sum)
{
    line.clear();
    for (;;) {
        const qint64 start = current_;
        while (current_ < count_ && buffer_[current_] != '\r' && buffer_[current_] != '\n')
            ++current_;
        line.append(buffer_.data() + start, static_cast<std::size_t>(current_ - start));
        addToSum(sum, buffer_.data() + start, current_ - start);
        if (current_ < count_)
            break;
        if (!refill())
            return true;
    }
    const char terminator = buffer_[current_++];
    if (terminator == '\r') {
        // A CR in the buffer's last byte may have its LF in the next fill, which is loaded before
        // looking; otherwise that LF would come back as an empty line.
        if (current_ == count_)
            refill();
        if (current_ < count_ && buffer_[current_] == '\n')
            ++current_;
    }
    return true;
}

qint64 CTextFile::Seek(qint64 offset, SeekFrom from)
{
    qint64 target = offset;
    if (from == current)
        target = GetPosition() + offset;
    else if (from == end)
        target = file_.size() + offset;
    if (target < 0)
        return -1;
    // With bufferPos_ 2048 and 2,048 bytes held, targets 2048 to 4096 need no file access; at 4096
    // the buffer is merely used up and the next read refills it.
    if (target >= bufferPos_ && target <= bufferPos_ + count_) {
        current_ = target - bufferPos_;
        return target;
    }
    file_.seek(target);
    emptyBufferAt(target);
    return target;
}

bool CTextFile::VerifyChecksum()
{
    std::uint32_t running = 0xFFFFFFFF;
    std::uint32_t word = 0;
    std::uint64_t byteCount = 0;
    qint64 blockStart = 0;
    bool valid = false;
    for (;;) {
        if (!file_.isOpen() || !file_.seek(blockStart))
            break;
        const qint64 n = std::max<qint64>(0, file_.read(buffer_.data(), kBufferSize));
        const char* block = buffer_.data();
        if (n >= kTrailerSize && isTrailerAt(block)) {
            // Pads the last word on the right: with five bytes of content ending in 0x45, word
            // goes from 0x45 to 0x45000000.
            while (byteCount % 4 != 0) {
                word <<= 8;
                ++byteCount;
            }
            running ^= word;
            std::uint32_t expected = 0;
            for (qint64 i = kTrailerSize; i < n && i < kTrailerSize + 8; ++i) {
                const int digit = hexValue(block[i]);
                if (digit < 0)
                    break;
                expected = (expected << 4) | static_cast<std::uint32_t>(digit);
            }
            valid = expected == running;
            break;
        }
        if (n < kTrailerSize)
            break; // no trailer
        qint64 i = 0;
        // The scan leaves the last 8 bytes of a block to start the next one, so a trailer cut by
        // the boundary is seen whole; a full block advances by 2,040. A trailer found here is read
        // again from its first byte, which makes room for its digits.
        for (; i <= n - kTrailerSize; ++i) {
            if (isTrailerAt(block + i))
                break;
            // A finished word is folded in only when the next byte arrives; the first time word is
            // 0 and changes nothing.
            if (byteCount % 4 == 0) {
                running ^= word;
                word = 0;
            }
            word = (word << 8) + static_cast<unsigned char>(block[i]);
            ++byteCount;
        }
        blockStart += i;
    }
    file_.seek(0);
    emptyBufferAt(0);
    return valid;
}

bool VerifyFileChecksum(const QString& path)
{
    CTextFile file(path);
    return file.IsOpen() && file.VerifyChecksum();
}

QByteArray WithChecksumTrailer(const QByteArray& content)
{
    std::uint32_t value = 0xFFFFFFFF;
    // "AB" makes the word 0x41420000, and the trailer value becomes bebdffff.
    for (qsizetype i = 0; i < content.size(); i += 4) {
        std::uint32_t word = 0;
        for (qsizetype j = 0; j < 4; ++j)
            word = (word << 8) |
                   (i + j < content.size() ? static_cast<std::uint8_t>(content[i + j]) : 0u);
        value ^= word;
    }
    return content + "checksum:" + QByteArray::number(value, 16).rightJustified(8, '0') + "\r\n";
}
