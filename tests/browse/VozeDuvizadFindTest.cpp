// Voze Duvizad's FIND list as a person uses it: every way of choosing a title adds that title
// alone and leaves the list over the cards; Enter typed right after the letters takes the row
// they lead to; items an update adds are listed under every choice they belong to.

#include "VozeDuvizadWindowFixture.h"
#include "browse/VozeDuvizadChoices.h"
#include "browse/VozeDuvizadControls.h"
#include "browse/VozeDuvizadListWin.h"
#include "browse/VozeDuvizadVirtualListContainer.h"
#include "data/db/SqlStatement.h"
#include "data/db/VozeDuvizadSets.h"
#include "data/import/VozeDuvizadImporter.h"
#include "data/listdata/BaseListData.h"
#include "media/ui/CThumbnail.h"
#include "platform/RegisteredMessages.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QPointer>
#include <QTest>

using namespace qm;
using namespace vdtest;

namespace {

class VozeDuvizadFindTest : public VozeDuvizadWindowTest {
protected:
    VozeDuvizadVirtualListContainer* titles() const
    {
        return window->findChild<VozeDuvizadVirtualListContainer*>();
    }
    CVozeDuvizadTreeControl* list() const { return titles()->GetCurrentList(); }
    CVozeDuvizadEditListSearch* edit() const
    {
        return window->findChild<CVozeDuvizadEditListSearch*>();
    }
    QWidget* closeButton() const
    {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (button->text() == QLatin1String("Close"))
                return button;
        return nullptr;
    }

    /// The title of the list row shown at `index` of its visible rows.
    QString rowTitle(int index) const
    {
        ListItemInfo info;
        info.row = list()->visibleRows().GetAt(index).row;
        return titles()->GetCurrentData()->GetItemInfo(info) ? info.text.trimmed() : QString();
    }

    /// Every title the FIND list holds now.
    QStringList listed() const
    {
        QStringList all;
        CBaseListData* data = titles()->GetCurrentData();
        for (int row = 1; row <= titles()->GetCount(); ++row) {
            ListItemInfo info;
            info.row = row;
            if (data->GetItemInfo(info))
                all << info.text.trimmed();
        }
        return all;
    }

    /// The rows of [Voze Duvizad Data] that the choice of category row `category` and content
    /// row `contentRow` shows.
    int shownRows(int category, int contentRow)
    {
        const int content = qm::vd::ContentValueOfRow(contentRow);
        qm::SqlStatement rows(
            db.Handle(), QStringLiteral("SELECT count(*) FROM [Voze Duvizad Data] WHERE "
                                        "[Show In VozeDuvizad] = 'Y' AND (?1 = '' OR Category = "
                                        "?1) AND (?2 = '' OR Content = ?2)"));
        rows.bindText(1, category > 0 ? VozeDuvizadCategoryCode(category) : QString());
        rows.bindText(2, content > 0 ? VozeDuvizadContentCode(content) : QString());
        return rows.step() ? int(rows.int64(0)) : -1;
    }

    /// Where on the window `widget`'s point `at` lies.
    QPoint onWindow(const QWidget* widget, QPoint at) const
    {
        return widget->mapTo(window.get(), at);
    }

    /// What of the FIND list, if anything, covers the window's point `at`: part of the list box
    /// (a list or its scroll bar), the edit or the Close button wins over any card.
    ::testing::AssertionResult listOnTop(QPoint at) const
    {
        const QWidget* hit = window->childAt(at);
        for (const QWidget* part :
             std::initializer_list<const QWidget*>{titles(), edit(), closeButton()})
            if (hit && (hit == part || part->isAncestorOf(hit)))
                return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "(" << at.x() << ", " << at.y() << ") is "
               << (hit ? hit->metaObject()->className() : "the window");
    }

    /// The number of private messages of `id` among `posted`.
    static int count(const std::vector<FakeFrame::Posted>& posted, int id)
    {
        return int(std::count_if(posted.begin(), posted.end(),
                                 [id](const FakeFrame::Posted& p) { return p.id == id; }));
    }

    /// Types `text` faster than the type-ahead's delay: each key reaches the window, none waits
    /// 300 ms.
    void typeFast(const QString& text)
    {
        QTest::keyClicks(edit(), text);
        QCoreApplication::sendPostedEvents();
    }
    void press(Qt::Key key)
    {
        QTest::keyClick(edit(), key);
        QCoreApplication::sendPostedEvents();
    }
};

/// Counts the cards' presses and releases that reach the window it watches.
class CardClicks : public QObject {
public:
    explicit CardClicks(QObject* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == MessageEvent::eventType()) {
            const int id = static_cast<MessageEvent*>(event)->id();
            count += id == QMM_THUMBCLICKED || id == QMM_THUMBRELEASED ? 1 : 0;
        }
        return false;
    }
};

