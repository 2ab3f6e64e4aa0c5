/*
 * Checks the toolbar's layout, pressed states, commands and face loading against fakes that record
 * calls and do no work themselves. The fixture's build() fills the kit with plain faces, puts a
 * toolbar and two hidden tabs into one frame and hands the toolbar a fake palette. Tests then
 * resize, click or send a message, and read back positions, check states and the records. Where a
 * click leads to a posted message or a closing tab, the event loop must run before the result is
 * read.
 */
#include "FakeKit.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/CQMToolbar.h"
#include "ui/CRollOverButton.h"

#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

using namespace qmtest;

namespace {

// Every face id of the toolbar.
const unsigned kFaceIds[] = {7947, 7944, 7945, 7946, 7854, 7851, 7852, 7853, 7840, 7837, 7839, 8264,
                             8262, 8263, 7816, 7813, 7814, 7815, 7982, 7979, 7980, 7981, 7828, 7825,
                             7826, 7827, 7897, 7894, 7895, 7896, 8030, 8027, 8028, 8029, 7997, 7994,
                             7995, 7996, 7909, 7906, 7907, 7908, 7967, 7964, 7968, 7965, 7966};

// Stands in for a feature window: message events are kept by id in order of arrival and stop here,
// while other events take the normal QObject path.
class MessageRecorder : public QObject {
public:
    std::vector<int> ids;
    bool event(QEvent* e) override
    {
        // The cast below is valid only after this check of the event type.
        if (e->type() != qm::MessageEvent::eventType())
            return QObject::event(e);
        ids.push_back(static_cast<qm::MessageEvent*>(e)->id());
        return true;
    }
};

// Commands are noted but not carried out, so a test that needs a tab on screen after a click must
// show it itself. Both tabs start as null, the case of a frame without tab windows.
class FakeHost : public qm::ToolbarHost {
public:
    QWidget* searchTab() override { return search; }
    QWidget* dictionaryTab() override { return dictionary; }
    void runCommand(int command) override { commands.push_back(command); }
    QObject* currentFeatureWindow() override { return &feature; }
    void goHome() override { ++homes; }

    QWidget* search = nullptr;
    QWidget* dictionary = nullptr;
    std::vector<int> commands;
    MessageRecorder feature;
    int homes = 0;
};

// Counts the calls and never moves its panel or touches the tool-kit button. The parent widget
// owns the panel; the palette object belongs to whoever holds its unique_ptr.
class FakePalette : public qm::ToolPalette {
public:
    explicit FakePalette(QWidget* parent)
        : panel(new QWidget(parent))
    {
        panel->resize(38, 200);
    }
    QWidget* widget() override { return panel; }
    void CloseNow() override { ++closes; }
    void Toggle() override { ++toggles; }
    QWidget* panel;
    int closes = 0;
    int toggles = 0;
};

// Members are destroyed in reverse order, so the frame and its children go while the host and the
// kit, declared first, still exist. The toolbar keeps using the host it was given, so that order
// matters.
struct ToolbarFixture : ::testing::Test {
    void build(int screenClass, int faceWidth, int width)
    {
        kit.screen = screenClass;
        // All faces share one width and a height of 40, which lets the tests work out positions by
        // hand, such as 9 * 44 = 396 for the right-hand group.
        for (unsigned id : kFaceIds)
            kit.addFace(static_cast<int>(id), faceWidth, 40, QColor(id % 256, 0, 0));
        frame.resize(width, 600);
        search = new QWidget(&frame);
        dictionary = new QWidget(&frame);
        search->hide();
        dictionary->hide();
        host.search = search;
        host.dictionary = dictionary;
        toolbar = new CQMToolbar(host);
        ASSERT_TRUE(toolbar->Create(&frame));
        toolbar->resize(width, CQMToolbar::heightForClass(screenClass));
        auto owned = std::make_unique<FakePalette>(&frame);
        // The raw pointer is taken before the move, since the toolbar owns the palette from
        // setToolkit() on. It is good only as long as the toolbar keeps that palette.
        palette = owned.get();
        toolbar->setToolkit(std::move(owned));
        frame.show();
    }
    int x(int id) const { return toolbar->button(id)->x(); }
    bool checked(int id) const { return toolbar->button(id)->GetCheckState(); }
    void click(int id) { QTest::mouseClick(toolbar->button(id), Qt::LeftButton); }
    // Tests read the outcome straight after this call without running the event loop, so they rely
    // on the message being handled before it returns.
    void send(int message, qintptr wParam, qintptr lParam)
    {
        qm::sendMessage(toolbar, message, wParam, lParam);
    }

