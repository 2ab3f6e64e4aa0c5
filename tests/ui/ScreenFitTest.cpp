// Windows kept on a small screen: the geometry rule, and a dialog laid out taller than the
// screen, whose buttons must stay in view.
#include "ui/ScreenFit.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using qm::fitClientRect;

TEST(ScreenFit, ClientRectMovesInsideAndShrinksOnlyWhereItMust)
{
    const QRect screen(0, 0, 836, 480);
    // Left, top, right and bottom. The client area may therefore span x from 2 to 834 and y from
    // 22 to 477.
    const QMargins frame(2, 22, 2, 3);
    // For "below", 300 + 200 + 3 passes 480, so the top moves up to 277 and the size stays. For
    // "too tall", 480 rows do not fit into 480 - 25 = 455, so the height shrinks, while x and the
    // width already fit and are kept.
    struct Case {
        const char* name;
        QRect client;
        QRect fitted;
    } const cases[] = {
        {"inside", {100, 100, 300, 200}, {100, 100, 300, 200}},
        {"below", {100, 300, 300, 200}, {100, 480 - 3 - 200, 300, 200}},
        {"left and above", {-50, 0, 300, 200}, {2, 22, 300, 200}},
        {"too tall", {138, 0, 560, 480}, {138, 22, 560, 480 - 25}},
        {"too wide and tall", {0, 0, 900, 500}, {2, 22, 836 - 4, 480 - 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fitClientRect(c.client, frame, screen), c.fitted);
    }
}

TEST(ScreenFit, ATallDialogScrollsItsContentAndKeepsItsButtonsOnScreen)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog dialog;
    auto* content = new QWidget;
    // The minimum height alone exceeds the screen by 200, so no layout of the dialog could fit
    // without scrolling.
    content->setMinimumSize(300, available.height() + 200);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(content);
    layout->addWidget(buttons);

    qm::fitDialogOnScreen(dialog, nullptr);
    dialog.show();
    const QMargins frame = qm::windowDecoration(nullptr);
    // geometry() leaves out the window frame, so its margins are added before comparing.
    EXPECT_TRUE(available.contains(dialog.geometry().marginsAdded(frame)));
    EXPECT_TRUE(dialog.rect().contains(buttons->geometry()));
    // A QScrollArea holds its widget inside a viewport, which puts the scroll area two parents up.
    auto* scroll = qobject_cast<QScrollArea*>(content->parentWidget()->parentWidget());
    ASSERT_NE(scroll, nullptr);
    EXPECT_GE(content->width(), 300); // the scroll bar does not squeeze it

    // A dialog that fits is left alone.
    QDialog small;
    auto* smallLayout = new QVBoxLayout(&small);
    auto* label = new QWidget;
    smallLayout->addWidget(label);
    small.resize(200, 100);
    qm::fitDialogOnScreen(small, nullptr);
    // Still a direct child: no scroll area was put in between.
    EXPECT_EQ(label->parentWidget(), &small);
    EXPECT_EQ(small.size(), QSize(200, 100));
}

} // namespace
