/*
 * Keeps one stretch of a large file in memory and moves a byte cursor through it in both
 * directions. SeekTo, NextByte and PreviousByte refill the stretch through Load, which empties the
 * window before it tries to read. The cursor counts from the window start, so the two must change
 * together. Attach must come first: without a file each load is reported and leaves an empty
 * window, which reads as the end of the data.
 */
#include "dictionary/DefinitionsReader.h"

#include "dictionary/DictionaryFormat.h"

#include <algorithm>

namespace qm::dict {

namespace {
const QString kSeekFailed = QStringLiteral(">>> Error seeking dict_definition_file");
const QString kWindowReadFailed = QStringLiteral(">>> Error reading dict_definition_file");
const QString kNextReadFailed = QStringLiteral(">>> Error reading dictionary file");
} // namespace

DefinitionsReader::DefinitionsReader(const DictionaryContext& context)
    : context_(context)
{
}

void DefinitionsReader::Attach(std::unique_ptr<QIODevice> file)
{
    file_ = std::move(file);
    fileLength_ = file_ ? file_->size() : 0;
    window_.assign(static_cast<std::size_t>(kWindowSize), 0);
    windowStart_ = bytesInWindow_ = cursor_ = 0;
    endFlag_ = false;
    failedStart_ = -1;
}

void DefinitionsReader::Detach()
{
    file_.reset();
    window_ = {};
    windowStart_ = bytesInWindow_ = cursor_ = 0;
}

bool DefinitionsReader::Load(std::int64_t offset, const QString& readError)
{
    // Emptied before anything can fail, so that after a failure Byte gives 0x1A instead of bytes
    // of the previous window.
    bytesInWindow_ = 0;
    cursor_ = 0;
    failedStart_ = offset;
    if (!file_ || window_.empty()) {
        context_.searchMessage(readError);
        return false;
    }
    if (!file_->seek(offset))
        context_.searchMessage(kSeekFailed);
    // The read goes on from wherever the file stands: the window starts there.
    windowStart_ = file_->pos();
    const qint64 got = file_->read(reinterpret_cast<char*>(window_.data()), kWindowSize);
    if (got <= 0) {
        context_.searchMessage(readError);
        return false;
    }
    bytesInWindow_ = got;
    failedStart_ = -1;
    return true;
}

void DefinitionsReader::ReadWindow(std::int64_t offset)
{
    Load(offset, kWindowReadFailed);
    endFlag_ = false;
}

void DefinitionsReader::SeekTo(std::int64_t offset, bool reload)
{
    // Reading forward, offset 100000 loads from 79520 and the cursor lands at 20480; walking
    // backward it loads from 38560 and the cursor lands at 61440. Near the file's start the window
    // begins at 0.
    const std::int64_t start = std::max<std::int64_t>(0, offset - Lead());
    const bool outside = offset < windowStart_ || offset >= windowStart_ + bytesInWindow_;
    if (reload || (outside && start != failedStart_))
        ReadWindow(start);
    const bool inWindow = offset >= windowStart_ && offset < windowStart_ + bytesInWindow_;
    if (inWindow)
        cursor_ = offset - windowStart_;
    else if (windowStart_ + bytesInWindow_ >= fileLength_ && offset >= windowStart_)
        cursor_ = bytesInWindow_; // at or past the end of the file
    else
        cursor_ = 0; // a failed seek: the window holds other bytes, read on from its start
    endFlag_ = false;
}

std::uint8_t DefinitionsReader::Byte() const
{
    return cursor_ < bytesInWindow_ ? window_[static_cast<std::size_t>(cursor_)]
                                    : std::uint8_t{kEndOfData};
}

void DefinitionsReader::NextByte()
{
    // The cursor never steps over 0x1A: it stays there and only the flag changes, so further calls
    // do nothing until a seek or a window read clears the flag.
    if (Byte() == kEndOfData)
        endFlag_ = true;
    if (endFlag_)
        return;
    ++cursor_;
    if (cursor_ < bytesInWindow_)
        return;
    if (windowStart_ + cursor_ >= fileLength_) {
        endFlag_ = true;
        return;
    }
    // The next read continues where the previous one ended.
    if (!Load(windowStart_ + bytesInWindow_, kNextReadFailed))
        endFlag_ = true;
}

bool DefinitionsReader::PreviousByte()
{
    if (cursor_ > 0) {
        --cursor_;
        return true;
    }
    if (windowStart_ == 0 || bytesInWindow_ == 0)
        return false;
    const std::int64_t target = windowStart_ - 1;
    // With the window at 100000 in backward mode, the reload starts at 38560 and the cursor goes
    // to 61439, the byte at 99999.
    ReadWindow(std::max<std::int64_t>(0, windowStart_ - Lead()));
    // After a failed load the target is not in the window; the cursor is put on no byte, so Byte
    // gives 0x1A.
    if (target < windowStart_ || target >= windowStart_ + bytesInWindow_) {
        cursor_ = bytesInWindow_;
        return false;
    }
    cursor_ = target - windowStart_;
    return true;
}

void DefinitionsReader::SkipLine()
{
    while (!endFlag_ && Byte() != kLineEnd)
        NextByte();
    if (Byte() == kLineEnd)
        NextByte();
}

} // namespace qm::dict
