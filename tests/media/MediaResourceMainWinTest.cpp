// The Browse Media window over picture records, a fake movie player and a fake frame that
// opens references and keeps the pushed states the way the real frame does.

#include "FakeBubbleViewer.h"
#include "FakeMoviePlayer.h"
#include "PictureRecords.h"
#include "data/reference/DataDirType.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceList.h"
#include "data/reference/ReferenceServices.h"
#include "data/reference/RomLink.h"
#include "data/rin/Rin.h"
#include "media/CGrfDocument.h"
#include "media/CMediaDisplayRef.h"
#include "media/MoviePlayer.h"
#include "media/ui/CGrfPictureWin.h"
#include "media/ui/CGrfQTWin.h"
#include "media/ui/CPhotoWin.h"
#include "media/ui/CQTAudioWin.h"
#include "media/ui/browse/CInstructionWnd.h"
#include "media/ui/browse/CMediaCaptionWin.h"
#include "media/ui/browse/CMediaListTab.h"
#include "media/ui/browse/CMediaOverviewWin.h"
#include "media/ui/browse/CMediaSlidingSelector.h"
#include "media/ui/browse/InstructionTexts.h"
#include "media/ui/main/CMediaResourceMainWin.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "support/AppServicesStub.h"
#include "support/WidgetTestTools.h"
#include "ui/CQMStateObj.h"
#include "ui/CQMToolbar.h"
#include "ui/CRollOverButton.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QScopeGuard>
#include <gtest/gtest.h>

using namespace qm;
using qmtest::FakeMoviePlayer;
using qmtest::HandRecord;

