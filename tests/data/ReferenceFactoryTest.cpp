/*
 * Turns RINs and link strings into references through one factory and checks what comes out. A RIN
 * gives a plain or an online reference, while a link is parsed into a RIN plus an optional
 * paragraph, kept as a hit list of one entry. Refusals take two forms: NotSupportedError for
 * unsupported kinds and malformed links, CRinException for numbers or codes that fit no row. Where
 * a test needs a link table, a scoped object installs it in shared services and clears them again
 * at the end.
 */
#include "data/reference/ReferenceFactory.h"

#include "ReferenceTestSupport.h"
#include "data/reference/HitList.h"
#include "data/reference/NotSupportedError.h"
#include "data/reference/OnlineReference.h"
#include "data/rin/Rin.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qmtest::ScopedReferenceServices;

TEST(ReferenceFactory, ReferencesFromRins)
{
    auto records = qmtest::defaultRomLinks();
    records.push_back({1'012'345, '1', '3', '0', '1', 0});
    QTemporaryDir downloads;
    // Declared after the folder so that it is destroyed first, clearing the shared services before
    // the folder is deleted. The services point to this object's table, so it must outlive the
    // lookups.
    ScopedReferenceServices services(records, nullptr, downloads.path());
    const CReferenceFactory factory;

    // A plain reference: the table gives the category, not the argument.
    auto plain = factory.CreateReference(1'012'345, "X", 4);
    EXPECT_EQ(dynamic_cast<COnlineReference*>(plain.get()), nullptr);
    EXPECT_EQ(plain->GetTitle(), "X");
    EXPECT_EQ(plain->GetCategory(), 0x1u);
    EXPECT_EQ(plain->GetMediaType(), std::uint32_t(MEDIA_PICTURE));

    // Timeline items skip the table.
    auto timeline = factory.CreateReference(4'060'001, "T", 8);
    EXPECT_EQ(timeline->GetMediaType(), qm::kMediaTimeline);
    EXPECT_EQ(timeline->GetCategory(), 8u);
    EXPECT_EQ(timeline->GetRin(), 4'060'001u);
    EXPECT_EQ(timeline->GetDisc(), 0);

    struct Online {
        std::uint32_t rin;
        const char* file;
        std::uint32_t kind;
    };
    const Online online[] = {
        {11'012'345, "pc012345.grf", MEDIA_PICTURE},
        {10'012'345, "012345.rcv", MEDIA_ARTICLE},
        {13'000'001, "mp000001.grf", 0}, // a map row is not a media file
        {14'020'005, "vd000005.grf", MEDIA_VIDEO},
        {14'010'005, "am000005.grf", MEDIA_VIDEO},
        {14'040'005, "qr000005.grf", MEDIA_VIDEO},
        {14'030'005, "si000005.grf", MEDIA_SIMULATION},
        {16'000'005, "au000005.grf", MEDIA_SOUND},
        {14'050'005, "bu000005.grf", 0},
    };
    for (const Online& o : online) {
        SCOPED_TRACE(o.rin);
        // Two rows have kind 0, so the RIN must tell them apart: 13'000'001 is refused, while
        // 14'050'005 gives an online reference of media type 0.
        if (o.kind == 0 && o.rin == 13'000'001) {
            EXPECT_THROW(factory.CreateReference(o.rin, "", 0), qm::NotSupportedError);
            continue;
        }
        auto r = factory.CreateReference(o.rin, "O", 2);
        auto* onlineRef = dynamic_cast<COnlineReference*>(r.get());
        ASSERT_NE(onlineRef, nullptr);
        EXPECT_EQ(onlineRef->GetFileName(), QString::fromLatin1(o.file));
        EXPECT_EQ(r->GetMediaType(), o.kind);
        EXPECT_EQ(r->GetCategory(), 2u);
        EXPECT_EQ(r->GetRin(), o.rin);
        // The path is formed although nothing has been downloaded yet, so a non-empty path does
        // not show that the file exists; IsAvailable does.
        EXPECT_EQ(r->GetFilePath(), downloads.path() + "/" + o.file);
        EXPECT_FALSE(r->IsAvailable());
    }

    // The downloaded file makes the item available; a clone stays an online reference.
    QFile file(downloads.path() + "/PC012345.GRF");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    auto picture = factory.CreateReference(11'012'345, "", 0);
    EXPECT_TRUE(picture->IsAvailable());
    EXPECT_NE(dynamic_cast<COnlineReference*>(picture->Clone().get()), nullptr);
    EXPECT_EQ(picture->Clone()->GetFilePath(), downloads.path() + "/PC012345.GRF");

    // Assigning one online reference to another takes its file too.
    auto article = factory.CreateReference(10'012'345, "", 0);
    *article = *picture;
    // The assignment was made through base references, so the file name follows only if it acts on
    // the dynamic type. Before it, article had 012345.rcv.
    EXPECT_EQ(dynamic_cast<COnlineReference&>(*article).GetFileName(), "pc012345.grf");
    EXPECT_EQ(article->GetMediaType(), std::uint32_t(MEDIA_PICTURE));
}

