/*
 * Reads stores and graphic records from small files made by hand, many of them damaged on purpose.
 * A store is an index of 16-byte entries sorted by signed key and a data file of zlib streams that
 * the entries point into. Damage to the files as a whole leaves a store that is not ready and
 * finds nothing, whereas a bad entry fails only its own lookup. CCompressedGraphic works on top of
 * this: it checks a record's header and tables at loading, but item lists and components only when
 * they are asked for. CMediaStores picks the store by disc number.
 */
#include "data/store/CompressedStore.h"

#include "StoreTestSupport.h"
#include "data/store/CompressedGraphic.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using qmtest::DataFile;
using qmtest::IndexEntry;
using qmtest::indexFile;
using qmtest::patch32;

namespace {

// Gives each test a temporary folder of its own, which is removed with the fixture.
class StoreFiles : public ::testing::Test {
protected:
    // Returns the path without an extension, the form CCompressedStore takes; the store adds .idx
    // and .dat itself.
    QString write(const QByteArray& index, const QByteArray& data, const QString& name = "Store")
    {
        qmtest::writeFile(dir.path() + "/" + name + ".idx", index);
        qmtest::writeFile(dir.path() + "/" + name + ".dat", data);
        return dir.path() + "/" + name;
    }

    // The record must hold a value. The bytes are copied, so the result outlives a temporary
    // passed in.
    QByteArray bytesOf(const std::optional<std::vector<std::uint8_t>>& record)
    {
        return QByteArray(reinterpret_cast<const char*>(record->data()),
                          static_cast<qsizetype>(record->size()));
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(StoreFiles, LooksUpRecordsBySignedKey)
{
    DataFile data;
    // 0xFFFFFFFE is -2 as a signed number and so comes first in the index.
    const IndexEntry negative = data.add(0xFFFFFFFE, "minus two");
    const IndexEntry small = data.add(5, "five");
    const IndexEntry empty = data.add(7, "");
    const CCompressedStore store(write(indexFile({negative, small, empty}), data.bytes()));
    ASSERT_TRUE(store.IsReady()) << store.ErrorString().toStdString();
    EXPECT_EQ(store.Entries().size(), 3u);
    EXPECT_EQ(bytesOf(store.Lookup(0xFFFFFFFE)), "minus two");
    EXPECT_EQ(bytesOf(store.Lookup(5)), "five");
    // An empty record is found and has no bytes, unlike the absent key 6, which gives no value at
    // all.
    ASSERT_TRUE(store.Lookup(7).has_value());
    EXPECT_TRUE(store.Lookup(7)->empty());
    EXPECT_FALSE(store.Lookup(6).has_value());

    // An index sorted as unsigned numbers hides the key that is negative as a signed value.
    const CCompressedStore unsignedOrder(
        write(indexFile({small, empty, negative}), data.bytes(), "Unsigned"));
    // The order is not checked on opening, so a wrongly sorted index shows only in lookups that
    // miss.
    ASSERT_TRUE(unsignedOrder.IsReady());
    EXPECT_FALSE(unsignedOrder.Lookup(0xFFFFFFFE).has_value());
    EXPECT_TRUE(unsignedOrder.Lookup(5).has_value());
}

TEST_F(StoreFiles, FilesAreFoundWithoutRegardToCase)
{
    DataFile data;
    const IndexEntry e = data.add(1, "one");
    // The two files differ from each other in case and neither matches the name asked for, which a
    // case-sensitive file system would not find by itself.
    qmtest::writeFile(dir.path() + "/compressedmedia1.IDX", indexFile({e}));
    qmtest::writeFile(dir.path() + "/COMPRESSEDMEDIA1.dat", data.bytes());
    const CCompressedStore store(dir.path() + "/CompressedMedia1");
    ASSERT_TRUE(store.IsReady());
    EXPECT_EQ(bytesOf(store.Lookup(1)), "one");
}

TEST_F(StoreFiles, DamagedIndexOrDataFileGivesAStoreThatFindsNothing)
{
    DataFile data;
    const IndexEntry e = data.add(1, "one");
    const QByteArray goodIndex = indexFile({e});

    QByteArray badIndexMagic = goodIndex;
    badIndexMagic[0] = 'X';
    QByteArray badDataMagic = data.bytes();
    badDataMagic[3] = 'X';
    QByteArray countTooLarge = goodIndex;
    // Two entries need 8 + 2 * 16 = 40 bytes, but the file has 24.
    patch32(countTooLarge, 4, 2);
    QByteArray hugeCount = goodIndex;
    // Read as a signed number this count is -1, and times 16 it overflows 32 bits, so a careless
    // size check could let it pass.
    patch32(hugeCount, 4, 0xFFFFFFFF);
    // Leaves 10 of the entry's 16 bytes.
    const QByteArray truncatedEntry = goodIndex.left(8 + 10);

    struct Case {
        const char* name;
        QByteArray index;
        QByteArray data;
    };
    const Case cases[] = {
        {"index magic", badIndexMagic, data.bytes()},
        {"data magic", goodIndex, badDataMagic},
        {"count beyond the file", countTooLarge, data.bytes()},
        {"huge count", hugeCount, data.bytes()},
        {"truncated entry", truncatedEntry, data.bytes()},
        {"no count", QByteArray("INDX"), data.bytes()},
        {"empty index", QByteArray(), data.bytes()},
        {"empty data", goodIndex, QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes files under its own name, so none reads what another left.
        const CCompressedStore store(write(c.index, c.data, c.name));
        EXPECT_FALSE(store.IsReady());
        EXPECT_FALSE(store.ErrorString().isEmpty());
        // Even where only the data file is bad, the entries of the good index are not offered.
        EXPECT_TRUE(store.Entries().empty());
        EXPECT_FALSE(store.Lookup(1).has_value());
    }
    const CCompressedStore missing(dir.path() + "/Nothing");
    EXPECT_FALSE(missing.IsReady());
    // Braces, because with parentheses this would declare a function instead of a store.
    const CCompressedStore noPath{QString()};
    EXPECT_FALSE(noPath.IsReady());
}

TEST_F(StoreFiles, CountZeroFindsNothing)
{
    // The data file holds its four-byte mark and nothing else, which is enough for a store without
    // records.
    const CCompressedStore store(write(indexFile({}), "STRG"));
    EXPECT_TRUE(store.IsReady());
    EXPECT_FALSE(store.Lookup(0).has_value());
}

TEST_F(StoreFiles, BadRecordEntriesFailThatLookupOnly)
{
    DataFile data;
    const IndexEntry good = data.add(1, "the record");
    const auto dataSize = static_cast<std::uint32_t>(data.bytes().size());
    // Copies the good entry under a new key and then spoils one field. The records all point at
    // the same stream, so a failure can only come from the changed field.
    auto with = [&](std::uint32_t key, auto change) {
        IndexEntry e = good;
        e.key = key;
        change(e);
        return e;
    };
    // The keys rise from 1 to 10 because lookups need a sorted index. Offset 0 is where the file's
    // mark stands, and with 0xFFFFFFF0 the sum of offset and size can wrap past 32 bits to a small
    // number that looks valid.
    const std::vector<IndexEntry> entries = {
        good,
        with(2, [](IndexEntry& e) { e.uncompressedSize += 1; }),  // inflates shorter
        with(3, [](IndexEntry& e) { e.uncompressedSize -= 1; }),  // inflates longer
        with(4, [&](IndexEntry& e) { e.offset = dataSize - 2; }), // runs past the end
        with(5, [](IndexEntry& e) { e.offset = 0xFFFFFFF0; }),    // far outside
        with(6, [](IndexEntry& e) { e.compressedSize -= 3; }),    // truncated stream
        with(7, [](IndexEntry& e) { e.offset = 0; }),             // not zlib data
        with(8, [](IndexEntry& e) { e.uncompressedSize = 0xFFFFFFFF; }),
        with(9, [](IndexEntry& e) { e.compressedSize = 0; }),
        with(10, [](IndexEntry& e) { e.compressedSize = 0xFFFFFFFF; }),
    };
    const CCompressedStore store(write(indexFile(entries), data.bytes()));
    ASSERT_TRUE(store.IsReady());
    // The good record is still found beside nine bad ones.
    EXPECT_EQ(bytesOf(store.Lookup(1)), "the record");
    for (std::uint32_t key = 2; key <= 10; ++key) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store.Lookup(key).has_value());
    }
}

namespace {

// Adds a media store around a graphic record. The components are written first and in the same
// order each time, so they get the same places in every store, and a record built from the
// references of one store is valid in the next.
class GrRecords : public StoreFiles {
protected:
    // A media store holding `record` under key 42 and the components 1 to 4.
    const CCompressedStore& storeWith(const QByteArray& record)
    {
        // A fresh data file for each call, so the offsets start over.
        DataFile data;
        components.clear();
        for (const char* c : {"legend", "small", "thumbnail", "the picture"})
            components.push_back(data.add(0, c));
        // A null array, as from {}, asks for the standard record; anything else is stored as it
        // is, even if damaged.
        QByteArray bytes = record.isNull() ? qmtest::grRecord(components) : record;
        const IndexEntry entry = data.add(42, bytes);
        // The files get a new number each time, because the previous store is still held while
        // they are written. Assigning the new store ends the old one, so a reference returned
        // earlier is good only until the next call.
        store = std::make_unique<CCompressedStore>(
            write(indexFile({entry}), data.bytes(), QString("Media%1").arg(++stores)));
        EXPECT_TRUE(store->IsReady());
        return *store;
    }

