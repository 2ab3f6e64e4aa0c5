// A GIF picture, as the picture components and ".gif" files hold it.
//
// The harness skips pictures whose first image declares more than kHarnessMaxPixels (the
// decoder itself takes up to qm::kGifMaxPixels, 2^26): a few bytes can declare a picture the
// decoder must allocate and clear in full, which would spend the search's time in memset.
#include "support/FuzzSupport.h"
#include "ui/GifDecoder.h"

namespace {

constexpr std::size_t kHarnessMaxPixels = std::size_t{1} << 22;

/// The pixels the first image declares, walking the blocks as the decoder does; 0 when the
/// stream has no image descriptor.
std::size_t declaredPixels(const std::uint8_t* data, std::size_t size)
{
    if (size < 13)
        return 0;
    std::size_t at = 13;
    if (data[10] & 0x80)
        at += 3 * (std::size_t{1} << ((data[10] & 7) + 1));
    while (at < size) {
        const std::uint8_t introducer = data[at++];
        if (introducer == 0x3B)
            return 0;
        if (introducer == 0x21) {
            ++at; // the label
            while (at < size && data[at] != 0)
                at += data[at] + 1;
            ++at;
        } else if (introducer == 0x2C) {
            if (at + 9 > size)
                return 0;
            const std::size_t width = data[at + 4] | (data[at + 5] << 8);
            const std::size_t height = data[at + 6] | (data[at + 7] << 8);
            return width * height;
        }
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (qmfuzz::pictureCapOn() && declaredPixels(data, size) > kHarnessMaxPixels)
        return -1; // not added to the corpus
    qm::GifMemorySource source(data, size);
    const qm::GifResult result = qm::decodeGif(source);
    if (result.status == qm::GifStatus::Ok && result.image.width > 0 && result.image.height > 0)
        (void)result.image.pixel(result.image.width - 1, result.image.height - 1);
    return 0;
}
