// The article's media strip: pictures from the article's media list, clicks and double-clicks
// that go to their items, the held scroll buttons, and the strip base the strip grows on.

#include "ArticleMainWinFixture.h"
#include "article/ArticleControlRecord.h"
#include "article/ui/CArticleFilmStrip.h"
#include "builder/ArticleRecordWriter.h"
#include "ui/CDib.h"
#include "ui/CFilmStripWnd.h"
#include "ui/CRollOverButton.h"

#include <QImage>
#include <QTest>

using namespace qm;
using articlewin::drain;

TEST_F(ArticleWindow, ADoubleClickedPictureOpensItsItemsWindow)
{
    open(article(101));
    const CArticleFilmStrip& strip = *win().GetFilmStrip();
    // The strip's handlers take a position in the strip, which is not the position in the media
    // list, since items can be left out. PictureIndex leads from the strip position to the media
    // index, and the document from there to the RIN. A RIN without a picture gives -1, which the
    // assertions below stop before it reaches a handler.
    const auto positionOf = [&](std::uint32_t rin) {
        for (std::size_t p = 0; p < strip.PictureIndex().size(); ++p) {
            if (win().GetDocument()->GetMediaRin(strip.PictureIndex()[p]) == rin)
                return static_cast<int>(p);
        }
        return -1;
    };
    const int map = positionOf(3000001);
    const int picture = positionOf(1001011);
    ASSERT_GE(map, 0);
    ASSERT_GE(picture, 0);
    // The atlas must not exist beforehand, or finding it after the double-click would prove
    // nothing.
    EXPECT_EQ(frame().GetAtlasWin(), nullptr);
    win().GetFilmStrip()->OnThumbnailDblClk(map);
    drain();
    EXPECT_NE(frame().GetAtlasWin(), nullptr) << "maps go to the atlas";
    win().GetFilmStrip()->OnThumbnailDblClk(picture);
    drain();
    EXPECT_NE(frame().GetMediaResourceWin(), nullptr) << "pictures go to the media window";
}

TEST(FilmStripBase, ItemsGrowTheWindowAndRemoveAllEmptiesIt)
{
    CFilmStripWnd strip;
    EXPECT_EQ(strip.GetItemCount(), 0);
    EXPECT_EQ(strip.GetRollState(), -1);
    EXPECT_EQ(strip.GetItemSize(), QSize(0, 0));
    EXPECT_TRUE(strip.AddItem(std::make_unique<QWidget>(&strip), 40, 30));
    EXPECT_TRUE(strip.AddItem(std::make_unique<QWidget>(&strip), 50, 20));
    // The width is the widest item plus 6, 50 + 6 = 56; the height is the sum 30 + 20 plus 10 for
    // each item, 70. The narrower third item leaves the width alone, and removing all items takes
    // only the height back to 0.
    EXPECT_EQ(strip.size(), QSize(56, 70));
    EXPECT_TRUE(strip.AddItem(std::make_unique<QWidget>(&strip), 10, 10));
    EXPECT_EQ(strip.RemoveAll(), 3);
    EXPECT_EQ(strip.size(), QSize(56, 0));
    EXPECT_EQ(strip.GetItemCount(), 0);
    // A null item is refused and reported as false.
    EXPECT_FALSE(strip.AddItem(nullptr, 1, 1));
}

namespace {

/// Records the private messages the strip sends its article window.
class MessageLog : public QObject {
public:
    std::vector<std::pair<int, std::pair<qintptr, qintptr>>> log;
    bool event(QEvent* e) override
    {
        // Other events keep their normal handling. The type is tested before the cast, and the
        // values are copied because Qt deletes a posted event after delivery.
        if (e->type() != MessageEvent::eventType())
            return QObject::event(e);
        auto* m = static_cast<MessageEvent*>(e);
        log.push_back({m->id(), {m->wParam(), m->lParam()}});
        return true;
    }
};

} // namespace

