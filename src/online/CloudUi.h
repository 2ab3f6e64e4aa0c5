#pragma once

// What the connection manager asks of the reader's screen: one message box at a time, the
// stop window of a request, the dialogs of the Online menu and the main window to announce
// downloads to. The program shows real windows; tests script the answers.

#include "online/StopWindow.h"

#include <QString>
#include <memory>
#include <optional>

class QObject;

namespace qm {

class CloudUi {
public:
    virtual ~CloudUi() = default;
    virtual void ShowMessage(const QString& text) = 0;
    /// A message with the warning icon.
    virtual void ShowWarning(const QString& text) { ShowMessage(text); }
    /// A message with the error icon.
    virtual void ShowError(const QString& text) { ShowMessage(text); }
    /// OK/Cancel; true for OK.
    virtual bool AskOkCancel(const QString& text) = 0;
    /// Retry/Cancel; true for Retry.
    virtual bool AskRetryCancel(const QString& text) = 0;
    /// Yes/No; true for Yes.
    virtual bool AskYesNo(const QString& text) = 0;

    /// A stop window for one operation; null when none can be made.
    virtual std::unique_ptr<StopWindow> CreateStopWindow() { return nullptr; }
    /// The program's main window, which downloads are announced to with its descendants.
    virtual QObject* MainWindow() { return nullptr; }
    /// The online configuration dialog showing `folder`: the folder entered, nothing on
    /// Cancel.
    virtual std::optional<QString> RunOnlineConfigDialog(const QString& folder)
    {
        (void)folder;
        return std::nullopt;
    }
    /// The "Delete Downloaded Files" dialog: 0 Cancel, 1 this session's, 2 all.
    virtual int RunDeleteFilesDialog() { return 0; }
    /// Shows the wait cursor while `on`.
    virtual void SetWaitCursor(bool on) { (void)on; }
};

} // namespace qm
