#pragma once

// Scripted answers for the connection manager's questions and a stop window that presses
// Stop after a number of passes.

#include "online/CloudUi.h"
#include "online/StopWindow.h"

#include <QCoreApplication>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

namespace qm::test {

class ScriptedStopWindow : public StopWindow {
public:
    /// Stop is pressed on pass `stopAfter` (never when negative).
    explicit ScriptedStopWindow(int stopAfter = -1, QStringList* texts = nullptr)
        : stopAfter_(stopAfter)
        , texts_(texts)
    {
    }
    bool PumpMessages() override
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        ++pumps;
        if (stopAfter_ >= 0 && pumps >= stopAfter_)
            stopped_ = true;
        if (onPump)
            onPump();
        return stopped_;
    }
    bool IsStopped() const override { return stopped_; }
    void SetStatusText(const QString& text) override
    {
        current = text;
        if (texts_ && !text.isEmpty())
            texts_->push_back(text);
    }
    void SetProgress(int percent) override { lastPercent = percent; }

    int pumps = 0;
    int lastPercent = 0;
    QString current;              ///< the status line as it stands
    std::function<void()> onPump; ///< runs after each pass, as a window handling a message

private:
    int stopAfter_;
    bool stopped_ = false;
    QStringList* texts_;
};

class ScriptedUi : public CloudUi {
public:
    QStringList shown;        ///< every message and question, in order
    QStringList statusTexts;  ///< the status lines of the stop windows made here
    std::deque<bool> answers; ///< for every question, in order; none left answers "no"
    int stopAfter = -1;       ///< for the stop windows made here
    int stopWindowsMade = 0;
    QObject* mainWindow = nullptr;
    std::optional<QString> configEntry; ///< the configuration dialog's answer
    int deleteChoice = 0;
    std::function<void(const QString&)> onQuestion; ///< runs before each question is answered

    void ShowMessage(const QString& text) override { shown.push_back(text); }
    bool AskOkCancel(const QString& text) override { return answer(text); }
    bool AskRetryCancel(const QString& text) override { return answer(text); }
    bool AskYesNo(const QString& text) override { return answer(text); }
    std::unique_ptr<StopWindow> CreateStopWindow() override
    {
        ++stopWindowsMade;
        return std::make_unique<ScriptedStopWindow>(stopAfter, &statusTexts);
    }
    QObject* MainWindow() override { return mainWindow; }
    std::optional<QString> RunOnlineConfigDialog(const QString&) override { return configEntry; }
    int RunDeleteFilesDialog() override { return deleteChoice; }

private:
    bool answer(const QString& text)
    {
        shown.push_back(text);
        if (onQuestion)
            onQuestion(text);
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
};

} // namespace qm::test
