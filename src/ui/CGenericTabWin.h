#pragma once

// Base of the captioned panes inside a feature window: a double edge, a caption band 27 pixels
// high with an optional icon, the title in capitals shortened with "..." to fit, and a close
// box drawn from two bitmaps. Closing only hides the pane. A pane is moved by dragging its
// caption and resized by dragging its frame, within its parent.
//
// The edge and the band are the pane's own drawing around its client area, which is the
// widget's contents rectangle: subclasses place their children inside clientRect() and,
// when they paint, call CGenericTabWin::paintEvent first.

#include "ui/UiKit.h"

#include <QWidget>
#include <functional>

class CGenericTabWin : public QWidget {
    Q_OBJECT
public:
    static constexpr int kEdge = 2; ///< width of one sunken or raised edge
    static constexpr int kFrame = 2 * kEdge + 1;
    static constexpr int kCaptionHeight = 27;
    static constexpr int kIconAdvance = 28;
    static constexpr unsigned kCloseBoxId = 7556;
    static constexpr unsigned kCloseBoxPressedId = 7557;

    explicit CGenericTabWin(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~CGenericTabWin() override;

    /// Sets the title, the place, the parent, the child id and the caption icon (0 for none).
    /// The pane starts hidden.
    virtual bool Create(const QString& title, const QRect& rect, QWidget* parent, int childId,
                        int iconId = 0);

    virtual qm::ColorRef GetCaptionBkColor() const { return qm::paletteIndex(58); }
    virtual qm::ColorRef GetActiveCaptionTextColor() const { return qm::paletteIndex(10); }
    virtual qm::ColorRef GetInactiveCaptionTextColor() const { return GetActiveCaptionTextColor(); }
    virtual qm::ColorRef GetBkColor() const { return qm::paletteIndex(21); }

    /// Repaints the edge and the caption band at once.
    void RedrawCaption();

    int childId() const { return childId_; }
    int iconId() const { return iconId_; }
    /// The client area: the contents rectangle, never of negative size.
    QRect clientRect() const;
    /// The caption band, in widget coordinates.
    QRect captionRect() const;
    /// The close box, in widget coordinates; empty when its bitmap is missing.
    QRect closeBoxRect() const;
    bool closeBoxPressed() const { return closeBoxPressed_; }
    /// Where the title starts and the text it shows now.
    int titleLeft() const;
    QString shownTitle() const;

    /// Whether the pane can be resized by its frame (panes can; dialogs cannot).
    void setResizable(bool resizable) { resizable_ = resizable; }
    bool resizable() const { return resizable_; }
    /// The least size a drag by the frame leaves (never below the caption's own). Unlike a
    /// widget's minimum size it does not bind the owner, which may place the pane smaller
    /// when its parent has no more room.
    void setLeastDragSize(const QSize& size) { leastDragSize_ = size; }
    /// Whether the reader is resizing the pane by dragging its frame now.
    bool resizingByDrag() const { return dragging_ && dragEdges_; }
    /// The frame edges at `pos` (widget coordinates) that a drag there resizes; none inside
    /// the caption and the client area, or when the pane is not resizable.
    Qt::Edges resizeEdgesAt(const QPoint& pos) const;

    /// The title in capitals, shortened to its first m characters and "..." (m from the
    /// length − 1 down to 2) until `fits` accepts it; the first two and "..." when none does.
    static QString fitTitle(const QString& title, const std::function<bool(const QString&)>& fits);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    /// Draws the edge and the caption band.
    void paintFrame(QPainter& painter);

private:
    void activatePane();
    bool focusInside() const;
    QSize closeBoxSize() const;

    void beginDrag(QMouseEvent* event, Qt::Edges edges);
    QRect draggedGeometry(const QPoint& globalPos) const;

    QMetaObject::Connection focusWatch_;
    bool closeBoxPressed_ = false;
    bool resizable_ = true;
    // A drag by the caption (no edges) or by the frame (the edges it moves).
    bool dragging_ = false;
    Qt::Edges dragEdges_;
    QPoint dragStart_;
    QRect dragGeometry_;
    int childId_ = 0;
    int iconId_ = 0;
    QSize leastDragSize_;
};
