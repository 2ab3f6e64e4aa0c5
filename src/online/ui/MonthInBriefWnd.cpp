/*
 * Builds a page from a calendar, an events text and an update prompt, and keeps them showing one
 * month. Registered messages reach event(), which loads the newest month, changes the month or
 * scrolls to a day. Loading a month fills the events text and yields a picture name, which
 * ReplacePicture reads from the same download folder. The events text and the prompt occupy the
 * same rectangle, so after a load exactly one of them is made visible. resizeEvent places the
 * children from the top down, each from the one above it.
 */
#include "online/ui/MonthInBriefWnd.h"

#include "online/MonthInBrief.h"
#include "online/ObjectName.h"
#include "online/ui/CCalandarWin.h"
#include "online/ui/CChronologyPromptWnd.h"
#include "online/ui/CMonthEventsEdit.h"
#include "platform/Message.h"
#include "platform/RegisteredMessages.h"
#include "ui/CDib.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

MonthInBriefWnd::MonthInBriefWnd(Services services, QWidget* parent)
    : CQMPlusPageWnd(parent)
    , services_(std::move(services))
{
    setObjectName(QString::number(kPageId));
    setWindowTitle(QStringLiteral("What's Online -- Month In Brief"));
    setFocusPolicy(Qt::StrongFocus);
    calendar_ = new CCalandarWin(this);
    calendar_->Create(QRect(QPoint(158, 121), QPoint(452, 232)), this, 1);
    events_ = new CMonthEventsEdit(this);
    events_->setGeometry(QRect(QPoint(158, 245), QPoint(452, 469)));
    prompt_ = new CChronologyPromptWnd(this);
    prompt_->Create(events_->geometry(), this, 3);
    prompt_->SetServices(services_.reminderText, services_.frame);
    // Posted rather than called, so that loading waits for the event loop and runs after
    // construction is complete.
    qm::postMessage(this, LoadDataMessage(), 0, 0);
}

int MonthInBriefWnd::LoadDataMessage()
{
    static const int id = qm::RegisterMessage(QStringLiteral("MonthInBriefWnd:LoadData"));
    return id;
}

QString MonthInBriefWnd::GetDescription() const
{
    return QStringLiteral("A chronology of the month's major news events that can be saved as "
                          "a permanent record of the year.  Click on a date to see what "
                          "happened or scroll through the month.");
}

QString MonthInBriefWnd::folder() const
{
    return services_.downloadFolder ? services_.downloadFolder() : QString();
}

bool MonthInBriefWnd::event(QEvent* event)
{
    // A new-month message carries the month in wParam and the year in lParam; a new-day message
    // carries the day in wParam. Handled messages get the result 0, and other ids go to the base
    // class.
    if (event->type() == qm::MessageEvent::eventType()) {
        auto* message = static_cast<qm::MessageEvent*>(event);
        const int id = message->id();
        if (id == LoadDataMessage()) {
            LoadData();
        } else if (id == CCalandarWin::NewMonthSelectedMessage()) {
            MonthSelected(static_cast<int>(message->wParam()), static_cast<int>(message->lParam()));
        } else if (id == CCalandarWin::NewDaySelectedMessage()) {
            events_->ScrollToDay(static_cast<int>(message->wParam()));
        } else {
            return CQMPlusPageWnd::event(event);
        }
        message->setResult(0);
        return true;
    }
    return CQMPlusPageWnd::event(event);
}

void MonthInBriefWnd::LoadData()
{
    const QDate today = QDate::currentDate();
    // Month and year come from the same source: both from the newest file, or both from today's
    // date when there is none.
    const std::optional<qm::NewestMonth> newest = qm::FindNewestMonthFile(folder());
    const int month = newest ? newest->month : today.month();
    const int year = newest ? newest->year : today.year();
    calendar_->SetMonth(month, year);
    QString picture;
    if (events_->LoadMonth(folder(), month, year, picture, services_.warn))
        ReplacePicture(picture);
    events_->show();
    prompt_->hide();
}

