// The month calendar, the events reader of rich text and the Month in Brief page over month
// files in a temporary download folder.
#include "data/disc/TextFile.h"
#include "online/ui/CCalandarWin.h"
#include "online/ui/CChronologyPromptWnd.h"
#include "online/ui/CMonthEventsEdit.h"
#include "online/ui/MonthInBriefWnd.h"
#include "online/ui/RtfDocument.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "support/ArtKitHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using namespace qm;

// A copy of a message's values, kept because the event object itself is gone after delivery.
struct Message {
    int id;
    qintptr wParam;
    qintptr lParam;
};

/// A parent that records the messages it receives.
class Recorder : public QWidget {
public:
    std::vector<Message> messages;

protected:
    bool event(QEvent* e) override
    {
        // Everything but a MessageEvent keeps its normal widget handling. Returning true below
        // marks the message as handled.
        if (e->type() != MessageEvent::eventType())
            return QWidget::event(e);
        auto& m = static_cast<MessageEvent&>(*e);
        messages.push_back({m.id(), m.wParam(), m.lParam()});
        return true;
    }
};

void mouse(QWidget* widget, QEvent::Type type, QPoint at)
{
    // Qt separates the button that caused an event from the buttons held after it. A move is
    // caused by none but has the left button down; a release is caused by the left button and
    // leaves none down.
    const bool move = type == QEvent::MouseMove;
    QMouseEvent event(type, at, widget->mapToGlobal(at), move ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
    QCoreApplication::sendEvent(widget, &event);
}

// Plays a whole press, move and release, where the release may fall elsewhere than the press. The
// closing processEvents delivers what the widget has posted, so callers can check the recorded
// messages straight away.
void click(QWidget* widget, QPoint at, QPoint releaseAt)
{
    mouse(widget, QEvent::MouseButtonPress, at);
    mouse(widget, QEvent::MouseMove, releaseAt);
    mouse(widget, QEvent::MouseButtonRelease, releaseAt);
    QCoreApplication::processEvents();
}

void click(QWidget* widget, QPoint at)
{
    click(widget, at, at);
}

// ---- Calendar ----

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent_.resize(400, 300);
        calendar_ = new CCalandarWin(&parent_);
        calendar_->Create(QRect(0, 0, 300, 200), &parent_, 1);
        parent_.show();
    }
    // Picks the month messages out of everything the parent has received since the test began;
    // wParam is the month and lParam the year.
    std::vector<Message> months() const
    {
        std::vector<Message> found;
        for (const Message& m : parent_.messages)
            if (m.id == CCalandarWin::NewMonthSelectedMessage())
                found.push_back(m);
        return found;
    }
    // Counts the day messages so far. The count is not reset between clicks, so tests compare
    // running totals.
    int days() const
    {
        return int(std::count_if(parent_.messages.begin(), parent_.messages.end(), [](auto& m) {
            return m.id == CCalandarWin::NewDaySelectedMessage();
        }));
    }
    Recorder parent_;
    CCalandarWin* calendar_ = nullptr;
};

TEST(Calendar, SizesSnapToWholeCells)
{
    // Sizes round down to a width of 7n + 1 and a height of 7n + 2, with a minimum of 295 by 114.
    // A width of 303 gives 7 * 43 + 1 = 302, and a height of 200 gives 7 * 28 + 2 = 198. The
    // request for 100 by 50 is raised to the minimum.
    const struct {
        QSize asked, got;
    } cases[] = {{{300, 200}, {295, 198}},
                 {{100, 50}, {295, 114}},
                 {{296, 115}, {295, 114}},
                 {{303, 121}, {302, 121}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked.width());
        EXPECT_EQ(CCalandarWin::SnapSize(c.asked), c.got);
    }
    // The parent is declared first so that the calendar is destroyed before it. A Qt parent
    // deletes the children it still has, which must not happen to an object on the stack.
    QWidget parent;
    CCalandarWin calendar;
    calendar.Create(QRect(5, 5, 300, 200), &parent, 1);
    EXPECT_EQ(calendar.size(), QSize(295, 198));
    // Qt holds back the resize event of a hidden widget until it is shown, so the parent is shown
    // before the resize is tried.
    parent.show();
    calendar.resize(410, 260);
    EXPECT_EQ(calendar.size(), QSize(407, 254));
}

TEST(Calendar, DaysInMonth)
{
    // Century years are leap years only when 400 divides them: 2000 has 29 days in February, 1900
    // and 2100 have 28.
    const struct {
        int month, year, days;
    } cases[] = {{2, 2000, 29}, {2, 1900, 28}, {2, 2100, 28}, {2, 2004, 29},
                 {2, 2003, 28}, {4, 2003, 30}, {12, 2003, 31}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(CCalandarWin::DaysInMonth(c.month, c.year), c.days);
    }
}

