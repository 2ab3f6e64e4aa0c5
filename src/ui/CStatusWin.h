#pragma once

// The one-line status bar at the bottom of the frame. It shows the text that feature windows
// post to the frame as QMM_SETSTATUSTEXT (a QString payload; none clears it), shortened with
// "..." to fit.

#include <QWidget>
#include <functional>

class CStatusWin : public QWidget {
    Q_OBJECT
public:
    explicit CStatusWin(QWidget* parent = nullptr);
    ~CStatusWin() override;

    /// Makes this a hidden child of `parent`, as wide as the screen and 16 pixels high.
    bool Create(QWidget* parent);

    const QString& GetText() const { return text_; }
    void SetText(const QString& text);

    /// The text as drawn in a window `clientWidth` wide: while it is wider than the window less
    /// 10 pixels, one character less is kept and "..." appended; at least one character stays.
    static QString ElideText(const QString& text, int clientWidth,
                             const std::function<int(const QString&)>& measure);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QString text_;
};
