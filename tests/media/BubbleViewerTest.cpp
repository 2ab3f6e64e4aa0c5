// The bubble viewer on fixed-size renders of a panorama whose pixels name their own column and
// row: where a view looks, reset, spots by point, stepping to another view, turning and
// zooming; and the bubble window over a fake viewer.

#include "FakeBubbleViewer.h"
#include "media/BubbleNavigator.h"
#include "media/ui/CPhotoWin.h"
#include "media/ui/PanoramaViewer.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace qm::media;

namespace {

constexpr int kWidth = 720; // two columns a degree
// Also two rows a degree, with the horizon at row 180. A view's row is therefore 180 - 2 * pitch.
constexpr int kHeight = 360;
// The centre is the point (32, 24), which the tests below use as the place straight ahead.
const QSize kView(64, 48);

// Red and green hold the column, blue half the row.
QImage markedPanorama(int tint)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image.setPixel(x, y, qRgb(x & 0xFF, (x >> 8) | tint, y / 2));
    return image;
}
int columnOf(QRgb pixel)
{
    // The mask drops the tint, so columns read the same from both views.
    return qRed(pixel) | ((qGreen(pixel) & 0x0F) << 8);
}
// Columns apart, the short way round.
int columnsApart(int a, int b)
{
    // Columns 719 and 0 differ by 719 but are neighbours on the circle, so the result is 1.
    const int d = std::abs(a - b) % kWidth;
    return std::min(d, kWidth - d);
}
int rowOf(QRgb pixel)
{
    // Halving lost the lowest bit: row 181 comes back as 180.
    return qBlue(pixel) * 2;
}

// View 0 looks at heading 90 with "RESET" straight ahead and "Path" (to view 1) 20 degrees to
// the right; view 1 looks at heading 270.
BubbleFile twoViews()
{
    BubbleView quay{QStringLiteral("Quay"), markedPanorama(0x00), 9000, 0, 600, {}};
    // Rectangles are in panorama pixels. "RESET" is centred on column 180, which is 90 degrees.
    // "Path" is centred on 212 + 8 = 220, which is 110 degrees.
    quay.spots = {{QStringLiteral("RESET"), QRect(170, 170, 20, 20), -1},
                  {QStringLiteral("Path"), QRect(212, 170, 16, 20), 1}};
    // The pitch of 10 degrees puts the centre of this view at row 160, above "Back", which starts
    // at row 170.
    BubbleView hill{QStringLiteral("Hill"), markedPanorama(0x10), 27000, 1000, 800, {}};
    hill.spots = {{QStringLiteral("Back"), QRect(530, 170, 20, 20), 0}};
    BubbleFile file;
    file.views = {quay, hill};
    return file;
}

QImage render(BubbleNavigator& navigator)
{
    QImage out(kView, QImage::Format_RGB32);
    navigator.Paint(out);
    return out;
}

QRgb centre(BubbleNavigator& navigator)
{
    return render(navigator).pixel(kView.width() / 2, kView.height() / 2);
}

} // namespace

TEST(BubbleViewer, TheViewLooksAlongItsHeadingAndPitch)
{
    // Expected pixels follow from two a degree: heading 270 and pitch -45 give column 540 and row
    // 180 + 90 = 270.
    const struct {
        double heading, pitch;
        int column, row;
    } cases[] = {
        {90, 0, 180, 180},   {0, 0, 0, 180},       {359.5, 0, 719, 180},
        {180, 30, 360, 120}, {270, -45, 540, 270},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        BubbleNavigator navigator(twoViews());
        // Turn is relative, so the start heading of 90 is taken off first. The start pitch is 0,
        // so the pitch can be passed as it is.
        navigator.Turn(c.heading - navigator.Angles().heading, c.pitch);
        const QRgb pixel = centre(navigator);
        EXPECT_LE(columnsApart(columnOf(pixel), c.column), 1) << columnOf(pixel);
        // The tolerance is wider than for columns because rows are stored halved.
        EXPECT_NEAR(rowOf(pixel), c.row, 2);
    }
    // The panorama wraps: the left and right edges of a view at heading 0 are 60 degrees apart.
    BubbleNavigator navigator(twoViews());
    navigator.Turn(-90, 0);
    const QImage out = render(navigator);
    // The left edge looks 30 degrees left of heading 0, which is column -60 and wraps round to
    // 660.
    EXPECT_LE(columnsApart(columnOf(out.pixel(0, 24)), 720 - 60), 1);
    EXPECT_LE(columnsApart(columnOf(out.pixel(63, 24)), 59), 1);
}

