// The media strip's roll, stepped tick by tick against a host that records what it is told.

#include "article/FilmStripRoll.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using qm::FilmStripRoll;

namespace {

// Drives a roll by hand and checks, after chosen ticks, both its own state and what it told its
// host. The recorder keeps an ordered log of sounds beside flags holding the latest timer, Stop
// and button settings. The fixture joins one recorder to one roll and fills it with a number of
// items; its tick loop stands in for a real timer, so no test waits. The tests lean on one scale:
// 32 pixels to an item and 4 pixels to a tick.
class RecordingHost : public FilmStripRoll::Host {
public:
    void PlaySound(int id, bool loop) override
    {
        sounds.push_back((loop ? "loop " : "play ") + std::to_string(id));
        looping = loop; // the sound table plays one sound at a time
    }
    void StopSound() override
    {
        sounds.push_back("stop");
        looping = false;
    }
    void EnableStop(bool enable) override
    {
        stopEnabled = enable;
        ++stopPosts;
    }
    // Assigns, then returns what was assigned: with timerWorks false the roll is refused and timer
    // stays false.
    bool StartTimer() override { return timer = timerWorks; }
    void StopTimer() override { timer = false; }
    void ScrollContents(int dy) override { scrolled += dy; }
    void SetRollButton(bool up, bool enabled) override
    {
        arrowUp = up;
        buttonEnabled = enabled;
    }
    void ShowScrollButtons(bool up, bool down) override
    {
        showUp = up;
        showDown = down;
    }

    // A one-shot sound still playing doesn't count, because PlaySound without loop leaves looping
    // false.
    bool nothingRunning() const { return !timer && !looping && !stopEnabled; }

    std::vector<std::string> sounds;
    bool looping = false, stopEnabled = false, timer = false, timerWorks = true;
    // stopPosts counts enabling and disabling alike, so zero means Stop was never touched.
    // scrolled is the signed sum of the steps, which a full return brings back to 0.
    int stopPosts = 0, scrolled = 0;
    bool arrowUp = false, buttonEnabled = false, showUp = false, showDown = false;
};

struct Strip {
    explicit Strip(int items) { roll.Reset(items); }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            roll.Tick();
    }
    RecordingHost host;
    // Must stay below host: members are built in declaration order, and the roll is given the host
    // when it is constructed.
    FilmStripRoll roll{host};
};

using Sounds = std::vector<std::string>;

} // namespace

TEST(FilmStripRoll, FiveItemsRollDown160PixelsIn40TicksAndBackUp)
{
    Strip s(5);
    // Filling the strip has already logged a "stop", which would spoil the exact comparisons
    // below.
    s.host.sounds.clear();
    s.roll.Press();
    EXPECT_EQ(s.host.sounds, Sounds{"loop 9029"});
    EXPECT_TRUE(s.host.stopEnabled);
    EXPECT_TRUE(s.host.timer);
    EXPECT_FALSE(s.host.buttonEnabled) << "no press while rolling";
    EXPECT_TRUE(s.host.arrowUp);

    // 39 ticks of 4 pixels make 156, leaving an offset of 4.
    s.ticks(39);
    EXPECT_EQ(s.roll.Position(), 156);
    EXPECT_EQ(s.host.sounds.size(), 1u) << "no stop sound before the last step";
    s.roll.Press(); // the disabled button: nothing
    EXPECT_EQ(s.roll.Offset(), 4);
    s.ticks(1);
    EXPECT_EQ(s.roll.Position(), 160);
    EXPECT_EQ(s.host.scrolled, 160);
    EXPECT_EQ(s.host.sounds, (Sounds{"loop 9029", "stop", "play 9031"}));
    EXPECT_FALSE(s.host.showUp || s.host.showDown) << "hidden while rolling";

    s.ticks(1); // the tick after the last step ends the roll
    EXPECT_EQ(s.roll.GetState(), FilmStripRoll::kDown);
    EXPECT_TRUE(s.host.nothingRunning());
    EXPECT_TRUE(s.host.buttonEnabled);
    EXPECT_TRUE(s.host.showUp);
    EXPECT_FALSE(s.host.showDown);
    EXPECT_EQ(s.host.sounds.back(), "play 9031") << "the stop sound plays to its end";

    // Back up: after a stop sound the next roll starts with 9030.
    s.host.sounds.clear();
    // The first roll started with the loop alone; this one follows a stop sound.
    s.roll.Press();
    EXPECT_EQ(s.host.sounds, (Sounds{"play 9030", "loop 9029"}));
    EXPECT_FALSE(s.host.arrowUp);
    s.ticks(40);
    EXPECT_EQ(s.roll.Position(), 0);
    EXPECT_EQ(s.roll.GetState(), FilmStripRoll::kUp);
    s.ticks(1);
    EXPECT_TRUE(s.host.nothingRunning());
    EXPECT_FALSE(s.host.showUp);
    EXPECT_TRUE(s.host.showDown);
}

