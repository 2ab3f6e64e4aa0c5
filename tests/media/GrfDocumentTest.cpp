/*
 * Hand-built picture records go into store fixtures and are opened through CGrfDocument, whose
 * answers are compared with what was put in. HandRecord::build makes the bytes, a store holds them
 * under a RIN and disc, and Create finds them again through a CReference. The fixture keeps one
 * set of stores and one document, while tests that vary a record under one RIN make their own pair
 * per case. Later tests damage the bytes or refuse the download and expect Create to fail.
 */
#include "PictureRecords.h"
#include "data/StoreTestSupport.h"
#include "data/reference/HitList.h"
#include "data/reference/NotSupportedError.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceList.h"
#include "data/rin/Rin.h"
#include "media/CGrfDocument.h"
#include "ui/CDib.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using qmtest::HandHotSpot;
using qmtest::HandRecord;
using qmtest::MediaStoresFixture;
namespace at = qmtest::at;

namespace {

constexpr std::uint16_t kLink = 0, kCaption = 1, kSound = 3;
// Beside a group or overlay kind the item's value is a zero-based index into the record's groups;
// beside kZoomOut it is the RIN of the target.
constexpr std::uint16_t kMapOverlay = 1, kZoomOut = 8, kTransparentOverlay = 16, kGroup = 32;

// Makes the reference that Create looks a record up by. The media kind comes from here and not
// from the record, so one stored record can be opened as several kinds.
CReference item(std::uint32_t rin, std::uint32_t kind = MEDIA_PICTURE, int disc = 1)
{
    CReference ref;
    ref.SetRin(rin);
    ref.SetMediaType(kind);
    ref.SetDisc(disc);
    return ref;
}

class PictureDocument : public ::testing::Test {
protected:
    // Stores `record` under its RIN on disc 1, installs the stores and opens the document.
    bool open(const HandRecord& record, std::uint32_t kind = MEDIA_PICTURE)
    {
        stores.add(1, record.rin, record.build());
        stores.install();
        return doc.Create(item(record.rin, kind), false);
    }