    FakeKit kit;
    FakeHost host;
    QWidget frame;
    QWidget* search = nullptr;
    QWidget* dictionary = nullptr;
    CQMToolbar* toolbar = nullptr;
    FakePalette* palette = nullptr;
};

} // namespace

TEST_F(ToolbarFixture, LayoutOfScreenClass0)
{
    build(0, 44, 632);
    EXPECT_EQ(toolbar->height(), 50);
    EXPECT_EQ(toolbar->leftGroupWidth(), 240);
    EXPECT_EQ(x(CQMToolbar::ToolKit), 5);
    EXPECT_EQ(toolbar->button(CQMToolbar::ToolKit)->y(), 5);
    // The tool-kit button ends at 5 + 44 = 49 and six pixels follow, which gives 55. Dictionary
    // follows Search after a single pixel, at 100.
    EXPECT_EQ(x(CQMToolbar::Search), 44 + 11);
    EXPECT_EQ(x(CQMToolbar::Dictionary), 55 + 44 + 1);
    // Gap (632 - 240 - 396) / 8 = 0: the nine right-hand buttons touch.
    const int order[] = {CQMToolbar::GoBack,    CQMToolbar::GoForward,   CQMToolbar::Home,
                         CQMToolbar::Article,   CQMToolbar::VozeDuvizad, CQMToolbar::Atlas,
                         CQMToolbar::TimeFrame, CQMToolbar::QMPlus,      CQMToolbar::Stop};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(x(order[i]), 240 + 44 * i) << order[i];
    // The palette hangs below the tool-kit button, centred on it, overlapping it by 11.
    EXPECT_EQ(palette->panel->geometry(), QRect(5 + (44 - 38) / 2, 45 - 11, 38, 200));
    for (int id = 1; id <= CQMToolbar::kButtonCount; ++id)
        EXPECT_FALSE(toolbar->button(id)->isHidden()) << id;

    // Narrower than the buttons: the gap stays 0; wider: it grows.
    toolbar->resize(500, 50);
    // (500 - 240 - 396) / 8 would be negative, so it is held at 0. At 660 the spare 24 pixels give
    // 24 / 8 = 3 for each gap.
    EXPECT_EQ(x(CQMToolbar::GoForward), 240 + 44);
    toolbar->resize(660, 50);
    EXPECT_EQ(x(CQMToolbar::GoForward), 240 + 44 + 3);
}

TEST_F(ToolbarFixture, LayoutOfScreenClass2)
{
    build(2, 47, 1016);
    EXPECT_EQ(toolbar->height(), 76);
    EXPECT_EQ(toolbar->leftGroupWidth(), 422);
    // Gap (1016 - 422 - 423) / 8 = 21.
    EXPECT_EQ(x(CQMToolbar::GoBack), 422);
    // One step is the face plus the gap, 47 + 21 = 68. Stop therefore ends at 422 + 544 + 47 =
    // 1013, and the remainder of the division stays free at the right edge.
    EXPECT_EQ(x(CQMToolbar::GoForward), 422 + 68);
    EXPECT_EQ(x(CQMToolbar::Stop), 422 + 8 * 68);
    // (76 - 40) / 2 = 18 centres the face in the bar; the 5 of class 0 fits the same sum, (50 -
    // 40) / 2.
    EXPECT_EQ(toolbar->button(CQMToolbar::GoBack)->y(), 18);
    // A wider frame: the left group takes 35 %, cut to whole pixels.
    toolbar->resize(1280, 76);
    EXPECT_EQ(toolbar->leftGroupWidth(), 448);
    EXPECT_EQ(x(CQMToolbar::GoBack), 448);
}

