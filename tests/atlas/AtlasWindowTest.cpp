// The atlas window on the sample discs (the hand-written content and the sample atlas), with a
// frame that records what the window posts to it: the start map, the states it pushes and
// restores, zooming out, location hits, the overlay list and the print permission.
// QM_SCREENSHOT_DIR=/tmp/shots writes atlas-world.png, atlas-country-pad.png and
// atlas-density-pad.png.

#include "SampleAtlasDiscs.h"
#include "atlas/AtlasRules.h"
#include "atlas/places/AtlasLocationList.h"
#include "atlas/ui/AtlasSharedState.h"
#include "atlas/ui/CAtlasDistanceCalculator.h"
#include "atlas/ui/CAtlasMainWin.h"
#include "atlas/ui/CAtlasMapSearch.h"
#include "atlas/ui/CAtlasOverlayList.h"
#include "atlas/ui/CAtlasStateObj.h"
#include "builder/MapLabels.h"
#include "builder/atlas/NaturalEarth.h"
#include "builder/atlas/PlaceLabels.h"
#include "builder/atlas/SampleAtlas.h"
#include "data/reference/HitList.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceServices.h"
#include "data/store/CompressedGraphic.h"
#include "media/CGrfDocument.h"
#include "media/MediaServices.h"
#include "media/ui/CDetailCaptionBox.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "support/AppServicesStub.h"
#include "support/ArtKitHost.h"
#include "support/RecordingFrame.h"
#include "ui/AtlasOverlayState.h"
#include "ui/CQMListWindow.h"
#include "ui/CRollOverButton.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using qm::atlas::atlasState;

// Runs a fixed six rounds because handling one posted message can post the next: a posted
// reference loads a map, which in turn posts a state to the frame. A test that checks counts or
// geometry has to call this first, or it reads them before the posted work is done.
void drain()
{
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Does nothing unless QM_SCREENSHOT_DIR is set, so the pictures are a by-product and no check
// rests on them. The folder is created if it is missing, and an existing picture of the same name
// is overwritten.
void screenshot(QWidget& w, const char* name)
{
    const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    w.grab().save(folder + u'/' + QLatin1String(name));
}

using AtlasDiscs = qmtest::SampleAtlasDiscs;

// Tests that go beyond the start map look at `complete` on this object first and skip themselves
// when the map data is absent.
AtlasDiscs& discs()
{
    return qmtest::sampleAtlasDiscs();
}

using qmtest::Posted;
using qmtest::RecordingFrame;

/// The atlas state of the newest QMM_PUSHSTATE the frame received, or null.
const CAtlasStateObj* lastState(RecordingFrame& frame)
{
    // The result is null in two cases: no such message arrived, or its state is of another class.
    // The pointer is borrowed from the frame's record, so a test that wants to hand the state on
    // has to clone it.
    Posted* p = frame.last(qm::QMM_PUSHSTATE);
    return p ? dynamic_cast<const CAtlasStateObj*>(p->state.get()) : nullptr;
}

// Stands in for the program's services. The public fields are the knobs and counters: a test sets
// `screenClass` before it builds a window, and the fixture points `frame` at the recording frame
// so that this is what the window finds as its base window.
class Services : public qmtest::AppServicesStub {
public:
    RecordingFrame* frame = nullptr;
    int screenClass = 1;
    int shown = 0;
    bool LocateDataPath(QString& folder, int, int disc, bool) override
    {
        // The kind of path asked for is ignored: whatever the caller wants, it gets the content
        // folder of the given disc. The result is dereferenced unchecked, so the sample discs must
        // know that disc.
        folder = *discs().LocateDataPath(DATADIR_CONTENT, disc, false);
        return true;
    }
    QString GetProgramDir() const override { return {}; }
    int GetScreenClass() const override { return screenClass; }
    int GetScreenWidth() const override { return 800; }
    int GetScreenHeight() const override { return 600; }
    QWidget* GetBaseWindow() const override { return frame; }
    bool ShowMainWin(int id) override
    {
        // The comparison adds 0 or 1, so only requests for the atlas are counted.
        shown += id == qm::kFeatureAtlas;
        return true;
    }
    CQMMainWin* GetCurrentMainWin() const override { return nullptr; }
};

// Collects the texts of message boxes instead of showing them, so no test stops at a modal box and
// the wording can be checked.
class Kit : public qmtest::ArtKitHost {
public:
    QStringList messages;
    bool earthMapMissing = false;
    QStringList warnings; ///< the messages that carry the warning icon
    void showMessage(const QString& text) override { messages << text; }
    void showWarningMessage(const QString& text) override
    {
        // A warning goes into both lists. `messages` therefore holds every text in order, and a
        // test tells a plain box from a warning by looking at whether `warnings` stayed empty.
        messages << text;
        warnings << text;
    }
    QByteArray bitmapData(qm::ResourceModule module, int id) override
    {
        // With the flag set, bitmap 240 comes back empty while every other bitmap still loads.
        // That makes the creation of the distance calculator fail and leaves the rest of the
        // window working.
        if (earthMapMissing && id == 240)
            return {};
        return qmtest::ArtKitHost::bitmapData(module, id);
    }
};

// Installs the sample discs, the media stores and the stub services as the program's globals, and
// gives each test a recording frame. Nothing forwards what the frame receives: a test that wants a
// posted reference opened must take it from the record and pass it to the window itself.
class AtlasWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AtlasDiscs& d = discs();
        qm::setReferenceServices({&*d.romLinks, &d, [] { return QString(); }});
        // The stores ask this function for a disc's content folder whenever they need one, and it
        // refers to the shared discs object rather than copying it.
        stores = std::make_unique<CMediaStores>(
            [&d](int disc) { return d.LocateDataPath(DATADIR_CONTENT, disc, false); });
        qm::setMediaServices({stores.get(), nullptr, {}});
        services.frame = &frame;
        qm::setAppServices(&services);
        frame.resize(800, 600);
    }
    void TearDown() override
    {
        // The window goes first, while the services it was built on are still installed. The
        // globals are cleared afterwards because they point at members of this fixture, which are
        // about to be destroyed.
        win.reset();
        qm::setAppServices(nullptr);
        qm::setMediaServices({});
        qm::setReferenceServices({});
    }

    // Makes a window of the given size inside the frame, shows both and lets the posted work
    // finish. A second call in the same test replaces the window, so references and pointers taken
    // from the earlier one are dead from then on.
    CAtlasMainWin& Build(QSize size = {800, 560})
    {
        win = std::make_unique<CAtlasMainWin>();
        EXPECT_TRUE(win->CreateFeatureWindow(QRect(QPoint(0, 0), size), &frame));
        frame.show();
        win->show();
        drain();
        return *win;
    }

    /// Opens `rin` as the frame delivers a reference; `hits` go with it.
    void Open(std::uint32_t rin, std::unique_ptr<CHitList> hits = nullptr)
    {
        // Ownership of the hits passes to the reference and that of the reference to the message,
        // so the caller keeps neither. When the load fails the earlier map stays on show, so a
        // test compares GetMapRin() with `rin` before it relies on the new map.
        auto ref = std::make_unique<CReference>(rin, std::string());
        if (hits)
            ref->SetHitList(std::move(hits));
        qm::sendMessage(win.get(), qm::QMM_OPENREFERENCE, qm::kFeatureAtlas, std::move(ref));
        drain();
    }

    /// The first map a hot spot of the map on show leads to, from `from` on.
    std::uint32_t LinkedMap(std::uint32_t from) const
    {
        // A hot spot's value is taken as a map number when it lies from `from` up to, but not
        // including, 4,000,000. With `from` at 3000300 a link back to 3000260 is passed over. The
        // answer is 0 when no spot qualifies, and a document must be loaded because it is
        // dereferenced unchecked.
        const CGrfDocument& doc = *win->GetDocument();
        for (int i = 0; i < doc.GetHotSpotCount(); ++i) {
            const std::uint32_t v = doc.GetHotSpot(i)->value;
            if (v >= from && v < 4'000'000)
                return v;
        }
        return 0;
    }

    // isVisibleTo() asks whether the widget would show if its parent did, so the answer does not
    // depend on the frame being on the screen. A null widget counts as hidden, which lets tests
    // pass children that may not have been made yet.
    static bool Visible(QWidget* w) { return w && w->isVisibleTo(w->parentWidget()); }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // window goes before the frame that is its parent and before the stores and services it uses.
    Kit kit;
    Services services;
    RecordingFrame frame;
    std::unique_ptr<CMediaStores> stores;
    std::unique_ptr<CAtlasMainWin> win;
};

