/*
 * Writes stores and graphic records with the builder's code and reads them back with the program's
 * own reader, so that both sides must agree on the format. StoreWriter collects records by key and
 * blobs without one, then writes an .idx and .dat pair that CCompressedStore opens. A graphic
 * record refers to its blobs, so these are added first, buildGrRecord then turns the fields into
 * bytes, and the result is stored as an ordinary record. One test compares those bytes with a
 * hand-made record instead, since a mistake shared by writer and reader would survive a round
 * trip.
 */
#include "StoreTestSupport.h"
#include "builder/GrRecordWriter.h"
#include "builder/StoreWriter.h"
#include "data/store/CompressedGraphic.h"
#include "data/store/CompressedStore.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qm::builder::GrRecord;
using qm::builder::StoreWriter;

namespace {

// Takes the characters without the closing zero, so "one" gives 3 bytes.
std::vector<std::uint8_t> bytes(const char* text)
{
    return std::vector<std::uint8_t>(text, text + std::strlen(text));
}

} // namespace

// Keys are added out of order on purpose. As a signed number 0x80000000 is the lowest of all, so
// the index must run 0x80000000, 1, 7.
TEST(StoreWriter, WritesTheIndexInSignedKeyOrder)
{
    StoreWriter writer;
    EXPECT_TRUE(writer.addRecord(7, bytes("seven")));
    EXPECT_TRUE(writer.addRecord(0x80000000, bytes("lowest")));
    EXPECT_TRUE(writer.addRecord(1, bytes("one")));
    // A key already taken is refused, and the lookup of key 1 below shows that the first record
    // stays.
    EXPECT_FALSE(writer.addRecord(1, bytes("again")));

    const std::vector<std::uint8_t> index = writer.indexBytes();
    // An 8-byte header, the mark and a big-endian count, then 16 bytes for each entry. The entries
    // start at 8, 24 and 40, each with its key first, so the low byte of a key is at +3.
    ASSERT_EQ(index.size(), 8u + 3 * 16);
    EXPECT_EQ(std::string(index.begin(), index.begin() + 4), "INDX");
    EXPECT_EQ(index[7], 3);
    EXPECT_EQ(index[8], 0x80); // 0x80000000 first
    EXPECT_EQ(index[24 + 3], 1);
    EXPECT_EQ(index[40 + 3], 7);

    QTemporaryDir dir;
    ASSERT_TRUE(writer.write(dir.path() + "/Articles"));
    const CCompressedStore store(dir.path() + "/Articles");
    ASSERT_TRUE(store.IsReady());
    for (auto [key, text] :
         {std::pair<std::uint32_t, const char*>{7, "seven"}, {0x80000000, "lowest"}, {1, "one"}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(store.Lookup(key), bytes(text));
    }
}

// A store larger than the writer's pieces of memory reads back whole, its offsets running on
// across the pieces.
TEST(StoreWriter, LargeStoresReadBack)
{
    StoreWriter writer;
    std::vector<std::vector<std::uint8_t>> records;
    std::uint32_t seed = 1;
    for (std::uint32_t key = 1; key <= 7; ++key) {
        // 1.5 MB that zlib cannot shrink, so that the data file passes 10 MB.
        std::vector<std::uint8_t> record(1'500'000);
        for (std::uint8_t& b : record) {
            // The product wraps at 32 bits, which is well defined for unsigned numbers. The seed
            // is fixed, so each run makes the same bytes.
            seed = seed * 1'103'515'245u + 12'345u;
            // The top byte is taken because the low bits of such a generator repeat after a short
            // period, which zlib could exploit.
            b = std::uint8_t(seed >> 24);
        }
        ASSERT_TRUE(writer.addRecord(key, record));
        // Moved only after addRecord has had the record; it is kept for the comparison at the end.
        records.push_back(std::move(record));
    }
    // Seven records of 1.5 MB make 10.5 MB, and this fails if the data did shrink.
    EXPECT_GT(writer.dataSize(), std::size_t(10'000'000));
    EXPECT_EQ(writer.dataBytes().size(), writer.dataSize());

    QTemporaryDir dir;
    ASSERT_TRUE(writer.write(dir.path() + "/Articles"));
    EXPECT_EQ(QFileInfo(dir.path() + "/Articles.dat").size(), qint64(writer.dataSize()));
    const CCompressedStore store(dir.path() + "/Articles");
    ASSERT_TRUE(store.IsReady());
    for (std::uint32_t key = 1; key <= 7; ++key)
        EXPECT_EQ(store.Lookup(key), records[key - 1]) << key;
}

TEST(GrRecordWriter, RecordsReadBackThroughTheReader)
{
    StoreWriter writer;
    GrRecord gr;
    gr.rin = 3'000'258;
    gr.relatedRin = 12'345;
    gr.printPermission = 'N';
    gr.title = "Europe";
    gr.caption = "A map of Europe";
    gr.value56 = 9;
    gr.hotSpots.push_back({1, 2, 3, 4, 4'010'010, 5, 6, 7});
    gr.overlays.push_back({1, 2, 32, 0});
    gr.overlays.push_back({3, 4, 4, 3'000'001});
    gr.texts.push_back({"Label", 5});
    // The name holds a byte above 0x7F, which must come back unchanged.
    gr.itemLists.push_back({11, {{"Paris", 3'000'001}, {"Z\xfcrich", 3'000'002}}});
    // Components are counted from 0 here but from 1 in SetComponent, so slot 3 is read back as
    // component 4. The blobs are added in another order than their slots, which shows that each
    // reference is followed by itself.
    gr.components[3] = writer.addBlob(bytes("picture bits"));
    gr.components[0] = writer.addBlob(bytes("legend"));
    // Built last, because the record carries the blob references filled in just above.
    ASSERT_TRUE(writer.addRecord(gr.rin, qm::builder::buildGrRecord(gr)));

    QTemporaryDir dir;
    ASSERT_TRUE(writer.write(dir.path() + "/CompressedMedia1"));
    const CCompressedStore store(dir.path() + "/CompressedMedia1");
    CCompressedGraphic graphic;
    ASSERT_TRUE(graphic.Load(store, gr.rin));
    const PictureDescriptor& d = graphic.GetDescriptor();
    EXPECT_EQ(d.rin, gr.rin);
    EXPECT_EQ(d.relatedRin, 12'345u);
    EXPECT_EQ(d.printPermission, 'N');
    EXPECT_EQ(d.value56, 9u);
    EXPECT_EQ(graphic.GetText(d.titleOffset), "Europe");
    EXPECT_EQ(graphic.GetText(d.captionOffset), "A map of Europe");
    // The length leaves out the closing zero.
    EXPECT_EQ(d.captionLength, 15u);
    ASSERT_EQ(graphic.GetHotSpots().size(), 1u);
    EXPECT_EQ(graphic.GetHotSpots()[0].value, 4'010'010u);
    EXPECT_EQ(graphic.GetHotSpots()[0].kind, 7);
    const auto overlays = graphic.GetOverlayItems();
    ASSERT_EQ(overlays.size(), 2u);
    // Kind 32 was written and comes back as its name; kind 4 is FLAT_MAP.
    EXPECT_EQ(overlays[0].name, "GROUP");
    EXPECT_EQ(overlays[1].name, "FLAT_MAP");
    EXPECT_EQ(overlays[1].value, 3'000'001u);
    ASSERT_EQ(d.textCount, 1);
    EXPECT_EQ(graphic.GetText(d.texts[0].offset), "Label");
    EXPECT_EQ(d.texts[0].value, 5);
    const auto places = graphic.GetItemList(0);
    ASSERT_TRUE(places.has_value());
    ASSERT_EQ(places->size(), 2u);
    EXPECT_EQ((*places)[1].name, "Z\xfcrich");
    EXPECT_EQ(d.itemLists[0].value, 11u);

    graphic.SetComponent(4);
    EXPECT_EQ(graphic.ReadComponent(), bytes("picture bits"));
    graphic.SetComponent(1);
    EXPECT_EQ(graphic.ReadComponent(), bytes("legend"));
    graphic.SetComponent(2); // not written: an empty blob reference
    EXPECT_FALSE(graphic.ReadComponent().has_value());
}

// The values repeat those of the fixture's record, so a change on one side needs the same change
// on the other.
TEST(GrRecordWriter, MatchesTheHandMadeLayout)
{
    // The writer lays a record out as the hand-made fixture does, byte for byte.
    GrRecord gr;
    gr.rin = 1'000'042;
    gr.relatedRin = 12'345;
    gr.printPermission = 'N';
    gr.title = "Tiger";
    gr.caption = "Cap";
    gr.caption2 = "C2";
    gr.value20 = 0xA20;
    gr.value44 = 0xA44;
    gr.value56 = 0xA56;
    gr.hotSpots.push_back({10, 20, 30, 40, 4'010'010, 7, 8, 2});
    gr.overlays.push_back({1, 2, 1, 0});
    gr.overlays.push_back({3, 4, 99, 3'000'258});
    gr.texts.push_back({"T1", 0x7777});
    gr.itemLists.push_back({0x5555, {{"Paris", 3'000'001}, {"Rome", 3'000'002}}});
    const std::vector<std::uint8_t> built = qm::builder::buildGrRecord(gr);
    const QByteArray expected = qmtest::grRecord();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(built.data()), qsizetype(built.size())),
              expected);
}

TEST(GrRecordWriter, RefusesMoreTableEntriesThanReadersAccept)
{
    GrRecord gr;
    gr.texts.resize(20);
    EXPECT_THROW(qm::builder::buildGrRecord(gr), std::invalid_argument);
    // Back below the refused count, so that the second exception can only come from the 11 item
    // lists.
    gr.texts.resize(19);
    gr.itemLists.resize(11);
    EXPECT_THROW(qm::builder::buildGrRecord(gr), std::invalid_argument);
}
