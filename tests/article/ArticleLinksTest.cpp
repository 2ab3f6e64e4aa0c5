// Links, thumbnails, sound clips and time-frame items launched from the article text pane,
// and the outline pane: what each posts to the frame or the article window, on the
// offscreen platform with a fake movie player and picture records in temporary stores.

#include "../media/FakeMoviePlayer.h"
#include "../media/PictureRecords.h"
#include "TextPaneFixture.h"
#include "article/ui/CArticleOutlineWin.h"
#include "article/ui/CArticleTextWin.h"
#include "article/ui/OutlinePrinting.h"
#include "article/ui/SoundCaptionView.h"
#include "data/reference/HitList.h"
#include "data/reference/ReferenceList.h"
#include "data/rin/Rin.h"
#include "media/CMediaDisplayRef.h"
#include "media/MoviePlayer.h"
#include "media/ui/CQTAudioWin.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "support/AppServicesStub.h"
#include "support/ArtKitHost.h"
#include "support/PdfPrinter.h"
#include "ui/CQMListWindow.h"
#include "ui/TimelineViewerRequest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qm;
using namespace qm::builder;
using namespace articletest;

namespace {

/// One message as the frame or the article window received it, with its payload.
struct Received {
    // The three numbers are copied as they came. What they mean depends on the message, for
    // example a feature in w for an opened reference.
    int id = 0;
    qintptr w = 0;
    qintptr l = 0;
    // At most one of the payloads below is filled, by the type the message carried. A test asserts
    // the pointer before using it, since a message without that payload leaves it null.
    std::unique_ptr<CReference> reference;
    std::unique_ptr<CMediaDisplayRef> display;
    std::unique_ptr<TimelineViewerRequest> request;
    QString text;
};

// Stands in for the frame and for the article window. It records messages in order of arrival and
// acts on none of them, so a test sees exactly what the pane under test sent out.
class Recorder : public QWidget {
public:
    bool event(QEvent* e) override
    {
        // Ordinary widget events such as show and resize must still reach QWidget, or the recorder
        // could not serve as a real parent window.
        if (e->type() != MessageEvent::eventType())
            return QWidget::event(e);
        auto* m = static_cast<MessageEvent*>(e);
        Received r;
        r.id = m->id();
        r.w = m->wParam();
        r.l = m->lParam();
        // The type is tested with peek before take, and take moves the object out of the event,
        // which does not outlive delivery. Text is copied instead.
        if (m->peek<CReference>())
            r.reference = m->take<CReference>();
        else if (m->peek<CMediaDisplayRef>())
            r.display = m->take<CMediaDisplayRef>();
        else if (m->peek<TimelineViewerRequest>())
            r.request = m->take<TimelineViewerRequest>();
        else if (const QString* text = m->peek<QString>())
            r.text = *text;
        got.push_back(std::move(r));
        return true;
    }
    // Grows until a test clears it. A reference to an element goes stale when a later message
    // makes the vector grow, so drain before taking one.
    std::vector<Received> got;
};

class Services : public qmtest::AppServicesStub {
public:
    bool LocateDataPath(QString& folder, int type, int disc, bool) override
    {
        // The lookup is noted before the answer, so a test can also see a request that found no
        // folder.
        located.emplace_back(type, disc);
        folder = soundFolder;
        // An empty sound folder means the data path cannot be located, which is how a test plays
        // the case of a missing disc folder.
        return !soundFolder.isEmpty();
    }
    QString GetProgramDir() const override { return {}; }
    int GetScreenClass() const override { return 1; }
    int GetScreenWidth() const override { return 800; }
    int GetScreenHeight() const override { return 600; }
    QWidget* GetBaseWindow() const override { return frame; }
    bool ShowMainWin(int) override { return false; }
    CQMMainWin* GetCurrentMainWin() const override { return nullptr; }
    // Settings are written to the product section, where the code under test reads them, and take
    // effect at the next action and not on one already running.
    void set(QStringView key, const QString& value)
    {
        WriteProfileValue(settings::kSectionProduct, key, value);
    }

