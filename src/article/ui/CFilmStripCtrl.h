#pragma once

// The film of the article's media strip: the pictures one under the other and, below them, the
// "Film Roll Bottom" button that rolls the film down into view and back up. The roll itself is
// qm::FilmStripRoll; this window moves its contents as the roll says (QWidget::scroll, 4 pixels
// every 15 ms), plays the roll's sounds through the program's sound table and tells the frame
// when Stop is usable (QMM_ENABLESTOP). The strip pane steps the pictures one at a time with
// its own scroll buttons (the scroll offset below).

#include "article/FilmStripRoll.h"
#include "ui/CFilmStripWnd.h"

#include <QTimer>

class CDibButton;

class CFilmStripCtrl : public CFilmStripWnd, private qm::FilmStripRoll::Host {
    Q_OBJECT
public:
    static constexpr int kRollButtonId = 25001;
    /// Pixels between pictures.
    static constexpr int kStep = qm::FilmStripRoll::kCell;

    explicit CFilmStripCtrl(QWidget* parent);
    ~CFilmStripCtrl() override;

    QSize GetItemSize() const override { return {44, 32}; }
    int GetRollState() const override { return roll_.GetState(); }
    int RemoveAll() override;
    /// Starts rolling the film up or down (the base's ScrollUp and ScrollDown).
    void ScrollUp() override { StartRollUp(); }
    void ScrollDown() override { StartRollDown(); }
    void StartRollUp() { roll_.StartRollUp(); }
    void StartRollDown() { roll_.StartRollDown(); }

    /// After the pictures are added: rolled up, never rolled, the roll button shown when
    /// there are pictures.
    void ResetRoll();
    /// The roll button (also the pane's "Film Roll Top").
    void OnRollButton();
    /// One tick of the roll timer.
    void OnRollTimer();
    /// Cuts a roll short (a picture was clicked, Stop was pressed).
    void FinishRoll();
    /// Rolls the film straight back up (the toolbar's Home).
    void CloseAtOnce();
    bool IsRolling() const { return roll_.IsRolling(); }
    const qm::FilmStripRoll& Roll() const { return roll_; }
    const QTimer& RollTimer() const { return rollTimer_; }
    CDibButton* RollButton() const { return rollButton_; }
    int RollButtonHeight() const;

    /// The pane's one-at-a-time stepping: how far the pictures are moved up.
    int ScrollOffset() const { return offset_; }
    void SetScrollOffset(int offset);
    bool AtStart() const { return offset_ <= 0; }
    bool AtEnd() const { return offset_ >= (GetItemCount() - 1) * kStep; }
    /// Moves the pictures one step; false when already at that end.
    bool Step(bool forward);
    /// Places the pictures and the roll button for the roll and the scroll offset.
    void PlaceItems();
    /// Remembers the window that shows the film (the strip pane); returns 0.
    int SetTarget(QWidget* window);
    /// Remembers the container and places the pictures and the roll button afresh; returns 0.
    int Layout(QWidget* container);

signals:
    /// The roll shows or hides the pane's scroll buttons.
    void scrollButtonsChanged(bool showUp, bool showDown);
    /// The roll button was pressed (the pane repaints its own roll button).
    void rollButtonPressed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PlaySound(int id, bool loop) override;
    void StopSound() override;
    void EnableStop(bool enable) override;
    bool StartTimer() override;
    void StopTimer() override;
    void ScrollContents(int dy) override;
    void SetRollButton(bool arrowUp, bool enabled) override;
    void ShowScrollButtons(bool showUp, bool showDown) override;

    qm::FilmStripRoll roll_{*this};
    QTimer rollTimer_;
    CDibButton* rollButton_ = nullptr;
    QWidget* target_ = nullptr;
    QWidget* container_ = nullptr;
    int offset_ = 0;
    bool forward_ = true;
    bool page_ = false;
};
