/*
 * Drives the base window classes directly and through sendMessage, whose return value is the
 * window's answer and whose last argument may hand over a heap object. Small subclasses make the
 * base behaviour reachable: one fills in the window creation, one the cloning of a state. Painting
 * is judged from the pixels of a grabbed image, and text elision from a measuring function passed
 * in, so that neither rests on exact glyph shapes. The last test sends a broadcast through a tree
 * of widgets that delete each other while it runs.
 */
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/CQMMainWin.h"
#include "ui/CQMScrollWnd.h"
#include "ui/CQMStateObj.h"
#include "ui/CStatusWin.h"
#include "ui/CTipWin.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <gtest/gtest.h>

using namespace qm;

// gtest finds this function by argument-dependent lookup, so it stands in the global namespace
// beside QString and not in the unnamed one below. Failed comparisons then show the text itself.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

class PlainWin : public CQMMainWin {
public:
    bool CreateFeatureWindow(const QRect& rect, QWidget* parent) override
    {
        return Create("Plain", rect, parent, 8004);
    }
};

struct Counted {
    // Static, because the objects are gone by the time the test looks. A test sets it to zero
    // before it counts.
    static inline int deleted = 0;
    ~Counted() { ++deleted; }
};

class State : public CQMStateObj {
public:
    // Copies as State, so the clone keeps the class that the dynamic_cast further down looks for.
    std::unique_ptr<CQMStateObj> Clone() const override { return std::make_unique<State>(*this); }
};

} // namespace

TEST(CQMMainWin, DefaultAnswersFreeWhatTheyCannotUse)
{
    QWidget frame;
    PlainWin win;
    ASSERT_TRUE(win.CreateFeatureWindow(QRect(0, 50, 300, 200), &frame));
    EXPECT_EQ(win.GetFeatureId(), 8004);
    EXPECT_TRUE(win.isHidden());
    EXPECT_EQ(win.parentWidget(), &frame);

    EXPECT_EQ(sendMessage(&win, QMM_QUERYDISC), 0x10001);
    EXPECT_EQ(sendMessage(&win, QMM_OPENREFERENCE, 8004, 0), 0);
    Counted::deleted = 0;
    // The object moves into the message and the window answers 0 without using it. It must still
    // be destroyed: one here and one in the next call make the count of 2.
    EXPECT_EQ(sendMessage(&win, QMM_OPENREFERENCE, 8004, std::make_unique<Counted>()), 0);
    EXPECT_EQ(sendMessage(&win, QMM_RESTORESTATE, 0, std::make_unique<Counted>()), 0);
    EXPECT_EQ(Counted::deleted, 2);

    EXPECT_FALSE(win.CanPrint());
    EXPECT_FALSE(win.OnUpdateCopy());
    EXPECT_FALSE(win.OnUpdateSelectAll());
    EXPECT_EQ(win.OnIdle(7), 0);
    // Without an application there is no frame to ask.
    EXPECT_EQ(sendMessage(&win, QMM_ACTIVATE, 8004, 0), 0);

    QWidget tab(&frame);
    tab.show();
    frame.show();
    win.AdoptTabWindow(&tab);
    EXPECT_EQ(tab.parentWidget(), &win);
    // win was never shown, so isVisible() would be false here in any case. isHidden() tells
    // whether tab itself was hidden, which Qt does to a widget when its parent changes.
    EXPECT_FALSE(tab.isHidden());
}

TEST(CQMStateObj, AssignCopiesIdAndTitleAndClonesKeepTheClass)
{
    State a;
    a.SetId(8003);
    a.SetTitle("Map of Europe");
    State b;
    b.Assign(a);
    EXPECT_EQ(b.GetId(), 8003);
    EXPECT_EQ(b.GetTitle(), "Map of Europe");
    // Assigning an object to itself must not lose the title.
    b.Assign(b);
    EXPECT_EQ(b.GetTitle(), "Map of Europe");
    auto copy = a.Clone();
    EXPECT_NE(dynamic_cast<State*>(copy.get()), nullptr);
    EXPECT_EQ(copy->GetDisc(), 1);
    EXPECT_EQ(copy->GetLocationIndex(), 1);
}

TEST(CQMScrollWnd, BaseColours)
{
    CQMScrollWnd pane;
    EXPECT_EQ(pane.GetBkColor(), QColor(255, 255, 255));
    EXPECT_EQ(pane.GetAccentColor(), QColor(195, 176, 108));
    EXPECT_GT(pane.GetVScrollWidth(), 0);
    EXPECT_GT(pane.GetHScrollHeight(), 0);
}

TEST(CStatusWin, ElisionKeepsAtLeastOneCharacter)
{
    // Every character is 10 pixels wide.
    const auto measure = [](const QString& s) { return int(s.size()) * 10; };
    struct Case {
        const char* name;
        QString text;
        int width;
        QString shown;
    };
    // "Alexander the Great" measures 190 against 110. Seven letters and three dots take 100; an
    // eighth letter would reach the full 110 and is dropped. At width 5 not even one letter fits,
    // yet one is kept before the dots, while an empty text gets no dots.
    const Case cases[] = {
        {"fits", "Atlas", 60, "Atlas"},
        {"exactly fits", "Atlas", 60, "Atlas"},
        {"too long", "Alexander the Great", 110, "Alexand..."},
        {"tiny window", "Alexander", 5, "A..."},
        {"empty", "", 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CStatusWin::ElideText(c.text, c.width, measure), c.shown);
    }
}

