#pragma once

// The connection manager's questions and stop window on the console, for the commands that run
// the reader's online operations headless.

#include "online/CloudUi.h"
#include "online/StopWindow.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <cstdio>
#include <memory>

namespace qmtool {

/// The stop window on the console: each new status line is printed; Stop is never pressed.
class ConsoleStopWindow : public qm::StopWindow {
public:
    bool PumpMessages() override
    {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return false;
    }
    bool IsStopped() const override { return false; }
    void SetStatusText(const QString& text) override
    {
        if (!text.isEmpty() && text != last_)
            std::printf("%s\n", qPrintable(text));
        last_ = text;
    }
    void SetProgress(int percent) override
    {
        if (percent != percent_)
            std::printf("%d%%\n", percent);
        percent_ = percent;
    }

private:
    QString last_;
    int percent_ = 0;
};

/// Messages go to stderr; the offer to connect is taken, a failed download is not retried.
class ConsoleCloudUi : public qm::CloudUi {
public:
    void ShowMessage(const QString& text) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    bool AskOkCancel(const QString& text) override { return answer(text, true); }
    bool AskRetryCancel(const QString& text) override { return answer(text, false); }
    bool AskYesNo(const QString& text) override { return answer(text, false); }
    std::unique_ptr<qm::StopWindow> CreateStopWindow() override
    {
        return std::make_unique<ConsoleStopWindow>();
    }

private:
    static bool answer(const QString& text, bool yes)
    {
        std::fprintf(stderr, "%s [%s]\n", qPrintable(text), yes ? "yes" : "no");
        return yes;
    }
};

} // namespace qmtool