    // Not owned. The fixture points it at its own recorder before the services are installed.
    QWidget* frame = nullptr;
    QString soundFolder;
    std::vector<std::pair<int, int>> located;
};

// The clip's file name is built from the last six digits, so this number goes with AU012345.mov in
// the fixture. Change both together.
constexpr std::uint32_t kSoundRin = 6'012'345;
constexpr std::uint32_t kPictureRin = 1'000'100;

/// An article with a picture, a map, an article item and an in-text sound in its media list,
/// the sound's icon line, a table and two time-frame items with their icon lines.
ArticleDraft launcherArticle()
{
    ArticleDraft a;
    a.title = "Launcher";
    auto& s0 = a.sections.emplace_back();
    s0.title = "Intro";
    // Tests address icon lines, media and links by their index in these lists, so adding an entry
    // anywhere but at the end changes what they open.
    s0.paragraphs = {para("Links to Mars and to Time Frame sit in this first paragraph."),
                     ArticleParagraphDraft::iconLine(ArticleParagraphDraft::kMediaIcon, 3),
                     ArticleParagraphDraft::iconLine(ArticleParagraphDraft::kTableIcon, 0),
                     ArticleParagraphDraft::iconLine(ArticleParagraphDraft::kTimelineIcon, 0, 7),
                     ArticleParagraphDraft::iconLine(ArticleParagraphDraft::kTimelineIcon, 1, 8)};
    auto& s1 = a.sections.emplace_back();
    s1.title = "  More";
    s1.paragraphs = {para("More text.")};
    ArticleTableDraft table;
    table.title = "Facts";
    table.outlinePosition = 1;
    table.rows.push_back({});
    table.rows[0].cells.push_back({});
    table.rows[0].cells[0].pieces.push_back({"cell"});
    a.tables = {table};
    a.media = {{kPictureRin, 'P', 2, "A picture"},
               {3'000'001, 'M', 3, "A map"},
               {101, 'P', 5, "An article"},
               {kSoundRin, 'S', 6, "A sound"}};
    a.timelineTitles = {"First era", "Second era"};
    // Link 0 leads to a section of article 102 and covers the 4 characters at offset 9, "Mars".
    // Link 1 goes to the time frame. Links 2 and 3 have targets that open nothing.
    a.links = {{"qm://000102(3)", {{0, 9, 4}}},
               {"TF:1492", {{0, 22, 10}}},
               {"abc", {{0, 33, 3}}},
               {"qm://x12", {{0, 37, 4}}}};
    return a;
}

// Shared setup for the text pane and the outline pane: global services and a movie player factory
// point at members of the fixture, and a recorder plays the frame. The pane itself is made by
// show(), so a test can change settings or records first.
class ArticleLinks : public ::testing::Test {
protected:
    ArticleLinks()
    {
        services.frame = &frame;
        setAppServices(&services);
        // The factory captures the fixture and keeps being used after the constructor returns, so
        // the destructor has to take it away again.
        setMoviePlayerFactory([this] { return std::make_unique<qmtest::FakeMoviePlayer>(player); });
        services.soundFolder = sounds.path();
        clipPath = QDir(sounds.path()).filePath(QStringLiteral("AU012345.mov"));
        // Names the one clip path the fake player is able to open.
        player.openable.insert(clipPath);
    }
    ~ArticleLinks() override
    {
        // The pane goes first, while the services and the player factory it may use are still
        // installed. The globals are cleared after it, because they point at members that are
        // about to end.
        pane.reset();
        setMoviePlayerFactory({});
        setAppServices(nullptr);
    }
    void show(const ArticleDraft& a = launcherArticle())
    {
        // The pane is made without hits, so nothing but the test moves the text.
        pane = std::make_unique<Pane>(a, std::vector<CHitLocation>{}, QSize(520, 300));
        pane->win->SetFrame(&frame);
    }
    void drain() { QCoreApplication::sendPostedEvents(); }
    // Delivers posted messages before returning the list. Reading frame.got directly shows only
    // what has been delivered so far, which lets a test tell a sent message from a posted one.
    std::vector<Received>& framed()
    {
        drain();
        return frame.got;
    }

    qmtest::MediaStoresFixture stores; // the kit that records message boxes, the stores
    Services services;
    Recorder frame;
    qmtest::FakeMoviePlayer::Control player;
    QTemporaryDir sounds;
    QString clipPath;
    std::unique_ptr<Pane> pane;
};

} // namespace