TEST(FilmStripRoll, WithoutItemsOrATimerNothingRolls)
{
    Strip empty(0);
    EXPECT_FALSE(empty.host.buttonEnabled);
    empty.roll.Press();
    // The single "stop" comes from the filling, so the press added nothing. The size is tested
    // first to keep the index valid.
    EXPECT_TRUE(empty.host.sounds.size() == 1u && empty.host.sounds[0] == "stop");
    EXPECT_EQ(empty.host.stopPosts, 0);
    EXPECT_FALSE(empty.host.timer);

    Strip stuck(3);
    stuck.host.timerWorks = false;
    stuck.roll.Press();
    EXPECT_EQ(stuck.roll.Position(), 0);
    EXPECT_TRUE(stuck.host.nothingRunning()) << "no looping sound or Stop left behind";
    EXPECT_TRUE(stuck.host.buttonEnabled);
}

TEST(FilmStripRoll, ARollCutShortSnapsToAPictureAndAPressGoesOnDown)
{
    Strip s(5);
    s.roll.Press();
    s.ticks(10); // 40 of 160 pixels down
    s.host.sounds.clear();
    s.roll.FinishRoll();
    // 40 lies between the picture edges 32 and 64; going down, the roll takes 64.
    EXPECT_EQ(s.roll.Position(), 64) << "snapped on in the direction of travel";
    EXPECT_EQ(s.host.scrolled, 64);
    EXPECT_EQ(s.roll.GetState(), FilmStripRoll::kFinishing);
    EXPECT_EQ(s.host.sounds, (Sounds{"stop", "play 9031"}));
    EXPECT_FALSE(s.host.stopEnabled);
    EXPECT_TRUE(s.host.buttonEnabled);

    // Pressed before the tick that ends it: rolls down from where it stands.
    s.roll.Press();
    EXPECT_EQ(s.roll.GetState(), FilmStripRoll::kDown);
    // 160 - 64 leaves 96 pixels, which is 24 ticks.
    EXPECT_EQ(s.roll.Offset(), 96);
    EXPECT_TRUE(s.host.stopEnabled);
    s.ticks(24);
    EXPECT_EQ(s.roll.Position(), 160);
    s.ticks(1);
    EXPECT_TRUE(s.host.nothingRunning());
}

TEST(FilmStripRoll, ARollUpCutShortEndsAtTheNextTickAndKeepsTheWayBackDown)
{
    Strip s(5);
    s.roll.Press();
    s.ticks(41);
    s.roll.Press(); // up
    s.ticks(10);    // at 120
    s.roll.FinishRoll();
    // Travelling up from 120 the next edge is 96. The offset then turns positive, 160 - 96 = 64,
    // ready for 16 ticks down.
    EXPECT_EQ(s.roll.Position(), 96);
    EXPECT_EQ(s.roll.Offset(), 64);
    s.ticks(1);
    EXPECT_TRUE(s.host.nothingRunning());
    EXPECT_EQ(s.roll.GetState(), FilmStripRoll::kUp);
    EXPECT_TRUE(s.host.showUp && s.host.showDown);
    s.roll.Press();
    s.ticks(16);
    EXPECT_EQ(s.roll.Position(), 160);

    // Within a picture of its end a roll is left to finish by itself.
    s.ticks(1);
    s.roll.Press();
    // 160 - 34 * 4 = 24, less than one picture. Six more ticks cover it and a seventh ends the
    // roll.
    s.ticks(34); // 24 pixels to go
    s.roll.FinishRoll();
    EXPECT_EQ(s.roll.Offset(), -24);
    EXPECT_EQ(s.roll.GetState(), FilmStripRoll::kUp);
    s.ticks(7);
    EXPECT_EQ(s.roll.Position(), 0);
}

TEST(FilmStripRoll, CloseAtOnceOrARefillLeavesNothingRunning)
{
    for (const bool finishing : {false, true}) {
        SCOPED_TRACE(finishing ? "cut short first" : "rolling");
        Strip s(5);
        s.roll.Press();
        s.ticks(12);
        if (finishing)
            s.roll.FinishRoll();
        s.roll.CloseAtOnce();
        EXPECT_EQ(s.roll.Position(), 0) << "back at the top";
        EXPECT_EQ(s.host.scrolled, 0);
        EXPECT_FALSE(s.host.looping);
        EXPECT_FALSE(s.host.stopEnabled);
        // The timer is only checked after this tick, whereas the loop and Stop must be off as soon
        // as the close returns.
        s.ticks(1);
        EXPECT_TRUE(s.host.nothingRunning());
        EXPECT_EQ(s.roll.GetState(), FilmStripRoll::kUp);
        EXPECT_FALSE(s.host.arrowUp);
    }

    Strip refilled(4);
    refilled.roll.Press();
    refilled.ticks(5);
    refilled.roll.Reset(2);
    // Unlike the close above, a refill needs no further tick to stop the timer.
    EXPECT_TRUE(refilled.host.nothingRunning());
    EXPECT_EQ(refilled.roll.GetState(), FilmStripRoll::kNeverRolled);
    EXPECT_EQ(refilled.roll.Position(), 0);
}
