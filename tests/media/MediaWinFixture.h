#pragma once

// The Browse Media window's fixture: the window over picture records, a fake movie player and
// a fake frame that opens references and keeps the pushed states the way the real frame does.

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

namespace mediawintest {

// The last digits tie a movie or sound id to its file in SetUp: kVideo ends in 0010 and its path
// ends in VD000010.mov, kClip ends in 0002 and has AU000002.mov. kBrokenMovie has a record but no
// path there.
inline constexpr std::uint32_t kPicture = 1'000'001, kSecondPicture = 1'000'002,
                               kOnline = 11'000'003, kVideo = 4'020'010, kAnimation = 4'030'011,
                               kClip = 6'000'002, kClip2 = 6'000'003, kSimulation = 5'000'001,
                               kBubble = 7'000'001, kGroupA = 1'000'201, kGroupB = 1'000'202,
                               kGroupC = 1'000'203, kGallery = 1'000'204, kBrokenMovie = 4'020'099;
// Keys for a record's namedItems: kPicture carries the first, the four group records the second.
inline constexpr std::uint16_t kOverlayItem = 16, kGroupItem = 32;

// The frame: opens references in the window it is told about (checking the disc first),
// keeps what is pushed onto the history and the commands it is given.
class Frame : public QWidget, public ToolbarHost {
public:
    // Borrowed from the fixture and null until make() has created the window; until then an open
    // request is swallowed without a result.
    CMediaResourceMainWin* win = nullptr;
    // The history, newest last. The frame owns these states, and back() leaves them in place.
    std::vector<std::unique_ptr<CQMStateObj>> pushed;
    // Grows with each push but is separate from pushed, so a test that clears pushed leaves these
    // entries behind.
    QVector<qintptr> pushWParams;
    // The window's answer to each disc query, in order. The open follows whatever the answer was.
    QVector<qintptr> discAnswers;
    QVector<int> commands;
    QWidget* searchTab() override { return nullptr; }
    QWidget* dictionaryTab() override { return nullptr; }
    void runCommand(int command) override { commands.append(command); }
    QObject* currentFeatureWindow() override { return win; }
    void goHome() override {}
    bool event(QEvent* e) override
    {
        // Ordinary Qt events keep their normal handling; only the program's own messages are dealt
        // with below.
        if (e->type() != MessageEvent::eventType())
            return QWidget::event(e);
        auto* m = static_cast<MessageEvent*>(e);
        if (m->id() == QMM_OPENREFERENCE && win && m->wParam() == kFeatureMedia) {
            MessageEvent query(QMM_QUERYDISC, 0, 0);
            // There is one payload and it moves from the incoming message to the query, and from
            // the query to the open message. The query must therefore be answered before the
            // payload is taken on.
            query.takePayloadFrom(*m);
            discAnswers.append(sendMessageEvent(win, query));
            MessageEvent open(QMM_OPENREFERENCE, m->wParam(), 0);
            open.takePayloadFrom(query);
            // The sender gets the window's own answer to the open, not the answer to the disc
            // query.
            m->setResult(sendMessageEvent(win, open));
        } else if (m->id() == QMM_PUSHSTATE) {
            pushWParams.append(m->wParam());
            // Taking the state out of the message lets it outlive the event.
            pushed.push_back(m->take<CQMStateObj>());
        }
        // Messages with other ids also count as handled, and their result is left untouched.
        return true;
    }
    // Back: the state before the current one comes back.
    void back()
    {
        // A failed assertion here leaves only back(); the calling test runs on.
        ASSERT_GE(pushed.size(), 2u);
        // A clone is sent because the window takes ownership of what it receives. With A and B
        // pushed, the window gets a copy of A and both entries stay.
        auto previous = pushed[pushed.size() - 2]->Clone();
        sendState(win, QMM_RESTORESTATE, 0, std::move(previous));
    }
};

struct Services : qmtest::AppServicesStub {
    bool LocateDataPath(QString& folder, int type, int disc, bool) override
    {
        // Disc 1 and type 6 give /discs/disc1/type6/, the folder of the two sound clips in SetUp.
        // The folder is filled in even when the call reports failure.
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
    // Set to false to make the lookup of type 2 fail; other types are still found.
    bool searchFolder = true;
};

class MoviesFolder : public DataFolderLocator {
public:
    // Unlike Services, this path has no disc part: type 3 gives /discs/type3/, where SetUp places
    // the video.
    std::optional<QString> LocateDataPath(DataDirType type, int, bool) override
    {
        return QStringLiteral("/discs/type%1/").arg(int(type));
    }
};

class Kinds : public RomLinkLookup {
public:
    // Succeeds for any id with the same kind, so a lookup cannot tell the test records apart.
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
        // Full paths as the two locators build them: type3 and type4 from MoviesFolder,
        // disc1/type6 from Services. A changed folder pattern must be changed here too.
        control.openable = {QStringLiteral("/discs/type3/VD000010.mov"),
                            QStringLiteral("/discs/type4/AM000011.mov"),
                            QStringLiteral("/discs/disc1/type6/AU000002.mov"),
                            QStringLiteral("/discs/disc1/type6/AU000003.mov")};
        // Each player is new but shares the fixture's control, so a test can steer and inspect
        // players it never holds.
        setMoviePlayerFactory([this] { return std::make_unique<FakeMoviePlayer>(control); });
        const auto gif = stores.addComponent(1, qmtest::solidGif(300, 200));
        // The shared GIF is set before edit runs, so an edit may replace it as well as add
        // captions, items or groups.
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
        // All four records list the same three members. kGallery is not one of them, so selecting
        // item 0 from it moves to a different record, kGroupA.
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
        // The window goes first, while the services it may call during destruction are still
        // installed.
        win.reset();
        setAppServices(nullptr);
        setMoviePlayerFactory({});
        setReferenceServices({});
    }
    void make(int screenClass, QSize size = QSize(1000, 680), bool shown = true)
    {
        // Set before the window exists, so that creation already sees the requested screen class.
        services.screenClass = screenClass;
        win = std::make_unique<CMediaResourceMainWin>();
        ASSERT_TRUE(win->CreateFeatureWindow(QRect(QPoint(0, 0), size), nullptr));
        // Follows creation, so an open request sent to the frame while the window is being created
        // is not forwarded.
        frame.win = win.get();
        services.current = win.get();
        if (shown)
            win->show();
    }
    // A request from a list, the way the panes post it (a list tab: listShown 1).
    qintptr request(std::uint32_t rin, std::uint32_t kind, const CReferenceList* list = nullptr,
                    int listShown = 0)
    {
        // The item is a local, and the display reference is built from its address; the message is
        // answered before this function returns.
        CReference item(rin, "item");
        item.SetMediaType(kind);
        item.SetDisc(1);
        auto state = std::make_unique<CMediaDisplayRef>(&item, list, listShown);
        return sendMessage<CMediaDisplayRef>(win.get(), QMM_SHOWMEDIALIST, kFeatureMedia,
                                             std::move(state));
    }
    qintptr openDirect(std::uint32_t rin, std::uint32_t kind)
    {
        // Bypasses the frame, so this call itself makes no disc query and adds nothing to
        // discAnswers.
        auto item = std::make_unique<CReference>(rin, "item");
        item->SetMediaType(kind);
        return sendMessage<CReference>(win.get(), QMM_OPENREFERENCE, kFeatureMedia,
                                       std::move(item));
    }
    int checkedTopic() const
    {
        // Button i is taken to belong to topic i. The result is the command of the first checked
        // button, or 0 when none is checked.
        const auto& topics = instructionTopics();
        for (std::size_t i = 0; i < topics.size(); ++i)
            if (win->InstructionWin()->TopicButton(int(i))->GetCheckState())
                return topics[i].command;
        return 0;
    }
    bool visible(CMediaResourceMainWin::Button b) const
    {
        // Asks relative to the window, so the answer also holds while the window itself is hidden.
        return win->ButtonAt(b)->isVisibleTo(win.get());
    }
    bool enabled(CMediaResourceMainWin::Button b) const { return win->ButtonAt(b)->isEnabled(); }

    // Members are destroyed in reverse order, so the stubs declared here outlive the frame and the
    // window below them.
    Kinds kinds;
    MoviesFolder folders;
    FakeMoviePlayer::Control control;
    qmtest::MediaStoresFixture stores;
    Frame frame;
    Services services;
    std::unique_ptr<CMediaResourceMainWin> win;
};

using B = CMediaResourceMainWin;

} // namespace mediawintest
