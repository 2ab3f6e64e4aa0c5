#pragma once

// The disc search's questions as the program's message boxes.

#include "platform/ProgramTitle.h"
#include "shell/DiscPrompt.h"

class QWidget;

namespace qm {

class MessageBoxDiscPrompt final : public DiscPrompt {
public:
    /// `parent` may be null (no frame yet); `title` is the application's title.
    explicit MessageBoxDiscPrompt(QWidget* parent = nullptr,
                                  QString title = qm::kProgramTitle.toString());
    void setParent(QWidget* parent) { parent_ = parent; }

    bool askOkCancel(const QString& text) override;
    void warn(const QString& text) override;
    void reportError(const QString& text) override;
    void setBusy(bool busy) override;

private:
    QWidget* parent_;
    QString title_;
    int busyDepth_ = 0;
};

} // namespace qm
