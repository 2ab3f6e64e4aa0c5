/*
 * Encodes a QImage as a single-frame GIF87a held in memory, in which the letters "GIF" occur only
 * as the opening signature. gifPalette prepares 256 colours whose bytes avoid the sequence, and
 * encodeGif maps the picture onto a palette and has lzw compress the indices through BitWriter.
 * The finished bytes are then searched. A stray match leads to another attempt with different
 * table restarts, which alter only the compressed data, so a match in the size fields or colour
 * table outlasts every attempt and ends in an exception.
 */
#include "builder/GifWriter.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace qm::builder {
namespace {

constexpr int kMinCodeSize = 8;
constexpr int kClear = 1 << kMinCodeSize;
constexpr int kEnd = kClear + 1;
constexpr int kMaxCode = 4095;

bool spellsGif(const std::uint8_t* p) { return p[0] == 'G' && p[1] == 'I' && p[2] == 'F'; }

bool containsGifAfterStart(const std::vector<std::uint8_t>& bytes)
{
    for (std::size_t i = 1; i + 2 < bytes.size(); ++i) {
        if (spellsGif(&bytes[i]))
            return true;
    }
    return false;
}

// Packs codes of varying width into bytes, lowest bits first, and cuts them into GIF sub-blocks of
// at most 255 bytes, since the length prefix is one byte. Nothing is complete until finish() has
// run, once, after the last code.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void put(int code, int width)
    {
        // At most 7 bits wait here between calls and a code has at most 12, so 32 bits suffice.
        // From empty, put(256, 9) writes 0x00 and keeps one bit; put(5, 9) then writes 0x0B.
        acc_ |= static_cast<std::uint32_t>(code) << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            byte(static_cast<std::uint8_t>(acc_ & 0xFF));
            acc_ >>= 8;
            bits_ -= 8;
        }
    }
    void finish()
    {
        if (bits_ > 0)
            byte(static_cast<std::uint8_t>(acc_ & 0xFF));
        flushBlock();
        out_.push_back(0); // block terminator
    }

private:
    void byte(std::uint8_t b)
    {
        block_.push_back(b);
        if (block_.size() == 255)
            flushBlock();
    }
    void flushBlock()
    {
        // An empty block would write length 0, which a reader takes as the end of the data.
        if (block_.empty())
            return;
        out_.push_back(static_cast<std::uint8_t>(block_.size()));
        out_.insert(out_.end(), block_.begin(), block_.end());
        block_.clear();
    }

    std::vector<std::uint8_t>& out_;
    std::vector<std::uint8_t> block_;
    std::uint32_t acc_ = 0;
    int bits_ = 0;
};

// LZW as GIF uses it. `restartAfter` > 0 starts a new table after that many codes: a variant
// that changes the bit stream without changing the picture.
void lzw(const std::vector<std::uint8_t>& pixels, int restartAfter, std::vector<std::uint8_t>& out)
{
    out.push_back(kMinCodeSize);
    BitWriter bits(out);
    std::unordered_map<std::uint32_t, int> table;
    int next = kEnd + 1;
    int width = kMinCodeSize + 1;
    int emitted = 0;
    auto restart = [&] {
        // The clear code must go out at the old width, which the decoder still uses; only then
        // does the width drop to 9.
        bits.put(kClear, width);
        table.clear();
        next = kEnd + 1;
        width = kMinCodeSize + 1;
        emitted = 0;
    };
    restart();
    if (pixels.empty()) {
        bits.put(kEnd, width);
        bits.finish();
        return;
    }
    // `prefix` is the code of the longest run matched so far and not yet written. Pixels 5, 5, 5
    // give 5, then 258 for the pair just learnt, between the clear and end codes.
    int prefix = pixels[0];
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        const std::uint32_t key = (static_cast<std::uint32_t>(prefix) << 8) | pixels[i];
        auto found = table.find(key);
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        bits.put(prefix, width);
        ++emitted;
        if (next <= kMaxCode) {
            // Assigning 512 at width 9 moves to 10 bits from the next code on; the code just
            // written keeps the old width.
            table.emplace(key, next);
            // The decoder widens its codes once the next free code no longer fits.
            if (next == (1 << width) && width < 12)
                ++width;
            ++next;
        }
        if (next > kMaxCode || (restartAfter > 0 && emitted >= restartAfter))
            restart();
        prefix = pixels[i];
    }
    bits.put(prefix, width);
    bits.put(kEnd, width);
    bits.finish();
}

