/*
 * Implements two combo boxes on a shared base that paints the arrow, toggles the drop list and
 * keeps it below the face. Create has to run before the combo is used: it places the face and
 * loads the arrow, and only then builds the list, whose width depends on the arrow's. A choice in
 * the list comes back as a signal, on which the combo takes over the text, stores the row and
 * hides the list.
 */
#include "ui/CustomCombo.h"

#include "ui/CQMListWindow.h"
#include "ui/ListText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kFaceFontTenths = 80; // Arial 8 points bold

QFont faceFont()
{
    return qm::listQFont({kFaceFontTenths, true});
}

} // namespace

// CCustomComboDropList

CCustomComboDropList::CCustomComboDropList(QWidget* parent)
    : QListWidget(parent)
{
    setFont(faceFont());
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // it grows with its rows instead
    // Where the platform activates items on a single click, both signals can come from one click;
    // the combo then just takes the same row twice.
    connect(this, &QListWidget::itemClicked, this, [this] { emit selChange(); });
    connect(this, &QListWidget::itemActivated, this, [this] { emit selChange(); });
}

// CCustomComboBase

CCustomComboBase::CCustomComboBase(QWidget* parent)
    : QWidget(parent)
{
}

CCustomComboBase::~CCustomComboBase()
{
    // The QPointer is null if the parent has already destroyed the list, so it is not deleted
    // twice.
    delete drop_; // a child of the combo's parent, not of the combo
}

// Just the position and width of `rect` shape the face; its full height matters to dropRectFor
// alone. Reparenting hides a widget, which is why each Create ends with show().
void CCustomComboBase::createFace(const QRect& rect, QWidget* parent, int id)
{
    childId_ = id;
    setParent(parent);
    setGeometry(rect.left(), rect.top(), rect.width(), kFaceHeight);
    arrow_ = CDib::TryLoad(kArrowBitmap);
}

// For a combo made at (10, 10), 100 wide and 120 high, with a 16-pixel arrow, the list is at (10,
// 30), 84 wide and 100 high.
QRect CCustomComboBase::dropRectFor(const QRect& rect) const
{
    return QRect(rect.left(), rect.top() + kFaceHeight, std::max(0, rect.width() - arrowWidth()),
                 std::max(0, rect.height() - kFaceHeight));
}

QRect CCustomComboBase::textArea() const
{
    return rect().adjusted(0, 0, -arrowWidth(), 0);
}

void CCustomComboBase::HideDropList()
{
    if (drop_)
        drop_->hide();
}

// In a face 100 wide with a 16-pixel arrow, x from 84 to 99 counts. Without an arrow bitmap no
// click opens the list.
bool CCustomComboBase::inArrow(const QPoint& pos) const
{
    return arrowWidth() > 0 && rect().contains(pos) && pos.x() >= width() - arrowWidth();
}

bool CCustomComboBase::OnArrowClick()
{
    if (!drop_)
        return false;
    if (drop_->isVisible()) {
        // The list is the parent's child, so its geometry is already in the parent's coordinates
        // and names the area the parent must repaint.
        const QRect covered = drop_->geometry();
        drop_->hide();
        if (QWidget* parent = parentWidget())
            parent->update(covered);
        return false;
    }
    drop_->raise();
    drop_->show();
    return true;
}

void CCustomComboBase::raiseDrop(const QSize& size)
{
    if (!drop_)
        return;
    drop_->resize(size);
    drop_->raise();
}

void CCustomComboBase::paintArrow(QPainter& painter)
{
    if (arrow_)
        arrow_->Draw(painter, width() - arrowWidth(), 0);
}

void CCustomComboBase::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && inArrow(event->position().toPoint())) {
        OnArrowClick();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CCustomComboBase::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a double-click event in place of the second press, so without this every other
    // quick click would be lost.
    mousePressEvent(event); // a quick second click on the arrow toggles again
}

void CCustomComboBase::moveEvent(QMoveEvent* event)
{
    // The list follows the face; it keeps its height.
    if (drop_) {
        // Combo and list share a parent, so the combo's new position needs no conversion.
        drop_->move(event->pos() + QPoint(0, kFaceHeight));
        drop_->resize(std::max(0, width() - arrowWidth()), drop_->height());
    }
    QWidget::moveEvent(event);
}

void CCustomComboBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The list is a sibling, so it does not appear or vanish with the combo by itself; both show
    // and hide close it.
    HideDropList();
}

void CCustomComboBase::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    HideDropList();
}

// CCustomComboFrame

CCustomComboFrame::CCustomComboFrame(QWidget* parent)
    : CCustomComboBase(parent)
{
}

CCustomComboFrame::~CCustomComboFrame() = default;