TEST_F(CalendarTest, SaturdayStartFillsSixRows)
{
    calendar_->SetMonth(3, 2003); // 1 March 2003 was a Saturday
    // Weekdays count from 1 for Sunday to 7 for Saturday, while cell columns count from 0 and the
    // rows of days from 1. Day 31 lies 6 + 30 = 36 cells after the first one, and 36 = 5 * 7 + 1
    // puts it in column 1 of row 6.
    EXPECT_EQ(CCalandarWin::FirstWeekday(3, 2003), 7);
    EXPECT_EQ(calendar_->DayRect(1), calendar_->CellRect(6, 1));
    EXPECT_EQ(calendar_->DayRect(31), calendar_->CellRect(1, 6));
}

TEST_F(CalendarTest, PreviousArrowStopsAtJanuary1997)
{
    // January 1997 is the earliest month the arrow reaches. A click there changes nothing and
    // sends no message.
    calendar_->SetMonth(1, 1997);
    click(calendar_, calendar_->previousHotRect().center());
    EXPECT_EQ(calendar_->month(), 1);
    EXPECT_TRUE(months().empty());

    calendar_->SetMonth(2, 1997);
    click(calendar_, calendar_->previousHotRect().center());
    // Exactly one message, from the click: setting the month by program does not announce itself.
    ASSERT_EQ(months().size(), 1u);
    EXPECT_EQ(months()[0].wParam, 1);
    EXPECT_EQ(months()[0].lParam, 1997);
    EXPECT_EQ(calendar_->month(), 1);
}

TEST_F(CalendarTest, NextArrowCrossesTheYearAndReleaseOutsideDoesNothing)
{
    calendar_->SetMonth(12, 2003);
    // Pressed on the arrow but released at a point away from it, which must cancel the click.
    click(calendar_, calendar_->nextHotRect().center(), QPoint(150, 100));
    EXPECT_TRUE(months().empty());
    EXPECT_EQ(calendar_->month(), 12);

    // The step from month 12 gives month 1 of the next year, and the message carries both new
    // values.
    click(calendar_, calendar_->nextHotRect().center());
    ASSERT_EQ(months().size(), 1u);
    EXPECT_EQ(months()[0].wParam, 1);
    EXPECT_EQ(months()[0].lParam, 2004);
    EXPECT_EQ(calendar_->year(), 2004);
}

TEST_F(CalendarTest, ClickingTheSelectedDayAgainPostsNothing)
{
    calendar_->SetMonth(1, 2003);
    click(calendar_, calendar_->DayRect(7).center());
    EXPECT_EQ(calendar_->selectedDay(), 7);
    EXPECT_EQ(days(), 1);
    // The day is selected already, so the total stays at 1; a different day raises it to 2.
    click(calendar_, calendar_->DayRect(7).center());
    EXPECT_EQ(days(), 1);
    click(calendar_, calendar_->DayRect(8).center());
    EXPECT_EQ(days(), 2);
    ASSERT_FALSE(parent_.messages.empty());
    EXPECT_EQ(parent_.messages.back().wParam, 8);
    // A new month clears the selection.
    click(calendar_, calendar_->nextHotRect().center());
    EXPECT_EQ(calendar_->selectedDay(), -1);
}

// ---- Rich text ----

QStringList linesOf(const QTextDocument& document)
{
    // Gives one string per paragraph of the document, so an empty paragraph shows as an empty
    // string.
    QStringList lines;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

TEST(RichText, KeepsTheSafeSubset)
{
    QTextDocument document;
    // A space right after a control word only ends that word, so of the two spaces after \i0 one
    // is text. The font table and the \* group must leave no text behind, \'e9 is a character
    // given in hex, and \{ and \} are literal braces.
    SetRtfDocument(document, R"({\rtf1{\fonttbl{\f0 Arial;}}Plain {\b bold} \i italic\i0  )"
                             R"(caf\'e9 \{x\}\par {\*\generator Secret}{\fs40 big}})");
    const QStringList lines = linesOf(document);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QString::fromUtf8("Plain bold italic café {x}"));
    EXPECT_EQ(lines[1], QStringLiteral("big"));
    QTextCursor cursor(document.begin());
    // A cursor reports the format of the character before it. Position 8 therefore looks inside
    // "bold", characters 6 to 9, and position 13 inside "italic", characters 11 to 16.
    cursor.setPosition(8);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    cursor.setPosition(13);
    EXPECT_TRUE(cursor.charFormat().fontItalic());
    // RTF gives font sizes in half points, so \fs40 is 20 points.
    EXPECT_EQ(
        QTextCursor(document.lastBlock()).block().begin().fragment().charFormat().fontPointSize(),
        20.0);
}

