#pragma once

// File > History: a small modal window listing the titles of the frame's back list, newest
// first. OK, Enter or a double-click posts the frame a copy of the chosen state with
// QMM_HISTORYGOTO; the lists themselves stay as they are. The list's items point at the states
// in the back list, which cannot change while the window's modal loop runs. The list has the
// focus when the window opens, so the arrow keys choose a row at once.

#include "ui/CGenericTabWinDialog.h"

#include <QPointer>

class CBaseWindow;
class CDibButton;
class CQMListWindow;

class CHistoryWin : public CGenericTabWinDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 206;
    static constexpr int kHeight = 185;
    static constexpr int kListId = 103;
    static constexpr int kMargin = 3;
    static constexpr unsigned kCancelFace = 350;
    static constexpr unsigned kCancelPressedFace = 349;
    static constexpr unsigned kOkFace = 352;
    static constexpr unsigned kOkPressedFace = 351;
    static const QString kNoTitle; // "No Title!"

    CHistoryWin(const QString& title, CBaseWindow& frame);
    ~CHistoryWin() override;

    bool InitDialog() override;
    /// Posts the frame a copy of the selected state, then ends the dialog with OK.
    void OnHistoryOK();

    CQMListWindow* list() const { return list_; }
    CDibButton* okButton() const { return ok_; }
    CDibButton* cancelButton() const { return cancel_; }

protected:
    /// Lists the back list's states, newest first.
    virtual void Fill();
    /// Creates the list above `listBottom` (client coordinates).
    virtual bool CreateList(int listBottom);
    /// Creates both buttons in the bottom-right corner; `listBottom` gets the list's bottom.
    virtual bool CreateButtons(int* listBottom);
    void paintEvent(QPaintEvent* event) override;

private:
    /// The rectangle the window is placed over: the current feature window, or the owner.
    QRect ReferenceRect() const;

    CBaseWindow& frame_;
    CDibButton* cancel_ = nullptr;
    CDibButton* ok_ = nullptr;
    CQMListWindow* list_ = nullptr;
};
