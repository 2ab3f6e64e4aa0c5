// The map search pane over a small place list, with a fake type-ahead timer (no waiting) and
// a frame that records what the pane posts.

#include "atlas/ui/CAtlasMapSearch.h"
#include "data/reference/HitList.h"
#include "platform/MessageIds.h"
#include "support/RecordingFrame.h"
#include "support/TestData.h"
#include "ui/UiKit.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Keeps the callback instead of waiting, so a test decides when the delay has run out. Holding a
// callback is what counts as pending, and a new start replaces the one held.
class FakeTimer : public CAtlasMapSearch::Timer {
public:
    int starts = 0;
    void start(int ms, std::function<void()> fire) override
    {
        EXPECT_EQ(ms, 300);
        ++starts;
        fire_ = std::move(fire);
    }
    void stop() override { fire_ = nullptr; }
    bool pending() const override { return bool(fire_); }
    void fire()
    {
        ASSERT_TRUE(pending());
        // The callback is taken out and the field cleared before the call, so the timer is no
        // longer pending while it runs and the callback can start it again without its new one
        // being wiped afterwards.
        auto f = std::move(fire_);
        fire_ = nullptr;
        f();
    }

private:
    std::function<void()> fire_;
};

// Delivers posted events without entering an event loop; the repeated passes leave room for events
// that a handler posts in its turn.
void drain()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::sendPostedEvents();
}

// Records the warnings in place of showing them.
class WarningKit : public qm::UiKitHost {
public:
    // The kit is the host for exactly its own lifetime, so no warning can reach a destroyed
    // object.
    WarningKit() { qm::setUiKitHost(this); }
    ~WarningKit() override { qm::setUiKitHost(nullptr); }
    void showWarningMessage(const QString& text) override { warnings << text; }
    QStringList warnings;
};

class MapSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // "Place 000" .. "Place 249" on maps 3000300 + n, marking hot spots n and n + 1;
        // "Place 007" has a kind out of range.
        QByteArray data;
        // The row for 150 reads "k|3000450|t|220|150|2|Place 150". Padding to three digits makes
        // the order of the names the order of the numbers.
        for (int i = 0; i < 250; ++i)
            data += "k|" + QByteArray::number(3000300 + i) + "|t|" + (i == 7 ? "999" : "220") +
                    '|' + QByteArray::number(i) + "|2|Place " +
                    QByteArray::number(i).rightJustified(3, '0') + '\n';
        qmtest::writeFile(dir.filePath(QStringLiteral("map_loc.dat")), data);
        search = std::make_unique<CAtlasMapSearch>(dir.path());
        auto fake = std::make_unique<FakeTimer>();
        // The pane takes ownership of the timer, so the plain pointer is taken before the move and
        // is good only while the pane keeps that timer.
        timer = fake.get();
        search->SetTimer(std::move(fake));
        frame.resize(600, 500);
        ASSERT_TRUE(search->Create(QRect(0, 0, 235, 330), &frame, 11032));
        frame.show();
        search->show();
    }

    // The pane posts its message, so the queue is drained before looking. The result is null when
    // no open request was recorded.
    const qmtest::Posted* Opened()
    {
        drain();
        return frame.last(qm::QMM_OPENREFERENCE);
    }

    // Members are destroyed in reverse order: the pane goes before the frame it was created in,
    // and the kit outlives both.
    WarningKit kit;
    QTemporaryDir dir;
    qmtest::RecordingFrame frame;
    std::unique_ptr<CAtlasMapSearch> search;
    FakeTimer* timer = nullptr;
};

} // namespace

TEST_F(MapSearchTest, QuickKeysRunOneSearchAfterTheLast)
{
    EXPECT_EQ(search->entryRect(), QRect(QPoint(15, 52), QPoint(219, 75)));
    QTest::keyClicks(search->entry(), QStringLiteral("PLACE 15"));
    // Eight characters restart the timer eight times, and the list stays on its first row until it
    // fires.
    EXPECT_EQ(timer->starts, 8);
    EXPECT_EQ(search->list()->GetFirstVisibleIndex(), 1);
    timer->fire();
    // Rows count from 1, so "Place 150" is row 151; the capitals typed do not hinder the match.
    EXPECT_EQ(search->list()->GetFirstVisibleIndex(), 151);
    EXPECT_FALSE(timer->pending());
    EXPECT_EQ(frame.count(qm::QMM_OPENREFERENCE), 0);
}

