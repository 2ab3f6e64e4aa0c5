// A GIF picture, as the picture components and ".gif" files hold it.
#include "support/FuzzSupport.h"
#include "ui/GifDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qm::GifMemorySource source(data, size);
    const qm::GifResult result = qm::decodeGif(source);
    if (result.status == qm::GifStatus::Ok && result.image.width > 0 && result.image.height > 0)
        (void)result.image.pixel(result.image.width - 1, result.image.height - 1);
    return 0;
}
