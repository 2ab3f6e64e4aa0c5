// The Browse Media stand-in plays the sound clip of the item it is asked to show, over a fake
// player; Stop and the next item end it. A picture shows in the picture window.

#include "PictureRecords.h"
#include "data/reference/MediaDisplayRef.h"
#include "data/reference/Reference.h"
#include "data/rin/Rin.h"
#include "media/FakeMoviePlayer.h"
#include "media/MoviePlayer.h"
#include "media/ui/CGrfPictureWin.h"
#include "media/ui/CQTAudioWin.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "shell/StandInMediaWin.h"
#include "support/AppServicesStub.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace qm;
using qmtest::FakeMoviePlayer;

namespace {

// Stands in for the main frame and notes the value of every message that enables or disables Stop.
// Other messages are swallowed as handled, while ordinary widget events still go to QWidget.
class Frame : public QWidget {
public:
    QVector<qintptr> enableStop;
    bool event(QEvent* e) override
    {
        if (e->type() != MessageEvent::eventType())
            return QWidget::event(e);
        if (auto* m = static_cast<MessageEvent*>(e); m->id() == QMM_ENABLESTOP)
            enableStop.append(m->lParam());
        return true;
    }
};

struct Services : qmtest::AppServicesStub {
    bool LocateDataPath(QString& folder, int type, int disc, bool) override
    {
        // Builds a folder from the type and disc and reports success, so no disc is ever refused.
        // Disc 1 and type 6 give "/discs/disc1/type6/", the folder of the one clip the fake player
        // can open.
        folder = QStringLiteral("/discs/disc%1/type%2/").arg(disc).arg(type);
        return true;
    }
    QString GetProgramDir() const override { return {}; }
    int GetScreenClass() const override { return 0; }
    int GetScreenWidth() const override { return 1024; }
    int GetScreenHeight() const override { return 768; }
    QWidget* GetBaseWindow() const override { return frame; }
    bool ShowMainWin(int) override { return true; }
    CQMMainWin* GetCurrentMainWin() const override { return nullptr; }
    QWidget* frame = nullptr;
};

// Wraps an item number and its kind the way the frame hands them over. The message takes ownership
// of the reference, and since it is posted, the queue is run here so that the caller sees the
// result at once.
void show(StandInMediaWin& win, std::uint32_t rin, std::uint32_t kind)
{
    auto display = std::make_unique<CMediaDisplayRef>();
    display->reference = std::make_unique<CReference>();
    display->reference->SetRin(rin);
    display->reference->SetMediaType(kind);
    postMessage<CMediaDisplayRef>(&win, QMM_SHOWMEDIALIST, kFeatureMedia, std::move(display));
    QCoreApplication::sendPostedEvents();
}

} // namespace

TEST(MediaStandIn, PlaysASoundClipUntilStopOrTheNextItem)
{
    qmtest::MediaStoresFixture stores;
    qmtest::HandRecord picture;
    picture.rin = 1'000'001;
    picture.components[3] = stores.addComponent(1, qmtest::solidGif(400, 300));
    stores.add(1, picture.rin, picture.build());
    stores.install();
    Frame frame;
    Services services;
    services.frame = &frame;
    setAppServices(&services);
    FakeMoviePlayer::Control control;
    // The fake player opens just the paths listed here, so a clip that plays proves that the item
    // number was turned into exactly this file name.
    control.openable.insert(QStringLiteral("/discs/disc1/type6/AU000002.mov"));
    setMoviePlayerFactory([&control] { return std::make_unique<FakeMoviePlayer>(control); });
    {
        StandInMediaWin win;
        show(win, 6'000'002, MEDIA_SOUND);
        ASSERT_NE(win.Clip(), nullptr);
        EXPECT_TRUE(win.Clip()->IsClipPlaying());
        EXPECT_EQ(win.Movie(), nullptr);

        sendMessage(&win, QMM_STOP);
        // Stop ends the playback but keeps the clip object; moving on to a picture is what removes
        // it.
        EXPECT_FALSE(win.Clip()->IsClipPlaying());

        show(win, 6'000'002, MEDIA_SOUND);
        EXPECT_TRUE(win.Clip()->IsClipPlaying());
        win.resize(600, 500);
        show(win, 1'000'001, MEDIA_PICTURE); // a picture: nothing plays
        EXPECT_EQ(win.Clip(), nullptr);
        EXPECT_EQ(win.Movie(), nullptr);
        ASSERT_NE(win.Picture(), nullptr);
        EXPECT_FALSE(win.Picture()->isHidden());
        // The picture is 400 by 300 and the border adds one pixel on each side: 402 by 302.
        EXPECT_EQ(win.Picture()->size(), QSize(402, 302)); // the picture and its border
        EXPECT_TRUE(win.CanPrint());
        EXPECT_TRUE(win.OnUpdateCopy());
        show(win, 6'000'002, MEDIA_SOUND); // the next item hides the picture
        EXPECT_EQ(win.Picture(), nullptr);
        EXPECT_FALSE(win.CanPrint());
        sendMessage(&win, QMM_STOP);
        QCoreApplication::sendPostedEvents();
        ASSERT_FALSE(frame.enableStop.isEmpty());
        // The value 0 disables the button. The last message counts here, because starting a clip
        // may enable it in between.
        EXPECT_EQ(frame.enableStop.back(), 0) << "Stop is not left enabled";
    }
    // Both are global settings that refer to local variables of this test, so they are reset
    // before those go out of scope.
    setMoviePlayerFactory({});
    setAppServices(nullptr);
}
