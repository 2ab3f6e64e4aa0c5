#pragma once

// The 80 KB reading window over "DICTDEFS.ROM" and its byte cursor, which moves forward and
// backward through a file far larger than the window, reloading it as needed.
//
// A reload places its target 20 KB into the window when reading forward and 60 KB into it
// when walking backward, so that further moves the same way stay inside the window. The
// window start is always the file offset of the bytes actually read. User-interface thread
// only.

#include "dictionary/DictionaryServices.h"

#include <QIODevice>
#include <cstdint>
#include <memory>
#include <vector>

namespace qm::dict {

class DefinitionsReader {
public:
    static constexpr std::int64_t kWindowSize = 81920;
    static constexpr std::int64_t kForwardLead = 20480;
    static constexpr std::int64_t kBackwardLead = 61440;

    enum class Mode { Forward, Backward };

    explicit DefinitionsReader(const DictionaryContext& context);

    /// Takes over an open file and allocates the window (empty until the first placement).
    void Attach(std::unique_ptr<QIODevice> file);
    /// Forgets the file and frees the window.
    void Detach();
    bool IsOpen() const { return file_ != nullptr; }
    std::int64_t FileLength() const { return fileLength_; }

    void SetMode(Mode mode) { mode_ = mode; }

    /// Loads the window from `offset` and puts the cursor at its start.
    void ReadWindow(std::int64_t offset);
    /// Puts the cursor on `offset`, reloading the window by the mode when the offset lies
    /// outside it (or always, with `reload`). A window whose load has just failed is not
    /// loaded again here: its error was told once, and ReadWindow tries it anew.
    void SeekTo(std::int64_t offset, bool reload = false);
    /// One byte on; sets the end flag at 0x1A or the file's end.
    void NextByte();
    /// One byte back; false when the cursor is at the file's start (or the window is empty).
    bool PreviousByte();
    /// Past the next 0x0A, or up to the end of the data.
    void SkipLine();

    /// The byte at the cursor; 0x1A when the cursor is on no byte (the end of the file, an
    /// empty window).
    std::uint8_t Byte() const;
    /// The file offset of the cursor.
    std::int64_t Position() const { return windowStart_ + cursor_; }
    bool AtEnd() const { return endFlag_; }

private:
    /// Fills the window from `offset`; false (reported) when nothing could be read.
    bool Load(std::int64_t offset, const QString& readError);
    std::int64_t Lead() const { return mode_ == Mode::Forward ? kForwardLead : kBackwardLead; }

    const DictionaryContext& context_;
    std::unique_ptr<QIODevice> file_;
    std::int64_t fileLength_ = 0;
    std::vector<std::uint8_t> window_;
    std::int64_t windowStart_ = 0;
    std::int64_t bytesInWindow_ = 0;
    std::int64_t cursor_ = 0;
    bool endFlag_ = false;
    Mode mode_ = Mode::Forward;
    std::int64_t failedStart_ = -1; ///< where the last load failed, -1 after a good one
};

} // namespace qm::dict
