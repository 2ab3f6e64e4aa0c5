// The article's film strip on screen: the picture buttons' faces and clicks, and a roll of five
// pictures stepped tick by tick (the timer is not waited for) with the sounds and Stop posts it
// makes. QM_SCREENSHOT_DIR=FOLDER also writes the strip rolled down as film-strip-rolled.png.

#include "ArticleWindowFixture.h"
#include "article/ArticleControlRecord.h"
#include "article/ArticleDoc.h"
#include "article/ui/CArticleFilmStrip.h"
#include "builder/ArticleRecordWriter.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/CDibButton.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qm;
using articlewin::drain;
using Look = CMediaListThumbnail::Look;

namespace {

/// Records the private messages posted or sent to it.
class Recorder : public QWidget {
public:
    std::vector<std::pair<int, qintptr>> log; // id, lParam
    bool event(QEvent* e) override
    {
        if (e->type() != MessageEvent::eventType())
            return QWidget::event(e);
        auto* m = static_cast<MessageEvent*>(e);
        log.push_back({m->id(), m->lParam()});
        return true;
    }
    std::vector<qintptr> of(int id) const
    {
        std::vector<qintptr> out;
        for (const auto& [logged, l] : log) {
            if (logged == id)
                out.push_back(l);
        }
        return out;
    }
};

/// Application services whose sounds and frame are recorded.
class RecordingApp : public articlewin::App {
public:
    using App::App;
    bool PlaySound(int id, bool loop) override
    {
        sounds << QStringLiteral("%1 %2").arg(loop ? "loop" : "play").arg(id);
        return true;
    }
    int StopSound(int) override
    {
        sounds << QStringLiteral("stop");
        return 0;
    }
    QWidget* GetBaseWindow() const override { return const_cast<Recorder*>(&frameLog); }

    QStringList sounds;
    Recorder frameLog;
};

void attachMedia(CArticleDoc& doc, const std::vector<std::pair<std::uint32_t, char>>& items)
{
    builder::ArticleDraft record;
    record.title = "Media";
    record.sections.push_back({});
    for (const auto& [rin, kind] : items)
        record.media.push_back({rin, kind, 0, "item"});
    doc.Attach(ArticleControlRecord(builder::writeArticleRecord(record)));
}

std::optional<CDib> colouredPicture(const CReference& item)
{
    QImage image(96, 72, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(int(item.GetRin() % 6) * 60, 200, 230));
    return CDib::fromImage(image);
}

CMediaListThumbnail* thumbnail(const CArticleFilmStrip& strip, int i)
{
    return qobject_cast<CMediaListThumbnail*>(strip.Control()->GetItem(i));
}

struct StripOnScreen {
    explicit StripOnScreen(const std::vector<std::pair<std::uint32_t, char>>& items)
    {
        attachMedia(doc, items);
        strip.SetPictureSource(colouredPicture);
        strip.SetArticleWindow(&articleWindow);
        strip.Fill(&doc);
        strip.show();
    }
    QTemporaryDir dir;
    RecordingApp app{dir.filePath(QStringLiteral("quillmark.ini")), 1};
    articlewin::BundleKit kit{1};
    CArticleDoc doc;
    Recorder articleWindow;
    CArticleFilmStrip strip;
};

} // namespace