namespace {

constexpr std::uint32_t kPicture = 1'000'001, kSecondPicture = 1'000'002, kOnline = 11'000'003,
                        kVideo = 4'020'010, kAnimation = 4'030'011, kClip = 6'000'002,
                        kClip2 = 6'000'003, kSimulation = 5'000'001, kBubble = 7'000'001,
                        kGroupA = 1'000'201, kGroupB = 1'000'202, kGroupC = 1'000'203,
                        kGallery = 1'000'204, kBrokenMovie = 4'020'099;
constexpr std::uint16_t kOverlayItem = 16, kGroupItem = 32;

// The frame: opens references in the window it is told about (checking the disc first),
// keeps what is pushed onto the history and the commands it is given.
class Frame : public QWidget, public ToolbarHost {
public:
    CMediaResourceMainWin* win = nullptr;
    std::vector<std::unique_ptr<CQMStateObj>> pushed;
    QVector<qintptr> pushWParams;
    QVector<qintptr> discAnswers;
    QVector<int> commands;
    QWidget* searchTab() override { return nullptr; }
    QWidget* dictionaryTab() override { return nullptr; }
    void runCommand(int command) override { commands.append(command); }
    QObject* currentFeatureWindow() override { return win; }
    void goHome() override {}
    bool event(QEvent* e) override
    {
        if (e->type() != MessageEvent::eventType())
            return QWidget::event(e);
        auto* m = static_cast<MessageEvent*>(e);
        if (m->id() == QMM_OPENREFERENCE && win && m->wParam() == kFeatureMedia) {
            MessageEvent query(QMM_QUERYDISC, 0, 0);
            query.takePayloadFrom(*m);
            discAnswers.append(sendMessageEvent(win, query));
            MessageEvent open(QMM_OPENREFERENCE, m->wParam(), 0);
            open.takePayloadFrom(query);
            m->setResult(sendMessageEvent(win, open));
        } else if (m->id() == QMM_PUSHSTATE) {
            pushWParams.append(m->wParam());
            pushed.push_back(m->take<CQMStateObj>());
        }
        return true;
    }
    // Back: the state before the current one comes back.
    void back()
    {
        ASSERT_GE(pushed.size(), 2u);
        auto previous = pushed[pushed.size() - 2]->Clone();
        sendState(win, QMM_RESTORESTATE, 0, std::move(previous));
    }
};

struct Services : qmtest::AppServicesStub {
    bool LocateDataPath(QString& folder, int type, int disc, bool) override
    {
        folder = QStringLiteral("/discs/disc%1/type%2/").arg(disc).arg(type);
        return type != 2 || searchFolder;
    }
    QString GetProgramDir() const override { return {}; }
    int GetScreenClass() const override { return screenClass; }
    int GetScreenWidth() const override { return 1024; }
    int GetScreenHeight() const override { return 768; }
    QWidget* GetBaseWindow() const override { return frame; }
    bool ShowMainWin(int) override { return true; }
    CQMMainWin* GetCurrentMainWin() const override { return current; }
    QWidget* frame = nullptr;
    CQMMainWin* current = nullptr;
    int screenClass = 0;
    bool searchFolder = true;
};

class MoviesFolder : public DataFolderLocator {
public:
    std::optional<QString> LocateDataPath(DataDirType type, int, bool) override
    {
        return QStringLiteral("/discs/type%1/").arg(int(type));
    }
};

class Kinds : public RomLinkLookup {
public:
    bool LookupRomLink(std::uint32_t, RomLinkRecord& out) const override
    {
        out = {};
        out.kind = '2'; // pictures
        return true;
    }
};

class MediaWin : public ::testing::Test {
protected:
    void SetUp() override
    {
        setReferenceServices({&kinds, &folders, {}});
        control.openable = {QStringLiteral("/discs/type3/VD000010.mov"),
                            QStringLiteral("/discs/type4/AM000011.mov"),
                            QStringLiteral("/discs/disc1/type6/AU000002.mov"),
                            QStringLiteral("/discs/disc1/type6/AU000003.mov")};
        setMoviePlayerFactory([this] { return std::make_unique<FakeMoviePlayer>(control); });
        const auto gif = stores.addComponent(1, qmtest::solidGif(300, 200));
        const auto add = [&](std::uint32_t rin, std::string title, auto&& edit) {
            HandRecord r;
            r.rin = rin;
            r.title = std::move(title);
            r.components[3] = gif;
            edit(r);
            stores.add(1, rin, r.build());
        };
        const auto none = [](HandRecord&) {};
        add(kPicture, "Red planet", [](HandRecord& r) {
            r.caption = "The red planet seen from orbit.";
            r.namedItems = {{kOverlayItem, 0}};
            r.groups = {{{"Moons", kSecondPicture}}};
        });
        add(kSecondPicture, "Moons", [](HandRecord& r) { r.caption = "Two small moons."; });
        add(kOnline, "Online picture", none);
        add(kVideo, "A video", none);
        add(kAnimation, "An animation", none);
        add(kBrokenMovie, "A broken movie", none);
        add(kClip, "First clip", none);
        add(kClip2, "Second clip", none);
        add(kSimulation, "A simulation", none);
        add(kBubble, "A bubble view", none);
        for (std::uint32_t rin : {kGroupA, kGroupB, kGroupC, kGallery})
            add(rin, "Group member", [](HandRecord& r) {
                r.namedItems = {{kGroupItem, 0}};
                r.groups = {{{"A", kGroupA}, {"B", kGroupB}, {"C", kGroupC}}};
            });
        stores.install();
        services.frame = &frame;
        setAppServices(&services);
    }
    void TearDown() override
    {
        win.reset();
        setAppServices(nullptr);
        setMoviePlayerFactory({});
        setReferenceServices({});
    }
    void make(int screenClass, QSize size = QSize(1000, 680), bool shown = true)
    {
        services.screenClass = screenClass;
        win = std::make_unique<CMediaResourceMainWin>();
        ASSERT_TRUE(win->CreateFeatureWindow(QRect(QPoint(0, 0), size), nullptr));
        frame.win = win.get();
        services.current = win.get();
        if (shown)
            win->show();
    }
    // A request from a list, the way the panes post it (a list tab: listShown 1).
    qintptr request(std::uint32_t rin, std::uint32_t kind, const CReferenceList* list = nullptr,
                    int listShown = 0)
    {
        CReference item(rin, "item");
        item.SetMediaType(kind);
        item.SetDisc(1);
        auto state = std::make_unique<CMediaDisplayRef>(&item, list, listShown);
        return sendMessage<CMediaDisplayRef>(win.get(), QMM_SHOWMEDIALIST, kFeatureMedia,
                                             std::move(state));
    }
    qintptr openDirect(std::uint32_t rin, std::uint32_t kind)
    {
        auto item = std::make_unique<CReference>(rin, "item");
        item->SetMediaType(kind);
        return sendMessage<CReference>(win.get(), QMM_OPENREFERENCE, kFeatureMedia,
                                       std::move(item));
    }
    int checkedTopic() const
    {
        const auto& topics = instructionTopics();
        for (std::size_t i = 0; i < topics.size(); ++i)
            if (win->InstructionWin()->TopicButton(int(i))->GetCheckState())
                return topics[i].command;
        return 0;
    }
    bool visible(CMediaResourceMainWin::Button b) const
    {
        return win->ButtonAt(b)->isVisibleTo(win.get());
    }
    bool enabled(CMediaResourceMainWin::Button b) const { return win->ButtonAt(b)->isEnabled(); }

    Kinds kinds;
    MoviesFolder folders;
    FakeMoviePlayer::Control control;
    qmtest::MediaStoresFixture stores;
    Frame frame;
    Services services;
    std::unique_ptr<CMediaResourceMainWin> win;
};

using B = CMediaResourceMainWin;

} // namespace

