/*
 * Exercises the captioned pane, the modal dialogs built in its style and the host that shows
 * warnings. Mouse and key events are sent in the pane's own coordinates, and the result is read
 * from geometry, pixels, focus and the messages that the fake main window records. DoModal does
 * not return until the dialog ends, so each test of a dialog first queues a zero timer, which runs
 * inside the dialog's event loop, acts as the reader and ends it. What has to be checked while the
 * dialog is open is copied into locals there.
 */
#include "FakeKit.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/CDibButton.h"
#include "ui/CGenericTabWin.h"
#include "ui/CGenericTabWinDialog.h"
#include "ui/RaiseOnClick.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

using namespace qmtest;

namespace {

// A main window that records the private messages it is sent.
class FakeFrame : public QWidget {
public:
    // The number and lParam of each private message, in the order of arrival.
    std::vector<std::pair<int, qintptr>> messages;

protected:
    bool event(QEvent* e) override
    {
        // Private messages are recorded and stop here; all other events get the usual treatment,
        // without which the frame would not work as a widget.
        if (e->type() == qm::MessageEvent::eventType()) {
            auto* m = static_cast<qm::MessageEvent*>(e);
            messages.emplace_back(m->id(), m->lParam());
            return true;
        }
        return QWidget::event(e);
    }
};

struct TabFixture : ::testing::Test {
    TabFixture()
    {
        kit.addFace(CGenericTabWin::kCloseBoxId, 16, 14, Qt::red);
        kit.addFace(CGenericTabWin::kCloseBoxPressedId, 16, 14, Qt::green);
        kit.addFace(7700, 16, 16, Qt::blue); // caption icon
        // Makes this frame the kit's main window, so that what a pane reports on closing ends up
        // in frame.messages.
        kit.main = &frame;
        frame.resize(640, 480);
    }
    FakeKit kit;
    FakeFrame frame;
};

// Press and release are separate so that a test can look at the state in between or let go
// somewhere else.
void press(QWidget& w, QPoint at)
{
    QTest::mousePress(&w, Qt::LeftButton, {}, at);
}

void release(QWidget& w, QPoint at)
{
    QTest::mouseRelease(&w, Qt::LeftButton, {}, at);
}

} // namespace

TEST(CGenericTabWin, FitsTheTitle)
{
    // 10 pixels per character; room for 8.
    auto fits = [](const QString& s) { return s.size() * 10 <= 80; };
    EXPECT_EQ(CGenericTabWin::fitTitle("Search", fits), "SEARCH");
    // Five letters and three dots make eight characters, exactly the 80 pixels allowed. "Distance"
    // has eight letters of its own and is left whole.
    EXPECT_EQ(CGenericTabWin::fitTitle("Dictionary", fits), "DICTI...");
    EXPECT_EQ(CGenericTabWin::fitTitle("Abcdefghi", fits), "ABCDE..."); // one too wide
    EXPECT_EQ(CGenericTabWin::fitTitle("Distance", fits), "DISTANCE");
    auto never = [](const QString&) { return false; };
    // Even when nothing fits, two letters stay before the dots.
    EXPECT_EQ(CGenericTabWin::fitTitle("Topics", never), "TO...");
}

TEST_F(TabFixture, GeometryOfBandCloseBoxAndClient)
{
    CGenericTabWin pane;
    pane.Create("Search by Topic", QRect(10, 10, 213, 402), &frame, 8007);
    EXPECT_FALSE(pane.isVisible());
    // The frame takes 5 pixels on each side and the caption 27 rows: 213 - 10 = 203 wide and 402 -
    // 10 - 27 = 365 high.
    EXPECT_EQ(pane.clientRect(), QRect(5, 32, 203, 365));
    EXPECT_EQ(pane.captionRect(), QRect(5, 5, 203, 27));
    // x = band right (208) - 2 - 16; y = 5 + (27 - 14) / 2 - 1.
    EXPECT_EQ(pane.closeBoxRect(), QRect(190, 10, 16, 14));
    EXPECT_EQ(pane.shownTitle(), "SEARCH BY TOPIC");

    // With a 16 x 16 icon the title starts 28 pixels further right.
    CGenericTabWin withIcon;
    withIcon.Create("Search by Topic", QRect(10, 10, 213, 402), &frame, 8007, 7700);
    EXPECT_EQ(withIcon.titleLeft(), pane.titleLeft() + 28);

    // A very narrow pane shows two characters and "...", and no negative client area.
    pane.resize(40, 20);
    EXPECT_EQ(pane.shownTitle(), "SE...");
    // Frame and caption need 37 rows and the pane has 20; the difference is held at 0 and does not
    // go negative.
    EXPECT_EQ(pane.clientRect().height(), 0);
    EXPECT_GE(pane.clientRect().width(), 0);

    // The caption is drawn: band colour, close box bitmap, black last row.
    pane.resize(213, 402);
    const QImage image = pane.grab().toImage();
    // The first point lies inside the close box. The second is in row 31, the last of the band
    // that starts at 5 and is 27 high. The third is in the band above the title.
    EXPECT_EQ(rgbAt(image, 195, 15), 0xFF0000u);
    EXPECT_EQ(image.pixelColor(100, 31), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(100, 6), kit.paletteColor(58));
}

