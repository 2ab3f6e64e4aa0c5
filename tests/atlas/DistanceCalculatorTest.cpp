// The distance calculator window over a fixed list of world cities, its timers played by hand.
// QM_SCREENSHOT_DIR=/tmp/shots writes distance-dateline.png (Suva and Apia, on either side of
// the 180-degree meridian) and distance-one-place.png.

#include "atlas/DistanceGeometry.h"
#include "atlas/ui/CAtlasDistanceCalculator.h"
#include "atlas/ui/CAtlasTreeControl.h"
#include "data/reference/HitList.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "support/ArtKitHost.h"
#include "support/RecordingFrame.h"
#include "support/SimplePlaceList.h"
#include "support/WidgetTestTools.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace qm::atlas::distance;
using C = CAtlasDistanceCalculator;

namespace {

constexpr std::uint32_t kMapRin = 4242;

using qmtest::drainEvents;
using qmtest::saveScreenshot;

class DistanceCalculatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.resize(800, 600);
        calc = new C(qm::atlas::makeWorldCityList(kMapRin), qm::atlas::makeWorldCityList(kMapRin));
        ASSERT_TRUE(calc->Create(&frame, 11052));
        // The timers are played by hand: stopped before any event is handled, so that a slow
        // run cannot let one fire on its own.
        stopTimers();
        frame.show();
        calc->show();
        drainEvents();
        stopTimers();
    }
    void stopTimers()
    {
        for (int id : {C::kRingTimer, C::kIdleSpinTimer, C::kBlinkTimer})
            calc->timer(id)->stop();
    }
    void TearDown() override { delete calc; }

    /// A key in edit box `n` after the box took `text`, as the box reports it.
    void Type(int n, const QString& text)
    {
        calc->editBox(n)->setText(text);
        qm::sendMessage(calc, qm::QMM_DCALCKEY, Qt::Key_A, qintptr(n) << 16);
    }
    void Enter(int n) { qm::sendMessage(calc, qm::QMM_DCALCKEY, Qt::Key_Return, qintptr(n) << 16); }
    void Choose(int n, const QString& text)
    {
        Type(n, text);
        Enter(n);
    }
    void Move(const QPoint& p)
    {
        QMouseEvent move(QEvent::MouseMove, p, calc->canvas()->mapToGlobal(p), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(calc->canvas(), &move);
    }

    /// Records the warnings in place of showing them.
    struct Kit : qmtest::ArtKitHost {
        QStringList warnings;
        void showWarningMessage(const QString& text) override { warnings << text; }
    } kit;
    qmtest::RecordingFrame frame;
    C* calc = nullptr;
};

TEST_F(DistanceCalculatorTest, IdleSpinRunsUntilTheTypeAheadSearch)
{
    EXPECT_EQ(calc->turn(), (Turn{0, -45}));
    calc->fireTimer(C::kIdleSpinTimer);
    EXPECT_EQ(calc->turn(), (Turn{0, -51}));
    EXPECT_EQ(calc->renderedTurn(), (Turn{0, -51}));

    // A real key in edit box 2 reaches the calculator through its posted message.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("S"));
    QCoreApplication::sendEvent(calc->editBox(2), &key);
    drainEvents();
    EXPECT_EQ(calc->forLocationNumber(), 2);
    EXPECT_TRUE(calc->list(2)->isVisible());
    EXPECT_TRUE(calc->timer(C::kTypeAheadTimer2)->isActive());
    EXPECT_TRUE(calc->idleSpinning()); // not at the first key
    calc->editBox(2)->setText(QStringLiteral("Su"));
    calc->fireTimer(C::kTypeAheadTimer2);
    EXPECT_FALSE(calc->idleSpinning());
    EXPECT_FALSE(calc->timer(C::kIdleSpinTimer)->isActive());
    // The row the text leads to is the list's top row and its selection.
    const int row = calc->list(2)->selection();
    ASSERT_GE(row, 1);
    EXPECT_EQ(calc->list(2)->GetFirstVisibleIndex(), row);
    EXPECT_EQ(qm::atlas::makeWorldCityList(kMapRin)->placeAt(row - 1).name, QStringLiteral("Suva"));
}

