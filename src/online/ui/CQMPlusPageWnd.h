#pragma once

// The base of the What's Online section pages: a background picture, a title picture at the
// page's heading origin, a bold description paragraph under it, and below that the page's own
// body. Pages answer the virtual operations; the base lays out and paints the shared parts.

#include <QPoint>
#include <QRect>
#include <QWidget>

class CQMPlusPageWnd : public QWidget {
    Q_OBJECT
public:
    explicit CQMPlusPageWnd(QWidget* parent = nullptr);

    /// Where the description was laid out, in page coordinates.
    QRect GetDescriptionRect() const { return descriptionRect_; }

    virtual void Copy() {}
    virtual bool CanCopy() const { return false; }
    virtual void SelectAll() {}
    virtual bool CanSelectAll() const { return false; }

protected:
    /// The description's left edge and the title picture's top.
    virtual QPoint GetHeadingOrigin() const { return {160, 10}; }
    /// Paints the page's own part below the description.
    virtual void PaintBody(QPainter& painter, const QRect& area) = 0;
    /// 0 for none.
    virtual int GetBackgroundBitmapId() const = 0;
    virtual int GetTitleBitmapId() const = 0;
    virtual QString GetDescription() const = 0;

    /// The right edge (exclusive) of the description for the page's width.
    virtual int GetDescriptionRight() const;

    /// Lays out the description for the page's width; pages that place their own controls call
    /// it first.
    void LayoutDescription();

    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect descriptionRect_;
};