    // Members are destroyed in reverse order, so keeping the stores above the document lets them
    // outlive it.
    MediaStoresFixture stores;
    CGrfDocument doc;
};

TEST_F(PictureDocument, TextsOfTheRecord)
{
    HandRecord r;
    // Paragraph break and the italic, bold and style-off bytes pass through unchanged.
    r.caption = "Olympus \x81Mons\x80 is\r\x82high\x80.";
    r.credit = "Drawing: Quillmark";
    r.texts = {"first", "second"};
    ASSERT_TRUE(open(r));
    EXPECT_EQ(doc.GetTitle(), "Red planet");
    EXPECT_EQ(doc.GetCreditText(), "Drawing: Quillmark");
    EXPECT_EQ(doc.GetCaptionText(), r.caption + "\r\n\r\nDrawing: Quillmark");
    EXPECT_EQ(doc.GetRin(), 1'000'100u);
    EXPECT_EQ(doc.GetTextEntryCount(), 2);
    EXPECT_EQ(doc.GetTextEntry(1), "second");
    EXPECT_FALSE(doc.GetTextEntry(2).has_value()); // an index equal to the count
    EXPECT_FALSE(doc.GetTextEntry(-1).has_value());
    EXPECT_FALSE(CGrfDocument::GetNoticeText().empty());
    EXPECT_EQ(doc.GetLinkedRin(), 0u);
    EXPECT_EQ(doc.GetPicture(), nullptr); // a record without components

    const auto article = doc.CreateArticleReference();
    ASSERT_TRUE(article);
    EXPECT_EQ(article->GetRin(), 101u);
    EXPECT_EQ(article->GetTitle(), "Red planet");
}

// The blank line belongs to the caption: a caption without a credit still ends in "\r\n\r\n",
// while a credit without a caption starts at once.
TEST_F(PictureDocument, CaptionTextJoinsCaptionAndCredit)
{
    struct Case {
        const char* name;
        std::string caption, credit;
        std::string expected;
    };
    const Case cases[] = {
        {"caption and credit", "Cap", "Cred", "Cap\r\n\r\nCred"},
        {"caption without credit", "Cap", "", "Cap\r\n\r\n"},
        {"credit without caption", "", "Cred", "Cred"},
        {"neither", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandRecord r;
        r.caption = c.caption;
        r.credit = c.credit;
        // The records share one RIN and the document caches the joined text, so a reused pair
        // could answer with an earlier case.
        MediaStoresFixture fixture;
        fixture.add(1, r.rin, r.build());
        fixture.install();
        CGrfDocument d;
        ASSERT_TRUE(d.Create(item(r.rin), false));
        EXPECT_EQ(d.GetCaptionText(), c.expected);
        EXPECT_EQ(d.GetCaptionText(), c.expected); // the cached text is the same
    }
}

// Lengths are read as signed numbers: 0xFFFFFFFF is -1 and 0x80000000 the lowest value. Both count
// as no text and the record still opens, unlike one whose positive length runs past the end.
TEST_F(PictureDocument, NegativeTextLengthsMeanNoText)
{
    HandRecord r;
    r.caption = "Cap";
    r.credit = "Cred";
    QByteArray bytes = r.build();
    qmtest::patch32(bytes, at::kCaptionLength, 0xFFFFFFFF);
    qmtest::patch32(bytes, at::kCreditLength, 0x80000000);
    stores.add(1, r.rin, bytes);
    stores.install();
    ASSERT_TRUE(doc.Create(item(r.rin), false));
    EXPECT_EQ(doc.GetCaptionText(), "");
    EXPECT_EQ(doc.GetCreditText(), "");
}

// HitTest answers with a one-based spot number, or 0 for none. A spot is live when its value is
// not 0 or when it is a caption, and a point on an edge is outside. Spots are tried in record
// order.
TEST_F(PictureDocument, HitTestTakesTheFirstLiveSpotStrictlyInside)
{
    HandRecord r;
    // The numbers are top, left, bottom, right, value and kind, so spot 5 spans x from -40 to -20
    // and y from -30 to -10.
    r.hotSpots = {
        {0, 0, 100, 100, 0, kLink},             // 1: value 0, never hit
        {10, 10, 50, 50, 0, kCaption},          // 2: a caption answers with value 0
        {20, 20, 80, 80, 4'000'001, kLink},     // 3: under 2 where they overlap
        {60, 60, 90, 90, 77, 2},                // 4: another kind with a value takes part
        {-30, -40, -10, -20, 1'000'200, kLink}, // 5: negative coordinates
    };
    ASSERT_TRUE(open(r));
    struct Case {
        const char* name;
        int x, y, hot;
    };
    // At x 50, y 30 the point is on the right edge of spot 2 and falls to spot 3, which spans 20
    // to 80. At x -30, y -20 swapped coordinates would land on the top edge of spot 5 and miss it.
    const Case cases[] = {
        {"value-0 link alone", 5, 5, 0},
        {"caption spot of value 0", 30, 30, 2},
        {"overlap: the earlier spot wins", 40, 40, 2},
        {"left edge of the caption", 10, 30, 0},
        {"top edge of the caption", 30, 10, 0},
        {"right edge of the caption is inside the link", 50, 30, 3},
        {"bottom-right corner of the link", 80, 80, 4},
        {"just inside the link", 79, 79, 3},
        {"inert kind with a value", 85, 85, 4},
        {"negative coordinates", -30, -20, 5},
        {"outside every spot", 200, 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(doc.HitTest(c.x, c.y), c.hot);
    }
    // GetHotSpot counts from 0 while HitTest counts from 1, so index 4 is the spot HitTest calls
    // 5, and index 5 is past the end.
    const GrfHotSpot* spot = doc.GetHotSpot(4);
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->top, -30);
    EXPECT_EQ(spot->left, -40);
    EXPECT_EQ(doc.GetHotSpot(5), nullptr);
}

// The reference, sound and caption-id calls take one-based spot numbers; 0 or a number above the
// count gives null or 0. A caption spot gives no reference even when its value is not 0, as spot 4
// shows.
TEST_F(PictureDocument, HotSpotAnswersByKind)
{
    HandRecord r;
    r.hotSpots = {
        {0, 0, 10, 10, 4'000'001, kLink},
        {0, 0, 10, 10, 0, kCaption},
        {0, 0, 10, 10, 123'456, kSound},
        {0, 0, 10, 10, 9, kCaption},
    };
    r.texts = {"left caption", "right caption"};
    ASSERT_TRUE(open(r));
    EXPECT_EQ(doc.GetHotSpotCount(), 4);
    struct Case {
        int hot;
        bool reference;
        std::uint32_t sound;
        int captionId;
    };
    // Caption ids count the caption spots alone: spot 2 is the first and gets 223, spot 4 is the
    // second and gets 224.
    const Case cases[] = {
        {0, false, 0, 0},       {1, true, 0, 0},    {2, false, 0, 223},
        {3, false, 123'456, 0}, {4, false, 0, 224}, {5, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hot);
        const auto ref = doc.CreateHotSpotReference(c.hot);
        EXPECT_EQ(ref != nullptr, c.reference);
        if (ref) {
            EXPECT_EQ(ref->GetRin(), 4'000'001u);
            EXPECT_EQ(ref->GetTitle(), "");
        }
        EXPECT_EQ(doc.GetHotSpotSound(c.hot), c.sound);
        EXPECT_EQ(doc.GetCaptionId(c.hot), c.captionId);
    }
    // The way back from a caption to its spot is zero-based on both sides: caption 1 is the spot
    // at index 3.
    EXPECT_EQ(doc.GetCaptionHotSpot(0), doc.GetHotSpot(1));
    EXPECT_EQ(doc.GetCaptionHotSpot(1), doc.GetHotSpot(3));
    EXPECT_EQ(doc.GetCaptionHotSpot(2), nullptr);
    // Caption id 223 + n shows text entry n.
    EXPECT_EQ(doc.GetTextEntry(doc.GetCaptionId(4) - CGrfDocument::kFirstTextEntryField),
              "right caption");
}

TEST_F(PictureDocument, NamedItemsGroupsAndOverlays)
{
    HandRecord r;
    r.namedItems = {
        {kGroup, 1},      {kTransparentOverlay, 2}, {kZoomOut, 3'000'001},
        {kMapOverlay, 0}, {kZoomOut, 3'000'002},    {99, 5},
    };
    r.groups = {
        {{"Cairo", 1'000'108}},
        {{"Sun", 1'000'103}, {"Mars", 1'000'101}, {"Jupiter", 1'000'102}, {"Oak", 1'000'113}},
        {{"Nile", 1'000'105}, {"Danube", 1'000'104}},
    };
    ASSERT_TRUE(open(r, MEDIA_MAP));
    EXPECT_EQ(doc.GetNamedItemCount(), 6);
    ASSERT_NE(doc.GetNamedItem(2), nullptr);
    // The name follows from the item's kind; a kind without one, such as 99, gives an empty name
    // rather than a null item.
    EXPECT_EQ(doc.GetNamedItem(2)->name, "ZOOM_OUT");
    EXPECT_EQ(doc.GetNamedItem(5)->name, "");
    EXPECT_EQ(doc.GetNamedItem(6), nullptr);

    const auto zoomOut = doc.CreateZoomOutReference(); // the first ZOOM_OUT item
    ASSERT_TRUE(zoomOut);
    EXPECT_EQ(zoomOut->GetRin(), 3'000'001u);

    auto names = [](const CReferenceList& list) {
        std::vector<std::pair<std::string, std::uint32_t>> out;
        for (int i = 0; i < list.GetCount(); ++i)
            out.emplace_back(list.GetAt(i)->GetTitle(), list.GetAt(i)->GetRin());
        return out;
    };
    // Both overlay kinds share one list. The transparent item stands before the map item, so group
    // 2 comes first and Cairo from group 0 last.
    const auto overlays = doc.GetOverlayList(); // item order, then member order
    ASSERT_TRUE(overlays);
    EXPECT_EQ(names(*overlays),
              (std::vector<std::pair<std::string, std::uint32_t>>{
                  {"Nile", 1'000'105}, {"Danube", 1'000'104}, {"Cairo", 1'000'108}}));
    const auto group = doc.GetGroupList();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetCount(), 4);
    EXPECT_EQ(group->GetAt(3)->GetTitle(), "Oak");
}

// The items name existing groups, but those have no members. Both list calls then return null
// rather than an empty list, so callers must test the pointer.
TEST_F(PictureDocument, NoZoomOutAndEmptyOverlayGroups)
{
    HandRecord r;
    r.namedItems = {{kMapOverlay, 0}, {kTransparentOverlay, 1}, {kGroup, 1}};
    r.groups = {{}, {}};
    ASSERT_TRUE(open(r, MEDIA_MAP));
    EXPECT_EQ(doc.CreateZoomOutReference(), nullptr);
    EXPECT_EQ(doc.GetOverlayList(), nullptr);
    EXPECT_EQ(doc.GetGroupList(), nullptr);
}

// Copying needs the letter 'Y', while printing is allowed unless the letter is 'N'; 0 and 'X' show
// the difference. MEDIA_VIDEO and MEDIA_PICTUREANDSOUND allow neither, even with 'Y'.
TEST_F(PictureDocument, CopyAndPrintPermissions)
{
    struct Case {
        std::uint32_t kind;
        char permission;
        bool copy, print;
    };
    const Case cases[] = {
        {MEDIA_PICTURE, 'Y', true, true},
        {MEDIA_PICTURE, 'N', false, false},
        {MEDIA_PICTURE, 0, false, true},
        {MEDIA_SOUND, 'Y', true, true},
        {MEDIA_MAP, 'X', false, true},
        {MEDIA_VIDEO, 'Y', false, false},
        {MEDIA_PICTUREANDSOUND, 'Y', false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " '" << c.permission << "'");
        HandRecord r;
        r.permission = c.permission;
        MediaStoresFixture fixture;
        fixture.add(1, r.rin, r.build());
        fixture.install();
        CGrfDocument d;
        ASSERT_TRUE(d.Create(item(r.rin, c.kind), false));
        EXPECT_EQ(d.CanCopy(), c.copy);
        EXPECT_EQ(d.CanPrint(), c.print);
    }
}

// 6'012'345 modulo 10'000 is 2345, padded with zeros to six digits. The media kind picks the
// prefix and the extension.
TEST_F(PictureDocument, MediaFileNamesUseTheRinModuloTenThousand)
{
    struct Case {
        std::uint32_t kind;
        const char* name;
    };
    const Case cases[] = {
        {MEDIA_SOUND, "AU002345.mov"}, {MEDIA_PHOTOBUBBLES, "Bu002345.bub"},
        {MEDIA_QTVR, "QR002345.mov"},  {MEDIA_ANIMATION, "AM002345.mov"},
        {MEDIA_VIDEO, "VD002345.mov"}, {MEDIA_SIMULATION, "si002345.dll"},
    };
    HandRecord r;
    r.rin = 6'012'345;
    stores.add(1, r.rin, r.build());
    stores.install();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(doc.Create(item(r.rin, c.kind), false));
        EXPECT_EQ(doc.GetMediaFileName(), QString::fromLatin1(c.name));
    }
    // A braced list in a range-for needs elements of one type, hence the conversions. These kinds
    // have no media file, and asking for its name throws.
    for (std::uint32_t kind : {std::uint32_t(MEDIA_PICTURE), std::uint32_t(MEDIA_MAP),
                               std::uint32_t(MEDIA_PICTUREANDSOUND), 0u}) {
        ASSERT_TRUE(doc.Create(item(r.rin, kind), false));
        EXPECT_THROW(doc.GetMediaFileName(), qm::NotSupportedError) << kind;
    }
}

TEST_F(PictureDocument, DiscTwoPreviewsComeFromTheDiscOneStore)
{
    HandRecord r;
    r.rin = 2'000'500;
    // Both stores hold the same RIN, so the title is what tells which store answered.
    r.title = "preview on disc 1";
    stores.add(1, r.rin, r.build());
    r.title = "full item on disc 2";
    stores.add(2, r.rin, r.build());
    stores.install();
    ASSERT_TRUE(doc.Create(item(r.rin, MEDIA_PICTURE, 2), true));
    EXPECT_EQ(doc.GetTitle(), "preview on disc 1");
    EXPECT_TRUE(doc.IsPreview());
    ASSERT_TRUE(doc.Create(item(r.rin, MEDIA_PICTURE, 2), false));
    EXPECT_EQ(doc.GetTitle(), "full item on disc 2");
    EXPECT_FALSE(doc.IsPreview());
    ASSERT_TRUE(doc.Create(item(r.rin, MEDIA_PICTURE, 1), true));
    EXPECT_EQ(doc.GetTitle(), "preview on disc 1");
    EXPECT_EQ(doc.GetLinkedRin(), 0u); // disc 2 included: no linked item
}

// The first record fills hot spots, texts and named items, so anything the failed Create did not
// reset would show in the checks after it.
TEST_F(PictureDocument, MissingRecordWarnsAndASecondCreateStartsFromEmpty)
{
    HandRecord r;
    r.hotSpots = {{0, 0, 10, 10, 5, kLink}};
    r.texts = {"t"};
    r.namedItems = {{kZoomOut, 3'000'001}};
    ASSERT_TRUE(open(r));
    ASSERT_TRUE(doc.IsLoaded());

    // The new reference brings a hit list, so the null GetHitList below shows that the failed
    // Create keeps nothing of it either.
    CReference withHits = item(424'242);
    withHits.SetHitList(std::make_unique<CHitList>());
    EXPECT_FALSE(doc.Create(withHits, false));
    EXPECT_EQ(stores.warnings, QStringList{"Link to unresolved image 424242"});
    EXPECT_FALSE(doc.IsLoaded());
    EXPECT_EQ(doc.GetReference(), nullptr);
    EXPECT_EQ(doc.GetHitList(), nullptr);
    EXPECT_EQ(doc.GetTitle(), "");
    EXPECT_EQ(doc.GetCaptionText(), "");
    EXPECT_EQ(doc.GetRin(), 0u);
    EXPECT_EQ(doc.GetHotSpotCount(), 0);
    EXPECT_EQ(doc.GetTextEntryCount(), 0);
    EXPECT_EQ(doc.GetNamedItemCount(), 0);
    EXPECT_EQ(doc.HitTest(5, 5), 0);
    EXPECT_EQ(doc.CreateZoomOutReference(), nullptr);
    EXPECT_EQ(doc.CreateArticleReference(), nullptr);
    EXPECT_EQ(doc.GetPicture(), nullptr);
    // Without a record there is no printing, although a loaded picture whose permission is 0 can
    // be printed.
    EXPECT_FALSE(doc.CanPrint());
    EXPECT_FALSE(doc.GetMediaDirectory(false).has_value());
}

TEST_F(PictureDocument, KeepsACloneOfTheReferenceWithItsHits)
{
    HandRecord r;
    stores.add(1, r.rin, r.build());
    stores.install();
    auto ref = std::make_unique<CReference>(item(r.rin));
    auto hits = std::make_unique<CHitList>();
    hits->Add(CHitLocation(CGrfDocument::kCaptionField, 3, 4));
    ref->SetHitList(std::move(hits));
    ASSERT_TRUE(doc.Create(*ref, false));
    // The source goes away before the checks, so a document that had kept a pointer to it would
    // read freed memory.
    ref.reset();
    ASSERT_NE(doc.GetHitList(), nullptr);
    EXPECT_EQ(doc.GetHitList()->GetCount(), 1);
    EXPECT_EQ(doc.GetReference()->GetRin(), r.rin);
}

// A record whose offsets, counts or texts leave it is refused like a missing one.
TEST_F(PictureDocument, DamagedRecordsAreRefused)
{
    HandRecord r;
    r.caption = "Cap";
    r.credit = "Cred";
    r.hotSpots = {{0, 0, 10, 10, 5, kLink}};
    r.namedItems = {{kGroup, 0}};
    r.texts = {"t"};
    r.groups = {{{"Mars", 1'000'101}}};
    const QByteArray good = r.build();
    // Counted back from the end: 9 bytes for "Mars" and its RIN, 2 for the text "t" and 12 for the
    // single group entry. The text-table entry fills the 8 bytes before that, hence groupTable - 8
    // below.
    const int size = static_cast<int>(good.size());
    // The group table, then the text "t" and the member "Mars" with its RIN end the record.
    const int groupTable = size - 12 - 2 - 9;

    struct Case {
        const char* name;
        int offset;
        std::uint32_t value;
    };
    // Some offsets lie inside the record and fail because what starts there does not fit: size - 3
    // leaves 3 bytes, less than "Mars" with its RIN. A group count of 0 fails here because the
    // named item asks for group 0.
    const Case cases[] = {
        {"title offset at the end", at::kTitle, std::uint32_t(size)},
        {"caption past the end", at::kCaptionLength, std::uint32_t(size)},
        {"credit offset outside", at::kCredit, 0xFFFFFFF0},
        {"hot-spot table past the end", at::kHotSpots, std::uint32_t(size - 8)},
        {"hot-spot count too large", at::kHotSpotCount, 1000},
        {"named-item count negative", at::kNamedItemCount, 0xFFFFFFFF},
        {"text-entry count above the room", at::kTextCount, 20},
        {"group count above the room", at::kGroupCount, 11},
        {"text table past the end", at::kTexts, std::uint32_t(size - 4)},
        {"text entry's text outside", groupTable - 8, std::uint32_t(size)},
        {"group names a group past the table", at::kGroupCount, 0},
        {"member list runs past the end", groupTable, std::uint32_t(size - 3)},
        {"member count too large", groupTable + 8, 2},
    };
    std::uint32_t key = 1;
    std::vector<std::pair<const char*, std::uint32_t>> keys;
    for (const Case& c : cases) {
        QByteArray bytes = good;
        qmtest::patch32(bytes, c.offset, c.value);
        stores.add(1, key, bytes);
        keys.emplace_back(c.name, key++);
    }
    QByteArray notGr = good;
    notGr[1] = 'X';
    stores.add(1, key, notGr);
    keys.emplace_back("no GR magic", key++);
    stores.add(1, key, good.left(135));
    keys.emplace_back("shorter than the header", key++);
    // The undamaged record takes the last key and stays out of `keys`. Opening it first shows that
    // the refusals come from the damage.
    stores.add(1, key, good);
    stores.install();

    ASSERT_TRUE(doc.Create(item(key), false)) << "the undamaged record";
    for (const auto& [name, damaged] : keys) {
        SCOPED_TRACE(name);
        stores.warnings.clear();
        EXPECT_FALSE(doc.Create(item(damaged), false));
        EXPECT_EQ(stores.warnings.size(), 1);
    }
}

// Every cut and every byte flip of a full record either loads or is refused; the sanitizer
// builds catch a read past the record.
// What the document shows of its record, as one text to compare.
std::string describe(CGrfDocument& doc)
{
    std::string out = std::string(doc.GetTitle()) + "|" + doc.GetCaptionText() + "|";
    for (int n = 0; n < doc.GetTextEntryCount(); ++n)
        out += std::string(doc.GetTextEntry(n).value_or("?")) + ";";
    out += "|hit " + std::to_string(doc.HitTest(5, 5)) + "|";
    const std::unique_ptr<CReferenceList> lists[] = {doc.GetOverlayList(), doc.GetGroupList()};
    for (const auto& list : lists) {
        // A list may be null, so the pointer is tested before the count; the separator is written
        // anyway to keep the later parts in place.
        for (int i = 0; list && i < list->GetCount(); ++i)
            out +=
                list->GetAt(i)->GetTitle() + "=" + std::to_string(list->GetAt(i)->GetRin()) + ";";
        out += "|";
    }
    return out + (doc.CanPrint() ? "print" : "no print");
}

// Every cut of a record is refused. A flipped byte is refused or decoded without reading past
// the record; a flip in a reserved byte leaves the picture exactly as it was.
TEST_F(PictureDocument, ADamagedRecordIsRefusedOrReadWithinItsBounds)
{
    HandRecord r;
    r.caption = "Cap";
    r.credit = "Cred";
    r.hotSpots = {{0, 0, 10, 10, 5, kLink}, {0, 0, 10, 10, 0, kCaption}};
    r.namedItems = {{kGroup, 0}, {kMapOverlay, 1}, {kZoomOut, 7}};
    r.texts = {"t"};
    r.groups = {{{"Mars", 1'000'101}}, {{"Sun", 1'000'103}}};
    const QByteArray good = r.build();
    // Numbers are stored high byte first. The unsigned cast matters where char is signed: 0xA5
    // would widen to 0xFFFFFFA5 and spoil the higher bytes.
    const auto u32At = [&](int at) {
        return std::uint32_t(std::uint8_t(good[at])) << 24 |
               std::uint32_t(std::uint8_t(good[at + 1])) << 16 |
               std::uint32_t(std::uint8_t(good[at + 2])) << 8 | std::uint8_t(good[at + 3]);
    };
    // The header's reserved bytes and those of the one text-table entry.
    const int textEntry = int(u32At(at::kTexts));
    std::set<int> reserved = {10, 11, 12, 13, 15, 68, 69, 70, 71, 80, 81, 82, 83};
    // The place of the text table depends on the record, so these two offsets are worked out from
    // the header and not written as constants.
    reserved.insert({textEntry + 6, textEntry + 7});

    // Keys map back to the damage: 1 is the whole record, a key k from 2 to below firstFlip is the
    // cut to k - 2 bytes, and from there on k - firstFlip is the flipped offset.
    std::uint32_t key = 1;
    stores.add(1, key++, good);
    for (int length = 0; length < good.size(); ++length)
        stores.add(1, key++, good.left(length));
    const std::uint32_t firstFlip = key;
    for (int i = 0; i < good.size(); ++i) {
        QByteArray flipped = good;
        // XOR with a value other than 0 changes the byte whatever it held. A 0 in the top byte of
        // a count becomes 0xA5, making the number negative or huge.
        flipped[i] = static_cast<char>(flipped[i] ^ 0xA5);
        stores.add(1, key++, flipped);
    }
    stores.install();

    ASSERT_TRUE(doc.Create(item(1), false));
    const std::string before = describe(doc);
    // Both hot spots cover 5, 5 and the first wins, hence hit 1. The overlay names group 1 with
    // Sun, and the kGroup item names group 0 with Mars.
    EXPECT_EQ(before, "Red planet|Cap\r\n\r\nCred|t;|hit 1|Sun=1000103;|Mars=1000101;|print");
    for (std::uint32_t k = 2; k < firstFlip; ++k)
        EXPECT_FALSE(doc.Create(item(k), false)) << "cut to " << k - 2 << " bytes";
    for (std::uint32_t k = firstFlip; k < key; ++k) {
        const int flippedAt = int(k - firstFlip);
        SCOPED_TRACE(flippedAt);
        const bool read = doc.Create(item(k), false);
        if (reserved.count(flippedAt)) {
            ASSERT_TRUE(read);
            EXPECT_EQ(describe(doc), before);
        }
        if (!read)
            continue;
        // A record that still opens may differ, for instance by one letter of a text, so the
        // checks ask for limits and not for exact content.
        EXPECT_LT(doc.GetTitle().size(), std::size_t(good.size()));
        EXPECT_LT(doc.GetCaptionText().size(), std::size_t(good.size()));
        EXPECT_LE(doc.GetTextEntryCount(), PictureDescriptor::kMaxTextEntries);
        for (int n = 0; n < doc.GetTextEntryCount(); ++n)
            EXPECT_LT(doc.GetTextEntry(n).value_or("").size(), std::size_t(good.size()));
        const int hit = doc.HitTest(5, 5);
        EXPECT_TRUE(hit >= 0 && hit <= doc.GetHotSpotCount()) << hit;
    }
}

// Notes the RIN of each request and returns the preset `answer`, so a test decides whether the
// download succeeds.
class Downloader : public qm::OnlineItemDownloader {
public:
    bool DownloadOnlineItem(const CReference& item) override
    {
        asked.push_back(item.GetRin());
        return answer;
    }
    bool answer = false;
    std::vector<std::uint32_t> asked;
};

class OnlineItem : public CReference {
public:
    bool IsAvailable() const override { return false; }
};

// The record is in the store from the start, so the refusals come from availability, and they
// leave no warning.
TEST_F(PictureDocument, AnItemNotDownloadedOpensOnlyAfterADownload)
{
    HandRecord r;
    stores.add(1, r.rin, r.build());
    OnlineItem online;
    online.SetRin(r.rin);
    online.SetMediaType(MEDIA_PICTURE);

    stores.install(); // no downloader: not downloaded
    EXPECT_FALSE(doc.Create(online, false));
    EXPECT_TRUE(stores.warnings.isEmpty());

    Downloader downloader;
    stores.install(&downloader);
    EXPECT_FALSE(doc.Create(online, false));
    EXPECT_TRUE(stores.warnings.isEmpty()); // the downloader reports its own failures
    // IsAvailable still says false here, so Create goes by the downloader's answer.
    downloader.answer = true;
    EXPECT_TRUE(doc.Create(online, false));
    // Two requests for three calls of Create: the first call had no downloader to ask.
    EXPECT_EQ(downloader.asked, (std::vector<std::uint32_t>{r.rin, r.rin}));
}

TEST_F(PictureDocument, PicturesDecodeOneComponentAtATime)
{
    HandRecord r;
    // Components are held by fixed index: 0 legend, 1 small, 2 thumbnail, 3 main. The valid ones
    // differ in size, so the size tells which was decoded.
    r.components[0] = stores.addComponent(1, qmtest::solidGif(30, 20));   // legend
    r.components[2] = stores.addComponent(1, qmtest::solidGif(14, 10));   // thumbnail
    r.components[3] = stores.addComponent(1, qmtest::solidGif(400, 300)); // main
    r.components[1] = stores.addComponent(1, "not a picture");            // small
    ASSERT_TRUE(open(r));
    // A null picture becomes QSize(), which is -1 by -1, so a failed decode shows as a mismatch
    // and not as a crash.
    const auto size = [](const std::unique_ptr<CDib>& dib) {
        return dib ? QSize(dib->GetWidth(), dib->GetHeight()) : QSize();
    };
    EXPECT_EQ(size(doc.GetPicture()), QSize(400, 300));
    EXPECT_EQ(size(doc.GetThumbnailPicture()), QSize(14, 10));
    EXPECT_EQ(size(doc.GetLegendPicture()), QSize(30, 20));
    // The locator comes from the same component as the legend.
    EXPECT_EQ(size(doc.GetLocatorPicture()), QSize(30, 20));
    EXPECT_EQ(doc.GetSmallPicture(), nullptr);
    EXPECT_EQ(stores.kitMessages, QStringList{"GIF Signature not found"});
    EXPECT_EQ(size(doc.GetPicture()), QSize(400, 300)); // asked again, decoded again
}

} // namespace