// Further sample maps are reached from this number: kEurope + 10 is Europe's population density
// map and kEurope + 1 is another continent with an overlay list of its own.
constexpr std::uint32_t kEurope = 3000260;

} // namespace

TEST_F(AtlasWindowTest, StartMapShowsTwoButtonsTheWelcomeAndACentredMap)
{
    CAtlasMainWin& w = Build();
    EXPECT_EQ(w.GetMapRin(), qm::atlas::kStartMapRin);
    EXPECT_EQ(w.GetMapTitle(), QStringLiteral("Flat World Map"));
    EXPECT_TRUE(Visible(w.GetButton(CAtlasMainWin::kMapSearchButton)));
    EXPECT_TRUE(Visible(w.GetButton(CAtlasMainWin::kCalculatorButton)));
    for (int hidden : {CAtlasMainWin::kMapArticleButton, CAtlasMainWin::kControlPadButton,
                       CAtlasMainWin::kZoomOutButton})
        EXPECT_FALSE(Visible(w.GetButton(hidden))) << hidden;
    EXPECT_FALSE(Visible(&w.GetControlPad()));
    // The welcome text at its place for screen class 1, and the map centred below it.
    EXPECT_EQ(w.welcomeTextRect().topLeft(), QPoint(351, 60));
    EXPECT_GT(w.welcomeTextRect().height(), 20);
    const QRect picture = w.GetPictureWin()->geometry();
    EXPECT_GE(picture.top(), w.welcomeTextRect().bottom());
    // QRect::center() rounds to a whole pixel, so two rectangles that share a centre line can
    // differ by one when one width is odd and the other even.
    EXPECT_LE(std::abs(picture.center().x() - w.rect().center().x()), 1);
    // Loading the start map at creation pushes no state.
    EXPECT_EQ(frame.count(qm::QMM_PUSHSTATE), 0);
    screenshot(w, "atlas-world.png");
}

TEST_F(AtlasWindowTest, OpeningFeatureAndMapsPushOneStateEach)
{
    if (!discs().complete)
        GTEST_SKIP() << "no Natural Earth data: the sample atlas holds the start map alone";
    CAtlasMainWin& w = Build();
    // Building the window pushes nothing, so the first state comes from this call. The counts
    // below run 1 for the start map, 2 for Europe, 3 for the country and 4 for the restored
    // Europe.
    w.OpenFeature(qm::kFeatureAtlas, 0);
    drain();
    ASSERT_EQ(frame.count(qm::QMM_PUSHSTATE), 1);
    EXPECT_EQ(frame.last(qm::QMM_PUSHSTATE)->wParam, 0);
    EXPECT_EQ(lastState(frame)->GetTitle(), QStringLiteral("Flat World Map"));

    Open(kEurope);
    ASSERT_EQ(frame.count(qm::QMM_PUSHSTATE), 2);
    // This pointer is used again after the country map has pushed its own state, so it relies on
    // the frame keeping its older messages and not just the newest.
    const CAtlasStateObj* europe = lastState(frame);
    EXPECT_EQ(europe->GetMapRin(), kEurope);
    EXPECT_EQ(europe->GetTitle(), QStringLiteral("Europe"));
    EXPECT_EQ(europe->GetOverlayTitle(), QStringLiteral("Political"));
    EXPECT_EQ(europe->GetId(), qm::kFeatureAtlas);
    for (int command : {CAtlasMainWin::kMapArticleButton, CAtlasMainWin::kControlPadButton,
                        CAtlasMainWin::kZoomOutButton})
        EXPECT_TRUE(Visible(w.GetButton(command))) << command;
    // Right-aligned below the button row.
    const QRect picture = w.GetPictureWin()->geometry();
    // QRect::right() is the last column inside the rectangle, hence the + 1. In this window of 800
    // pixels the map's edge falls at 790.
    EXPECT_EQ(picture.right() + 1, w.width() - 10);
    EXPECT_GE(picture.top(), w.GetButton(CAtlasMainWin::kZoomOutButton)->geometry().bottom());

    // Restoring a state loads its map and re-posts the same state with 0x407.
    const std::uint32_t country = LinkedMap(3000300);
    ASSERT_NE(country, 0u);
    Open(country);
    EXPECT_EQ(w.GetMapRin(), country);
    // Kept for its address alone: the check at the end shows that the restore posted a state
    // object of its own and did not hand out the country's again.
    const CQMStateObj* handed = frame.last(qm::QMM_PUSHSTATE)->state.get();
    qm::postState(win.get(), qm::QMM_RESTORESTATE, 0, europe->Clone());
    drain();
    EXPECT_EQ(w.GetMapRin(), kEurope);
    ASSERT_EQ(frame.count(qm::QMM_PUSHSTATE), 4);
    // The number sent with the state tells the frame what kind of push it is: 0 came with the map
    // opened afresh, the restore message's own number comes with a map that was restored.
    EXPECT_EQ(frame.last(qm::QMM_PUSHSTATE)->wParam, qm::QMM_RESTORESTATE);
    EXPECT_EQ(lastState(frame)->GetMapRin(), kEurope);
    EXPECT_NE(frame.last(qm::QMM_PUSHSTATE)->state.get(), handed);
}