    QByteArray patched(int offset, std::uint32_t value)
    {
        QByteArray record = qmtest::grRecord(components);
        patch32(record, offset, value);
        return record;
    }

    std::vector<IndexEntry> components;
    std::unique_ptr<CCompressedStore> store;
    int stores = 0;
};

} // namespace

// The offsets follow from the layout: the header takes 136 bytes, then come the texts with a
// closing zero each. "Tiger" takes 6 bytes, so the caption starts at 142; "Cap" takes 4, giving
// 146; "C2" takes 3, giving 149. One hot spot of 16 bytes leads to the overlays at 165.
TEST_F(GrRecords, HeaderTablesAndComponents)
{
    CCompressedGraphic graphic;
    ASSERT_TRUE(graphic.Load(storeWith({}), 42));
    const PictureDescriptor& d = graphic.GetDescriptor();
    EXPECT_EQ(d.rin, 1'000'042u);
    EXPECT_EQ(d.relatedRin, 12'345u);
    EXPECT_EQ(d.printPermission, 'N');
    EXPECT_EQ(d.titleOffset, 136u);
    EXPECT_EQ(d.value20, 0xA20u);
    EXPECT_EQ(d.value44, 0xA44u);
    EXPECT_EQ(d.value56, 0xA56u);
    EXPECT_EQ(d.captionOffset, 142u);
    EXPECT_EQ(d.captionLength, 3u);
    EXPECT_EQ(d.caption2Offset, 146u);
    EXPECT_EQ(d.caption2Length, 2u);
    EXPECT_EQ(d.hotSpotOffset, 149u);
    EXPECT_EQ(d.hotSpotCount, 1);
    EXPECT_EQ(d.overlayOffset, 165u);
    EXPECT_EQ(d.overlayCount, 2);
    EXPECT_EQ(d.linkedItem, 0u);
    ASSERT_EQ(d.textCount, 1);
    EXPECT_EQ(d.texts[0].offset, 201u);
    EXPECT_EQ(d.texts[0].value, 0x7777);
    // Slots beyond the count stay zero.
    EXPECT_EQ(d.texts[1].offset, 0u);
    EXPECT_EQ(d.itemLists[0].offset, 204u);
    EXPECT_EQ(d.itemLists[0].value, 0x5555u);
    EXPECT_EQ(d.itemLists[0].itemCount, 2);
    EXPECT_EQ(graphic.GetText(d.titleOffset), "Tiger");
    EXPECT_EQ(graphic.GetText(d.texts[0].offset), "T1");

    ASSERT_EQ(graphic.GetHotSpots().size(), 1u);
    const PictureHotSpot& h = graphic.GetHotSpots()[0];
    EXPECT_EQ(h.v0, 10);
    EXPECT_EQ(h.v6, 40);
    EXPECT_EQ(h.value, 4'010'010u);
    EXPECT_EQ(h.b12, 7);
    EXPECT_EQ(h.b13, 8);
    EXPECT_EQ(h.kind, 2);

    const std::vector<OverlayItem> overlays = graphic.GetOverlayItems();
    ASSERT_EQ(overlays.size(), 2u);
    EXPECT_EQ(overlays[0].byte0, 1);
    EXPECT_EQ(overlays[0].byte1, 2);
    EXPECT_EQ(overlays[0].name, "MAP_OLAY");
    EXPECT_EQ(overlays[0].value, 0u);
    // Kind 99 has no name and gives an empty one, but the overlay is kept with its value.
    EXPECT_EQ(overlays[1].name, "");
    EXPECT_EQ(overlays[1].value, 3'000'258u);

    const auto places = graphic.GetItemList(0);
    ASSERT_TRUE(places.has_value());
    ASSERT_EQ(places->size(), 2u);
    EXPECT_EQ((*places)[1].name, "Rome");
    EXPECT_EQ((*places)[1].rin, 3'000'002u);
    // Slot 1 exists but is unused and so gives an empty list; index 10 lies beyond the ten slots
    // and gives no value.
    EXPECT_TRUE(graphic.GetItemList(1)->empty());
    EXPECT_FALSE(graphic.GetItemList(10).has_value());

    // Components are read on demand, once per selection.
    EXPECT_FALSE(graphic.ReadComponent().has_value());
    const char* expected[] = {"legend", "small", "thumbnail", "the picture"};
    for (int c = 1; c <= 4; ++c) {
        SCOPED_TRACE(c);
        // Components are numbered from 1, so that 0 can mean that none is selected.
        graphic.SetComponent(c);
        const auto bytes = graphic.ReadComponent();
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(bytesOf(bytes), expected[c - 1]);
        // The first read used up the selection.
        EXPECT_FALSE(graphic.ReadComponent().has_value());
    }
}

TEST_F(GrRecords, OverlayNames)
{
    EXPECT_STREQ(OverlayKindName(1), "MAP_OLAY");
    EXPECT_STREQ(OverlayKindName(4), "FLAT_MAP");
    EXPECT_STREQ(OverlayKindName(8), "ZOOM_OUT");
    EXPECT_STREQ(OverlayKindName(16), "TRA_OLAY");
    EXPECT_STREQ(OverlayKindName(32), "GROUP");
    // A kind without a name gives an empty string, not a null pointer.
    EXPECT_STREQ(OverlayKindName(2), "");
}

TEST_F(GrRecords, RecordsWithBadFieldsAreRefused)
{
    struct Case {
        const char* name;
        int offset;
        std::uint32_t value;
    };
    // Each case changes one 32-bit field, given by its offset in the record. Five hot spots from
    // 149 would end at 149 + 80 = 229. A count of -1 would give an end of 149 - 16 = 133, which
    // looks valid unless the sign is checked. The count 0x80000000 times an even entry size is 0
    // in 32 bits, and the overlay offset 0xFFFFFFF8 wraps to a small number once the table's
    // length is added.
    const Case cases[] = {
        {"not GR", 0, 0x47410000}, // "GA"
        {"hot spots past the end", 48, 5},
        {"hot-spot table outside", 40, 220},
        {"negative hot-spot count", 48, 0xFFFFFFFF},
        {"overlays past the end", 60, 8},
        {"overlay table far outside", 52, 0xFFFFFFF8},
        {"negative overlay count", 60, 0x80000000},
        {"text table outside", 64, 0xFFFFFFFF},
        {"20 text entries", 72, 20}, // more than the descriptor holds
        {"11 item lists", 84, 11},   // more than the descriptor holds
        {"caption past the end", 28, 200},
        {"second caption outside", 32, 0xFFFFFFFF},
        {"title outside", 16, 224},
    };
    CCompressedGraphic graphic;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called for its side effect: it fills in the component references that the next line
        // builds into the record.
        storeWith({});
        QByteArray record = qmtest::grRecord(components);
        // The record starts with its two-letter mark, so here one letter is changed and the value
        // in the table is not used.
        if (c.offset == 0)
            record[1] = 'A';
        else
            patch32(record, c.offset, c.value);
        EXPECT_FALSE(graphic.Load(storeWith(record), 42));
        EXPECT_FALSE(graphic.IsLoaded());
        // After a refused load the accessors give empty results.
        EXPECT_TRUE(graphic.GetOverlayItems().empty());
    }
    // A record shorter than its header.
    EXPECT_FALSE(graphic.Load(storeWith(qmtest::grRecord().left(135)), 42));
    // The record is sound here, but it is stored under key 42.
    EXPECT_FALSE(graphic.Load(storeWith({}), 43)); // key absent
}

TEST_F(GrRecords, EmptyTablesAndBadListsAndComponents)
{
    storeWith({});
    QByteArray record = qmtest::grRecord(components);
    patch32(record, 48, 0);          // no hot spots
    patch32(record, 60, 0);          // no overlays
    patch32(record, 40, 0xFFFFFFFF); // offsets of empty tables are not used
    patch32(record, 52, 0xFFFFFFFF);
    // The third field of the item list's table entry is its count. Lists are not checked at
    // loading, so the load succeeds and only GetItemList fails.
    patch32(record, 189 + 8, 100);    // the item list claims 100 places
    patch32(record, 100, 0xFFFFFF00); // component 4 lies outside the data file
    CCompressedGraphic graphic;
    ASSERT_TRUE(graphic.Load(storeWith(record), 42));
    EXPECT_TRUE(graphic.GetHotSpots().empty());
    EXPECT_TRUE(graphic.GetOverlayItems().empty());
    EXPECT_FALSE(graphic.GetItemList(0).has_value());
    // Selecting the bad component does nothing visible; its place is checked when it is read.
    graphic.SetComponent(4);
    EXPECT_FALSE(graphic.ReadComponent().has_value());
    // A failed read uses up the selection just as a good one does.
    EXPECT_EQ(graphic.GetComponent(), 0);
    EXPECT_FALSE(graphic.GetText(223).has_value());
}

TEST_F(GrRecords, MediaStoresOpenOncePerDiscAndAMissingDiscIsLookedForAgain)
{
    DataFile data;
    const IndexEntry entry = data.add(42, qmtest::grRecord());
    QDir(dir.path()).mkpath("disc2");
    qmtest::writeFile(dir.path() + "/disc2/COMPRESSEDMEDIA2.IDX", indexFile({entry}));
    qmtest::writeFile(dir.path() + "/disc2/compressedmedia2.dat", data.bytes());

    // Records each disc number the stores ask for, in order, which shows when a folder is looked
    // up and when an open store is used again.
    std::vector<int> asked;
    bool disc1Inserted = false;
    // The return type is spelled out because the branches return a path or no value. The flag is
    // captured by reference, so setting it later changes the answer for disc 1.
    CMediaStores stores([&](int disc) -> std::optional<QString> {
        asked.push_back(disc);
        if (disc == 2)
            return dir.path() + "/disc2/";
        if (disc1Inserted)
            return dir.path() + "/disc1/";
        return std::nullopt; // disc 1 not found
    });
    CCompressedGraphic graphic(&stores);
    // The key comes first, then the disc, whose number is also the last character of the store's
    // file name.
    EXPECT_TRUE(graphic.Load(42, 2));
    EXPECT_EQ(graphic.GetDescriptor().rin, 1'000'042u);
    EXPECT_FALSE(graphic.Load(42, 1));
    // The failed load also drops the picture loaded from disc 2 just before.
    EXPECT_FALSE(graphic.IsLoaded());
    EXPECT_FALSE(graphic.Load(42, 1));
    EXPECT_TRUE(graphic.Load(42, 2));
    // Disc 3 is refused without asking for its folder, since no 3 turns up in the list below.
    EXPECT_FALSE(graphic.Load(42, 3));
    // Disc 1 was asked for at each use while missing; disc 2 once.
    EXPECT_EQ(asked, (std::vector<int>{2, 1, 1}));

    // Disc 1 appears: its store opens at the next use and is kept.
    QDir(dir.path()).mkpath("disc1");
    qmtest::writeFile(dir.path() + "/disc1/CompressedMedia1.idx", indexFile({entry}));
    qmtest::writeFile(dir.path() + "/disc1/CompressedMedia1.dat", data.bytes());
    disc1Inserted = true;
    // This use asks once more and opens the store; the next finds it open, so the list grows by a
    // single 1.
    EXPECT_TRUE(graphic.Load(42, 1));
    EXPECT_TRUE(graphic.Load(42, 1));
    EXPECT_EQ(asked, (std::vector<int>{2, 1, 1, 1}));
}