// A long place list whose rows are made on demand, counting the rows the list window reads.
class CountingPlaces : public qm::atlas::DistancePlaceSource {
public:
    static constexpr int kRows = 100000;
    CBaseListData& listData() override { return rows_; }
    int rowCount() const override { return kRows; }
    qm::atlas::DistancePlace placeAt(int row) const override
    {
        qm::atlas::DistancePlace place;
        place.name = QStringLiteral("Place %1").arg(row, 6, 10, QLatin1Char('0'));
        place.itemData = kMapRin;
        return place;
    }
    int findByText(const QString& text) const override { return text.mid(6).toInt(); }
    int rowsRead() const { return rows_.read; }

private:
    struct Rows : CBaseListData {
        explicit Rows(const CountingPlaces& places)
            : places(places)
        {
        }
        int GetCount() override { return kRows; }
        bool GetItemInfo(ListItemInfo& item) override
        {
            if (EnsureRowLoaded(item.row) == 0)
                return false;
            ++read;
            item.text = places.placeAt(item.row - 1).name;
            item.value = kMapRin;
            return true;
        }
        std::uint32_t GetItemData(int row) override { return EnsureRowLoaded(row) ? kMapRin : 0; }
        int EnsureRowLoaded(int row) override { return row >= 1 && row <= kRows ? row : 0; }
        int FindByText(const QString& text) override { return places.findByText(text) + 1; }
        const CountingPlaces& places;
        int read = 0;
    };
    Rows rows_{*this};
};

TEST(DistanceCalculatorLists, AreVirtualListsOverTheirPlaceSources)
{
    qmtest::ArtKitHost kit;
    QWidget parent;
    parent.resize(800, 600);
    auto first = std::make_unique<CountingPlaces>();
    const CountingPlaces* places = first.get();
    C calc(std::move(first), qm::atlas::makeWorldCityList(kMapRin));
    ASSERT_TRUE(calc.Create(&parent, 11052));
    parent.show();
    calc.show();
    calc.ToggleList(1);
    drainEvents();
    CAtlasTreeControl* list = calc.list(1);
    ASSERT_TRUE(list->isVisible());
    // The scroll range comes from the source's row count; the window holds no row widgets and
    // has read a few rows only.
    EXPECT_EQ(list->scrollBar()->maximum(), CountingPlaces::kRows - 1);
    EXPECT_EQ(list->findChildren<QWidget*>().size(), 1); // the scroll bar
    EXPECT_GT(list->visibleRows().GetSize(), 0);
    EXPECT_LT(places->rowsRead(), 200);

    // A type-ahead far down the list reads the rows there only, and a click picks that row.
    calc.editBox(1)->setText(QStringLiteral("Place 076543"));
    qm::sendMessage(&calc, qm::QMM_DCALCKEY, Qt::Key_3, qintptr(1) << 16);
    qm::sendMessage(&calc, qm::QMM_DCALCKEY, Qt::Key_Return, qintptr(1) << 16);
    EXPECT_EQ(calc.place(1).name, QStringLiteral("Place 076543"));
    EXPECT_LT(places->rowsRead(), 400);
}

TEST_F(DistanceCalculatorTest, OnePlaceThenTwoShowsTheDistanceAndTurns)
{
    Choose(1, QStringLiteral("Lon"));
    const C::Place& london = calc->place(1);
    EXPECT_EQ(london.name, QStringLiteral("London"));
    EXPECT_TRUE(london.marked);
    EXPECT_EQ(london.caption, QStringLiteral("51.50 N, 0.12 W"));
    EXPECT_FALSE(calc->list(1)->isVisible());
    EXPECT_FALSE(calc->bothChosen());
    EXPECT_EQ(calc->distance().miles, 0);
    EXPECT_FALSE(calc->turning());
    EXPECT_EQ(calc->turn(), (Turn{52, 0})); // London at the centre

    Choose(2, QStringLiteral("new"));
    EXPECT_EQ(calc->place(2).name, QStringLiteral("New York"));
    EXPECT_TRUE(calc->bothChosen());
    const Distance expected = ComputeDistance(51.50, -0.12, 40.71, -74.00);
    EXPECT_EQ(calc->distance().miles, expected.miles);
    EXPECT_EQ(calc->distance().kilometres, expected.kilometres);
    EXPECT_TRUE(calc->turning());
    Turn last;
    const auto frames = TurnFrames({52, 0}, {51.50, -0.12, 40.71, -74.00}, 2, &last);
    calc->finishTurn();
    EXPECT_EQ(calc->renderedTurn(), frames.back());
    EXPECT_EQ(calc->turn(), last);
}

TEST_F(DistanceCalculatorTest, StopEndsATurnMidWayAndTheNextChoiceTurnsAgain)
{
    Choose(1, QStringLiteral("Tok"));
    Choose(2, QStringLiteral("Cape"));
    ASSERT_TRUE(calc->turning());
    QCoreApplication::processEvents(); // a frame or more with the event loop running
    qm::sendMessage(calc, qm::QMM_STOP);
    EXPECT_FALSE(calc->turning());
    EXPECT_EQ(calc->turn(), calc->renderedTurn());
    const Turn stopped = calc->turn();
    drainEvents();
    EXPECT_EQ(calc->turn(), stopped);

    Choose(2, QStringLiteral("Cai"));
    EXPECT_TRUE(calc->turning());
    calc->finishTurn();
    Turn last;
    TurnFrames(stopped, {35.68, 139.69, 30.04, 31.24}, 2, &last);
    EXPECT_EQ(calc->turn(), last);
}