void appendU16le(std::vector<std::uint8_t>& out, int v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

} // namespace

// Wanted colours come first and lose their alpha; duplicates and those beyond 256 are dropped.
QList<QRgb> gifPalette(const QList<QRgb>& wanted)
{
    QList<QRgb> palette;
    auto add = [&](QRgb c) {
        c = qRgb(qRed(c), qGreen(c), qBlue(c));
        if (palette.size() < 256 && !palette.contains(c))
            palette.append(c);
    };
    for (QRgb c : wanted)
        add(c);
    for (int g = 0; g <= 255; g += 17)
        add(qRgb(g, g, g));
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                add(qRgb(r * 51, g * 51, b * 51));
    // 17 is coprime to 256, so the red value runs through all 256 residues and the loop is bound
    // to find enough new colours.
    for (int v = 8; palette.size() < 256; v += 17)
        add(qRgb(v % 256, (v * 3) % 256, (v * 7) % 256));

    // Nudge any colour whose bytes, alone or with a neighbour's, would spell "GIF".
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<std::uint8_t> bytes;
        for (QRgb c : palette) {
            bytes.push_back(static_cast<std::uint8_t>(qRed(c)));
            bytes.push_back(static_cast<std::uint8_t>(qGreen(c)));
            bytes.push_back(static_cast<std::uint8_t>(qBlue(c)));
        }
        for (std::size_t i = 0; i + 2 < bytes.size(); ++i) {
            if (spellsGif(&bytes[i])) {
                const auto entry = static_cast<qsizetype>(i / 3);
                QRgb c = palette[entry];
                // Flipping the lowest bits turns "GIF" into "FHG", so even a wanted colour may
                // shift by one per channel. `bytes` is a snapshot, hence the repeated passes.
                palette[entry] = qRgb(qRed(c) ^ 1, qGreen(c) ^ 1, qBlue(c) ^ 1);
            }
        }
    }
    return palette;
}

std::vector<std::uint8_t> encodeGif(const QImage& image, const QList<QRgb>& palette)
{
    if (image.isNull() || image.width() > 0xFFFF || image.height() > 0xFFFF)
        throw std::invalid_argument("picture has no size or is too large for a GIF");
    if (palette.isEmpty() || palette.size() > 256)
        throw std::invalid_argument("a GIF palette has 1 to 256 colours");
    // The header always declares 256 colours, so a shorter palette repeats its last one.
    QList<QRgb> table = palette;
    while (table.size() < 256)
        table.append(table.last());

    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, table,
                                                 Qt::ThresholdDither | Qt::AvoidDither);
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < indexed.height(); ++y) {
        // Scan lines may carry padding, so just the first width() bytes of each are copied.
        const uchar* line = indexed.constScanLine(y);
        pixels.insert(pixels.end(), line, line + indexed.width());
    }

    std::vector<std::uint8_t> out;
    for (int variant = 0; variant < 64; ++variant) {
        out.clear();
        for (char c : std::string_view("GIF87a"))
            out.push_back(static_cast<std::uint8_t>(c));
        appendU16le(out, image.width());
        appendU16le(out, image.height());
        out.push_back(0xF7); // global table of 256 colours, 8 bits per primary
        out.push_back(0);    // background colour
        out.push_back(0);    // pixel aspect ratio: not given
        for (QRgb c : table) {
            out.push_back(static_cast<std::uint8_t>(qRed(c)));
            out.push_back(static_cast<std::uint8_t>(qGreen(c)));
            out.push_back(static_cast<std::uint8_t>(qBlue(c)));
        }
        out.push_back(0x2C); // image descriptor
        appendU16le(out, 0);
        appendU16le(out, 0);
        appendU16le(out, image.width());
        appendU16le(out, image.height());
        out.push_back(0); // no local table, not interlaced
        // Variant 0 restarts only when the table is full, variant 1 after 128 codes, variant 63
        // after 2050.
        lzw(pixels, variant == 0 ? 0 : 97 + variant * 31, out);
        out.push_back(0x3B); // trailer
        if (!containsGifAfterStart(out))
            return out;
    }
    throw std::runtime_error("could not encode the picture without the bytes \"GIF\" inside it");
}

} // namespace qm::builder