TEST_F(MediaWin, EachKindGetsItsViewerButtonsAndTopic)
{
    make(1);
    struct Case {
        std::uint32_t rin, kind;
        bool picture, movie;
        int topic;
    };
    const Case cases[] = {
        {kPicture, MEDIA_PICTURE, true, false, 29470},
        {kVideo, MEDIA_VIDEO, false, true, 29469},
        {kAnimation, MEDIA_ANIMATION, false, true, 29465},
        {kClip, MEDIA_SOUND, true, false, 29468},
        {kBubble, MEDIA_PHOTOBUBBLES, false, false, 29467},
    };
    // Outlives the window, whose viewer may still count on it when the test stops early.
    static FakeBubbleControl bubbles;
    bubbles = {};
    CPhotoWin::SetViewerFactory(fakeBubbleFactory(bubbles));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rin);
        ASSERT_EQ(request(c.rin, c.kind), 1);
        EXPECT_EQ(win->Picture() != nullptr, c.picture);
        EXPECT_EQ(win->Movie() != nullptr, c.movie);
        EXPECT_EQ(win->Bubble() != nullptr, c.kind == MEDIA_PHOTOBUBBLES);
        EXPECT_TRUE(enabled(B::GotoArticle));
        EXPECT_EQ(checkedTopic(), c.topic);
        EXPECT_EQ(visible(B::Reduce), c.movie) << "Reduce shows for movies on class 1";
        EXPECT_FALSE(visible(B::Enlarge));
    }
    EXPECT_TRUE(stores.warnings.isEmpty()) << stores.warnings.join('\n').toStdString();
    ASSERT_EQ(bubbles.opened.size(), 1);
    EXPECT_TRUE(bubbles.opened[0].endsWith(QStringLiteral("/discs/type5/Bu000001.bub")))
        << bubbles.opened[0].toStdString();
    EXPECT_TRUE(win->ViewerRect().contains(QRect(win->Bubble()->geometry())))
        << "the bubble view takes the viewer's place";

    // A bubble file the viewer cannot open leaves the area cleared.
    bubbles.openSucceeds = false;
    EXPECT_EQ(request(kBubble, MEDIA_PHOTOBUBBLES), 0);
    EXPECT_EQ(win->Bubble(), nullptr);
    EXPECT_EQ(win->Document(), nullptr);
    EXPECT_EQ(bubbles.created, bubbles.destroyed);
    CPhotoWin::SetViewerFactory({});
}

TEST_F(MediaWin, PictureWithGroupCaptionAndOverlays)
{
    make(0);
    ASSERT_EQ(request(kGroupC, MEDIA_PICTURE), 1);
    EXPECT_TRUE(win->Selector()->isVisibleTo(win.get()));
    EXPECT_EQ(win->Selector()->GetPosition(), 2) << "the third member (0-based)";
    EXPECT_FALSE(enabled(B::Overlay));
    win->SelectGroupItem(0);
    EXPECT_EQ(win->Document()->GetRin(), kGroupA);
    EXPECT_EQ(win->Picture()->GetDocument(), win->Document());

    ASSERT_EQ(request(kPicture, MEDIA_PICTURE), 1);
    EXPECT_FALSE(win->Selector()->isVisibleTo(win.get())) << "its group has one member";
    EXPECT_TRUE(enabled(B::Overlay));
    EXPECT_TRUE(win->Overlays()->isVisibleTo(win.get()));
    EXPECT_EQ(win->Title(), QStringLiteral("Red planet"));
    EXPECT_EQ(win->ViewerRect().topLeft(), QPoint(225, 47));
    EXPECT_TRUE(win->CaptionTab()->isVisibleTo(win.get()));
    // The overlays pane ends above the caption.
    EXPECT_LE(win->Overlays()->geometry().bottom(), win->CaptionTab()->geometry().top() - 10);
}

TEST_F(MediaWin, GroupSelectorSitsLeftOfTheButtonsClearOfThePanes)
{
    // Inside a top-level window whose toolbar takes the first 95 pixels, as in the reader.
    auto frameWindow = std::make_unique<QWidget>();
    const auto dropTheMediaWindowFirst = qScopeGuard([this] { win.reset(); });
    frameWindow->resize(1280, 870);
    services.screenClass = 2;
    win = std::make_unique<CMediaResourceMainWin>();
    ASSERT_TRUE(win->CreateFeatureWindow(QRect(0, 95, 1280, 770), frameWindow.get()));
    frame.win = win.get();
    services.current = win.get();
    frameWindow->show();
    ASSERT_EQ(request(kGroupC, MEDIA_PICTURE), 1);
    const QRect selector = win->Selector()->geometry();
    EXPECT_EQ(selector.topLeft(), QPoint(14, 124 - 95));
    EXPECT_LT(selector.bottom(), qm::media::paneTop(2)) << "above the side panes";
}

TEST_F(MediaWin, TwoClipsThenAPicture)
{
    make(0);
    ASSERT_EQ(request(kClip, MEDIA_SOUND), 1);
    CGrfPictureWin* clipPicture = win->Picture();
    ASSERT_NE(clipPicture, nullptr);
    EXPECT_TRUE(win->IsClipPending());
    win->OnIdle(0);
    ASSERT_NE(win->Clip(), nullptr);
    EXPECT_TRUE(win->Clip()->IsClipPlaying());

    ASSERT_EQ(request(kClip2, MEDIA_SOUND), 1);
    EXPECT_EQ(win->Picture(), clipPicture) << "the picture window serves the next clip";
    EXPECT_EQ(win->Clip(), nullptr) << "the first clip ended";
    win->OnIdle(0);
    ASSERT_NE(win->Clip(), nullptr);
    EXPECT_EQ(control.players.last()->path(), QStringLiteral("/discs/disc1/type6/AU000003.mov"));

    ASSERT_EQ(request(kPicture, MEDIA_PICTURE), 1);
    EXPECT_NE(win->Picture(), nullptr);
    EXPECT_EQ(win->Clip(), nullptr);
    EXPECT_FALSE(win->IsClipPending());
}

TEST_F(MediaWin, AClipFiledAsAPictureWithSoundPlaysAsAClip)
{
    make(1);
    ASSERT_EQ(request(kClip, MEDIA_PICTUREANDSOUND), 1);
    EXPECT_EQ(win->Movie(), nullptr);
    EXPECT_NE(win->Picture(), nullptr);
    EXPECT_TRUE(win->IsClipPending());
    EXPECT_EQ(frame.discAnswers.back(), makeDiscAnswer(1, DATADIR_SOUND));
}