TEST_F(DistanceCalculatorTest, CloseAndShowKeepThePlacesTurnAndDistance)
{
    Choose(1, QStringLiteral("Syd"));
    Choose(2, QStringLiteral("Van"));
    calc->finishTurn();
    const Turn turn = calc->turn();
    const Distance distance = calc->distance();
    calc->close();
    drainEvents();
    EXPECT_FALSE(calc->isVisible());
    EXPECT_FALSE(calc->timer(C::kBlinkTimer)->isActive());
    calc->show();
    drainEvents();
    EXPECT_EQ(calc->place(1).name, QStringLiteral("Sydney"));
    EXPECT_EQ(calc->place(2).name, QStringLiteral("Vancouver"));
    EXPECT_EQ(calc->turn(), turn);
    EXPECT_EQ(calc->distance().miles, distance.miles);
    EXPECT_EQ(calc->editBox(1)->text(), QStringLiteral("Sydney"));
}

TEST_F(DistanceCalculatorTest, ATypedNameIsTakenOnlyWhenAPlaceBeginsWithIt)
{
    const struct {
        const char* typed;
        const char* place; ///< the place taken; null when the name is not in the list
    } cases[] = {
        {"tokyo", "Tokyo"},        {"Tokyo  ", "Tokyo"},
        {"rio", "Rio de Janeiro"}, {"Tokio", nullptr}, // the list leads to Tokyo
        {"Kyoto", nullptr},                            // to London
        {"Zurich", nullptr},                           // past the last place, to Vancouver
    };
    Choose(1, QStringLiteral("Lon"));
    const Distance none = calc->distance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        calc->ClearPlace(2);
        kit.warnings.clear();
        Choose(2, QString::fromLatin1(c.typed));
        if (c.place) {
            EXPECT_EQ(calc->place(2).name, QString::fromLatin1(c.place));
            EXPECT_TRUE(calc->bothChosen());
            EXPECT_TRUE(kit.warnings.isEmpty());
            continue;
        }
        // Nothing is measured: the name stays as typed, the list stays down at the places
        // near it, and the reader is told.
        EXPECT_TRUE(calc->place(2).name.isEmpty());
        EXPECT_FALSE(calc->place(2).marked);
        EXPECT_FALSE(calc->bothChosen());
        EXPECT_EQ(calc->distance().miles, none.miles);
        EXPECT_EQ(calc->editBox(2)->text(), QString::fromLatin1(c.typed));
        EXPECT_TRUE(calc->list(2)->isVisible());
        ASSERT_EQ(kit.warnings.size(), 1);
        EXPECT_TRUE(kit.warnings.front().contains(QString::fromLatin1(c.typed)));
    }
    // A place picked from the list is then taken as usual.
    calc->PickPlace(2);
    EXPECT_EQ(calc->place(2).name, QStringLiteral("Vancouver"));
    EXPECT_TRUE(calc->bothChosen());
}

TEST_F(DistanceCalculatorTest, EscapeClosesTheDroppedListThenTheCalculator)
{
    auto escape = [this](QWidget* target) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &key);
        drainEvents();
    };
    Choose(1, QStringLiteral("Lon"));
    Type(1, QStringLiteral("Par"));
    ASSERT_TRUE(calc->list(1)->isVisible());
    escape(calc->editBox(1));
    EXPECT_FALSE(calc->list(1)->isVisible());
    EXPECT_FALSE(calc->timer(C::kTypeAheadTimer1)->isActive());
    EXPECT_TRUE(calc->isVisible());
    // What was typed gives way to the place the box holds.
    EXPECT_EQ(calc->editBox(1)->text(), QStringLiteral("London"));
    EXPECT_EQ(calc->place(1).name, QStringLiteral("London"));
    escape(calc->editBox(1));
    EXPECT_FALSE(calc->isVisible());
    EXPECT_FALSE(calc->list(1)->isVisibleTo(calc));

    // From elsewhere in the calculator too.
    calc->show();
    drainEvents();
    escape(calc);
    EXPECT_FALSE(calc->isVisible());

    // A list dropped by its button goes up first too, wherever the key lands: on the button,
    // in the other box, on the panel.
    QAbstractButton* drop = nullptr;
    for (auto* b : calc->findChildren<QAbstractButton*>())
        if (b->property("controlId").toInt() == C::kListButton2)
            drop = b;
    ASSERT_NE(drop, nullptr);
    for (QWidget* target : {static_cast<QWidget*>(drop), static_cast<QWidget*>(calc->editBox(1)),
                            static_cast<QWidget*>(calc)}) {
        calc->show();
        drainEvents();
        drop->click();
        ASSERT_TRUE(calc->list(2)->isVisible());
        escape(target);
        EXPECT_FALSE(calc->list(2)->isVisible()) << target->metaObject()->className();
        EXPECT_TRUE(calc->isVisible()) << target->metaObject()->className();
        escape(target);
        EXPECT_FALSE(calc->isVisible()) << target->metaObject()->className();
    }
    // Closed with a list down, the calculator comes back with it up.
    calc->show();
    drop->click();
    calc->close();
    calc->show();
    drainEvents();
    EXPECT_FALSE(calc->list(2)->isVisible());
}