TEST(CStatusWin, TakesTheTextOfTheMessageAndPaintsIt)
{
    QWidget frame;
    frame.resize(400, 100);
    CStatusWin status;
    ASSERT_TRUE(status.Create(&frame));
    EXPECT_EQ(status.height(), 16);
    EXPECT_EQ(status.objectName(), "Status Window");

    sendMessage(&status, QMM_SETSTATUSTEXT, 0, std::make_unique<QString>("Loading article"));
    EXPECT_EQ(status.GetText(), "Loading article");
    // A message without a text object clears the line.
    sendMessage(&status, QMM_SETSTATUSTEXT, 0, 0);
    EXPECT_EQ(status.GetText(), "");

    status.SetText("Loading");
    status.resize(200, 16);
    const QImage image = status.grab().toImage();
    EXPECT_EQ(image.pixelColor(100, 0), QColor(Qt::black)); // the line along the top
    EXPECT_EQ(image.pixelColor(190, 10), QColor(Qt::white));
    // Glyph shapes depend on the font, so one pixel that is not white is enough. The search starts
    // at row 2, below the black line, which would otherwise count as ink.
    bool inked = false;
    for (int x = 5; x < 60 && !inked; ++x) {
        for (int y = 2; y < 14 && !inked; ++y)
            inked = image.pixelColor(x, y) != QColor(Qt::white);
    }
    EXPECT_TRUE(inked);
}

TEST(CTipWin, TipsShareTheSizeOfTheLargestAndSitBesideTheirOwner)
{
    QWidget owner;
    owner.setGeometry(100, 100, 40, 40);
    owner.show();

    CTipWin longTip("Place a sticky note on the article");
    ASSERT_TRUE(longTip.Create(&owner));
    const QSize afterLong = CTipWin::SharedSize();
    CTipWin shortTip("Print");
    ASSERT_TRUE(shortTip.Create(&owner));
    // The shorter tip must not shrink the size that the longer one set.
    EXPECT_EQ(CTipWin::SharedSize(), afterLong);
    EXPECT_GE(CTipWin::Count(), 2);

    shortTip.Reposition();
    const QRect r(owner.mapToGlobal(QPoint(0, 0)), owner.size());
    EXPECT_EQ(shortTip.x(), r.x() + r.width() - 4);
    EXPECT_EQ(shortTip.width(), afterLong.width() + 4);
    EXPECT_EQ(shortTip.height(), afterLong.height());
    // Placed again, it is centred by its own (now shared) height.
    shortTip.Reposition();
    // 40 is the owner's height. A shared height of 20, for example, puts the tip 10 pixels below
    // the owner's top.
    EXPECT_EQ(shortTip.y(), r.y() + (40 - afterLong.height()) / 2);

    EXPECT_FALSE(CTipWin("x").Create(nullptr));
}

namespace {

/// A widget that counts the messages it gets and may close another widget on the first.
class ClosingReceiver : public QWidget {
public:
    using QWidget::QWidget;
    int received = 0;
    QWidget* closes = nullptr;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != MessageEvent::eventType())
            return QWidget::event(e);
        ++received;
        // The pointer is cleared before the delete, so a further message would delete nothing.
        // Deleting null does nothing either, which covers the receivers that close no one.
        delete std::exchange(closes, nullptr);
        return true;
    }
};

} // namespace

// A broadcast reaches the window and every widget under it once; a receiver that closes
// windows on the way leaves the rest of the broadcast sound.
TEST(WidgetTree, ABroadcastSkipsWindowsClosedOnTheWay)
{
    // Receivers 1 to 3 are the root's children; receiver 4, when there, is receiver 2's child.
    struct Case {
        // closer and closed are indexes into the list of receivers below, where 0 is the root.
        const char* name;
        int closer;
        int closed;
        bool grandchild;
    };
    // In the third case receiver 4 goes too, since Qt deletes a widget's children with it. In the
    // last one the closed widget has already had its turn.
    const Case cases[] = {
        {"the root closes a child", 0, 2, false},
        {"a child closes a later sibling", 1, 3, false},
        {"a child closes a later sibling with a child of its own", 1, 2, true},
        {"a child closes an earlier sibling", 3, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* root = new ClosingReceiver;
        // A QPointer turns null when its widget is deleted, so the loop at the end can pass over
        // the closed ones and ask of each survivor that it got the message once.
        std::vector<QPointer<ClosingReceiver>> all{root};
        for (int i = 0; i < 3; ++i)
            all.emplace_back(new ClosingReceiver(root));
        if (c.grandchild)
            all.emplace_back(new ClosingReceiver(all[2]));
        all[c.closer]->closes = all[c.closed];
        sendToWidgetTree(root, QMM_QUERYDISC);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i]) {
                EXPECT_EQ(all[i]->received, 1) << "receiver " << i;
            }
        }
        delete root;
    }
}
