/*
 * Checks single references, with their hit lists and file paths, and the lists that hold them. A
 * reference built from a RIN reads its details from the shared link table, whereas the ref helper
 * sets them by hand and needs no table; finding a file also needs the folder locator. The list
 * tests compare the order of titles after a copy, merge or removal, and the copies leave the
 * source list as it was.
 */
#include "data/reference/Reference.h"

#include "ReferenceTestSupport.h"
#include "data/reference/HitList.h"
#include "data/reference/NotSupportedError.h"
#include "data/reference/ReferenceList.h"
#include "data/rin/Rin.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qmtest::FakeFolderLocator;
using qmtest::ScopedReferenceServices;

namespace {

std::unique_ptr<CReference> ref(std::uint32_t rin, std::uint32_t kind, const char* title,
                                std::uint32_t category = 0)
{
    auto r = std::make_unique<CReference>();
    r->SetRin(rin);
    r->SetMediaType(kind);
    r->SetTitle(title);
    r->SetCategory(category);
    return r;
}

// GetNext takes no argument, so the list itself keeps the position of the walk. That is why the
// list is not const here and why two walks of one list must not be nested.
std::string titles(CReferenceList& list)
{
    std::string out;
    for (CReference* r = list.GetFirst(); r != nullptr; r = list.GetNext())
        out += (out.empty() ? "" : ",") + r->GetTitle();
    return out;
}

} // namespace