TEST_F(DistanceCalculatorTest, ShowOnMapPostsTheMapWithItsLocation)
{
    calc->ShowPlaceOnMap(1); // no place yet: nothing
    drainEvents();
    EXPECT_EQ(frame.count(qm::QMM_OPENREFERENCE), 0);
    Choose(1, QStringLiteral("Nai"));
    calc->ShowPlaceOnMap(1);
    drainEvents();
    ASSERT_EQ(frame.count(qm::QMM_OPENREFERENCE), 1);
    const qmtest::Posted* posted = frame.last(qm::QMM_OPENREFERENCE);
    EXPECT_EQ(posted->wParam, 8003);
    ASSERT_TRUE(posted->reference);
    EXPECT_EQ(posted->reference->GetRin(), kMapRin);
    ASSERT_NE(posted->reference->GetHitList(), nullptr);
    EXPECT_EQ(posted->reference->GetHitList()->GetCount(), 1);
}

TEST_F(DistanceCalculatorTest, ClearEmptiesOnePlaceAndTheDistance)
{
    Choose(1, QStringLiteral("Rey"));
    Choose(2, QStringLiteral("Rio"));
    calc->finishTurn();
    calc->ClearPlace(1);
    EXPECT_TRUE(calc->place(1).name.isEmpty());
    EXPECT_FALSE(calc->place(1).marked);
    EXPECT_TRUE(calc->editBox(1)->text().isEmpty());
    EXPECT_FALSE(calc->bothChosen());
    EXPECT_EQ(calc->distance().miles, 0);
    EXPECT_EQ(calc->place(2).name, QStringLiteral("Rio de Janeiro"));
}

TEST_F(DistanceCalculatorTest, MouseTurnsByTheRingAndMeasuresToThePointOnTheGlobe)
{
    const GlobeLayout& l = calc->globeLayout();
    const Turn before = calc->turn();
    Move(QPoint(l.centre.x(), l.globe.top() - l.ring / 2)); // the ring above the globe
    EXPECT_EQ(calc->turn(), (Turn{before.latitude + 5, before.longitude}));
    EXPECT_FALSE(calc->idleSpinning());
    EXPECT_TRUE(calc->timer(C::kRingTimer)->isActive());

    Choose(1, QStringLiteral("Cai"));
    calc->finishTurn();
    Move(l.centre + QPoint(20, 10));
    EXPECT_FALSE(calc->place(2).hover.isEmpty() && calc->place(1).hover.isEmpty());
    EXPECT_GT(calc->distance().miles, 0);
    EXPECT_FALSE(calc->bothChosen());
    saveScreenshot(*calc, "distance-one-place.png");
}

TEST_F(DistanceCalculatorTest, PlacesOnBothSidesOfThe180DegreeMeridian)
{
    Choose(1, QStringLiteral("Suva"));
    Choose(2, QStringLiteral("Apia"));
    // From Suva (178.44 E) east over the meridian towards Apia (171.76 W).
    bool crossed = false;
    while (calc->turning()) {
        QCoreApplication::processEvents();
        crossed = crossed || calc->renderedTurn().longitude == -180;
    }
    EXPECT_TRUE(crossed);
    EXPECT_EQ(calc->turn().longitude, -178);
    EXPECT_GT(calc->distance().miles, 400);
    EXPECT_LT(calc->distance().miles, 800);
    calc->grab(); // paints the marks
    EXPECT_FALSE(calc->place(1).mark.isEmpty());
    EXPECT_FALSE(calc->place(2).mark.isEmpty());
    EXPECT_FALSE(calc->place(1).label.intersects(calc->place(2).label));
    saveScreenshot(*calc, "distance-dateline.png");
}

} // namespace
