#pragma once

// What the connection manager asks of the reader's screen: one message box at a time. The
// program shows real message boxes; tests script the answers.

#include <QString>

namespace qm {

class CloudUi {
public:
    virtual ~CloudUi() = default;
    virtual void ShowMessage(const QString& text) = 0;
    /// OK/Cancel; true for OK.
    virtual bool AskOkCancel(const QString& text) = 0;
    /// Retry/Cancel; true for Retry.
    virtual bool AskRetryCancel(const QString& text) = 0;
    /// Yes/No; true for Yes.
    virtual bool AskYesNo(const QString& text) = 0;
};

} // namespace qm
