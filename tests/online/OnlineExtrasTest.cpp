// The article window's online extras pane on a test database and "up" files in a temporary
// download folder: the groups and their order, which update files count, what a double-click
// opens or refuses, the rebuild on the broadcasts and the printed outline's page limit.
#include "../data/DbFixture.h"
#include "ScriptedCloudUi.h"
#include "data/db/SqlStatement.h"
#include "data/disc/TextFile.h"
#include "data/reference/OnlineReference.h"
#include "data/reference/ReferenceList.h"
#include "data/reference/ReferenceServices.h"
#include "data/rin/Rin.h"
#include "online/CCloud.h"
#include "online/ui/COnlineArticleListbox.h"
#include "online/ui/COnlineExtrasWin.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/ProfileFile.h"
#include "platform/RegisteredMessages.h"
#include "platform/SettingsKeys.h"
#include "support/AppServicesStub.h"
#include "support/ArtKitHost.h"
#include "support/PdfPrinter.h"
#include "ui/CQMListWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace qm;
using Icon = COnlineExtrasWin::Services::Icon;

// The database rows and the update files write this article's code as 000101, the number 101
// padded to six digits. Tests load the pane with the number and expect the rows filed under the
// padded code.
constexpr std::uint32_t kMars = 101;

// The second argument is true for the codes of online articles and updates; the test that loads
// the article yb001903 itself passes false. An expected RIN built with the other value is not the
// same call and may not match.
std::uint32_t onlineRin(const char* code)
{
    return CRin(code, true).GetRin();
}

// The category is fixed at HIS, which is why the double-click test expects category 2. A row made
// without a URL keeps an empty one, and that leads to the "No URL specified" message.
FlagFileRow flag(const char* rit, const char* type, const char* title, const char* url = "")
{
    FlagFileRow row;
    row.rit = QString::fromLatin1(rit);
    row.type = QString::fromLatin1(type);
    row.title = QString::fromLatin1(title);
    row.category = QStringLiteral("HIS");
    row.url = QString::fromLatin1(url);
    return row;
}

/// Receives what the pane posts: QMM_OPENREFERENCE (as the frame) and QMM_ARTICLEGOTO (as the
/// article window, the pane's parent).
class Sink : public QWidget {
public:
    std::vector<std::unique_ptr<CReference>> opened;
    std::vector<std::pair<qintptr, qintptr>> gotos;
    // Both messages are answered with true, so QWidget::event does not see them. The reference is
    // taken out of the message and then belongs to the opened vector, which keeps it alive for the
    // checks after the event is gone.
    bool event(QEvent* e) override
    {
        if (e->type() == MessageEvent::eventType()) {
            auto* m = static_cast<MessageEvent*>(e);
            if (m->id() == QMM_OPENREFERENCE) {
                // A mismatch is recorded as a failure of the running test, but the reference is
                // still collected, so the later checks on opened still run.
                EXPECT_EQ(m->wParam(), kFeatureArticle);
                opened.push_back(m->take<CReference>());
                return true;
            }
            if (m->id() == QMM_ARTICLEGOTO) {
                gotos.emplace_back(m->wParam(), m->lParam());
                return true;
            }
        }
        return QWidget::event(e);
    }
};

// Answers the program-wide queries with fixed values for a 1024 by 768 screen and without a main
// window. The stub's profile values are what the printing test writes to set its page limit.
class Services : public qmtest::AppServicesStub {
public:
    bool LocateDataPath(QString&, int, int, bool) override { return false; }
    QString GetProgramDir() const override { return dir.path() + "/"; }
    int GetScreenClass() const override { return 1; }
    int GetScreenWidth() const override { return 1024; }
    int GetScreenHeight() const override { return 768; }
    QWidget* GetBaseWindow() const override { return nullptr; }
    bool ShowMainWin(int) override { return false; }
    CQMMainWin* GetCurrentMainWin() const override { return nullptr; }
};