TEST_F(ArticleLinks, AnItemLinkOpensItsSectionAndOnlyThenMakesThePaneBusy)
{
    show();
    CArticleTextWin& w = *pane->win;
    ASSERT_FALSE(w.IsBusy());
    // Two links with targets that cannot be read and an index past the list. All three must be
    // refused without a message.
    for (int inert : {2, 3, 99}) {
        EXPECT_FALSE(w.OpenLink(inert)) << inert;
        EXPECT_FALSE(w.IsBusy()) << "a link that opens nothing leaves the text live " << inert;
    }
    EXPECT_TRUE(framed().empty());

    EXPECT_TRUE(w.OpenLink(0));
    // The pane is busy from the moment the link is accepted, before the posted message has been
    // delivered.
    EXPECT_TRUE(w.IsBusy());
    ASSERT_EQ(framed().size(), 1u);
    const Received& open = frame.got[0];
    EXPECT_EQ(open.id, QMM_OPENREFERENCE);
    EXPECT_EQ(open.w, kFeatureArticle);
    ASSERT_TRUE(open.reference);
    // The leading zeros of "000102" are dropped, and the "(3)" after it becomes the one entry of
    // the hit list.
    EXPECT_EQ(open.reference->GetRin(), 102u);
    ASSERT_TRUE(open.reference->GetHitList());
    EXPECT_EQ(open.reference->GetHitList()->GetCount(), 1) << "the linked section";
}

TEST_F(ArticleLinks, ATimeFrameLinkGoesToTimeFrameWithItsWholeTarget)
{
    show();
    // The result tells whether the pane waits for an article, not whether anything was posted. A
    // time-frame link posts its message and still returns false, so the text stays live.
    EXPECT_FALSE(pane->win->OpenLink(1));
    EXPECT_FALSE(pane->win->IsBusy());
    ASSERT_EQ(framed().size(), 1u);
    EXPECT_EQ(frame.got[0].id, QMM_TIMEFRAMEGOTO);
    EXPECT_EQ(frame.got[0].w, kFeatureTimeFrame);
    // The prefix is passed on with the target and not cut off.
    EXPECT_EQ(frame.got[0].text, QStringLiteral("TF:1492"));
}

TEST_F(ArticleLinks, ThumbnailsOpenByKind)
{
    show();
    CArticleTextWin& w = *pane->win;
    const auto ref = [](std::uint32_t rin, std::uint32_t kind) {
        auto r = std::make_unique<CReference>(rin, std::string("item"));
        r->SetMediaType(kind);
        // The odd link string has no effect on the kinds that open. It is there to be found in the
        // message box for the kind that does not.
        r->SetLinkString("qm://odd");
        return r;
    };
    // A picture: one media list of the article's media items (not its map or article), the
    // clicked one current.
    EXPECT_EQ(sendMessage<CReference>(&w, QMM_THUMBCLICKED, 0, ref(kPictureRin, MEDIA_PICTURE)), 1);
    ASSERT_EQ(framed().size(), 1u);
    EXPECT_EQ(frame.got[0].id, QMM_SHOWMEDIALIST);
    EXPECT_EQ(frame.got[0].w, kFeatureMedia);
    ASSERT_TRUE(frame.got[0].display);
    const CMediaDisplayRef& display = *frame.got[0].display;
    EXPECT_EQ(display.GetCurrent()->GetRin(), kPictureRin);
    // Of the article's four media entries only the picture and the sound qualify, in the order of
    // the article's list.
    ASSERT_EQ(display.GetMediaList()->GetCount(), 2);
    EXPECT_EQ(display.GetMediaList()->GetAt(0)->GetRin(), kPictureRin);
    EXPECT_EQ(display.GetMediaList()->GetAt(1)->GetRin(), kSoundRin);
    EXPECT_EQ(display.GetMediaList()->GetAt(1)->GetTitle(), "A sound");

    frame.got.clear();
    w.OnThumbClicked(ref(101, MEDIA_ARTICLE));
    w.OnThumbClicked(ref(3'000'001, MEDIA_MAP));
    w.OnThumbClicked(ref(1'000'001, MEDIA_TABLE));
    ASSERT_EQ(framed().size(), 3u);
    EXPECT_EQ(frame.got[0].w, kFeatureArticle);
    // A map goes to the atlas. A table opens through the article feature, just like an article.
    EXPECT_EQ(frame.got[1].w, kFeatureAtlas);
    EXPECT_EQ(frame.got[2].w, kFeatureArticle);
    for (const Received& r : frame.got)
        EXPECT_EQ(r.id, QMM_OPENREFERENCE);

    frame.got.clear();
    w.OnThumbClicked(ref(4'060'007, kMediaTimeline));
    // A kind with no window of its own reaches the frame with nothing. The reader gets one message
    // box naming the link.
    EXPECT_TRUE(framed().empty());
    EXPECT_EQ(stores.kitMessages, QStringList{QStringLiteral("Bad Media Type in Topic qm://odd")});
}

