#pragma once

// The base of the content panes that scroll their own content (text panes, thumbnails, picture
// windows, the virtual list). It fixes the two colours such panes paint with and the sizes of
// the scroll bars they lay out around; painting and scrolling belong to the subclasses.

#include <QColor>
#include <QWidget>

class QWheelEvent;

class CQMScrollWnd : public QWidget {
    Q_OBJECT
public:
    explicit CQMScrollWnd(QWidget* parent = nullptr);
    ~CQMScrollWnd() override;

    /// Background of the pane: white.
    virtual QColor GetBkColor() const { return QColor(255, 255, 255); }
    /// Second colour of the pane, for subclasses that draw with one: RGB(195, 176, 108).
    virtual QColor GetAccentColor() const { return QColor(195, 176, 108); }

    /// Width of a vertical scroll bar in pixels.
    int GetVScrollWidth() const;
    /// Height of a horizontal scroll bar in pixels.
    int GetHScrollHeight() const;

protected:
    /// The lines a wheel turn scrolls: the desktop's wheel lines for each notch (120 eighths
    /// of a degree), a fine-grained wheel adding up to notches; positive scrolls up.
    int TakeWheelLines(const QWheelEvent& event);

private:
    int wheelRemainder_ = 0; ///< wheel turn not yet a whole notch, in eighths of a degree
};
