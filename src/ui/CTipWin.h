#pragma once

// The small pop-up beside a button of the tool palette that shows the button's tip. All tips
// share one font and one size, which only grows: every tip is as large as the largest tip made
// so far.

#include <QFont>
#include <QPointer>
#include <QSize>
#include <QWidget>

class CTipWin : public QWidget {
    Q_OBJECT
public:
    explicit CTipWin(const QString& tipText);
    ~CTipWin() override;

    /// Creates the hidden pop-up for `owner` and grows the shared size to this tip's text.
    bool Create(QWidget* owner);
    /// Places the tip beside its owner: overlapping the owner's right edge by 4 pixels and
    /// centred on it by the tip's current height.
    void Reposition();

    const QString& GetText() const { return text_; }
    /// The size shared by every tip.
    static QSize SharedSize();
    /// The number of tips that exist.
    static int Count();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString text_;
    QPointer<QWidget> owner_;
    bool counted_ = false;
};
