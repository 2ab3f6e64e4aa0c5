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
    const int line = qm::FindDayHeading(Lines(), month_, day);
    if (line >= 0) {
        const QTextBlock block = document()->findBlockByNumber(line);
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        setTextCursor(cursor);
        const int top =
            static_cast<int>(document()->documentLayout()->blockBoundingRect(block).top());
        verticalScrollBar()->setValue(top);
    }
    setFocus();
}
