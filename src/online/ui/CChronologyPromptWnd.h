#pragma once

// The prompt that replaces the Month in Brief events box when a newer month has not been
// downloaded: the reminder of how long ago the last update was, then the link "Click here to
// update now.", flowed word by word. Clicking the link asks the frame to open What's Online
// and run Update Now (QMM_OPENFEATURE 8009, mode 2).

#include <QWidget>
#include <functional>
#include <vector>

class CChronologyPromptWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kLinkText = "Click here to update now.";

    struct Piece {
        QString text;
        QRect rect;
    };

    explicit CChronologyPromptWnd(QWidget* parent = nullptr);

    /// Creates the prompt (hidden) at `rect` with the child id `id`.
    bool Create(const QRect& rect, QWidget* parent, int id);

    /// The reminder sentence; the frame that receives the link's message.
    void SetServices(std::function<QString()> reminder, std::function<QObject*()> frame);

    /// Places `text` word by word from `pen` inside `area`, moving `pen` on: the longest prefix
    /// ending before a blank that fits is drawn (the rest whole when it fits), the pen moves by
    /// its width + 5; a word that does not fit goes to the next line unless the pen is at the
    /// left edge, where it is placed anyway.
    static std::vector<Piece> FlowText(const QString& text, QPoint& pen, const QRect& area,
                                       const QFontMetrics& metrics);

    const std::vector<QRect>& hotRects() const { return hotRects_; }
    bool pressed() const { return pressed_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool onHotRect(const QPoint& point) const;

    std::function<QString()> reminder_;
    std::function<QObject*()> frame_;
    std::vector<QRect> hotRects_;
    bool pressed_ = false;
    bool capturing_ = false;
};