TEST_F(ToolbarFixture, TheLeastWidthKeepsEveryButtonWhole)
{
    // The left group's minimum and the nine buttons side by side.
    for (const auto& [screenClass, face, least] :
         {std::tuple{0, 44, 636}, std::tuple{1, 44, 729}, std::tuple{2, 47, 845}}) {
        SCOPED_TRACE(screenClass);
        // Null on the first pass, where delete does nothing. Later passes remove the previous
        // toolbar before build() puts another into the same frame.
        delete toolbar;
        // 600 is below all three expected widths, so the hint cannot simply echo the current
        // width. For class 0 it is 240 + 9 * 44 = 636.
        build(screenClass, face, 600);
        const int width = toolbar->minimumSizeHint().width();
        EXPECT_EQ(width, least);
        toolbar->resize(width, toolbar->height());
        const QWidget* last = toolbar->button(CQMToolbar::Stop);
        EXPECT_LE(last->x() + last->width(), width);
        // With the gap already at 0 nothing can shrink further, so one pixel less pushes Stop over
        // the edge. This shows the hint is the exact minimum.
        toolbar->resize(width - 1, toolbar->height());
        EXPECT_GT(last->x() + last->width(), width - 1);
    }
}

TEST_F(ToolbarFixture, PressedFeatureButtonFollowsTheFeature)
{
    build(0, 44, 632);
    struct Step {
        int feature;
        int pressed;
    };
    const Step steps[] = {{qm::kFeatureArticle, CQMToolbar::Article},
                          {qm::kFeatureTable, CQMToolbar::Article},
                          {qm::kFeatureAtlas, CQMToolbar::Atlas},
                          {qm::kFeatureMedia, 0},
                          {qm::kFeatureTimeFrame, CQMToolbar::TimeFrame},
                          {qm::kFeatureVozeDuvizad, CQMToolbar::VozeDuvizad},
                          {qm::kFeatureWhatsOnline, CQMToolbar::QMPlus},
                          {qm::kFeatureStartView, 0}};
    // The steps run on one toolbar, so their order decides the close count below. The five closes
    // come from Article to Atlas, Atlas to none, TimeFrame to VozeDuvizad, VozeDuvizad to QMPlus
    // and QMPlus to none; leaving the unpressed state closes nothing.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.feature);
        send(qm::QMM_TOOLBARSELECT, s.feature, 0);
        EXPECT_EQ(toolbar->pressedFeatureButton(), s.pressed);
        // Ids start at 1, so a pressed value of 0 matches no button and demands that none is
        // checked.
        for (int id = 1; id <= CQMToolbar::kButtonCount; ++id)
            EXPECT_EQ(checked(id), id == s.pressed) << id;
    }
    // A switch away from a pressed button closes the palette; 8001 -> 8004 is no switch.
    EXPECT_EQ(palette->closes, 5);
}

TEST_F(ToolbarFixture, TabButtonsToggleTheirTabs)
{
    build(0, 44, 632);
    click(CQMToolbar::Search);
    EXPECT_EQ(host.commands, std::vector<int>{CQMToolbar::kCmdSearchTab});
    EXPECT_TRUE(checked(CQMToolbar::Search));
    search->show(); // the frame shows it

    // With the tab visible the toolbar hides it itself, so the command count below stays at 1.
    click(CQMToolbar::Search);
    QCoreApplication::processEvents();
    EXPECT_FALSE(search->isVisible());
    EXPECT_FALSE(checked(CQMToolbar::Search));
    EXPECT_EQ(host.commands.size(), 1u);

    click(CQMToolbar::Dictionary);
    EXPECT_EQ(host.commands.back(), CQMToolbar::kCmdDictionaryTab);
    EXPECT_TRUE(checked(CQMToolbar::Dictionary));
    EXPECT_FALSE(checked(CQMToolbar::Search));

    // An lParam of 1 presses Search; the 3 sent next releases both tab buttons in one message.
    send(qm::QMM_TOOLBARPRESS, 0, 1);
    EXPECT_TRUE(checked(CQMToolbar::Search));
    send(qm::QMM_TOOLBARRELEASE, 0, 3);
    EXPECT_FALSE(checked(CQMToolbar::Search));
    EXPECT_FALSE(checked(CQMToolbar::Dictionary));

    // Without tab windows the buttons do nothing.
    host.search = nullptr;
    click(CQMToolbar::Search);
    EXPECT_FALSE(checked(CQMToolbar::Search));
}