TEST_F(MediaWin, AClipThatFailsLeavesNoPlayerBehind)
{
    make(0);
    control.openable.remove(QStringLiteral("/discs/disc1/type6/AU000002.mov"));
    ASSERT_EQ(request(kClip, MEDIA_SOUND), 1);
    win->OnIdle(0);
    EXPECT_EQ(win->Clip(), nullptr);
    ASSERT_EQ(request(kClip2, MEDIA_SOUND), 1);
    win->OnIdle(0);
    ASSERT_NE(win->Clip(), nullptr);
    EXPECT_TRUE(win->Clip()->IsClipPlaying());
}

TEST_F(MediaWin, VideoSizesEnlargeAndReduce)
{
    make(0);
    ASSERT_EQ(request(kVideo, MEDIA_VIDEO), 1);
    ASSERT_NE(win->Movie(), nullptr);
    EXPECT_TRUE(win->IsMoviePending());
    EXPECT_FALSE(visible(B::Enlarge));
    EXPECT_FALSE(visible(B::Reduce));
    EXPECT_EQ(QGuiApplication::overrideCursor() != nullptr, true) << "hidden while it opens";
    win->OnIdle(0);
    EXPECT_FALSE(win->IsMoviePending());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the pointer is back";
    EXPECT_TRUE(control.players.last()->isPlaying());

    win.reset();
    make(1);
    ASSERT_EQ(request(kVideo, MEDIA_VIDEO), 1);
    const QSize large = win->Movie()->size();
    EXPECT_TRUE(visible(B::Reduce));
    win->OnCommand(B::ID_REDUCE);
    ASSERT_NE(win->Movie(), nullptr);
    EXPECT_LT(win->Movie()->width(), large.width());
    EXPECT_TRUE(visible(B::Enlarge));
    EXPECT_FALSE(visible(B::Reduce));
    win->OnCommand(B::ID_ENLARGE);
    EXPECT_EQ(win->Movie()->size(), large);
    EXPECT_TRUE(visible(B::Reduce));
    // Media stopped before the idle step: the pointer comes back all the same.
    sendMessage(win.get(), QMM_STOP);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// No input event and no idle pass: the event loop alone starts what was put up.
TEST_F(MediaWin, MoviesAndClipsStartByThemselvesAndAStalledMovieIsReported)
{
    make(1);
    ASSERT_EQ(request(kVideo, MEDIA_VIDEO), 1);
    qmtest::drainEvents();
    EXPECT_FALSE(win->IsMoviePending());
    EXPECT_TRUE(control.players.last()->isPlaying());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the pointer is back";

    ASSERT_EQ(request(kClip, MEDIA_SOUND), 1);
    qmtest::drainEvents();
    ASSERT_NE(win->Clip(), nullptr);
    EXPECT_TRUE(win->Clip()->IsClipPlaying());

    // A movie whose player never plays: the reader is told instead of facing a still frame.
    control.stalls = true;
    ASSERT_EQ(request(kAnimation, MEDIA_ANIMATION), 1);
    ASSERT_NE(win->Movie(), nullptr);
    win->Movie()->SetStartTimeout(50);
    const QDeadlineTimer deadline(3000);
    while (stores.warnings.isEmpty() && !deadline.hasExpired())
        qmtest::drainEvents(1);
    ASSERT_FALSE(stores.warnings.isEmpty());
    EXPECT_EQ(stores.warnings.back(), QStringLiteral("Unable to create movie window."));
    EXPECT_FALSE(win->Movie()->isVisible());
}

TEST_F(MediaWin, AShortWindowOpensTheMovieSmallWithItsBarInView)
{
    make(1, QSize(836, 367)); // the frame at its smallest
    ASSERT_EQ(request(kVideo, MEDIA_VIDEO), 1);
    ASSERT_NE(win->Movie(), nullptr);
    EXPECT_EQ(win->Movie()->size(), QSize(256, 192));
    EXPECT_TRUE(visible(B::Enlarge));
    EXPECT_FALSE(visible(B::Reduce));
    EXPECT_TRUE(win->rect().contains(win->Movie()->geometry())) << "the bar can be reached";
    win->OnCommand(B::ID_ENLARGE); // the reader's choice: as much as fits shows
    ASSERT_NE(win->Movie(), nullptr);
    EXPECT_GE(win->Movie()->geometry().top(), qm::media::paneTop(1));
}

TEST_F(MediaWin, AMovieThatFailsLeavesTheRestShown)
{
    make(1);
    ASSERT_EQ(request(kBrokenMovie, MEDIA_VIDEO), 1);
    EXPECT_EQ(win->Movie(), nullptr);
    EXPECT_FALSE(visible(B::Enlarge));
    EXPECT_FALSE(visible(B::Reduce));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_FALSE(stores.warnings.isEmpty());
    EXPECT_TRUE(stores.warnings.back().startsWith(
        QStringLiteral("An error has occurred while attempting to play a QuickTime\nmovie.")));
    EXPECT_EQ(win->Title(), QStringLiteral("A broken movie"));
}

TEST_F(MediaWin, RefusalsOnBothRoads)
{
    make(0);
    services.WriteProfileValue(settings::kSectionProduct, settings::kKeyDisableVideo,
                               QStringLiteral("Y"));
    services.WriteProfileValue(settings::kSectionProduct, settings::kKeyDisableSound,
                               QStringLiteral("y"));
    const QString videos =
        QStringLiteral("Videos, Animations, and Simulations have been disabled.");
    const QString sounds = QStringLiteral("Sounds have been disabled.");
    EXPECT_EQ(request(kVideo, MEDIA_VIDEO), 0);
    EXPECT_EQ(openDirect(kSimulation, MEDIA_SIMULATION), 0);
    EXPECT_EQ(request(kClip, MEDIA_SOUND), 0);
    EXPECT_EQ(openDirect(kClip, MEDIA_PICTUREANDSOUND), 0);
    EXPECT_EQ(stores.warnings, (QStringList{videos, videos, sounds, sounds}));
    EXPECT_EQ(win->Document(), nullptr);
    EXPECT_TRUE(frame.pushed.empty());
    EXPECT_EQ(request(kPicture, MEDIA_PICTURE), 1) << "pictures still show";
}

TEST_F(MediaWin, OnlinePictureHasNoGotoArticle)
{
    make(0);
    ASSERT_EQ(request(kOnline, MEDIA_PICTURE), 1);
    EXPECT_FALSE(enabled(B::GotoArticle));
    ASSERT_EQ(request(kPicture, MEDIA_PICTURE), 1);
    EXPECT_TRUE(enabled(B::GotoArticle));
}

TEST_F(MediaWin, GotoArticleAndOverlayFollowTheItemOnScreen)
{
    make(0);
    sendMessage(win.get(), QMM_SHOWMEDIALIST, kFeatureMedia, 0);
    ASSERT_TRUE(win->IsWelcomeShown());
    EXPECT_FALSE(enabled(B::Overlay)) << "nothing shown, no overlays to call up";
    EXPECT_FALSE(enabled(B::GotoArticle));

    // Back from the article: the item is put up while the window is hidden, then shown.
    struct Case {
        std::uint32_t rin, kind;
        bool gotoArticle;
    };
    const Case cases[] = {
        {kPicture, MEDIA_PICTURE, true},
        {kOnline, MEDIA_PICTURE, false},
        {kVideo, MEDIA_VIDEO, false}, // until the movie starts at the next idle step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rin);
        win->hide();
        ASSERT_EQ(request(c.rin, c.kind), 1);
        win->show();
        EXPECT_EQ(enabled(B::GotoArticle), c.gotoArticle);
        EXPECT_FALSE(win->ButtonAt(B::GotoArticle)->GetCheckState());
    }
    win->OnIdle(0);
    EXPECT_TRUE(enabled(B::GotoArticle)) << "the movie has started";
}

TEST_F(MediaWin, QueryDiscByKind)
{
    make(0);
    const std::pair<std::uint32_t, int> table[] = {
        {MEDIA_PICTURE, 11}, {MEDIA_ANIMATION, 4},   {MEDIA_VIDEO, 3},        {MEDIA_QTVR, 3},
        {MEDIA_SOUND, 6},    {MEDIA_SIMULATION, 10}, {MEDIA_PHOTOBUBBLES, 5}, {kMediaTimeline, 15},
    };
    for (auto [kind, folder] : table) {
        auto ref = std::make_unique<CReference>(1, "x");
        ref->SetMediaType(kind);
        ref->SetDisc(2);
        EXPECT_EQ(sendMessage<CReference>(win.get(), QMM_QUERYDISC, 0, std::move(ref)),
                  makeDiscAnswer(2, folder));
    }
    EXPECT_EQ(sendMessage(win.get(), QMM_QUERYDISC), makeDiscAnswer(1, 1)) << "nothing shown";
    // A kind outside the table: a clear refusal, no answer a disc could match.
    auto odd = std::make_unique<CReference>(1, "x");
    odd->SetMediaType(0x1);
    EXPECT_EQ(sendMessage<CReference>(win.get(), QMM_QUERYDISC, 0, std::move(odd)), 0);
    EXPECT_FALSE(stores.warnings.isEmpty());
}

TEST_F(MediaWin, DiscWaitStopsAVideo)
{
    make(0);
    ASSERT_EQ(request(kVideo, MEDIA_VIDEO), 1);
    win->OnIdle(0);
    ASSERT_TRUE(control.players.last()->isPlaying());
    sendMessage(win.get(), QMM_DISCWAIT, 2, 0);
    EXPECT_FALSE(control.players.last()->isPlaying());
    sendMessage(win.get(), QMM_DISCWAIT, 1, 1); // the disc is back: nothing was suspended
    EXPECT_NE(win->Movie(), nullptr);
    EXPECT_FALSE(win->IsSuspended());
}

TEST_F(MediaWin, WelcomeOnceThenHistory)
{
    make(0);
    sendMessage(win.get(), QMM_SHOWMEDIALIST, kFeatureMedia, 0);
    EXPECT_TRUE(win->IsWelcomeShown());
    EXPECT_TRUE(win->MediaList()->isVisibleTo(win.get()));
    EXPECT_TRUE(win->ButtonAt(B::BrowseMedia)->GetCheckState());
    // The welcome leaves a null marker on the history and takes the main area through the
    // frame's own command.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(frame.pushed.size(), 1u);
    EXPECT_EQ(frame.pushed[0], nullptr);
    EXPECT_EQ(frame.commands, QVector<int>{40013});
    frame.pushed.clear();
    frame.pushWParams.clear();

    CReferenceList list;
    list.AddTail(std::make_unique<CReference>(kPicture, "Red planet"));
    list.AddTail(std::make_unique<CReference>(kSecondPicture, "Moons"));
    ASSERT_EQ(request(kPicture, MEDIA_PICTURE, &list), 1);
    EXPECT_FALSE(win->IsWelcomeShown());
    ASSERT_EQ(request(kSecondPicture, MEDIA_PICTURE, &list), 1);
    ASSERT_EQ(frame.pushed.size(), 2u);
    auto* state = dynamic_cast<CMediaDisplayRef*>(frame.pushed.back().get());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetListShown(), 0);
    EXPECT_EQ(state->GetTitle(), QStringLiteral("Moons"));
    EXPECT_EQ(frame.pushWParams, (QVector<qintptr>{0, 0}));

    frame.back();
    EXPECT_EQ(win->Document()->GetRin(), kPicture);
    EXPECT_EQ(frame.pushWParams.back(), QMM_RESTORESTATE);

    sendMessage(win.get(), QMM_SHOWMEDIALIST, kFeatureMedia, 0);
    EXPECT_FALSE(win->IsWelcomeShown()) << "the welcome comes only before the first item";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(frame.commands.size(), 1);
}