TEST(ReferenceFactory, OnlineItemOfUnexpectedTypeCarriesTheReadersMessage)
{
    const CReferenceFactory factory;
    try {
        factory.CreateReference(110'000'001, "", 0); // online web-site row
        FAIL() << "no exception";
    } catch (const qm::NotSupportedError& e) {
        EXPECT_EQ(e.userMessage(), "Error: Reference to online resource with unexpected type.");
    }
    // Links and kinds refused silently carry no message.
    try {
        factory.CreateReferenceFromLink("http://x");
        FAIL() << "no exception";
    } catch (const qm::NotSupportedError& e) {
        EXPECT_TRUE(e.userMessage().empty());
    }
}

TEST(ReferenceFactory, RinsOfNoRowPassTheRinException)
{
    const CReferenceFactory factory;
    try {
        // This number lies just past the last row of the 4-million block. The factory lets the
        // exception through instead of turning it into NotSupportedError.
        factory.CreateReference(4'070'000, "", 0);
        FAIL() << "no exception";
    } catch (const CRinException& e) {
        EXPECT_EQ(e.GetCode(), 1);
    }
}

TEST(ReferenceFactory, InternalLinks)
{
    ScopedReferenceServices services(qmtest::defaultRomLinks(), nullptr);
    const CReferenceFactory factory;
    struct Case {
        const char* link;
        int paragraph; // -1: no hit list
    };
    // T numbers are shifted: T2 gives 2 + 199 = 201, and t229 gives 229 + 199 = 428, of which the
    // low 8 bits remain, 172. T230 and T231 are taken as they are. A bare (T) or () gives no hit
    // list, but (0) gives a hit in paragraph 0. The prefix and the T ignore case, and ] closes the
    // number too.
    const Case cases[] = {
        {"qm://012345", -1},        {"QM://012345(T)", -1},     {"qm://012345(t)", -1},
        {"qm://012345(3)", 3},      {"qm://012345(T2)", 201},   {"qm://012345(t229)", 428 & 0xFF},
        {"qm://012345(T230)", 230}, {"qm://012345(T231)", 231}, {"qm://012345(3]", 3},
        {"qm://012345(0)", 0},      {"qm://012345()", -1},      {"Qm://012345(12)", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        auto r = factory.CreateReferenceFromLink(c.link);
        EXPECT_EQ(r->GetRin(), 12'345u);
        EXPECT_EQ(r->GetMediaType(), std::uint32_t(MEDIA_ARTICLE));
        EXPECT_EQ(r->GetLinkString(), c.link);
        if (c.paragraph < 0) {
            EXPECT_EQ(r->GetHitList(), nullptr);
            continue;
        }
        ASSERT_NE(r->GetHitList(), nullptr);
        ASSERT_EQ(r->GetHitList()->GetCount(), 1);
        const CHitLocation* hit = r->GetHitList()->GetAt(0);
        EXPECT_EQ(hit->GetParagraph(), std::uint32_t(c.paragraph));
        EXPECT_EQ(hit->GetStart(), 0u);
        EXPECT_EQ(hit->GetLength(), 0u);
    }
}

TEST(ReferenceFactory, RefusedLinks)
{
    const CReferenceFactory factory;
    // These fail on their form: a wrong prefix, stray characters after the six digits or inside
    // the number, or a number too large for 64 bits.
    for (const char* link :
         {"http://012345", "qm:/012345", "qm:", "", "qm://012345(3x)", "qm://012345x",
          "qm://012345 (3)", "qm://012345(T2a)", "qm://012345(99999999999999999999)"}) {
        SCOPED_TRACE(link);
        EXPECT_THROW(factory.CreateReferenceFromLink(link), qm::NotSupportedError);
    }
    // Here the prefix is right but it is not followed by exactly six digits, which is an error of
    // the RIN itself, with code 0.
    for (const char* link : {"qm://12345", "qm://1234567", "qm://", "qm://(3)"}) {
        SCOPED_TRACE(link);
        try {
            factory.CreateReferenceFromLink(link);
            ADD_FAILURE() << "no exception";
        } catch (const CRinException& e) {
            EXPECT_EQ(e.GetCode(), 0);
        }
    }
}
