#pragma once

// The bordered panel that What's Online pages place in their body: a thin black border, a blue
// caption band along the top showing the window text, and a client area in a pale blue-grey
// below it. Controls of a panel are children of its client area.

#include <QWidget>

class CQMPlusCaptionWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBandHeight = 23;

    explicit CQMPlusCaptionWnd(QWidget* parent = nullptr);

    /// Makes the panel a hidden child of `parent` with `title` shown in its band.
    bool Create(const QString& title, const QRect& rect, QWidget* parent, int id);

    /// The area below the band; the panel's controls go here.
    QWidget* client() const { return client_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* client_;
};
