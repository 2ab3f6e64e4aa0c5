// The picture window over hand-made picture records: loading and placeholders, hot spots
// (pointer, status line, clicks, routing, sound clips, caption boxes), hits, scrolling, sizes,
// printing and copying.

#include "FakeMoviePlayer.h"
#include "PictureRecords.h"
#include "builder/GifWriter.h"
#include "data/reference/HitList.h"
#include "media/CMediaDisplayRef.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceServices.h"
#include "data/reference/RomLink.h"
#include "data/rin/Rin.h"
#include "media/CGrfDocument.h"
#include "media/ui/CDetailCaptionBox.h"
#include "media/ui/CGrfPictureWin.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "support/AppServicesStub.h"
#include "support/ArtKitHost.h"
#include "support/PdfPrinter.h"
#include "support/PrintDialogAnswer.h"
#include "ui/CDib.h"
#include "ui/ScrollCodes.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace qm;
using qmtest::HandHotSpot;
using qmtest::HandRecord;

namespace {

// Values for the last field of a HandHotSpot. The field before it is read by kind: a link puts the
// target's RIN there, a sound spot its clip number, and the caption spots here leave it 0.
constexpr std::uint16_t kLink = 0, kCaption = 1, kSound = 3;
// Tests find the picture in a grabbed or printed image by comparing pixels with this exact colour.
// Its qGray value is 85, dark enough to pass for ink, so the ink checks have to leave it out or
// look outside the picture.
const QRgb kPictureColour = qRgb(40, 80, 200);

// A window that records the private messages it receives.
class MessageLog : public QWidget {
public:
    struct Entry {
        int id;
        qintptr wParam;
        bool hasText;
        QString text;
        // Stays 0 when the message carries neither payload, or a display state without a current
        // reference.
        std::uint32_t rin; // of a reference or of a Browse Media state's reference
    };
    // Kept in order of arrival. The log outlives the windows under test, so a test that checks
    // several steps clears it in between.
    QVector<Entry> entries;

