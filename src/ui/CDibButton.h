#pragma once

// Push buttons drawn from bitmap faces.
//
// A CDibButton has up to eight faces, chosen by its state: pressed, focused, disabled and a
// checked flag of its own (not Qt's checkable state). Faces are bitmap resources; all of them
// come from the module that the first (normal) face's id chooses. A button whose normal face
// was never found draws a plain frame with its text, so it stays usable.

#include "ui/CDib.h"

#include <QAbstractButton>
#include <array>
#include <optional>

class CDibButton : public QAbstractButton {
    Q_OBJECT
public:
    enum Face {
        Normal,
        Pressed,
        Focused,
        Disabled,
        CheckedNormal,
        CheckedPressed,
        CheckedFocused,
        CheckedDisabled,
        kFaceCount
    };

    struct State {
        bool pressed = false;
        bool focused = false;
        bool disabled = false;
        bool checked = false;
    };

    /// `paletteChoice` 1 draws with the application's main palette, 0 with the second one.
    explicit CDibButton(int paletteChoice = 1, QWidget* parent = nullptr);
    ~CDibButton() override;

    /// A push button of a pane with control id `id`, drawn from bitmaps `face` and `pressed`
    /// and sized to them; without the bitmaps, a plain button sized to `text`.
    static CDibButton* CreateBitmapButton(QWidget* parent, int id, const QString& text,
                                          unsigned face, unsigned pressed);

    /// Finds the faces: the normal face is required, any other id may be 0 (no face). False
    /// when a face is missing; faces found before it stay set.
    virtual bool LoadBitmaps(unsigned normal, unsigned pressed = 0, unsigned focused = 0,
                             unsigned disabled = 0, unsigned checkedNormal = 0,
                             unsigned checkedPressed = 0, unsigned checkedFocused = 0,
                             unsigned checkedDisabled = 0);
    /// Gives the button the size of its normal face.
    void SizeToBitmap();
    /// Sets the checked flag; repaints only when it changes.
    void SetCheckState(bool checked);
    bool GetCheckState() const { return checked_; }
    /// From now on, left-button presses and releases go to the parent instead of the button.
    void SetForwardMouse() { forwardMouse_ = true; }

    int paletteChoice() const { return paletteChoice_; }
    unsigned normalId() const { return ids_[Normal]; }
    unsigned pressedId() const { return ids_[Pressed]; }
    /// The face loaded for `face`, or none.
    const CDib* face(Face face) const;

    /// The face to show for `state`, given which faces exist; the first rule that applies.
    static Face chooseFace(const State& state, const std::array<bool, kFaceCount>& present);
    /// The state the button is in now.
    State currentState() const;
    /// The face the button shows now (before any hover face of a subclass).
    Face currentFace() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

    using FaceIds = std::array<unsigned, kFaceCount>;
    /// Loads the faces of `ids` from `module` (see LoadBitmaps).
    bool loadFaces(qm::ResourceModule module, const FaceIds& ids);

    /// Draws `dib` at (0, 0), or the fallback when it is null or empty.
    void drawFace(QPainter& painter, const CDib* dib);
    bool forwardsMouse() const { return forwardMouse_; }

private:
    bool forward(QMouseEvent* event);

    bool checked_ = false;
    int paletteChoice_;
    bool forwardMouse_ = false;
    std::array<unsigned, kFaceCount> ids_{};
    std::array<std::optional<CDib>, kFaceCount> faces_;
};