// The style is ignored. Fails only without a parent, which the drop list needs as its own parent.
bool CCustomComboFrame::Create(unsigned, const QRect& rect, QWidget* parent, int id)
{
    if (!parent)
        return false;
    createFace(rect, parent, id);
    setFont(faceFont());
    list_ = new CCustomComboDropList(parent);
    list_->setObjectName(QStringLiteral("combo drop list %1").arg(kListId));
    list_->setGeometry(dropRectFor(rect));
    list_->hide();
    setDropWidget(list_);
    connect(list_, &CCustomComboDropList::selChange, this, &CCustomComboFrame::onListChoice);
    // Recorded before show(), so that a first resize event with this same size is ignored in
    // resizeEvent.
    lastSize_ = size();
    show();
    return true;
}

int CCustomComboFrame::lineHeight() const
{
    // The default font of a window, not the face's or the list's font.
    const QFontMetrics metrics(QApplication::font());
    return metrics.height() + metrics.leading();
}

void CCustomComboFrame::fitListHeight()
{
    // Three rows with a line height of 16 make the list 48 pixels high; an empty list has height
    // 0.
    if (list_)
        raiseDrop(QSize(list_->width(), lineHeight() * list_->count()));
}

int CCustomComboFrame::AddString(const QString& text)
{
    if (!list_)
        return -1;
    list_->addItem(text);
    fitListHeight();
    return list_->count() - 1;
}

// Passing -1 clears just the shown text; selectedRow() and the list's current row stay as they
// were. A row out of range or without text changes nothing at all.
int CCustomComboFrame::SetCurSel(int row)
{
    if (row == -1) {
        shown_.clear(); // shown at the next repaint
        return -1;
    }
    if (!list_ || row < 0 || row >= list_->count())
        return -1;
    const QString text = list_->item(row)->text();
    if (text.isEmpty())
        return -1;
    shown_ = text;
    update(textArea());
    {
        // The row is moved by code here, not by the reader, so the list's signals are held back
        // for this one call.
        const QSignalBlocker block(list_);
        list_->setCurrentRow(row);
    }
    setSelectedRow(row);
    if (list_->isVisible()) {
        const QRect covered = list_->geometry();
        list_->hide();
        parentWidget()->update(covered);
    }
    return 1;
}

void CCustomComboFrame::onListChoice()
{
    // The row is -1 when the list has no current row; the face then keeps its text, but the list
    // still closes.
    const int row = list_->currentRow();
    if (row >= 0) {
        shown_ = list_->item(row)->text();
        update(textArea());
        setSelectedRow(row);
    }
    HideDropList();
}

bool CCustomComboFrame::OnArrowClick()
{
    // The toggle comes first, so a receiver of the notification finds the list in its new state,
    // open or closed.
    const bool opened = CCustomComboBase::OnArrowClick();
    emit notify(NM_CLICK, childId());
    return opened;
}

void CCustomComboFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    paintArrow(painter);
    painter.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges just outside the given rectangle, hence one
    // pixel less each way.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!shown_.isEmpty()) {
        // The two-pixel inset keeps the white fill and the text off the border drawn above.
        const QRect area = textArea().adjusted(2, 2, -2, -2);
        painter.fillRect(area, Qt::white);
        painter.setFont(faceFont());
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, shown_);
    }
}

void CCustomComboFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (event->size() == lastSize_)
        return;
    lastSize_ = event->size();
    // The width is taken anew from the face, unlike in fitListHeight, which keeps the list's own.
    if (list_)
        raiseDrop(QSize(std::max(0, width() - arrowWidth()), lineHeight() * list_->count()));
    update();
}

// CCustomComboEdit

CCustomComboEdit::CCustomComboEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

bool CCustomComboEdit::isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_F2:
        return true;
    default:
        return false;
    }
}