class OnlineExtrasTest : public DbTest {
protected:
    // The global services are set before the pane is made, and the pane gets its own services
    // before Create. Both download folder callbacks name the same temporary folder, so update
    // files and article files are looked for in one place.
    void SetUp() override
    {
        ASSERT_TRUE(downloads.isValid());
        setAppServices(&app);
        ReferenceServices references;
        references.downloadFolder = [this] { return downloads.path(); };
        setReferenceServices(std::move(references));
        // Nine of these rows are linked to article 000101. One of the nine has the type XX, which
        // belongs to no group, so a load for Mars without updates gives 8 entries: 2 Back in Time,
        // 1 Special Report and 5 Web Sites.
        build([](ContentDatabaseWriter& w) {
            w.Add(flag("yb001927", "OC", "Flight (1927)"));
            // The lower-case type must still land in the Back in Time group, and the lower-case
            // title must sort before "Flight (1927)". A comparison by character code would put the
            // capital F first.
            w.Add(flag("yb001903", "oc", "flight (1903)"));
            w.Add(flag("sy000001", "OL", "The Red Planet"));
            w.Add(flag("ws000001", "WS", "Planet pictures", "http://127.0.0.1/planets"));
            w.Add(flag("ws000002", "WS", "No address"));
            // This row is listed like the other sites; its address is refused only when the entry
            // is double-clicked.
            w.Add(flag("ws000003", "WS", "Local file", "file:///etc/passwd"));
            // Two sites share one title but have different RINs and addresses, which shows what
            // item data the pane gives to equal titles.
            w.Add(flag("ws000004", "WS", "Twin", "http://127.0.0.1/one"));
            w.Add(flag("ws000005", "WS", "Twin", "http://127.0.0.1/two"));
            w.Add(flag("yb001950", "XX", "Of no group"));
            w.Add(flag("yb001960", "OC", "Elsewhere (1960)"));
            for (const char* rit : {"yb001927", "yb001903", "sy000001", "ws000001", "ws000002",
                                    "ws000003", "ws000004", "ws000005", "yb001950"})
                w.Add(FlagMtlRow{QStringLiteral("000101"), QString::fromLatin1(rit)});
            // Linked to another article, so it must not show up when Mars is loaded.
            w.Add(FlagMtlRow{QStringLiteral("000102"), QStringLiteral("yb001960")});
            // Rows under a code that is not six characters are never asked for.
            w.Add(FlagMtlRow{QStringLiteral("yb001903"), QStringLiteral("yb001927")});
        });
        host.resize(300, 500);
        pane = new COnlineExtrasWin;
        COnlineExtrasWin::Services services;
        services.database = [this]() -> CXDatabase* { return &db; };
        services.downloadFolder = [this] { return downloads.path(); };
        // Text and icon are recorded instead of shown, so no message box blocks the test.
        services.showMessage = [this](const QString& text, Icon icon) {
            messages.emplace_back(text, icon);
        };
        // Counts how often the user is asked, apart from the answer given. That lets a test tell a
        // refused popup from one that never appeared.
        services.confirmLeave = [this] {
            ++popups;
            return leaveAnswer;
        };
        // Records the address and reports success; no browser is started.
        services.launchBrowser = [this](const QString& url) {
            launched << url;
            return true;
        };
        // The main window is a different Sink from the pane's parent, so a test can tell which of
        // the two a message was posted to.
        services.mainWindow = [this]() -> QObject* { return &frame; };
        services.articleTitle = [] { return QStringLiteral("Mars"); };
        pane->SetServices(std::move(services));
        pane->Create(QString::fromLatin1(COnlineExtrasWin::kCaption), QRect(0, 0, 280, 480), &host,
                     0);
        pane->show();
    }
    // The reference services hold a lambda that captures this fixture, and the application
    // services point to one of its members. Both are cleared here because the fixture is destroyed
    // after each test and the globals would otherwise dangle.
    void TearDown() override
    {
        setReferenceServices({});
        setAppServices(nullptr);
    }

