#pragma once

// The new-edition reminder: at start-up, once a newer edition is expected, a window over the
// start menu tells the reader where to order it, at most every 30 days, until the reader
// ticks "Don't display this message again.". The schedule is "Next Prompt" of the product
// section (see online/NewEditionSchedule.h). The window stays in front of its disabled owner;
// Enter presses OK, Escape closes it as the close box does.

#include "ui/OwnerLink.h"

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QEventLoop;
class QPushButton;

namespace qm {
class ProfileFile;
}

class CNewEditionReminderDlg : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<QDate()>;

    static constexpr int kClientWidth = 450;
    static constexpr int kClientHeight = 275;
    static constexpr int kCheckBoxId = 100;

    /// `owner` (may be null) is disabled while the reminder shows; `today` is the clock (the
    /// system date when empty).
    CNewEditionReminderDlg(QWidget* owner, qm::ProfileFile& settings, Clock today = {});
    ~CNewEditionReminderDlg() override;

    /// 0 when nothing was due (or the first date was just stored), -1 when the reminder is off
    /// or the setting is no date, else the reminder's result (1 after OK).
    int ShowIfDue();

    QPushButton* okButton() const { return ok_; }
    QCheckBox* checkBox() const { return check_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int RunModal();
    void onOk();

    QPointer<QWidget> owner_;
    qm::ProfileFile& settings_;
    Clock today_;
    QPushButton* ok_ = nullptr;
    QCheckBox* check_ = nullptr;
    bool showAgain_ = true;
    QEventLoop* loop_ = nullptr;
    qm::OwnerLink ownerLink_;
};
