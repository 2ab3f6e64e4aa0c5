/*
 * Drives the bitmap buttons with faces of one plain colour each, so that a single pixel of a
 * grabbed widget tells which face was drawn. The tests register faces by id in a fake kit, load
 * them into a button, change its state or send it mouse events, and then look at the colour, the
 * button's state or what the parent received. The kit is set up before the buttons load, since an
 * id it was not given counts as a missing face.
 */
#include "FakeKit.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/CCustomDibButton.h"
#include "ui/CDibButton.h"
#include "ui/CRadioButton.h"
#include "ui/CRollOverButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace qmtest;
using qm::ResourceModule;

namespace {

// Grabbing renders the widget afresh, so the colour reflects its state at the time of the call.
// Expected values are written as RRGGBB, without alpha.
QRgb colorOf(QWidget& w, QPoint at = {0, 0})
{
    return rgbAt(w.grab().toImage(), at.x(), at.y());
}

// Sends the move straight to the widget, so neither the real pointer nor a visible window is
// needed. No button is held, which makes it a hover and not a drag.
void moveMouse(QWidget& w, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, w.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
}

// Records the mouse presses and releases and the radio messages its children send it.
class RecordingParent : public QWidget {
public:
    struct Mouse {
        QEvent::Type type;
        QPoint pos;
    };
    std::vector<Mouse> mouse;
    // Senders in order of arrival, taken from the message's lParam; they are not owned here.
    std::vector<CRadioButton*> radioPosts;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        mouse.push_back({e->type(), e->position().toPoint()});
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        mouse.push_back({e->type(), e->position().toPoint()});
    }
    bool event(QEvent* e) override
    {
        // Every private message is consumed here, but only the radio notice is recorded.
        if (e->type() == qm::MessageEvent::eventType()) {
            auto* m = static_cast<qm::MessageEvent*>(e);
            if (m->id() == qm::QMM_RADIOCHECKED)
                radioPosts.push_back(reinterpret_cast<CRadioButton*>(m->lParam()));
            return true;
        }
        return QWidget::event(e);
    }
};

} // namespace

// chooseFace needs no widget: it takes the state and eight flags telling which faces exist. The
// flags run normal, pressed, focused, disabled, then the same four for a checked button.
TEST(CDibButton, ChoosesTheFaceByState)
{
    using F = CDibButton::Face;
    // The faces of (534, 534, 0, 534, 535, 534, 0, 534): no focused faces.
    const std::array<bool, 8> present{true, true, false, true, true, true, false, true};
    struct Case {
        CDibButton::State state;
        F face;
    };
    // The state's fields are pressed, focused, disabled and checked, in that order.
    const Case cases[] = {
        {{false, false, false, false}, F::Normal},
        {{false, false, false, true}, F::CheckedNormal},
        {{true, false, false, true}, F::CheckedPressed},
        {{true, false, false, false}, F::Pressed},
        {{false, true, false, true}, F::CheckedNormal}, // no focused faces
        {{false, false, true, false}, F::Disabled},
        {{false, false, true, true}, F::CheckedDisabled},
    };
    for (const Case& c : cases) {
        // Names the expected face when a case fails, as all cases share one EXPECT line.
        SCOPED_TRACE(static_cast<int>(c.face));
        EXPECT_EQ(CDibButton::chooseFace(c.state, present), c.face);
    }
    // A checked button without checked faces shows its unchecked ones.
    const std::array<bool, 8> plain{true, true, true, true, false, false, false, false};
    // Only the checked part is given up: a checked button that is pressed, focused or disabled
    // still shows that state's unchecked face.
    EXPECT_EQ(CDibButton::chooseFace({true, false, false, true}, plain), F::Pressed);
    EXPECT_EQ(CDibButton::chooseFace({false, true, false, true}, plain), F::Focused);
    EXPECT_EQ(CDibButton::chooseFace({false, false, true, true}, plain), F::Disabled);
    EXPECT_EQ(CDibButton::chooseFace({false, false, false, true}, plain), F::Normal);
}

TEST(CDibButton, ShowsTheFacesItLoaded)
{
    FakeKit kit;
    kit.addFace(534, 10, 8, Qt::red);
    kit.addFace(535, 10, 8, Qt::blue);
    CDibButton button;
    // The ids follow the order of the eight faces, and 0 means no face is wanted, which is not a
    // failure. Only the checked normal face is 535, so blue appears just while the button is
    // checked and up; pressing or disabling it brings back the red 534.
    ASSERT_TRUE(button.LoadBitmaps(534, 534, 0, 534, 535, 534, 0, 534));
    button.SizeToBitmap();
    EXPECT_EQ(button.size(), QSize(10, 8));
    EXPECT_EQ(colorOf(button), 0xFF0000u);
    button.SetCheckState(true);
    EXPECT_EQ(colorOf(button), 0x0000FFu);
    button.setDown(true);
    EXPECT_EQ(colorOf(button), 0xFF0000u);
    button.setDown(false);
    button.setEnabled(false);
    EXPECT_EQ(colorOf(button), 0xFF0000u);
}