TEST_F(AtlasWindowTest, ZoomOutPushesAStateWithOrWithoutAZoomOutItem)
{
    CAtlasMainWin& w = Build();
    // The start map has no "ZOOM_OUT" item: nothing loads, a state is still pushed.
    w.ZoomOut();
    drain();
    EXPECT_EQ(w.GetMapRin(), qm::atlas::kStartMapRin);
    ASSERT_EQ(frame.count(qm::QMM_PUSHSTATE), 1);
    EXPECT_EQ(lastState(frame)->GetMapRin(), qm::atlas::kStartMapRin);
    // A plain return and not a skip, because the half that needs just the start map has been
    // checked by now and should count as passed.
    if (!discs().complete)
        return;
    Open(kEurope);
    // Goes by the posted message this time, where the start map's case called the method directly.
    // The push is the third: one from the start map's zoom, one from opening Europe and one from
    // this.
    qm::postMessage(win.get(), qm::QMM_ZOOMOUT);
    drain();
    EXPECT_EQ(w.GetMapRin(), qm::atlas::kStartMapRin);
    ASSERT_EQ(frame.count(qm::QMM_PUSHSTATE), 3);
    EXPECT_EQ(lastState(frame)->GetMapRin(), qm::atlas::kStartMapRin);
}

TEST_F(AtlasWindowTest, AMapThatCannotLoadKeepsTheMapOnShowAndPushesNothing)
{
    CAtlasMainWin& w = Build();
    // No map has this number, so the load fails. The failure has to reach the user as a text that
    // names the number, while the map and the frame's list of states stay as they were.
    Open(3999999);
    EXPECT_EQ(w.GetMapRin(), qm::atlas::kStartMapRin);
    EXPECT_NE(w.GetPictureWin(), nullptr);
    EXPECT_EQ(frame.count(qm::QMM_PUSHSTATE), 0);
    EXPECT_TRUE(kit.messages.join(u'|').contains(QStringLiteral("3999999")));
}

TEST_F(AtlasWindowTest, ALocationHitOutlinesHotSpotsInRed)
{
    if (!discs().complete)
        GTEST_SKIP() << "no Natural Earth data";
    Build();
    // A country map with hot spots to spare.
    std::uint32_t country = 0;
    // Tries up to 16 numbers and stops at the first map that qualifies. The number is compared as
    // well as the count, because after a failed load the previous map is still on show and its hot
    // spots would be counted instead. Eight spots are needed since the highest index used below is
    // 7.
    for (std::uint32_t rin = 3000300; rin < 3000300 + 16 && !country; ++rin) {
        Open(rin);
        if (win->GetMapRin() == rin && win->GetDocument()->GetHotSpotCount() >= 8)
            country = rin;
    }
    ASSERT_NE(country, 0u);
    auto hits = std::make_unique<CHitList>();
    // 220 marks a hit on hot spots, 5 is the first spot and 3 how many there are, so spots 5, 6
    // and 7 are to be outlined.
    hits->Add(CHitLocation(220, 5, 3));
    Open(country, std::move(hits));
    ASSERT_EQ(win->GetMapRin(), country);
    CGrfPictureWin& picture = *win->GetPictureWin();
    ASSERT_GE(win->GetDocument()->GetHotSpotCount(), 8);
    const QImage shown = picture.ClientWidget()->grab().toImage();
    // Turns a hot spot into a rectangle of the view. The spot's right and bottom lie one past its
    // last pixel, while QRect's corner constructor takes the last pixel itself, hence the - 1.
    // Taking off the scroll position moves it from picture to view coordinates.
    const auto spotRect = [&](int i) {
        const GrfHotSpot& h = *win->GetDocument()->GetHotSpot(i);
        return QRect(QPoint(h.left, h.top), QPoint(h.right - 1, h.bottom - 1))
            .translated(-picture.ScrollPosition());
    };
    // The three spots are scrolled into view and framed; a spot clear of them is not.
    for (int i = 5; i <= 7; ++i) {
        // The corner must be inside the grabbed image before its colour is read, as a pixel
        // outside has no valid colour to compare.
        ASSERT_TRUE(shown.rect().contains(spotRect(i).topLeft())) << i;
        EXPECT_EQ(shown.pixelColor(spotRect(i).topLeft()), QColor(255, 0, 0)) << i;
    }
    const std::array<int, 3> marked = {5, 6, 7};
    for (int i = 0; i < win->GetDocument()->GetHotSpotCount(); ++i) {
        const QPoint corner = spotRect(i).topLeft();
        // A spot that touches a marked one may have its corner on that one's red frame. Such
        // corners are left out by widening each marked rectangle by one pixel on every side, and
        // so are corners scrolled out of view; what remains must not be red.
        const bool clear = std::none_of(marked.begin(), marked.end(), [&](int n) {
            return spotRect(n).adjusted(-1, -1, 1, 1).contains(corner);
        });
        EXPECT_FALSE(clear && shown.rect().contains(corner) &&
                     shown.pixelColor(corner) == QColor(255, 0, 0))
            << i;
    }
    screenshot(*win, "atlas-country-hit.png");
}