TEST_F(TabFixture, CloseBoxHidesThePaneOnlyWhenReleasedInside)
{
    // A child counts as visible only when its parents are shown, so without this the checks of
    // isVisible() would say nothing about the pane.
    frame.show();
    CGenericTabWin pane;
    pane.Create("Dictionary", QRect(10, 10, 213, 300), &frame, 8008);
    pane.show();
    const QPoint inside = pane.closeBoxRect().center();

    press(pane, inside);
    EXPECT_TRUE(pane.closeBoxPressed());
    EXPECT_EQ(rgbAt(pane.grab().toImage(), inside.x(), inside.y()), 0x00FF00u);
    release(pane, QPoint(50, 100));
    // Lets anything the release has posted run, so that the checks below do not come too early.
    QCoreApplication::processEvents();
    EXPECT_FALSE(pane.closeBoxPressed());
    EXPECT_TRUE(pane.isVisible());
    EXPECT_TRUE(frame.messages.empty());

    press(pane, inside);
    release(pane, inside);
    QCoreApplication::processEvents();
    EXPECT_FALSE(pane.isVisible());
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_EQ(frame.messages[0], std::make_pair(int(qm::QMM_TOOLBARRELEASE), qintptr(3)));
}

TEST_F(TabFixture, ClientClickKeepsTheFocusOfAChild)
{
    frame.show();
    frame.activateWindow();
    // A widget has the keyboard focus only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    CGenericTabWin pane;
    pane.Create("Find", QRect(10, 10, 213, 300), &frame, 1);
    QLineEdit edit(&pane);
    edit.move(pane.contentsRect().topLeft());
    pane.show();
    edit.setFocus();
    ASSERT_TRUE(edit.hasFocus());
    press(pane, QPoint(100, 200));
    release(pane, QPoint(100, 200));
    EXPECT_TRUE(edit.hasFocus());

    QWidget other(&frame);
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    other.setFocus();
    press(pane, QPoint(100, 200));
    // With the focus outside the pane, a click on its client area takes it to the pane itself.
    // Above, a child had it and kept it.
    EXPECT_TRUE(pane.hasFocus());
}

TEST_F(TabFixture, APressAnywhereInAPaneBringsItOverItsSiblings)
{
    frame.show();
    CGenericTabWin pane; // a tab window: its frame, a plain child and a control that takes
    pane.Create("Dictionary", QRect(10, 10, 213, 300), &frame, 1); // presses itself
    QWidget holder(&pane);
    holder.setGeometry(pane.clientRect());
    // A line edit accepts mouse presses, so they do not travel up to the pane through its parents;
    // the pane must come up nevertheless.
    QLineEdit text(&holder);
    QWidget pad(&frame); // a pane of another kind, marked to come up the same way
    pad.setGeometry(0, 0, 200, 200);
    qm::raiseOnClick(&pad);
    QLabel locator(&pad);
    locator.setGeometry(20, 100, 50, 50);
    pane.show();
    pad.show();
    const QPoint overlap(100, 150); // in both, in frame coordinates
    // childAt gives the innermost widget at the point, so anything inside pad counts as pad.
    // Whatever else is found there counts as the pane.
    auto topAt = [&] {
        QWidget* w = frame.childAt(overlap);
        return w == &pad || pad.isAncestorOf(w) ? static_cast<QWidget*>(&pad) : &pane;
    };
    for (QWidget* target : {static_cast<QWidget*>(&text), &holder, static_cast<QWidget*>(&pane)}) {
        // Each round begins with the pane underneath, so that the press on the target is what
        // brings it up.
        pad.raise();
        ASSERT_EQ(topAt(), &pad);
        press(*target, QPoint(2, 2));
        release(*target, QPoint(2, 2));
        EXPECT_EQ(topAt(), &pane) << target->metaObject()->className();
        press(locator, QPoint(2, 2));
        EXPECT_EQ(topAt(), &pad) << target->metaObject()->className();
    }
}

