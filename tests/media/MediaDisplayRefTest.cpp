/*
 * References and lists are handed to CMediaDisplayRef states, and the tests check what a state
 * keeps, replaces or leaves out. The constructor filters the list by media kind and resolves the
 * items' link values, for which it may ask a lookup that opens the item's document. Tests pass
 * their own lookup where they need to see or forbid that call. Where a state must own its copies,
 * the sources are destroyed before the checks.
 */
#include "PictureRecords.h"
#include "data/reference/HitList.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceList.h"
#include "data/rin/Rin.h"
#include "media/CMediaDisplayRef.h"
#include "platform/MessageIds.h"

#include <gtest/gtest.h>

namespace {

// A link of 0 means no linked item, a positive one is the linked RIN, and -1 means not known yet.
// The title is built from the RIN so that a listed item can be traced to its source.
std::unique_ptr<CReference> ref(std::uint32_t rin, std::uint32_t kind, std::int32_t link = 0,
                                int disc = 1)
{
    auto r = std::make_unique<CReference>();
    r->SetRin(rin);
    r->SetMediaType(kind);
    r->SetLink(link);
    r->SetDisc(disc);
    r->SetTitle("item " + std::to_string(rin));
    return r;
}

// A null list gives an empty vector, so tests that care about a missing list check the pointer
// itself.
std::vector<std::uint32_t> rins(const CReferenceList* list)
{
    std::vector<std::uint32_t> out;
    for (int i = 0; list != nullptr && i < list->GetCount(); ++i)
        out.push_back(list->GetAt(i)->GetRin());
    return out;
}

// A lookup that must not be asked.
std::uint32_t neverAsked(const CReference&)
{
    // Marks the test as failed without stopping it; the 0 returned then means no linked item.
    ADD_FAILURE() << "the document was opened";
    return 0;
}

TEST(MediaDisplayRef, ListKeepsOnlyMediaKindsInOrder)
{
    // An item's RIN is its one-based place in this array, so the expected RINs show that the
    // article, map, table, timeline and kind 0 are left out.
    const std::uint32_t kinds[] = {
        MEDIA_ARTICLE,
        MEDIA_ANIMATION,
        MEDIA_MAP,
        MEDIA_VIDEO,
        MEDIA_PICTURE,
        MEDIA_TABLE,
        MEDIA_PICTUREANDSOUND,
        0,
        MEDIA_SIMULATION,
        MEDIA_QTVR,
        MEDIA_SOUND,
        qm::kMediaTimeline,
        MEDIA_PHOTOBUBBLES,
    };
    CReferenceList list;
    std::uint32_t rin = 1;
    for (std::uint32_t kind : kinds)
        list.AddTail(ref(rin++, kind));
    const auto current = ref(5, MEDIA_PICTURE);
    const CMediaDisplayRef state(current.get(), &list, 1, neverAsked);
    EXPECT_EQ(rins(state.GetMediaList()), (std::vector<std::uint32_t>{2, 4, 5, 7, 9, 10, 11, 13}));
    EXPECT_EQ(state.GetId(), qm::kFeatureMedia);
    EXPECT_EQ(state.GetTitle(), "Media");
    EXPECT_EQ(state.GetListShown(), 1);
    ASSERT_NE(state.GetCurrent(), nullptr);
    EXPECT_NE(state.GetCurrent(), current.get()); // a clone
    EXPECT_EQ(state.GetCurrent()->GetRin(), 5u);
}

TEST(MediaDisplayRef, LinkValueCases)
{
    CReferenceList list;
    list.AddTail(ref(10, MEDIA_PICTURE, 0));       // no linked item: a clone
    list.AddTail(ref(11, MEDIA_SOUND, 2'000'077)); // a known linked item
    list.AddTail(ref(12, MEDIA_PICTURE, -1));      // not known: the document has one
    list.AddTail(ref(13, MEDIA_VIDEO, -1));        // not known: the document has none
    std::vector<std::uint32_t> opened;
    // Asked for the items with link -1 alone. Item 12 gets a linked RIN and is replaced by it;
    // item 13 gets 0 and stays as its own clone.
    const auto lookup = [&](const CReference& item) -> std::uint32_t {
        opened.push_back(item.GetRin());
        return item.GetRin() == 12 ? 3'000'012 : 0;
    };
    const CMediaDisplayRef state(nullptr, &list, 0, lookup);
    EXPECT_EQ(opened, (std::vector<std::uint32_t>{12, 13}));
    EXPECT_EQ(rins(state.GetMediaList()),
              (std::vector<std::uint32_t>{10, 2'000'077, 3'000'012, 13}));
    const CReferenceList& listed = *state.GetMediaList();
    // A linked item is listed under the title of the item that names it.
    EXPECT_EQ(listed.GetAt(1)->GetTitle(), "item 11");
    EXPECT_EQ(listed.GetAt(2)->GetTitle(), "item 12");
    EXPECT_EQ(listed.GetAt(3)->GetLink(), -1); // the clone keeps its link
}

// With the real documents: the stores give no item a linked item, so an item whose link is
// not known yet is listed as itself, disc 2 included.
TEST(MediaDisplayRef, DocumentsOfTheStoresLinkNothing)
{
    qmtest::MediaStoresFixture stores;
    qmtest::HandRecord r;
    r.rin = 2'000'500;
    stores.add(2, r.rin, r.build());
    stores.install();
    CReferenceList list;
    list.AddTail(ref(r.rin, MEDIA_PICTURE, -1, 2));
    // No lookup is passed, so the default one opens the document from the stores.
    const CMediaDisplayRef state(nullptr, &list, 0);
    EXPECT_EQ(rins(state.GetMediaList()), (std::vector<std::uint32_t>{r.rin}));
    // A record that could not be found would have left a warning.
    EXPECT_TRUE(stores.warnings.isEmpty());
}

TEST(MediaDisplayRef, DefaultsWithoutACurrentItemOrList)
{
    const CMediaDisplayRef empty(nullptr, nullptr, 0);
    EXPECT_EQ(empty.GetCurrent(), nullptr);
    EXPECT_EQ(empty.GetMediaList(), nullptr);
    EXPECT_EQ(empty.GetDisc(), 1);
    EXPECT_EQ(empty.GetLocationIndex(), 1);

    const auto sound = ref(7, MEDIA_SOUND, 0, 2);
    const CMediaDisplayRef noList(sound.get(), nullptr, 0);
    EXPECT_EQ(noList.GetMediaList(), nullptr);
    EXPECT_EQ(noList.GetDisc(), 2);
    EXPECT_EQ(noList.GetLocationIndex(), DATADIR_SOUND);

    // Kind 0 has no folder of its own and falls back to the index of a state without an item.
    const auto untyped = ref(8, 0);
    EXPECT_EQ(CMediaDisplayRef(untyped.get(), nullptr, 0).GetLocationIndex(), 1);
}

TEST(MediaDisplayRef, CloneOutlivesItsSource)
{
    CReferenceList list;
    list.AddTail(ref(1, MEDIA_PICTURE));
    list.AddTail(ref(2, MEDIA_VIDEO));
    auto current = ref(2, MEDIA_VIDEO, 0, 2);
    auto hits = std::make_unique<CHitList>();
    hits->Add(CHitLocation(221, 1, 2));
    current->SetHitList(std::move(hits));

    auto source = std::make_unique<CMediaDisplayRef>(current.get(), &list, 1, neverAsked);
    source->SetTitle(QStringLiteral("Volcanoes"));
    source->SetListSource(2);
    const std::unique_ptr<CQMStateObj> clone = source->Clone();
    // Source state and current item are gone before the checks, so a clone that still pointed at
    // either would read freed memory.
    source.reset();
    current.reset();

    const auto* copy = dynamic_cast<const CMediaDisplayRef*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTitle(), "Volcanoes");
    EXPECT_EQ(copy->GetId(), qm::kFeatureMedia);
    EXPECT_EQ(copy->GetListShown(), 1);
    EXPECT_EQ(copy->GetListSource(), 2) << "the list beside the item";
    EXPECT_EQ(copy->GetDisc(), 2);
    ASSERT_NE(copy->GetCurrent(), nullptr);
    EXPECT_EQ(copy->GetCurrent()->GetRin(), 2u);
    ASSERT_NE(copy->GetCurrent()->GetHitList(), nullptr);
    EXPECT_EQ(copy->GetCurrent()->GetHitList()->GetCount(), 1);
    EXPECT_EQ(rins(copy->GetMediaList()), (std::vector<std::uint32_t>{1, 2}));
}

