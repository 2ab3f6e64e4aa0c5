// The simulation holder over a fake host (its own rules) and over the plugin host with the
// sample pendulum module (where a module may come from, and what is refused).

#include "SimFixture.h"
#include "media/sims/SimModulePath.h"
#include "media/ui/sims/CEmbeddedSimHolder.h"
#include "media/ui/sims/CPluginEmbeddedSim.h"

#include <QWidget>
#include <climits>

using namespace simtest;

namespace {

// What the fake host was asked and how it answers.
struct HostLog {
    // Every Create call counts in creates, failed ones too, while destroys counts windows really
    // deleted.
    int made = 0, creates = 0, destroys = 0;
    QString folder, file;
    QRect rect;
    int flag = 0;
    // Empty means the host gives no size of its own, and QuerySize then returns 0.
    std::optional<QRect> answer;
    // Number of the first Create call to fail, counted from 1. With 2 the first start works and
    // the restart fails; INT_MAX lets them all work.
    int failFromCreate = INT_MAX;
};

// Host that makes a plain widget in place of a module and writes each request into a HostLog. The
// log is held by reference, so it must outlive the host; it belongs to the fixture, while the
// holders are locals of the tests and go first.
class FakeHost : public CAbstractEmbeddedSim {
public:
    explicit FakeHost(HostLog& log)
        : log_(log)
    {
        ++log_.made;
    }
    // The window goes here because a virtual call from the base destructor could no longer reach
    // this override.
    ~FakeHost() override { Destroy(); }
    bool Create(const QString& folder, const QString& file, const QString&, QWidget* parent,
                const QRect& rect, int flag) override
    {
        ++log_.creates;
        log_.folder = folder;
        log_.file = file;
        log_.rect = rect;
        log_.flag = flag;
        // Checked after the request is logged, so a failed start still shows in creates. It leaves
        // no window behind, just the text in error_ that the holder is expected to pass on.
        if (log_.creates >= log_.failFromCreate) {
            error_ = QStringLiteral("host failed");
            return false;
        }
        // Made as a child of the parent, which lets the tests look for leftovers with
        // findChildren. It is not shown here: a child added to a visible parent stays hidden until
        // someone shows it, so a visible window in a test is the holder's doing.
        handle_ = new QWidget(parent);
        handle_->setGeometry(rect);
        return true;
    }
    int Destroy() override
    {
        // Without a window there is nothing to count, so repeated calls leave destroys as it was.
        if (!handle_)
            return 0;
        ++log_.destroys;
        delete handle_.data();
        return 1;
    }
    std::vector<std::uint32_t> GetPalette() const override { return {}; }
    int QuerySize(const QRect&, QRect& answer) override
    {
        if (!log_.answer)
            return 0;
        answer = *log_.answer;
        return 1;
    }

private:
    HostLog& log_;
};

// Adds a visible 800 by 600 parent to the discs. It has to be shown because isVisible on a child
// is false while its parent is hidden.
class SimHolder : public SimDiscs {
protected:
    void SetUp() override
    {
        SimDiscs::SetUp();
        parent.resize(800, 600);
        parent.show();
    }
    // Every host the factory makes shares the one log, so the counts run on when a holder is given
    // a new host for a restart.
    CEmbeddedSimHolder::HostFactory fake()
    {
        return [this] { return std::make_unique<FakeHost>(log); };
    }
    HostLog log;
    QWidget parent;
};

} // namespace

TEST_F(SimHolder, StartsTheItemsModuleFromItsDiscsSimsFolder)
{
    auto doc = document(kPendulum);
    CEmbeddedSimHolder holder(fake());
    ASSERT_TRUE(holder.Create(doc.get(), &parent, QRect(30, 40, 200, 150)));
    // The fixture's locator gives "Sims" for the simulation folder type and "Data" for any other,
    // so this also checks which type was asked for.
    EXPECT_EQ(log.folder, root + "/disc1/Sims/");
    EXPECT_EQ(log.file, "si000001.dll");
    EXPECT_EQ(log.rect, QRect(30, 40, 200, 150));
    EXPECT_EQ(log.flag, 1);
    ASSERT_NE(holder.Window(), nullptr);
    holder.Move(QRect(5, 6, 70, 80));
    EXPECT_EQ(holder.Window()->geometry(), QRect(5, 6, 70, 80));
}