TEST(BubbleViewer, PitchAndZoomStayInRange)
{
    BubbleNavigator navigator(twoViews());
    navigator.Turn(0, 500);
    EXPECT_DOUBLE_EQ(navigator.Angles().pitch, 90) << "the panorama shows up to 90 degrees";
    // A factor below 1 narrows the field of view and one above 1 widens it; both calls go far past
    // the limit to hit the stop.
    navigator.Zoom(0.01);
    EXPECT_DOUBLE_EQ(navigator.Angles().fieldOfView, kMinZoomDegrees);
    navigator.Zoom(100);
    EXPECT_DOUBLE_EQ(navigator.Angles().fieldOfView, kMaxZoomDegrees);
}

TEST(BubbleViewer, ResetRestoresTheStartView)
{
    BubbleNavigator navigator(twoViews());
    const QImage start = render(navigator);
    navigator.Turn(40, 10);
    navigator.Zoom(0.5);
    EXPECT_NE(render(navigator), start);
    // Reset has to undo a change of view as well as turning and zooming, so it is called from the
    // other view.
    navigator.GoTo(1);
    navigator.Reset();
    EXPECT_EQ(navigator.ViewIndex(), 0);
    EXPECT_EQ(render(navigator), start);
}

TEST(BubbleViewer, SpotsByPoint)
{
    BubbleNavigator navigator(twoViews());
    const auto name = [&](QPoint p) {
        const BubbleSpot* spot = navigator.SpotAt(kView, p);
        return spot ? spot->name.toStdString() : std::string("none");
    };
    EXPECT_EQ(name(QPoint(32, 24)), "RESET");
    EXPECT_EQ(name(QPoint(52, 24)), "Path") << "20 degrees right of the centre";
    EXPECT_EQ(name(QPoint(2, 2)), "none");
    // The view is 64 pixels wide, so 63 is the last column inside it.
    EXPECT_EQ(name(QPoint(64, 24)), "none") << "outside the view";
    // Heading 110 brings column 220, the middle of "Path", to the centre.
    navigator.Turn(20, 0);
    EXPECT_EQ(name(QPoint(32, 24)), "Path") << "turned onto it";
}

class BubbleViewerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("Bu000001.bub"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(writeBubbleFile(twoViews()));
        file.close();
        // The same size as the navigator tests use, so the same points meet the same spots.
        window.resize(kView);
        viewer = std::make_unique<PanoramaViewer>(&window);
        ASSERT_EQ(viewer->Open(path), 0) << viewer->ErrorText().toStdString();
        window.show();
    }

    QTemporaryDir dir;
    QString path;
    QWidget window;
    // Declared last and so destroyed first, while the window it was given still exists.
    std::unique_ptr<PanoramaViewer> viewer;
};

TEST_F(BubbleViewerWindow, AClickOnASpotStepsToTheViewItLeadsTo)
{
    // A second navigator over the same data gives the picture that the viewer should show.
    BubbleNavigator expected(twoViews());
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(32, 24)); // RESET leads nowhere
    EXPECT_EQ(viewer->Navigator()->ViewIndex(), 0);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(52, 24));
    EXPECT_EQ(viewer->Navigator()->ViewIndex(), 1);
    expected.GoTo(1);
    EXPECT_EQ(viewer->Render(kView), render(expected)) << "the hill at its start view";
    // The hill's start view looks above its "Back" spot, so there is nothing at the centre.
    EXPECT_EQ(viewer->SpotAt(QPoint(32, 24)), std::nullopt);
    viewer->Reset();
    EXPECT_EQ(viewer->Navigator()->ViewIndex(), 0);
    EXPECT_EQ(viewer->SpotAt(QPoint(32, 24)), QStringLiteral("RESET"));
}