TEST(CDibButton, FacesComeFromTheModuleOfTheFirstId)
{
    FakeKit kit;
    kit.addFace(ResourceModule::Program, 6999, 4, 4, Qt::red);
    kit.addFace(ResourceModule::Program, 7500, 4, 4, Qt::green);
    // Id 7500 exists in both modules in different colours. Green shows that the pressed face came
    // from Program, where the first id, 6999, was registered; blue would mean that each id was
    // looked up on its own.
    kit.addFace(ResourceModule::ScreenClass, 7500, 4, 4, Qt::blue);
    CDibButton button;
    ASSERT_TRUE(button.LoadBitmaps(6999, 7500));
    button.setDown(true);
    EXPECT_EQ(colorOf(button), 0x00FF00u);
}

TEST(CDibButton, MissingFaceFailsButKeepsTheFacesFound)
{
    FakeKit kit;
    kit.addFace(7001, 6, 6, Qt::red);
    CDibButton button;
    button.setText("OK");
    // 7002 was not registered, so the load reports failure, yet the red normal face stays and can
    // still size and paint the button.
    EXPECT_FALSE(button.LoadBitmaps(7001, 7002));
    EXPECT_NE(button.face(CDibButton::Normal), nullptr);
    button.SizeToBitmap();
    EXPECT_EQ(colorOf(button), 0xFF0000u);

    // Without a normal face the button still draws something usable.
    CDibButton bare;
    EXPECT_FALSE(bare.LoadBitmaps(7999));
    bare.resize(40, 20);
    EXPECT_FALSE(bare.grab().toImage().isNull());
}

TEST(CDibButton, ForwardsMouseToItsParent)
{
    FakeKit kit;
    kit.addFace(7001, 20, 20, Qt::red);
    // Declared before the button and so destroyed after it. A QWidget deletes the children it
    // still has, which must not happen to one that lives on the stack.
    RecordingParent parent;
    parent.resize(300, 200);
    CDibButton button(1, &parent);
    button.LoadBitmaps(7001);
    button.SizeToBitmap();
    button.move(100, 50);
    button.SetForwardMouse();
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(3, 4));
    QCoreApplication::processEvents();
    ASSERT_EQ(parent.mouse.size(), 2u);
    EXPECT_EQ(parent.mouse[0].type, QEvent::MouseButtonPress);
    // The parent gets the position in its own coordinates: (3, 4) in a button at (100, 50) is
    // (103, 54).
    EXPECT_EQ(parent.mouse[0].pos, QPoint(103, 54));
    EXPECT_EQ(parent.mouse[1].type, QEvent::MouseButtonRelease);
    EXPECT_EQ(parent.mouse[1].pos, QPoint(103, 54));
    // A forwarding button gives the press and release away, so it does not count as clicked
    // itself.
    EXPECT_EQ(clicks, 0);
}

TEST(CRollOverButton, HoverMovesBetweenTwoButtons)
{
    FakeKit kit;
    kit.addFace(7001, 10, 10, Qt::red);   // normal
    kit.addFace(7002, 10, 10, Qt::green); // pressed
    kit.addFace(7003, 10, 10, Qt::blue);  // hover
    QWidget parent;
    CRollOverButton a(&parent), b(&parent);
    // Both buttons share the same three faces, so blue marks whichever one is hovered.
    for (CRollOverButton* button : {&a, &b}) {
        button->LoadBitmaps(7001, 7002);
        ASSERT_TRUE(button->SetHoverBitmap(7003));
        button->SizeToBitmap();
    }
    b.move(10, 0);

    moveMouse(a, {2, 2});
    EXPECT_EQ(CRollOverButton::hotButton(), &a);
    EXPECT_EQ(colorOf(a), 0x0000FFu);
    // No leave event is sent to the first button: the move over the second must take the hover
    // from it and repaint it by itself.
    moveMouse(b, {2, 2});
    EXPECT_EQ(CRollOverButton::hotButton(), &b);
    EXPECT_EQ(colorOf(a), 0xFF0000u);
    EXPECT_EQ(colorOf(b), 0x0000FFu);

    // Pressing the hot button shows its pressed face; releasing ends the hover.
    b.setDown(true);
    EXPECT_EQ(colorOf(b), 0x00FF00u);
    b.setDown(false);
    // The release is inside the button, so the hover ends because of the release and not because
    // the pointer left.
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(CRollOverButton::hotButton(), nullptr);
    EXPECT_EQ(colorOf(b), 0xFF0000u);

    // Leaving the button ends the hover; destroying the hot one clears it.
    moveMouse(a, {2, 2});
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&a, &leave);
    EXPECT_EQ(CRollOverButton::hotButton(), nullptr);
    {
        // This button has no faces loaded and still becomes the hot one. hotButton is shared by
        // all roll-over buttons, so the destructor must clear it or it would point to a dead
        // object.
        CRollOverButton c(&parent);
        moveMouse(c, {1, 1});
        EXPECT_EQ(CRollOverButton::hotButton(), &c);
    }
    EXPECT_EQ(CRollOverButton::hotButton(), nullptr);
}