TEST_F(SimHolder, QuerySizeTakesOnlyAnAnswerWiderThanZero)
{
    auto doc = document(kPendulum);
    CEmbeddedSimHolder holder(fake());
    ASSERT_TRUE(holder.Create(doc.get(), &parent, QRect(0, 0, 10, 10)));
    const QSize proposed(640, 480);
    // The middle case has a height of 300, which shows that a width of 0 is enough to reject an
    // answer.
    const std::pair<std::optional<QRect>, QSize> cases[] = {
        {std::nullopt, proposed},                 // no answer
        {QRect(0, 0, 0, 300), proposed},          // width 0
        {QRect(0, 0, 320, 240), QSize(320, 240)}, // an answer
    };
    for (const auto& [answer, expected] : cases) {
        // The host reads the log at each call, so the running simulation can answer differently
        // without being restarted.
        log.answer = answer;
        EXPECT_EQ(holder.QuerySize(proposed), expected);
    }
}

// Follows one simulation through start, suspend and resume, with an extra call in each state. The
// create and destroy counts show whether the extra call did anything.
TEST_F(SimHolder, SuspendTwiceAndResumeWhileRunningChangeNothing)
{
    auto doc = document(kPendulum);
    CEmbeddedSimHolder holder(fake());
    ASSERT_TRUE(holder.Create(doc.get(), &parent, QRect(30, 40, 200, 150)));
    holder.Resume();
    EXPECT_EQ(log.creates, 1) << "resume while running";

    holder.Suspend();
    EXPECT_EQ(log.destroys, 1);
    EXPECT_EQ(holder.Window(), nullptr);
    // Create takes the rectangle in the parent's coordinates, but LastRect reports it in screen
    // coordinates, hence the mapping of (30, 40). The size is the same in both.
    const QRect onScreen(parent.mapToGlobal(QPoint(30, 40)), QSize(200, 150));
    EXPECT_EQ(holder.LastRect(), onScreen);
    holder.Suspend();
    EXPECT_EQ(log.destroys, 1) << "second suspend";
    // The second suspend has no window left to measure, so it must keep the rectangle from the
    // first one instead of overwriting it.
    EXPECT_EQ(holder.LastRect(), onScreen);

    holder.Resume();
    EXPECT_EQ(log.creates, 2);
    // The remembered screen rectangle has to be turned back into the parent's coordinates; passing
    // it on as it stands would misplace the window whenever the parent is not at the screen's
    // origin.
    EXPECT_EQ(log.rect, QRect(30, 40, 200, 150)) << "started afresh in the same place";
    ASSERT_NE(holder.Window(), nullptr);
    EXPECT_TRUE(holder.Window()->isVisible());
}

TEST_F(SimHolder, FailedResumeLeavesItInert)
{
    auto doc = document(kPendulum);
    CEmbeddedSimHolder holder(fake());
    // The first start is call 1 and works; Resume makes call 2 and fails.
    log.failFromCreate = 2;
    // A usable answer is set on purpose. If the holder still asked a host after the failure,
    // QuerySize would give 320 by 240 and not the proposed 640 by 480.
    log.answer = QRect(0, 0, 320, 240);
    ASSERT_TRUE(holder.Create(doc.get(), &parent, QRect(30, 40, 200, 150)));
    holder.Suspend();
    holder.Resume();
    EXPECT_FALSE(holder.IsRunning());
    EXPECT_EQ(holder.Window(), nullptr);
    EXPECT_EQ(stores.warnings, QStringList{"host failed"}) << "the host's reason is told";
    holder.Move(QRect(1, 2, 3, 4));
    holder.Suspend();
    EXPECT_EQ(holder.QuerySize(QSize(640, 480)), QSize(640, 480));
    // The one destroy is from the first Suspend; the Suspend after the failure had no window to
    // end.
    EXPECT_EQ(log.destroys, 1);
    EXPECT_TRUE(parent.findChildren<QWidget*>().isEmpty());
}

TEST_F(SimHolder, OnlineItemNeverReachesAHost)
{
    auto doc = document(kOnline);
    CEmbeddedSimHolder holder(fake());
    EXPECT_FALSE(holder.Create(doc.get(), &parent, QRect(0, 0, 10, 10)));
    // Not even the factory is called, so the refusal comes before any host exists.
    EXPECT_EQ(log.made, 0);
    ASSERT_EQ(stores.warnings.size(), 1);
    EXPECT_TRUE(stores.warnings[0].contains("online"));
}

