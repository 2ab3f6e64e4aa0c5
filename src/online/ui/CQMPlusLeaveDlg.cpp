/*
 * Runs a modal question in a local event loop and returns the answer as a number. DoModal loads
 * the picture, disables the main window and waits; the buttons, the keys and the close box all go
 * through end, which stops the loop with the result. DoModal then hides the popup and gives the
 * main window its input back. The popup paints the picture and the focus frame itself, and watches
 * the buttons' focus to know when to repaint.
 */
#include "online/ui/CQMPlusLeaveDlg.h"

#include "platform/ProgramTitle.h"
#include "ui/CDib.h"
#include "ui/CDibButton.h"
#include "ui/DialogFrame.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace {

// These values serve both as button ids and as DoModal's results, so a click can pass its id
// straight to end. Callers compare the answer with 1.
constexpr int kResultOk = 1;
constexpr int kResultCancel = 2;

struct ButtonRow {
    int id;
    const char* text;
    QRect rect;
    unsigned normal;
    unsigned pressed;
};

constexpr ButtonRow kButtons[] = {
    {kResultOk, "OK", {289, 214, 103, 23}, 305, 304},
    {kResultCancel, "Cancel", {147, 214, 103, 23}, 303, 302},
};

} // namespace

CQMPlusLeaveDlg::CQMPlusLeaveDlg(QWidget* mainWindow)
    // Not a child of the main window, which is disabled while the popup shows; the owner link
    // ties it to that window instead.
    : QWidget(nullptr, qm::kDialogFrame)
    , mainWindow_(mainWindow)
    , ownerLink_(*this)
{
    setObjectName(QStringLiteral("CQMPlusLeaveDlg"));
    setWindowTitle(qm::kProgramTitle.toString());
    for (const ButtonRow& row : kButtons) {
        auto* button = new CDibButton(0, this);
        button->setObjectName(QString::number(row.id));
        button->setText(QString::fromLatin1(row.text));
        button->setGeometry(row.rect);
        button->LoadBitmaps(row.normal, row.pressed);
        connect(button, &QAbstractButton::clicked, this, [this, id = row.id] { end(id); });
        button->installEventFilter(this); // repaints the focus frame
        (row.id == kResultOk ? ok_ : cancel_) = button;
    }
}

CQMPlusLeaveDlg::~CQMPlusLeaveDlg() = default;

int CQMPlusLeaveDlg::DoModal()
{
    // Loading comes first because it can throw: at this point the main window is still enabled and
    // no owner link is attached, so nothing has to be undone.
    picture_ = std::make_unique<CDib>(static_cast<unsigned>(kPictureId));
    const QSize size(picture_->GetWidth(), picture_->GetHeight());
    setFixedSize(size);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - size.width()) / 2,
             area.top() + (area.height() - size.height()) / 2);
    }
    if (mainWindow_)
        mainWindow_->setEnabled(false);
    ownerLink_.attach(mainWindow_);
    ok_->setFocus();
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    // The loop lives on the stack, so loop_ is valid just while exec runs and is cleared right
    // after; end does nothing outside that time.
    loop_ = &loop;
    const int result = loop.exec();
    loop_ = nullptr;
    hide();
    ownerLink_.detach();
    if (mainWindow_) {
        mainWindow_->setEnabled(true);
        mainWindow_->activateWindow();
    }
    return result;
}

void CQMPlusLeaveDlg::end(int result)
{
    if (loop_)
        loop_->exit(result);
}

void CQMPlusLeaveDlg::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps Qt from closing the widget itself; ending the loop lets DoModal
    // hide the popup and re-enable the main window.
    event->ignore();
    end(kResultCancel);
}

void CQMPlusLeaveDlg::keyPressEvent(QKeyEvent* event)
{
    // The picture buttons hand their keys on to the popup.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Anything but focus on Cancel counts as OK, including the case where neither button has
        // the focus.
        end(focusWidget() == cancel_ ? kResultCancel : kResultOk);
        break;
    case Qt::Key_Escape:
        end(kResultCancel);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool CQMPlusLeaveDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The focus frame lies outside the buttons, on the popup's own surface, so a focus change must
    // repaint the popup. The event itself still goes on to the button.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        update();
    return QWidget::eventFilter(watched, event);
}

void CQMPlusLeaveDlg::paintEvent(QPaintEvent*)
{
    if (!picture_)
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, picture_->image());
    for (const CDibButton* button : {ok_, cancel_}) {
        if (button->hasFocus()) {
            painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
            // drawRect with a one-pixel pen reaches one pixel past the width and height, hence 2
            // and not 3 on the far sides. For OK, x 289 to 391, the frame runs from 286 to 394:
            // three pixels out on both sides.
            painter.drawRect(button->geometry().adjusted(-3, -3, 2, 2));
        }
    }
}