TEST_F(AtlasWindowTest, AnOverlayDoubleClickSetsTheTitleAndBackRestoresIt)
{
    if (!discs().complete)
        GTEST_SKIP() << "no Natural Earth data";
    CAtlasMainWin& w = Build();
    Open(kEurope);
    // A copy, because restoring takes ownership of the state it is given and the original belongs
    // to the frame's record.
    auto political = lastState(frame)->Clone();
    w.ToggleControlPad();
    drain();
    CAtlasControlPad& pad = w.GetControlPad();
    ASSERT_TRUE(Visible(&pad));
    ASSERT_NE(pad.locatorWindow(), nullptr);
    pad.ToggleOverlayList();
    ASSERT_TRUE(pad.isOverlayListShown());
    CQMListWindow* list = pad.overlayList()->listBox();
    ASSERT_EQ(list->GetCount(), 2);
    // Rows count from 0, so this is the second of the two overlays, the population density.
    list->SelectItem(list->GetItemAtRow(1));
    pad.overlayList()->OnRowDoubleClicked();
    // Choosing an overlay raises this flag before any map has loaded. Opening the map then takes
    // it over: the state that is pushed carries it as true, and the global flag is down again.
    EXPECT_TRUE(qm::AtlasOverlayChosen());
    drain();

    // The frame passes the overlay on to the atlas.
    Posted* open = frame.last(qm::QMM_OPENREFERENCE);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->wParam, qm::kFeatureAtlas);
    // The recording frame merely stores the reference, so the test plays the frame's part and
    // delivers it. Moving it out leaves the recorded message without one.
    qm::sendMessage(win.get(), qm::QMM_OPENREFERENCE, qm::kFeatureAtlas,
                    std::move(open->reference));
    drain();
    EXPECT_EQ(w.GetMapTitle(), QStringLiteral("Population density of Europe"));
    EXPECT_EQ(qm::AtlasOverlayTitle(), QStringLiteral("Population density"));
    const CAtlasStateObj* density = lastState(frame);
    EXPECT_EQ(density->GetOverlayTitle(), QStringLiteral("Population density"));
    EXPECT_TRUE(density->IsOverlayChosen());
    EXPECT_FALSE(qm::AtlasOverlayChosen());
    EXPECT_TRUE(Visible(&pad)); // the pad stays open
    EXPECT_FALSE(pad.isOverlayListShown());
    screenshot(w, "atlas-density-pad.png");
    auto densityCopy = density->Clone();

    // Back to the political map, then forward to the density map: the titles follow.
    qm::postState(win.get(), qm::QMM_RESTORESTATE, 0, std::move(political));
    drain();
    EXPECT_EQ(qm::AtlasOverlayTitle(), QStringLiteral("Political"));
    // The density map is restored from its state alone, with no click in the list, so both the map
    // number and the overlay title have to come out of that state.
    qm::postState(win.get(), qm::QMM_RESTORESTATE, 0, std::move(densityCopy));
    drain();
    EXPECT_EQ(w.GetMapRin(), kEurope + 10);
    EXPECT_EQ(qm::AtlasOverlayTitle(), QStringLiteral("Population density"));
}

TEST_F(AtlasWindowTest, TheOverlayListClosesOnEnterEscapeAClickElsewhereAndLeaving)
{
    if (!discs().complete)
        GTEST_SKIP() << "no Natural Earth data";
    CAtlasMainWin& w = Build();
    Open(kEurope);
    w.ToggleControlPad();
    drain();
    CAtlasControlPad& pad = w.GetControlPad();
    const QPoint title = pad.titleRect().center();
    // Clicks the title box and reports whether the list is open, by the pad's own flag and by the
    // widget. The click is a toggle, so this must be called while the list is closed; each section
    // below closes it before the next one starts.
    auto openList = [&] {
        QTest::mouseClick(&pad, Qt::LeftButton, {}, title);
        drain();
        return pad.isOverlayListShown() && Visible(pad.overlayList());
    };
    ASSERT_TRUE(openList());
    CQMListWindow* list = pad.overlayList()->listBox();
    EXPECT_TRUE(list->hasFocus()); // the arrows, Enter and Escape reach its rows

    // One click only highlights a row; Escape closes the list and opens nothing.
    const QRect row1 = list->rowRect(1);
    // The click goes to the viewport because in a scrolling widget that is the child which covers
    // the rows and receives the mouse.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row1.center());
    drain();
    EXPECT_TRUE(pad.isOverlayListShown());
    EXPECT_EQ(list->GetSelectedItem(), list->GetItemAtRow(1));
    QTest::keyClick(list, Qt::Key_Escape);
    drain();
    EXPECT_FALSE(pad.isOverlayListShown());
    EXPECT_FALSE(Visible(pad.overlayList()));
    // Holds for the whole test so far, not just for Escape: neither the single click nor the
    // closing has posted a reference. It has to stand before the Enter section, which does post
    // one.
    EXPECT_EQ(frame.last(qm::QMM_OPENREFERENCE), nullptr);

    // A click on the map closes it; so does a second click on the title box.
    ASSERT_TRUE(openList());
    // QTest sends the event straight to the widget it is given, so this reaches the atlas window
    // itself at its lower right corner, well away from the pad at the left.
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(w.width() - 20, w.height() - 20));
    drain();
    EXPECT_FALSE(pad.isOverlayListShown());
    ASSERT_TRUE(openList());
    QTest::mouseClick(&pad, Qt::LeftButton, {}, title);
    drain();
    EXPECT_FALSE(pad.isOverlayListShown());

    // Leaving the atlas closes it, and coming back does not open it again.
    ASSERT_TRUE(openList());
    // Deactivating and activating follow each other with no events handled between, so the list
    // must be shut by the calls themselves and not be opened again by the second one.
    w.Activate(false);
    w.Activate(true);
    drain();
    EXPECT_FALSE(pad.isOverlayListShown());
    EXPECT_FALSE(Visible(pad.overlayList()));

    // Enter opens the highlighted overlay, as a double-click does.
    ASSERT_TRUE(openList());
    list->SelectItem(list->GetItemAtRow(1));
    QTest::keyClick(list, Qt::Key_Return);
    drain();
    EXPECT_FALSE(pad.isOverlayListShown());
    Posted* open = frame.last(qm::QMM_OPENREFERENCE);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(qm::AtlasOverlayTitle(), QStringLiteral("Population density"));
    // The flag is still up because the reference is not delivered to the window here; it comes
    // down when the chosen map opens.
    EXPECT_TRUE(qm::AtlasOverlayChosen());
}