TEST(ArticleFilmStrip, PicturesSkipItemsWithoutOneAndClicksGoToTheirItem)
{
    builder::ArticleDraft record;
    record.title = "Media";
    record.sections.push_back({});
    record.media = {{1000001, 'P', 0, "one"},
                    {1000002, 'P', 0, "two"},
                    {6000010, 'S', 0, "clip"},
                    {1000004, 'P', 0, "four"}};
    CArticleDoc doc;
    doc.Attach(ArticleControlRecord(builder::writeArticleRecord(record)));

    articlewin::BundleKit kit(1);
    CArticleFilmStrip strip;
    MessageLog window;
    strip.SetArticleWindow(&window);
    // Item two's record holds no picture that decodes; item four has no record at all.
    strip.SetPictureSource([](const CReference& r) -> std::optional<CDib> {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        if (r.GetRin() == 1000004)
            return std::nullopt;
        return r.GetRin() == 1000002 ? CDib() : CDib::fromImage(image);
    });
    strip.Fill(&doc);
    EXPECT_EQ(strip.PictureIndex(), std::vector<int>({0, 2}));
    EXPECT_EQ(kit.messages,
              QStringList{"GIF Decoder ERROR thumbnail will show detailed information"});
    EXPECT_TRUE(strip.isEnabled());
    EXPECT_FALSE(strip.ScrollDownButton()->isEnabled());

    // The last value sent is the media index, not the strip position: the click on position 1
    // arrives as 2. The clicks are made in reverse order to show that the messages keep the order
    // of the clicks.
    strip.OnThumbnailClick(1);
    strip.OnThumbnailClick(0);
    drain();
    ASSERT_EQ(window.log.size(), 2u);
    EXPECT_EQ(window.log[0].second, std::make_pair(qintptr(4), qintptr(2))) << "in-text media";
    EXPECT_EQ(window.log[1].second, std::make_pair(qintptr(1), qintptr(0)));

    // Forward is the direction of the up button. With two pictures one step of 32 reaches the end,
    // so that button goes off and the down button, which was off at the start, comes on.
    strip.ScrollForward();
    EXPECT_EQ(strip.Control()->ScrollOffset(), 32);
    EXPECT_TRUE(strip.ScrollDownButton()->isEnabled());
    EXPECT_FALSE(strip.ScrollUpButton()->isEnabled()) << "at the end";

    // An article without media: no pictures, no scroll buttons, the strip disabled.
    CArticleDoc empty;
    builder::ArticleDraft none;
    none.title = "None";
    none.sections.push_back({});
    empty.Attach(ArticleControlRecord(builder::writeArticleRecord(none)));
    // Filling the same strip again must also clear away the two pictures left from the first
    // article.
    strip.Fill(&empty);
    EXPECT_EQ(strip.Control()->GetItemCount(), 0);
    EXPECT_FALSE(strip.isEnabled());
    EXPECT_TRUE(strip.ScrollUpButton()->isHidden());
}

TEST(ArticleFilmStrip, AHeldScrollButtonStepsEvery500Milliseconds)
{
    builder::ArticleDraft record;
    record.title = "Media";
    record.sections.push_back({});
    // Four pictures leave room for the two steps of 32 that the test makes; with two, the first
    // step would already reach the end.
    for (std::uint32_t rin = 1000001; rin <= 1000004; ++rin)
        record.media.push_back({rin, 'P', 0, "picture"});
    CArticleDoc doc;
    doc.Attach(ArticleControlRecord(builder::writeArticleRecord(record)));
    articlewin::BundleKit kit(1);
    CArticleFilmStrip strip;
    strip.SetPictureSource([](const CReference&) -> std::optional<CDib> {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::blue);
        return CDib::fromImage(image);
    });
    strip.Fill(&doc);
    strip.show();
    ASSERT_TRUE(strip.ScrollUpButton()->isEnabled());

    // The press steps at once; each tick of the timer (driven here, not waited for) steps
    // again, and the timer stays at 500 ms from the first tick on.
    const QPoint up = strip.ScrollUpButton()->geometry().center();
    // The press is sent to the strip at the button's centre, so the strip itself has to recognise
    // which button was hit.
    QTest::mousePress(&strip, Qt::LeftButton, {}, up);
    EXPECT_EQ(strip.Control()->ScrollOffset(), 32);
    ASSERT_TRUE(strip.RepeatTimer().isActive());
    EXPECT_EQ(strip.RepeatTimer().interval(), 500);
    // Calling the handler directly keeps the test independent of real time; the offset goes from
    // 32 to 64.
    strip.OnRepeatTimer();
    EXPECT_EQ(strip.Control()->ScrollOffset(), 64);
    EXPECT_EQ(strip.RepeatTimer().interval(), 500);
    QTest::mouseRelease(&strip, Qt::LeftButton, {}, up);
    EXPECT_FALSE(strip.RepeatTimer().isActive());
    strip.OnRepeatTimer(); // a tick after the release does nothing
    EXPECT_EQ(strip.Control()->ScrollOffset(), 64);
}