TEST_F(ArticleLinks, TimeFrameItemsGoToTheTimelineViewerOverTheArticleWindow)
{
    show();
    pane->parent.resize(1000, 700);
    // The argument is the index of the item and not its number: index 1 has item 8, which is
    // padded to six digits in the name.
    pane->win->OpenTimeFrameItem(1);
    pane->win->OpenTimeFrameItem(2);  // no icon line there
    pane->win->OpenTimeFrameItem(20); // past the table
    ASSERT_EQ(framed().size(), 1u);
    const Received& r = frame.got[0];
    EXPECT_EQ(r.id, QMM_LAUNCHTIMELINEVIEWER);
    EXPECT_EQ(r.w, 3);
    ASSERT_TRUE(r.request);
    EXPECT_EQ(r.request->name, QStringLiteral("TM000008"));
    // The viewer's area is worked out from the 1000 by 700 parent: 1000 - 80 = 920 and 700 - 40 =
    // 660.
    EXPECT_EQ(r.request->right, 920);
    EXPECT_EQ(r.request->bottom, 660);
    // The left edge is in screen coordinates, so the expected value is taken from where the
    // platform has put the parent.
    EXPECT_EQ(r.request->left, pane->parent.mapToGlobal(QPoint(0, 0)).x() + 40);
}

TEST_F(ArticleLinks, IconLinesPlayOpenTheTableOrHandOnTheItem)
{
    show();
    CArticleTextWin& w = *pane->win;
    std::map<int, int> lineOfKind;
    // Walking backwards lets earlier lines overwrite later ones, so the map ends up with the first
    // line of each kind. That is why the time-frame line opens item 7 and not item 8.
    for (int i = w.LineCount() - 1; i >= 0; --i)
        lineOfKind[w.Layout().lines()[static_cast<std::size_t>(i)].kind] = i;
    w.OpenIconLine(lineOfKind[kLineTableIcon]);
    w.OpenIconLine(lineOfKind[kLineTimeFrameIcon]);
    drain();
    // A table belongs to the article, so its message goes to the article window. The time-frame
    // item goes to the frame.
    ASSERT_EQ(pane->parent.messages.size(), 1u);
    EXPECT_EQ(pane->parent.messages[0].first, QMM_OPENTABLE);
    ASSERT_EQ(frame.got.size(), 1u);
    EXPECT_EQ(frame.got[0].request->name, QStringLiteral("TM000007"));

    w.OpenIconLine(lineOfKind[kLineMediaIcon]);
    // A sound is played by the pane itself, with no message in between, so there is nothing to
    // drain before this check.
    EXPECT_TRUE(w.IsSoundPlaying());
    ASSERT_EQ(player.players.size(), 1);
    EXPECT_EQ(player.players[0]->path(), clipPath);
}

