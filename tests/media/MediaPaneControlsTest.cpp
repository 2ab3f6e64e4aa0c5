// The caption tab's short captions, the instruction pane's topics and the group selector of the
// Browse Media window, and a picture of all the panes side by side.
#include "MediaPanesSupport.h"
#include "PictureRecords.h"
#include "data/reference/HitList.h"
#include "data/reference/ReferenceList.h"
#include "data/rin/Rin.h"
#include "media/CGrfDocument.h"
#include "media/CaptionMarkup.h"
#include "media/ui/CMiniArtThumb.h"
#include "media/ui/browse/CInstructionWnd.h"
#include "media/ui/browse/CMediaCaptionWin.h"
#include "media/ui/browse/CMediaListTab.h"
#include "media/ui/browse/CMediaOverviewWin.h"
#include "media/ui/browse/CMediaSlidingSelector.h"
#include "media/ui/browse/InstructionTexts.h"
#include "media/ui/browse/ShortCaptionFit.h"
#include "platform/MessageIds.h"
#include "support/ArtKitHost.h"
#include "ui/CDibButton.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using qmtest::makeItem;

namespace {

/// A measurer whose text is `perPoint` pixels wide for each point of size, and as tall as the
/// size in points times 1.6.
class ScaledMeasurer : public qm::CaptionMeasurer {
public:
    // Takes the width per point, so that a test picks the size at which a text fits without
    // depending on installed fonts. With 20, a size of 100 tenths measures 200 by 16 pixels, and
    // 97 tenths 194 by 15.
    explicit ScaledMeasurer(int perPoint)
        : perPoint_(perPoint)
    {
    }
    QSize measure(const QString&, int tenths) override
    {
        // Keeps the sizes asked for, so that a test can count how many steps the search took.
        sizes.push_back(tenths);
        return {perPoint_ * tenths / 10, tenths * 16 / 100};
    }
    std::vector<int> sizes;

private:
    int perPoint_;
};

TEST(ShortCaption, FittingSizes)
{
    struct Case {
        const char* name;
        int perPoint;
        QRect rect;
        int fittedBefore;
        bool fits;
        int fittedAfter;
        int measurements;
    };
    // The search starts at 100 tenths, goes down by 3 and stops once the width or the height fits;
    // the width alone decides `fits`. The size kept is 3 below the last one measured. In the
    // second case 100, 97, 94 and 91 are too wide and too tall (91 gives 182 pixels for 180), 88
    // gives 176, and 85 is kept. In the third the fourteenth size, 61, is the last tried, leaving
    // 58. A size kept from before is measured as it is and returned unchanged.
    const Case cases[] = {
        // Fits at 10 points: 9.7 is kept for drawing.
        {"fits at once", 20, QRect(0, 0, 300, 30), 0, true, 97, 1},
        // Taller than the rectangle until the width fits at 8.8 points (176 pixels).
        {"shrinks until it fits", 20, QRect(0, 0, 180, 10), 0, true, 85, 5},
        // Never fits: the sizes run down to 6.1 points.
        {"too long", 100, QRect(0, 0, 100, 5), 0, false, 58, 14},
        // Too wide at 10 points, yet the height test passing ends the search.
        {"wide but low text", 100, QRect(0, 0, 100, 30), 0, false, 97, 1},
        {"a kept size is measured once", 20, QRect(0, 0, 200, 30), 97, true, 97, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScaledMeasurer measurer(c.perPoint);
        const qm::ShortCaptionFit fit =
            qm::fitShortCaption(measurer, QStringLiteral("caption"), c.rect, c.fittedBefore);
        EXPECT_EQ(fit.fits, c.fits);
        EXPECT_EQ(fit.fittedSize, c.fittedAfter);
        EXPECT_EQ(int(measurer.sizes.size()), c.measurements);
    }
    // A fitting caption stands at the rectangle's left, centred in its height.
    ScaledMeasurer measurer(20);
    const auto fit = qm::fitShortCaption(measurer, QStringLiteral("x"), QRect(10, 20, 300, 30), 0);
    // Width 200 and height 16 are those measured at 10 points, not at the 9.7 kept for drawing.
    // The top is 20 + 7 = 27.
    EXPECT_EQ(fit.titleRect, QRect(10, 20 + (30 - 16) / 2, 200, 16));
}

// Fixture with a document opened on a picture record built by hand, so that a test chooses the
// caption and the search hits in it.
class CaptionTab : public qmtest::PaneTest {
protected:
    /// Opens a picture whose caption is `caption`, with `hits`.
    void open(const std::string& caption, std::vector<CHitLocation> hits = {})
    {
        qmtest::HandRecord record;
        record.caption = caption;
        // The record has to be stored and the stores installed before document.Create below, which
        // opens the item by the same RIN.
        stores.add(1, record.rin, record.build());
        stores.install();
        auto item = makeItem(record.rin, MEDIA_PICTURE, "Red planet");
        // Without hits the item gets no hit list at all, rather than an empty one. Otherwise
        // ownership of the list passes to the item.
        if (!hits.empty()) {
            auto list = std::make_unique<CHitList>();
            for (const CHitLocation& hit : hits)
                list->Add(hit);
            item->SetHitList(std::move(list));
        }
        // A failed ASSERT leaves this helper only; the calling test runs on with a document that
        // did not open.
        ASSERT_TRUE(document.Create(*item, false));
    }

    // Declared before the document and so destroyed after it, which keeps the stores alive as long
    // as the document that was opened from them.
    qmtest::MediaStoresFixture stores;
    CGrfDocument document;
};

TEST_F(CaptionTab, ShortCaptionGoesIntoTheTitleAndHidesTheTab)
{
    open("Mars");
    CMediaCaptionWin tab(&document);
    ASSERT_TRUE(tab.Create(QRect(0, 0, 200, 240), &frame, 15002));
    // Must be set before SetCaption, which does the measuring.
    tab.SetMeasurer(std::make_unique<ScaledMeasurer>(20));
    tab.show();
    // Lets whatever showing the tab queued arrive first and then clears it, so that the single
    // report found below stems from SetCaption.
    QCoreApplication::sendPostedEvents();
    frame.received.clear();

    const QRect title(300, 0, 300, 30);
    // 0 means that the caption fits the title rectangle: "Mars" measures 200 by 16 pixels at 10
    // points for a space of 300 by 30. The test below gets 1 for one that does not fit.
    EXPECT_EQ(tab.SetCaption(&title), 0);
    EXPECT_TRUE(tab.IsShortMode());
    EXPECT_EQ(tab.FittedSize(), 97);
    EXPECT_FALSE(tab.isVisible());
    const auto reports = frame.of(qm::QMM_TABVISIBLE);
    ASSERT_EQ(reports.size(), 1u);
    // -1 is neither the 1 of a shown tab nor the 0 of a closed one, so the frame can tell a tab
    // hidden for its short caption from one the reader closed.
    EXPECT_EQ(reports[0]->wParam, -1);

    QImage image(600, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // In short mode the caption is painted with the caller's painter and the result is 0.
    EXPECT_EQ(tab.ShowCaption(&painter), 0);
    // The painter has to let go of the image before its pixels are read.
    painter.end();
    EXPECT_NE(image.pixel(tab.TitleRect().topLeft()), qRgb(255, 255, 255)); // filled
}

TEST_F(CaptionTab, LongCaptionShowsInTheViewWithItsHits)
{
    // The hit covers the first seven characters, "Olympus", which the markup wraps in RED tags;
    // the carriage return becomes </P>.
    open("Olympus Mons is high.\rIt is a volcano.", {{qm::kCaptionField, 0, 7}});
    CMediaCaptionWin tab(&document);
    ASSERT_TRUE(tab.Create(QRect(0, 0, 200, 240), &frame, 15002));
    // At 200 pixels for each point the text is 2000 wide at 10 points, far over the 100 of the
    // title. Its height of 16 fits into 30, which ends the search after one measurement, without a
    // fit.
    tab.SetMeasurer(std::make_unique<ScaledMeasurer>(200));
    int refits = 0;
    tab.SetRefitCommand([&] { ++refits; });
    const QRect title(300, 0, 100, 30);
    EXPECT_EQ(tab.SetCaption(&title), 1);
    EXPECT_FALSE(tab.IsShortMode());
    EXPECT_EQ(tab.CaptionString(), tab.BuildMarkup(qm::kCaptionField));
    // rfind with position 0 can match at the very start only, so this checks a prefix and leaves
    // the end of the markup open.
    EXPECT_EQ(tab.CaptionString().rfind("<RED>Olympus</RED> Mons is high.</P>It is a volcano.", 0),
              0u);
    // No painter is needed here, because a long caption goes into the tab's view, which this call
    // also makes visible.
    EXPECT_GT(tab.ShowCaption(nullptr), 0);
    EXPECT_TRUE(tab.isVisible());
    EXPECT_EQ(tab.View()->GetMarkup(), tab.CaptionString());
    tab.ShowCaption(nullptr);
    EXPECT_EQ(refits, 1); // once for each new caption

    tab.SetAllowed(false);
    // The ban outranks a caption that is ready: the call returns -2 and hides a tab that was
    // visible.
    EXPECT_EQ(tab.ShowCaption(nullptr), -2);
    EXPECT_FALSE(tab.isVisible());
}

TEST(InstructionTexts, TopicsAndTheirTexts)
{
    const std::string bubbles = qm::topicText(qm::kInstructionBubbles);
    EXPECT_EQ(bubbles, qm::instructionText(117) + qm::instructionText(118));
    // Carried from one heading to the next, so the headings must appear in this order. Once one is
    // missing, `at` is npos and the searches after it fail too.
    std::size_t at = 0;
    for (const char* heading : {"1.  WHAT IS A BUBBLE VIEW?", "2.  MOVING AROUND", "3.  SPEED",
                                "4.  ZOOM", "5.  MULTIPLE VIEWS", "6.  RESET VIEW"}) {
        at = bubbles.find(heading, at);
        EXPECT_NE(at, std::string::npos) << heading;
    }
    EXPECT_EQ(qm::instructionText(114).rfind("There are thousands of pictures in Quillmark "
                                             "articles.",
                                             0),
              0u);
    EXPECT_EQ(qm::instructionText(119).rfind("Sound clips are represented by a sound icon (a "
                                             "small picture of a speaker).",
                                             0),
              0u);
    EXPECT_NE(qm::instructionText(116).find("</P><P>"), std::string::npos);
    // A number without a text gives an empty string instead of an error.
    EXPECT_EQ(qm::instructionText(120), "");

    struct Case {
        qm::CheckedTopics checked;
        int text;
    };
    // With several topics checked one text is chosen by rank: sounds come before video, and video
    // and animations, which share 115, before pictures. Nothing checked gives 0. Members not named
    // in the braces stay at their defaults.
    const Case cases[] = {
        {{.animations = true, .pictures = true}, 115},
        {{.simulations = true, .bubbles = true}, 116},
        {{.sounds = true, .video = true, .pictures = true}, 119},
        {{.video = true, .pictures = true}, 115},
        {{.pictures = true}, 114},
        {{}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qm::checkedTopicText(c.checked), c.text);
}

class InstructionPane : public CaptionTab {};

TEST_F(InstructionPane, TopicButtonsChooseTheText)
{
    // Set before Create, as the size checked below is the one for this screen class, the same 174
    // by 237 the list tabs have.
    services.screenClass = 0;
    CInstructionWnd pane;
    ASSERT_TRUE(pane.Create(QStringLiteral("INSTRUCTIONS"), 10, 10, &frame));
    EXPECT_EQ(pane.size(), QSize(174, 237));
    // The pane opens on the pictures text with button 5 down, before anything is clicked.
    EXPECT_EQ(pane.CurrentText(), qm::instructionText(114));
    EXPECT_TRUE(pane.TopicButton(5)->GetCheckState());
    pane.show();

    QTest::mouseClick(pane.TopicButton(2), Qt::LeftButton); // BUBBLE VIEWS
    EXPECT_EQ(pane.CurrentText(), qm::topicText(117));
    EXPECT_EQ(pane.View()->GetMarkup(), pane.CurrentText());
    // The topic buttons exclude one another: pressing one lifts the one that was down.
    EXPECT_TRUE(pane.TopicButton(2)->GetCheckState());
    EXPECT_FALSE(pane.TopicButton(5)->GetCheckState());
    pane.OnTopicCommand(29469); // VIDEO
    EXPECT_EQ(pane.CurrentText(), qm::instructionText(115));

    // A size change moves the view; the same size again leaves it where it was put.
    pane.resize(200, 300);
    const QRect placed = pane.View()->geometry();
    // The shift of 3 pixels is a marker. Laying the view out again would undo it, so finding it
    // after a resize to the same size shows that nothing was moved.
    pane.View()->move(placed.topLeft() + QPoint(3, 3));
    pane.resize(200, 300);
    EXPECT_EQ(pane.View()->geometry().topLeft(), placed.topLeft() + QPoint(3, 3));
}

// Drives a selector and notes the positions it reports. The callback captures `this`, so an object
// of this type must stay where it was made. SetRange counts members from 1 while the callback and
// GetPosition count from 0: a start at 2 is position 1.
struct SelectorRun {
    CMediaSlidingSelector selector;
    std::vector<int> told;
    explicit SelectorRun(int count, int position = 1)
    {
        selector.Create(nullptr, 0, 0);
        // Connected before SetRange, so a report made by setting the range would show up in
        // `told`; the tests that expect it empty rely on this.
        selector.SetSelectCallback([this](int p) { told.push_back(p); });
        selector.SetRange(count, position);
        selector.show();
    }
    // Height 12 is the middle of the knob's band, which runs from 5 to 19, so x alone decides
    // which part is hit.
    void click(int x) { QTest::mouseClick(&selector, Qt::LeftButton, {}, QPoint(x, 12)); }
};

TEST(SlidingSelector, FiveMembers)
{
    SelectorRun run(5);
    CMediaSlidingSelector& s = run.selector;
    EXPECT_EQ(s.GetStep(), 30);
    // Stops lie one step apart: 59 + 3 * 30 = 149 for stop 4, which puts stop 0 at 29.
    EXPECT_EQ(s.StopRect(1), CMediaSlidingSelector::box(59, 5, 73, 19));
    EXPECT_EQ(s.StopRect(4), CMediaSlidingSelector::box(149, 5, 163, 19));

    run.click(25); // left arrow at the first member: nothing
    EXPECT_TRUE(run.told.empty());
    // The knob does not jump to the point clicked: 160 lies within the last stop, yet the position
    // goes from 0 to 1.
    run.click(160); // the track far right of the knob: one member on
    EXPECT_EQ(run.told, std::vector<int>{1});
    run.click(167); // right arrow
    run.click(167);
    run.click(167);
    EXPECT_EQ(run.told, (std::vector<int>{1, 2, 3, 4}));
    // The last stop is drawn as the last knob; the right arrow does nothing there.
    EXPECT_EQ(s.PaintedKnobRect(), CMediaSlidingSelector::lastKnobRect());
    run.click(167);
    EXPECT_EQ(run.told.size(), 4u);
    run.click(35); // the track left of the knob: one member back
    EXPECT_EQ(s.GetPosition(), 3);
}

TEST(SlidingSelector, DragMovesMemberByMemberAndReturnsWhenReleasedAway)
{
    SelectorRun run(5, 2); // knob at stop 1: 59 to 73
    CMediaSlidingSelector& s = run.selector;
    QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(65, 12));
    // Built by hand so that it carries the left button as held down, which is what makes a move a
    // drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(126, 12), QPointF(126, 12), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&s, &move);
    EXPECT_TRUE(s.IsDragging());
    EXPECT_EQ(s.GetPosition(), 3); // 61 pixels: two stops on
    // The member passed on the way is not reported; one move gives one report, for the stop it
    // reached.
    EXPECT_EQ(run.told, (std::vector<int>{3}));
    // Released below the track, off the knob: back to the second member.
    QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(126, 22));
    EXPECT_FALSE(s.IsDragging());
    EXPECT_EQ(s.GetPosition(), 1);
    EXPECT_EQ(run.told, (std::vector<int>{3, 1}));

    // Released on the knob reached: the member stays.
    QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(65, 12));
    // 31 pixels make one stop, and 96 lies within stop 2 (89 to 103), so the release finds the
    // knob under the pointer.
    QMouseEvent again(QEvent::MouseMove, QPointF(96, 12), QPointF(96, 12), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&s, &again);
    QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(96, 12));
    EXPECT_EQ(s.GetPosition(), 2);
}

