// The tool palette: the slide stepped by a fake clock, commands during a slide, closing at
// once (also when a menu or dialog opens), enabled tools and the highlighter tip.

#include "FakeKit.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/CQMToolbar.h"
#include "ui/CRollOverButton.h"
#include "ui/CTKRollOverButton.h"
#include "ui/CTipWin.h"
#include "ui/CToolkit.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace qmtest;

namespace {

// Keeps wParam beside the id because the highlighter message carries a value to check. The unnamed
// namespace keeps this class apart from others of the same name in the test program.
class MessageRecorder : public QObject {
public:
    std::vector<std::pair<int, qintptr>> messages; ///< id and wParam
    bool event(QEvent* e) override
    {
        if (e->type() != qm::MessageEvent::eventType())
            return QObject::event(e);
        auto* m = static_cast<qm::MessageEvent*>(e);
        messages.emplace_back(m->id(), m->wParam());
        return true;
    }
    bool got(int id) const
    {
        // Answers only whether the id ever arrived; order and repeats need a look at the list
        // itself.
        return std::any_of(messages.begin(), messages.end(),
                           [id](const auto& m) { return m.first == id; });
    }
};

class FakeHost : public qm::ToolbarHost {
public:
    QWidget* searchTab() override { return nullptr; }
    QWidget* dictionaryTab() override { return nullptr; }
    void runCommand(int command) override { commands.push_back(command); }
    QObject* currentFeatureWindow() override { return &feature; }
    void goHome() override {}
    std::vector<int> commands;
    MessageRecorder feature;
};

// Time moves only when a test calls step(), so each position of the slide can be checked without
// waiting. One step() is one timer tick.
class FakeClock : public qm::SlideClock {
public:
    bool Start(int intervalMs, std::function<void()> tick) override
    {
        interval = intervalMs;
        tick_ = std::move(tick);
        running = true;
        ++starts;
        return true;
    }
    // The stored tick stays in place, because the slide stops the clock from inside that very tick
    // and a std::function must not be destroyed while it runs.
    void Stop() override { running = false; }
    void step()
    {
        // After Stop() a further step does nothing, as with a real timer.
        if (running)
            tick_();
    }
    int interval = 0;
    int starts = 0;
    bool running = false;

private:
    std::function<void()> tick_;
};

constexpr int kFaceHeight = 34;
// Four tools stacked without gaps: 4 * 34 = 136 pixels.
constexpr int kOpenHeight = 4 * kFaceHeight;

// The toolbar owns the palette and the palette owns the clock, so the raw pointers below are views
// into that chain. The kit and the host come first in order to outlive the frame and its children.
struct ToolkitFixture : ::testing::Test {
    void SetUp() override
    {
        for (int id : {7997, 7994, 7995, 7996})
            kit.addFace(id, 44, 40, Qt::gray); // the tool-kit button
        // Each tool has five faces with consecutive ids, for instance 7736 to 7740 for the first.
        // They must be in the kit before the palette is created, or its Create() fails.
        for (int first : {7736, 7751, 7778, 7796}) {
            for (int id = first; id < first + 5; ++id)
                kit.addFace(id, 36, kFaceHeight, QColor(id % 256, 10, 10));
        }
        frame.resize(640, 480);
        toolbar = new CQMToolbar(host);
        ASSERT_TRUE(toolbar->Create(&frame));
        auto owned = std::make_unique<FakeClock>();
        clock = owned.get();
        auto palette = std::make_unique<CToolkit>(*toolbar, host, std::move(owned));
        // 27, 45 is the middle of the lower edge of a 44 x 40 button placed at 5, 5: 5 + 44 / 2
        // and 5 + 40.
        ASSERT_TRUE(palette->Create(&frame, 27, 45));
        toolkit = palette.get();
        toolbar->setToolkit(std::move(palette));
        frame.show();
    }
    /// Ticks until the slide has ended; answers the number of ticks.
    int slideToTheEnd()
    {
        int ticks = 0;
        // The limit ends the loop if a slide never stops the clock; a full slide takes only 10
        // ticks.
        while (clock->running && ticks < 100) {
            clock->step();
            ++ticks;
        }
        return ticks;
    }
    bool kitButtonChecked() const { return toolbar->button(CQMToolbar::ToolKit)->GetCheckState(); }
    int buttonY(int tool) const { return toolkit->GetButton(tool)->y(); }

    FakeKit kit;
    FakeHost host;
    QWidget frame;
    CQMToolbar* toolbar = nullptr;
    CToolkit* toolkit = nullptr;
    FakeClock* clock = nullptr;
};

} // namespace

