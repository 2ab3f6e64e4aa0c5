#pragma once

// A small dialog built in code: a top-level window with the panes' caption, edge and close box
// that runs its own modal loop while its owner (normally the frame) is disabled. The dialog is
// transient for its owner's window, so the window manager keeps it in front of the owner, and
// a click on the disabled owner brings the dialog forward. It moves by its caption. Enter
// presses the default button (else ends with OK), Escape cancels as the close box does.
//
// A subclass creates its controls and gives the window its size and place in InitDialog(),
// calling the base body first. DoModal() returns 1 for OK, 2 for cancel or close, or the code
// given to EndDialog().

#include "ui/CGenericTabWin.h"
#include "ui/OwnerLink.h"

#include <QPointer>

class QAbstractButton;
class QEventLoop;

class CGenericTabWinDialog : public CGenericTabWin {
    Q_OBJECT
public:
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;

    explicit CGenericTabWinDialog(const QString& title);
    ~CGenericTabWinDialog() override;

    /// The owner; the application's main window unless set before DoModal().
    void setOwner(QWidget* owner) { owner_ = owner; }
    QWidget* owner() const { return owner_; }

    /// Creates the (hidden) window; disables the owner. Only the title and rectangle count.
    bool Create(const QString& title, const QRect& rect, QWidget* parent = nullptr, int childId = 0,
                int iconId = 0) override;
    /// Creates the controls and places the window.
    virtual bool InitDialog() { return true; }

    /// The button Enter presses; none ends the dialog with OK.
    void setDefaultButton(QAbstractButton* button);

    int DoModal();
    void EndDialog(int code);
    void OnOK() { EndDialog(kOk); }
    void OnCancel() { EndDialog(kCancel); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void enableMainWindow();

    QString title_;
    QPointer<QWidget> owner_;
    QPointer<QAbstractButton> defaultButton_;
    QEventLoop* loop_ = nullptr;
    std::optional<int> endCode_;
    qm::OwnerLink ownerLink_;
};

/// A 220 by 150 box with a centred, word-wrapped message and one OK button.
class CSmallMessageBox : public CGenericTabWinDialog {
    Q_OBJECT
public:
    static constexpr unsigned kOkFace = 551;
    static constexpr unsigned kOkPressedFace = 550;

    /// `position` is the box's top-left corner on the screen.
    CSmallMessageBox(const QString& message, const QString& title, const QPoint& position);
    ~CSmallMessageBox() override;

    bool InitDialog() override;
    class CDibButton* okButton() const { return ok_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CDibButton* ok_ = nullptr;
    QString message_;
    QPoint position_;
};