TEST(MediaListThumbnail, ChoosesItsFaceAndTellsThePaneItsIndex)
{
    const struct {
        bool pressed, focused, checked, hot;
        Look look;
    } looks[] = {
        {false, false, false, false, Look::Normal}, {false, false, false, true, Look::Hot},
        {true, true, false, true, Look::Focus},     {true, false, false, true, Look::Normal},
        {false, true, false, false, Look::Focus},   {false, false, true, true, Look::Normal},
    };
    for (const auto& c : looks)
        EXPECT_EQ(CMediaListThumbnail::ChooseLook(c.pressed, c.focused, c.checked, c.hot), c.look);

    StripOnScreen s({{1000001, 'P'}, {6000010, 'S'}, {1000003, 'P'}});
    ASSERT_EQ(s.strip.Control()->GetItemCount(), 3);
    CMediaListThumbnail* first = thumbnail(s.strip, 0);
    EXPECT_EQ(first->size(), QSize(44, 32));
    EXPECT_NE(first->Face(Look::Focus), first->Face(Look::Normal));
    EXPECT_NE(first->Face(Look::Hot), first->Face(Look::Normal));

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(first, &enter);
    EXPECT_EQ(first->CurrentLook(), Look::Hot);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(first, &leave);
    EXPECT_EQ(first->CurrentLook(), Look::Normal);

    // A press on the third picture goes to its media item; a double-click on the in-text
    // sound clip scrolls there and plays it.
    QTest::mousePress(thumbnail(s.strip, 2), Qt::LeftButton);
    EXPECT_TRUE(thumbnail(s.strip, 2)->isDown());
    QTest::mouseRelease(thumbnail(s.strip, 2), Qt::LeftButton);
    QTest::mouseDClick(thumbnail(s.strip, 1), Qt::LeftButton);
    drain();
    // The double-click's own move is sent at once, before the presses' posted ones arrive.
    EXPECT_EQ(s.articleWindow.of(QMM_ARTICLEGOTO), (std::vector<qintptr>{1, 2, 1}));
    EXPECT_EQ(s.articleWindow.of(QMM_PLAYCLIP), (std::vector<qintptr>{6000010}));
}

TEST(ArticleFilmStrip, FivePicturesRollDownOnTheirOwnThenUpAndDownByTheButton)
{
    StripOnScreen s(
        {{1000001, 'P'}, {1000002, 'P'}, {1000003, 'P'}, {1000004, 'P'}, {1000005, 'P'}});
    CFilmStripCtrl& film = *s.strip.Control();
    ASSERT_EQ(film.GetItemCount(), 5);
    EXPECT_EQ(film.GetRollState(), -1);
    EXPECT_TRUE(film.RollButton()->isVisible());

    // The filling starts the roll down itself, without the roll's looping sound.
    EXPECT_TRUE(film.RollTimer().isActive());
    EXPECT_EQ(film.RollTimer().interval(), 15);
    EXPECT_FALSE(film.RollButton()->isEnabled());
    const auto rollToTheEnd = [&film] {
        for (int tick = 0; tick < 41; ++tick)
            film.OnRollTimer();
        EXPECT_FALSE(film.RollTimer().isActive());
        EXPECT_TRUE(film.RollButton()->isEnabled());
    };
    rollToTheEnd();
    EXPECT_FALSE(s.app.sounds.contains(QStringLiteral("loop 9029")));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(thumbnail(s.strip, i)->y(), i * 32) << "picture " << i;
    EXPECT_EQ(film.RollButton()->y(), 160);
    EXPECT_FALSE(s.strip.ScrollUpButton()->isHidden());
    drain();
    EXPECT_EQ(s.app.frameLog.of(QMM_ENABLESTOP), (std::vector<qintptr>{1, 0}));

    const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        s.strip.grab().save(QDir(folder).filePath(QStringLiteral("film-strip-rolled.png")));

    // The reader's first press rolls it up, the next one down again, each with its sounds.
    s.app.sounds.clear();
    QTest::mouseClick(film.RollButton(), Qt::LeftButton);
    EXPECT_FALSE(film.RollButton()->isEnabled());
    rollToTheEnd();
    EXPECT_EQ(film.GetRollState(), 0);
    EXPECT_EQ(film.RollButton()->y(), 0);
    EXPECT_LT(thumbnail(s.strip, 4)->geometry().bottom(), 0) << "rolled up: nothing shows";
    EXPECT_EQ(s.app.sounds, (QStringList{"play 9030", "loop 9029", "stop", "play 9031"}));

    s.app.sounds.clear();
    QTest::mouseClick(film.RollButton(), Qt::LeftButton);
    rollToTheEnd();
    EXPECT_EQ(film.GetRollState(), 1);
    EXPECT_EQ(thumbnail(s.strip, 0)->y(), 0);
    EXPECT_EQ(film.RollButton()->y(), 160);
    EXPECT_EQ(s.app.sounds, (QStringList{"play 9030", "loop 9029", "stop", "play 9031"}));

    // Halfway back up the toolbar's Home rolls it straight up and nothing is left running.
    s.strip.OnRollButton();
    for (int tick = 0; tick < 20; ++tick)
        film.OnRollTimer();
    s.strip.CloseAtOnce();
    film.OnRollTimer();
    EXPECT_FALSE(film.RollTimer().isActive());
    EXPECT_EQ(film.RollButton()->y(), 0);
    EXPECT_LT(thumbnail(s.strip, 4)->geometry().bottom(), 0);
    drain();
    EXPECT_EQ(s.app.frameLog.of(QMM_ENABLESTOP).back(), 0);
    EXPECT_EQ(s.app.sounds.back(), "stop");
}