TEST(SlidingSelector, AnyGroupSize)
{
    SelectorRun one(1);
    // With one member there is no gap between stops to divide the track by, and neither the track
    // nor the right arrow reports anything.
    EXPECT_EQ(one.selector.GetLastPosition(), 0);
    one.click(160);
    one.click(167);
    EXPECT_TRUE(one.told.empty());
    EXPECT_EQ(one.selector.PaintedKnobRect(), CMediaSlidingSelector::firstKnobRect());

    SelectorRun many(30, 30);
    // The stops of five members span 120 pixels. Shared among the 29 gaps of thirty members that
    // is 4.1, cut to 4 whole pixels.
    EXPECT_EQ(many.selector.GetStep(), 4);
    EXPECT_EQ(many.selector.PaintedKnobRect(), CMediaSlidingSelector::lastKnobRect());
    many.click(25);
    EXPECT_EQ(many.told, std::vector<int>{28});
    EXPECT_TRUE(CMediaSlidingSelector::trackRect().contains(many.selector.StopRect(28)));
}

TEST(SlidingSelector, NoMemberShownStepsToTheFirstMember)
{
    SelectorRun run(5, 0); // the item shown is none of the five
    CMediaSlidingSelector& s = run.selector;
    // A start of 0, one below the first member, becomes kNoMember. The knob is then drawn at the
    // first stop but without a number, which tells it from member 1.
    EXPECT_EQ(s.GetPosition(), CMediaSlidingSelector::kNoMember);
    EXPECT_EQ(s.KnobText(), QString());
    EXPECT_EQ(s.PaintedKnobRect(), CMediaSlidingSelector::firstKnobRect());
    run.click(25); // left arrow: nothing before no member
    EXPECT_TRUE(run.told.empty());
    run.click(167); // right arrow: member 1, not member 2
    EXPECT_EQ(run.told, std::vector<int>{0});
    // The knob shows the member counted from 1, while the position reported is 0.
    EXPECT_EQ(s.KnobText(), QStringLiteral("1"));

    SelectorRun dragged(5, 0); // a small drag from no member shows nothing yet
    QTest::mousePress(&dragged.selector, Qt::LeftButton, {}, QPoint(36, 12));
    QMouseEvent nudge(QEvent::MouseMove, QPointF(40, 12), QPointF(40, 12), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dragged.selector, &nudge);
    // Moved by 4 pixels of a 30 pixel step and released below the knob, the drag goes back to
    // where it began. That was no member, so there is nothing to report.
    QTest::mouseRelease(&dragged.selector, Qt::LeftButton, {}, QPoint(40, 30));
    EXPECT_TRUE(dragged.told.empty());
    EXPECT_EQ(dragged.selector.GetPosition(), CMediaSlidingSelector::kNoMember);
}