TEST_F(MediaWin, SearchTabHiddenWhenItsFolderIsMissing)
{
    for (const bool folderThere : {true, false}) {
        SCOPED_TRACE(folderThere);
        services.searchFolder = folderThere;
        make(0);
        auto* tab = new QWidget(win.get()); // the frame's search tab, adopted by the window
        tab->setProperty("tabId", 8007);
        tab->show();
        ASSERT_EQ(request(kPicture, MEDIA_PICTURE), 1);
        EXPECT_EQ(tab->isVisible(), folderThere);
        win.reset();
    }
}

TEST_F(MediaWin, OverlayChosenWithoutPictureShowsItWhole)
{
    make(0);
    ASSERT_EQ(request(kVideo, MEDIA_VIDEO), 1);
    CReference item(kSecondPicture, "Moons");
    item.SetMediaType(MEDIA_PICTURE);
    sendMessage<CMediaDisplayRef>(win.get(), QMM_SHOWMEDIALIST, -1,
                                  std::make_unique<CMediaDisplayRef>(&item, nullptr, 0));
    QCoreApplication::sendPostedEvents(); // the state is posted to the frame
    ASSERT_NE(win->Picture(), nullptr);
    EXPECT_EQ(win->Document()->GetRin(), kSecondPicture);
    EXPECT_EQ(frame.pushed.size(), 2u);

    // An overlay that cannot be read pushes nothing.
    CReference missing(1'000'999, "Gone");
    missing.SetMediaType(MEDIA_PICTURE);
    sendMessage<CMediaDisplayRef>(win.get(), QMM_SHOWMEDIALIST, -1,
                                  std::make_unique<CMediaDisplayRef>(&missing, nullptr, 0));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(frame.pushed.size(), 2u);
}