TEST_F(AtlasWindowTest, CountryMapWithThePadOpen)
{
    if (!discs().complete)
        GTEST_SKIP() << "no Natural Earth data";
    CAtlasMainWin& w = Build();
    Open(kEurope);
    // Europe has to be on show first, since the country is found through Europe's hot spots.
    const std::uint32_t country = LinkedMap(3000300);
    Open(country);
    w.ToggleControlPad();
    drain();
    EXPECT_TRUE(w.GetButton(CAtlasMainWin::kControlPadButton)->GetCheckState());
    // The pad's place does not depend on the map: its left edge is 10 pixels in and its top is at
    // 1.
    EXPECT_EQ(w.GetControlPad().pos(), QPoint(10, 1));
    // A country has no overlays: the title box opens nothing.
    EXPECT_EQ(atlasState().overlayList, nullptr);
    // With no overlay list for this map the toggle must leave the list closed instead of showing
    // an empty one.
    w.GetControlPad().ToggleOverlayList();
    EXPECT_FALSE(w.GetControlPad().isOverlayListShown());
    screenshot(w, "atlas-country-pad.png");
    // The pad's close button hides it again through the window.
    w.GetControlPad().closeButton()->click();
    drain();
    EXPECT_FALSE(Visible(&w.GetControlPad()));
    EXPECT_FALSE(w.GetButton(CAtlasMainWin::kControlPadButton)->GetCheckState());
}

TEST_F(AtlasWindowTest, EveryMapSitsCentredOnALargeWindowAndClearOfThePadOnASmallOne)
{
    if (!discs().complete)
        GTEST_SKIP() << "no Natural Earth data";
    // The window of a full-screen frame at 1280 x 1024, and of the frame's smallest size.
    for (const QSize size : {QSize(1280, 880), QSize(836, 340)}) {
        SCOPED_TRACE(size.width());
        CAtlasMainWin& w = Build(size);
        Open(kEurope);
        const std::uint32_t country = LinkedMap(3000300);
        ASSERT_NE(country, 0u);
        // The first column to the right of the pad, worked out from where it would stand, as it is
        // hidden at this point.
        const int padRight = qm::atlas::kControlPadAt.x() + w.GetControlPad().width();
        // Europe comes first and last, so a position carried over from the map before would show.
        // It also leaves Europe on show for the screenshot after the loop.
        for (const std::uint32_t rin :
             {kEurope, kEurope + 10, country, qm::atlas::kStartMapRin, kEurope}) {
            SCOPED_TRACE(rin);
            Open(rin);
            ASSERT_EQ(w.GetMapRin(), rin);
            const QRect picture = w.GetPictureWin()->geometry();
            // The room for a map starts under the welcome text on the start map and under the
            // button row on the others.
            const int top =
                rin == qm::atlas::kStartMapRin
                    ? w.welcomeTextRect().bottom() + 1
                    : w.GetButton(CAtlasMainWin::kZoomOutButton)->geometry().bottom() + 1;
            // The room's rows run from `top` to height - 1, so their middle is half the sum. With
            // a top of 40 in a window 880 high that is (40 + 879) / 2 = 459, and one pixel either
            // way is allowed for rounding.
            EXPECT_LE(std::abs(picture.center().y() - (top + w.height() - 1) / 2), 1);
            if (size.width() == 1280)
                EXPECT_LE(std::abs(picture.center().x() - w.rect().center().x()), 1);
            else if (rin != qm::atlas::kStartMapRin)
                EXPECT_TRUE(picture.left() >= padRight + 10 ||
                            picture.right() + 1 == w.width() - 10);
            // Showing the pad leaves the map where it is.
            if (rin != qm::atlas::kStartMapRin) {
                // The pad is shown here and hidden again at the end of the block, so each map is
                // loaded and measured with the pad closed.
                w.ToggleControlPad();
                drain();
                EXPECT_EQ(w.GetPictureWin()->geometry(), picture);
                EXPECT_GE(picture.left(), w.GetControlPad().geometry().right() + 1)
                    << "the map lies under the pad";
                w.ToggleControlPad();
                drain();
            }
        }
        if (size.width() == 1280)
            screenshot(w, "atlas-europe-large.png");
    }
}

TEST_F(AtlasWindowTest, PrintPermissionFollowsDgpAndTheDocument)
{
    CAtlasMainWin& w = Build();
    EXPECT_TRUE(w.CanPrint());
    for (const char* value : {"y", "Y"}) {
        // Writing the setting is followed by QMM_OPTIONSCHANGED each time, which is how the window
        // learns that an option has changed. Both letter cases must forbid printing.
        services.WriteProfileValue(qm::settings::kSectionProduct,
                                   qm::settings::kKeyDisableGraphicsPrinting,
                                   QString::fromLatin1(value));
        qm::sendMessage(win.get(), qm::QMM_OPTIONSCHANGED);
        EXPECT_FALSE(w.CanPrint()) << value;
    }
    // Sets the permission back before the last part, so that the refusal there can come from the
    // picture alone.
    services.WriteProfileValue(qm::settings::kSectionProduct,
                               qm::settings::kKeyDisableGraphicsPrinting, QStringLiteral("n"));
    qm::sendMessage(win.get(), qm::QMM_OPTIONSCHANGED);
    EXPECT_TRUE(w.CanPrint());
    // A picture that forbids printing (the gallery's pc001014).
    ASSERT_TRUE(w.LoadMap(std::make_unique<CReference>(1001014, std::string())));
    EXPECT_FALSE(w.CanPrint());
    EXPECT_FALSE(w.OnUpdateCopy());
}

