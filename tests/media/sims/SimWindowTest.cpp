// The Browse Media window running the sample pendulum: placed in the viewing area, ended when
// the window is deactivated and started again when it comes back.

#include "SimFixture.h"
#include "media/ui/main/CMediaResourceMainWin.h"
#include "media/ui/sims/CEmbeddedSimHolder.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "support/AppServicesStub.h"

#include <QCoreApplication>
#include <QDir>

using namespace simtest;

namespace {

// Answers the window's questions about program, screen and current window with fixed values.
struct Services : qmtest::AppServicesStub {
    bool LocateDataPath(QString& folder, int type, int disc, bool) override
    {
        // Gives folders such as root/disc1/type3/, which the fixture does not create. The pendulum
        // therefore cannot be found through this service, but has to come from the reference
        // services' locator set up by SimDiscs.
        folder = QStringLiteral("%1/disc%2/type%3/").arg(root).arg(disc).arg(type);
        return true;
    }
    QString GetProgramDir() const override { return {}; }
    int GetScreenClass() const override { return 1; }
    int GetScreenWidth() const override { return 1024; }
    int GetScreenHeight() const override { return 768; }
    QWidget* GetBaseWindow() const override { return nullptr; }
    bool ShowMainWin(int) override { return true; }
    CQMMainWin* GetCurrentMainWin() const override { return current; }
    QString root;
    CQMMainWin* current = nullptr;
};

class SimWindow : public SimDiscs {
protected:
    void SetUp() override
    {
        SimDiscs::SetUp();
        services.root = root;
        // Installed before the window is made, so that the services are there for whatever it asks
        // while being built.
        qm::setAppServices(&services);
        win = std::make_unique<CMediaResourceMainWin>();
        ASSERT_TRUE(win->CreateFeatureWindow(QRect(0, 0, 1000, 680), nullptr));
        services.current = win.get();
        win->show();
    }
    void TearDown() override
    {
        // The window goes first, while the services it may use are still installed; then the
        // pointer to them is cleared, before the fixture that owns them ends.
        win.reset();
        qm::setAppServices(nullptr);
        SimDiscs::TearDown();
    }
    Services services;
    std::unique_ptr<CMediaResourceMainWin> win;
};

} // namespace

TEST_F(SimWindow, ShowsThePendulumAndRestartsItAfterDeactivation)
{
    ASSERT_TRUE(win->ShowItem(reference(kPendulum)));
    // The same holder is used through all the restarts below: suspending ends its window, not the
    // holder.
    CEmbeddedSimHolder* sim = win->Simulation();
    ASSERT_NE(sim, nullptr);
    ASSERT_NE(sim->Window(), nullptr);
    EXPECT_TRUE(sim->Window()->isVisible());
    EXPECT_EQ(sim->Window()->geometry(), win->ViewerRect());
    EXPECT_TRUE(win->rect().contains(win->ViewerRect()));

    const QString shots = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        // Lets pending layout and paint events run, so the picture shows the finished window.
        // Without the environment variable this step is skipped.
        QCoreApplication::processEvents();
        win->grab().save(QDir(shots).filePath(QStringLiteral("media-simulation.png")));
    }

    const QRect place = sim->Window()->geometry();
    win->Activate(false);
    EXPECT_TRUE(win->IsSuspended());
    EXPECT_EQ(sim->Window(), nullptr);
    win->Activate(true);
    EXPECT_FALSE(win->IsSuspended());
    ASSERT_NE(sim->Window(), nullptr);
    EXPECT_TRUE(sim->Window()->isVisible());
    EXPECT_EQ(sim->Window()->geometry(), place);

    // A wait for disc 2 ends it; disc 1 found again starts it afresh.
    qm::sendMessage(win.get(), qm::QMM_DISCWAIT, 2, 0);
    // The window was active again just before, so this suspension is due to the message and not to
    // the earlier deactivation.
    EXPECT_TRUE(win->IsSuspended());
    EXPECT_EQ(sim->Window(), nullptr);
    qm::sendMessage(win.get(), qm::QMM_DISCWAIT, 1, 1);
    EXPECT_FALSE(win->IsSuspended());
    ASSERT_NE(sim->Window(), nullptr);
    EXPECT_EQ(sim->Window()->geometry(), place);

    ASSERT_TRUE(win->ShowItem(reference(kNotPlugin)) == false);
    // The holder of the pendulum is gone as well, so sim must not be used from here on.
    EXPECT_EQ(win->Simulation(), nullptr) << "a module that cannot run leaves no holder";
    // The list is not cleared during the test, so a count of one also shows that the starts and
    // restarts of the pendulum gave no warning.
    EXPECT_EQ(stores.warnings.size(), 1);
}
