// A downloaded or update text file: every line read with its byte sum, then its "checksum:"
// trailer verified.
#include "data/disc/TextFile.h"

#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CTextFile file(qmfuzz::writeScratch(
        QStringLiteral("update.txt"), std::string_view(reinterpret_cast<const char*>(data), size)));
    if (!file.IsOpen())
        return 0;
    std::string line;
    int sum = 0;
    for (qint64 last = -1; file.GetPosition() != last;) {
        last = file.GetPosition();
        file.ReadString(line, &sum);
    }
    file.Seek(-3, CTextFile::end);
    file.ReadString(line);
    (void)file.VerifyChecksum();
    return 0;
}