// ---- The plugin host and the sample pendulum ----------------------------------------------

TEST_F(SimHolder, RunsTheSamplePendulumFromSims)
{
    auto doc = document(kPendulum);
    CEmbeddedSimHolder holder;
    ASSERT_TRUE(holder.Create(doc.get(), &parent, QRect(10, 10, 400, 300)))
        << stores.warnings.join('\n').toStdString();
    ASSERT_NE(holder.Window(), nullptr);
    EXPECT_EQ(holder.Window()->objectName(), "PendulumSimulation");
    EXPECT_EQ(holder.Window()->parentWidget(), &parent);
    // The pendulum limits its size to 520 by 420: a larger proposal is cut down to that, and the
    // 400 by 300 below fits and comes back unchanged.
    EXPECT_EQ(holder.QuerySize(QSize(1000, 700)), QSize(520, 420));
    EXPECT_EQ(holder.QuerySize(QSize(400, 300)), QSize(400, 300));
    holder.Suspend();
    EXPECT_TRUE(parent.findChildren<QWidget*>().isEmpty()) << "suspending ends the module";
    holder.Resume();
    ASSERT_NE(holder.Window(), nullptr);
    EXPECT_EQ(holder.Window()->geometry(), QRect(10, 10, 400, 300));
    EXPECT_TRUE(stores.warnings.isEmpty()) << stores.warnings.join('\n').toStdString();
}

TEST_F(SimHolder, RefusesModulesThatAreNotOursOrLieOutside)
{
    // The linked file is a working pendulum whose real place is outside the folder, so its
    // location alone can be the reason for refusing it. The next two lie in the right folder but
    // have the wrong content.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {kOutsideLink, "lies outside the simulation folder"},
        {kNotPlugin, "not a simulation module"},
        {kOtherVersion, "another version"},
        {kOnline, "online"},
    };
    for (const auto& [rin, reason] : cases) {
        SCOPED_TRACE(rin);
        // Emptied for each case so that the count of one below belongs to this module.
        stores.warnings.clear();
        auto doc = document(rin);
        CEmbeddedSimHolder holder;
        EXPECT_FALSE(holder.Create(doc.get(), &parent, QRect(0, 0, 400, 300)));
        EXPECT_EQ(holder.Window(), nullptr);
        ASSERT_EQ(stores.warnings.size(), 1) << "refused with a message";
        EXPECT_TRUE(stores.warnings[0].contains(QLatin1String(reason)))
            << stores.warnings[0].toStdString();
        EXPECT_TRUE(parent.findChildren<QWidget*>().isEmpty());
    }
}

TEST_F(SimHolder, HostTakesModulesOnlyFromALocatedSimsFolder)
{
    // The first three name working copies of the pendulum, so the refusal must come from where
    // they lie. In the third the folder is right, but the two steps up in the file name lead from
    // disc1/Sims back to the root and into "other".
    const std::pair<QString, QString> cases[] = {
        {path("other/"), "si000001.dll"},
        {path("download/"), "si000001.dll"},
        {root + "/disc1/Sims/", "../../other/si000001.dll"},
        {root + "/disc1/Sims/", "pendulum.so"},
        {root + "/disc1/Sims/", "si000009.dll"}, // missing
    };
    for (const auto& [folder, file] : cases) {
        SCOPED_TRACE((folder + file).toStdString());
        CPluginEmbeddedSim host;
        EXPECT_FALSE(host.Create(folder, file, {}, &parent, QRect(0, 0, 100, 100), 1));
        EXPECT_EQ(host.Handle(), nullptr);
        EXPECT_TRUE(host.LastError().startsWith("The simulation"))
            << host.LastError().toStdString();
    }
    // The file on disk is si000001.dll in small letters. This success also shows that the refusals
    // above are not from a host that refuses everything.
    CPluginEmbeddedSim host;
    EXPECT_TRUE(
        host.Create(root + "/disc1/Sims/", "SI000001.DLL", {}, &parent, QRect(0, 0, 100, 100), 1))
        << "found without regard to case: " << host.LastError().toStdString();
}
