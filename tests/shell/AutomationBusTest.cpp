// The automation object and the start-menu messages as another program reaches them: over a
// session bus of the test's own (ctest runs this under dbus-run-session), through a second
// connection, so every call crosses the bus.

#include "shell/automation/AutomationBus.h"

#include "data/reference/HitList.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceServices.h"
#include "data/reference/RomLink.h"
#include "data/rin/Rin.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "shell/automation/CQuillmarkApplication.h"
#include "shell/startmenu/CMainMenuWnd.h"
#include "shell/startmenu/MainMenuLayout.h"
#include "shell/startmenu/StartMenuHost.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace qm;

namespace {

/// What one window was sent or posted: the message, its arguments, the reference it carried.
struct Received {
    int id = 0;
    qintptr wParam = 0;
    qintptr lParam = 0;
    // Stays 0 when the message carries no reference, so a test can tell a bare message from one
    // that opens something.
    std::uint32_t rin = 0;
    std::uint32_t kind = 0;
    // Paragraph of the first hit in the reference's hit list; -1 when there is no reference, no
    // list or an empty list.
    int hitParagraph = -1;
};

// Stands in for a real window: it acts on no MessageEvent but notes each one in arrival order, so
// tests can check both the content and the sequence. Other events go on to QWidget.
class RecordingWindow : public QWidget {
public:
    std::vector<Received> received;

protected:
    bool event(QEvent* e) override
    {
        // The type check has to come before the cast below, which is unchecked and valid only for
        // a MessageEvent.
        if (e->type() != MessageEvent::eventType())
            return QWidget::event(e);
        auto& m = static_cast<MessageEvent&>(*e);
        Received r{m.id(), m.wParam(), m.lParam()};
        // The numbers are copied out of the reference here, so the record doesn't depend on the
        // reference living beyond this block.
        if (auto ref = m.take<CReference>()) {
            r.rin = ref->GetRin();
            r.kind = ref->GetMediaType();
            // Only the first hit is read, and only from a list that has one. For "101#h3" this
            // gives 3.
            if (ref->GetHitList() && ref->GetHitList()->GetCount() > 0)
                r.hitParagraph = static_cast<int>(ref->GetHitList()->GetAt(0)->GetParagraph());
        }
        received.push_back(r);
        return true;
    }
};

// The program side that the automation object drives, reduced to switches and logs. The `has...`
// flags take away one part at a time, and the lists record what was asked for, so a test sets a
// flag, makes a call over the bus and then reads the logs.
class FakeTarget : public AutomationTarget {
public:
    RecordingWindow frame;
    RecordingWindow article;
    bool hasFrame = true;
    bool hasSearchTab = true;
    bool hasArticleWindow = true;
    std::uint32_t articleNumber = 0;
    QStringList searches;
    std::vector<std::pair<std::uint32_t, std::string>> factoryCalls;
    QStringList stopMessages;

    QWidget* MainWindow() override { return hasFrame ? &frame : nullptr; }
    bool TopicSearch(const QString& text) override
    {
        // A text is logged only when there is a tab to receive it; the return value tells the
        // caller which case it was.
        if (hasSearchTab)
            searches.append(text);
        return hasSearchTab;
    }
    std::uint32_t CurrentArticleNumber() override { return articleNumber; }
    QObject* ArticleWindow() override { return hasArticleWindow ? &article : nullptr; }
    std::unique_ptr<CReference> CreateReference(std::uint32_t rin,
                                                const std::string& title) override
    {
        // Logged so that a test can prove which inputs needed a reference made here and which did
        // not.
        factoryCalls.emplace_back(rin, title);
        auto ref = std::make_unique<CReference>(rin, title);
        ref->SetMediaType(MEDIA_ARTICLE);
        return ref;
    }
    std::unique_ptr<CReference> ArticleForMedia(const CReference& media) override
    {
        if (media.GetRin() == 6000404)
            return nullptr; // a picture document that cannot be loaded
        // Every other media item belongs to article 101, whatever its number; the test for in-text
        // media relies on this.
        return std::make_unique<CReference>(101, std::string());
    }
    void ShowStopMessage(const QString& text) override { stopMessages.append(text); }
    void ShowFrame() override { ++framesShown; }
    int framesShown = 0;
};

RomLinkRecord record(std::uint32_t rin, char kind)
{
    RomLinkRecord r;
    r.rin = rin;
    r.kind = kind;
    return r;
}

/// Waits, running the event loop, until the pending call has its answer.
QDBusMessage finish(const QDBusPendingCall& call)
{
    // The published objects live in this same thread and answer from its event loop. A plain
    // blocking wait would keep them from ever handling the call, so a nested loop runs until the
    // answer is in.
    QDBusPendingCallWatcher watcher(call);
    if (!watcher.isFinished()) {
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return watcher.reply();
}

// Publishes both bus objects for each test and calls them through `client`. The order of the
// members matters: `application` is built on `target`, so `target` is declared first and destroyed
// after it.
class AutomationBusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "runs under dbus-run-session";
    }
    void SetUp() override
    {
        // The services get a pointer to this fixture's own table, so TearDown has to clear them
        // before the table is destroyed.
        setReferenceServices({&links, nullptr, {}});
        ASSERT_TRUE(bus.PublishMainMenu());
        ASSERT_TRUE(bus.PublishApplication(&application));
    }
    void TearDown() override { setReferenceServices({}); }