TEST_F(ToolkitFixture, SlidesOutSixteenPixelsATickAndBackIn)
{
    EXPECT_EQ(toolkit->height(), 0);
    EXPECT_EQ(toolkit->width(), 38) << "screen class 0";
    toolkit->Toggle();
    EXPECT_EQ(clock->interval, 15);
    EXPECT_TRUE(kitButtonChecked());
    // The pending distance is signed: positive while sliding out, negative while sliding back.
    EXPECT_EQ(toolkit->PendingScroll(), kOpenHeight);
    std::vector<int> heights;
    // 136 is eight steps of 16 and a last one of 8, so nine ticks move the strip and a tenth finds
    // nothing left and stops the clock.
    for (int i = 0; i < 9; ++i) {
        clock->step();
        heights.push_back(toolkit->height());
    }
    EXPECT_EQ(heights, (std::vector<int>{16, 32, 48, 64, 80, 96, 112, 128, 136}));
    EXPECT_TRUE(toolkit->IsSliding()) << "the slide ends on the tick after the last step";
    clock->step();
    EXPECT_FALSE(toolkit->IsSliding());
    EXPECT_FALSE(clock->running);
    EXPECT_EQ(toolkit->GetRollState(), 1);
    // Print lowest, the wizards at the top.
    EXPECT_EQ(buttonY(CToolkit::kPrint), kOpenHeight - kFaceHeight);
    EXPECT_EQ(buttonY(CToolkit::kWizards), 0);
    EXPECT_TRUE(kitButtonChecked());

    toolkit->Toggle();
    EXPECT_FALSE(kitButtonChecked());
    EXPECT_EQ(toolkit->PendingScroll(), -kOpenHeight);
    clock->step();
    EXPECT_EQ(toolkit->height(), kOpenHeight - 16);
    // One of the ten ticks has been used above, which leaves eight that move and one that ends the
    // slide.
    EXPECT_EQ(slideToTheEnd(), 9);
    EXPECT_EQ(toolkit->height(), 0);
    // The buttons travel with the strip, so Print goes from 102 up by 136 to -34, just out of
    // sight.
    EXPECT_EQ(buttonY(CToolkit::kPrint), -kFaceHeight);
    EXPECT_EQ(toolkit->GetRollState(), 0);
    EXPECT_FALSE(kitButtonChecked());
}

TEST_F(ToolkitFixture, CommandsDuringASlide)
{
    toolkit->Toggle();
    clock->step();
    toolkit->Toggle(); // ignored while sliding
    // A second start would mean that the ignored Toggle() had begun another slide.
    EXPECT_EQ(clock->starts, 1);

    // All three are given in mid-slide: Print and the sticky note are held until it ends, while
    // the highlighter goes out immediately.
    toolkit->OnCommand(CToolkit::kPrint);
    toolkit->OnCommand(CToolkit::kStickyNote);
    toolkit->OnCommand(CToolkit::kHighlighter);
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.commands.empty()) << "print waits for the end of the slide";
    EXPECT_FALSE(host.feature.got(qm::QMM_PLACESTICKYNOTE));
    // An assertion, because front() on an empty list would be undefined. The highlighter's message
    // is first in the list only because the sticky note is still held.
    ASSERT_TRUE(host.feature.got(qm::QMM_TOGGLEHIGHLIGHTER)) << "the highlighter acts at once";
    EXPECT_EQ(host.feature.messages.front().second, -1);

    slideToTheEnd();
    QCoreApplication::processEvents();
    EXPECT_EQ(host.commands, std::vector<int>{CToolkit::kCmdPrint});
    EXPECT_TRUE(host.feature.got(qm::QMM_PLACESTICKYNOTE));

    // At rest they run at once, and only once.
    host.commands.clear();
    toolkit->OnCommand(CToolkit::kPrint);
    QCoreApplication::processEvents();
    EXPECT_EQ(host.commands, std::vector<int>{CToolkit::kCmdPrint});
}

TEST_F(ToolkitFixture, CloseNowRetractsAtOnce)
{
    // Closed: only the toolbar button is released.
    toolbar->button(CQMToolbar::ToolKit)->SetCheckState(true);
    toolkit->CloseNow();
    EXPECT_FALSE(kitButtonChecked());
    // -1 is the state before any slide. Closing a strip that was never out does not turn it into
    // 0, the state after a retraction.
    EXPECT_EQ(toolkit->GetRollState(), -1);

    toolkit->Toggle();
    slideToTheEnd();
    toolkit->CloseNow();
    // No tick has run since CloseNow(), so the strip must reach 0 within the call.
    EXPECT_EQ(toolkit->height(), 0);
    EXPECT_EQ(toolkit->GetRollState(), 0);
    EXPECT_EQ(buttonY(CToolkit::kPrint), -kFaceHeight);
    EXPECT_FALSE(kitButtonChecked());

    // Half way out: the buttons go back to where they started.
    toolkit->Toggle();
    // Three ticks bring out 48 of 136 pixels, with the wizards at -136 + 48 = -88. CloseNow() must
    // take back those 48 alone, not the full height, and drop the 88 still pending.
    for (int i = 0; i < 3; ++i)
        clock->step();
    toolkit->CloseNow();
    EXPECT_EQ(toolkit->height(), 0);
    EXPECT_EQ(buttonY(CToolkit::kWizards), -kOpenHeight);
    EXPECT_EQ(toolkit->PendingScroll(), 0);
}

