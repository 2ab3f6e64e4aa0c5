#pragma once

// The small horizontal control of the Browse Media window that steps through the members of a
// picture group: "1" at its left end, the member count at its right end, and a knob with the
// current member's number on the track between two arrows. An arrow or a click on the track
// moves one member; dragging the knob moves member by member, and releasing it away from the
// knob of the member reached goes back to the member shown when the drag began. Every move is
// reported through the select callback (the Browse Media window's SelectGroupItem) with the
// member's 0-based index.
//
// Geometry in widget coordinates, the same on every screen: the track runs from x 29 to 163 and
// y 5 to 19; the knob is 14 pixels wide; stop i lies (134 - 14) / (count - 1) pixels right of
// stop 0. Any group size works: a group of one shows "1" with nothing to move.
//
// An item shown with a group it is no member of (a gallery picture) puts the selector on no
// member: the knob stands at the left end without a number, and the next step shows member 1.

#include "ui/CDib.h"

#include <QWidget>
#include <functional>
#include <optional>

class CMediaSlidingSelector : public QWidget {
    Q_OBJECT
public:
    static constexpr unsigned kBackgroundBitmap = 480;
    static constexpr int kPointerCursor = 262;

    /// Windows-style rectangles (right and bottom outside).
    static QRect box(int left, int top, int right, int bottom);
    static QRect trackRect() { return box(29, 5, 163, 19); }
    static QRect leftArrowRect() { return box(21, 5, 29, 19); }
    static QRect rightArrowRect() { return box(163, 5, 171, 19); }
    static QRect controlRect() { return box(21, 5, 171, 19); }
    static QRect firstLabelRect() { return box(4, 5, 20, 19); }
    static QRect countLabelRect() { return box(172, 5, 184, 19); }
    static QRect firstKnobRect() { return box(30, 5, 44, 19); }
    static QRect lastKnobRect() { return box(148, 5, 162, 19); }

    explicit CMediaSlidingSelector(QWidget* parent = nullptr);
    ~CMediaSlidingSelector() override;

    /// Places the hidden control at (x, y) of `parent`, sized to its background.
    bool Create(QWidget* parent, int x, int y);
    /// The position of an item that is no member of the group.
    static constexpr int kNoMember = -1;

    /// `count` members, the current one `position` (1-based; 0 for an item that is no member).
    void SetRange(int count, int position);
    void OnPrevious();
    void OnNext();

    void SetSelectCallback(std::function<void(int)> select) { select_ = std::move(select); }

    /// The current member (0-based), kNoMember for none.
    int GetPosition() const { return position_; }
    /// The number the knob shows: the member's, empty for none.
    QString KnobText() const;
    int GetLastPosition() const { return last_; }
    int GetStep() const { return step_; }
    /// The knob rectangle of stop `index`.
    QRect StopRect(int index) const;
    /// The knob as painted: the dragged knob or the current stop, kept on the track.
    QRect PaintedKnobRect() const;
    bool IsDragging() const { return dragging_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void moveTo(int position);
    void tell();

    std::optional<CDib> background_;
    std::function<void(int)> select_;
    bool dragging_ = false;
    int pressX_ = 0;
    int pressPosition_ = 0;
    int last_ = 0;
    int step_ = 0;
    int position_ = 0;
    QRect knob_;
};
