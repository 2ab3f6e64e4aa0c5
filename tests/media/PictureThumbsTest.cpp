// The caption markup, and the picture, sound and caption thumbnails.
#include "data/reference/HitList.h"
#include "data/reference/Reference.h"
#include "media/CaptionMarkup.h"
#include "media/ui/CAudioPopUpButton.h"
#include "media/ui/CAudioTextThumb.h"
#include "media/ui/CBitmapThumb.h"
#include "media/ui/CDetailCaptionBox.h"
#include "support/ArtKitHost.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// RGB32 has no transparency, so the tests can compare single pixels with the exact colour.
std::unique_ptr<CDib> solidPicture(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return std::make_unique<CDib>(CDib::fromImage(image));
}

CReference itemOnDisc(int disc)
{
    CReference item;
    item.SetDisc(disc);
    return item;
}

// Saves an image for viewing only if the environment variable names a folder; otherwise it does
// nothing, and a failed save does not fail the test.
void shoot(const QImage& image, const char* name)
{
    if (const QByteArray dir = qgetenv("QM_SCREENSHOT_DIR"); !dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + "/" + name);
}

} // namespace

TEST(CaptionMarkup, MarksParagraphsStylesAndHits)
{
    struct Case {
        const char* name;
        std::string caption;
        // Each hit is field, start and length, with positions counted from 0: {221, 8, 3} in "Mars
        // is red" marks "red".
        std::vector<CHitLocation> hits;
        int field;
        std::string markup;
    };
    // Some literals are split because a hex escape takes every hex digit that follows: "\x80b"
    // would be read as one character. Captions with a zero inside are given an explicit length, as
    // the string would otherwise end at that zero. The expected markup closes the first paragraph
    // with "</P>", writes "<P>" for the next break and ends with "<P>", even for an empty caption.
    const Case cases[] = {
        {"two paragraphs", "One.\rTwo.", {}, 221, "One.</P>Two.<P>"},
        {"alternating breaks", "a\rb\rc", {}, 221, "a</P>b<P>c<P>"},
        {"bold on and off", "\x82Mars\x80 is red", {}, 221, "<STRONG>Mars</STRONG> is red<P>"},
        {"italic on and off", "\x81Olympus\x80.", {}, 221, "<I>Olympus</I>.<P>"},
        {"a stray 128",
         "a\x80"
         "b",
         {},
         221,
         "ab<P>"},
        {"a hit at the start", "Mars is red", {{221, 0, 4}}, 221, "<RED>Mars</RED> is red<P>"},
        {"hits of another field first",
         "Mars is red",
         {{223, 0, 4}, {221, 8, 3}},
         221,
         "Mars is <RED>red</RED><P>"},
        {"a hit reaching the end closes there",
         "Mars is red",
         {{221, 8, 3}},
         221,
         "Mars is <RED>red</RED><P>"},
        {"a hit cut short by the terminating zero closes there",
         std::string("Mars\0red", 8),
         {{221, 2, 5}},
         221,
         "Ma<RED>rs</RED><P>"},
        {"adjacent hits", "aabb", {{221, 0, 2}, {221, 2, 2}}, 221, "<RED>aa</RED><RED>bb</RED><P>"},
        {"a hit of no length marks nothing",
         "aa bb",
         {{221, 1, 0}, {221, 3, 2}},
         221,
         "aa <RED>bb</RED><P>"},
        {"a hit of another field ends the marking",
         "aa bb cc",
         {{221, 0, 2}, {223, 3, 2}},
         221,
         "<RED>aa</RED> bb cc<P>"},
        {"the next hit of the field",
         "aa bb cc",
         {{221, 0, 2}, {221, 3, 2}},
         221,
         "<RED>aa</RED> <RED>bb</RED> cc<P>"},
        {"a text entry's own hits",
         "xx yy",
         {{221, 0, 2}, {224, 3, 2}},
         224,
         "xx <RED>yy</RED><P>"},
        {"up to the terminating zero", std::string("ab\0cd", 5), {}, 221, "ab<P>"},
        {"italic closes before bold",
         "\x81it\x80 \x81\x82"
         "both\x80",
         {},
         221,
         "<I>it</I> <I><STRONG>both</I></STRONG><P>"},
        {"an empty caption", "", {}, 221, "<P>"},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, filled in the order of the table, since several cases depend
        // on which hit comes first.
        CHitList hits;
        for (const CHitLocation& h : c.hits)
            hits.Add(h);
        EXPECT_EQ(qm::buildCaptionMarkup(c.caption, &hits, c.field), c.markup) << c.name;
    }
    // A caption without a hit list is allowed and simply gets no "<RED>" marks.
    EXPECT_EQ(qm::buildCaptionMarkup("x", nullptr, 221), "x<P>");
}