    /// An "up" file with its checksum trailer, as Update Now stores it.
    void writeUpdates(const QString& name, const QByteArray& text)
    {
        QFile file(QDir(downloads.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(WithChecksumTrailer(text));
    }

    /// The tree as headings followed by their indented entries.
    QStringList tree() const
    {
        QStringList rows;
        const CQMListWindow& list = *pane->List();
        for (HTREEITEM h = list.GetRootItem(); h; h = list.GetNextSiblingItem(h)) {
            rows << list.GetItemText(h);
            for (HTREEITEM c = list.GetChildItem(h); c; c = list.GetNextSiblingItem(c))
                rows << QStringLiteral("  ") + list.GetItemText(c);
        }
        return rows;
    }

    // Searches a heading, then its entries, then the next heading, and returns the first exact
    // match, with case. For "Twin" that is the upper of the two rows; the lower one is reached
    // with GetNextSiblingItem. Returns 0 when nothing matches.
    HTREEITEM item(const QString& text) const
    {
        const CQMListWindow& list = *pane->List();
        for (HTREEITEM h = list.GetRootItem(); h; h = list.GetNextSiblingItem(h)) {
            if (list.GetItemText(h) == text)
                return h;
            for (HTREEITEM c = list.GetChildItem(h); c; c = list.GetNextSiblingItem(c)) {
                if (list.GetItemText(c) == text)
                    return c;
            }
        }
        return 0;
    }

    // The item is selected first because OnItemDblClk takes no argument. The pane posts its
    // messages rather than sending them, so the queue is emptied before the caller looks at the
    // sinks. A failed ASSERT leaves only this helper, and the test itself goes on.
    void doubleClick(const QString& text)
    {
        const HTREEITEM h = item(text);
        ASSERT_TRUE(h) << text.toStdString();
        ASSERT_TRUE(pane->List()->SelectItem(h));
        pane->OnItemDblClk();
        QCoreApplication::sendPostedEvents();
    }

    // Members are destroyed in reverse order, so the application services, the art kit and the
    // download folder declared here outlive the two windows below them.
    Services app;
    qmtest::ArtKitHost art;
    QTemporaryDir downloads;
    Sink host;
    Sink frame;
    // Created with new in SetUp and given host as its parent window; the fixture itself does not
    // delete it.
    COnlineExtrasWin* pane = nullptr;
    std::vector<std::pair<QString, Icon>> messages;
    QStringList launched;
    int popups = 0;
    // What the leave popup returns: 1 lets the browser start, 2 holds it back.
    int leaveAnswer = 1;
};

TEST_F(OnlineExtrasTest, ListsTheGroupsInOrderWithTheNewestVersionsUpdates)
{
    // Two versions of one month (names alike without regard to case): only 003 counts.
    writeUpdates("up200212.001", "Mars|000101|up000101\r\n\r\nup000101|Early draft|Old.\r\n");
    // The first lines name an article by title, code and update codes; after the blank line come
    // the texts as code, title and text. Lines without the separators are passed over. The texts
    // list up000102 before up000101, the reverse of the article line, and the pane is expected to
    // follow the texts.
    writeUpdates("UP200212.003", "Mars|000101|up000101|up000102\r\nNo fields\r\n\r\n"
                                 "up000102|A new crater|Named.\r\nup000101|Dust storms|Seen.\r\n"
                                 "without its fields\r\n");
    // A month that names Mars but has no text line for its code adds nothing.
    writeUpdates("up200301.001", "Mars|000101|up000109\r\n\r\nup000108|Other|Text.\r\n");

    // The list starts with an old entry to show that LoadForArticle empties it before filling it:
    // the count checked below is 2, not 3.
    CReferenceList updates;
    updates.AddTail(std::make_unique<CReference>(1, "stale"));
    // The result counts entries without headings: 8 from the database and 2 updates.
    EXPECT_EQ(pane->LoadForArticle(kMars, &updates), 10);
    EXPECT_EQ(tree(),
              (QStringList{"Back in Time", "  flight (1903)", "  Flight (1927)", "Special Reports",
                           "  The Red Planet", "Web Sites", "  Local file", "  No address",
                           "  Planet pictures", "  Twin", "  Twin", "Article Updates",
                           "  A new crater", "  Dust storms"}));
    // This count includes the headings: 10 entries and 4 headings give 14.
    EXPECT_EQ(pane->GetEntryCount(), 14);

    const CQMListWindow& list = *pane->List();
    // The item data tells the kinds apart: an online entry carries its RIN, a heading 0, and an
    // update a negative number.
    EXPECT_EQ(list.GetItemParam(item("Flight (1927)")), onlineRin("yb001927"));
    EXPECT_EQ(list.GetItemParam(item("Back in Time")), 0u);
    // Equal titles both carry the RIN of the later row.
    const HTREEITEM twin = item("Twin");
    EXPECT_EQ(list.GetItemParam(twin), onlineRin("ws000005"));
    EXPECT_EQ(list.GetItemParam(list.GetNextSiblingItem(twin)), onlineRin("ws000005"));
    // Updates are numbered downwards from -1 in list order, so the item at place n carries -(n +
    // 1). The data is read through a signed cast because it would otherwise compare as a large
    // positive number.
    EXPECT_EQ(std::intptr_t(list.GetItemParam(item("A new crater"))), -1);
    EXPECT_EQ(std::intptr_t(list.GetItemParam(item("Dust storms"))), -2);

    // The caller's list holds one mini-article reference per update, in the same order.
    ASSERT_EQ(updates.GetCount(), 2);
    EXPECT_EQ(updates.GetAt(0)->GetRin(), onlineRin("up000102"));
    EXPECT_EQ(updates.GetAt(0)->GetTitle(), "A new crater");
    EXPECT_EQ(updates.GetAt(0)->GetLinkString(), "Named.");
    EXPECT_EQ(updates.GetAt(0)->GetMediaType(), kMediaMiniArticle);
    EXPECT_TRUE(messages.empty());
}

TEST_F(OnlineExtrasTest, WithoutAMatchingUpdateTheHeadingGoes)
{
    // The file names the article and its update up000105, but its only text line belongs to
    // up000104. With no database rows for 000105 either, nothing is left to list, so the tree and
    // the outline are both empty.
    writeUpdates("up200301.001", "Nile|000105|up000105\r\n\r\nup000104|Other|Text.\r\n");
    CReferenceList updates;
    EXPECT_EQ(pane->LoadForArticle(105, &updates), 0);
    EXPECT_TRUE(tree().isEmpty());
    EXPECT_EQ(updates.GetCount(), 0);
    EXPECT_EQ(pane->GetEntryCount(), 0);
    EXPECT_TRUE(pane->BuildOutline().empty());
}

TEST_F(OnlineExtrasTest, ACodeNotSixCharactersLongListsItsUpdatesOnly)
{
    writeUpdates("up200212.001", "Flight|yb001903|up000103\r\n\r\nup000103|Photographs|New.\r\n");
    // The code has eight characters, so the link row stored under yb001903 in SetUp must not bring
    // in "Flight (1927)". The update file is still matched by the full code. A null list is
    // accepted when the caller does not want the references.
    EXPECT_EQ(pane->LoadForArticle(CRin("yb001903", false).GetRin(), nullptr), 1);
    EXPECT_EQ(tree(), (QStringList{"Article Updates", "  Photographs"}));
}

TEST_F(OnlineExtrasTest, AFailingChecksumDeletesTheFile)
{
    const QString bad = QDir(downloads.path()).filePath("up200212.002");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written directly and not through writeUpdates, which would append a matching trailer. The
    // file is closed before the load so that its whole text is on disk when the checksum is
    // tested.
    file.write("Mars|000101|up000101\r\n\r\nup000101|Forged|x\r\nchecksum:00000000\r\n");
    file.close();
    EXPECT_EQ(pane->LoadForArticle(kMars, nullptr), 8); // the database groups alone
    EXPECT_FALSE(QFile::exists(bad));
}

TEST_F(OnlineExtrasTest, DoubleClickDispatch)
{
    // The texts stand in the order up000101, up000102, so "Dust storms" has place 0 and "A new
    // crater" place 1. Sorting by title would swap them and the expected lParam of 1 would be
    // wrong.
    writeUpdates("up200212.001", "Mars|000101|up000101|up000102\r\n\r\n"
                                 "up000101|Dust storms|Seen.\r\nup000102|A new crater|Named.\r\n");
    pane->LoadForArticle(kMars, nullptr);

    // An update goes to the article window's pop-up by its index in the update list.
    doubleClick("A new crater");
    EXPECT_EQ(host.gotos, (std::vector<std::pair<qintptr, qintptr>>{{2, 1}}));
    // A heading only opens or closes.
    doubleClick("Web Sites");
    // The opened list is still empty and the number of gotos has not grown, so neither the frame
    // nor the parent was told of the double-click.
    EXPECT_TRUE(frame.opened.empty());
    EXPECT_EQ(host.gotos.size(), 1u);

    // An online article opens in the article window, from its downloaded file.
    doubleClick("Flight (1927)");
    ASSERT_EQ(frame.opened.size(), 1u);
    auto* article = dynamic_cast<COnlineReference*>(frame.opened[0].get());
    ASSERT_TRUE(article);
    EXPECT_EQ(article->GetRin(), onlineRin("yb001927"));
    // The file name is the row's code with .rcv added. No such file exists in the download folder
    // during this test, so the reference is made from the database row alone.
    EXPECT_EQ(article->GetFileName(), QStringLiteral("yb001927.rcv"));
    EXPECT_EQ(article->GetMediaType(), std::uint32_t(MEDIA_ARTICLE));
    EXPECT_EQ(article->GetCategory(), 2u);
    EXPECT_EQ(article->GetTitle(), "Flight (1927)");

    // A web site reaches the browser only after the popup's OK.
    leaveAnswer = 2;
    doubleClick("Planet pictures");
    // The popup was shown once and answered with 2, so the address was not launched; the second
    // double-click, answered with 1, launches it.
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(launched.isEmpty());
    leaveAnswer = 1;
    doubleClick("Planet pictures");
    EXPECT_EQ(launched, QStringList{"http://127.0.0.1/planets"});

    // No URL: a message and no popup; an address that is not http or https: not launched.
    doubleClick("No address");
    // Still 2: a missing URL is found before the user is asked about leaving.
    EXPECT_EQ(popups, 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, QStringLiteral("The selected resource cannot be displayed: No "
                                                "URL specified in database."));
    EXPECT_EQ(messages[0].second, Icon::Warning);
    doubleClick("Local file");
    EXPECT_EQ(launched.size(), 1);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].first.contains("is not a web address"));

