/*
 * Checks a hit packed into one 32-bit word and the list that holds such hits. The first test fills
 * the word through the constructor, the setters and the whole value, and reads the fields back to
 * show that they don't disturb one another. The list tests then follow the cursor, which GetFirst
 * sets to the start and GetNext moves on, through adding, emptying, resizing and copying.
 */
#include "data/reference/HitList.h"

#include <gtest/gtest.h>

TEST(HitLocation, PacksEightSeventeenSevenBits)
{
    const CHitLocation hit(3, 140'000, 200);
    EXPECT_EQ(hit.GetParagraph(), 3u);
    EXPECT_EQ(hit.GetStart(), 8'928u); // 140,000 AND 0x1FFFF
    EXPECT_EQ(hit.GetLength(), 72u);   // 200 AND 0x7F
    // The paragraph sits in bits 0 to 7, the start in bits 8 to 24 and the length in bits 25 to
    // 31.
    EXPECT_EQ(hit.GetPacked(), 3u | (8'928u << 8) | (72u << 25));

    CHitLocation wide(0xFF, 0x1FFFF, 0x7F);
    EXPECT_EQ(wide.GetPacked(), 0xFFFFFFFFu);
    wide.SetStart(0);
    EXPECT_EQ(wide.GetParagraph(), 0xFFu);
    EXPECT_EQ(wide.GetLength(), 0x7Fu);
    wide.SetLength(0x80); // wraps to 0, the neighbours stay
    EXPECT_EQ(wide.GetLength(), 0u);
    EXPECT_EQ(wide.GetParagraph(), 0xFFu);

    CHitLocation packed;
    // 0x01FFFF05 shifted right by 8 is 0x1FFFF, which fills the 17 start bits and leaves the
    // length at 0.
    packed.SetPacked(0x01FFFF05);
    EXPECT_EQ(packed.GetLength(), 0u);
    EXPECT_EQ(packed.GetStart(), 0x1FFFFu);
    EXPECT_EQ(packed.GetParagraph(), 5u);
}

TEST(HitList, CursorWalkAndRandomAccess)
{
    CHitList list;
    EXPECT_EQ(list.GetNext(), nullptr);
    EXPECT_EQ(list.GetFirst(), nullptr);
    list.Add(CHitLocation(1, 10, 2));
    list.Add(CHitLocation(2, 20, 3));
    ASSERT_NE(list.GetFirst(), nullptr);
    EXPECT_EQ(list.GetAt(0)->GetParagraph(), 1u);
    // GetAt doesn't move the cursor, so GetNext goes from index 0 to index 1.
    EXPECT_EQ(list.GetNext()->GetParagraph(), 2u);
    EXPECT_EQ(list.GetNext(), nullptr);
    // The index is unsigned: -1 arrives as 4,294,967,295 and fails the same bound as index 2.
    EXPECT_EQ(list.GetAt(static_cast<std::uint32_t>(-1)), nullptr);
    EXPECT_EQ(list.GetAt(2), nullptr);

    // RemoveAll leaves the cursor, so GetNext without GetFirst finds nothing.
    list.GetFirst();
    list.RemoveAll();
    list.Add(CHitLocation(9, 0, 0));
    list.Add(CHitLocation(8, 0, 0));
    // The cursor still stands at 0, so the step goes to index 1 and passes over the hit with
    // paragraph 9.
    EXPECT_EQ(list.GetNext()->GetParagraph(), 8u);
    list.RemoveAll();
    EXPECT_EQ(list.GetNext(), nullptr);

    list.SetSize(3);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetAt(2)->GetPacked(), 0u);
}

TEST(HitList, CopyToReplacesTheTargetsHits)
{
    CHitList source;
    source.Add(CHitLocation(1, 0, 0));
    source.Add(CHitLocation(2, 0, 0));
    CHitList target;
    target.Add(CHitLocation(7, 0, 0));
    target.Add(CHitLocation(7, 1, 0));
    target.Add(CHitLocation(7, 2, 0));
    source.CopyTo(&target);
    ASSERT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.GetAt(0)->GetParagraph(), 1u);
    EXPECT_EQ(target.GetAt(1)->GetParagraph(), 2u);
    source.CopyTo(nullptr);
    // Copying a list onto itself must keep its hits; emptying the target first would lose both.
    source.CopyTo(&source);
    EXPECT_EQ(source.GetCount(), 2);
}
