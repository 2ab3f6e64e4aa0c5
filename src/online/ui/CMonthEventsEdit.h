#pragma once

// The read-only events box of the Month in Brief page: the chosen month's events, each day
// under a bold heading, read from the month file of the download folder.

#include <QTextEdit>
#include <functional>

class CMonthEventsEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit CMonthEventsEdit(QWidget* parent = nullptr);

    /// Shows `month` of `year` from `folder`: its events, the no-entry text or, for a file that
    /// fails its checksum (deleted then), the corrupted-file text. True when events are shown;
    /// `picture` receives the month picture's name then. `warn` reports a file that cannot be
    /// read; the box keeps its text in that case.
    bool LoadMonth(const QString& folder, int month, int year, QString& picture,
                   const std::function<void(const QString&)>& warn = {});
    /// Selects the heading of `day` and makes its line the first visible one when it starts a
    /// line; for a day without events, selects nothing and shows the next day with events (or
    /// the end of the month) first. The box takes the focus in any case.
    void ScrollToDay(int day);

    bool eventsLoaded() const { return eventsLoaded_; }
    /// The text of every line (paragraph) of the box.
    QStringList Lines() const;

private:
    bool ReadAndShow(const QString& folder, int month, int year, QString& picture,
                     const std::function<void(const QString&)>& warn);
    void ShowDocument(const QByteArray& rtf);

    int month_ = -1;
    bool eventsLoaded_ = false;
};