TEST(Reference, FromRinTakesItsRecordOrTheDefaultOfItsRange)
{
    auto records = qmtest::defaultRomLinks();
    records.push_back({1'012'345, '8', '3', '0', '2', 0x02000100});
    ScopedReferenceServices services(records, nullptr);

    const CReference own(1'012'345, "Own");
    EXPECT_EQ(own.GetRin(), 1'012'345u);
    EXPECT_EQ(own.GetTitle(), "Own");
    // Digit '8' selects bit 7: 1 << 7 = 0x80. In 0x02000100 the top byte is the block count, 2,
    // and the low 24 bits are the block number, 0x100.
    EXPECT_EQ(own.GetCategory(), 0x80u);
    EXPECT_EQ(own.GetMediaType(), std::uint32_t(MEDIA_PICTURE));
    EXPECT_EQ(own.GetDisc(), 2);
    EXPECT_EQ(own.GetBlockNumber(), 0x100);
    EXPECT_EQ(own.GetBlockCount(), 2);
    EXPECT_EQ(own.GetLink(), 0);
    EXPECT_EQ(own.GetOrigin(), CReference::kOriginPlain);

    // No record of its own: the range default answers, the RIN stays.
    const CReference fallback(1'500'000, "X");
    EXPECT_EQ(fallback.GetRin(), 1'500'000u);
    EXPECT_EQ(fallback.GetMediaType(), std::uint32_t(MEDIA_PICTURE));
    EXPECT_EQ(fallback.GetCategory(), 0x2u);
    EXPECT_EQ(fallback.GetBlockNumber(), -1); // 24-bit value sign-extended
    EXPECT_EQ(fallback.GetBlockCount(), 1);
    EXPECT_EQ(fallback.GetLink(), -1);

    struct Range {
        std::uint32_t rin;
        std::uint32_t kind;
    };
    // The values lie on both sides of each boundary. These ranges are coarser than the rows of
    // CRin: 4'009'999 counts as a map here although CRin has no row for it, and 100'000'000 falls
    // to the video default.
    for (Range r :
         {Range{0, MEDIA_ARTICLE}, Range{999'999, MEDIA_ARTICLE}, Range{1'000'000, MEDIA_PICTURE},
          Range{2'999'999, MEDIA_PICTURE}, Range{3'000'000, MEDIA_MAP}, Range{4'009'999, MEDIA_MAP},
          Range{4'010'000, MEDIA_ANIMATION}, Range{4'019'999, MEDIA_ANIMATION},
          Range{4'020'000, MEDIA_VIDEO}, Range{100'000'000, MEDIA_VIDEO}}) {
        SCOPED_TRACE(r.rin);
        EXPECT_EQ(CReference(r.rin, "").GetMediaType(), r.kind);
    }
}

TEST(Reference, WithoutATableOnlyTheRinIsSet)
{
    const CReference r(12'345, "T");
    EXPECT_EQ(r.GetRin(), 12'345u);
    EXPECT_EQ(r.GetMediaType(), 0u);
    EXPECT_EQ(r.GetDisc(), 0);
}

TEST(Reference, LinkTextIsTheRinInDecimal)
{
    CReference r;
    r.SetRin(12'345);
    EXPECT_EQ(r.GetLinkText(), "qm:12345");
    EXPECT_EQ(r.GetLinkString(), "qm:12345");
}

TEST(Reference, FilePathByKindResolvedWithoutRegardToCase)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    QDir(dir.path()).mkpath(".");
    {
        QFile f(folder + "am000010.MOV");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    FakeFolderLocator locator;
    locator.folder = folder;
    ScopedReferenceServices services({}, &locator);

    auto animation = ref(4'010'010, MEDIA_ANIMATION, "A");
    animation->SetDisc(2);
    EXPECT_EQ(animation->GetFilePath(), folder + "am000010.MOV"); // the file on disc
    ASSERT_EQ(locator.requests.size(), 1u);
    EXPECT_EQ(locator.requests[0].type, DATADIR_ANIMATIONS);
    EXPECT_EQ(locator.requests[0].disc, 2);
    EXPECT_TRUE(locator.requests[0].prompt);

    struct Case {
        std::uint32_t kind;
        std::uint32_t rin;
        const char* name;
        DataDirType folder;
    };
    // None of these files exists, so the path keeps the spelling built for the kind. The number in
    // a media file name holds only the last four digits of the RIN, padded to six: 6'012'345 gives
    // 2345 and so AU002345.
    const Case cases[] = {
        {MEDIA_ARTICLE, 12'345, "qm.dat", DATADIR_CONTENT},
        {MEDIA_PICTURE, 1'000'001, "qm.dat", DATADIR_CONTENT},
        {MEDIA_MAP, 3'000'001, "qm.dat", DATADIR_CONTENT},
        {MEDIA_TABLE, 12'345, "qm.dat", DATADIR_CONTENT},
        {MEDIA_VIDEO, 4'020'005, "VD000005.mov", DATADIR_MOVIES},
        {MEDIA_QTVR, 4'040'006, "QR000006.mov", DATADIR_MOVIES},
        {MEDIA_PICTUREANDSOUND, 6'012'345, "AU002345.mov", DATADIR_SOUND},
        {MEDIA_SOUND, 6'000'007, "AU000007.mov", DATADIR_SOUND},
        {MEDIA_SIMULATION, 4'030'001, "si000001.dll", DATADIR_SIMS},
        {MEDIA_PHOTOBUBBLES, 4'050'002, "Bu000002.bub", DATADIR_PHOTO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = ref(c.rin, c.kind, "");
        EXPECT_EQ(r->GetFilePath(), folder + c.name);
        EXPECT_EQ(r->GetLocationIndex(), c.folder);
    }

    for (std::uint32_t kind : {0u, qm::kMediaNoFile, qm::kMediaMiniArticle, qm::kMediaTimeline}) {
        SCOPED_TRACE(kind);
        EXPECT_THROW(ref(1, kind, "")->GetFilePath(), qm::NotSupportedError);
    }
    // A timeline has a location index but no file path; kind 0 has neither, so both calls throw
    // for it.
    EXPECT_EQ(ref(1, qm::kMediaTimeline, "")->GetLocationIndex(), DATADIR_OTHER);
    EXPECT_THROW(ref(1, 0, "")->GetLocationIndex(), qm::NotSupportedError);

    locator.folder.clear(); // disc not found or the reader cancelled
    // A folder that cannot be found gives an empty path and no exception, which keeps it apart
    // from a kind that has no file.
    EXPECT_EQ(animation->GetFilePath(), QString());
    EXPECT_FALSE(animation->GetDirectory(false).has_value());
}

TEST(Reference, CopiesOwnTheirHitsAndSkipTheAuxiliaryRin)
{
    auto original = ref(12'345, MEDIA_ARTICLE, "Original", 4);
    original->SetAuxRin(77);
    original->SetLinkFlag(5);
    auto hits = std::make_unique<CHitList>();
    hits->Add(CHitLocation(3, 4, 5));
    original->SetHitList(std::move(hits));

    CReference copy(*original);
    EXPECT_EQ(copy.GetTitle(), "Original");
    EXPECT_EQ(copy.GetCategory(), 4u);
    // GetLink reports the set flag as -1, not as the stored 5.
    EXPECT_EQ(copy.GetLink(), -1);
    EXPECT_EQ(copy.GetAuxRin(), 0u);
    ASSERT_NE(copy.GetHitList(), nullptr);
    EXPECT_NE(copy.GetHitList(), original->GetHitList());
    original->GetHitList()->RemoveAll();
    EXPECT_EQ(copy.GetHitList()->GetCount(), 1);

    // If the assignment freed the held hits before reading the source, they would be lost here, as
    // both are the same object.
    copy.Assign(copy); // assigning to itself keeps everything
    EXPECT_EQ(copy.GetHitList()->GetCount(), 1);

    copy = CReference(); // a copy without hits drops the held ones
    EXPECT_EQ(copy.GetHitList(), nullptr);
}

TEST(ReferenceList, CopyWithHeadingsKeepsTheNearestHeadingOfEachRun)
{
    CReferenceList list;
    list.AddTail(ref(1, 0, "H1"));
    list.AddTail(ref(2, MEDIA_PICTURE, "P1"));
    list.AddTail(ref(3, 0, "H2"));
    list.AddTail(ref(4, MEDIA_VIDEO, "V1"));
    list.AddTail(ref(5, 0, "H3"));
    list.AddTail(ref(6, MEDIA_PICTURE, "P2"));
    list.AddTail(ref(7, MEDIA_PICTURE, "P3"));

    CReferenceList withHeadings;
    // An entry of kind 0 is a heading and waits until a picture follows it. H1 goes out with P1;
    // H2 is followed only by a video and gives way to H3, which goes out once, before P2 and P3.
    // The result counts the 3 pictures, not the 5 entries copied.
    EXPECT_EQ(list.CopyByTypeWithHeadings(&withHeadings, MEDIA_PICTURE), 3);
    EXPECT_EQ(titles(withHeadings), "H1,P1,H3,P2,P3");

    CReferenceList byType;
    EXPECT_EQ(list.CopyByType(&byType, MEDIA_PICTURE | MEDIA_VIDEO), 4);
    EXPECT_EQ(titles(byType), "P1,V1,P2,P3");

    CReferenceList withUntyped;
    list.SetIncludeUntyped(true);
    // With the flag on, kind 0 passes the video mask too and is counted: three headings and one
    // video make 4.
    EXPECT_EQ(list.CopyByType(&withUntyped, MEDIA_VIDEO), 4);
    EXPECT_EQ(titles(withUntyped), "H1,H2,V1,H3");

    EXPECT_EQ(list.CopyByType(nullptr, MEDIA_VIDEO), 0);
    EXPECT_EQ(list.CopyByTypeWithHeadings(nullptr, MEDIA_VIDEO), 0);
    EXPECT_EQ(list.CopyByCategory(nullptr, 1), 0);
}

TEST(ReferenceList, CopyByCategoryTestsTheCategoryBits)
{
    CReferenceList list;
    list.AddTail(ref(1, 0, "heading", 0x1));
    list.AddTail(ref(2, MEDIA_ARTICLE, "geo", 0x1));
    list.AddTail(ref(3, MEDIA_ARTICLE, "his", 0x2));
    CReferenceList out;
    // The kind plays no part here: the heading is copied and counted because its category has bit
    // 0x1.
    EXPECT_EQ(list.CopyByCategory(&out, 0x1), 2);
    EXPECT_EQ(titles(out), "heading,geo");
}

TEST(ReferenceList, MergeAppendsFirstThenTheNewOfSecond)
{
    CReferenceList first;
    first.AddTail(ref(1, MEDIA_ARTICLE, "A"));
    first.AddTail(ref(2, MEDIA_ARTICLE, "B"));
    CReferenceList second;
    second.AddTail(ref(2, MEDIA_ARTICLE, "B2"));
    second.AddTail(ref(4, MEDIA_ARTICLE, "D"));

    CReferenceList merged;
    merged.Merge(first, second);
    // Entries match by RIN alone, so B2 is left out as a second RIN 2 despite its other title.
    // Duplicates are looked for in the first list, not in the target, which is why repeating the
    // merge adds all three again.
    EXPECT_EQ(titles(merged), "A,B,D");
    merged.Merge(first, second); // not emptied first
    EXPECT_EQ(titles(merged), "A,B,D,A,B,D");
    EXPECT_EQ(first.GetCount(), 2);
    EXPECT_EQ(second.GetCount(), 2);

    // Merging a list into itself copies safely.
    first.Merge(first, second);
    // The target is also a source and grows during the merge, so only its two original entries may
    // be copied; a walk that followed the new tail would never end.
    EXPECT_EQ(titles(first), "A,B,A,B,D");
    EXPECT_TRUE(first.Contains(*ref(4, 0, "")));
    EXPECT_FALSE(first.Contains(*ref(5, 0, "")));
}

TEST(ReferenceList, RemovalAndIndexAccess)
{
    CReferenceList list;
    list.AddTail(ref(1, 0, "A"));
    list.AddTail(ref(2, 0, "B"));
    list.AddTail(ref(3, 0, "C"));
    // Valid indexes run from 0 to the count less one, and others change nothing. Deleting index 1
    // moves C down into its place, so index 2 is then out of range and GetAt gives null.
    EXPECT_FALSE(list.DeleteAt(3));
    EXPECT_FALSE(list.DeleteAt(-1));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_TRUE(list.DeleteAt(1));
    EXPECT_EQ(titles(list), "A,C");
    EXPECT_EQ(list.GetAt(1)->GetTitle(), "C");
    EXPECT_EQ(list.GetAt(2), nullptr);
    EXPECT_EQ(list.RemoveHead()->GetTitle(), "A");
    list.DeleteAll();
    EXPECT_EQ(list.RemoveHead(), nullptr);
    EXPECT_EQ(list.GetFirst(), nullptr);

    CReferenceList copy;
    list.AddTail(ref(9, 0, "Z"));
    list.CopyAll(&copy);
    list.CopyAll(nullptr);
    EXPECT_EQ(titles(copy), "Z");
}

TEST(Reference, CopyTitleFitsOrLeavesTheBufferEmpty)
{
    CReference r;
    r.SetTitle("Tiger");
    char buffer[8];
    // The filler shows that all unused bytes are zeroed, not just one terminator. Tiger needs 6
    // bytes with its zero, so a size of 5 clears the buffer instead of cutting the title short.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    r.CopyTitle(buffer, 8);
    EXPECT_EQ(std::string(buffer, 8), std::string("Tiger\0\0\0", 8));
    r.CopyTitle(buffer, 5); // no room for the terminating zero
    EXPECT_EQ(std::string(buffer, 5), std::string(5, '\0'));
}