TEST(MediaDisplayRef, ReplaceCurrentAndListShown)
{
    const auto first = ref(1, MEDIA_PICTURE);
    CMediaDisplayRef state(first.get(), nullptr, 1);
    auto second = ref(2, MEDIA_SOUND, 0, 2);
    state.ReplaceCurrent(*second);
    // The state holds its own copy, so the replacement can go away; the disc follows the new item.
    second.reset();
    ASSERT_NE(state.GetCurrent(), nullptr);
    EXPECT_EQ(state.GetCurrent()->GetRin(), 2u);
    EXPECT_EQ(state.GetDisc(), 2);
    state.SetListShown(0);
    EXPECT_EQ(state.GetListShown(), 0);

    // CopyFrom replaces everything, a missing list included.
    CReferenceList list;
    list.AddTail(ref(3, MEDIA_ANIMATION));
    // Starts with a list, no current item and list shown 1, unlike `state` on all three, so each
    // check after CopyFrom proves a change.
    CMediaDisplayRef other(nullptr, &list, 1, neverAsked);
    other.CopyFrom(state);
    EXPECT_EQ(other.GetCurrent()->GetRin(), 2u);
    EXPECT_EQ(other.GetMediaList(), nullptr);
    EXPECT_EQ(other.GetListShown(), 0);
}

} // namespace
