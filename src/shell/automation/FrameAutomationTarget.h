#pragma once

// The automation object's view of the running program: the frame and its windows, the
// reference factory and message boxes.

#include "shell/automation/CQuillmarkApplication.h"

class CQMApp;

namespace qm {

class FrameAutomationTarget : public AutomationTarget {
public:
    explicit FrameAutomationTarget(CQMApp& app);

    QWidget* MainWindow() override;
    bool TopicSearch(const QString& text) override;
    std::uint32_t CurrentArticleNumber() override;
    QObject* ArticleWindow() override;
    std::unique_ptr<CReference> CreateReference(std::uint32_t rin,
                                                const std::string& title) override;
    std::unique_ptr<CReference> ArticleForMedia(const CReference& media) override;
    void ShowStopMessage(const QString& text) override;

private:
    CQMApp& app_;
};

} // namespace qm