    /// Calls `method` of the automation object from the client's side.
    QDBusMessage call(const QString& method, const QVariantList& args = {})
    {
        return callOn(QString::fromLatin1(kApplicationPath),
                      QStringLiteral("org.quillmark.Application"), method, args);
    }
    /// A method call that crosses the bus; the answer comes while the event loop runs.
    QDBusMessage callOn(const QString& path, const QString& interface, const QString& method,
                        const QVariantList& args = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(
            QString::fromLatin1(kAutomationService), path, interface, method);
        message.setArguments(args);
        return finish(client.asyncCall(message));
    }

    // The numbers the program knows as articles, media or maps, each with its kind character. The
    // tests also use numbers left out on purpose: 6000123, 6000404 and 999 take other paths
    // through GotoArticle.
    RomLinkTable links{
        {record(101, '0'), record(2000123, '3'), record(1000777, '6'), record(3000555, '1')}};
    FakeTarget target;
    CQuillmarkApplication application{target};
    AutomationBus bus;
    // Qt keeps a named connection until it is disconnected, so later tests in the same process get
    // this same one back.
    QDBusConnection client =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client"));
};

} // namespace

TEST_F(AutomationBusTest, DoKeywordSearchHandsTheTextToTheSearchTab)
{
    EXPECT_EQ(call(QStringLiteral("DoKeywordSearch"), {QStringLiteral("volcano")}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(target.searches, QStringList{QStringLiteral("volcano")});

    target.hasSearchTab = false; // nothing happens, and no error
    EXPECT_EQ(call(QStringLiteral("DoKeywordSearch"), {QStringLiteral("lava")}).type(),
              QDBusMessage::ReplyMessage);
}

TEST_F(AutomationBusTest, GetCurrentArticleGivesSixDigitsOrNothing)
{
    // Short numbers are padded with zeros to six digits, 1234 becoming 001234; a seven-digit
    // number passes uncut; 0, meaning no current article, gives an empty string in a valid reply,
    // not an error.
    const std::pair<std::uint32_t, QString> cases[] = {
        {1234, QStringLiteral("001234")}, {7654321, QStringLiteral("7654321")}, {0, QString()}};
    for (const auto& [number, text] : cases) {
        target.articleNumber = number;
        const QDBusReply<QString> reply = call(QStringLiteral("GetCurrentArticle"));
        ASSERT_TRUE(reply.isValid()) << reply.error().message().toStdString();
        EXPECT_EQ(reply.value(), text);
    }
}

TEST_F(AutomationBusTest, GotoArticleOpensEachKindInItsWindow)
{
    struct Case {
        const char* text;
        int feature; ///< 0: nothing is opened
        std::uint32_t rin;
        int hitParagraph;
    };
    // The part after "#h" becomes the hit paragraph. An "sr" number, in either case, is added to
    // 18000000, so sr12 becomes 18000012. Refused are a negative number, one beyond 32 bits, a
    // plain word and "sr" with no digits.
    const Case cases[] = {
        {"101", kFeatureArticle, 101, -1},
        {"101#h3", kFeatureArticle, 101, 3},
        {"2000123", kFeatureMedia, 2000123, -1}, // a picture: no message
        {"1000777", kFeatureAtlas, 1000777, -1},
        {"3000555", kFeatureMedia, 3000555, -1},
        {"sr12", kFeatureArticle, 18000012, -1},
        {"SR12", kFeatureArticle, 18000012, -1},
        {"-5", 0, 0, -1},
        {"99999999999", 0, 0, -1},
        {"Mars", 0, 0, -1},
        {"sr", 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Only the frame's log and counter start afresh for each case. The factory calls and stop
        // messages build up and are checked once, after the loop.
        target.frame.received.clear();
        target.framesShown = 0;
        const QDBusReply<QString> reply =
            call(QStringLiteral("GotoArticle"), {QString::fromLatin1(c.text)});
        ASSERT_TRUE(reply.isValid()) << reply.error().message().toStdString();
        // Delivers whatever was posted to the frame before the log is read; otherwise an empty log
        // might only mean that a message was still queued.
        QCoreApplication::sendPostedEvents();
        // What opens shows in the frame, with no start menu left over it.
        EXPECT_EQ(target.framesShown, c.feature == 0 ? 0 : 1);
        if (c.feature == 0) {
            EXPECT_TRUE(target.frame.received.empty());
            EXPECT_EQ(reply.value(), QStringLiteral("No item is numbered \"%1\".").arg(c.text));
            continue;
        }
        // An empty answer is how the caller learns that the item was opened; a refusal comes back
        // as text.
        EXPECT_EQ(reply.value(), QString());
        ASSERT_EQ(target.frame.received.size(), 1u);
        const Received& r = target.frame.received.front();
        EXPECT_EQ(r.id, QMM_OPENREFERENCE);
        EXPECT_EQ(r.wParam, c.feature);
        EXPECT_EQ(r.rin, c.rin);
        EXPECT_EQ(r.hitParagraph, c.hitParagraph);
    }
    // One call for each spelling of sr12 and nothing else: the numbers in the link table never
    // reach the factory, and neither does a bare "sr".
    const std::vector<std::pair<std::uint32_t, std::string>> factory{{18000012, "Special Report"},
                                                                     {18000012, "Special Report"}};
    EXPECT_EQ(target.factoryCalls, factory);
    EXPECT_TRUE(target.stopMessages.isEmpty());
}

TEST_F(AutomationBusTest, GotoArticleOnAnInTextMediaItemOpensItsArticleThere)
{
    // This number is not in the link table. The target names article 101 as its holder, so the
    // frame opens that article, and the article window is then told to go to the item and play it,
    // in that order.
    call(QStringLiteral("GotoArticle"), {QStringLiteral("6000123")});
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(target.frame.received.size(), 1u);
    EXPECT_EQ(target.frame.received[0].wParam, kFeatureArticle);
    EXPECT_EQ(target.frame.received[0].rin, 101u);
    ASSERT_EQ(target.article.received.size(), 2u);
    EXPECT_EQ(target.article.received[0].id, QMM_ARTICLEGOTO);
    EXPECT_EQ(target.article.received[0].wParam, 4);
    EXPECT_EQ(target.article.received[0].lParam, 6000123);
    EXPECT_EQ(target.article.received[1].id, QMM_PLAYCLIP);
    EXPECT_EQ(target.article.received[1].lParam, 6000123);

    // A media item whose picture document cannot be loaded opens nothing and says so.
    target.frame.received.clear();
    const QDBusReply<QString> reply = call(QStringLiteral("GotoArticle"), {QStringLiteral("6000404")});
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(target.frame.received.empty());
    EXPECT_EQ(reply.value(), "No article holds the media item 6000404.");
}

TEST_F(AutomationBusTest, GotoArticleRefusesAnUnknownKindAndNeedsAFrame)
{
    // Unlike "Mars" or "-5", which raise no stop message, this well-formed number of no known kind
    // is reported through the target's stop message.
    call(QStringLiteral("GotoArticle"), {QStringLiteral("999")});
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(target.frame.received.empty());
    EXPECT_EQ(target.stopMessages, QStringList{QStringLiteral("Bad Media Type qm:999")});

    // Article 101 opens when there is a frame. The window object still exists here, so its empty
    // log shows that nothing was sent to it.
    target.hasFrame = false;
    call(QStringLiteral("GotoArticle"), {QStringLiteral("101")});
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(target.frame.received.empty());
}

namespace {

// The least a start menu needs to run: plain pictures, default settings, no disc, no frame and a
// clock that stands still.
class BareHost : public StartMenuHost {
public:
    int ScreenClass() override { return 1; }
    QImage Bitmap(int id) override
    {
        // The background gets full-screen size and every other picture a small one, so the two
        // kinds differ in size as well as in id.
        QImage image(id == mainmenu::kBackgroundBitmap ? QSize(800, 600) : QSize(40, 20),
                     QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        return image;
    }
    std::optional<QString> FirstDiscDataFolder() override { return std::nullopt; }
    QString ProfileString(QStringView, QStringView, const QString& def) override { return def; }
    QWidget* Frame() override { return nullptr; }
    bool IsDialerOffline() override { return false; }
    void LaunchSuiteMenu() override {}
    void ShowMessage(const QString&, bool) override {}
    qint64 Now() override { return 0; }
};

} // namespace

TEST_F(AutomationBusTest, AStartMenuMessageFromAnotherProgramChoosesAButton)
{
    BareHost host;
    // The host is a local object, so it is registered before the menu is shown and taken out again
    // before the test returns.
    setStartMenuHost(&host);
    setMainMenuFadeInterval(0);
    ShowMainMenu(5, 15, 0);
    EndMainMenuSplash(false);
    ASSERT_TRUE(IsMainMenuUp());

    const auto menu = [this](const QString& method, const QVariantList& args = {}) {
        return callOn(QString::fromLatin1(kMainMenuPath), QStringLiteral("org.quillmark.MainMenu"),
                      method, args);
    };
    // Each signal from the bus deletes its marker.
    QPointer<QObject> extant = new QObject;
    QPointer<QObject> extinct = new QObject;
    for (auto [name, marker] : {std::pair{QStringLiteral("ButtonsExtant"), extant.data()},
                                std::pair{QStringLiteral("ButtonsExtinct"), extinct.data()}}) {
        // The subscriptions must be in place before the wait begins, because a signal sent earlier
        // would not be delivered later.
        ASSERT_TRUE(client.connect(
            QString::fromLatin1(kAutomationService), QString::fromLatin1(kMainMenuPath),
            QStringLiteral("org.quillmark.MainMenu"), name, marker, SLOT(deleteLater())));
    }

    QDBusReply<int> unknown;
    QDBusReply<bool> waiting;
    QDBusReply<int> chosen;
    // Runs only once WaitForMainMenuChoice below is turning the event loop, so the calls arrive
    // while the menu is really waiting. The locals captured by reference outlive it because that
    // wait blocks this function.
    QTimer::singleShot(0, [&] {
        waiting = menu(QStringLiteral("IsWaiting"));
        // An unknown name is answered with 0 and leaves the menu waiting, which is why the next
        // message can still make the choice and be answered with 1.
        unknown = menu(QStringLiteral("SendMessage"), {QStringLiteral("QM:MainMenu:Nothing")});
        chosen = menu(QStringLiteral("SendMessage"), {QStringLiteral("QM:MainMenu:SearchTopics")});
    });
    int extra = -1;
    EXPECT_EQ(WaitForMainMenuChoice(extra), kFeatureSearchTab);
    ASSERT_TRUE(waiting.isValid());
    EXPECT_TRUE(waiting.value());
    EXPECT_EQ(unknown.value(), 0);
    EXPECT_EQ(chosen.value(), 1);
    EXPECT_FALSE(menu(QStringLiteral("IsWaiting")).arguments().value(0).toBool());
    // The start and the end of the wait reach the other program as signals.
    for (const QPointer<QObject>& marker : {extant, extinct}) {
        // This signal has already arrived during an earlier loop, and its marker is gone.
        if (!marker)
            continue;
        QEventLoop loop;
        QObject::connect(marker, &QObject::destroyed, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit); // a safety net, not a pace
        loop.exec();
    }
    // If a signal never came, the timer ended the loop with the marker still alive, so the test
    // fails here rather than hanging.
    EXPECT_TRUE(extant.isNull());
    EXPECT_TRUE(extinct.isNull());

    ShowMainMenu(0, 15, 1);
    // No event loop runs at this point, so objects waiting for deferred deletion are destroyed
    // explicitly, while the host is still registered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setStartMenuHost(nullptr);
}