TEST_F(ToolbarFixture, CommandsStopHomeAndPalette)
{
    build(0, 44, 632);
    const std::pair<int, int> commands[] = {
        {CQMToolbar::GoBack, 40016},  {CQMToolbar::GoForward, 40017},
        {CQMToolbar::Article, 40007}, {CQMToolbar::VozeDuvizad, 40008},
        {CQMToolbar::Atlas, 40009},   {CQMToolbar::TimeFrame, 40010},
        {CQMToolbar::QMPlus, 40011}};
    for (const auto& [id, command] : commands) {
        click(id);
        EXPECT_EQ(host.commands.back(), command) << id;
    }

    send(qm::QMM_ENABLESTOP, 0, 1);
    EXPECT_TRUE(toolbar->GetStopButton()->isEnabled());
    EXPECT_TRUE(checked(CQMToolbar::Stop));
    click(CQMToolbar::Stop);
    QCoreApplication::processEvents();
    // The exact match also proves that the command clicks before it sent the feature window no
    // message.
    EXPECT_EQ(host.feature.ids, std::vector<int>{qm::QMM_STOP});
    send(qm::QMM_ENABLESTOP, 0, 0);
    EXPECT_FALSE(toolbar->GetStopButton()->isEnabled());

    click(CQMToolbar::Home);
    EXPECT_EQ(host.homes, 1);

    // Search is pressed first so that the tool-kit click has something to release.
    send(qm::QMM_TOOLBARPRESS, 0, 1);
    click(CQMToolbar::ToolKit);
    EXPECT_EQ(palette->toggles, 1);
    EXPECT_TRUE(checked(CQMToolbar::ToolKit));
    EXPECT_FALSE(checked(CQMToolbar::Search));
    toolbar->ReleaseToolKitButton();
    EXPECT_FALSE(checked(CQMToolbar::ToolKit));

    // Drop targets are numbered apart from the press message: here 1 is Dictionary and 2 is
    // Search, and -1 means no target, null included.
    EXPECT_EQ(toolbar->HitTestDropTarget(toolbar->button(CQMToolbar::Dictionary)), 1);
    EXPECT_EQ(toolbar->HitTestDropTarget(toolbar->button(CQMToolbar::Search)), 2);
    EXPECT_EQ(toolbar->HitTestDropTarget(toolbar->button(CQMToolbar::Home)), -1);
    EXPECT_EQ(toolbar->HitTestDropTarget(nullptr), -1);
}

TEST_F(ToolbarFixture, MissingFaceLeavesTheOtherButtonsTheirFaces)
{
    // Clearing first leaves just the faces that build() adds. One is then taken out after the
    // toolbar has been built, so the second load must drop the old Dictionary face, report failure
    // and still give the other buttons theirs.
    kit.bitmaps.clear();
    build(0, 44, 632);
    kit.bitmaps.remove({qm::ResourceModule::ScreenClass, 7854}); // Dictionary's normal face
    EXPECT_FALSE(toolbar->loadFaces(0));
    EXPECT_EQ(toolbar->button(CQMToolbar::Dictionary)->face(CDibButton::Normal), nullptr);
    for (int id : {CQMToolbar::GoBack, CQMToolbar::Stop, CQMToolbar::ToolKit})
        EXPECT_NE(toolbar->button(id)->face(CDibButton::Normal), nullptr) << id;
}
