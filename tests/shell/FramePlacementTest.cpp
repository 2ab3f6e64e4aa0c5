// The frame's placement counted with the window manager's frame: the arithmetic over screens,
// frames and saved rectangles, and the frame window through every state a person reaches, with
// the window manager's frame given to it as a window manager gives it (only once shown).

#include "shell/FramePlacement.h"

#include "ShellFakes.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace shelltest;
using qm::FramePlacement;

namespace {

constexpr QMargins kNoFrame;
constexpr QMargins kOpenboxFrame(1, 20, 1, 5); // left, title bar, right, handle
constexpr QMargins kThickFrame(6, 32, 6, 6);

} // namespace

TEST(FramePlacement, SavedEdgesOrTheCentredDefault)
{
    struct Case {
        const char* name;
        int l, t, r, b;
        QSize screen;
        QRect expected;
    };
    const Case cases[] = {
        {"nothing saved, 640x480", -1, -1, -1, -1, {640, 480}, {2, 2, 636, 476}},
        {"nothing saved, 1024x768", -1, -1, -1, -1, {1024, 768}, {114, 86, 796, 596}},
        {"saved inside", 10, 20, 410, 320, {1024, 768}, {10, 20, 400, 300}},
        // Saved on a larger screen: the size that fits, moved onto the screen.
        {"wider than the screen", 100, 50, 2000, 500, {1024, 768}, {0, 50, 1024, 450}},
        {"larger both ways", 100, 110, 1250, 990, {836, 480}, {0, 0, 836, 480}},
        {"off the bottom right", 500, 300, 1300, 700, {836, 480}, {36, 80, 800, 400}},
        {"partly off the top left", -300, -200, 600, 400, {836, 480}, {0, 0, 836, 480}},
        {"reversed edges", 410, 320, 10, 20, {1024, 768}, {10, 20, 400, 300}},
        {"wholly off screen", 3000, 3000, 3400, 3300, {1024, 768}, {114, 86, 796, 596}},
        {"empty", 10, 10, 10, 400, {640, 480}, {2, 2, 636, 476}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FramePlacement::ComputePlacement(c.l, c.t, c.r, c.b, c.screen), c.expected);
    }
}