TEST(AtlasStateObj, CopiesCarryTheOverlayFields)
{
    const CAtlasStateObj state(3000260, QStringLiteral("Europe"), true,
                               QStringLiteral("Population density"));
    const auto copy = state.Clone();
    // The cast is to a reference, so a Clone() that returned a plain base object would throw here
    // and fail the test at once.
    const auto& atlas = dynamic_cast<const CAtlasStateObj&>(*copy);
    EXPECT_EQ(atlas.GetId(), qm::kFeatureAtlas);
    EXPECT_EQ(atlas.GetTitle(), QStringLiteral("Europe"));
    EXPECT_EQ(atlas.GetMapRin(), 3000260u);
    EXPECT_TRUE(atlas.IsOverlayChosen());
    EXPECT_EQ(atlas.GetOverlayTitle(), QStringLiteral("Population density"));
    // Starts with values that differ from the source in every field, so a field that AssignState
    // left out would keep its old value and show up in the checks below.
    CAtlasStateObj other(1, QString(), false, QString());
    other.AssignState(state);
    EXPECT_EQ(other.GetOverlayTitle(), QStringLiteral("Population density"));
    EXPECT_EQ(other.GetMapRin(), 3000260u);
}

TEST_F(AtlasWindowTest, TheWelcomeFollowsTheScreenClass)
{
    const struct {
        int screenClass;
        QPoint topLeft;
        int rightLimit;
    } cases[] = {{0, {10, 30}, 495}, {1, {351, 60}, 680}, {2, {388, 72}, 872}};
    for (const auto& c : cases) {
        services.screenClass = c.screenClass;
        // The class is set before the window is made, and each class gets a window of its own. The
        // width of 1000 leaves room for the widest text, which ends at 872; a client too narrow
        // for that would pull the limit in to 10 pixels from its edge.
        CAtlasMainWin& w = Build({1000, 700});
        EXPECT_EQ(w.welcomeTextRect().topLeft(), c.topLeft) << c.screenClass;
        EXPECT_EQ(w.welcomeTextRect().right() + 1, c.rightLimit) << c.screenClass;
        EXPECT_GE(w.GetPictureWin()->geometry().top(), w.welcomeTextRect().bottom())
            << c.screenClass;
    }
}

TEST_F(AtlasWindowTest, AReplacedOverlayListIsFreedOnceTheListWindowLetsItGo)
{
    if (!discs().complete)
        GTEST_SKIP() << "no Natural Earth data";
    CAtlasMainWin& w = Build();
    Open(kEurope);
    // A weak pointer watches the list without keeping it alive. The list has two owners at this
    // stage, the shared atlas state and, once it is opened, the list window; it is freed when both
    // have let go.
    std::weak_ptr<CReferenceList> europe = atlasState().overlayList;
    w.ToggleControlPad();
    w.GetControlPad().ToggleOverlayList(); // the list window now shows Europe's overlays
    Open(kEurope + 1);                     // another continent, another list
    drain();
    EXPECT_FALSE(europe.expired());        // still shown by the list window
    w.GetControlPad().ToggleOverlayList(); // rebuilt from the new list
    EXPECT_TRUE(europe.expired());
    // Compares the pointers, so the list window must share the very list of the atlas state and
    // not hold a copy of it.
    EXPECT_EQ(w.GetControlPad().overlayList()->overlays(), atlasState().overlayList);
}

TEST_F(AtlasWindowTest, AfterMinimisingTheNextLayoutPutsThePictureBack)
{
    CAtlasMainWin& w = Build();
    const QRect before = w.GetPictureWin()->geometry();
    // Stores where the children are and makes the next layout use those places. That holds for one
    // layout only: the resize just below returns the old rectangle although the window has grown.
    w.SaveChildPositions(true);
    w.resize(900, 640); // the frame comes back at another size
    drain();
    EXPECT_EQ(w.GetPictureWin()->geometry(), before);
    // Nothing is checked at this size, since a fresh layout at 800 x 560 would give the first
    // rectangle anyway. The larger size after it is what shows that the saved place is no longer
    // used.
    w.resize(800, 560); // later layouts place it afresh
    drain();
    w.resize(1000, 700);
    drain();
    EXPECT_NE(w.GetPictureWin()->geometry(), before);
}

TEST_F(AtlasWindowTest, MapSearchOpensAPlaceOnItsMapWithItsHotSpotOutlined)
{
    if (!discs().complete)
        GTEST_SKIP() << "no Natural Earth data";
    CAtlasMainWin& w = Build();
    CRollOverButton* button = w.GetButton(CAtlasMainWin::kMapSearchButton);
    ASSERT_TRUE(button->isEnabled());
    button->click();
    drain();
    auto* search = qobject_cast<CAtlasMapSearch*>(w.GetMapSearch());
    ASSERT_TRUE(search);
    EXPECT_TRUE(Visible(search));
    EXPECT_TRUE(button->GetCheckState());
    screenshot(w, "atlas-map-search.png");

    // "Paris" is marked by a hot spot of France's map.
    search->entry()->setText(QStringLiteral("Paris"));
    // The search is run by hand before Enter is sent, so the test does not depend on when the
    // entry would start it on its own.
    search->SearchNow();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(search->entry(), &enter);
    drain();
    Posted* opened = frame.last(qm::QMM_OPENREFERENCE);
    ASSERT_TRUE(opened && opened->reference);
    ASSERT_TRUE(opened->reference->GetHitList());
    // Copied out, as is the map number, because the reference they come from is moved into the
    // window a few lines further on.
    const CHitLocation hit = *opened->reference->GetHitList()->GetAt(0);
    EXPECT_EQ(hit.GetParagraph(), 220u);
    const std::uint32_t map = opened->reference->GetRin();
    w.OpenMapReference(std::move(opened->reference));
    drain();
    EXPECT_EQ(w.GetMapRin(), map);
    // For a hit of kind 220 the start is the index of the hot spot in the map's document.
    const GrfHotSpot* spot = w.GetDocument()->GetHotSpot(int(hit.GetStart()));
    ASSERT_TRUE(spot);
    const QImage shown = w.GetPictureWin()->ClientWidget()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(spot->left, spot->top), QColor(255, 0, 0));
    screenshot(w, "atlas-map-search-paris.png");

    // The close box hides the pane and clears the button.
    search->close();
    drain();
    EXPECT_FALSE(Visible(search));
    EXPECT_FALSE(button->GetCheckState());
}

