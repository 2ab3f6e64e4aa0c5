// A ".bmp" file, read as the bitmap class reads picture files and as the atlas reads its
// earth map.
//
// The harness skips bitmaps whose information header declares more than kHarnessMaxPixels
// (the readers themselves take up to qm::kDibMaxPixels, 2^26): a run-length bitmap of a few
// bytes can declare a picture the readers must allocate in full, which would spend the
// search's time clearing memory.
#include "atlas/EarthMapBmp.h"
#include "platform/ByteReader.h"
#include "support/FuzzSupport.h"
#include "ui/CDib.h"
#include "ui/UiKit.h"

namespace {

constexpr std::uint64_t kHarnessMaxPixels = std::uint64_t{1} << 22;

/// Width times height of the information header after the 14-byte file header (both taken
/// as their magnitudes); 0 when the file is too short to hold them.
std::uint64_t declaredPixels(const std::uint8_t* data, std::size_t size)
{
    if (size < 26)
        return 0;
    const auto i32 = [data](std::size_t at) {
        return std::int32_t(std::uint32_t(data[at]) | std::uint32_t(data[at + 1]) << 8 |
                            std::uint32_t(data[at + 2]) << 16 | std::uint32_t(data[at + 3]) << 24);
    };
    const auto magnitude = [](std::int32_t v) {
        return v < 0 ? std::uint64_t(-std::int64_t(v)) : std::uint64_t(v);
    };
    return magnitude(i32(18)) * magnitude(i32(22));
}

// "Not a bitmap file" goes to a message box in the program; here it goes nowhere.
class QuietKit : public qm::UiKitHost {
public:
    void showMessage(const QString&) override {}
    void beep() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (qmfuzz::pictureCapOn() && declaredPixels(data, size) > kHarnessMaxPixels)
        return -1; // not added to the corpus
    qmfuzz::quietReports();
    static QuietKit kit;
    qm::setUiKitHost(&kit);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        CDib dib;
        dib.LoadBitmapFile(qmfuzz::writeScratch(QStringLiteral("picture.bmp"), bytes));
    } catch (const std::exception&) {
    }
    try {
        (void)qm::atlas::decodeEarthMapBmp(qmfuzz::bytesOf(bytes), "earth map");
    } catch (const std::exception&) {
    }
    return 0;
}