TEST(FramePlacement, TheWholeWindowWithItsFrameLiesInTheWorkArea)
{
    struct Case {
        const char* name;
        QRect placement;
        QSize least;
        QMargins frame;
        QRect workArea;
        QRect expected; ///< the outer rectangle
    };
    const QRect small(0, 0, 836, 480);
    const QRect panelled(0, 24, 1280, 1000); // a panel across the top of 1280 x 1024
    const Case cases[] = {
        {"fits as it is", {10, 20, 400, 300}, {300, 200}, kOpenboxFrame, small, {10, 20, 400, 300}},
        {"the default at 836x480 keeps its place",
         {20, 2, 796, 476},
         {600, 300},
         kOpenboxFrame,
         small,
         {20, 2, 796, 476}},
        {"grown to the least size and its frame, moved left and up",
         {300, 200, 536, 280},
         {700, 400},
         kOpenboxFrame,
         small,
         {134, 55, 702, 425}},
        {"saved on a larger screen, pulled to its edges",
         {100, 100, 736, 380},
         {600, 400},
         kOpenboxFrame,
         small,
         {100, 55, 736, 425}},
        {"partly off the top left",
         {-300, -200, 800, 600},
         {600, 300},
         kOpenboxFrame,
         small,
         {0, 0, 800, 480}},
        {"larger than the work area: cut to it",
         {0, 0, 1280, 1024},
         {600, 300},
         kThickFrame,
         panelled,
         {0, 24, 1280, 1000}},
        {"under the panel: moved below it",
         {100, 0, 800, 600},
         {600, 300},
         kThickFrame,
         panelled,
         {100, 24, 800, 600}},
        {"least size larger than the work area: left and top win",
         {50, 50, 100, 100},
         {900, 500},
         kOpenboxFrame,
         small,
         {0, 0, 902, 525}},
        {"no window manager frame",
         {300, 200, 536, 280},
         {700, 400},
         kNoFrame,
         small,
         {136, 80, 700, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect outer = FramePlacement::FitOnScreen(c.placement, c.least, c.frame, c.workArea);
        EXPECT_EQ(outer, c.expected);
        const QRect client = outer.marginsRemoved(c.frame);
        EXPECT_GE(client.width(), c.least.width());
        EXPECT_GE(client.height(), c.least.height());
    }
}

namespace {

/// How a person reaches the frame's normal state.
enum class Road {
    Shown,              ///< started in the normal state
    Restored,           ///< started maximised ("max" saved as 1), then Restore
    MaximisedRestored,  ///< maximised from the normal state, then Restore
    MinimisedRestored,  ///< minimised, then brought back
    FullScreenRestored, ///< full screen, then back
};

const char* roadName(Road road)
{
    switch (road) {
    case Road::Shown:
        return "shown";
    case Road::Restored:
        return "started maximised, restored";
    case Road::MaximisedRestored:
        return "maximised, restored";
    case Road::MinimisedRestored:
        return "minimised, restored";
    case Road::FullScreenRestored:
        return "full screen, back";
    }
    return "";
}

/// A toolbar that needs 600 pixels across, as the program's does at the smallest screen class.
class LeastToolbar : public QWidget {
public:
    using QWidget::QWidget;
    QSize minimumSizeHint() const override { return {600, 50}; }
};

class LeastToolbarParts : public RecordingParts {
public:
    QWidget* CreateToolbar(qm::ToolbarHost&, QWidget* parent) override
    {
        auto* toolbar = new LeastToolbar(parent);
        toolbar->resize(600, 50);
        return toolbar;
    }
};

class FramePlacementRoad : public ::testing::Test {
protected:
    void TearDown() override
    {
        frame.reset();
        app.frame = nullptr;
    }

    /// Creates the frame from the saved edges on a screen with `workArea`; the window manager's
    /// frame is `wmFrame` once the window is shown, as a window manager frames it.
    void Start(const std::array<int, 4>& edges, const QRect& workArea, const QMargins& wmFrame)
    {
        const char16_t* keys[] = {u"left", u"top", u"right", u"bottom"};
        for (int i = 0; i < 4; ++i)
            app.WriteProfileInt(u"Screen", keys[i], edges[i]);
        app.screen = workArea.size() + QSize(workArea.left(), workArea.top());
        frame = std::make_unique<CBaseWindow>(app, std::make_unique<LeastToolbarParts>());
        app.frame = frame.get();
        // The test platform's own frame is left out: the window manager's is the one given here.
        frame->setWindowFlag(Qt::FramelessWindowHint);
        FramePlacement& placement = frame->GetPlacement();
        placement.frameMargins = [this, wmFrame, platform = placement.frameMargins] {
            return frame->isVisible() ? wmFrame : platform();
        };
        placement.workArea = [workArea] { return workArea; };
        ASSERT_TRUE(frame->Create());
    }
    void Settle() { settle(*frame); }
    void Walk(Road road)
    {
        const auto then = [this](Qt::WindowState state) {
            frame->setWindowState(state);
            Settle();
            frame->showNormal();
            Settle();
        };
        switch (road) {
        case Road::Shown:
            frame->showNormal();
            Settle();
            break;
        case Road::Restored:
            frame->showMaximized();
            Settle();
            frame->showNormal();
            Settle();
            break;
        case Road::MaximisedRestored:
            frame->showNormal();
            Settle();
            then(Qt::WindowMaximized);
            break;
        case Road::MinimisedRestored:
            frame->showNormal();
            Settle();
            then(Qt::WindowMinimized);
            break;
        case Road::FullScreenRestored:
            frame->showNormal();
            Settle();
            then(Qt::WindowFullScreen);
            break;
        }
    }
    std::array<int, 4> SavedEdges()
    {
        return {app.GetProfileInt(u"Screen", u"left", -1), app.GetProfileInt(u"Screen", u"top", -1),
                app.GetProfileInt(u"Screen", u"right", -1),
                app.GetProfileInt(u"Screen", u"bottom", -1)};
    }

    FakeApp app;
    std::unique_ptr<CBaseWindow> frame;
};

} // namespace

// Every road to the normal state leaves the whole window, title bar included, on the screen, at
// the saved outer rectangle when it fits; the rectangle saved at the end is that outer one, so it
// comes back the same at the next start.
TEST_F(FramePlacementRoad, EveryRoadToTheNormalStateShowsTheWholeWindow)
{
    struct Place {
        const char* name;
        std::array<int, 4> edges;
        QRect workArea;
        QMargins wmFrame;
        QRect expected; ///< the outer rectangle; empty: anywhere inside the work area
    };
    const QRect small(0, 0, 836, 480);
    const Place places[] = {
        {"first start at 836x480", {-1, -1, -1, -1}, small, kOpenboxFrame, {20, 2, 796, 476}},
        {"first start at 1280x1024",
         {-1, -1, -1, -1},
         {0, 0, 1280, 1024},
         kOpenboxFrame,
         {242, 214, 796, 596}},
        {"saved on a larger screen", {100, 110, 1250, 990}, small, kOpenboxFrame, small},
        {"saved on a larger screen at its bottom right",
         {500, 300, 1300, 700},
         small,
         kOpenboxFrame,
         {36, 80, 800, 400}},
        {"saved partly off screen", {-300, -200, 600, 400}, small, kOpenboxFrame, {0, 0, 836, 480}},
        {"saved inside, under a thick frame",
         {40, 30, 740, 450},
         small,
         kThickFrame,
         {40, 30, 700, 420}},
        {"a panel over the top",
         {0, 0, 1280, 1024},
         {0, 24, 1280, 1000},
         kThickFrame,
         {0, 24, 1280, 1000}},
    };
    const Road roads[] = {Road::Shown, Road::Restored, Road::MaximisedRestored,
                          Road::MinimisedRestored, Road::FullScreenRestored};
    for (const Place& place : places) {
        for (Road road : roads) {
            SCOPED_TRACE(std::string(place.name) + ", " + roadName(road));
            Start(place.edges, place.workArea, place.wmFrame);
            Walk(road);
            ASSERT_TRUE(frame->isVisible());
            ASSERT_EQ(frame->windowState(), Qt::WindowNoState);
            const QRect outer = frame->geometry().marginsAdded(place.wmFrame);
            EXPECT_TRUE(place.workArea.contains(outer))
                << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
            if (!place.expected.isEmpty()) {
                EXPECT_EQ(outer, place.expected);
            }
            frame.reset();
            const auto saved = SavedEdges();
            EXPECT_EQ(QRect(QPoint(saved[0], saved[1]), QPoint(saved[2] - 1, saved[3] - 1)), outer);
            app.frame = nullptr;
        }
    }
}

// The window's place saved at the end is the reader's choice only when the reader moved,
// resized, maximised or restored the window: left where it opened, the place is one the program
// takes anyway, and a settings file that cannot take it has lost nothing the reader did.
TEST_F(FramePlacementRoad, TheWindowsPlaceIsTheReadersOnlyWhenTheyChangedIt)
{
    struct Case {
        const char* name;
        std::function<void(CBaseWindow&)> reader;
        bool chosen;
    };
    const Case cases[] = {
        {"left as it opened", [](CBaseWindow&) {}, false},
        {"moved", [](CBaseWindow& w) { w.move(w.pos() + QPoint(30, 20)); }, true},
        {"resized", [](CBaseWindow& w) { w.resize(w.size() - QSize(40, 0)); }, true},
        {"maximised", [](CBaseWindow& w) { w.showMaximized(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(app.profile.path());
        app.WriteProfileInt(u"Screen", u"max", 0);
        Start({-1, -1, -1, -1}, {0, 0, 1280, 1024}, kOpenboxFrame);
        frame->showNormal();
        Settle();
        c.reader(*frame);
        Settle();
        app.unchosen.clear();
        frame.reset();
        app.frame = nullptr;
        EXPECT_NE(app.GetProfileInt(u"Screen", u"right", -1), -1) << "the place is written";
        EXPECT_EQ(app.unchosen, c.chosen ? QStringList()
                                         : QStringList({"Screen/left", "Screen/top", "Screen/right",
                                                        "Screen/bottom"}));
    }
}
