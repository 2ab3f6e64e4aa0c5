// The start menu's generated art: no two buttons' pictures overlap at any screen class; and,
// for a person to look at, the menu drawn at the three screen classes with one button
// highlighted and the update reminder showing:
// QM_SCREENSHOT_DIR=/some/folder ctest -R test_startmenu_picture (skipped without it).

#include "artgen/ArtRegistry.h"
#include "platform/SettingsKeys.h"
#include "shell/startmenu/CMainMenuWnd.h"
#include "shell/startmenu/MainMenuLayout.h"
#include "shell/startmenu/StartMenuHost.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

namespace mm = qm::mainmenu;

// Answers the menu from the generated art at a fixed screen class, with no frame, no disc and no
// dialer state, so the menu can be drawn alone.
class ArtHost : public qm::StartMenuHost {
public:
    explicit ArtHost(int screenClass)
        : screenClass_(screenClass)
    {
    }
    int ScreenClass() override { return screenClass_; }
    QImage Bitmap(int id) override
    {
        const qm::art::ArtPiece* piece = qm::art::ArtRegistry::instance().find(id);
        // An id without a registered piece gives a null image.
        return piece ? qm::art::render(*piece, screenClass_) : QImage();
    }
    std::optional<QString> FirstDiscDataFolder() override { return std::nullopt; }
    QString ProfileString(QStringView, QStringView key, const QString& def) override
    {
        // Last updated four months ago.
        if (key == qm::settings::kKeyLastUpdate)
            return QString::number(Now() - 125 * 86400);
        // 125 days exceed any four calendar months in a row (at most 123 days) and fall short of
        // five, so the reminder's age does not depend on the day of the run. Other keys get the
        // caller's default.
        return def;
    }
    QWidget* Frame() override { return nullptr; }
    bool IsDialerOffline() override { return false; }
    void LaunchSuiteMenu() override {}
    void ShowMessage(const QString&, bool) override {}
    qint64 Now() override { return QDateTime::currentSecsSinceEpoch(); }

private:
    int screenClass_;
};

} // namespace

TEST(StartMenuPicture, NoTwoButtonPicturesOverlapAtAnyScreenClass)
{
    for (int s = 0; s < mm::kScreenClasses; ++s) {
        // Starts empty for each class, since only pictures of the same layout can collide.
        std::vector<QRect> placed;
        for (const mm::ButtonRow& b : mm::kButtons) {
            const qm::art::ArtPiece* piece = qm::art::ArtRegistry::instance().find(b.bitmap);
            ASSERT_NE(piece, nullptr) << b.bitmap;
            const mm::Box& box = b.box[static_cast<std::size_t>(s)];
            // The position comes from the layout but the size from the art, so a picture larger
            // than its box is noticed.
            const QRect drawn(QPoint(box.left, box.top), qm::art::sizeFor(*piece, s));
            // Only a few lines are trimmed where a button below begins.
            EXPECT_EQ(drawn.width(), box.right - box.left) << s << " " << b.bitmap;
            // A box 40 high accepts a picture of 37 lines but not 36. Extra height passes here and
            // is caught only if it reaches another button.
            EXPECT_GE(drawn.height(), box.bottom - box.top - 3) << s << " " << b.bitmap;
            for (const QRect& other : placed)
                EXPECT_FALSE(drawn.intersects(other)) << "class " << s << ", bitmap " << b.bitmap;
            // Added after the comparison, so a picture is never tested against itself and each
            // pair is tested once.
            placed.push_back(drawn);
        }
    }
}

TEST(StartMenuPicture, WritesOnePictureForEachScreenClass)
{
    const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "QM_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    qm::setMainMenuFadeInterval(0);
    for (int s = 0; s < 3; ++s) {
        ArtHost host(s);
        qm::setStartMenuHost(&host);
        ShowMainMenu(5, 15, 0);
        EndMainMenuSplash(false);
        CMainMenuWnd* menu = qm::startMenu();
        ASSERT_NE(menu, nullptr);
        const mm::Box& box = mm::kButtons[3].box[static_cast<std::size_t>(s)];
        // A point 5 pixels inside the button's top left corner, in the menu's own coordinates.
        const QPoint at(box.left + 5, box.top + 5);
        QMouseEvent move(QEvent::MouseMove, at, menu->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // Sent straight to the menu with no button pressed, so the highlight does not depend on
        // where the real pointer is.
        QApplication::sendEvent(menu, &move);
        const QString path = QDir(folder).filePath(QStringLiteral("startmenu-class%1.png").arg(s));
        EXPECT_TRUE(menu->grab().save(path, "PNG")) << path.toStdString();
        ShowMainMenu(0, 15, 1);
        // Deferred deletions wait for an event loop, and none runs here. Delivering them now lets
        // widgets queued for deletion go while the host still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The host is a local of this round, so its pointer must be withdrawn before the round
        // ends and destroys it.
        qm::setStartMenuHost(nullptr);
    }
}