TEST_F(AtlasWindowTest, EveryPlaceOfTheMapSearchOpensItsMapWithItsMarkOrCaption)
{
    if (!discs().complete)
        GTEST_SKIP() << "no Natural Earth data";
    // The names the maps write, as the discs draw them.
    const qm::content::Encyclopedia& book = discs().book;
    // Built from the same book and the same order of place names as the discs, so the label boxes
    // found here are where the maps have them drawn.
    qm::builder::AtlasNames names(book, qm::builder::placeNamesFirst(book));
    // The atlas's room in the frame at 836 x 480 and at 1280 x 1024.
    for (const QSize size : {QSize(836, 390), QSize(1280, 930)}) {
        CAtlasMainWin& w = Build(size);
        w.ToggleMapSearch();
        auto* search = qobject_cast<CAtlasMapSearch*>(w.GetMapSearch());
        ASSERT_TRUE(search);
        const int rows = search->provider().GetCount();
        // Guards the loop: with an empty or nearly empty list it would pass without having tested
        // much.
        ASSERT_GT(rows, 20);
        int captions = 0;
        // Rows of the search count from 1 up to and including the count, unlike the rows of the
        // overlay list, which start at 0.
        for (int row = 1; row <= rows; ++row) {
            const std::optional<AtlasLocation> place = search->provider().RecordOfRow(row);
            ASSERT_TRUE(place && place->marked) << row;
            const std::string name = place->name.toStdString();
            // Bringing the row to the top is what makes it the one that opens; the comparison of
            // map numbers below would catch a different row being opened.
            search->list()->SetTopIndex(row);
            ASSERT_TRUE(search->OpenSelectedLocation()) << name;
            drain();
            Posted* opened = frame.last(qm::QMM_OPENREFERENCE);
            ASSERT_TRUE(opened && opened->reference) << name;
            w.OpenMapReference(std::move(opened->reference));
            drain();
            ASSERT_EQ(w.GetMapRin(), place->mapRin) << name;
            CGrfPictureWin& picture = *w.GetPictureWin();
            QWidget* client = picture.ClientWidget();
            // The place's name, written beside its frame, shows whole, clear of a caption box.
            const auto map = std::find_if(book.pictures.begin(), book.pictures.end(), [&](auto& p) {
                return p.second.map && p.second.area &&
                       qm::content::rinOf(p.first) == place->mapRin;
            });
            ASSERT_NE(map, book.pictures.end()) << name;
            const qm::content::HotSpot* marked =
                qm::builder::placeRowSpot(map->second, place->kind, place->start);
            ASSERT_TRUE(marked) << name;
            const qm::builder::MapName* label = qm::builder::writtenName(
                names.of(map->second), qm::toCp1252(place->name),
                QRectF(QPointF(marked->left, marked->top), QPointF(marked->right, marked->bottom)));
            ASSERT_TRUE(label) << name << " is not written on " << map->first;
            // The label's box is in picture coordinates, so the scroll position is taken off
            // before it is held against the view.
            const QRectF written = label->box->translated(-QPointF(picture.ScrollPosition()));
            EXPECT_TRUE(QRectF(client->rect()).contains(written))
                << name << " at " << size.width() << " out of view";
            // Having no caption box, or a hidden one, is fine here. Only a visible box that
            // overlaps the name fails.
            const QWidget* captionBox = picture.GetCaptionBox();
            EXPECT_FALSE(captionBox && captionBox->isVisible() &&
                         QRectF(captionBox->geometry()).intersects(written))
                << name << " at " << size.width() << " under its caption box";
            // The kind separates two sorts of place. From kFirstTextEntryField on it is a caption,
            // and the difference is the caption's index; below that the place is an ordinary hot
            // spot of kind 220, whose index is in `start`.
            if (place->kind >= CGrfDocument::kFirstTextEntryField) {
                ++captions;
                const QWidget* box = picture.GetCaptionBox();
                ASSERT_TRUE(box) << name << " at " << size.width();
                EXPECT_TRUE(box->isVisible()) << name;
                EXPECT_TRUE(client->rect().contains(box->geometry())) << name;
                // The place itself is scrolled into view, and the box does not cover it.
                const GrfHotSpot* spot = w.GetDocument()->GetCaptionHotSpot(
                    place->kind - CGrfDocument::kFirstTextEntryField);
                ASSERT_TRUE(spot) << name;
                // The middle of the spot, in view coordinates, stands for the place itself. It
                // must be in view and outside the caption box.
                const QPoint mark =
                    QPoint((spot->left + spot->right) / 2, (spot->top + spot->bottom) / 2) -
                    picture.ScrollPosition();
                EXPECT_TRUE(client->rect().contains(mark)) << name << " at " << size.width();
                EXPECT_FALSE(box->geometry().contains(mark)) << name << " at " << size.width();
                continue;
            }
            // The frame of the place's hot spot, scrolled into view by the load (a spot at the
            // map's edge may begin outside the picture: its frame shows from the edge on),
            // clear of the view's edges unless the picture ends there.
            ASSERT_EQ(place->kind, 220) << name;
            const GrfHotSpot* spot = w.GetDocument()->GetHotSpot(place->start);
            ASSERT_TRUE(spot) << name;
            const QSize pictureSize(picture.GetPicture()->GetWidth(),
                                    picture.GetPicture()->GetHeight());
            const QRect frame =
                QRect(QPoint(spot->left, spot->top), QPoint(spot->right - 1, spot->bottom - 1))
                    .intersected(QRect(QPoint(), pictureSize));
            const QPoint corner = frame.topLeft() - picture.ScrollPosition();
            ASSERT_TRUE(client->rect().contains(corner)) << name << " at " << size.width();
            EXPECT_EQ(client->grab().toImage().pixelColor(corner), QColor(255, 0, 0)) << name;
            const QRect shown = frame.translated(-picture.ScrollPosition());
            // first, last: the frame's edges in the picture, at: its first in the view. A frame
            // with room to spare keeps a margin (unless the picture ends), one that fits shows
            // whole, a larger one from its start.
            const auto clear = [&](int first, int last, int at, int room, int pictureEnd) {
                const int length = last - first + 1, margin = 20;
                const bool spare = length + 2 * margin <= room;
                EXPECT_GE(at, spare || length > room ? std::min(margin, first) : 0)
                    << name << " at " << size.width();
                if (length <= room) {
                    EXPECT_LE(at + length - 1,
                              room - 1 - (spare ? std::min(margin, pictureEnd - last) : 0))
                        << name << " at " << size.width();
                }
            };
            clear(frame.left(), frame.right(), shown.left(), client->width(),
                  pictureSize.width() - 1);
            clear(frame.top(), frame.bottom(), shown.top(), client->height(),
                  pictureSize.height() - 1);
        }
        // Without this the caption branch could go untested unnoticed if the sample had no such
        // places.
        EXPECT_GT(captions, 0) << "the sample's caption places";
    }
}

