/*
 * Fills a child widget's list box with overlay titles and turns a chosen row into shared atlas
 * state plus a posted request to open that overlay. Create has to succeed before Fill, which works
 * on the list box made there. Each row borrows a raw pointer to its reference, so the shared list
 * of references is held here while the rows use it.
 */
#include "atlas/ui/CAtlasOverlayList.h"

#include "atlas/ui/AtlasSharedState.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceList.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AtlasOverlayState.h"
#include "ui/CQMListWindow.h"
#include "ui/TreeViewTypes.h"
#include "ui/WindowStyles.h"

#include <QKeyEvent>
#include <QPainter>

CAtlasOverlayList::CAtlasOverlayList() = default;
CAtlasOverlayList::~CAtlasOverlayList() = default;

bool CAtlasOverlayList::Create(const QString& text, int x, int y, QWidget* parent, int id)
{
    setParent(parent);
    setWindowTitle(text);
    setProperty("controlId", id);
    // For a parent 200 high and y 20, the bottom of 267 passes 188 and becomes 188, which leaves a
    // height of 168. A y below the limit still gives a height of 1.
    int bottom = y + kHeight;
    if (parent && bottom >= parent->height() - 12)
        bottom = parent->height() - 12;
    setGeometry(x, y, kWidth, std::max(1, bottom - y));
    list_ = new CQMListWindow(this);
    if (!list_->Create(qm::WS_VISIBLE | qm::WS_VSCROLL, QRect(0, 0, kWidth, kHeight), this,
                       kListId))
        return false;
    connect(list_, &CQMListWindow::dblClicked, this,
            [this](const NMTreeView&) { OnRowDoubleClicked(); });
    show();
    return true;
}

void CAtlasOverlayList::Fill(std::shared_ptr<CReferenceList> overlays)
{
    if (!overlays)
        return;
    overlays_ = std::move(overlays);
    list_->DeleteAllItems();
    for (int i = 0; i < overlays_->GetCount(); ++i) {
        CReference* overlay = overlays_->GetAt(i);
        TVInsertStruct insert;
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.text = qm::fromCp1252(overlay->GetTitle());
        insert.item.lParam = reinterpret_cast<std::uintptr_t>(overlay);
        list_->InsertItem(insert);
    }
}

void CAtlasOverlayList::OnRowDoubleClicked()
{
    const HTREEITEM row = list_->GetSelectedItem();
    if (!row)
        return;
    const auto* overlay = reinterpret_cast<const CReference*>(list_->GetItemParam(row));
    if (!overlay)
        return;
    // The title and the chosen flag are set before the message is posted, so they are in place
    // when it is handled. The message carries a clone, because the row's own reference belongs to
    // the list.
    qm::AtlasOverlayTitle() = list_->GetItemText(row);
    qm::AtlasOverlayChosen() = true;
    qm::postMessage(window(), qm::QMM_OPENREFERENCE, qm::kFeatureAtlas, overlay->Clone());
}

void CAtlasOverlayList::keyPressEvent(QKeyEvent* event)
{
    // The list box passes on the keys it does not use.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With no row selected this does nothing, yet the close request still follows.
        OnRowDoubleClicked();
        emit closeRequested();
        break;
    case Qt::Key_Escape:
        emit closeRequested();
        break;
    default:
        // The base class ignores the event, which lets the key travel on to the parent; returning
        // here skips the accept below.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CAtlasOverlayList::resizeEvent(QResizeEvent*)
{
    // Create sets the geometry before list_ exists; Qt holds back a hidden widget's resize event
    // until it is shown, and by then the list box is made. The top pixel row is left for the black
    // line.
    list_->setGeometry(0, 1, width(), height());
    list_->raise();
    list_->show();
}

void CAtlasOverlayList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 1, width(), height() - 1), Qt::white);
    painter.setPen(Qt::black);
    painter.drawLine(0, 0, width(), 0);
}