void MonthInBriefWnd::MonthSelected(int month, int year)
{
    QString picture;
    const bool loaded = events_->LoadMonth(folder(), month, year, picture, services_.warn);
    const bool offline = services_.ispOffline && services_.ispOffline();
    // The prompt needs a failed load as well as the rule's consent, so a month that loads never
    // shows it. The search for the newest file also runs only after a failure.
    const bool prompt =
        !loaded && qm::WantsUpdatePrompt(year, month, qm::FindNewestMonthFile(folder()), offline);
    events_->setVisible(!prompt);
    prompt_->setVisible(prompt);
    // Called whatever the outcome, because an empty name is what clears the picture of the month
    // shown before.
    ReplacePicture(picture);
}

void MonthInBriefWnd::ReplacePicture(const QString& name)
{
    // The old picture goes first, so a rejected name, an absent file or a failed read leaves the
    // page without one.
    picture_ = QImage();
    // The name comes from the month file, and only one accepted as a bare object name is joined to
    // the folder.
    if (!name.isEmpty() && qm::IsBareObjectName(name)) {
        const QString path = QDir(folder()).filePath(name);
        CDib dib;
        if (QFileInfo::exists(path) && dib.ReadGifFile(path, 0))
            picture_ = dib.image();
    }
    update(pictureArea());
}

QRect MonthInBriefWnd::pictureArea() const
{
    const int left = calendar_->geometry().right() + 1;
    const int top = GetDescriptionRect().top();
    // The right edge lies far beyond the window; update() clips it, so the area needs no window
    // width.
    return QRect(QPoint(left, top), QPoint(10000, events_->geometry().top() - 1));
}

void MonthInBriefWnd::resizeEvent(QResizeEvent*)
{
    LayoutDescription();
    const QRect description = GetDescriptionRect();
    // Taken before the calendar and the events text move, so the repaint at the end covers the old
    // place as well as the new.
    const QRect oldPicture = pictureArea();
    // The description and calendar share a fixed height: a description 60 high puts the calendar
    // 75 below the description's top and makes it 104 high, ending at 179 before SnapSize adjusts
    // it.
    const QRect calendar(description.left(), description.bottom() + 1 + 15,
                         std::max(description.width(), 295), 164 - description.height());
    // The frame is painted one pixel outside the events text, so the old outline must be
    // invalidated before the move and the new one after it.
    update(events_->geometry().adjusted(-1, -1, 1, 1));
    calendar_->setGeometry(QRect(calendar.topLeft(), CCalandarWin::SnapSize(calendar.size())));
    const QRect placed = calendar_->geometry();
    const int right = std::max(width() - 10, description.right() + 1);
    // QRect corners are inclusive, hence the -1: a page 400 high ends the box on row 389, and a
    // very low page still ends it on row 279.
    const QRect box(QPoint(placed.left(), placed.bottom() + 1 + 10),
                    QPoint(right - 1, std::max(height() - 10, 280) - 1));
    events_->setGeometry(box);
    update(box.adjusted(-1, -1, 1, 1));
    prompt_->setGeometry(box);
    if (!picture_.isNull())
        update(oldPicture | pictureArea());
}

void MonthInBriefWnd::focusInEvent(QFocusEvent*)
{
    events_->setFocus();
}

void MonthInBriefWnd::PaintBody(QPainter& painter, const QRect&)
{
    const QRect box = events_->geometry();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one past the rectangle's width and height, so only the top left moves
    // out. For text covering columns 158 to 452 the lines fall on 157 and 453.
    painter.drawRect(box.adjusted(-1, -1, 0, 0));
    // The picture stands on the box with a 10-pixel gap: 100 high above a box at 245, it starts at
    // 135.
    if (!picture_.isNull())
        painter.drawImage(calendar_->geometry().right() + 1 + 20,
                          box.top() - picture_.height() - 10, picture_);
}

void MonthInBriefWnd::Copy()
{
    if (events_->eventsLoaded())
        events_->copy();
}

bool MonthInBriefWnd::CanCopy() const
{
    return events_->hasFocus() && events_->isVisible() && events_->eventsLoaded() &&
           events_->textCursor().hasSelection();
}

void MonthInBriefWnd::SelectAll()
{
    if (events_->eventsLoaded())
        events_->selectAll();
}

bool MonthInBriefWnd::CanSelectAll() const
{
    return events_->eventsLoaded();
}
