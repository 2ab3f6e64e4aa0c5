#pragma once

// The reader's help: small HTML pages built into the program (":/help/"), shown in one
// top-level browser window. Topic 0 is the contents page; a feature id (8001, 8002, 8003, 8005,
// 8006, 8009) is that feature's page. The window opens inside the screen it is shown on;
// Escape or Ctrl+W closes it.

#include <QTextBrowser>

namespace qm {

class HelpWindow : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    /// The page of `topic`: "qrc:/help/<topic>.html", the contents page for 0 or a topic
    /// without a page.
    static QUrl TopicUrl(int topic);
    /// Shows the page of `topic` and brings the window to the front. The first time it is
    /// shown it is centred over `over` (the frame) when given.
    void ShowTopic(int topic, const QWidget* over = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool placed_ = false;
};

} // namespace qm
