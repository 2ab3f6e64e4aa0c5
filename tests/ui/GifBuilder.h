#pragma once

// Builds GIF streams byte by byte for the decoder tests: the header and colour tables field by
// field, and the LZW data from an explicit list of codes, packed with the code width the
// decoder will expect at each point.

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace qmtest {

/// Packs LZW codes least significant bit first, growing the code width as a decoder does.
class CodePacker {
public:
    explicit CodePacker(int minCodeSize);
    int clearCode() const { return 1 << minCodeSize_; }
    int endCode() const { return clearCode() + 1; }
    int codeSize() const { return codeSize_; }
    int nextFree() const { return nextFree_; }

    CodePacker& code(int c);
    CodePacker& codes(const std::vector<int>& cs);
    /// One literal code per pixel (the decoder still adds a table entry for each).
    CodePacker& literals(const std::vector<int>& pixels);
    /// The packed bytes, the last partial byte included.
    QByteArray bytes() const;

private:
    void reset();
    int minCodeSize_;
    int codeSize_ = 0;
    int limit_ = 0;
    int nextFree_ = 0;
    bool firstAfterClear_ = true;
    std::vector<std::uint8_t> out_;
    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
};

/// Splits `data` into sub-blocks of at most `blockSize` bytes and adds the zero terminator.
QByteArray subBlocks(const QByteArray& data, int blockSize = 255, bool terminate = true);

/// "GIF89a", screen descriptor and global table of `entries` colours (0 for none); colour i
/// is (i, 2i, 3i) modulo 256 unless `colors` gives 0xRRGGBB values.
QByteArray gifHeader(int width, int height, int entries, std::uint8_t extraFlags = 0,
                     const std::vector<std::uint32_t>& colors = {});
/// Image descriptor (0x2C ...) with an optional local table of `localEntries` colours.
QByteArray imageDescriptor(int width, int height, bool interlaced = false, int localEntries = 0,
                           const std::vector<std::uint32_t>& localColors = {});

/// A whole one-image GIF: header, descriptor, minimum code size, data blocks, trailer.
QByteArray simpleGif(int width, int height, int minCodeSize, const QByteArray& lzwData,
                     bool interlaced = false);

} // namespace qmtest
