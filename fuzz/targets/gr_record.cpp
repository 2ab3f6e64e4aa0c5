// A "GR" picture record (one uncompressed record, stored in a one-record store so that it is
// read as the picture document reads it), then its texts, item lists, overlays and the
// components it points to.
#include "data/store/CompressedGraphic.h"
#include "support/FuzzSupport.h"

#include <QtEndian>
#include <zlib.h>

namespace {

// Compresses the input and wraps it in a matching index and data file, so that mutations reach the
// record's parser instead of being stopped by the compression. The graphic is then loaded by the
// same key the index was given, and its descriptor drives the reads that follow.
constexpr std::uint32_t kKey = 1001;

void putBe32(std::string& out, std::uint32_t v)
{
    const std::uint32_t be = qToBigEndian(v);
    out.append(reinterpret_cast<const char*>(&be), 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qmfuzz::quietReports();
    // On entry to compress2 this holds the buffer's capacity, on return the bytes used, hence the
    // resize before the size goes into the index.
    uLongf packedSize = compressBound(static_cast<uLong>(size));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, data,
                  static_cast<uLong>(size), 1) != Z_OK)
        return 0;
    packed.resize(packedSize);
    std::string index = "INDX";
    putBe32(index, 1);
    putBe32(index, kKey);
    // The packed bytes start at offset 4 of Media.dat, just after the four letters "STRG".
    putBe32(index, 4);
    putBe32(index, static_cast<std::uint32_t>(size));
    putBe32(index, static_cast<std::uint32_t>(packedSize));
    qmfuzz::writeScratch(QStringLiteral("Media.idx"), index);
    qmfuzz::writeScratch(QStringLiteral("Media.dat"), "STRG" + packed);

    const CCompressedStore store(qmfuzz::scratchFolder() + QStringLiteral("/Media"));
    CCompressedGraphic graphic;
    if (!graphic.Load(store, kKey))
        return 0;
    const PictureDescriptor& d = graphic.GetDescriptor();
    (void)graphic.GetText(d.titleOffset);
    // The second bound keeps the index below kMaxTextEntries whatever count the descriptor holds.
    for (int i = 0; i < d.textCount && i < PictureDescriptor::kMaxTextEntries; ++i)
        (void)graphic.GetText(d.texts[static_cast<std::size_t>(i)].offset);
    // Both ends lie one outside the valid range: with two lists, -1 and 2 are asked for as well as
    // 0 and 1.
    for (int i = -1; i <= d.itemListCount; ++i)
        (void)graphic.GetItemList(i);
    for (const OverlayItem& item : graphic.GetOverlayItems())
        if (item.NamesItemList())
            (void)graphic.GetItemList(static_cast<int>(item.value));
    for (int component = 1; component <= 4; ++component) {
        graphic.SetComponent(component);
        (void)graphic.ReadComponent();
    }
    return 0;
}
