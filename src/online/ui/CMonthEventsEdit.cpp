/*
 * Shows one month's events in a read-only text box and scrolls it to a chosen day. LoadMonth wraps
 * ReadAndShow, which reads the month file, turns its status into a document and records in
 * eventsLoaded_ whether events are on display. ScrollToDay searches the displayed lines with the
 * month number that the last load stored, so a load has to come before it.
 */
#include "online/ui/CMonthEventsEdit.h"

#include "online/MonthInBrief.h"
#include "online/ui/RtfDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <new>

CMonthEventsEdit::CMonthEventsEdit(QWidget* parent)
    : QTextEdit(parent)
{
    setObjectName(QStringLiteral("2"));
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setViewportMargins(5, 0, 5, 0); // five pixels of margin left and right of the text
    document()->setDocumentMargin(0);
}

void CMonthEventsEdit::ShowDocument(const QByteArray& rtf)
{
    qm::SetRtfDocument(*document(), rtf);
    moveCursor(QTextCursor::Start);
}

bool CMonthEventsEdit::LoadMonth(const QString& folder, int month, int year, QString& picture,
                                 const std::function<void(const QString&)>& warn)
{
    try {
        return ReadAndShow(folder, month, year, picture, warn);
    } catch (const std::bad_alloc&) {
        if (warn)
            warn(QStringLiteral(
                "The events for this month cannot be displayed: insufficient memory."));
    } catch (...) {
        if (warn)
            warn(
                QStringLiteral("The events for this month cannot be displayed: unexpected error."));
    }
    // An exception can arrive after picture has been filled, so it is emptied again and a false
    // result carries no picture name.
    picture.clear();
    return false;
}

bool CMonthEventsEdit::ReadAndShow(const QString& folder, int month, int year, QString& picture,
                                   const std::function<void(const QString&)>& warn)
{
    picture.clear();
    month_ = month;
    const qm::MonthFileContent content = qm::ReadMonthFile(folder, year, month);
    switch (content.status) {
    case qm::MonthFileContent::Status::Missing:
        ShowDocument(qm::NoEntryDocument());
        eventsLoaded_ = false;
        return false;
    case qm::MonthFileContent::Status::Unreadable:
        // eventsLoaded_ is left alone here: the old text stays, so the flag still describes what
        // the box shows.
        if (warn)
            warn(QStringLiteral("Unable to open the file %1.").arg(content.path));
        return false;
    case qm::MonthFileContent::Status::Corrupted:
        ShowDocument(qm::CorruptedDocument(month, year));
        eventsLoaded_ = false;
        return false;
    case qm::MonthFileContent::Status::Ok:
        break;
    }
    picture = content.picture;
    ShowDocument(qm::EventsDocument(month, content.events));
    eventsLoaded_ = true;
    return true;
}

QStringList CMonthEventsEdit::Lines() const
{
    QStringList lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

void CMonthEventsEdit::ScrollToDay(int day)
{
    const qm::DayPlace place = qm::FindDayPlace(Lines(), month_, day);
    // Lines() gives one entry per text block in document order, so a line index is also a block
    // number. A negative line gives an invalid block, which is not used below.
    const QTextBlock block = document()->findBlockByNumber(place.line);
    QTextCursor cursor(document());
    if (place.line >= 0)
        cursor = QTextCursor(block);
    else
        cursor.movePosition(QTextCursor::End);
    // A day without events selects nothing: the view goes where the day would stand, at the
    // next day with events or the end of the month, and no earlier day stays marked.
    if (place.found)
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    // setTextCursor scrolls just far enough to make the cursor visible, so the bar is set after
    // it. A block whose top is 240 pixels down gives the value 240 and becomes the first line in
    // view, unless the bar's maximum is smaller.
    verticalScrollBar()->setValue(
        place.line >= 0
            ? static_cast<int>(document()->documentLayout()->blockBoundingRect(block).top())
            : verticalScrollBar()->maximum());
    setFocus();
}
