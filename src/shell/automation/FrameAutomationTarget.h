#pragma once

// The automation object's view of the running program: the frame and its windows, the
// reference factory, the picture records (an in-text media item names its article there) and
// message boxes.

#include "shell/automation/CQuillmarkApplication.h"

#include <memory>

class CQMApp;
class CMediaStores;

namespace qm {

class FrameAutomationTarget : public AutomationTarget {
public:
    explicit FrameAutomationTarget(CQMApp& app);
    ~FrameAutomationTarget() override;

    QWidget* MainWindow() override;
    bool TopicSearch(const QString& text) override;
    std::uint32_t CurrentArticleNumber() override;
    QObject* ArticleWindow() override;
    std::unique_ptr<CReference> CreateReference(std::uint32_t rin,
                                                const std::string& title) override;
    std::unique_ptr<CReference> ArticleForMedia(const CReference& media) override;
    void ShowStopMessage(const QString& text) override;
    void ShowFrame() override;

private:
    CQMApp& app_;
    std::unique_ptr<CMediaStores> stores_; ///< the picture records, opened on first use
};

} // namespace qm
