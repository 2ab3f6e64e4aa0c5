// A ".bmp" file, read as the bitmap class reads picture files and as the atlas reads its
// earth map.
#include "atlas/EarthMapBmp.h"
#include "platform/ByteReader.h"
#include "support/FuzzSupport.h"
#include "ui/CDib.h"
#include "ui/UiKit.h"

namespace {

// "Not a bitmap file" goes to a message box in the program; here it goes nowhere.
class QuietKit : public qm::UiKitHost {
public:
    void showMessage(const QString&) override {}
    void beep() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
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