TEST(CRollOverButton, MissingHoverFaceLeavesTheOthers)
{
    FakeKit kit;
    kit.addFace(7001, 10, 10, Qt::red);
    CRollOverButton button;
    button.LoadBitmaps(7001);
    button.SizeToBitmap();
    EXPECT_FALSE(button.SetHoverBitmap(7009));
    moveMouse(button, {1, 1});
    // The button is under the pointer, but without a hover face it goes on showing the normal one.
    EXPECT_FALSE(button.showsHoverFace());
    EXPECT_EQ(colorOf(button), 0xFF0000u);
}

TEST(CRadioButton, GroupKeepsOneCheckedAndTellsTheParentOnce)
{
    FakeKit kit;
    kit.addFace(7101, 12, 12, Qt::white); // unchecked
    kit.addFace(7102, 12, 12, Qt::black); // checked
    RecordingParent parent;
    std::vector<std::unique_ptr<CRadioButton>> radios;
    for (int i = 0; i < 3; ++i) {
        auto r = std::make_unique<CRadioButton>();
        r->Create(QString("Choice %1").arg(i), 0x9, QRect(0, 20 * i, 120, 16), &parent, i);
        r->LoadBitmaps(7101, 7102);
        radios.push_back(std::move(r));
    }
    CRadioButton check;
    check.Create("Check", 0x3, QRect(0, 80, 120, 16), &parent);
    EXPECT_EQ(check.kind(), CRadioButton::Kind::CheckBox);
    EXPECT_EQ(radios[0]->kind(), CRadioButton::Kind::Radio);
    // Setting a check in code tells the parent nothing: the list of posts checked below holds only
    // the clicked radio.
    radios[0]->SetCheck(true);
    check.SetCheck(true);

    QTest::mouseClick(radios[2].get(), Qt::LeftButton, {}, QPoint(3, 3));
    // The notice to the parent may still be queued after the click; this delivers it before the
    // checks.
    QCoreApplication::processEvents();
    EXPECT_FALSE(radios[0]->GetCheck());
    EXPECT_FALSE(radios[1]->GetCheck());
    EXPECT_TRUE(radios[2]->GetCheck());
    EXPECT_TRUE(check.GetCheck()); // check boxes are not part of the group
    EXPECT_EQ(parent.radioPosts, std::vector<CRadioButton*>{radios[2].get()});

    // Pressing the checked one leaves it checked and tells nobody.
    QTest::mouseClick(radios[2].get(), Qt::LeftButton, {}, QPoint(3, 3));
    QCoreApplication::processEvents();
    EXPECT_TRUE(radios[2]->GetCheck());
    EXPECT_EQ(parent.radioPosts.size(), 1u);

    // The query passes the address of a pointer. The checked radio writes itself there and returns
    // 1, while an unchecked one returns 0, so a group can be asked radio by radio.
    CRadioButton* answer = nullptr;
    EXPECT_EQ(
        qm::sendMessage(radios[2].get(), qm::QMM_RADIOQUERY, 0, reinterpret_cast<qintptr>(&answer)),
        1);
    EXPECT_EQ(answer, radios[2].get());
    EXPECT_EQ(
        qm::sendMessage(radios[1].get(), qm::QMM_RADIOQUERY, 0, reinterpret_cast<qintptr>(&answer)),
        0);

    // The checked radio draws its checked face.
    EXPECT_EQ(colorOf(*radios[2]), 0x000000u);
    EXPECT_EQ(colorOf(*radios[1]), 0xFFFFFFu);
}