TEST_F(MediaWin, ButtonsFollowThePanes)
{
    make(0);
    ASSERT_EQ(request(kPicture, MEDIA_PICTURE), 1);
    win->MediaList()->raise(); // over the overlays the picture opened
    win->MediaList()->show();
    sendMessage(win.get(), QMM_TABVISIBLE, 1, reinterpret_cast<qintptr>(win->MediaList()));
    EXPECT_TRUE(win->ButtonAt(B::BrowseMedia)->GetCheckState());
    win->OnCommand(B::ID_MEDIA_CLOSE);
    sendMessage(win.get(), QMM_TABVISIBLE, 0, reinterpret_cast<qintptr>(win->MediaList()));
    EXPECT_FALSE(win->ButtonAt(B::BrowseMedia)->GetCheckState());
    win->OnCommand(B::ID_INSTRUCTIONS);
    sendMessage(win.get(), QMM_TABVISIBLE, 1, reinterpret_cast<qintptr>(win->InstructionWin()));
    EXPECT_TRUE(win->ButtonAt(B::Instructions)->GetCheckState());
    sendMessage(win.get(), QMM_TABVISIBLE, 0, reinterpret_cast<qintptr>(win->CaptionTab()));
    EXPECT_FALSE(win->ButtonAt(B::Caption)->GetCheckState());
}

TEST_F(MediaWin, ButtonSlotsAndShrinkingPanes)
{
    make(0, QSize(800, 560));
    EXPECT_EQ(win->ButtonAt(B::Overlay)->pos(), QPoint(564, 10));
    EXPECT_EQ(win->ButtonAt(B::Instructions)->pos(), QPoint(225, 10));
    win->OnCommand(B::ID_MEDIA_CLOSE);
    const QRect list = win->MediaList()->geometry();
    EXPECT_EQ(list.y() + list.height(), 550);
    win->resize(800, 400);
    EXPECT_EQ(win->MediaList()->geometry().bottom() + 1, 390);
    win->resize(800, 700);
    EXPECT_EQ(win->MediaList()->geometry().height(), list.height()) << "its height comes back";
}

