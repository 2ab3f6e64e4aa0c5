/*
 * Hosts a list inside a captioned pane, keeps it fitted to the client area and starts printing on
 * request. The derived class says whether there is anything to print and does the printing.
 * CreateList must come before any use of List, which is null until then.
 */
#include "ui/CTreeListPane.h"

#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/CQMListWindow.h"
#include "ui/PrintJob.h"
#include "ui/WindowStyles.h"

#include <QPainter>
#include <QPrinter>

void CTreeListPane::Print()
{
    if (!HasPrintout())
        return;
    QPrinter own(QPrinter::HighResolution);
    QPrinter* printer =
        printDialog_ ? (printDialog_(own) ? &own : nullptr) : qm::choosePrinter(this);
    // Null when no printer was chosen, such as when the replacement dialog returns false; nothing
    // is printed then.
    if (printer)
        PrintTo(*printer);
}

bool CTreeListPane::CreateList(int listId)
{
    list_ = new CQMListWindow;
    QRect area = clientRect();
    area.setTop(area.top() + 2);
    return list_->Create(qm::WS_VISIBLE | qm::WS_VSCROLL, area, this, listId);
}

bool CTreeListPane::event(QEvent* event)
{
    if (event->type() == qm::MessageEvent::eventType()) {
        auto& message = static_cast<qm::MessageEvent&>(*event);
        if (message.id() == qm::QMM_PRINTARTICLETEXT) {
            Print();
            return true;
        }
    }
    return CGenericTabWin::event(event);
}

void CTreeListPane::paintEvent(QPaintEvent* event)
{
    CGenericTabWin::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(clientRect(), Qt::white);
}

void CTreeListPane::resizeEvent(QResizeEvent* event)
{
    CGenericTabWin::resizeEvent(event);
    // A resize can come before CreateList, when there is no list to place.
    if (list_) {
        const QRect area = clientRect();
        list_->setGeometry(QRect(QPoint(area.left() + 1, area.top() + 2),
                                 QPoint(area.right() - 1, area.bottom() - 1)));
    }
}
