#pragma once

// Base of the film strip's media buttons: faces preferably from the screen class's bundle, a
// picture that the subclass supplies, and the last placement it was given.

#include "ui/CDibButton.h"

#include <memory>

class CCustomDibButton : public CDibButton {
    Q_OBJECT
public:
    explicit CCustomDibButton(QWidget* parent = nullptr);
    ~CCustomDibButton() override;

    /// Stores a placement and the placement flags forced on every later move; returns true.
    bool SetPlacement(int x, int y, int width, int height, unsigned flags);
    QRect placement() const { return placement_; }
    unsigned forcedFlags() const { return forcedFlags_; }

    /// The first id is looked for in the screen class's bundle, then in the program; the module
    /// where it is found serves every face. Fails (and drops the picture) without a picture.
    bool LoadBitmaps(unsigned normal, unsigned pressed = 0, unsigned focused = 0,
                     unsigned disabled = 0, unsigned checkedNormal = 0, unsigned checkedPressed = 0,
                     unsigned checkedFocused = 0, unsigned checkedDisabled = 0) override;

    const CDib* picture() const { return picture_.get(); }

protected:
    void setPicture(std::unique_ptr<CDib> picture) { picture_ = std::move(picture); }
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect placement_;
    unsigned forcedFlags_ = kNoZOrderNoRedraw;
    std::unique_ptr<CDib> picture_;

    static constexpr unsigned kNoZOrderNoRedraw = 12;
};
