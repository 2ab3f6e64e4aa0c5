// The window system's notice that another program destroyed a window, fed to the program as
// the X platform hands it over: the watched window's handler runs for its own window only, not
// for a window the program replaced itself, and not while a dialog is up.

#include "shell/DestroyedWindowWatch.h"

#include "support/WidgetTestTools.h"

#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <array>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

using namespace qm;

namespace {

/// Hands the program an X DestroyNotify event for `window`, as the xcb platform does.
void destroyNotify(WId window)
{
    std::array<std::uint8_t, 32> event{};
    event[0] = 17; // DestroyNotify
    const auto id = static_cast<std::uint32_t>(window);
    std::memcpy(&event[4], &id, sizeof id); // the window told
    std::memcpy(&event[8], &id, sizeof id); // the destroyed window
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", event.data(),
                                                            &result);
}

/// A window whose native window the program can destroy and make anew.
struct RemadeWindow : QWidget {
    using QWidget::destroy;
};

} // namespace

TEST(DestroyedWindowWatch, RunsForTheWatchedWindowDestroyedByAnotherProgramOnly)
{
    RemadeWindow watched;
    QWidget other;
    int gone = 0;
    whenDestroyedByOthers(&watched, [&gone] { ++gone; });
    const WId first = watched.winId();
    other.winId();

    destroyNotify(other.winId());
    qmtest::drainEvents();
    EXPECT_EQ(gone, 0) << "another window's notice";

    // The program made the window's native window anew: the old one's notice is its own doing.
    watched.destroy();
    watched.winId();
    ASSERT_NE(watched.internalWinId(), first);
    destroyNotify(first);
    qmtest::drainEvents();
    EXPECT_EQ(gone, 0) << "the notice of a window the program destroyed itself";

    destroyNotify(watched.internalWinId());
    EXPECT_EQ(gone, 0) << "run at once, from inside the window system's event";
    qmtest::drainEvents();
    EXPECT_EQ(gone, 1);
}

TEST(DestroyedWindowWatch, WaitsForTheDialogUp)
{
    QWidget watched;
    int gone = 0;
    whenDestroyedByOthers(&watched, [&gone] { ++gone; });
    QDialog dialog;
    int goneWhileUp = -1;
    QTimer::singleShot(0, &dialog, [&] {
        destroyNotify(watched.winId());
        QTimer::singleShot(300, &dialog, [&] {
            goneWhileUp = gone;
            dialog.reject();
        });
    });
    dialog.exec();
    EXPECT_EQ(goneWhileUp, 0);
    EXPECT_TRUE(QTest::qWaitFor([&gone] { return gone == 1; }, 1000))
        << "once the dialog has closed";
}