TEST_F(BubbleViewerWindow, DraggingFurtherTurnsFasterAndTheWheelZooms)
{
    // The speed depends on the distance from this press: 10 pixels after the first move, 40 after
    // the second.
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(20, 24));
    QTest::mouseMove(&window, QPoint(30, 24));
    const double start = viewer->Navigator()->Angles().heading;
    viewer->Step();
    const double near = viewer->Navigator()->Angles().heading - start;
    QTest::mouseMove(&window, QPoint(60, 24));
    // Read again just before the step, so that the difference holds the turn of this step and not
    // what came earlier.
    const double before = viewer->Navigator()->Angles().heading;
    viewer->Step();
    const double far = viewer->Navigator()->Angles().heading - before;
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(60, 24));
    EXPECT_GT(near, 0) << "dragging right turns right";
    EXPECT_NEAR(far, 4 * near, 1e-9) << "four times as far, four times as fast";
    EXPECT_EQ(viewer->Navigator()->ViewIndex(), 0) << "a drag is no click on a spot";

    const double fov = viewer->Navigator()->Angles().fieldOfView;
    // An angle delta of 120 is one notch of an ordinary mouse wheel.
    QWheelEvent wheel(QPointF(32, 24), window.mapToGlobal(QPointF(32, 24)), {}, QPoint(0, 120),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&window, &wheel);
    EXPECT_LT(viewer->Navigator()->Angles().fieldOfView, fov) << "the wheel moves closer";
    QTest::keyPress(&window, Qt::Key_Control);
    viewer->Step();
    QTest::keyRelease(&window, Qt::Key_Control);
    EXPECT_GT(viewer->Navigator()->Angles().fieldOfView, fov * 0.9) << "Ctrl moves back out";
}

TEST_F(BubbleViewerWindow, ABadFileFailsToOpenSayingWhy)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Opening for writing emptied the good file. These five bytes are the magic and half of the
    // version field, so the read runs out of data.
    file.write("QMBU\x02");
    file.close();
    EXPECT_NE(viewer->Open(path), 0);
    EXPECT_TRUE(viewer->ErrorText().contains(path)) << viewer->ErrorText().toStdString();
    // SetUp's file had "RESET" at this point, so the failed open must not leave the earlier views
    // in use.
    EXPECT_EQ(viewer->SpotAt(QPoint(32, 24)), std::nullopt);
}

// ---- the bubble window over a fake viewer ----

namespace {

class Parent : public QWidget {
public:
    int doubleClicks = 0;

protected:
    // Qt hands a mouse event that a child ignores to its parent, so this counts the double clicks
    // that the bubble window did not use up.
    void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
};

} // namespace

class PhotoWin : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must be set before a window is created. The factory refers to this fixture's control, so
        // TearDown removes it again before the control goes.
        CPhotoWin::SetViewerFactory(fakeBubbleFactory(control));
        parent.resize(400, 300);
        parent.show();
    }
    void TearDown() override { CPhotoWin::SetViewerFactory({}); }
    std::unique_ptr<CPhotoWin> make()
    {
        auto win = std::make_unique<CPhotoWin>();
        // A fatal assertion would need a function that returns void, so this one only records the
        // failure.
        EXPECT_TRUE(
            win->Create(&parent, QStringLiteral("/photo/Bu000001.bub"), QRect(10, 10, 200, 150)));
        win->show();
        return win;
    }

    FakeBubbleControl control;
    Parent parent;
};

