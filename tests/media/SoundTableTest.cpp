// The interface-sound table over a recording sink.

#include "media/SoundTable.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace qm;

namespace {

// Checks which sounds the table loads, plays and stops by letting it drive a sink that makes no
// sound and writes down each call as text. The table turns an id into a source through a lookup
// function and passes that source to the sink. The table owns the sink, so the sink writes into a
// log that the test holds itself. The tests compare the calls in order, since a running sound must
// be stopped before the next one starts.
struct SinkLog {
    QStringList calls;
    bool failPlay = false;
};

class RecordingSink : public SoundSink {
public:
    explicit RecordingSink(SinkLog& log)
        : log_(log)
    {
    }
    bool play(const QString& source, bool loop) override
    {
        // The call is logged before the answer is given, so a start that fails is in the log too.
        log_.calls
            << QStringLiteral("play %1%2").arg(source, loop ? QStringLiteral(" loop") : QString());
        return !log_.failPlay;
    }
    bool stop() override
    {
        log_.calls << QStringLiteral("stop");
        return true;
    }

private:
    SinkLog& log_;
};

// Sounds 9026 to 9032 exist, and any id the test adds.
struct Table {
    explicit Table(unsigned lastId = 9032)
        : table(
              [lastId](unsigned id) {
                  // An empty string means that the id has no sound.
                  return id >= 9026 && id <= lastId ? QStringLiteral(":/sound/%1.wav").arg(id)
                                                    : QString();
              },
              std::make_unique<RecordingSink>(log))
    {
    }
    // The log must be declared before the table: the sink made in the constructor refers to it,
    // and members are destroyed in reverse order.
    SinkLog log;
    CSoundTable table;
};

} // namespace

TEST(SoundTable, PreloadsTheFirstFiveAndLoadsOthersOnFirstUse)
{
    Table t;
    EXPECT_EQ(t.table.EntryOf(9026), 0);
    EXPECT_EQ(t.table.EntryOf(9030), 4);
    EXPECT_EQ(t.table.EntryOf(9031), -1);
    ASSERT_TRUE(t.table.Play(9031, false));
    EXPECT_EQ(t.table.EntryOf(9031), 5);
    EXPECT_EQ(t.log.calls, QStringList({"play :/sound/9031.wav"}));
}

TEST(SoundTable, PlayingTheSameSoundTwiceReusesItsEntryAndRestartsIt)
{
    Table t;
    ASSERT_TRUE(t.table.Play(9032, false));
    ASSERT_TRUE(t.table.Play(9032, false));
    EXPECT_EQ(t.table.EntryOf(9032), 5);
    EXPECT_EQ(t.log.calls, QStringList({"play :/sound/9032.wav", "stop", "play :/sound/9032.wav"}));
}

TEST(SoundTable, AnotherSoundEndsALoop)
{
    Table t;
    ASSERT_TRUE(t.table.Play(9027, true));
    ASSERT_TRUE(t.table.Play(9028, false));
    EXPECT_EQ(t.log.calls,
              QStringList({"play :/sound/9027.wav loop", "stop", "play :/sound/9028.wav"}));
}

TEST(SoundTable, StopWithNothingPlayingChangesNothing)
{
    Table t;
    EXPECT_FALSE(t.table.Stop());
    EXPECT_TRUE(t.log.calls.isEmpty());
    ASSERT_TRUE(t.table.Play(9026, true));
    EXPECT_TRUE(t.table.Stop(1234));
    EXPECT_FALSE(t.table.IsPlaying());
    EXPECT_FALSE(t.table.Stop());
    // One play and one stop: the two calls to Stop with nothing playing never reached the sink.
    EXPECT_EQ(t.log.calls.size(), 2);
}

TEST(SoundTable, AnUnknownIdPlaysNothingButStopsTheSoundBefore)
{
    Table t;
    ASSERT_TRUE(t.table.Play(9026, true));
    EXPECT_FALSE(t.table.Play(4711, false));
    EXPECT_FALSE(t.table.IsPlaying());
    EXPECT_EQ(t.log.calls, QStringList({"play :/sound/9026.wav loop", "stop"}));
    EXPECT_EQ(t.table.EntryOf(4711), -1);
}

TEST(SoundTable, WhenAllEntriesHoldOtherSoundsNothingPlays)
{
    // This offers one sound more than there are entries. Five are preloaded and the loop fills the
    // rest, which leaves the last id without a place.
    Table t(9026 + CSoundTable::kEntryCount);
    for (unsigned id = 9031; id < 9026 + CSoundTable::kEntryCount; ++id)
        ASSERT_TRUE(t.table.Play(id, false)) << id;
    EXPECT_EQ(t.table.EntryOf(9026 + CSoundTable::kEntryCount - 1), CSoundTable::kEntryCount - 1);
    EXPECT_FALSE(t.table.Play(9026 + CSoundTable::kEntryCount, false));
    EXPECT_TRUE(t.table.Play(9026, false)); // a loaded sound still plays
}

TEST(SoundTable, ASinkThatCannotStartReportsFailure)
{
    Table t;
    t.log.failPlay = true;
    EXPECT_FALSE(t.table.Play(9026, false));
    EXPECT_FALSE(t.table.IsPlaying());
}
