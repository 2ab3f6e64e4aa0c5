// The history window over a real frame: what it lists, what OK and a double-click ask of the
// frame, where it stands and how it looks (QM_SCREENSHOT_DIR=/some/folder writes a picture).

#include "ShellFakes.h"
#include "shell/FrameMenu.h"
#include "shell/history/CHistoryWin.h"
#include "support/ArtKitHost.h"
#include "ui/CDibButton.h"
#include "ui/CQMListWindow.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

using namespace qm;
using namespace shelltest;

namespace {

class HistoryWinTest : public FrameFixture {
protected:
    // Adds a step to the frame's back list and waits until it is there. The history window is
    // filled from that list, so steps are pushed before open() is called.
    void push(int id, const QString& title)
    {
        postState(frame.get(), QMM_PUSHSTATE, 0, std::make_unique<TestState>(id, title));
        drain();
    }
    /// A history window created over the frame, as DoModal creates it.
    std::unique_ptr<CHistoryWin> open()
    {
        auto history = std::make_unique<CHistoryWin>(QStringLiteral("History"), *frame);
        history->setOwner(frame.get());
        // The rectangle passed here does not last: the window takes its own size, 206 by 185, and
        // its place from the current feature window.
        history->Create(QStringLiteral("History"), QRect(0, 0, 100, 150));
        return history;
    }
    static QStringList rows(const CQMListWindow& list)
    {
        QStringList texts;
        for (int row = 0; row < list.GetCount(); ++row)
            texts << list.GetItemText(list.GetItemAtRow(row));
        return texts;
    }
    static QStringList titles(const CWaybackList& list)
    {
        QStringList texts;
        for (int i = 0; i < list.GetCount(); ++i)
            texts << (list.At(i) ? list.At(i)->GetTitle() : QStringLiteral("-"));
        return texts;
    }

    // As a member of the fixture it is constructed before SetUp() runs.
    qmtest::ArtKitHost kit;
};

// Traces four steps, newest first. Three blanks lose their trailing blanks and become an empty
// row, a title that is empty from the start gets the placeholder text, the step without a state is
// left out, and "Aardvark" loses its blanks and tab. So the placeholder depends on the title
// before trimming, and row numbers need not equal back list indexes.
TEST_F(HistoryWinTest, ListsTheBackListNewestFirstWithoutMarkersOrTrailingBlanks)
{
    push(8001, "Aardvark  \t");
    postMessage(frame.get(), QMM_PUSHSTATE, 0, 0); // a step without a state
    drain();
    push(8003, "");
    push(8001, "   ");
    auto history = open();
    ASSERT_NE(history->list(), nullptr);
    EXPECT_EQ(rows(*history->list()), QStringList({"", CHistoryWin::kNoTitle, "Aardvark"}));
}

TEST_F(HistoryWinTest, AnEmptyBackListGivesAnEmptyListAndOkOnlyCloses)
{
    auto history = open();
    EXPECT_EQ(history->list()->GetCount(), 0);
    // Nothing can be selected in an empty list, so OK has to cope with no selection: it asks
    // nothing of the frame.
    history->OnHistoryOK();
    drain();
    EXPECT_EQ(frame->GetBackList().GetCount(), 0);
    EXPECT_TRUE(win(8001)->restored.empty());
}

TEST_F(HistoryWinTest, ShowsAtMostThirtyRows)
{
    // Steps 0 to 30 make 31 pushes. The back list itself drops step 0, so the rows run from "step
    // 30" down to "step 1".
    for (int i = 0; i < 31; ++i)
        push(8001, QStringLiteral("step %1").arg(i));
    auto history = open();
    EXPECT_EQ(history->list()->GetCount(), CWaybackList::MaxStates);
    EXPECT_EQ(rows(*history->list()).constFirst(), "step 30");
    EXPECT_EQ(rows(*history->list()).constLast(), "step 1");
}

TEST_F(HistoryWinTest, GoingBackThreeStepsRestoresACopyAndKeepsTheLists)
{
    push(8001, "Comets");
    push(8003, "Map of Peru");
    push(8001, "Llamas");
    push(8001, "Andes");
    auto history = open();
    CQMListWindow& list = *history->list();
    // Row 3 is the fourth row: Andes, Llamas, Map of Peru, Comets.
    ASSERT_TRUE(list.SelectItem(list.GetItemAtRow(3)));
    history->OnHistoryOK();
    drain();
    EXPECT_EQ(win(8001)->restored, std::vector<QString>{"Comets"});
    // The back list keeps every step and gains the restored view on top.
    EXPECT_EQ(titles(frame->GetBackList()),
              QStringList({"Comets", "Andes", "Llamas", "Map of Peru", "Comets"}));
}

TEST_F(HistoryWinTest, GoingToTheStepOnScreenAddsNothing)
{
    push(8001, "Comets");
    push(8003, "Map of Peru");
    // Makes the window of the newest step the current one, so that row 0 really stands for the
    // view on screen.
    frame->ShowMainWin(8003);
    drain();
    // The first row, the step on screen, chosen with the keys.
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* history = qobject_cast<CHistoryWin*>(top); history && history->isVisible()) {
                QTest::keyClick(history->list(), Qt::Key_Down);
                QTest::keyClick(history->list(), Qt::Key_Return);
            }
        }
    });
    frame->RunCommand(FrameMenu::kHistory);
    drain();
    EXPECT_TRUE(win(8003)->restored.empty());
    EXPECT_EQ(titles(frame->GetBackList()), QStringList({"Map of Peru", "Comets"}));

    // Behind a step without a state of its own the newest row is not on screen: it is gone to.
    postMessage(frame.get(), QMM_PUSHSTATE, 0, 0);
    drain();
    auto history = open();
    CQMListWindow& list = *history->list();
    list.SelectItem(list.GetItemAtRow(0));
    emit list.dblClicked(NMTreeView{});
    drain();
    EXPECT_EQ(win(8003)->restored, std::vector<QString>{"Map of Peru"});
}