TEST_F(PhotoWin, OneViewerAtATime)
{
    // The viewer belongs to the class rather than to one window, so creating a window replaces the
    // viewer of the one before.
    auto first = make();
    EXPECT_EQ(first->objectName(), QStringLiteral("Photobubble"));
    EXPECT_EQ(control.opened, QStringList{QStringLiteral("/photo/Bu000001.bub")});
    auto second = make();
    EXPECT_EQ(control.created, 2);
    EXPECT_EQ(control.destroyed, 1) << "the first viewer went when the second came";
    EXPECT_EQ(CPhotoWin::LastCreated(), second.get());
    first.reset(); // its viewer is gone already: the second's stays
    EXPECT_EQ(control.destroyed, 1);
    EXPECT_NE(CPhotoWin::Viewer(), nullptr);
    second.reset();
    EXPECT_EQ(control.destroyed, 2);
    EXPECT_EQ(CPhotoWin::Viewer(), nullptr);
}

TEST_F(PhotoWin, ClosingTwiceDestroysTheViewerOnce)
{
    auto win = make();
    win->close();
    win->close();
    EXPECT_EQ(control.destroyed, 1);
    EXPECT_EQ(CPhotoWin::Viewer(), nullptr);
    EXPECT_TRUE(win->isVisible()) << "the window stays until its owner deletes it";
    // Without a viewer the answer is -1; the fake itself would answer 0.
    EXPECT_EQ(win->Redraw(), -1);
    win.reset();
    EXPECT_EQ(control.destroyed, 1);
}

TEST_F(PhotoWin, DoubleClickOnResetResetsOthersReachTheParent)
{
    // Set before make() for clarity; the fake looks the table up at each question, in window
    // coordinates.
    control.spots = {{QRect(0, 0, 20, 20), QStringLiteral("RESET")},
                     {QRect(30, 0, 20, 20), QStringLiteral("Path")}};
    auto win = make();
    QTest::mouseDClick(win.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(control.resets, 1);
    EXPECT_EQ(parent.doubleClicks, 0);
    // This point lies in "Path" and the next in no spot. Only the name "RESET" makes the window
    // keep a double click.
    QTest::mouseDClick(win.get(), Qt::LeftButton, {}, QPoint(35, 5));
    QTest::mouseDClick(win.get(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(control.resets, 1);
    EXPECT_EQ(parent.doubleClicks, 2) << "another spot and no spot get the ordinary handling";
}

TEST_F(PhotoWin, PaletteMessageGoesToTheLastWindowAndNowhereOnceItIsDestroyed)
{
    control.colours = {QColor(Qt::red)};
    auto first = make();
    auto second = make();
    qm::MessageEvent palette(qm::QMM_VIEWERPALETTE);
    // Sent to the older window on purpose: being the receiver is not enough to build the palette.
    QCoreApplication::sendEvent(first.get(), &palette);
    EXPECT_TRUE(first->Palette().empty());
    EXPECT_EQ(second->Palette(), control.colours) << "the window created last builds it";
    second.reset();
    EXPECT_EQ(CPhotoWin::LastCreated(), nullptr);
    qm::MessageEvent late(qm::QMM_VIEWERPALETTE);
    QCoreApplication::sendEvent(first.get(), &late);
    EXPECT_TRUE(first->Palette().empty());
}

TEST_F(PhotoWin, AFileTheViewerCannotOpenFailsCreate)
{
    control.openSucceeds = false;
    // A local window dies before the fixture's parent and takes itself off the parent's list of
    // children, so it is not deleted twice.
    CPhotoWin win;
    EXPECT_FALSE(win.Create(&parent, QStringLiteral("/photo/bad.bub"), QRect(0, 0, 50, 50)));
    EXPECT_EQ(win.ErrorText(), QStringLiteral("the fake viewer refused it"));
    EXPECT_EQ(win.parentWidget(), &parent) << "the window stays";
}