TEST_F(TabFixture, DialogClosedByItsCloseBoxReturnsCancel)
{
    frame.show();
    CGenericTabWinDialog dialog("History");
    bool ownerDisabled = false;
    QTimer::singleShot(0, [&] {
        // Read while the dialog runs: the owner is disabled for that time and enabled again once
        // DoModal returns.
        ownerDisabled = !frame.isEnabled();
        const QPoint box = dialog.closeBoxRect().center();
        press(dialog, box);
        release(dialog, box);
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(frame.isEnabled());
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_EQ(frame.messages[0].first, qm::QMM_TOOLBARRELEASE);

    // EndDialog with a code of its own.
    QTimer::singleShot(0, [&] { dialog.EndDialog(7); });
    // The same dialog object can be run again, and the code given to EndDialog becomes the result.
    EXPECT_EQ(dialog.DoModal(), 7);
    EXPECT_TRUE(frame.isEnabled());
}

TEST_F(TabFixture, TheFocusGoesBackWhereItWasWhenTheDialogEnds)
{
    // Disabling the owner for the dialog moves its focus to the first button; the text that had
    // it gets it back.
    QWidget button(&frame);
    button.setFocusPolicy(Qt::StrongFocus);
    QLineEdit text(&frame);
    frame.show();
    QApplication::setActiveWindow(&frame);
    text.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &text);
    CGenericTabWinDialog dialog("STICKY NOTE");
    // Starts as the text, so the check below fails if the timer never runs.
    QWidget* focusDuring = &text;
    QTimer::singleShot(0, [&] {
        // Asks the frame and not the application, since another window may be active at this
        // moment.
        focusDuring = frame.focusWidget();
        dialog.EndDialog(2);
    });
    dialog.DoModal();
    EXPECT_NE(focusDuring, &text);
    EXPECT_EQ(frame.focusWidget(), &text);
}

TEST_F(TabFixture, SmallMessageBoxOkReturnsOne)
{
    kit.addFace(CSmallMessageBox::kOkFace, 60, 24, Qt::darkGreen);
    kit.addFace(CSmallMessageBox::kOkPressedFace, 60, 24, Qt::green);
    frame.show();
    CSmallMessageBox box("Text not found.", "FIND", QPoint(300, 200));
    QRect geometry, buttonGeometry;
    QTimer::singleShot(0, [&] {
        geometry = box.geometry();
        buttonGeometry = box.okButton()->geometry();
        QTest::mouseClick(box.okButton(), Qt::LeftButton, {}, QPoint(5, 5));
    });
    EXPECT_EQ(box.DoModal(), 1);
    EXPECT_EQ(geometry, QRect(300, 200, 220, 150));
    // The client area starts at (5, 32) and the button lies 80 further right and down. Its size is
    // that of the face added above.
    EXPECT_EQ(buttonGeometry, QRect(5 + 80, 32 + 80, 60, 24));
    EXPECT_TRUE(frame.isEnabled());
}

TEST_F(TabFixture, SmallMessageBoxText)
{
    // The message is drawn in the rows 10 to 70 of the client area; an empty one draws nothing.
    auto textPixels = [&](const QString& message) {
        CSmallMessageBox box(message, "WORD SEARCH", QPoint(0, 0));
        int count = 0;
        QTimer::singleShot(0, [&] {
            const QImage image = box.grab().toImage();
            const QColor background = kit.paletteColor(56);
            for (int y = 32 + 10; y < 32 + 70; ++y)
                for (int x = 5; x < 215; ++x)
                    count += image.pixelColor(x, y) != background;
            // Without this the box would stay open and DoModal would not return.
            box.EndDialog(2);
        });
        box.DoModal();
        return count;
    };
    EXPECT_GT(textPixels("No Matches Found."), 0);
    EXPECT_EQ(textPixels(QString()), 0);
}

TEST_F(TabFixture, SmallMessageBoxBelongsToTheFrameAndAnswersEnterAndEscape)
{
    kit.addFace(CSmallMessageBox::kOkFace, 60, 24, Qt::darkGreen);
    kit.addFace(CSmallMessageBox::kOkPressedFace, 60, 24, Qt::green);
    frame.show();
    for (const auto& [key, expected] : {std::pair{Qt::Key_Return, 1}, std::pair{Qt::Key_Enter, 1},
                                        std::pair{Qt::Key_Escape, 2}}) {
        CSmallMessageBox box("No Topics Found.", "TOPIC SEARCH", QPoint(100, 100));
        QWindow* transientParent = nullptr;
        // key is a structured binding, which a C++17 lambda cannot capture by its name alone,
        // hence the copy.
        QTimer::singleShot(0, [&, key = key] {
            // The window handle may not exist before the box is shown, so it is read here. The
            // transient parent ties the box to the frame's window.
            transientParent = box.windowHandle() ? box.windowHandle()->transientParent() : nullptr;
            QTest::keyClick(&box, key);
        });
        EXPECT_EQ(box.DoModal(), expected) << key;
        EXPECT_EQ(transientParent, frame.windowHandle());
        EXPECT_TRUE(frame.isEnabled());
    }
}

TEST_F(TabFixture, APaneMovesByItsCaptionAndResizesByItsFrame)
{
    frame.show();
    CGenericTabWin pane;
    ASSERT_TRUE(pane.Create("Search", QRect(50, 60, 200, 300), &frame, 8007));
    pane.show();
    // Both points are in the pane's coordinates as they are at the press. There is a single move,
    // so the pane has not shifted yet when it arrives.
    const auto drag = [&](QPoint from, QPoint by) {
        press(pane, from);
        QTest::mouseMove(&pane, from + by);
        release(pane, from + by);
    };

    drag(QPoint(60, 15), QPoint(30, 20)); // the caption
    EXPECT_EQ(pane.geometry(), QRect(80, 80, 200, 300));
    drag(QPoint(199, 150), QPoint(25, 0)); // the right edge
    EXPECT_EQ(pane.geometry(), QRect(80, 80, 225, 300));
    drag(QPoint(1, 319 - 20), QPoint(0, 0)); // a press that does not move changes nothing
    EXPECT_EQ(pane.geometry(), QRect(80, 80, 225, 300));
    // This corner changes two sides at once: the left edge goes from 80 to 70, which widens 225 to
    // 235, and the height grows from 300 to 310. The top stays.
    drag(QPoint(0, 299), QPoint(-10, 10)); // the bottom-left corner
    EXPECT_EQ(pane.geometry(), QRect(70, 80, 235, 310));

    // Far off: part of the caption stays inside the parent; the client area does not drag.
    drag(QPoint(60, 15), QPoint(2000, 2000));
    EXPECT_LT(pane.x(), frame.width());
    EXPECT_LT(pane.y(), frame.height());
    const QPoint before = pane.pos();
    drag(QPoint(100, 150), QPoint(-40, -40));
    EXPECT_EQ(pane.pos(), before);
}

TEST_F(TabFixture, ADialogMovesByItsCaptionButDoesNotResize)
{
    frame.show();
    CGenericTabWinDialog dialog("History");
    QRect moved, resized;
    QTimer::singleShot(0, [&] {
        // A known place and size inside the loop, so that the expected results can be worked out:
        // 100 + 35 and 100 + 25 for the position.
        dialog.setGeometry(100, 100, 200, 150);
        const QPoint caption(40, 15);
        press(dialog, caption);
        QTest::mouseMove(&dialog, caption + QPoint(35, 25));
        release(dialog, caption + QPoint(35, 25));
        moved = dialog.geometry();
        // The last column of a width of 200, the place where a pane can be dragged wider.
        press(dialog, QPoint(199, 100));
        QTest::mouseMove(&dialog, QPoint(230, 100));
        release(dialog, QPoint(230, 100));
        resized = dialog.geometry();
        dialog.EndDialog(2);
    });
    dialog.DoModal();
    EXPECT_EQ(moved, QRect(135, 125, 200, 150));
    EXPECT_EQ(resized, moved);
}

TEST_F(TabFixture, TheLeastDragSizeStopsTheReadersDragButNotTheOwner)
{
    frame.show();
    CGenericTabWin pane;
    ASSERT_TRUE(pane.Create("Distance", QRect(50, 60, 300, 300), &frame, 8007));
    pane.setLeastDragSize(QSize(250, 280));
    pane.show();
    press(pane, QPoint(299, 150)); // the right edge, far to the left
    // A drag of 200 to the left would leave a width of 100, so it stops at 250. The height is not
    // part of this drag.
    QTest::mouseMove(&pane, QPoint(99, 150));
    release(pane, QPoint(99, 150));
    EXPECT_EQ(pane.size(), QSize(250, 300));
    // Smaller than the least drag size both ways and still accepted. QWidget's own minimum size
    // would not do here, because it limits setGeometry as well.
    pane.setGeometry(QRect(0, 0, 200, 150)); // the owner places it where there is room
    EXPECT_EQ(pane.size(), QSize(200, 150));
}

TEST(UiKitHost, AWarningCarriesItsIconTheProgramsTitleAndRoomForIt)
{
    qm::UiKitHost plain;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    int width = 0;
    QTimer::singleShot(0, [&] {
        // If no message box is open, the locals keep their first values and the checks below fail.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            icon = box->icon();
            title = box->windowTitle();
            width = box->width();
            box->accept();
        }
    });
    plain.showWarningMessage(QStringLiteral("Short."));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(title, QStringLiteral("Quillmark 2003 (Select)"));
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The message is a single short word, so the width has to come from the title: its length in
    // bold type and more than 100 pixels besides.
    EXPECT_GT(width, QFontMetrics(bold).horizontalAdvance(title) + 100);
}