enum class Way { Click, DoubleClick, Enter, ArrowsAndEnter };

const char* nameOf(Way way)
{
    switch (way) {
    case Way::Click:
        return "click";
    case Way::DoubleClick:
        return "double-click";
    case Way::Enter:
        return "Enter";
    case Way::ArrowsAndEnter:
        return "arrows and Enter";
    }
    return "";
}

/// A click as the window system delivers it: press and release, and the events that follow
/// handled, as a person's next click comes only after them.
void click(QWindow* window, QPoint at)
{
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
}

/// The second click of a double-click: at once after the first, so the window system makes it
/// a double-click.
void secondClick(QWindow* window, QPoint at)
{
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
}

// Over cards that Random scattered (some beneath the list, which hangs below the device), each
// way of choosing a title adds that title only, opens no card, and leaves the list on top.
TEST_F(VozeDuvizadFindTest, EveryWayOfChoosingAddsTheTitleAloneAndKeepsTheListOnTop)
{
    for (const QSize size : {QSize(836, 480), QSize(1280, 1024)}) {
        for (const Way way : {Way::Click, Way::DoubleClick, Way::Enter, Way::ArrowsAndEnter}) {
            SCOPED_TRACE(testing::Message() << nameOf(way) << " at " << size.width());
            CVozeDuvizadMainWin& win = open(size, {0});
            win.MakeRandomList();
            win.ShowFindList();
            frame.take();
            const QRect box(onWindow(titles(), QPoint()), titles()->size());
            int under = 0; // the cards beneath the list
            for (CThumbnail* card : win.resultWindows())
                under += card && card->isVisible() && card->geometry().intersects(box) ? 1 : 0;
            ASSERT_GT(under, 0) << "no card lies beneath the list";

            // The mouse takes a row where it has a card beneath it.
            QWindow* handle = win.window()->windowHandle();
            const auto onScreen = [&win](QPoint point) { return win.mapTo(win.window(), point); };
            int index = -1;
            QPoint at;
            for (int i = 0; i < list()->visibleRows().GetSize() && index < 0; ++i) {
                const QRect& rect = list()->visibleRows().GetAt(i).rect;
                const QRect row(onWindow(list(), rect.topLeft()), rect.size());
                for (CThumbnail* card : win.resultWindows()) {
                    const QRect over = card && card->isVisible() ? row & card->geometry() : QRect();
                    if (over.isValid() && index < 0) {
                        index = i;
                        at = over.center();
                    }
                }
            }
            ASSERT_GE(index, 0) << "no row lies over a card";
            const CardClicks cards(&win);
            QString chosen;
            switch (way) {
            case Way::Click:
                chosen = rowTitle(index);
                click(handle, onScreen(at));
                break;
            case Way::DoubleClick:
                chosen = rowTitle(index);
                click(handle, onScreen(at));
                secondClick(handle, onScreen(at));
                break;
            case Way::Enter:
                chosen = rowTitle(0); // nothing typed: the first row
                press(Qt::Key_Return);
                break;
            case Way::ArrowsAndEnter:
                chosen = rowTitle(1); // the first row, two further down and one back up
                press(Qt::Key_Down);
                press(Qt::Key_Down);
                press(Qt::Key_Down);
                press(Qt::Key_Up);
                press(Qt::Key_Return);
                break;
            }
            const auto posted = frame.take();
            EXPECT_EQ(count(posted, QMM_PUSHSTATE), 1) << "one title added";
            EXPECT_EQ(cards.count, 0) << "no card was clicked";
            ASSERT_FALSE(win.results().empty());
            EXPECT_EQ(win.results()[0].title, chosen);
            EXPECT_EQ(win.nextSlot(), 1);
            ASSERT_TRUE(titles()->isVisible());
            ::testing::AssertionResult onTop = ::testing::AssertionSuccess();
            for (int y = box.top(); y <= box.bottom() && onTop; y += 7)
                for (int x = box.left(); x <= box.right() && onTop; x += 11)
                    onTop = listOnTop(QPoint(x, y));
            for (const QWidget* part : std::initializer_list<const QWidget*>{edit(), closeButton()})
                if (onTop)
                    onTop = listOnTop(onWindow(part, part->rect().center()));
            EXPECT_TRUE(onTop);
        }
    }
}