TEST_F(ArticleLinks, SoundClipsPlayWithTheirCaptionUnlessSwitchedOff)
{
    qmtest::HandRecord record;
    record.rin = kSoundRin;
    // The caption text holds control bytes that come out as markup: the carriage return as a
    // paragraph end, and 82 and 80 in hexadecimal as the start and end of bold.
    record.caption = "Lion\rA \x82roar\x80.";
    stores.add(1, record.rin, record.build());
    stores.install();
    show();
    CArticleTextWin& w = *pane->win;

    w.PlaySoundClip(kSoundRin, -1);
    ASSERT_TRUE(w.IsSoundPlaying());
    // The pane asks for the sound folder on disc 1 and then builds the file name itself.
    EXPECT_EQ(services.located.back(), std::make_pair(int(DATADIR_SOUND), 1));
    ASSERT_TRUE(w.SoundClipWindow());
    EXPECT_EQ(player.players.back()->path(), clipPath);
    QWidget* caption = w.CaptionView()->widget();
    EXPECT_TRUE(caption->isVisible());
    // The document's caption text ends in the (empty) credit's line breaks.
    EXPECT_TRUE(static_cast<QLabel*>(caption)->text().startsWith(
        PlainCaptionView::toRichText(QStringLiteral("Lion</P>A <STRONG>roar</STRONG>.<P>"))));
    EXPECT_EQ(caption->x(), 32);
    // 42 is the left edge of 32 and a margin of 10 on the right. In a narrow pane the caption
    // keeps 300 pixels and may run past that margin.
    EXPECT_EQ(caption->width(), std::max(w.ClientWidth() - 42, 300));

    // The clip's end clears the flag; a stop hides the caption and ends the clip window.
    player.players.back()->finish();
    // The end of the clip is seen by the pane only after the queue has run. It clears the playing
    // flag but leaves the caption up for reading.
    drain();
    EXPECT_FALSE(w.IsSoundPlaying());
    EXPECT_TRUE(caption->isVisible());
    // The next click in the text takes the caption away.
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The click lands 5 pixels in from the lower right corner. Both the caption and the clip
        // window go with it, although the sound had ended before.
        const QPoint p(w.ClientWidth() - 5, w.ClientHeight() - 5);
        QMouseEvent e(type, QPointF(p), QPointF(w.mapToGlobal(p)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    }
    EXPECT_FALSE(caption->isVisible());
    EXPECT_FALSE(w.SoundClipWindow());

    // Switched off: the reader is told, nothing plays.
    services.set(settings::kKeyDisableSound, QStringLiteral("Y"));
    w.PlaySoundClip(kSoundRin, 2);
    EXPECT_FALSE(w.IsSoundPlaying());
    // The message appears exactly once for the refused clip. Sounds are looked at when a clip is
    // asked for, so no new pane is needed after the setting changes.
    EXPECT_EQ(stores.kitMessages.count(QStringLiteral("Sounds have been disabled.")), 1);
}

TEST_F(ArticleLinks, TheArticleWindowsCaptionIsAMiniArticleView)
{
    qmtest::HandRecord record;
    record.rin = kSoundRin;
    record.caption = "Lion\rA \x82roar\x80.";
    stores.add(1, record.rin, record.build());
    stores.install();
    show();
    CArticleTextWin& w = *pane->win;
    // The maker is set before the clip is played, so the caption is built as this view. Without a
    // maker the pane uses a plain label, as the test before shows.
    w.SetCaptionViewMaker(
        [](QWidget* parent) { return std::make_unique<MiniArtCaptionView>(parent); });

    w.PlaySoundClip(kSoundRin, -1);
    auto* caption = dynamic_cast<MiniArtCaptionView*>(w.CaptionView()->widget());
    ASSERT_TRUE(caption);
    EXPECT_TRUE(caption->isVisible());
    EXPECT_EQ(caption->x(), 32);
    // Searching backwards from position 0 is a test for the beginning only, as the markup goes on
    // with the credit's line breaks.
    EXPECT_EQ(caption->GetMarkup().rfind("Lion</P>A <STRONG>roar</STRONG>.<P>", 0), 0u);
    // The caption must have been laid out into runs already, without waiting for a paint.
    EXPECT_FALSE(caption->Runs().empty());
}

TEST_F(ArticleLinks, TheOpeningClipStartsByItselfUnlessPaaIsN)
{
    // The first paint of an article whose first lines hold a media icon starts its clip.
    const auto opening = [] {
        ArticleDraft a = launcherArticle();
        // Without the first paragraph, the sound's icon line opens the article. The links are
        // cleared with it because they refer to characters of the removed text.
        a.sections[0].paragraphs.erase(a.sections[0].paragraphs.begin());
        a.links.clear();
        return a;
    };
    services.set(settings::kKeyPlayAudio, QStringLiteral("N"));
    show(opening());
    // The callback only passes the request on. The pane decides whether to call it, from the
    // setting and from what its first lines hold.
    pane->win->SetAutoPlay(
        [this](std::uint32_t rin, int line) { pane->win->PlaySoundClip(rin, line); });
    // show() may have painted already, before the callback was set. The reset makes the refresh
    // that follows count as the article's first paint again.
    pane->win->ResetArticle();
    pane->win->Refresh();
    EXPECT_FALSE(pane->win->IsSoundPlaying());
    // A click on the icon plays it all the same.
    pane->win->PlaySoundClip(kSoundRin, -1);
    EXPECT_TRUE(pane->win->IsSoundPlaying());

    // Sounds switched off: the automatic start says nothing.
    pane->win->StopSound();
    stores.kitMessages.clear(); // the clip's caption record is not in the stores
    // The setting is accepted in lower case too. Autoplay is on this time, so it is the sound
    // switch alone that keeps the clip silent.
    services.set(settings::kKeyPlayAudio, QStringLiteral("y"));
    services.set(settings::kKeyDisableSound, QStringLiteral("y"));
    pane->win->ResetArticle();
    pane->win->Refresh();
    EXPECT_FALSE(pane->win->IsSoundPlaying());
    EXPECT_TRUE(stores.kitMessages.isEmpty()) << stores.kitMessages.join(u'|').toStdString();
}

TEST_F(ArticleLinks, AMissingSoundFolderIsAPlainReturn)
{
    // An empty folder makes the path lookup fail. Both the clip window and the message list must
    // stay empty after that, since a missing folder is not reported to the reader.
    services.soundFolder.clear();
    show();
    pane->win->PlaySoundClip(kSoundRin, 1);
    EXPECT_FALSE(pane->win->IsSoundPlaying());
    EXPECT_FALSE(pane->win->SoundClipWindow());
    EXPECT_TRUE(stores.kitMessages.isEmpty());
}

// ---- The outline pane ------------------------------------------------------------------------

namespace {

// Builds an entry for printing without a document. A print icon of 0 means that none is drawn.
OutlineItem entry(std::string text, int level, int printIcon = 0)
{
    OutlineItem item;
    item.text = std::move(text);
    item.level = level;
    item.printIcon = printIcon;
    return item;
}

} // namespace

// Puts the outline pane in a recorder that plays the article window, over the same article and
// services. The text pane is not created here, so messages to the article window and to the frame
// can be told apart by recorder.
class ArticleOutlinePane : public ArticleLinks {
protected:
    ArticleOutlinePane()
    {
        attachWithHits(doc, launcherArticle(), {});
        main.resize(300, 400);
        // Created with a plain new because its parent window deletes it. Do not delete it in a
        // test.
        outline = new CArticleOutlineWin;
        outline->Create(QStringLiteral("ARTICLE OUTLINE"), QRect(0, 0, 260, 380), &main, 20001);
        outline->show();
        main.show();
        outline->Build(&doc);
    }
    /// The slot of the first entry of `kind`.
    int slotOf(OutlineKind kind, int index = 0) const
    {
        // Looks entries up by the value that packs kind and index together, the same value the
        // tree holds as its item parameter. Tests therefore need not know an entry's place in the
        // list.
        for (int s = 0; s < outline->GetItemCount(); ++s) {
            if (outline->Entries()[static_cast<std::size_t>(s)].value == outlineValue(kind, index))
                return s;
        }
        ADD_FAILURE() << "no entry " << kind << " " << index;
        // Slot 0 keeps the caller's indexing valid after the failure has been reported, so the
        // test goes on to its end.
        return 0;
    }
    void doubleClick(int slot)
    {
        // The notice is filled in by hand and emitted from the tree, so a test needs no mouse
        // position. The slot must be a valid one, as the entry is read without a check.
        NMTreeView notify;
        notify.code = NM_DBLCLK;
        notify.item = outline->ItemHandle(slot);
        notify.lParam = outline->Entries()[static_cast<std::size_t>(slot)].value;
        emit outline->Tree()->dblClicked(notify);
    }
    // Drains first, like framed(). Reading main.got without it shows only the messages that were
    // sent directly.
    std::vector<Received>& toMain()
    {
        drain();
        return main.got;
    }
    QString printTo(const QString& name)
    {
        const QString path = QDir(sounds.path()).filePath(name);
        // Takes the place of the print dialog and answers as if the reader had accepted it. The
        // path is captured by value because the runner is called after this function has returned.
        outline->SetPrintDialogRunner([path](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        });
        return path;
    }

    // Declared before the window below, so the document is destroyed after the outline built from
    // it.
    CArticleDoc doc;
    Recorder main;
    CArticleOutlineWin* outline = nullptr; // a child of `main`
};

TEST_F(ArticleOutlinePane, ListsTheArticleInReadingOrderWithBoldHeadings)
{
    CQMListWindow& tree = *outline->Tree();
    ASSERT_EQ(tree.GetCount(), outline->GetItemCount());
    // Intro, the table, the time-frame items at their place (after the media icon line the
    // first section starts with), the media, then "More".
    const std::vector<std::uint32_t> expected = {
        outlineValue(OUTLINE_HEADING, 0),   outlineValue(OUTLINE_TABLE, 0),
        outlineValue(OUTLINE_TIMEFRAME, 0), outlineValue(OUTLINE_TIMEFRAME, 1),
        outlineValue(OUTLINE_MEDIA, 0),     outlineValue(OUTLINE_MEDIA, 1),
        outlineValue(OUTLINE_HEADING, 1),   outlineValue(OUTLINE_MEDIA, 2),
        outlineValue(OUTLINE_MEDIA, 3)};
    ASSERT_EQ(outline->GetItemCount(), static_cast<int>(expected.size()));
    for (int s = 0; s < outline->GetItemCount(); ++s) {
        // The tree's own parameter is compared, not just the entry list, so the two are known to
        // agree slot by slot.
        EXPECT_EQ(tree.GetItemParam(outline->ItemHandle(s)), expected[static_cast<std::size_t>(s)])
            << s;
    }
    EXPECT_EQ(tree.GetItemText(outline->ItemHandle(1)), QStringLiteral("    Facts"));
    EXPECT_EQ(tree.GetItemImage(outline->ItemHandle(1)), 4034);

    if (const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR"); !folder.isEmpty()) {
        const qmtest::ArtKitHost art; // the generated icons
        // The outline is built again so that its images come from the icons that exist only while
        // the object above does.
        outline->Build(&doc);
        main.grab().save(QDir(folder).filePath(QStringLiteral("article-outline.png")));
    }
}

TEST_F(ArticleOutlinePane, ChoosingAnEntryMovesTheTextAndSelectHeadingDoesNot)
{
    // The expected w tells the article window what kind of place to go to: 0 a heading, 3 a table,
    // 5 a time-frame item, 1 a medium, and 4 for the sound, which has an icon line in the text.
    // The index travels in l.
    const struct {
        OutlineKind kind;
        int index;
        qintptr w;
    } cases[] = {{OUTLINE_HEADING, 1, 0},
                 {OUTLINE_TABLE, 0, 3},
                 {OUTLINE_MEDIA, 0, 1},
                 {OUTLINE_MEDIA, 3, 4},
                 {OUTLINE_TIMEFRAME, 1, 5}};
    for (const auto& c : cases) {
        // Cleared in each round, so the count of 1 covers this choice alone.
        main.got.clear();
        outline->Tree()->SelectItem(outline->ItemHandle(slotOf(c.kind, c.index)));
        ASSERT_EQ(toMain().size(), 1u) << c.kind;
        EXPECT_EQ(main.got[0].id, QMM_ARTICLEGOTO);
        EXPECT_EQ(main.got[0].w, c.w) << c.kind << " " << c.index;
        EXPECT_EQ(main.got[0].l, c.index);
    }
    main.got.clear();
    // Called when the text has moved by itself. If the selection were reported back, the text
    // would be sent to the heading and the reader's scrolling undone.
    outline->SelectHeading(0);
    EXPECT_EQ(outline->Tree()->GetSelectedItem(), outline->ItemHandle(0));
    EXPECT_TRUE(toMain().empty()) << "no echo to the article window";
    outline->SelectHeading(7); // no such heading
    // A heading that does not exist leaves the selection where it was.
    EXPECT_EQ(outline->Tree()->GetSelectedItem(), outline->ItemHandle(0));
    // The reader's next choice is heard again.
    outline->Tree()->SelectItem(outline->ItemHandle(slotOf(OUTLINE_HEADING, 1)));
    EXPECT_EQ(toMain().size(), 1u);
}

TEST_F(ArticleOutlinePane, DoubleClicksOpenByKind)
{
    doubleClick(slotOf(OUTLINE_TABLE));
    doubleClick(slotOf(OUTLINE_TIMEFRAME, 1));
    doubleClick(slotOf(OUTLINE_HEADING));
    // Three double clicks give two messages, as a heading has nothing to open.
    ASSERT_EQ(toMain().size(), 2u);
    EXPECT_EQ(main.got[0].id, QMM_OPENTABLE);
    EXPECT_EQ(main.got[1].id, QMM_OPENTIMEFRAMEITEM);
    EXPECT_EQ(main.got[1].l, 1);

    // A sound placed in the text: the text goes to it (sent), then it plays (posted).
    main.got.clear();
    doubleClick(slotOf(OUTLINE_MEDIA, 3));
    // Read without draining on purpose: the move of the text has to be there already, and the
    // request to play only comes with the drain below. That order puts the text in place before
    // the sound starts.
    ASSERT_EQ(main.got.size(), 1u);
    EXPECT_EQ(main.got[0].id, QMM_ARTICLEGOTO);
    EXPECT_EQ(main.got[0].w, 4);
    ASSERT_EQ(toMain().size(), 2u);
    EXPECT_EQ(main.got[1].id, QMM_PLAYCLIP);
    // The clip is named by its full number and not by its index in the media list.
    EXPECT_EQ(main.got[1].l, static_cast<qintptr>(kSoundRin));

    // A picture and a map go to the frame.
    doubleClick(slotOf(OUTLINE_MEDIA, 0));
    doubleClick(slotOf(OUTLINE_MEDIA, 1));
    ASSERT_EQ(framed().size(), 2u);
    EXPECT_EQ(frame.got[0].id, QMM_SHOWMEDIALIST);
    ASSERT_TRUE(frame.got[0].display);
    // The list leaves out the map and the article, the same choice a thumbnail click in the text
    // makes.
    EXPECT_EQ(frame.got[0].display->GetMediaList()->GetCount(), 2);
    EXPECT_EQ(frame.got[0].display->GetCurrent()->GetRin(), kPictureRin);
    EXPECT_EQ(frame.got[1].id, QMM_OPENREFERENCE);
    EXPECT_EQ(frame.got[1].w, kFeatureAtlas);
}

TEST_F(ArticleOutlinePane, PrintingKeepsToThePageLimit)
{
    ArticleDraft many = launcherArticle();
    // 150 more headings are enough to run past two pages, so the limit has something to cut.
    for (int s = 0; s < 150; ++s) {
        auto& section = many.sections.emplace_back();
        section.title = "  Section number " + std::to_string(s);
        section.paragraphs = {para("x")};
    }
    CArticleDoc big;
    attachWithHits(big, many, {});
    outline->Build(&big);

    services.set(settings::kKeyLimitPrintout, QStringLiteral("Y"));
    services.set(settings::kKeyMaxPages, QStringLiteral("2"));
    const QString limited = printTo(QStringLiteral("limited.pdf"));
    outline->Print();
    EXPECT_EQ(qmtest::pdfPages(limited), 2);

    services.set(settings::kKeyMaxPages, QStringLiteral("0"));
    // The setting is read when printing starts, so the same pane prints in full without being
    // built again.
    const QString all = printTo(QStringLiteral("all.pdf"));
    outline->Print();
    EXPECT_GT(qmtest::pdfPages(all), 2) << "0 is no limit";

    // A cancelled dialog prints nothing.
    const QString cancelled = QDir(sounds.path()).filePath(QStringLiteral("none.pdf"));
    // A runner returning false stands for a reader who cancels the dialog.
    outline->SetPrintDialogRunner([](QPrinter&, QWidget*) { return false; });
    outline->Print();
    EXPECT_FALSE(QFile::exists(cancelled));
    // The larger document ends with this test while the outline lives on in the fixture, so the
    // outline is put back on the fixture's document first.
    outline->Build(&doc);
}

TEST_F(ArticleOutlinePane, LongEntriesWrapOrTakeAPageOfTheirOwn)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(sounds.path()).filePath(QStringLiteral("long.pdf")));
    std::string endless;
    for (int i = 0; i < 3000; ++i)
        endless += "word ";
    const std::vector<OutlineItem> entries = {entry("Title", 0),
                                              entry(std::string(400, 'W'), 2, 201),
                                              entry(endless, 1), entry("After", 0)};
    // Page 1: the title and the blank-less entry (wrapped); page 2: the endless entry clipped
    // on a page of its own; page 3: the last one.
    EXPECT_EQ(printOutline(printer, entries, 0), 3);
    EXPECT_EQ(qmtest::pdfPages(printer.outputFileName()), 3);

    if (const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR"); !folder.isEmpty()) {
        const qmtest::ArtKitHost art;
        QPrinter shot(QPrinter::HighResolution);
        shot.setOutputFormat(QPrinter::PdfFormat);
        shot.setOutputFileName(QDir(folder).filePath(QStringLiteral("article-outline.pdf")));
        printOutline(shot, buildOutline(doc), 0);
    }
}