bool CCustomComboEdit::event(QEvent* event)
{
    // Before focus handling, so that Tab reaches the combo too.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
        event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isNavigationKey(key->key())) {
            if (event->type() == QEvent::ShortcutOverride) {
                // Once the override is accepted, Qt delivers the key as an ordinary press, which
                // comes through here again and is then signalled.
                event->accept(); // no shortcut takes it from the edit
                return true;
            }
            emit navigationKey(event->type() == QEvent::KeyPress, key->key());
            const QString text = key->text();
            // Only presses send a character, so Tab, Enter and Escape give one each time they go
            // down and none on release. Arrows, paging keys and F2 carry none of these three.
            if (event->type() == QEvent::KeyPress && text.size() == 1 &&
                (text.at(0) == QLatin1Char('\t') || text.at(0) == QLatin1Char('\r') ||
                 text.at(0) == QChar(0x1B)))
                emit navigationChar(text.at(0));
            event->accept();
            // The event ends here, so QLineEdit does not move the caret on Home or End, and Tab
            // does not shift the focus.
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CCustomComboEdit::mousePressEvent(QMouseEvent* event)
{
    const bool hadFocus = hasFocus();
    QLineEdit::mousePressEvent(event);
    if (!hadFocus)
        selectAll();
}

// CCustomEditCombo

CCustomEditCombo::CCustomEditCombo(QWidget* parent)
    : CCustomComboBase(parent)
{
}

CCustomEditCombo::~CCustomEditCombo() = default;

// The edit is a child of the combo and moves with it, while the list belongs to the parent. The
// face and arrow come first because both widths are reckoned from the arrow.
bool CCustomEditCombo::Create(unsigned, const QRect& rect, QWidget* parent, int id)
{
    if (!parent)
        return false;
    createFace(rect, parent, id);
    edit_ = new CCustomComboEdit(this);
    edit_->setObjectName(QStringLiteral("combo edit %1").arg(kEditId));
    edit_->setGeometry(0, 0, std::max(0, width() - arrowWidth()), kFaceHeight);
    edit_->setMaxLength(kTextLimit);
    // Splits the edit's single signal into the combo's separate press and release signals.
    connect(edit_, &CCustomComboEdit::navigationKey, this, [this](bool pressed, int key) {
        if (pressed)
            emit keyDown(key);
        else
            emit keyUp(key);
    });
    connect(edit_, &CCustomComboEdit::navigationChar, this, &CCustomEditCombo::charTyped);

    list_ = new CQMListWindow(parent);
    list_->Create(0, dropRectFor(rect), parent, kListId);
    list_->setObjectName(QStringLiteral("combo drop list %1").arg(kListId));
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->hide();
    list_->ResetFrame(0);
    setDropWidget(list_);
    connect(list_, &CQMListWindow::selChanged, this, &CCustomEditCombo::onListSelChanged);
    show();
    return true;
}

int CCustomEditCombo::AddString(const QString& text)
{
    return list_ ? list_->AddString(text) : -1;
}

// Needs the edit made by Create. Use ClearText to empty the combo, since an empty text is ignored
// here.
void CCustomEditCombo::SetText(const QString& text)
{
    if (text.isEmpty())
        return;
    remembered_ = text;
    edit_->setText(text);
    edit_->update(edit_->rect().adjusted(0, 0, -arrowWidth(), 0));
}

void CCustomEditCombo::ClearText()
{
    setSelectedRow(0);
    remembered_.clear();
    edit_->clear();
    edit_->repaint();
}

QString CCustomEditCombo::GetEditText() const
{
    return edit_ ? edit_->text() : QString();
}

// Changes the edit alone: the remembered text stays, and an empty text is accepted, unlike in
// SetText.
void CCustomEditCombo::SetEditText(const QString& text)
{
    if (edit_)
        edit_->setText(text);
}

void CCustomEditCombo::SetEditSel(std::uint32_t range, bool noScroll)
{
    const int length = int(edit_->text().size());
    // Both ends are limited to the text length: 0x00050002 selects the characters at 2, 3 and 4,
    // and 0xFFFF0000 the whole text.
    const int start = std::min(int(range & 0xFFFF), length);
    const int end = std::min(int(range >> 16), length);
    const int cursor = edit_->cursorPosition();
    edit_->setSelection(start, end - start);
    if (noScroll)
        edit_->setCursorPosition(cursor);
}

void CCustomEditCombo::SetEditFocus()
{
    edit_->setFocus();
}

void CCustomEditCombo::SetFont(const QFont& font, bool)
{
    edit_->setFont(font);
    if (list_)
        list_->setFont(font);
}

// Runs when the list reports a new selection. The text goes into the edit with everything
// selected, so that typing replaces it, and the focus returns to the edit before the list closes.
void CCustomEditCombo::onListSelChanged(const NMTreeView& notify)
{
    remembered_ = list_->GetItemText(notify.item);
    update(textArea());
    edit_->setText(remembered_);
    edit_->setFocus();
    edit_->selectAll();
    setSelectedRow(list_->currentRow());
    HideDropList();
}

void CCustomEditCombo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The edit covers the rest of the face and paints itself.
    paintArrow(painter);
}

// The edit takes the full new height, not kFaceHeight. The list follows the width and keeps its
// height, but is never made lower than 50 pixels: 30 becomes 50, 120 stays.
void CCustomEditCombo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int width = std::max(0, event->size().width() - arrowWidth());
    // Both children are null until Create has made them, and a resize may come earlier.
    if (edit_) {
        edit_->setGeometry(0, 0, width, event->size().height());
        edit_->raise();
    }
    if (list_)
        raiseDrop(QSize(width, std::max(kMinListHeight, list_->height())));
    update();
}

void CCustomEditCombo::showEvent(QShowEvent* event)
{
    if (edit_)
        edit_->show();
    // The base class then closes the list, so the combo reappears with its edit but without an
    // open list.
    CCustomComboBase::showEvent(event);
}

void CCustomEditCombo::hideEvent(QHideEvent* event)
{
    if (edit_)
        edit_->hide();
    CCustomComboBase::hideEvent(event);
}
