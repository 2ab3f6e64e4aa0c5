#pragma once

// "Update Notice:": the months the online site offers, six rows at a time with a scroll bar
// beyond six, the question whether to update now, "Update Now" (1), "Cancel" (2) and a check
// box that keeps the notice away for 30 days (checked at first).

#include "ui/CGenericTabWinDialog.h"

#include <QStringList>

class QCheckBox;
class QPushButton;
class QScrollBar;

class CUpdateNoticeDlg : public CGenericTabWinDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 6;
    static constexpr int kWidth = 220;
    static constexpr int kHeight = 297;

    CUpdateNoticeDlg();
    ~CUpdateNoticeDlg() override;

    void SetNotices(const QStringList& notices) { notices_ = notices; }
    bool InitDialog() override;

    bool suppress() const { return suppress_; }
    int firstShown() const { return first_; }
    /// Moves the first notice shown, kept within the list.
    void ScrollTo(int first);

    QPushButton* updateButton() const { return update_; }
    QPushButton* cancelButton() const { return cancel_; }
    QCheckBox* checkBox() const { return check_; }
    QScrollBar* scrollBar() const { return scroll_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect listArea() const;

    QStringList notices_;
    QPushButton* update_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QCheckBox* check_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    int first_ = 0;
    bool suppress_ = true;
};