    // A row gone from the database since the list was made.
    execSql(db.Handle(), QStringLiteral("DELETE FROM [Flag File] WHERE [RIT] = 'sy000001'"));
    doubleClick("The Red Planet");
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[2].first, QStringLiteral("The selected resource is no longer available."));
    EXPECT_EQ(messages[2].second, Icon::Information);
    EXPECT_EQ(frame.opened.size(), 1u);
}

TEST_F(OnlineExtrasTest, TheBroadcastsRebuildForTheArticleGivenLast)
{
    CReferenceList updates;
    // No update file exists yet, so the heading is missing at first. The file written next can
    // only appear through a rebuild.
    pane->LoadForArticle(kMars, &updates);
    EXPECT_FALSE(tree().contains("Article Updates"));
    writeUpdates("up200212.001", "Mars|000101|up000101\r\n\r\nup000101|Dust storms|Seen.\r\n");
    for (const char* name : {"QM:ARTICLE DOWNLOADED", "QM:ARTICLE REMOVED",
                             "QMMW:UPDATE MINIARTICLES", "QMWM:UPDATE FLAGFILE"}) {
        // With the links to the web sites gone and an update file added, a rebuild has to read
        // both the database and the folder again to pass the two checks below.
        execSql(db.Handle(), QStringLiteral("DELETE FROM [Flag File MTL] WHERE [RIT] LIKE 'ws%'"));
        // The message carries no article, so the pane has to remember that it was last loaded for
        // 101. It is sent and not posted, so the tree can be checked on the next line.
        MessageEvent message(RegisterMessage(QString::fromLatin1(name)), 0, 0);
        QCoreApplication::sendEvent(pane, &message);
        EXPECT_TRUE(tree().contains("  Dust storms")) << name;
        EXPECT_FALSE(tree().contains("Web Sites")) << name;
    }
    EXPECT_EQ(updates.GetCount(), 0); // the caller's list is left alone
}