TEST(ArticleFilmStrip, AStepAfterARollShowsBothScrollButtons)
{
    StripOnScreen s(
        {{1000001, 'P'}, {1000002, 'P'}, {1000003, 'P'}, {1000004, 'P'}, {1000005, 'P'}});
    CFilmStripCtrl& film = *s.strip.Control();
    const auto rollToTheEnd = [&film] {
        for (int tick = 0; tick < 41; ++tick)
            film.OnRollTimer();
    };
    rollToTheEnd();
    // Rolled shut and open again: the roll leaves only the scroll-up button.
    s.strip.OnRollButton();
    rollToTheEnd();
    s.strip.OnRollButton();
    rollToTheEnd();
    ASSERT_EQ(film.GetRollState(), 1);
    ASSERT_TRUE(s.strip.ScrollDownButton()->isHidden());

    // A step forward brings the scroll-down button back, so the reader can step back.
    s.strip.ScrollForward();
    EXPECT_FALSE(s.strip.ScrollDownButton()->isHidden());
    EXPECT_TRUE(s.strip.ScrollDownButton()->isEnabled());
    EXPECT_FALSE(s.strip.ScrollUpButton()->isHidden());
    s.strip.ScrollBack();
    EXPECT_TRUE(film.AtStart());
    EXPECT_FALSE(s.strip.ScrollDownButton()->isHidden());
    EXPECT_FALSE(s.strip.ScrollDownButton()->isEnabled()) << "at the start it is greyed";
}

TEST(ArticleFilmStrip, ScrollButtonNotificationsRepeatEvery150MsAndTheCountdownPicksTheSound)
{
    StripOnScreen s({{1000001, 'P'},
                     {1000002, 'P'},
                     {1000003, 'P'},
                     {1000004, 'P'},
                     {1000005, 'P'},
                     {1000006, 'P'}});
    CFilmStripCtrl& film = *s.strip.Control();
    ASSERT_TRUE(s.strip.ScrollUpButton()->isEnabled());
    const QPoint up = s.strip.ScrollUpButton()->geometry().center();
    const int start = film.ScrollOffset();

    // The button's own notification: a step, then one every 150 ms.
    s.app.sounds.clear();
    s.strip.ScrollUpButton()->click();
    EXPECT_EQ(film.ScrollOffset(), start + 32);
    ASSERT_TRUE(s.strip.RepeatTimer().isActive());
    EXPECT_EQ(s.strip.RepeatTimer().interval(), 150);
    EXPECT_EQ(s.strip.RepeatCountdown(), 0);
    // Released before a repeat: the scrolling sound only stops.
    QTest::mouseRelease(&s.strip, Qt::LeftButton, {}, up);
    EXPECT_FALSE(s.strip.RepeatTimer().isActive());
    EXPECT_EQ(s.app.sounds, (QStringList{"loop 9029", "stop"}));

    // Held through a repeat: the release plays the end sound.
    s.app.sounds.clear();
    s.strip.ScrollUpButton()->click();
    s.strip.OnRepeatTimer();
    EXPECT_EQ(film.ScrollOffset(), start + 96);
    EXPECT_EQ(s.strip.RepeatCountdown(), 1);
    QTest::mouseRelease(&s.strip, Qt::LeftButton, {}, up);
    EXPECT_EQ(s.app.sounds, (QStringList{"loop 9029", "stop", "play 9031"}));

    // A press on the strip over the button counts down from 1: its release plays it too.
    s.app.sounds.clear();
    const QPoint down = s.strip.ScrollDownButton()->geometry().center();
    QTest::mousePress(&s.strip, Qt::LeftButton, {}, down);
    EXPECT_EQ(s.strip.RepeatCountdown(), 1);
    EXPECT_EQ(s.strip.RepeatTimer().interval(), 500);
    QTest::mouseRelease(&s.strip, Qt::LeftButton, {}, down);
    EXPECT_EQ(s.app.sounds, (QStringList{"loop 9029", "stop", "play 9031"}));
    EXPECT_EQ(film.ScrollOffset(), start + 64);
}
