#pragma once

// A small self-drawn month calendar: a dark header band with the month and year and two
// arrows naming the previous and next months, a row of weekday letters and six week rows of
// day numbers. The arrows step through months (not before January 1997); a click picks a day.
// The parent hears of both through the registered messages "CalandarWin:NewDaySelected"
// (wParam the day) and "CalandarWin:NewMonthSelected" (wParam the month, lParam the year).

#include <QRect>
#include <QSize>
#include <QWidget>

class CCalandarWin : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 23;
    static constexpr int kFirstYear = 1997;

    explicit CCalandarWin(QWidget* parent = nullptr);

    /// Creates the control at `rect` (its size snapped) with the child id `id`.
    bool Create(const QRect& rect, QWidget* parent, int id);

    /// Shows `month` of `year` with no day selected; posts nothing.
    void SetMonth(int month, int year);
    int month() const { return month_; }
    int year() const { return year_; }
    int selectedDay() const { return selectedDay_; }

    static int NewDaySelectedMessage();
    static int NewMonthSelectedMessage();

    static int DaysInMonth(int month, int year);
    /// 1 for Sunday … 7 for Saturday.
    static int FirstWeekday(int month, int year);
    /// The size the control takes for a requested one, so the cells divide it exactly.
    static QSize SnapSize(QSize requested);

    /// The cell (column, row) in client coordinates; row 0 holds the weekday letters.
    QRect CellRect(int column, int row) const;
    /// The cell of `day` in the shown month.
    QRect DayRect(int day) const;
    QRect previousHotRect() const { return previousHot_; }
    QRect nextHotRect() const { return nextHot_; }

    /// "March, 2003".
    static QString HeaderText(int month, int year);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Arrow { None, Previous, Next };

    int cellWidth() const { return (width() - 1) / 7; }
    int cellHeight() const { return (height() - kHeaderHeight) / 7; }
    bool previousAllowed() const;
    void StepMonth(Arrow arrow);
    void paintCalendar(QPainter& painter);
    void updateHotRects();

    int month_ = 1;
    int year_ = kFirstYear;
    int selectedDay_ = -1;
    QRect previousHot_;
    QRect nextHot_;
    Arrow pressed_ = Arrow::None;
    bool pointerInside_ = false;
    bool snapping_ = false;
};