TEST(CRadioButton, CheckBoxTogglesOnEveryPress)
{
    // No faces are registered, so the box has to draw itself, and the pixels below test that
    // drawing.
    FakeKit kit;
    QWidget parent;
    CRadioButton box;
    box.Create("Sound", 0x3, QRect(0, 0, 100, 16), &parent);
    // Starts unchecked, so three clicks give checked, unchecked, checked, which leaves it checked
    // for the picture.
    for (bool expected : {true, false, true}) {
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(box.GetCheck(), expected);
    }
    // Checked: the diagonal crosses the box's centre; the frame is black.
    const QImage image = box.grab().toImage();
    EXPECT_EQ(rgbAt(image, 0, 5), 0x000000u);
    EXPECT_EQ(rgbAt(image, 7, 7), 0x000000u);
    // On the same row as the centre but off the diagonal, so the inside is white and not filled.
    EXPECT_EQ(rgbAt(image, 3, 7), 0xFFFFFFu);
}

TEST(CRadioButton, StyleBitsAndCalcSize)
{
    QWidget parent;
    struct Case {
        unsigned style;
        CRadioButton::Kind kind;
    };
    // No single bit decides the kind: 0x9 is a radio, yet 0x8 and 0x3, which hold its two bits,
    // are check boxes. The last case shows that a high bit outside the kind is ignored.
    const Case cases[] = {{0x4, CRadioButton::Kind::Radio},
                          {0x9, CRadioButton::Kind::Radio},
                          {0x8, CRadioButton::Kind::CheckBox},
                          {0x3, CRadioButton::Kind::CheckBox},
                          {0x80000004u, CRadioButton::Kind::Radio}};
    for (const Case& c : cases) {
        CRadioButton r;
        r.Create("x", c.style, QRect(), &parent);
        EXPECT_EQ(r.kind(), c.kind) << c.style;
    }
    CRadioButton label;
    label.Create("Some label", 0x4, QRect(0, 0, 200, 16), &parent);
    const int textWidth = label.fontMetrics().horizontalAdvance("Some label");
    // The text is measured in the label's own font, so the check holds whatever font the machine
    // has. A text 60 pixels wide gives 60 + 16 + 6 = 82 by 16.
    EXPECT_EQ(label.CalcSize(), QSize(textWidth + 16 + 6, 16));
}

namespace {

class MediaButton : public CCustomDibButton {
public:
    using CCustomDibButton::CCustomDibButton;
    // Lets a test hand over a picture, which the button then owns. An empty one will do, as
    // LoadBitmaps succeeds with it.
    void givePicture() { setPicture(std::make_unique<CDib>()); }
};

} // namespace

// Bitmap 337 is in both modules in different colours, to show which is preferred; 609 and 610 are
// only in Program, and 611 is in neither.
TEST(CCustomDibButton, FacesFromTheBundleFirstAndAPictureRequired)
{
    FakeKit kit;
    kit.addFace(ResourceModule::ScreenClass, 334, 8, 8, Qt::red);
    kit.addFace(ResourceModule::ScreenClass, 337, 8, 8, Qt::green);
    kit.addFace(ResourceModule::Program, 337, 8, 8, Qt::blue);
    kit.addFace(ResourceModule::Program, 610, 8, 8, Qt::yellow);
    kit.addFace(ResourceModule::Program, 609, 8, 8, Qt::cyan);

    QWidget parent;
    MediaButton button(&parent);
    // Both faces exist, so the missing picture alone makes this fail.
    EXPECT_FALSE(button.LoadBitmaps(334, 337));
    button.givePicture();
    ASSERT_TRUE(button.LoadBitmaps(334, 337));
    button.SizeToBitmap();
    button.setDown(true);
    EXPECT_EQ(colorOf(button), 0x00FF00u); // the bundle's 337
    button.setDown(false);

    // Not in the bundle: the program's bitmaps serve.
    ASSERT_TRUE(button.LoadBitmaps(610, 609));
    EXPECT_EQ(colorOf(button), 0xFFFF00u);

    // A missing face fails and drops the picture.
    EXPECT_FALSE(button.LoadBitmaps(610, 611));
    EXPECT_EQ(button.picture(), nullptr);

    button.SetPlacement(1, 2, 3, 4, 0x14);
    EXPECT_EQ(button.placement(), QRect(1, 2, 3, 4));
    EXPECT_EQ(button.forcedFlags(), 0x14u);
    // Qt holds back move and resize events while a widget is hidden. With the parent shown,
    // setGeometry delivers them at once and the placement can follow.
    parent.show();
    button.setGeometry(10, 20, 30, 40);
    EXPECT_EQ(button.placement(), QRect(10, 20, 30, 40));
}