// Letters typed faster than the type-ahead's delay and Enter straight after: the row the
// letters lead to is added, in the title file's list and in a category's.
TEST_F(VozeDuvizadFindTest, EnterAfterFastTypingAddsTheRowTheLettersLeadTo)
{
    const struct {
        int category; ///< row of the category list
        const char* typed;
        int downs; ///< Down presses after the letters
        bool wait; ///< the type-ahead runs before Enter
        const char* added;
    } cases[] = {
        {0, "Title 3", 0, false, "Title 30"},
        {0, "title 45", 0, false, "Title 45"},
        {0, "Title 3", 1, false, "Title 31"},
        {0, "Title 3", 0, true, "Title 30"},
        {0, "", 0, false, "Title 10"},
        {0, "Title 49", 0, false, "Title 49"},
        {1, "Article 1", 0, false, "Article 12"},
        {1, "Article 1", 2, false, "Article 18"},
        {1, "Article 27", 0, false, "Article 27"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << " \"" << c.typed << "\" " << c.downs);
        CVozeDuvizadMainWin& win = open(QSize(836, 480));
        if (c.category != 0) {
            win.categoryList()->listBox()->setCurrentRow(c.category);
            QCoreApplication::sendPostedEvents();
        }
        win.ShowFindList();
        frame.take();
        typeFast(QString::fromLatin1(c.typed));
        if (c.wait)
            QTest::qWait(CVozeDuvizadMainWin::kTypeAheadDelayMs + 100);
        for (int i = 0; i < c.downs; ++i)
            press(Qt::Key_Down);
        press(Qt::Key_Return);
        frame.take();
        ASSERT_EQ(win.results().size(), 1u);
        EXPECT_EQ(win.results()[0].title, QString::fromLatin1(c.added));
    }
}

// An update adds items to the table; Update Now tells every window. FIND then lists them under
// each choice they belong to, also the choice that was open before the update.
TEST_F(VozeDuvizadFindTest, ItemsAnUpdateAddsAreListedUnderEveryChoiceOfThem)
{
    const struct {
        int category;     ///< row of the category list
        int contentRow;   ///< row of the content list
        const char* line; ///< the update's add line
        const char* title;
    } cases[] = {
        {0, 0, "+|sy000001|The Red Planet|2003|20030101|OL|HIS|Mars| |101", "The Red Planet"},
        {2, 0, "+|yb001947|Flight (1947)|1947|20030101|OC|HIS|Faster| |101", "Flight (1947)"},
        {0, 4, "+|yb001922|Radio (1922)|1922|20030101|OC|GEO|Radio| |101", "Radio (1922)"},
        {0, 10, "+|sy000002|Comets|2003|20030101|OL|GEO|Ice| |101", "Comets"},
        {1, 10, "+|sy000003|Rivers|2003|20030101|OL|GEO|Water| |101", "Rivers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        CVozeDuvizadMainWin& win = open(QSize(836, 480));
        if (c.category != 0) {
            win.categoryList()->listBox()->setCurrentRow(c.category);
            QCoreApplication::sendPostedEvents();
        }
        if (c.contentRow != 0)
            win.contentList()->SelectItem(win.contentList()->GetItemAtRow(c.contentRow));
        ASSERT_FALSE(listed().contains(QString::fromLatin1(c.title)));

        const QString update = services.dir.filePath(QStringLiteral("flg00001.inc"));
        qmtest::writeFile(update, QByteArray(c.line) + "\r\n");
        CVozeDuvizadImporter importer(&db);
        ASSERT_TRUE(importer.Import(update));
        // Update Now tells the frame and every window in it, as they were when it began.
        const int updated =
            RegisterMessage(QString::fromLatin1(CVozeDuvizadMainWin::kUpdateFlagFileMessage));
        std::vector<QPointer<QWidget>> tree{&frame};
        for (QWidget* child : frame.findChildren<QWidget*>())
            tree.emplace_back(child);
        for (const QPointer<QWidget>& told : tree) {
            ASSERT_TRUE(told) << "a window went while the frame's windows were told";
            sendMessage(told, updated, 0, 0);
        }
        QCoreApplication::sendPostedEvents();

        win.ShowFindList();
        EXPECT_TRUE(listed().contains(QString::fromLatin1(c.title)))
            << listed().join(u',').toStdString();
        EXPECT_EQ(titles()->GetCount(), shownRows(c.category, c.contentRow));
        EXPECT_EQ(listed().size(), titles()->GetCount());
        // Typed and chosen, it takes a slot.
        typeFast(QString::fromLatin1(c.title));
        press(Qt::Key_Return);
        frame.take();
        ASSERT_EQ(win.results().size(), 1u);
        EXPECT_EQ(win.results()[0].title, QString::fromLatin1(c.title));
    }
}

} // namespace
