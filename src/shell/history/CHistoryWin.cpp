/*
 * Lists the states of the frame's back list and asks the frame to go to the chosen one. InitDialog
 * places the window, then makes the buttons, which settle where the list ends, then the list and
 * its rows. Each row carries a pointer to its state, which OnHistoryOK reads back to post a copy
 * to the frame. The states must therefore stay alive while the rows can be chosen.
 */
#include "shell/history/CHistoryWin.h"

#include "platform/MessageIds.h"
#include "shell/CBaseWindow.h"
#include "ui/CDibButton.h"
#include "ui/CQMListWindow.h"
#include "ui/CQMMainWin.h"
#include "ui/CQMStateObj.h"
#include "ui/WindowStyles.h"

#include <QPainter>

using namespace qm;

const QString CHistoryWin::kNoTitle = QStringLiteral("No Title!");

namespace {

QString withoutTrailingSpace(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

} // namespace

CHistoryWin::CHistoryWin(const QString& title, CBaseWindow& frame)
    : CGenericTabWinDialog(title)
    , frame_(frame)
{
}

CHistoryWin::~CHistoryWin() = default;

// The current main window gives its place on the screen. Failing that, the owner's top-level
// window gives only its size, with the corner at 0,0; without an owner the rectangle is null.
QRect CHistoryWin::ReferenceRect() const
{
    if (const CQMMainWin* current = frame_.GetCurrentMainWin())
        return QRect(current->mapToGlobal(QPoint(0, 0)), current->size());
    const QWidget* top = owner() ? owner()->window() : nullptr;
    return top ? QRect(QPoint(0, 0), top->size()) : QRect();
}

bool CHistoryWin::InitDialog()
{
    CGenericTabWinDialog::InitDialog();
    // Centred on the point one third across and one third down the reference rectangle.
    const QRect reference = ReferenceRect();
    // A reference at 100,50 of 900 by 600 puts the window's centre at 400,250.
    setGeometry(reference.left() + reference.width() / 3 - kWidth / 2,
                reference.top() + reference.height() / 3 - kHeight / 2, kWidth, kHeight);
    // Counted from the client's top. CreateButtons raises it above the buttons, but leaves it
    // alone when a picture fails to load, and the list then runs down to the margin.
    int listBottom = clientRect().height() - kMargin;
    CreateButtons(&listBottom);
    CreateList(listBottom);
    if (list_) {
        list_->DeleteAllItems();
        Fill();
        // The keys work from the start: the arrows choose a row, Enter goes there.
        list_->setFocus();
    }
    if (ok_)
        setDefaultButton(ok_);
    return true;
}

bool CHistoryWin::CreateButtons(int* listBottom)
{
    const QRect client = clientRect();
    // Both buttons are made together, so cancel_ stands for the pair; another call only loads and
    // places them again.
    if (!cancel_) {
        cancel_ = new CDibButton(1, this);
        cancel_->setProperty("controlId", kCancel);
        connect(cancel_, &QAbstractButton::clicked, this, [this] { OnCancel(); });
        ok_ = new CDibButton(1, this);
        ok_->setProperty("controlId", kOk);
        connect(ok_, &QAbstractButton::clicked, this, &CHistoryWin::OnHistoryOK);
    }
    if (!cancel_->LoadBitmaps(kCancelFace, kCancelPressedFace) ||
        !ok_->LoadBitmaps(kOkFace, kOkPressedFace))
        return false;
    cancel_->SizeToBitmap();
    ok_->SizeToBitmap();
    const int y = client.height() - cancel_->height() - kMargin;
    cancel_->move(client.topLeft() + QPoint(client.width() - cancel_->width() - kMargin, y));
    ok_->move(client.topLeft() +
              QPoint(client.width() - cancel_->width() - ok_->width() - 2 * kMargin, y));
    cancel_->show();
    ok_->show();
    *listBottom = y - kMargin;
    return true;
}

bool CHistoryWin::CreateList(int listBottom)
{
    if (!list_) {
        list_ = new CQMListWindow;
        connect(list_, &CQMListWindow::dblClicked, this, &CHistoryWin::OnHistoryOK);
    }
    const QRect client = clientRect();
    // listBottom is the first row below the list, while QRect wants the last pixel inside, hence
    // the QPoint(1, 1).
    const QRect place(client.topLeft() + QPoint(kMargin, kMargin),
                      client.topLeft() + QPoint(client.width() - kMargin, listBottom) -
                          QPoint(1, 1));
    return list_->Create(WS_VISIBLE | WS_VSCROLL, place, this, kListId);
}

// Step 0 is the newest and rows are appended, so the newest stands on top. A failed insertion ends
// the filling and keeps the rows already there.
void CHistoryWin::Fill()
{
    const CWaybackList& back = frame_.GetBackList();
    for (int i = 0; i < back.GetCount(); ++i) {
        const CQMStateObj* state = back.At(i);
        if (!state)
            continue; // a step without a state of its own
        const QString& title = state->GetTitle();
        TVInsertStruct insert;
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.text = withoutTrailingSpace(title.isEmpty() ? kNoTitle : title);
        insert.item.lParam = reinterpret_cast<std::uintptr_t>(state);
        if (!list_->InsertItem(insert))
            break;
    }
}

// Serves the OK button and a double click in the list. With no row selected nothing is posted, and
// the window closes all the same.
void CHistoryWin::OnHistoryOK()
{
    const HTREEITEM item = list_ ? list_->GetSelectedItem() : kRootItem;
    const auto* state = item != kRootItem
                            ? reinterpret_cast<const CQMStateObj*>(list_->GetItemParam(item))
                            : nullptr;
    // The newest step is the one on screen: going there again would only add it once more.
    if (state && state != frame_.GetBackList().At(0)) {
        // The frame owns the copy from now on; the state in the back list stays where it is.
        if (std::unique_ptr<CQMStateObj> copy = state->Clone()) {
            // Read before the call, because C++ fixes no order for arguments and the copy could
            // already have been moved away.
            const int id = copy->GetId();
            postState(&frame_, QMM_HISTORYGOTO, id, std::move(copy));
        }
    }
    OnOK();
}

void CHistoryWin::paintEvent(QPaintEvent* event)
{
    CGenericTabWinDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // The pen draws one pixel past the rectangle's right and bottom, so one is taken off to keep
    // those lines inside the client.
    painter.drawRect(clientRect().adjusted(0, 0, -1, -1));
}