// The frame creates the window hidden and may show it only with its first item.
TEST_F(MediaWin, TheFirstItemOfAHiddenWindowKeepsItsCaptionButton)
{
    make(1, QSize(836, 366), false);
    ASSERT_EQ(request(kPicture, MEDIA_PICTURE), 1);
    win->show();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(enabled(B::Caption));
    EXPECT_TRUE(win->ButtonAt(B::Caption)->GetCheckState());
    win->OnCommand(B::ID_CAPTION);
    QCoreApplication::sendPostedEvents();
    ASSERT_FALSE(win->CaptionTab()->isVisibleTo(win.get()));
    win->ButtonAt(B::Caption)->click();
    EXPECT_TRUE(win->CaptionTab()->isVisibleTo(win.get())) << "the closed caption comes back";
}

// A window as short as the smallest frame's, on a screen wide enough for class 1.
TEST_F(MediaWin, SidePanesUseTheRoomOfAShortWindowAndTakeTheCaptionsWhenItCloses)
{
    make(1, QSize(836, 366));
    ASSERT_EQ(request(kPicture, MEDIA_PICTURE), 1);
    win->OnCommand(B::ID_INSTRUCTIONS);
    const QRect caption = win->CaptionTab()->geometry();
    const QRect fitted = win->InstructionWin()->geometry();
    EXPECT_EQ(caption.bottom() + 1, 356);
    EXPECT_EQ(fitted.bottom() + 1, caption.top() - 10);
    EXPECT_GT(fitted.height(), caption.height()) << "the panes keep the larger share";

    win->OnCommand(B::ID_CAPTION);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(win->InstructionWin()->geometry(),
              fitted.adjusted(0, 0, 0, 356 - fitted.bottom() - 1));
    win->OnCommand(B::ID_CAPTION);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(win->InstructionWin()->geometry(), fitted) << "above the caption again";
}

TEST_F(MediaWin, Screenshots)
{
    const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "QM_SCREENSHOT_DIR not set";
    make(0, QSize(800, 560));
    sendMessage(win.get(), QMM_SHOWMEDIALIST, kFeatureMedia, 0);
    win->grab().save(QDir(folder).filePath(QStringLiteral("media-welcome.png")));
    ASSERT_EQ(request(kPicture, MEDIA_PICTURE), 1);
    win->grab().save(QDir(folder).filePath(QStringLiteral("media-picture-class0.png")));
    win.reset();
    make(2, QSize(1270, 880));
    ASSERT_EQ(request(kPicture, MEDIA_PICTURE), 1);
    win->grab().save(QDir(folder).filePath(QStringLiteral("media-picture-class2.png")));
}

TEST_F(MediaWin, AGalleryPictureIsNoMemberOfItsGroup)
{
    make(0);
    ASSERT_EQ(request(kGallery, MEDIA_PICTURE), 1);
    CMediaSlidingSelector& selector = *win->Selector();
    ASSERT_TRUE(selector.isVisibleTo(win.get()));
    EXPECT_EQ(selector.GetPosition(), CMediaSlidingSelector::kNoMember);
    EXPECT_EQ(selector.KnobText(), QString()) << "no member's number on the knob";
    EXPECT_EQ(selector.GetLastPosition(), 2);
    selector.OnNext();
    EXPECT_EQ(win->Document()->GetRin(), kGroupA) << "the next step shows member 1";
    EXPECT_EQ(selector.KnobText(), QStringLiteral("1"));
}

namespace {

// The rows of the media list's CURRENT list.
QStringList currentRows(const CMediaListTab& tab)
{
    QStringList rows;
    const CReferenceList& listed = tab.listedReferences();
    for (int i = 0; i < listed.GetCount(); ++i)
        rows << QString::fromLatin1(listed.GetAt(i)->GetTitle().c_str());
    return rows;
}

} // namespace