/// Art from the generator and the palette entries the panes use.
class PaneArtHost : public qmtest::ArtKitHost {
public:
    // Entries not listed here fall through to the base host. Entry 10 differs from the pure white
    // of 255 by one step of blue.
    QColor paletteColor(int index) override
    {
        switch (index) {
        case 10:
            return {255, 255, 254};
        case 30:
            return {99, 99, 165};
        case 56:
            return {198, 198, 222};
        case 58:
            return {74, 74, 148};
        case 255:
            return Qt::white;
        default:
            return ArtKitHost::paletteColor(index);
        }
    }
};

// Writes a picture of the panes for a person to look at:
// QM_SCREENSHOT_DIR=/some/folder ctest -R test_media_panes (skipped without it).
TEST_F(CaptionTab, PicturePanesSideBySide)
{
    const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    // Leaves before any window or record is made, so an ordinary run costs nothing here.
    if (folder.isEmpty())
        GTEST_SKIP() << "QM_SCREENSHOT_DIR not set";
    // Declared ahead of the widgets so that it outlives them; they may still ask for art or
    // colours while being destroyed.
    PaneArtHost art;
    services.writeFile(QStringLiteral("Jlookcd1.dat"),
                       "Pic\t1000100\t1\tDeimos\nMap\t3000101\t1\tAfrica\n"
                       "Vid\t4020001\t1\tVolcano\nAni\t4010001\t1\tOrbit of Mars\n"
                       "Snd\t6000001\t1\tBirdsong\n");
    // The hit starts at 1 because the byte in front of "Olympus" counts as a character. The
    // literal is split after \x81 on purpose: a hex escape takes all the hex digits that follow,
    // so the 8 and 0 of "80 kilometres" would be read as part of it.
    open("\x82Olympus Mons\x80 is the highest volcano of the solar system, nearly three "
         "times as high as Mount Everest.\r\rIts caldera is \x81"
         "80 kilometres\x80 across.",
         {{qm::kCaptionField, 1, 7}});

    // Parent of the panes and declared before them, so that they are destroyed first and it does
    // not delete objects that live on the stack.
    QWidget host;
    host.setAutoFillBackground(true);
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, QColor(40, 40, 60));
    host.setPalette(palette);
    host.resize(980, 400);

    CReferenceList media;
    media.AddTail(makeItem(4'020'001, MEDIA_VIDEO, "Volcano"));
    media.AddTail(makeItem(1'000'100, MEDIA_PICTURE, "Olympus Mons"));
    media.AddTail(makeItem(6'000'001, MEDIA_SOUND, "Birdsong"));
    media.AddTail(makeItem(1'000'200, MEDIA_PICTUREANDSOUND, "Surf", 2));
    media.AddTail(makeItem(4'050'001, MEDIA_PHOTOBUBBLES, "Crater floor", 2));
    CMediaListTab list;
    // The panes stand 10 pixels apart, given list tabs 174 wide as in screen classes 0 and 1: 10 +
    // 174 + 10 = 194 for the next one. A wider class would make them overlap.
    ASSERT_TRUE(list.Create(QStringLiteral("BROWSE MEDIA"), 10, 10, &host, 15001));
    list.SetMediaList(&media);
    CMediaListTab disc;
    ASSERT_TRUE(disc.Create(QStringLiteral("BROWSE MEDIA"), 194, 10, &host, 15005));
    CMediaCaptionWin caption(&document);
    ASSERT_TRUE(caption.Create(QRect(378, 10, 200, 297), &host, 15002));
    caption.SetBackgroundColor(Qt::white);
    CMediaOverviewWin overview;
    ASSERT_TRUE(overview.Create(QStringLiteral("OVERLAYS"), 588, 10, &host, 15004));
    CReferenceList overlays;
    overlays.AddTail(makeItem(3'000'101, MEDIA_MAP, "Political"));
    overlays.AddTail(makeItem(1'000'300, MEDIA_PICTURE, "Terrain"));
    overview.FillList(&overlays);
    CInstructionWnd instructions;
    ASSERT_TRUE(instructions.Create(QStringLiteral("INSTRUCTIONS"), 772, 10, &host));
    CMediaSlidingSelector selector;
    selector.Create(&host, 10, 330);
    selector.SetRange(5, 3);

    host.show();
    // The caption tab is missing from this list because ShowCaption below makes it visible itself.
    for (QWidget* w :
         std::initializer_list<QWidget*>{&list, &disc, &overview, &instructions, &selector})
        w->show();
    // Chosen after showing, so that the second pane shows disc 1 while the first stays on CURRENT.
    disc.SelectSource(CReferenceTab::kAllDisc1);
    caption.SetCaption(nullptr);
    caption.ShowCaption(nullptr);
    // Delivers the events still queued, so that the grab shows the panes in their final state.
    QCoreApplication::processEvents();
    // Saving does not create the folder, so a path that does not exist makes the test fail here.
    ASSERT_TRUE(host.grab().save(folder + QStringLiteral("/media-panes.png")));
}

} // namespace