TEST_F(HistoryWinTest, StandsAtOneThirdOfTheFeatureWindowWithButtonsBottomRight)
{
    frame->ShowMainWin(8001);
    drain();
    auto history = open();
    const CQMMainWin* current = frame->GetCurrentMainWin();
    ASSERT_NE(current, nullptr);
    const QRect reference(current->mapToGlobal(QPoint(0, 0)), current->size());
    // The centre of the window lies at a third of the feature window's width and height: 103 and
    // 92 are half of 206 and 185, rounded down. In a feature window 900 wide the left edge is 300
    // - 103 = 197 from its left.
    EXPECT_EQ(history->geometry(), QRect(reference.left() + reference.width() / 3 - 103,
                                         reference.top() + reference.height() / 3 - 92, 206, 185));
    const QRect client = history->clientRect();
    CDibButton* cancel = history->cancelButton();
    CDibButton* ok = history->okButton();
    ASSERT_TRUE(cancel && ok);
    EXPECT_EQ(cancel->geometry().right(), client.right() - 3);
    EXPECT_EQ(cancel->geometry().bottom(), client.bottom() - 3);
    // QRect::right() is the last column inside, so a difference of 4 leaves three free columns
    // between the buttons.
    EXPECT_EQ(ok->geometry().right(), cancel->geometry().left() - 4);
    EXPECT_EQ(ok->y(), cancel->y());
    // The rectangle is built from its two corners. client.top() is added and subtracted again, so
    // the last row of the list lies at the Cancel button's y minus 4.
    EXPECT_EQ(history->list()->geometry(),
              QRect(client.topLeft() + QPoint(3, 3),
                    QPoint(client.right() - 3, client.top() + cancel->y() - client.top() - 4)));
}

TEST_F(HistoryWinTest, FileHistoryRunsTheWindowModally)
{
    push(8001, "Comets");
    push(8003, "Map of Peru");
    bool seen = false;
    // OnHistoryOK() also ends the modal loop; without it RunCommand() would not return. If the
    // window never appeared, seen would stay false and the test would fail.
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* history = qobject_cast<CHistoryWin*>(top); history && history->isVisible()) {
                seen = history->windowTitle() == "History";
                history->list()->SelectItem(history->list()->GetItemAtRow(1));
                history->OnHistoryOK();
            }
        }
    });
    frame->RunCommand(FrameMenu::kHistory);
    drain();
    EXPECT_TRUE(seen);
    EXPECT_EQ(win(8001)->restored, std::vector<QString>{"Comets"});
}

TEST_F(HistoryWinTest, TheKeysChooseAStepAndEnterGoesThere)
{
    push(8001, "Comets");
    push(8003, "Map of Peru");
    push(8001, "Llamas");
    bool listHadFocus = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* history = qobject_cast<CHistoryWin*>(top);
            if (!history || !history->isVisible())
                continue;
            // The keys go to whichever child has the focus when the window opens, so the reader
            // can start typing without clicking into the list first.
            QWidget* focus = history->focusWidget();
            listHadFocus = focus == history->list();
            // Nothing is selected at first: one Down selects row 0, "Llamas", and the second moves
            // to row 1, "Map of Peru". Return then acts like OK.
            QTest::keyClick(focus, Qt::Key_Down);
            QTest::keyClick(focus, Qt::Key_Down);
            QTest::keyClick(focus, Qt::Key_Return);
        }
    });
    frame->RunCommand(FrameMenu::kHistory);
    drain();
    EXPECT_TRUE(listHadFocus);
    EXPECT_EQ(win(8003)->restored, std::vector<QString>{"Map of Peru"});
}

TEST_F(HistoryWinTest, WritesAPicture)
{
    const QString folder = qEnvironmentVariable("QM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "QM_SCREENSHOT_DIR not set";
    push(8001, "Aardvark");
    push(8003, "Map of Peru");
    push(8001, "");
    auto history = open();
    // Row 1 is "Map of Peru", between the placeholder row and "Aardvark", so the picture shows a
    // selected row and unselected ones.
    history->list()->SelectItem(history->list()->GetItemAtRow(1));
    history->show();
    QDir().mkpath(folder);
    EXPECT_TRUE(history->grab().save(QDir(folder).filePath("history-window.png"), "PNG"));
}

} // namespace
