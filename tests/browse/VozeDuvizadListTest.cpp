// The Voze Duvizad FIND list box offscreen: its two lists, the row a click posts, the online
// mark, and the missing index.

#include "browse/VozeDuvizadListWin.h"
#include "browse/VozeDuvizadVirtualListContainer.h"
#include "builder/database/ContentDatabaseWriter.h"
#include "data/db/XDatabase.h"
#include "data/listdata/VozeDuvizadVirtualData.h"
#include "data/reference/ReferenceServices.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "support/AppServicesStub.h"
#include "support/TestData.h"
#include "ui/FakeKit.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

/// The program's folder and database, nothing else.
class ListServices : public qmtest::AppServicesStub {
public:
    bool LocateDataPath(QString&, int, int, bool) override { return false; }
    QString GetProgramDir() const override { return dir.path() + QLatin1Char('/'); }
    int GetScreenClass() const override { return 2; }
    int GetScreenWidth() const override { return 1024; }
    int GetScreenHeight() const override { return 768; }
    QWidget* GetBaseWindow() const override { return nullptr; }
    bool ShowMainWin(int) override { return false; }
    CQMMainWin* GetCurrentMainWin() const override { return nullptr; }
    CQMDatabase* GetDatabase() const override { return database; }

    // Not owned. SetUp points it at the fixture's database, and a test may set it back to null
    // before it creates a box.
    CQMDatabase* database = nullptr;
};

/// Keeps the private messages posted to it.
class Receiver : public QWidget {
public:
    std::vector<std::pair<int, qintptr>> chosen;

protected:
    bool event(QEvent* e) override
    {
        // Each private message ends here, but only a chosen row is kept, as its id and the row
        // number in lParam. A box may therefore post other notices without upsetting the
        // comparisons.
        if (e->type() == qm::MessageEvent::eventType()) {
            const auto* m = static_cast<qm::MessageEvent*>(e);
            if (m->id() == qm::QMM_JLITEMCHOSEN) {
                EXPECT_EQ(m->wParam(), 0);
                chosen.emplace_back(m->id(), m->lParam());
            }
            return true;
        }
        return QWidget::event(e);
    }
};

constexpr std::uint32_t kOnlineArticle = 10'000'077; // file code 000077
// Taking away 10,000,000 leaves 78, which padded to six digits names 000078.rcv, the one download
// SetUp writes.
constexpr std::uint32_t kOnlineDownloaded = 10'000'078;

// Gives each test a fresh folder with 30 database pictures and a title file of 42 lines, two
// online titles followed by 40 ordinary ones. The counts 30 and 42 in the tests come from here and
// tell which list is in use.
class VozeDuvizadListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString folder = services.dir.path();
        {
            // The inner block destroys the writer before OpenDatabase opens the same file below.
            qm::ContentDatabaseWriter w(QDir(folder).filePath(qm::kDatabaseFileName));
            for (int i = 0; i < 30; ++i) {
                qm::VozeDuvizadDataRow row;
                // Two digits with a leading zero, "Picture 00" to "Picture 29", make the order by
                // text the same as the order by number.
                row.title = QStringLiteral("Picture %1").arg(i, 2, 10, QLatin1Char('0'));
                row.rinCode = QString::number(1'001'000 + i);
                row.category = QStringLiteral("HIS");
                row.content = QStringLiteral("Pict");
                w.Add(row);
            }
            w.Finish();
        }
        // Database errors land in the same list as the kit's messages, so a test that expects no
        // messages also notices a failed query that is reported.
        db.SetReporter([this](qm::ReportIcon, const QString& text) { kit.messages << text; });
        ASSERT_TRUE(db.OpenDatabase(folder));
        services.database = &db;
        QByteArray titles;
        // The online titles come first so that they are shown at indexes 0 and 1, with the first
        // ordinary title at index 2.
        titles += "HIS\t" + QByteArray::number(kOnlineArticle) + "\t1\tA missing update\n";
        titles += "HIS\t" + QByteArray::number(kOnlineDownloaded) + "\t1\tA downloaded update\n";
        for (int i = 0; i < 40; ++i)
            titles += "GEO\t" + QByteArray::number(100 + i) + "\t1\tTitle " +
                      QByteArray::number(10 + i) + "\n";
        qmtest::writeFile(QDir(folder).filePath(QStringLiteral("Jlshow.dat")), titles);
        QDir(folder).mkpath(QStringLiteral("downloads"));
        qmtest::writeFile(QDir(folder).filePath(QStringLiteral("downloads/000078.rcv")), "x");
        // The lambda holds its own copy of the folder, because it is called after SetUp has
        // returned and its local variable is gone.
        qm::setReferenceServices(
            {nullptr, nullptr, [folder] { return folder + QStringLiteral("/downloads"); }});
        qm::setAppServices(&services);
        parent.resize(400, 400);
    }
    void TearDown() override
    {
        // Both registrations are global and would otherwise outlive this fixture, leaving a
        // dangling pointer for the next test.
        qm::setAppServices(nullptr);
        qm::setReferenceServices({});
    }

    /// Clicks the row shown at index `index` of the current list and returns what was posted.
    std::vector<std::pair<int, qintptr>> clickRow(VozeDuvizadVirtualListContainer& box, int index)
    {
        // Looked up at each click, so the helper follows a switch between the file list and the
        // database list.
        CVozeDuvizadTreeControl* list = box.GetCurrentList();
        const QRect row = list->visibleRows().GetAt(index).rect;
        QTest::mouseClick(list, Qt::LeftButton, {}, row.center());
        // The row arrives as a posted message, so the queue has to be emptied before the receiver
        // is read.
        QCoreApplication::sendPostedEvents();
        // Handing the messages over also clears them, so the next click returns only its own.
        return std::exchange(parent.chosen, {});
    }

    // Declared before the database, whose reporter writes into it, and so destroyed after it.
    qmtest::FakeKit kit;
    ListServices services;
    CQMDatabase db;
    Receiver parent;
};

} // namespace