// Return must not wait for the delay: it stops the timer and searches itself. The first name
// beginning with "Place 2" is "Place 200", hence map 3000300 + 200 and a hit of kind 220, start
// 200, count 2.
TEST_F(MapSearchTest, EnterWhileTheTimerRunsSearchesThenOpensWithTheHit)
{
    QTest::keyClicks(search->entry(), QStringLiteral("Place 2"));
    QTest::keyClick(search->entry(), Qt::Key_Return);
    EXPECT_FALSE(timer->pending());
    const qmtest::Posted* p = Opened();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->wParam, qm::kFeatureAtlas);
    ASSERT_TRUE(p->reference);
    EXPECT_EQ(p->reference->GetRin(), 3000500u);
    ASSERT_TRUE(p->reference->GetHitList());
    ASSERT_EQ(p->reference->GetHitList()->GetCount(), 1);
    EXPECT_EQ(p->reference->GetHitList()->GetAt(0)->GetPacked(),
              CHitLocation(220, 200, 2).GetPacked());
}

TEST_F(MapSearchTest, AClickOpensAtOnceAndABrokenHitOpensUnmarked)
{
    QTest::keyClicks(search->entry(), QStringLiteral("Place 007"));
    timer->fire();
    // The search puts "Place 007" in the top visible row, so row 1 is "Place 008" on map 3000308.
    const auto& rows = search->list()->visibleRows();
    ASSERT_GT(rows.GetSize(), 1);
    QTest::mouseClick(search->list(), Qt::LeftButton, {}, rows.GetAt(1).rect.center());
    const qmtest::Posted* p = Opened();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->reference->GetRin(), 3000308u);
    EXPECT_EQ(p->reference->GetHitList()->GetAt(0)->GetPacked(),
              CHitLocation(220, 8, 2).GetPacked());

    // The first click must not have scrolled the list, as row 0 is still expected to be "Place
    // 007". Its kind 999 makes no valid hit, so the map opens without a hit list.
    QTest::mouseClick(search->list(), Qt::LeftButton, {}, rows.GetAt(0).rect.center());
    p = Opened();
    EXPECT_EQ(p->reference->GetRin(), 3000307u);
    EXPECT_FALSE(p->reference->GetHitList());
}

// Nothing is typed after the files reopen, so Return has to find "Place 120" (3000300 + 120) from
// what the pane kept.
TEST_F(MapSearchTest, ClosingTheFilesKeepsTheListWhereItWas)
{
    QTest::keyClicks(search->entry(), QStringLiteral("Place 120"));
    timer->fire();
    search->OnActivate(false);
    EXPECT_FALSE(search->provider().FilesOpen());
    search->OnActivate(true);
    EXPECT_TRUE(search->provider().FilesOpen());
    QTest::keyClick(search->entry(), Qt::Key_Return);
    const qmtest::Posted* p = Opened();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->reference->GetRin(), 3000420u);
}

TEST_F(MapSearchTest, EachShowingSelectsTheFieldSoTypingReplacesTheLastName)
{
    QTest::keyClicks(search->entry(), QStringLiteral("Place 120"));
    QTest::keyClick(search->entry(), Qt::Key_Return);
    ASSERT_TRUE(Opened());
    search->hide(); // the map opens; the pane comes back later
    search->show();
    EXPECT_EQ(search->entry()->selectedText(), QStringLiteral("Place 120"));
    // Without the selection the keys would be added to the old name, giving "Place 120Place 2".
    QTest::keyClicks(search->entry(), QStringLiteral("Place 2"));
    EXPECT_EQ(search->entry()->text(), QStringLiteral("Place 2"));
}

TEST_F(MapSearchTest, ANameNoPlaceBeginsWithIsToldAndOpensNothing)
{
    // "Place 1x" sorts between "Place 199" and "Place 200": no place begins with it.
    for (const QString& typed : {QStringLiteral("Place 1x"), QStringLiteral("Zanzibar")}) {
        search->entry()->clear();
        QTest::keyClicks(search->entry(), typed);
        QTest::keyClick(search->entry(), Qt::Key_Return);
        EXPECT_EQ(Opened(), nullptr) << typed.toStdString();
        ASSERT_FALSE(kit.warnings.isEmpty());
        // Taking the warning out empties the list for the next pass, and lets the last check prove
        // that the valid name raised none.
        EXPECT_EQ(
            kit.warnings.takeLast(),
            QStringLiteral("\"%1\" is not in the list of places. Choose a place from the list.")
                .arg(typed));
    }
    // Case and blanks on the right do not matter.
    search->entry()->clear();
    QTest::keyClicks(search->entry(), QStringLiteral("place 042  "));
    QTest::keyClick(search->entry(), Qt::Key_Return);
    const qmtest::Posted* p = Opened();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->reference->GetRin(), 3000342u);
    EXPECT_TRUE(kit.warnings.isEmpty());
}

// The error can be read straight after construction, and Create reports the failure by returning
// false.
TEST(MapSearch, AMissingListFailsCreation)
{
    QTemporaryDir empty;
    CAtlasMapSearch search(empty.path());
    EXPECT_EQ(search.OpenError(), QStringLiteral("Unable to prepare Atlas' data."));
    QWidget parent;
    EXPECT_FALSE(search.Create(QRect(0, 0, 235, 330), &parent, 11032));
}
