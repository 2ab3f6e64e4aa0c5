#pragma once

// Time Frame's status strip ("TimeStatWnd"): a band 40 pixels high across the top of the window
// naming the current span, the title of the shown period and the category, each on a label
// with a picture of its own, and carrying the New Time Frame button, which brings the time
// machine panel back. Labels and button stay hidden until the first query or the panel's close
// button, and are hidden again when the welcome view comes back.

#include "ui/CDib.h"

#include <QWidget>
#include <array>

class CDibButton;

class CTimeStatLabel : public QWidget {
    Q_OBJECT
public:
    /// Label 0 (span), 1 (title) or 2 (category); loads its picture.
    explicit CTimeStatLabel(int index, QWidget* parent = nullptr);

    void SetText(const QString& text);
    const QString& GetText() const { return text_; }
    int VerticalOffset() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int index_;
    CDib picture_;
    QSize size_;
    QString text_;
};

class CTimeStatWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;
    static constexpr int kNewTimeFrameCommand = 19031;
    static constexpr int kMinLayoutWidth = 636;

    explicit CTimeStatWnd(QWidget* parent = nullptr);
    ~CTimeStatWnd() override;

    bool Create(QWidget* parent, const QRect& rect);
    CTimeStatLabel* GetLabel(int index) const;
    CDibButton* GetPanelButton() const { return button_; }
    /// Shows the button and every hidden label.
    void ShowAll();
    /// Empties and hides the labels and hides the button.
    void HideAll();

signals:
    /// The New Time Frame button was pressed.
    void newTimeFrame();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void PlaceLabels();

    std::array<CTimeStatLabel*, 3> labels_{};
    CDibButton* button_ = nullptr;
};