TEST_F(VozeDuvizadListTest, ThirdRowPostsFourOnTheFileListAndThreeOnTheDatabaseList)
{
    VozeDuvizadVirtualListContainer box;
    ASSERT_TRUE(box.Create(QRect(10, 10, 300, 300), &parent));
    EXPECT_EQ(box.objectName(), QStringLiteral("VozeDuvizadVirtualListContainer"));
    EXPECT_EQ(box.GetCount(), 42);
    EXPECT_EQ(box.GetCurrentList(), box.fileList());
    EXPECT_EQ(box.GetCurrentList()->childId(), VozeDuvizadVirtualListContainer::kControlId);
    // The same index gives different numbers: index 2 posts 4 on the file list, but 3, its place
    // counted from 1, on the database list.
    EXPECT_EQ(clickRow(box, 2), (std::vector<std::pair<int, qintptr>>{{qm::QMM_JLITEMCHOSEN, 4}}));

    box.UseDatabaseList();
    // All 30 pictures share one category and one content type, so this filter returns every row
    // SetUp wrote.
    EXPECT_EQ(box.SetFilter(2, 4), 30);
    // isHidden() reads the list's own state. isVisible() would be false for both lists, as the
    // parent is never shown.
    EXPECT_TRUE(box.fileList()->isHidden());
    EXPECT_FALSE(box.databaseList()->isHidden());
    EXPECT_EQ(clickRow(box, 2), (std::vector<std::pair<int, qintptr>>{{qm::QMM_JLITEMCHOSEN, 3}}));

    box.UseFileList();
    EXPECT_EQ(box.GetCount(), 42);
    EXPECT_TRUE(box.databaseList()->isHidden());
    EXPECT_TRUE(kit.messages.isEmpty()) << kit.messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(VozeDuvizadListTest, OnlyAnOnlineTitleWithoutItsFileIsMarked)
{
    VozeDuvizadVirtualListContainer box;
    ASSERT_TRUE(box.Create(QRect(0, 0, 300, 300), &parent));
    const CVirtualVisibleRectArray& rows = box.GetCurrentList()->visibleRows();
    // Stops the test here if fewer rows are visible, since the lines below read indexes 0 to 2.
    ASSERT_GE(rows.GetSize(), 3);
    EXPECT_TRUE(rows.GetAt(0).marker);  // kOnlineArticle: no 000077.rcv
    EXPECT_FALSE(rows.GetAt(1).marker); // kOnlineDownloaded
    EXPECT_FALSE(rows.GetAt(2).marker); // an ordinary title
}

TEST_F(VozeDuvizadListTest, MissingTitleFileIsReportedAndCountsNothing)
{
    // Removed before the box is created. Create still succeeds, as it has a database, but the list
    // is empty and exactly one message is reported.
    QFile::remove(QDir(services.dir.path()).filePath(QStringLiteral("Jlshow.dat")));
    VozeDuvizadVirtualListContainer box;
    ASSERT_TRUE(box.Create(QRect(0, 0, 300, 300), &parent));
    EXPECT_EQ(box.GetCount(), 0);
    EXPECT_EQ(kit.messages,
              QStringList{QString::fromLatin1(VozeDuvizadVirtualListContainer::kIndexMissing)});
}

TEST_F(VozeDuvizadListTest, IndexFoundWhateverTheCaseOfItsName)
{
    {
        // SetUp writes no index, so this first box has to leave one behind for the rename below.
        // The block ends the box before its file is renamed.
        VozeDuvizadVirtualListContainer first;
        ASSERT_TRUE(first.Create(QRect(0, 0, 300, 300), &parent));
    }
    const QDir folder(services.dir.path());
    ASSERT_TRUE(QFile::rename(folder.filePath(QStringLiteral("Jlshow.ndx")),
                              folder.filePath(QStringLiteral("jlshow.ndx"))));
    VozeDuvizadVirtualListContainer box;
    ASSERT_TRUE(box.Create(QRect(0, 0, 300, 300), &parent));
    EXPECT_EQ(box.GetCount(), 42);
    // On a case-sensitive file system this shows that the renamed index was used: building a new
    // one would have brought the old spelling back.
    EXPECT_FALSE(folder.exists(QStringLiteral("Jlshow.ndx")));
    EXPECT_TRUE(kit.messages.isEmpty());
}

TEST_F(VozeDuvizadListTest, WithoutADatabaseTheBoxIsNotMade)
{
    // The services were registered by pointer, so the box finds no database although SetUp had
    // supplied one.
    services.database = nullptr;
    VozeDuvizadVirtualListContainer box;
    EXPECT_FALSE(box.Create(QRect(0, 0, 300, 300), &parent));
    // After a failed Create the other calls must still be harmless: no current list, a count of 0,
    // and no further message beyond the one from Create.
    EXPECT_EQ(box.GetCurrentList(), nullptr);
    EXPECT_EQ(box.SetFilter(1, 1), 0);
    box.UseFileList();
    EXPECT_EQ(box.GetCount(), 0);
    EXPECT_EQ(kit.messages, QStringList{CVozeDuvizadVirtualData::NoDatabaseMessage()});
}

// A picture of the title list to look at: QM_SCREENSHOT_DIR=/some/folder (skipped without it).
TEST_F(VozeDuvizadListTest, Picture)
{
    const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "QM_SCREENSHOT_DIR not set";
    VozeDuvizadVirtualListContainer box;
    ASSERT_TRUE(box.Create(QRect(0, 0, 220, 200), &parent));
    EXPECT_TRUE(box.grab().save(QDir(folder).filePath(QStringLiteral("vd-find-list.png"))));
}

TEST(VozeDuvizadContentList, ReselectingARowSendsNoSecondNotice)
{
    CVozeDuvizadListWin list;
    list.Create(0, QRect(0, 0, 200, 150), nullptr, 14005);
    list.show();
    for (const char* text : {"All Content", "Articles", "Pictures"}) {
        TVInsertStruct s;
        s.hParent = TVI_ROOT;
        s.hInsertAfter = TVI_LAST;
        s.item.mask = TVIF_TEXT;
        s.item.text = QString::fromLatin1(text);
        list.InsertItem(s);
    }
    QSignalSpy changes(&list, &CQMListWindow::selChanged);
    QSignalSpy doubles(&list, &CQMListWindow::dblClicked);
    // Three pixels below the end of the first row, which is inside the second, "Articles".
    const QPoint second(20, list.rowHeight(0) + 3);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
    ASSERT_EQ(changes.count(), 1);
    // takeFirst() empties the spy, so the later count of 0 means that neither the second click nor
    // the double-click sent a notice.
    EXPECT_EQ(changes.takeFirst().at(0).value<NMTreeView>().idFrom, 14005);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(doubles.count(), 0);
}