// ---- Page ----

const unsigned char kGif[] = {'G', 'I',  'F',  '8',  '9',  'a',  1,    0,    1,    0,    0x80, 0,
                              0,   0x00, 0x99, 0x66, 0xff, 0xff, 0xff, 0x2c, 0,    0,    0,    0,
                              1,   0,    1,    0,    0,    0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};

class MonthPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        put("mb200212.001", WithChecksumTrailer("pic200212.gif\r\n01|December news\r\n"));
        // The two events of day 05 must share one heading. The first event of day 07 closes a
        // group it did not open, then brings an object and a link field; the tests look for the
        // events behind it and for the absence of its data.
        put("mb200301.001",
            WithChecksumTrailer("; January\r\npic200301.gif\r\n"
                                "05|Frost returns.\r\n05|A {\\b second} event.\r\n"
                                R"(07|Evil}{\object\objdata 0102}{\field{\*\fldinst HYPERLINK x}})"
                                "\r\n07|Still here.\r\n20|The Nile flood.\r\n"));
        put("pic200301.gif", QByteArray(reinterpret_cast<const char*>(kGif), sizeof kGif));
        frame_.resize(10, 10);
        // The services are callbacks that read the fixture when called, so a test can change
        // offline_ after the page exists and the next month selection sees it.
        MonthInBriefWnd::Services services;
        services.downloadFolder = [this] { return dir_.path(); };
        services.ispOffline = [this] { return offline_; };
        services.reminderText = [] { return QStringLiteral("You have not updated in 3 months."); };
        services.frame = [this]() -> QObject* { return &frame_; };
        services.warn = [this](const QString& text) { warnings_ << text; };
        // Built after the month files are written, because the page picks its first month from the
        // folder.
        page_ = std::make_unique<MonthInBriefWnd>(std::move(services));
        page_->resize(640, 430);
        page_->show();
        QCoreApplication::processEvents();
    }
    void put(const char* name, const QByteArray& bytes)
    {
        QFile file(QDir(dir_.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    qmtest::ArtKitHost art_;
    QTemporaryDir dir_;
    Recorder frame_;
    bool offline_ = false;
    QStringList warnings_;
    // Declared last and so destroyed first, while the folder, the frame and the warning list used
    // by its callbacks still exist.
    std::unique_ptr<MonthInBriefWnd> page_;
};

TEST_F(MonthPageTest, OpensOnTheNewestMonth)
{
    EXPECT_EQ(page_->calendar()->month(), 1);
    EXPECT_EQ(page_->calendar()->year(), 2003);
    EXPECT_TRUE(page_->events()->eventsLoaded());
    EXPECT_TRUE(page_->events()->isVisible());
    EXPECT_FALSE(page_->prompt()->isVisible());
    EXPECT_FALSE(page_->picture().isNull());
    // The hostile event ends itself: the events after it and the trailer survive.
    const QStringList lines = page_->events()->Lines();
    // Two events on 5 January, one heading.
    EXPECT_EQ(lines.count(QStringLiteral("January 5")), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("A second event.")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Still here.")));
    EXPECT_TRUE(lines.contains(QStringLiteral("January 20")));
    EXPECT_FALSE(page_->events()->toPlainText().contains(QStringLiteral("0102")));
    EXPECT_FALSE(page_->events()->toPlainText().contains(QStringLiteral("HYPERLINK")));
    EXPECT_TRUE(page_->CanSelectAll());
    // Saves a picture of the page only when the variable is set; an ordinary run writes nothing.
    if (const char* dir = std::getenv("QM_SCREENSHOT_DIR"))
        page_->grab().save(QDir(dir).filePath("month-in-brief.png"));
}

TEST_F(MonthPageTest, DayClickScrollsToItsHeading)
{
    // Lower than the fixture's 430 pixels, so that the events do not fit and there is something to
    // scroll. The check on the scroll bar's maximum further down confirms it.
    page_->resize(640, 300);
    CMonthEventsEdit* events = page_->events();
    // Probes half a line below the top edge, which falls within the first visible line and not on
    // its border.
    const auto firstVisibleLine = [events] {
        return events->cursorForPosition(QPoint(1, events->fontMetrics().height() / 2))
            .block()
            .text();
    };
    // Each click follows one on day 5, whose heading must not stay marked or in view.
    const struct {
        int day;
        const char* selected;
        const char* top; ///< the first line in view, empty for the end of the month
    } cases[] = {{20, "January 20", "January 20"},
                 {7, "January 7", "January 7"},
                 {6, "", "January 7"},
                 {12, "", "January 20"},
                 {25, "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        click(page_->calendar(), page_->calendar()->DayRect(5).center());
        ASSERT_EQ(firstVisibleLine(), QStringLiteral("January 5"));
        click(page_->calendar(), page_->calendar()->DayRect(c.day).center());
        EXPECT_EQ(events->textCursor().selectedText(), QString::fromLatin1(c.selected));
        if (*c.top)
            EXPECT_EQ(firstVisibleLine(), QString::fromLatin1(c.top));
        else
            EXPECT_EQ(events->verticalScrollBar()->value(), events->verticalScrollBar()->maximum());
    }
    EXPECT_GT(events->verticalScrollBar()->maximum(), 0);
    click(page_->calendar(), page_->calendar()->DayRect(20).center());
    // A widget holds the focus only while its window is active, and a test run may not get its
    // window activated, so that case passes too.
    EXPECT_TRUE(page_->events()->hasFocus() || !page_->isActiveWindow());
    page_->events()->setFocus();
    // Copying depends on the focus as well as on the selection made by the click, so the two are
    // compared with each other and not with a fixed value.
    EXPECT_EQ(page_->CanCopy(), page_->events()->hasFocus());
}

TEST_F(MonthPageTest, MissingMonthsShowPromptOrNoEntry)
{
    const struct {
        int month, year;
        // The newest file is for January 2003. February is later and brings the prompt, unless the
        // provider is offline. November 2002 is earlier than the newest file, so an update is not
        // offered for it.
        bool offline, prompt;
    } cases[] = {{2, 2003, false, true}, {2, 2003, true, false}, {11, 2002, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        offline_ = c.offline;
        page_->MonthSelected(c.month, c.year);
        EXPECT_EQ(page_->prompt()->isVisible(), c.prompt);
        // Exactly one of the prompt and the events is in view.
        EXPECT_NE(page_->events()->isVisible(), c.prompt);
        EXPECT_FALSE(page_->events()->eventsLoaded());
        EXPECT_FALSE(page_->CanCopy());
        EXPECT_TRUE(page_->picture().isNull());
        // The text is set even when the prompt covers it.
        EXPECT_TRUE(page_->events()->toPlainText().contains(
            QStringLiteral("There is no entry available for this month.")));
    }
    // A month with a file must load normally after the misses above.
    page_->MonthSelected(12, 2002);
    EXPECT_TRUE(page_->events()->eventsLoaded());
    EXPECT_TRUE(page_->picture().isNull()); // its picture was never downloaded
}

TEST_F(MonthPageTest, PromptLinkAsksForUpdateNow)
{
    page_->MonthSelected(3, 2003);
    ASSERT_TRUE(page_->prompt()->isVisible());
    // Paints at once instead of queueing, so the link areas are read from a prompt that has been
    // drawn.
    page_->prompt()->repaint();
    ASSERT_FALSE(page_->prompt()->hotRects().empty());
    if (const char* dir = std::getenv("QM_SCREENSHOT_DIR"))
        page_->grab().save(QDir(dir).filePath("month-in-brief-prompt.png"));
    click(page_->prompt(), page_->prompt()->hotRects().front().center());
    // The request goes to the object given by the frame service, and one click sends it once.
    ASSERT_EQ(frame_.messages.size(), 1u);
    EXPECT_EQ(frame_.messages[0].id, QMM_OPENFEATURE);
    EXPECT_EQ(frame_.messages[0].wParam, 8009);
    EXPECT_EQ(frame_.messages[0].lParam, 2);
}

TEST(PromptFlow, WordsWrapAndLongWordsStay)
{
    const QFontMetrics metrics{QFont()};
    const int word = metrics.horizontalAdvance(QStringLiteral("aaaa"));
    // Wide enough for two words, the space between them and one spare pixel, so the third word has
    // to wrap.
    const QRect area(0, 0, word * 2 + metrics.horizontalAdvance(u' ') + 1, 200);
    QPoint pen(0, 0);
    auto pieces =
        CChronologyPromptWnd::FlowText(QStringLiteral("aaaa aaaa aaaa"), pen, area, metrics);
    // Words on one line come back as a single piece, so three words give two pieces.
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].text, QStringLiteral("aaaa aaaa"));
    EXPECT_EQ(pieces[1].rect.topLeft(), QPoint(0, metrics.height()));

    // The pen goes back to the top left so that the second text starts afresh. Its first word is
    // wider than the area and stays whole on the first line; "b" moves to the next.
    pen = QPoint(0, 0);
    pieces = CChronologyPromptWnd::FlowText(QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaa b"), pen, area,
                                            metrics);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].text, QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaa"));
    EXPECT_EQ(pieces[1].rect.top(), metrics.height());
}

} // namespace