TEST_F(AtlasWindowTest, EscapeClosesTheCalculatorEachTimeItOpens)
{
    CAtlasMainWin& w = Build();
    // Qt reports a focus widget only for the active window, so the frame has to be active before
    // focusWidget() can answer.
    QApplication::setActiveWindow(&frame);
    CRollOverButton* button = w.GetButton(CAtlasMainWin::kCalculatorButton);
    // The first and third openings are closed with Escape, the second with the close box. That
    // shows that closing it the other way does not cost the next opening its keyboard focus.
    for (int opening = 1; opening <= 3; ++opening) {
        button->click();
        drain();
        QWidget* calc = w.GetDistanceCalculator();
        ASSERT_TRUE(calc && Visible(calc)) << opening;
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused && calc->isAncestorOf(focused)) << opening;
        if (opening == 2) {
            calc->close(); // its close box
            continue;
        }
        // Sent to whichever field has the focus and not to the calculator itself, so Escape has to
        // work from inside one of its children.
        QTest::keyClick(focused, Qt::Key_Escape);
        drain();
        EXPECT_FALSE(Visible(calc)) << opening;
        EXPECT_FALSE(button->GetCheckState()) << opening;
    }
}

TEST_F(AtlasWindowTest, TheCalculatorKeepsItsCaptionInsideASmallWindow)
{
    // The atlas's client at the frame's smallest size is lower than the calculator.
    CAtlasMainWin& w = Build({836, 330});
    w.GetButton(CAtlasMainWin::kCalculatorButton)->click();
    drain();
    auto* calc = dynamic_cast<CAtlasDistanceCalculator*>(w.GetDistanceCalculator());
    ASSERT_TRUE(calc);
    EXPECT_TRUE(Visible(calc));
    EXPECT_EQ(calc->geometry().top(), 0);
    EXPECT_TRUE(w.rect().contains(calc->geometry().topLeft()));
    EXPECT_TRUE(w.rect().contains(calc->geometry().topRight()));
    EXPECT_TRUE(w.rect().contains(calc->geometry().topLeft() + calc->closeBoxRect().center()));
    screenshot(w, "atlas-calculator-small.png");
    // Nothing of it lies outside the client: the panel scrolls to its last field instead.
    const QSize wanted = calc->wantedSize();
    EXPECT_TRUE(w.rect().contains(calc->geometry()));
    // The canvas keeps its least height while the viewport around it shrinks, and the scroll bar
    // makes up the difference. A canvas of 400 in a viewport of 300 would give a maximum of 100,
    // just enough to reach the last field.
    EXPECT_EQ(calc->canvas()->height(), CAtlasDistanceCalculator::leastContentSize().height());
    QScrollBar* bar = calc->scroller()->verticalScrollBar();
    EXPECT_EQ(bar->maximum(), calc->canvas()->height() - calc->scroller()->viewport()->height());
    EXPECT_GE(calc->scroller()->viewport()->width(),
              CAtlasDistanceCalculator::leastContentSize().width());

    // Room enough: its own size again, by the corner rule 10 from the right and 5 from the
    // bottom.
    w.resize(1280, 900);
    drain();
    EXPECT_EQ(calc->size(), wanted);
    // bottomRight() is the last pixel inside, hence the extra - 1: the corner lies at 1269, 894 in
    // a window of 1280 x 900.
    EXPECT_EQ(calc->geometry().bottomRight(), QPoint(1280 - 10 - 1, 900 - 5 - 1));
    EXPECT_EQ(calc->scroller()->verticalScrollBar()->maximum(), 0);

    // The frame's minimise hands the flag on; the next paint clears it.
    w.SaveChildPositions(true);
    EXPECT_EQ(calc->restoreFlag(), 1);
    // grab() renders the widget and so runs its paint code, which is what takes the flag from 1
    // back to 0.
    calc->grab();
    EXPECT_EQ(calc->restoreFlag(), 0);
}

// Makes the creation of the map search fail by returning null from the factory method, so the
// window's handling of that failure can be reached.
class NoMapSearchAtlas : public CAtlasMainWin {
protected:
    QWidget* CreateMapSearch() override { return nullptr; }
};

TEST_F(AtlasWindowTest, FloatingChildrenThatCannotBeMadeAreReported)
{
    // Made by hand because Build() creates the ordinary window class. Events are not drained
    // either, so the messages below must appear during the calls themselves.
    win = std::make_unique<NoMapSearchAtlas>();
    ASSERT_TRUE(win->CreateFeatureWindow(QRect(0, 0, 800, 560), &frame));
    // Opening with 1 asks for the map search as well. Its failure is reported as a warning, but
    // the call still returns 1 because the atlas itself did open.
    EXPECT_EQ(win->OpenFeature(qm::kFeatureAtlas, 1), 1); // the atlas stays open
    EXPECT_EQ(kit.messages,
              QStringList{QStringLiteral("The Map Search window could not be displayed.")});
    EXPECT_EQ(kit.warnings, kit.messages);
    // The lists are compared whole, so they are emptied between the parts to keep one failure's
    // text out of the next check.
    kit.messages.clear();
    kit.warnings.clear();
    win->ToggleMapSearch(); // the button's road stays silent
    EXPECT_TRUE(kit.messages.isEmpty());

    kit.earthMapMissing = true;
    win->ToggleDistanceCalculator();
    EXPECT_EQ(win->GetDistanceCalculator(), nullptr);
    EXPECT_EQ(kit.messages,
              QStringList{QStringLiteral("Unable to create the Distance Calculator window.")});
    EXPECT_TRUE(kit.warnings.isEmpty()); // a plain box
    kit.earthMapMissing = false;
    // A failed attempt must leave nothing behind: with the bitmap back, the same toggle tries
    // again and this time creates the calculator.
    win->ToggleDistanceCalculator(); // the feature stays usable
    EXPECT_NE(win->GetDistanceCalculator(), nullptr);
}
