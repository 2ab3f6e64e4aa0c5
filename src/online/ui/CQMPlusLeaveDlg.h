#pragma once

// The confirmation shown before a web address goes to the browser: a modal popup whose whole
// message is bitmap 362, with OK (id 1) and Cancel (id 2) over it. The program's main window
// takes no input while it shows, and the popup stays in front of it. Enter or Space presses
// the button that has the focus (OK when the popup opens), Escape cancels, Tab moves between
// the buttons; a dotted frame marks the focused one.

#include "ui/OwnerLink.h"

#include <QWidget>
#include <memory>

class CDib;
class CDibButton;
class QEventLoop;

class CQMPlusLeaveDlg : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPictureId = 362;

    /// `mainWindow` (may be null) is disabled while the popup shows.
    explicit CQMPlusLeaveDlg(QWidget* mainWindow);
    ~CQMPlusLeaveDlg() override;

    /// 1 for OK, 2 for Cancel or closing the popup. Throws qm::ResourceError, before anything
    /// is shown, when the picture is missing.
    int DoModal();

    CDibButton* okButton() const { return ok_; }
    CDibButton* cancelButton() const { return cancel_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void end(int result);

    QWidget* mainWindow_;
    std::unique_ptr<CDib> picture_;
    CDibButton* ok_ = nullptr;
    CDibButton* cancel_ = nullptr;
    QEventLoop* loop_ = nullptr;
    qm::OwnerLink ownerLink_;
};