    // Returns copies and leaves the log as it is, so asking twice gives the same answer.
    QVector<Entry> withId(int id) const
    {
        QVector<Entry> out;
        for (const Entry& e : entries)
            if (e.id == id)
                out << e;
        return out;
    }

protected:
    // Records a private message and stops it here; other events go on to QWidget, so the widget
    // still shows and resizes normally. Posted messages arrive only once the event queue runs, see
    // deliver().
    bool event(QEvent* e) override
    {
        if (e->type() != MessageEvent::eventType())
            return QWidget::event(e);
        auto* m = static_cast<MessageEvent*>(e);
        // The text flag starts false, so a message without text can be told from one with an empty
        // text.
        Entry entry{m->id(), m->wParam(), false, {}, 0};
        if (const QString* text = m->peek<QString>()) {
            entry.hasText = true;
            entry.text = *text;
        }
        // A message is tried for each payload type in turn; a peek for a type it does not hold
        // gives null and leaves the entry's defaults.
        if (const CReference* ref = m->peek<CReference>())
            entry.rin = ref->GetRin();
        if (const CMediaDisplayRef* display = m->peek<CMediaDisplayRef>())
            entry.rin = display->GetCurrent() ? display->GetCurrent()->GetRin() : 0;
        entries << entry;
        return true;
    }
};

struct Services : qmtest::AppServicesStub {
    // Notes each request as "type/disc" before deciding the answer, so a refused request is logged
    // as well. A sound item on disc 1 leaves "6/1".
    bool LocateDataPath(QString& folder, int type, int disc, bool) override
    {
        located << QStringLiteral("%1/%2").arg(type).arg(disc);
        // An empty soundFolder plays the part of a folder that cannot be found; `folder` is then
        // left untouched.
        if (soundFolder.isEmpty())
            return false;
        folder = soundFolder;
        return true;
    }
    QString GetProgramDir() const override { return {}; }
    int GetScreenClass() const override { return 1; }
    int GetScreenWidth() const override { return 1024; }
    int GetScreenHeight() const override { return 768; }
    // The window that status line messages end up in. It is a different log from the window's
    // parent, so a test can tell which of the two a message was sent to.
    QWidget* GetBaseWindow() const override { return frame; }
    bool ShowMainWin(int) override { return false; }
    CQMMainWin* GetCurrentMainWin() const override { return nullptr; }
    // Not owned: SetUp points it at the fixture's own log.
    QWidget* frame = nullptr;
    // Need not exist on disk, because the fake movie player decides by its own list of names what
    // can be opened.
    QString soundFolder = QStringLiteral("/discs/Sound/");
    QStringList located;
};

// Art for the placeholders, and the messages the window kit shows.
class Kit : public qmtest::ArtKitHost {
public:
    // Collects the texts, so a test can check both that a message appeared and that none did.
    void showMessage(const QString& text) override { messages << text; }
    QStringList messages;
};

// Builds a one-colour GIF. The palette is made from that same colour, so the decoded pixels can be
// compared exactly. The returned array holds its own copy of the bytes and does not depend on the
// local encoder result.
QByteArray gifOf(int width, int height, QRgb colour = kPictureColour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    const auto gif = builder::encodeGif(image, builder::gifPalette({colour}));
    return QByteArray(reinterpret_cast<const char*>(gif.data()), qsizetype(gif.size()));
}

QString notice()
{
    // The view's length is passed along because a string_view need not end in a null character.
    const std::string_view text = CGrfDocument::GetNoticeText();
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// Writes the image for a person to look at when QM_SCREENSHOT_DIR is set. The result of the save
// is not checked, so no test depends on it.
void shoot(const QImage& image, const char* name)
{
    if (const QByteArray dir = qgetenv("QM_SCREENSHOT_DIR"); !dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + "/" + name);
}

// The RINs the hot spots link to, with the kinds the RIN link table gives them.
constexpr std::uint32_t kArticleRin = 101, kMapRin = 3'000'001, kPictureRin = 1'000'200;

class PictureWindow : public ::testing::Test {
protected:
    // Installs the process-wide services before any window exists. They point into this fixture,
    // which is why TearDown has to take them out again.
    void SetUp() override
    {
        services.frame = &frame;
        setAppServices(&services);
        // The third field decides the kind of target: '0' reads as an article, '3' as a picture
        // and '6' as a map, as the status line and click tests show.
        romLinks = std::make_unique<RomLinkTable>(std::vector<RomLinkRecord>{
            {kArticleRin, '0', '0'}, {kPictureRin, '0', '3'}, {kMapRin, '0', '6'}});
        ReferenceServices refs;
        // Only the pointer is handed over; the table stays owned by the fixture and must last
        // until TearDown clears the services.
        refs.romLinks = romLinks.get();
        setReferenceServices(refs);
        // The one clip the fake player can open. Sound spot 1031 resolves to this path through the
        // sound folder; any other number, such as 2002, fails to open.
        control.openable = {QStringLiteral("/discs/Sound/AU001031.mov")};
        setMoviePlayerFactory(
            [this] { return std::make_unique<qmtest::FakeMoviePlayer>(control); });
        host.resize(800, 600);
        // A child widget counts as visible only while its parents are shown, and the caption test
        // checks isVisible().
        host.show();
    }
    // The window goes first, while the services and the player factory it may use are still
    // installed. The globals are cleared next, so nothing keeps pointing into a fixture that is
    // about to be destroyed.
    void TearDown() override
    {
        win.reset();
        setMoviePlayerFactory({});
        setReferenceServices({});
        setAppServices(nullptr);
    }

    // A picture of `size` with the given hot spots and caption texts, stored under `rin`.
    HandRecord record(QSize size, std::vector<HandHotSpot> spots = {},
                      std::vector<std::string> texts = {}, std::uint32_t rin = 1'000'100)
    {
        HandRecord r;
        r.rin = rin;
        r.hotSpots = std::move(spots);
        r.texts = std::move(texts);
        // An empty size adds no picture component at all, which is how the tests make a record
        // whose picture is missing.
        if (!size.isEmpty())
            r.components[3] = stores.addComponent(1, gifOf(size.width(), size.height()));
        return r;
    }

    // Stores the record, opens its document with `hits` and shows it in a new window of
    // `windowSize` (without a border unless `border`).
    void show(const HandRecord& r, QSize windowSize, std::vector<CHitLocation> hits = {},
              bool border = false)
    {
        // The record has to be in the stores before Create below opens the document by its RIN.
        stores.add(1, r.rin, r.build());
        stores.install();
        CReference item;
        item.SetRin(r.rin);
        item.SetMediaType(MEDIA_PICTURE);
        item.SetDisc(1);
        // Without hits the item gets no list at all, rather than an empty one.
        if (!hits.empty()) {
            auto list = std::make_unique<CHitList>();
            for (const CHitLocation& hit : hits)
                list->Add(hit);
            item.SetHitList(std::move(list));
        }
        // The old window holds a plain pointer to the old document, so it is destroyed before
        // `doc` is replaced. This matters to the tests that call show() in a loop.
        win.reset();
        doc = std::make_unique<CGrfDocument>();
        // An ASSERT macro returns from the function it stands in, so show() has to return void.
        ASSERT_TRUE(doc->Create(item, false));
        win = std::make_unique<CGrfPictureWin>(CGrfPictureWin::kMediaBackground,
                                               CGrfPictureWin::kMediaAccent);
        // The fifth argument selects the atlas mode, here off; the sixth leaves the border out,
        // hence the negation.
        ASSERT_TRUE(
            win->Create(&host, windowSize.width(), windowSize.height(), doc.get(), false, !border));
        // Create sizes the window to the picture whatever size it was given, so the wanted size is
        // set again here. A 400 x 300 picture can thus end up in a 200 x 150 window that scrolls.
        win->resize(windowSize);
        win->show();
    }

    // The widget that shows the picture and takes the mouse. Its coordinates match the hot spots'
    // as long as the picture is not scrolled.
    QWidget* client() const { return win->ClientWidget(); }
    void move(QPoint at)
    {
        // Sent straight to the widget and handled before the call returns, so the real pointer
        // plays no part. The messages it causes may still be waiting in the queue.
        QMouseEvent e(QEvent::MouseMove, at, client()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(client(), &e);
    }
    void click(QPoint at)
    {
        // Sends the press without a release: links, captions and sounds all act on the press.
        QMouseEvent e(QEvent::MouseButtonPress, at, client()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(client(), &e);
    }
    // Runs what has been posted so far. Without it the logs lack the messages that a move or click
    // has just caused.
    static void deliver() { QCoreApplication::sendPostedEvents(); }
    QImage grabClient() const { return client()->grab().toImage(); }

    qmtest::MediaStoresFixture stores;
    Kit kit; // after the stores, whose own kit it replaces
    Services services;
    std::unique_ptr<RomLinkTable> romLinks;
    // Shared with each fake player the factory makes: it says what may be opened and lists the
    // players created.
    qmtest::FakeMoviePlayer::Control control;
    // `frame` is the base window and receives the status texts; `host` is the picture window's
    // parent and receives the requests to open something.
    MessageLog frame;
    MessageLog host;
    std::unique_ptr<CGrfDocument> doc;
    // Also a child of `host`. TearDown destroys it through this pointer before `host` goes, so Qt
    // does not delete it a second time.
    std::unique_ptr<CGrfPictureWin> win;
};

// ---- Loading --------------------------------------------------------------------------------

TEST_F(PictureWindow, CreatesTheWindowOfEachModeAndSizesItToThePicture)
{
    show(record({400, 300}), {200, 150});
    EXPECT_EQ(win->windowTitle(), "Media Resource Picture Window");
    EXPECT_FALSE(win->IsAtlas());

    // A second window on the document that `win` already shows; it is a local and therefore goes
    // before its parent.
    CGrfPictureWin atlas(CGrfPictureWin::kAtlasBackground, CGrfPictureWin::kAtlasAccent);
    ASSERT_TRUE(atlas.Create(&host, 640, 480, doc.get(), true, true));
    EXPECT_EQ(atlas.windowTitle(), "Big Map");
    EXPECT_FALSE(atlas.HasBorder());
    EXPECT_FALSE(atlas.isVisible());          // the owner shows it
    EXPECT_EQ(atlas.size(), QSize(400, 300)); // Create loads without keeping the size
    EXPECT_EQ(atlas.GetBkColor(), QColor(0xFF, 0xFF, 0xE7));
    EXPECT_EQ(atlas.GetAccentColor(), QColor(0xC3, 0xB0, 0x6C));

    // Another document keeping the size starts at the top left again.
    win->SetVScrollPos(50);
    // The true keeps the window at 200 x 150, where a plain load would take the picture's 400 x
    // 300. The scroll position of 50 is dropped all the same.
    win->LoadDocument(doc.get(), true);
    EXPECT_EQ(win->size(), QSize(200, 150));
    EXPECT_EQ(win->ScrollPosition(), QPoint(0, 0));
}

TEST_F(PictureWindow, SoundItemsShowTheirPlaceholderAndOtherRinsTheirPicture)
{
    struct Case {
        std::uint32_t rin;
        bool placeholder;
    };
    // The placeholder's art is loaded the same way here, so its size is compared without writing
    // the numbers down.
    const CDib sound(582);
    // The first and last RIN of the sound range and their neighbours: 6,000,000 to 6,999,999 count
    // as sound items, one less or one more as ordinary pictures.
    for (const Case c : {Case{5'999'999, false}, Case{6'000'000, true}, Case{6'999'999, true},
                         Case{7'000'000, false}}) {
        SCOPED_TRACE(c.rin);
        services.located.clear();
        // A hot spot is given as top, left, bottom, right, so {0, 0, 90, 120} covers the whole 120
        // x 90 picture.
        show(record({120, 90}, {{0, 0, 90, 120, kArticleRin, kLink}}, {}, c.rin), {300, 300});
        EXPECT_EQ(win->IsPlaceholder(), c.placeholder);
        ASSERT_NE(win->GetPicture(), nullptr);
        const QSize shown(win->GetPicture()->GetWidth(), win->GetPicture()->GetHeight());
        EXPECT_EQ(shown,
                  c.placeholder ? QSize(sound.GetWidth(), sound.GetHeight()) : QSize(120, 90));
        // A sound item asks for disc 1's sound folder and has no live hot spots.
        EXPECT_EQ(services.located, c.placeholder ? QStringList{"6/1"} : QStringList{});
        move({50, 50});
        // Hot spots are numbered from 1 here; 0 means none under the pointer.
        EXPECT_EQ(win->GetHotSpotUnderPointer(), c.placeholder ? 0 : 1);
        click({50, 50});
        deliver();
        EXPECT_EQ(host.withId(QMM_OPENREFERENCE).size(), c.placeholder ? 0 : 1);
        // The next case makes a new window but keeps the same `host`, so its messages must not be
        // counted again.
        host.entries.clear();
    }
    EXPECT_TRUE(kit.messages.isEmpty());
}

TEST_F(PictureWindow, SoundItemWithoutItsFolderKeepsThePlaceholder)
{
    // Makes LocateDataPath refuse. The record has no picture either, so the art is all there is to
    // show.
    services.soundFolder.clear();
    show(record({}, {}, {}, 6'000'001), {300, 300});
    EXPECT_TRUE(win->IsPlaceholder());
    ASSERT_NE(win->GetPicture(), nullptr);
    EXPECT_FALSE(win->GetPicture()->isEmpty());
}

TEST_F(PictureWindow, AMissingPictureSaysSoAndShowsItsPlaceholderWithLiveHotSpots)
{
    show(record({}, {{0, 0, 50, 50, kArticleRin, kLink}}), {300, 300});
    EXPECT_EQ(kit.messages, QStringList{"Missed picture for resource 1000100"});
    const CDib missing(234);
    ASSERT_NE(win->GetPicture(), nullptr);
    EXPECT_EQ(win->GetPicture()->GetWidth(), missing.GetWidth());
    // Although art stands in for the picture, this is false: it is true for sound items, whose hot
    // spots are dead, while here the spot must still answer.
    EXPECT_FALSE(win->IsPlaceholder());
    move({20, 20});
    EXPECT_EQ(win->GetHotSpotUnderPointer(), 1);
}

// ---- Hot spots ------------------------------------------------------------------------------

TEST_F(PictureWindow, StatusLineNamesLinksAndIsClearedOnceOnLeaving)
{
    show(record({400, 300},
                {{0, 0, 50, 50, kArticleRin, kLink},
                 {0, 100, 50, 150, kMapRin, kLink},
                 {0, 200, 50, 250, 0, kCaption}},
                {"a caption"}),
         {400, 300});
    // Delivers what is waiting, lists the status messages since the last call and empties the log.
    // A message without text is the request to clear the line and appears as "<clear>".
    auto statusTexts = [&] {
        deliver();
        QStringList texts;
        for (const auto& e : frame.withId(QMM_SETSTATUSTEXT))
            texts << (e.hasText ? e.text : QStringLiteral("<clear>"));
        frame.entries.clear();
        return texts;
    };
    // Two moves inside the same link send its text twice; the window does not hold back a repeated
    // text.
    move({20, 20});
    move({21, 20});
    EXPECT_EQ(statusTexts(), QStringList({"Link to article", "Link to article"}));
    EXPECT_NE(client()->cursor().shape(), Qt::ArrowCursor);
    // Three moves over bare picture clear the line once, since after the first there is no link
    // text left to remove.
    move({300, 200});
    move({301, 200});
    move({302, 200});
    EXPECT_EQ(statusTexts(), QStringList{"<clear>"});
    EXPECT_EQ(client()->cursor().shape(), Qt::ArrowCursor);
    move({120, 20});
    EXPECT_EQ(statusTexts(), QStringList{"Link to map"});
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(client(), &leave);
    // The second leave finds the line already cleared and must send nothing.
    QCoreApplication::sendEvent(client(), &leave);
    EXPECT_EQ(statusTexts(), QStringList{"<clear>"});
    // Any other hot spot clears the status line on every move.
    move({220, 20});
    move({221, 20});
    // Leaving the caption spot for bare picture adds no third clear, so two entries are expected
    // for three moves.
    move({300, 200});
    EXPECT_EQ(statusTexts(), QStringList({"<clear>", "<clear>"}));

    // Hidden under the pointer, as when a link is followed with the button still down or
    // another feature becomes current: no leave comes, and the link text goes all the same.
    move({120, 20});
    EXPECT_EQ(statusTexts(), QStringList{"Link to map"});
    win->hide();
    EXPECT_EQ(statusTexts(), QStringList{"<clear>"});
    // Shown and hidden again without a move in between, so no link text was set that the second
    // hide could clear.
    win->show();
    win->hide();
    EXPECT_EQ(statusTexts(), QStringList{}) << "cleared once";
}

TEST_F(PictureWindow, HotSpotTargetsOpenByTheirKind)
{
    // The record only provides a window. The targets are handed to OpenHotSpotTarget directly, so
    // its hot spots and the link table are not involved.
    show(record({100, 100}), {100, 100});
    struct Case {
        std::uint32_t kind;
        int message; // 0: nothing is posted
        int feature;
    };
    // A picture goes to the media list instead of being opened at once. A timeline and an unknown
    // kind post nothing. The feature is compared with the message's wParam.
    const Case cases[] = {
        {MEDIA_ARTICLE, QMM_OPENREFERENCE, kFeatureArticle},
        {MEDIA_TABLE, QMM_OPENREFERENCE, kFeatureArticle},
        {MEDIA_MAP, QMM_OPENREFERENCE, kFeatureAtlas},
        {MEDIA_ANIMATION, QMM_OPENREFERENCE, kFeatureMedia},
        {MEDIA_VIDEO, QMM_OPENREFERENCE, kFeatureMedia},
        {MEDIA_PICTUREANDSOUND, QMM_OPENREFERENCE, kFeatureMedia},
        {MEDIA_SIMULATION, QMM_OPENREFERENCE, kFeatureMedia},
        {MEDIA_QTVR, QMM_OPENREFERENCE, kFeatureMedia},
        {MEDIA_SOUND, QMM_OPENREFERENCE, kFeatureMedia},
        {MEDIA_PHOTOBUBBLES, QMM_OPENREFERENCE, kFeatureMedia},
        {MEDIA_PICTURE, QMM_SHOWMEDIALIST, kFeatureMedia},
        {kMediaTimeline, 0, 0},
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        host.entries.clear();
        auto target = std::make_unique<CReference>();
        // This RIN is not in the link table, so the media type set below is all that can decide
        // the route. Getting 4242 back shows that the message carries the target itself.
        target->SetRin(4242);
        target->SetMediaType(c.kind);
        win->OpenHotSpotTarget(std::move(target));
        deliver();
        if (c.message == 0) {
            EXPECT_TRUE(host.entries.isEmpty());
            continue;
        }
        ASSERT_EQ(host.entries.size(), 1);
        EXPECT_EQ(host.entries[0].id, c.message);
        EXPECT_EQ(host.entries[0].wParam, c.feature);
        EXPECT_EQ(host.entries[0].rin, 4242u);
    }
    // The requests go to the window's parent; the base window sees none of them.
    EXPECT_TRUE(frame.entries.isEmpty());
}

TEST_F(PictureWindow, ClicksOpenLinksAndCaptions)
{
    show(record({400, 300},
                {{0, 0, 50, 50, kArticleRin, kLink},
                 {0, 100, 50, 150, kPictureRin, kLink},
                 {100, 0, 150, 50, 0, kCaption}},
                {"The northern polar cap of ice."}),
         {400, 300});
    // Counts the signal for the three clicks below: two hit a link and one hits nothing, so two
    // are expected.
    QSignalSpy activated(win.get(), &CGrfPictureWin::hotSpotActivated);
    click({20, 20});
    click({120, 20});
    click({300, 250}); // nothing there
    deliver();
    // An ASSERT, because the indexed checks below need both entries. They come in the order of the
    // clicks.
    ASSERT_EQ(host.entries.size(), 2);
    EXPECT_EQ(host.entries[0].id, QMM_OPENREFERENCE);
    EXPECT_EQ(host.entries[0].rin, kArticleRin);
    EXPECT_EQ(host.entries[1].id, QMM_SHOWMEDIALIST);
    EXPECT_EQ(host.entries[1].rin, kPictureRin);
    EXPECT_EQ(activated.size(), 2);

    click({20, 120});
    ASSERT_NE(win->GetCaptionBox(), nullptr);
    // The box hangs from the spot's left and bottom edges: the spot runs from 0 to 50 across and
    // 100 to 150 down, which gives (0, 150).
    EXPECT_EQ(win->GetCaptionBox()->pos(), QPoint(0, 150));
    EXPECT_NE(win->GetCaptionBox()->GetMarkup().find("polar cap"), std::string::npos);
    click({300, 250}); // any click closes the box
    EXPECT_EQ(win->GetCaptionBox(), nullptr);
}

TEST_F(PictureWindow, SoundSpotsPlayAndAClickDuringAClipOnlyStopsIt)
{
    show(record({400, 300}, {{0, 0, 50, 50, 1031, kSound}, {0, 100, 50, 150, kArticleRin, kLink}}),
         {400, 300});
    click({20, 20});
    ASSERT_TRUE(win->IsSoundPlaying());
    ASSERT_EQ(control.players.size(), 1);
    EXPECT_EQ(control.players[0]->isPlaying(), true);
    // No move was sent, so the click that started the clip must have changed the cursor by itself.
    EXPECT_NE(client()->cursor().shape(), Qt::ArrowCursor);

    // Over a link while the clip plays: no status text, and the click stops the clip only.
    move({120, 20});
    click({120, 20});
    deliver();
    EXPECT_FALSE(win->IsSoundPlaying());
    EXPECT_TRUE(host.withId(QMM_OPENREFERENCE).isEmpty());
    EXPECT_TRUE(frame.withId(QMM_SETSTATUSTEXT).isEmpty());

    // A clip that ends by itself ends the playing state.
    click({20, 20});
    ASSERT_TRUE(win->IsSoundPlaying());
    // Ends the newest player without any click. Whatever gets posted for it is delivered before
    // the state is checked.
    control.players.last()->finish();
    deliver();
    EXPECT_FALSE(win->IsSoundPlaying());
    EXPECT_TRUE(kit.messages.isEmpty());
}

TEST_F(PictureWindow, SoundsSwitchedOffOrAMissingClipPlayNothing)
{
    show(record({400, 300}, {{0, 0, 50, 50, 1031, kSound}, {0, 100, 50, 150, 2002, kSound}}),
         {400, 300});
    click({120, 20}); // clip 2002 cannot be opened
    EXPECT_FALSE(win->IsSoundPlaying());
    // Written after the window was created and still obeyed by the next click, so the setting has
    // to be read when a sound is played.
    services.WriteProfileValue(settings::kSectionProduct, settings::kKeyDisableSound,
                               QStringLiteral("Y"));
    click({20, 20});
    EXPECT_FALSE(win->IsSoundPlaying());
    // Exactly one text: the clip that could not be opened before it failed without a message.
    EXPECT_EQ(kit.messages, QStringList{"Sounds have been disabled."});
    // Comes after the messages were compared, so anything this call shows does not count there.
    EXPECT_FALSE(win->PlaySound(1031));
}

TEST_F(PictureWindow, CaptionBoxHangsBelowItsSpotAndStaysInsideTheClientArea)
{
    // Caption spots (left, top, right, bottom) in a 400 x 300 client area.
    struct Case {
        const char* name;
        // QRect's two-point form takes both corners as inside, so right() and bottom() give back
        // exactly the numbers written in the cases.
        QRect spot; // left, top, right, bottom as a QRect(QPoint, QPoint)
        // The expected place from the box size (w, h).
        std::function<QPoint(int w, int h)> place;
    };
    // By default the box goes to the spot's left and bottom. In the second case 290 plus its
    // height passes 300, so it moves up to end at 300 and left to 300 - w. In the third, 50 - w
    // falls below 0, and adding w + 90 puts it at 140. In the last only the width is too much, so
    // it ends at 400.
    const Case cases[] = {
        {"fits below", QRect(QPoint(10, 10), QPoint(50, 40)),
         [](int, int) { return QPoint(10, 40); }},
        {"past the bottom: up and left by its width", QRect(QPoint(300, 250), QPoint(330, 290)),
         [](int w, int h) { return QPoint(300 - w, 300 - h); }},
        {"then past the left: right by its width plus 90", QRect(QPoint(50, 250), QPoint(80, 290)),
         [](int w, int h) { return QPoint(50 - w + w + 90, 300 - h); }},
        {"past the right edge", QRect(QPoint(300, 40), QPoint(330, 100)),
         [](int w, int) { return QPoint(400 - w, 100); }},
    };
    // Each case stores its record under a new RIN, from 1,000,301 up, so no case can be answered
    // with an earlier record.
    std::uint32_t rin = 1'000'300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect s = c.spot;
        // The spot's edges are reordered here, because a HandHotSpot wants top, left, bottom,
        // right.
        show(record({400, 300}, {{s.top(), s.left(), s.bottom(), s.right(), 0, kCaption}},
                    {"A faint ring of dust circles Jupiter."}, ++rin),
             {400, 300});
        // Caption spots are numbered from 223, so this opens the first one and 224 would be the
        // second.
        ASSERT_TRUE(win->ShowCaption(223));
        const CDetailCaptionBox* box = win->GetCaptionBox();
        ASSERT_NE(box, nullptr);
        // As a child of the client widget the box has its position in client coordinates, the same
        // ones the expected places use.
        EXPECT_EQ(box->parentWidget(), client());
        EXPECT_EQ(box->pos(), c.place(box->width(), box->height()));
    }
    EXPECT_FALSE(win->ShowCaption(224)); // no second caption spot
}

TEST_F(PictureWindow, FirstHitOfATextEntryOpensItsCaptionInTheFinalLayout)
{
    // The owner sizes the window after the load (show() does as the atlas does): the caption
    // opens in the client area that layout leaves, whether the picture fits it or scrolls.
    for (const QSize size : {QSize(400, 300), QSize(300, 200), QSize(600, 500)}) {
        // 221 is no caption entry and is passed over. 224 stands before 223, so the second caption
        // opens: the order of the list decides, not the lower number. Its hit starts at 0 and is 6
        // long, exactly "second", the word marked red below.
        show(record({400, 300}, {{0, 0, 50, 50, 0, kCaption}, {100, 100, 150, 150, 0, kCaption}},
                    {"first", "second entry"}),
             size, {{221, 0, 2}, {224, 0, 6}, {223, 0, 5}});
        deliver();
        const CDetailCaptionBox* box = win->GetCaptionBox();
        ASSERT_NE(box, nullptr) << size.width();
        EXPECT_TRUE(box->isVisible()) << size.width();
        EXPECT_TRUE(win->ClientWidget()->rect().contains(box->geometry())) << size.width();
        // Windows that show the whole picture leave room for the default place, the spot's left
        // and bottom. In the 300 x 200 window the box may have to move, so there it only has to
        // lie inside.
        if (size.width() >= 400) {
            EXPECT_EQ(box->pos(), QPoint(100, 150)) << size.width();
        }
        EXPECT_NE(box->GetMarkup().find("<RED>second"), std::string::npos);
    }
}

TEST_F(PictureWindow, HotSpotHitsAreFramedInRed)
{
    // Six spots in a row, 20 x 30 pixels each; the hit names spots 2 to 4 (from 0).
    std::vector<HandHotSpot> spots;
    // Spot i runs from 10 + 30i to 30 + 30i across and from 10 to 40 down. Kind 7 is neither link,
    // caption nor sound.
    for (int i = 0; i < 6; ++i)
        spots.push_back({10, 10 + 30 * i, 40, 30 + 30 * i, 0, 7});
    // The first hit starts at spot 2 and covers 3 spots. The second starts at 0, yet spots 0 and 1
    // must stay without a frame, so entry 221 frames nothing.
    show(record({200, 60}, spots), {200, 60}, {{220, 2, 3}, {221, 0, 5}});
    const QImage shot = grabClient();
    shoot(shot, "picture-window-hits.png");
    const QRgb red = qRgb(255, 0, 0);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const bool framed = i >= 2 && i <= 4;
        const int left = 10 + 30 * i, right = 30 + 30 * i;
        // The frame's first and last corner pixels. For spot 2 they are (70, 10) and (89, 39),
        // both still inside the spot.
        EXPECT_EQ(shot.pixel(left, 10) == red, framed);
        EXPECT_EQ(shot.pixel(right - 1, 39) == red, framed);
        EXPECT_EQ(shot.pixel(left + 5, 20), kPictureColour); // inside stays the picture's
        EXPECT_EQ(shot.pixel(right, 40), kPictureColour);    // right and bottom are outside
    }
    // The frames move with the picture.
    win->resize(100, 60);
    // The window shows at most 100 of the picture's 200 columns, so 70 is within range and is not
    // cut down. Spot 2 starts at 70 and must now begin in column 0.
    win->SetHScrollPos(70);
    EXPECT_EQ(grabClient().pixel(70 - 70, 10), red);
}

// ---- Scrolling and sizes --------------------------------------------------------------------

TEST_F(PictureWindow, ScrollCodesMoveWithinTheGreatestPosition)
{
    show(record({400, 300}), {200, 150});
    const int greatest = win->GetVScrollMax();
    // The horizontal bar takes part of the 150 pixels, so the greatest position is worked out from
    // the client area and not from the window.
    ASSERT_EQ(greatest, 300 - win->ClientWidget()->height());
    ASSERT_TRUE(win->VerticalScrollBar()->isVisibleTo(win.get()));
    ASSERT_TRUE(win->HorizontalScrollBar()->isVisibleTo(win.get()));
    struct Step {
        int code, thumb, position;
    };
    // Each step starts where the last one ended: a line is 10 and a page 100, giving 10, 110, 100
    // and 0. Steps past either end stay there, a thumb position of 999 is cut to the greatest, and
    // the end code moves nothing.
    const Step steps[] = {
        {kSbLineDown, 0, 10},
        {kSbPageDown, 0, 110},
        {kSbLineUp, 0, 100},
        {kSbPageUp, 0, 0},
        {kSbPageUp, 0, 0},
        {kSbBottom, 0, greatest},
        {kSbLineDown, 0, greatest},
        {kSbThumbTrack, 37, 37},
        {kSbEndScroll, 0, 37},
        {kSbThumbPosition, 999, greatest},
        {kSbTop, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.code);
        win->OnVScroll(s.code, s.thumb);
        EXPECT_EQ(win->ScrollPosition().y(), s.position);
        // The bar has to follow the position, also when the move did not come from the bar.
        EXPECT_EQ(win->VerticalScrollBar()->value(), s.position);
    }
    // Left on the horizontal bar goes to 0, like top on the vertical one.
    win->OnHScroll(kSbPageDown);
    EXPECT_EQ(win->ScrollPosition().x(), 100);
    win->OnHScroll(kSbTop);
    EXPECT_EQ(win->ScrollPosition().x(), 0);
    win->OnHScroll(kSbBottom);
    EXPECT_EQ(win->ScrollPosition().x(), win->GetHScrollMax());

    // The bar's own arrow moves by a line.
    win->VerticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The steps above left the vertical position at 0, so one line gives 10.
    EXPECT_EQ(win->ScrollPosition().y(), 10);
}

TEST_F(PictureWindow, TheWheelOverThePictureScrollsIt)
{
    show(record({400, 300}), {200, 150});
    // A notch scrolls the desktop's wheel lines, one line step (10 pixels) each.
    const int notch = 10 * QApplication::wheelScrollLines();
    struct Turn {
        QPoint angle;
        QPoint position;
    };
    // The turns add up. With a notch of 30 the vertical position goes 30, 90, 60; the tilt takes
    // the horizontal one to 30 and back; ten notches up would pass the top and stop at 0.
    const Turn turns[] = {
        {{0, -120}, {0, notch}},         // down
        {{0, -240}, {0, 3 * notch}},     // two notches at once
        {{0, 120}, {0, 2 * notch}},      // up
        {{-120, 0}, {notch, 2 * notch}}, // tilted: across
        {{120, 0}, {0, 2 * notch}},      // and back
        {{0, 1200}, {0, 0}},             // never past the top
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.angle.x() * 10000 + t.angle.y());
        // Sent to the picture as the pointer over it gets it.
        QWheelEvent wheel({50, 50}, {50, 50}, {}, t.angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(win->ClientWidget(), &wheel);
        EXPECT_EQ(win->ScrollPosition(), t.position);
    }
    // A picture that fits does not move.
    win->resize(450, 350);
    QWheelEvent wheel({50, 50}, {50, 50}, {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(win->ClientWidget(), &wheel);
    EXPECT_EQ(win->ScrollPosition(), QPoint(0, 0));
}

TEST_F(PictureWindow, ResizingKeepsPositionsWithinTheNewRange)
{
    show(record({400, 300}), {200, 150});
    win->OnVScroll(kSbBottom);
    win->OnHScroll(kSbBottom);
    // A larger window leaves less to scroll, so both positions now lie past the new greatest ones
    // and must be pulled back to them.
    win->resize(300, 250);
    EXPECT_EQ(win->ScrollPosition(), QPoint(win->GetHScrollMax(), win->GetVScrollMax()));
    EXPECT_EQ(win->ScrollPosition().y(), 300 - win->ClientWidget()->height());
    win->resize(450, 350); // the picture fits: no bars, no scrolling
    EXPECT_EQ(win->ScrollPosition(), QPoint(0, 0));
    EXPECT_FALSE(win->VerticalScrollBar()->isVisibleTo(win.get()));
    EXPECT_FALSE(win->HorizontalScrollBar()->isVisibleTo(win.get()));
    EXPECT_EQ(win->ClientWidget()->size(), QSize(450, 350));
}

TEST_F(PictureWindow, CalcWindowSizeAddsTheBarsThePictureNeeds)
{
    show(record({400, 300}), {400, 300}, {}, true); // a one-pixel border
    const int bar = win->GetVScrollWidth();
    // One number then serves for both bars in the cases below.
    ASSERT_EQ(bar, win->GetHScrollHeight());
    struct Case {
        QSize proposed, result;
    };
    // The picture needs 402 x 302 with its border. At 800 x 200 the height is short, so a vertical
    // bar is added to the width: 402 + bar. At 402 x 200 that sum no longer fits, a horizontal bar
    // follows, and the proposed size is kept. No result is larger than the proposal.
    const Case cases[] = {
        {{800, 600}, {402, 302}},       // fits: the picture and its border
        {{402, 302}, {402, 302}},       // exactly
        {{800, 200}, {402 + bar, 200}}, // too high: a vertical bar
        {{300, 600}, {300, 302 + bar}}, // too wide: a horizontal bar
        {{402, 200}, {402, 200}},       // the vertical bar makes it too wide too
        {{300, 302}, {300, 302}},       // the horizontal bar makes it too high too
        {{100, 100}, {100, 100}},       // both
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposed.width() * 10000 + c.proposed.height());
        EXPECT_EQ(win->CalcWindowSize(c.proposed.width(), c.proposed.height()), c.result);
    }
    win->resize(402, 302);
    EXPECT_FALSE(win->VerticalScrollBar()->isVisibleTo(win.get()));
    EXPECT_EQ(win->ClientWidget()->geometry(), QRect(1, 1, 400, 300));
    // The same size as the fifth case above: the vertical bar takes width the picture needs, so
    // both bars must appear.
    win->resize(402, 200);
    EXPECT_TRUE(win->VerticalScrollBar()->isVisibleTo(win.get()));
    EXPECT_TRUE(win->HorizontalScrollBar()->isVisibleTo(win.get()));
}

// ---- Printing and copying -------------------------------------------------------------------

TEST(PictureWindowPrint, FitRectScalesByAWholePercentage)
{
    struct Case {
        QSize picture;
        int width, heightLeft;
        QSize result;
    };
    // The smaller of the two ratios is cut to a whole percentage and applied to both sides. 399
    // for 400 is 99.75, cut to 99, giving 396 x 297; 1000 for 300 is 333, giving 999 x 666. No
    // room and an empty picture both end in 0 x 0.
    const Case cases[] = {
        {{400, 300}, 800, 600, {800, 600}},    // 200 %
        {{400, 300}, 800, 150, {200, 150}},    // the height decides: 50 %
        {{400, 300}, 399, 900, {396, 297}},    // 99 %, not 99.75 %
        {{300, 200}, 1000, 10000, {999, 666}}, // 333 %
        {{400, 300}, 800, -50, {0, 0}},        // no room left
        {{0, 0}, 800, 600, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CGrfPictureWin::FitRect(c.picture, c.width, c.heightLeft), c.result);
}

TEST_F(PictureWindow, PrintsOnePageAndACancelIsNotSuccess)
{
    HandRecord r = record({400, 300});
    r.title = "A gallery of the solar system";
    // Style bytes stand between the words and a carriage return separates the two lines, so the
    // printed caption is more than plain text.
    r.caption = "Four pictures of our \x81solar system\x80: the \x82Sun\x80 and Mars.\r"
                "Click Mars to read about it.";
    r.credit = "Drawings made for Quillmark.";
    show(r, {400, 300});

    {
        // Answers the print dialog with a cancel and notes the file names it proposed. The block
        // ends its life before a runner takes the dialog's place.
        qmtest::PrintDialogAnswer reader(false);
        EXPECT_FALSE(win->Print());
        ASSERT_EQ(reader.proposed.size(), 1);
        EXPECT_EQ(QFileInfo(reader.proposed[0]).fileName(), "A gallery of the solar system.pdf")
            << "printing to a file proposes the picture's title";
    }
    // From here the runner answers in place of the dialog; its false counts as a cancel too.
    win->SetPrintDialogRunner([](QPrinter&, QWidget*) { return false; });
    EXPECT_FALSE(win->Print());

    qmtest::PdfPrinter pdf;
    // Sends the output to a PDF file and accepts. It refers to `pdf` and so depends on that local
    // while the window prints.
    win->SetPrintDialogRunner([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf.path);
        return true;
    });
    EXPECT_TRUE(win->Print());
    EXPECT_EQ(qmtest::pdfPages(pdf.path), 1);
    if (const QByteArray dir = qgetenv("QM_SCREENSHOT_DIR"); !dir.isEmpty()) {
        // QFile::copy does not overwrite, so a page left by an earlier run is removed first.
        QFile::remove(QString::fromLocal8Bit(dir) + "/picture-window-print.pdf");
        QFile::copy(pdf.path, QString::fromLocal8Bit(dir) + "/picture-window-print.pdf");
    }

    // The page at 100 dots an inch: title, then 40 below it the picture centred as laid out,
    // then the caption and the notice below it.
    QImage page(850, 1100, QImage::Format_RGB32);
    // A new QImage has undefined contents, which the search for ink would take for print.
    page.fill(Qt::white);
    {
        // The block ends the painter before the image is saved and read.
        QPainter painter(&page);
        win->PrintLayout(painter, page.rect(), 100, 100);
    }
    shoot(page, "picture-window-print-page.png");
    int firstPictureRow = -1, lastPictureRow = -1, firstPictureColumn = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) == kPictureColour) {
                if (firstPictureRow < 0) {
                    // Rows are scanned from the top and each from the left, so the first match is
                    // the picture's top left pixel.
                    firstPictureRow = y;
                    firstPictureColumn = x;
                }
                lastPictureRow = y;
            }
    ASSERT_GT(firstPictureRow, 50 + 40); // below the title
    int printedWidth = 0;
    for (int x = 0; x < page.width(); ++x)
        printedWidth += page.pixel(x, firstPictureRow) == kPictureColour ? 1 : 0;
    EXPECT_EQ(printedWidth, 648); // 162 % of 400: the layout is 650 wide
    // (850 - 100 - 648) / 2 is 51, so the picture is centred within the page's first 750 columns.
    EXPECT_EQ(firstPictureColumn, (850 - 100 - printedWidth) / 2);
    // True if a row from `top` up to but not including `bottom` has a dark pixel that is not the
    // picture's. The picture's colour has a grey value of 85 and would otherwise count as ink.
    auto inkBetween = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128 && page.pixel(x, y) != kPictureColour)
                    return true;
        return false;
    };
    EXPECT_TRUE(inkBetween(50, firstPictureRow));                    // the title
    EXPECT_TRUE(inkBetween(lastPictureRow + 1, page.height() - 50)); // caption and notice
}