TEST_F(ToolkitFixture, AMenuOrADialogThatOpensRetractsTheOpenStrip)
{
    // A window is made by a function so that it comes into being only after the strip is open, and
    // is destroyed at the end of its own pass.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
        bool retracts;
    };
    const Case cases[] = {
        {"a menu", [] { return std::make_unique<QMenu>(); }, true},
        {"a dialog", [] { return std::make_unique<QDialog>(); }, true},
        {"a frameless dialog",
         [] { return std::make_unique<QWidget>(nullptr, Qt::Dialog | Qt::FramelessWindowHint); },
         true},
        {"a tip", [] { return std::make_unique<QWidget>(nullptr, Qt::ToolTip); }, false},
        {"a child of the frame", [this] { return std::make_unique<QWidget>(&frame); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toolkit->Toggle();
        slideToTheEnd();
        // Without an open strip the retracting cases would prove nothing, so the test stops here
        // if the slide failed.
        ASSERT_EQ(toolkit->GetRollState(), 1);
        const std::unique_ptr<QWidget> window = c.make();
        window->show();
        // Neither the clock nor the event loop runs after show(), so the retraction has to happen
        // while the window is being shown.
        EXPECT_EQ(toolkit->GetRollState(), c.retracts ? 0 : 1);
        EXPECT_EQ(toolkit->height(), c.retracts ? 0 : kOpenHeight);
        EXPECT_EQ(kitButtonChecked(), !c.retracts);
        window->hide();
        // Each pass begins with a Toggle() that must open the strip, so one left open is slid shut
        // first.
        if (!c.retracts) {
            toolkit->Toggle();
            slideToTheEnd();
        }
    }
}

TEST_F(ToolkitFixture, EnabledToolsAndTheHighlighterTip)
{
    toolkit->EnableTools(false, false, true, true, true);
    // Calling OnCommand() directly goes round the disabled buttons and shows that the command
    // itself refuses a disabled tool.
    toolkit->OnCommand(CToolkit::kPrint);
    toolkit->OnCommand(CToolkit::kStickyNote);
    // Gives a wrongly posted message the chance to arrive before the lists are found empty.
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.commands.empty());
    EXPECT_TRUE(host.feature.messages.empty());
    EXPECT_FALSE(toolkit->GetButton(CToolkit::kPrint)->isEnabled());

    // Reads the text anew at each call, so the same helper serves before and after a change.
    auto tip = [this] { return toolkit->GetButton(CToolkit::kHighlighter)->GetTip()->GetText(); };
    EXPECT_EQ(tip(), QStringLiteral("Turn Highlighter On"));
    toolkit->SetHighlighterTip(true);
    EXPECT_EQ(tip(), QStringLiteral("Turn Highlighter Off"));
    EXPECT_TRUE(toolkit->IsHighlighterOn());
    EXPECT_TRUE(toolkit->GetButton(CToolkit::kHighlighter)->GetCheckState()) << "checked face";
    // The highlighter was on until here; this call clears both its tip and its checked face.
    toolkit->EnableTools(true, true, true, true, false);
    EXPECT_EQ(tip(), QStringLiteral("Turn Highlighter On")) << "enabling resets the tip";
    EXPECT_FALSE(toolkit->GetButton(CToolkit::kHighlighter)->GetCheckState());
    EXPECT_EQ(toolkit->GetButton(CToolkit::kStickyNote)->GetTip()->GetText(),
              QStringLiteral("Sticky Note"));
}

TEST(ToolkitCreate, MissingFacesFailCreation)
{
    FakeKit kit;
    FakeHost host;
    QWidget frame;
    // On the stack and declared after the frame, so it is destroyed first and leaves its parent;
    // otherwise the frame would delete an object it did not allocate.
    CQMToolbar toolbar(host);
    ASSERT_TRUE(toolbar.Create(&frame));
    EXPECT_EQ(toolbar.GetToolkit(), nullptr) << "no faces, no palette";
    CToolkit palette(toolbar, host, std::make_unique<FakeClock>());
    // The kit is empty here. The toolbar could still be created without faces, but the palette
    // cannot.
    EXPECT_FALSE(palette.Create(&frame, 0, 0));
}