TEST(BitmapThumb, PictureInItsMarginAndTheBadgeOnlyOnDiscTwo)
{
    qmtest::ArtKitHost kit;
    QWidget parent;
    const QColor green(0, 160, 0);
    const CReference discOne = itemOnDisc(1);
    auto* one = new CBitmapThumb(solidPicture(100, 75, green), &discOne, nullptr);
    ASSERT_TRUE(one->CreateAt(&parent, 10, 20));
    // The picture of 100 by 75 gets two pixels on each side, one of frame and one of margin: 104
    // by 79.
    EXPECT_EQ(one->geometry(), QRect(10, 20, 104, 79));
    const QImage a = one->Render();
    EXPECT_EQ(a.pixelColor(0, 0), QColor(Qt::black)); // the frame
    EXPECT_EQ(a.pixelColor(1, 1), QColor(Qt::white)); // the margin
    EXPECT_EQ(a.pixelColor(2, 2), green);             // the picture from (2, 2)
    // The picture's last pixel is at 2 + 100 - 1 = 101 across and 2 + 75 - 1 = 76 down.
    EXPECT_EQ(a.pixelColor(101, 76), green);          // to its far corner
    // The same point is tested on disc 2, where the badge covers it, so the pair shows that the
    // disc alone decides.
    EXPECT_EQ(a.pixelColor(90, 65), green);           // no badge on disc 1

    const CReference discTwo = itemOnDisc(2);
    const std::string caption = "A moon";
    auto* two = new CBitmapThumb(solidPicture(100, 75, green), &discTwo, &caption);
    two->CreateAt(&parent, 0, 0);
    EXPECT_EQ(two->GetStatusText(), "A moon");
    const QImage b = two->Render();
    EXPECT_NE(b.pixelColor(90, 65), green); // the badge, its corner at (100, 75)
    // Well away from the badge, the picture is unchanged.
    EXPECT_EQ(b.pixelColor(40, 30), green);
    EXPECT_EQ(b.pixelColor(101, 76), green); // inside the picture's corner
    shoot(b, "bitmap-thumb-disc2.png");
}

TEST(AudioTextThumb, SpeakerButtonLeftOfTheCardAndCentredOnIt)
{
    qmtest::ArtKitHost kit;
    QWidget parent;
    parent.resize(400, 300);
    CReference sound;
    sound.SetTitle("Thunder");
    const std::string first = "A storm over the plains";
    auto* card = new CAudioTextThumb(&sound, &first);
    card->SetSoundPath(QStringLiteral("/clips/AU000123.mov"));
    ASSERT_TRUE(card->CreateAt(&parent, 60, 40));
    // Widgets count as visible only once their parent is shown, so this comes before the
    // visibility checks.
    parent.show();
    CAudioPopUpButton* button = card->Button();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->parentWidget(), &parent); // a sibling, not a child
    EXPECT_EQ(button->property("childId").toInt(), CAudioTextThumb::kButtonId);
    EXPECT_EQ(button->ClipPath(), "/clips/AU000123.mov");
    // The button starts 20 pixels left of the card, 60 - 20 = 40, and is 27 wide, so it reaches 7
    // pixels over the card's edge.
    EXPECT_EQ(button->geometry(), QRect(40, 40 + (card->height() - 16) / 2, 27, 17));
    EXPECT_TRUE(button->isVisible());
    // Qt hides children with their parent but not siblings, so the card has to pass its own hiding
    // and showing on to the button.
    card->hide();
    EXPECT_FALSE(button->isVisible());
    card->show();
    EXPECT_TRUE(button->isVisible());
    shoot(parent.grab().toImage(), "audio-text-thumb.png");

    card->raise(); // the button stays over the card's edge
    // Qt keeps children in stacking order with the front one last, so the higher index means the
    // button was raised after the card.
    EXPECT_GT(parent.children().indexOf(button), parent.children().indexOf(card));

    // Nearer than 20 pixels to the parent's edge: the button starts at the edge, whole.
    card->move(5, 40);
    // 5 - 20 would be -15, outside the parent, so the left edge is held at 0 and the size stays
    // whole.
    EXPECT_EQ(button->geometry(), QRect(0, 40 + (card->height() - 16) / 2, 27, 17));
}

// A box made without a caption must still work: its markup is the lone "<P>" that an empty caption
// gives.
TEST(DetailCaptionBox, WhiteFramedAndEmptyWithoutText)
{
    QWidget parent;
    parent.resize(300, 300);
    auto* box = new CDetailCaptionBox(nullptr);
    ASSERT_TRUE(box->CreateInRect(0, QRect(0, 0, 200, 200), &parent, 0));
    EXPECT_EQ(box->GetFrameKind(), 2);
    EXPECT_EQ(box->GetBkColor(), QColor(Qt::white));
    box->SetCaptionField(221);
    EXPECT_EQ(box->GetMarkup(), "<P>");
    // The box takes the requested size, here smaller than the one it was made with, and keeps its
    // top left corner.
    box->OnRequestResize(QSize(150, 60));
    EXPECT_EQ(box->geometry(), QRect(0, 0, 150, 60));
}