TEST_F(PictureWindow, CopiesThePictureWithItsCreditBand)
{
    HandRecord r = record({300, 120});
    // The literal is split because the e that follows is a hexadecimal digit and would become part
    // of the escape before it.
    r.credit = "Photo: \x82M\x80us\xe9"
               "e d'Orsay \xe9t\xe9";
    show(r, {300, 120});
    const QString line = CGrfPictureWin::CreditLine(doc.get());
    // The notice comes first, then three spaces and the credit with its style bytes gone; the byte
    // E9 reads as é.
    EXPECT_EQ(line, notice() + QStringLiteral("   Photo: Musée d'Orsay été"));

    ASSERT_TRUE(win->CopyToClipboard());
    const QImage copied = QGuiApplication::clipboard()->image();
    shoot(copied, "picture-window-copy.png");
    // The copy keeps the picture's width; the band is added below it. The size is asserted first
    // because the pixels are read by position afterwards.
    ASSERT_EQ(copied.width(), 300);
    ASSERT_GT(copied.height(), 120 + 4);
    EXPECT_EQ(copied.pixel(150, 60), kPictureColour);
    // Only the rows from 120 down, the band, are searched. The picture's own grey of 85 is under
    // the limit of 100 and would pass for ink. Both dark and pure white must occur, so the text
    // stands on white.
    bool ink = false, white = false;
    for (int y = 120; y < copied.height(); ++y)
        for (int x = 0; x < 300; ++x) {
            ink = ink || qGray(copied.pixel(x, y)) < 100;
            white = white || copied.pixel(x, y) == qRgb(255, 255, 255);
        }
    EXPECT_TRUE(ink);
    EXPECT_TRUE(white);
}

TEST_F(PictureWindow, ACreditOfStyleBytesOnlyLeavesTheNoticeAndThreeSpaces)
{
    HandRecord r = record({100, 50});
    // Nothing is left of this credit once its style bytes are removed, yet the three spaces still
    // follow the notice.
    r.credit = "\x80\x81\x82";
    show(r, {100, 50});
    EXPECT_EQ(CGrfPictureWin::CreditLine(doc.get()), notice() + "   ");
}

} // namespace