// Delete Downloaded Files, by either choice: every list that marked a deleted article as
// downloaded shows its marker again at once, the pane's Back in Time and Special Reports rows
// as well as the pages' article lists; an article never downloaded keeps its marker.
TEST_F(OnlineExtrasTest, DeletedDownloadsGetTheirMarkersBack)
{
    struct Case {
        const char* name;
        int choice;
    };
    const Case cases[] = {{"this session's articles", 1}, {"all downloaded articles", 2}};
    const char* const deleted[] = {"yb001927", "sy000001"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The files stay empty: their presence under the right name is enough for the lists to
        // treat the articles as downloaded.
        for (const char* code : deleted) {
            QFile file(QDir(downloads.path()).filePath(QString::fromLatin1(code) + ".rcv"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // The Back in Time and Special Reports pages list their articles in this list.
        auto page = std::make_unique<COnlineArticleListbox>(&host);
        page->AddArticle(onlineRin("yb001927"), "1927", "Flight");
        page->AddArticle(onlineRin("sy000001"), "The Red Planet", "Mars");
        page->AddArticle(onlineRin("yb001903"), "1903", "Flight");
        pane->LoadForArticle(kMars, nullptr);
        // Returns whether the page's list shows the marker, which is the opposite of IsDownloaded,
        // and checks that the pane shows the same for its row. One call therefore covers both
        // lists.
        const auto marked = [&](const char* code, const char* row) {
            const bool inPage = !page->IsDownloaded(onlineRin(code));
            EXPECT_EQ(pane->List()->ShowsOnlineMarker(item(row)), inPage) << row;
            return inPage;
        };
        EXPECT_FALSE(marked("yb001927", "Flight (1927)"));
        EXPECT_FALSE(marked("sy000001", "The Red Planet"));
        EXPECT_TRUE(marked("yb001903", "flight (1903)"));

        ProfileFile settings(QDir(dir.path()).filePath(QStringLiteral("quillmark.ini")));
        // CCloud gets its settings from this file, so the download folder must be written before
        // the object is made.
        settings.writeString(settings::kSectionOnline, settings::kKeyDownload, downloads.path());
        qm::test::ScriptedUi ui;
        ui.mainWindow = &host;
        ui.deleteChoice = c.choice;
        CCloud cloud(settings, ui, {});
        // Enters both files as downloaded in this session, so the choice limited to the session
        // covers them just as the choice of all articles does.
        cloud.m_DownloadedFiles = {QStringLiteral("yb001927.rcv"), QStringLiteral("sy000001.rcv")};
        cloud.DeleteDownloadedFiles();
        // Nothing is reloaded and no events are processed between the deletion and these checks,
        // so the markers must have changed during the call itself.
        EXPECT_TRUE(marked("yb001927", "Flight (1927)"));
        EXPECT_TRUE(marked("sy000001", "The Red Planet"));
        EXPECT_TRUE(marked("yb001903", "flight (1903)"));
    }
}

TEST_F(OnlineExtrasTest, ThePageLimitCutsTheOutline)
{
    // Removes the fixture's own links so that Mars lists only the 90 sites made below.
    execSql(db.Handle(), QStringLiteral("DELETE FROM [Flag File MTL]"));
    for (int i = 0; i < 90; ++i) {
        // The codes run from ws000100 to ws000189, above the fixture's ws000001 to ws000005, so
        // none of them is used twice.
        const QString rit = QStringLiteral("ws%1").arg(100 + i, 6, 10, QLatin1Char('0'));
        execSql(db.Handle(), QStringLiteral("INSERT INTO [Flag File] ([RIT], [Type], [Title], "
                                            "[URL]) VALUES ('%1', 'WS', 'Site number %2 with a "
                                            "rather long title that wraps', 'http://x/')")
                                 .arg(rit)
                                 .arg(i));
        execSql(db.Handle(),
                QStringLiteral("INSERT INTO [Flag File MTL] VALUES ('000101', '%1')").arg(rit));
    }
    ASSERT_EQ(pane->LoadForArticle(kMars, nullptr), 90);
    const std::vector<OutlinePrintEntry> outline = pane->BuildOutline();
    // One heading and 90 entries; the heading has kind 1 and the entries have kEntryImage.
    ASSERT_EQ(outline.size(), 91u);
    EXPECT_EQ(outline[0].kind, 1);
    EXPECT_EQ(outline[1].kind, COnlineExtrasWin::kEntryImage);

    // Keeps the page count of the unlimited print so that the last print can be compared with it;
    // the number itself depends on the fonts and is not fixed here.
    int full = 0;
    {
        qmtest::PdfPrinter pdf;
        // PrintTo returns one element per printed page, and the count is checked against the pages
        // in the PDF itself. Each print gets a fresh printer and file in its own block.
        const std::vector<int> pages = pane->PrintTo(pdf.printer);
        full = int(pages.size());
        EXPECT_GT(full, 1);
        EXPECT_EQ(qmtest::pdfPages(pdf.path), full);
        EXPECT_EQ(pdf.printer.docName(), COnlineExtrasWin::kPrintDocName);
    }
    // Both values are needed for a limit: the switch and the number of pages. With 1 the outline
    // stops after its first page.
    app.WriteProfileValue(settings::kSectionProduct, settings::kKeyLimitPrintout, "y");
    app.WriteProfileInt(settings::kSectionProduct, settings::kKeyMaxPages, 1);
    {
        qmtest::PdfPrinter pdf;
        EXPECT_EQ(pane->PrintTo(pdf.printer).size(), 1u);
        EXPECT_EQ(qmtest::pdfPages(pdf.path), 1);
    }
    // The switch is still on, but a maximum of 0 means no limit, so the print has as many pages as
    // the first one.
    app.WriteProfileInt(settings::kSectionProduct, settings::kKeyMaxPages, 0);
    {
        qmtest::PdfPrinter pdf;
        EXPECT_EQ(int(pane->PrintTo(pdf.printer).size()), full);
    }
}

} // namespace
