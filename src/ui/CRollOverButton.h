#pragma once

// A picture button with a hover face, shown while the mouse is over it.
//
// At most one roll-over button in the program is "hot" (the one the cursor was last seen
// over). A button becomes hot on a mouse move over it and stops being hot when the cursor
// leaves it, when the mouse button is released on it, or when it is destroyed. A pressed
// button shows its pressed face, never the hover face.

#include "ui/CDibButton.h"

#include <memory>

class CRollOverButton : public CDibButton {
    Q_OBJECT
public:
    explicit CRollOverButton(QWidget* parent = nullptr);
    ~CRollOverButton() override;

    /// Loads the hover face; false (and no hover face) when the bitmap cannot be loaded.
    bool SetHoverBitmap(unsigned id);
    unsigned hoverId() const { return hoverId_; }
    bool LoadBitmaps(unsigned normal, unsigned pressed = 0, unsigned focused = 0,
                     unsigned disabled = 0, unsigned checkedNormal = 0, unsigned checkedPressed = 0,
                     unsigned checkedFocused = 0, unsigned checkedDisabled = 0) override;

    /// The hot button, or none.
    static CRollOverButton* hotButton();
    /// True when the button shows its hover face now.
    bool showsHoverFace() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    static void setHot(CRollOverButton* button);

    std::unique_ptr<CDib> hover_;
    unsigned hoverId_ = 0;
};
