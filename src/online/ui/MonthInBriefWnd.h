#pragma once

// The What's Online page "Month In Brief" (child id 10): a month calendar, the chosen month's
// news events read from the downloaded month file, and the picture that file names. A month
// newer than the downloads shows a prompt to update instead of the events. Update Now posts
// "MonthInBriefWnd:LoadData" after downloading a month file; the page posts it to itself
// when made.

#include "online/ui/CQMPlusPageWnd.h"

#include <QImage>
#include <algorithm>
#include <functional>

class CCalandarWin;
class CChronologyPromptWnd;
class CMonthEventsEdit;

class MonthInBriefWnd : public CQMPlusPageWnd {
    Q_OBJECT
public:
    static constexpr int kPageId = 10;

    struct Services {
        std::function<QString()> downloadFolder;
        /// The connection manager's offline state.
        std::function<bool()> ispOffline;
        /// How long ago the last update was, for the prompt.
        std::function<QString()> reminderText;
        /// Receives the prompt's QMM_OPENFEATURE.
        std::function<QObject*()> frame;
        std::function<void(const QString&)> warn;
    };

    explicit MonthInBriefWnd(Services services, QWidget* parent = nullptr);

    static int LoadDataMessage();

    CCalandarWin* calendar() const { return calendar_; }
    CMonthEventsEdit* events() const { return events_; }
    CChronologyPromptWnd* prompt() const { return prompt_; }
    const QImage& picture() const { return picture_; }

    /// Shows the newest downloaded month (the current month without one).
    void LoadData();
    /// Shows `month` of `year`, or the update prompt under its rule.
    void MonthSelected(int month, int year);

    void Copy() override;
    bool CanCopy() const override;
    void SelectAll() override;
    bool CanSelectAll() const override;

protected:
    QPoint GetHeadingOrigin() const override { return {150, 22}; }
    void PaintBody(QPainter& painter, const QRect& area) override;
    int GetBackgroundBitmapId() const override { return 249; }
    int GetTitleBitmapId() const override { return 576; }
    QString GetDescription() const override;
    /// Leaves room for the month picture (155 x 164) beside the calendar.
    int GetDescriptionRight() const override
    {
        return std::max(GetHeadingOrigin().x() + 295, width() - 40 - 155);
    }

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QString folder() const;
    void ReplacePicture(const QString& name);
    QRect pictureArea() const;

    Services services_;
    CCalandarWin* calendar_ = nullptr;
    CMonthEventsEdit* events_ = nullptr;
    QImage picture_;
    CChronologyPromptWnd* prompt_ = nullptr;
};