TEST_F(MediaWin, TheListKeepsItsPlaceThroughInstructionsItemsAndBack)
{
    make(0);
    sendMessage(win.get(), QMM_SHOWMEDIALIST, kFeatureMedia, 0); // welcome: ALL DISC 1
    CMediaListTab& tab = *win->MediaList();
    ASSERT_EQ(tab.GetSource(), CReferenceTab::kAllDisc1);
    QCoreApplication::sendPostedEvents();
    frame.pushed.clear();

    // Opened from the list tab, which shows its list already.
    CReferenceList tabList;
    tabList.AddTail(std::make_unique<CReference>(kPicture, "Red planet"));
    tabList.GetAt(0)->SetMediaType(MEDIA_PICTURE);
    ASSERT_EQ(request(kPicture, MEDIA_PICTURE, &tabList, 1), 1);
    EXPECT_EQ(tab.GetSource(), CReferenceTab::kAllDisc1);

    // Instructions over the list: the list's button goes up, and one click brings it back.
    win->OnCommand(B::ID_INSTRUCTIONS);
    EXPECT_TRUE(win->ButtonAt(B::Instructions)->GetCheckState());
    EXPECT_FALSE(win->ButtonAt(B::BrowseMedia)->GetCheckState());
    EXPECT_FALSE(win->IsPaneSeen(&tab));
    win->OnCommand(B::ID_MEDIA_CLOSE);
    EXPECT_TRUE(win->IsPaneSeen(&tab));
    EXPECT_TRUE(win->ButtonAt(B::BrowseMedia)->GetCheckState());
    EXPECT_FALSE(win->ButtonAt(B::Instructions)->GetCheckState());
    EXPECT_EQ(tab.GetSource(), CReferenceTab::kAllDisc1) << "still on ALL DISC 1";
    win->OnCommand(B::ID_MEDIA_CLOSE);
    EXPECT_FALSE(tab.isVisibleTo(win.get()));
    EXPECT_FALSE(win->ButtonAt(B::BrowseMedia)->GetCheckState());
    win->OnCommand(B::ID_MEDIA_CLOSE);
    EXPECT_EQ(tab.GetSource(), CReferenceTab::kAllDisc1);

    // An item from an article's media: CURRENT offers them.
    CReferenceList articleMedia;
    articleMedia.AddTail(std::make_unique<CReference>(kSecondPicture, "Moons"));
    articleMedia.GetAt(0)->SetMediaType(MEDIA_PICTURE);
    ASSERT_EQ(request(kSecondPicture, MEDIA_PICTURE, &articleMedia), 1);
    EXPECT_EQ(tab.GetSource(), CReferenceTab::kCurrent);
    EXPECT_EQ(currentRows(tab), QStringList{"Moons (1) "});

    // Back to the item opened from the tab: its list comes back with it.
    ASSERT_EQ(frame.pushed.size(), 2u);
    auto* first = dynamic_cast<CMediaDisplayRef*>(frame.pushed[0].get());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetMediaList(), nullptr);
    EXPECT_EQ(first->GetListShown(), 0);
    frame.back();
    EXPECT_EQ(win->Document()->GetRin(), kPicture);
    EXPECT_EQ(currentRows(tab), QStringList{"Red planet (1) "});
    EXPECT_EQ(tab.GetSource(), CReferenceTab::kAllDisc1) << "the list it was opened from";
    auto* restored = dynamic_cast<CMediaDisplayRef*>(frame.pushed.back().get());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetListSource(), CReferenceTab::kAllDisc1) << "and so again next time";
}

TEST_F(MediaWin, BackToAnOverlayBringsTheListShownBesideIt)
{
    make(0);
    CReferenceList articleMedia;
    articleMedia.AddTail(std::make_unique<CReference>(kPicture, "Red planet"));
    articleMedia.GetAt(0)->SetMediaType(MEDIA_PICTURE);
    ASSERT_EQ(request(kPicture, MEDIA_PICTURE, &articleMedia), 1);
    win->MediaList()->SelectSource(CReferenceTab::kAllDisc1); // the reader's choice
    // The overlays tab posts the overlay with its own list, which it shows.
    CReference overlay(kSecondPicture, "Moons");
    overlay.SetMediaType(MEDIA_PICTURE);
    CReferenceList overlays;
    overlays.AddTail(overlay.Clone());
    sendMessage<CMediaDisplayRef>(win.get(), QMM_SHOWMEDIALIST, -1,
                                  std::make_unique<CMediaDisplayRef>(&overlay, &overlays, 1));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(win->CaptionTab()->CaptionString().rfind("Two small moons.", 0), 0u)
        << "the caption of the picture on display";
    ASSERT_EQ(frame.pushed.size(), 2u);
    auto* state = dynamic_cast<CMediaDisplayRef*>(frame.pushed.back().get());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetListShown(), 0);
    ASSERT_NE(state->GetMediaList(), nullptr);
    EXPECT_EQ(state->GetMediaList()->GetAt(0)->GetRin(), kPicture)
        << "the media list, not the overlays";

    // Another article's media, then Back to the overlay.
    CReferenceList other;
    other.AddTail(std::make_unique<CReference>(kVideo, "A video"));
    other.GetAt(0)->SetMediaType(MEDIA_VIDEO);
    ASSERT_EQ(request(kVideo, MEDIA_VIDEO, &other), 1);
    EXPECT_EQ(currentRows(*win->MediaList()), QStringList{"A video (1) "});
    EXPECT_EQ(win->MediaList()->GetSource(), CReferenceTab::kCurrent);
    frame.back();
    EXPECT_EQ(win->Document()->GetRin(), kSecondPicture);
    EXPECT_EQ(currentRows(*win->MediaList()), QStringList{"Red planet (1) "});
    EXPECT_EQ(win->MediaList()->GetSource(), CReferenceTab::kAllDisc1);
}

TEST_F(MediaWin, ALinkFollowedFromAPictureLeavesItOnTheHistory)
{
    make(0);
    ASSERT_EQ(request(kGallery, MEDIA_PICTURE), 1);
    ASSERT_EQ(frame.pushed.size(), 1u) << "a request is pushed once";
    ASSERT_EQ(openDirect(kVideo, MEDIA_VIDEO), 1); // a hot spot's target, through the frame
    ASSERT_EQ(frame.pushed.size(), 2u);
    auto* link = dynamic_cast<CMediaDisplayRef*>(frame.pushed.back().get());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetCurrent()->GetRin(), kVideo);
    EXPECT_EQ(link->GetTitle(), QStringLiteral("A video"));
    frame.back();
    EXPECT_EQ(win->Document()->GetRin(), kGallery) << "Back returns to the picture";

    // A member of the group is shown in place of the picture, with no entry of its own.
    const std::size_t entries = frame.pushed.size();
    win->SelectGroupItem(0);
    EXPECT_EQ(win->Document()->GetRin(), kGroupA);
    EXPECT_EQ(frame.pushed.size(), entries);
}
