// The Browse Media stand-in plays the sound clip of the item it is asked to show, over a fake
// player; Stop and the next item end it. A picture shows in the picture window.

#include "PictureRecords.h"
#include "data/reference/ReferenceList.h"
#include "media/CMediaDisplayRef.h"
#include "data/reference/Reference.h"
#include "data/rin/Rin.h"
#include "media/FakeMoviePlayer.h"
#include "media/MediaServices.h"
#include "media/MoviePlayer.h"
#include "media/ui/CGrfPictureWin.h"
#include "media/ui/CQTAudioWin.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "media/ui/browse/CMediaCaptionWin.h"
#include "media/ui/browse/CMediaListTab.h"
#include "shell/StandInMediaWin.h"
#include "support/AppServicesStub.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace qm;
using qmtest::FakeMoviePlayer;

namespace {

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

void show(StandInMediaWin& win, std::uint32_t rin, std::uint32_t kind)
{
    CReference item;
    item.SetRin(rin);
    item.SetMediaType(kind);
    auto display = std::make_unique<CMediaDisplayRef>(&item, nullptr, 0);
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
    QStringList warnings; // pictures that are not on the discs
    MediaServices media = mediaServices(); // the fixture's stores
    media.warn = [&](const QString& text) { warnings << text; };
    setMediaServices(media);
    FakeMoviePlayer::Control control;
    control.openable.insert(QStringLiteral("/discs/disc1/type6/AU000002.mov"));
    setMoviePlayerFactory([&control] { return std::make_unique<FakeMoviePlayer>(control); });
    {
        StandInMediaWin win;
        show(win, 6'000'002, MEDIA_SOUND);
        ASSERT_NE(win.Clip(), nullptr);
        EXPECT_TRUE(win.Clip()->IsClipPlaying());
        EXPECT_EQ(win.Movie(), nullptr);

        sendMessage(&win, QMM_STOP);
        EXPECT_FALSE(win.Clip()->IsClipPlaying());

        show(win, 6'000'002, MEDIA_SOUND);
        EXPECT_TRUE(win.Clip()->IsClipPlaying());
        win.resize(600, 500);
        show(win, 1'000'001, MEDIA_PICTURE); // a picture: nothing plays
        EXPECT_EQ(win.Clip(), nullptr);
        EXPECT_EQ(win.Movie(), nullptr);
        ASSERT_NE(win.Picture(), nullptr);
        EXPECT_FALSE(win.Picture()->isHidden());
        EXPECT_EQ(win.Picture()->size(), QSize(402, 302)); // the picture and its border
        EXPECT_TRUE(win.CanPrint());
        EXPECT_TRUE(win.OnUpdateCopy());
        show(win, 6'000'002, MEDIA_SOUND); // the next item hides the picture
        EXPECT_EQ(win.Picture(), nullptr);
        EXPECT_FALSE(win.CanPrint());
        sendMessage(&win, QMM_STOP);
        QCoreApplication::sendPostedEvents();
        ASSERT_FALSE(frame.enableStop.isEmpty());
        EXPECT_EQ(frame.enableStop.back(), 0) << "Stop is not left enabled";
    }
    setMoviePlayerFactory({});
    setMediaServices({});
    setAppServices(nullptr);
}

TEST(MediaStandIn, ListsTheMediaOfTheRequestBesideTheItem)
{
    Frame frame;
    Services services;
    services.frame = &frame;
    setAppServices(&services);
    QStringList warnings;
    setMediaServices({nullptr, nullptr, [&](const QString& text) { warnings << text; }});
    {
        StandInMediaWin win;
        win.resize(800, 500);
        CReference current;
        current.SetRin(1'000'001);
        current.SetMediaType(MEDIA_PICTURE);
        CReferenceList list;
        for (auto [rin, kind] : {std::pair{101u, MEDIA_ARTICLE}, {1'000'001u, MEDIA_PICTURE},
                                 {4'020'001u, MEDIA_VIDEO}}) {
            auto item = std::make_unique<CReference>();
            item->SetRin(rin);
            item->SetMediaType(kind);
            item->SetTitle("Item");
            list.AddTail(std::move(item));
        }
        auto display = std::make_unique<CMediaDisplayRef>(&current, &list, 0);
        postMessage<CMediaDisplayRef>(&win, QMM_SHOWMEDIALIST, kFeatureMedia, std::move(display));
        QCoreApplication::sendPostedEvents();
        ASSERT_NE(win.MediaList(), nullptr);
        EXPECT_TRUE(win.MediaList()->isVisibleTo(&win));
        EXPECT_EQ(win.MediaList()->listedReferences().GetCount(), 2); // the media only
        // No picture document opens here: the caption pane stays hidden.
        ASSERT_NE(win.Caption(), nullptr);
        EXPECT_FALSE(win.Caption()->isVisibleTo(&win));

        // An item opened from the list comes without one: the list stays.
        show(win, 4'020'001, MEDIA_VIDEO);
        EXPECT_EQ(win.MediaList()->listedReferences().GetCount(), 2);
    }
    setMediaServices({});
    setAppServices(nullptr);
}
