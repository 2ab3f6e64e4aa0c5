#pragma once

// A button of the tool palette: a roll-over button with a tip beside it, shown while the
// button is hot and not pressed and no palette slides.

#include "ui/CRollOverButton.h"

#include <memory>

class CTipWin;

class CTKRollOverButton : public CRollOverButton {
    Q_OBJECT
public:
    explicit CTKRollOverButton(QWidget* parent = nullptr);
    ~CTKRollOverButton() override;

    /// Makes the tip for `text`: x offset `x`, y offset (`y` - the tip's height) / 2.
    void SetTip(const QString& text, int x, int y);
    /// Deletes the old tip, then SetTip.
    void ReplaceTip(const QString& text, int x, int y);
    CTipWin* GetTip() const { return tip_.get(); }

    /// True while any tool palette slides: no tips are shown then.
    static bool rolling();
    static void setRolling(bool rolling);

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showOrHideTip();

    std::unique_ptr<CTipWin> tip_;
    QPoint tipOffset_;
};
