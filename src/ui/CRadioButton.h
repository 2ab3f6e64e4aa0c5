#pragma once

// A radio button (two bitmap faces: unchecked, checked) or a check box (drawn box and
// diagonals) with a text label.
//
// Radio buttons of one parent form a group: the one pressed checks itself, tells its siblings
// with QMM_RADIOCHECKED so that the checked one unchecks itself, and posts QMM_RADIOCHECKED to
// the parent once, which learns the new choice that way. QMM_RADIOQUERY asks which one is
// checked: lParam is the address of a CRadioButton* slot that the checked one fills.

#include "ui/CDibButton.h"

#include <QColor>

class CRadioButton : public CDibButton {
    Q_OBJECT
public:
    enum class Kind { Radio, CheckBox };

    // Button styles as the callers give them.
    static constexpr unsigned kStyleRadio = 0x4;               ///< a radio button
    static constexpr unsigned kStyleAutoRadio = 0x9;           ///< both bits: a radio button
    static constexpr unsigned kStyleLabelIndent = 0x80000000u; ///< label 40 pixels further right

    explicit CRadioButton(QWidget* parent = nullptr);
    ~CRadioButton() override;

    /// Sets kind and label indent from `style`, the label text, the place and the parent.
    bool Create(const QString& text, unsigned style, const QRect& rect, QWidget* parent,
                int id = 0);

    Kind kind() const { return kind_; }
    int id() const { return id_; }
    /// The checked state, read and written without repainting (callers repaint).
    bool GetCheck() const { return checked_; }
    void SetCheck(bool checked) { checked_ = checked; }
    void SetBkColor(qm::ColorRef color) { background_ = qm::kitColor(color); }
    /// The size the control needs: label width + height + 6 by the height.
    QSize CalcSize() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void learnFaceSize();
    void press();
    void drawBox(QPainter& painter) const;
    int labelLeft() const;

    Kind kind_ = Kind::CheckBox;
    bool indent_ = false;
    bool checked_ = false;
    int id_ = 0;
    QColor background_ = Qt::white;
    int faceWidth_ = 0;
    int faceHeight_ = 0;
};
