/*
 * Runs a small window as a blocking question. DoModal() has Create() disable the owner and
 * InitDialog() fill the window, then spins a local QEventLoop until a code arrives. OnOK(),
 * OnCancel() and closing the window all go through EndDialog(), which enables the owner again,
 * stores the code in endCode_ and leaves the loop. CSmallMessageBox adds a fixed size, painted
 * text and one button that is kept between runs.
 */
#include "ui/CGenericTabWinDialog.h"

#include "ui/CDibButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

namespace {

constexpr qm::ColorRef kDialogBackground = qm::paletteIndex(56);

} // namespace

CGenericTabWinDialog::CGenericTabWinDialog(const QString& title)
    : CGenericTabWin(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::Dialog)
    , title_(title)
    , ownerLink_(*this)
{
    setResizable(false);
}

CGenericTabWinDialog::~CGenericTabWinDialog() = default;

// The parent, child id and icon arguments are ignored, and so is InitDialog()'s result: this
// returns true in every case. The rectangle is provisional, as InitDialog() may replace it.
bool CGenericTabWinDialog::Create(const QString& title, const QRect& rect, QWidget*, int, int)
{
    if (!owner_)
        owner_ = qm::uiKit().mainWindow();
    if (owner_)
        owner_->setEnabled(false);
    setWindowTitle(title);
    setGeometry(rect);
    hide();
    ownerLink_.attach(owner_);
    InitDialog();
    return true;
}

void CGenericTabWinDialog::setDefaultButton(QAbstractButton* button)
{
    defaultButton_ = button;
}

void CGenericTabWinDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A hidden or disabled default button is passed over, so Enter still ends a
        // CSmallMessageBox whose bitmaps did not load.
        if (defaultButton_ && defaultButton_->isVisible() && defaultButton_->isEnabled())
            defaultButton_->click();
        else
            OnOK();
        break;
    case Qt::Key_Escape:
        close();
        break;
    default:
        CGenericTabWin::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CGenericTabWinDialog::enableMainWindow()
{
    if (QWidget* main = qm::uiKit().mainWindow()) {
        main->setEnabled(true);
        main->activateWindow();
    }
    // The owner given to setOwner() need not be the main window, so both are enabled.
    if (owner_)
        owner_->setEnabled(true);
}

int CGenericTabWinDialog::DoModal()
{
    endCode_.reset();
    // Disabling the owner moves its focus on to the next control; it comes back at the end.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    if (!Create(title_, QRect(0, 0, 100, 150))) {
        enableMainWindow();
        return kCancel;
    }
    int result = kCancel;
    show();
    raise();
    activateWindow();
    // EndDialog() may already have run, from InitDialog() or during show(). loop_ was null then,
    // so a loop started now would miss that call; the stored code is used instead.
    if (endCode_) {
        result = *endCode_;
    } else {
        QEventLoop loop;
        loop_ = &loop;
        result = loop.exec();
        loop_ = nullptr;
    }
    hide();
    ownerLink_.detach();
    enableMainWindow();
    // The QPointer is null if the widget was destroyed while the loop ran.
    if (focus && focus->isEnabled() && focus->isVisible() && focus->window() != this)
        focus->setFocus(Qt::OtherFocusReason);
    return result;
}

void CGenericTabWinDialog::EndDialog(int code)
{
    enableMainWindow();
    endCode_ = code;
    if (loop_)
        loop_->exit(code);
}

void CGenericTabWinDialog::closeEvent(QCloseEvent* event)
{
    EndDialog(kCancel);
    event->accept(); // hides the window
}

void CGenericTabWinDialog::moveEvent(QMoveEvent* event)
{
    CGenericTabWin::moveEvent(event);
    // The owner stays directly behind the dialog.
    if (owner_ && isVisible())
        raise();
}

void CGenericTabWinDialog::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(clientRect(), qm::kitColor(kDialogBackground));
    // Qt allows one active painter on a widget at a time, so this one ends before the base body
    // paints.
    painter.end();
    CGenericTabWin::paintEvent(event);
}

CSmallMessageBox::CSmallMessageBox(const QString& message, const QString& title,
                                   const QPoint& position)
    : CGenericTabWinDialog(title)
    , message_(message)
    , position_(position)
{
}

CSmallMessageBox::~CSmallMessageBox() = default;

bool CSmallMessageBox::InitDialog()
{
    CGenericTabWinDialog::InitDialog();
    setGeometry(QRect(position_, QSize(220, 150)));
    // A further DoModal() calls InitDialog() again; the button and its connection are made only
    // once.
    if (!ok_) {
        ok_ = new CDibButton(1, this);
        connect(ok_, &QAbstractButton::clicked, this, [this] { OnOK(); });
        setDefaultButton(ok_);
    }
    ok_->hide();
    if (!ok_->LoadBitmaps(kOkFace, kOkPressedFace))
        return true;
    ok_->SizeToBitmap();
    ok_->move(clientRect().topLeft() + QPoint((220 - ok_->width()) / 2, 80));
    ok_->show();
    return true;
}

void CSmallMessageBox::paintEvent(QPaintEvent* event)
{
    CGenericTabWinDialog::paintEvent(event);
    if (message_.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(Qt::black);
    const QRect client = clientRect();
    const QRect text(client.left(), client.top() + 10, client.width(), 60);
    painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, message_);
}
