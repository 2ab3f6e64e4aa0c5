#pragma once

// The program's side of an Update Now run: the connection manager's requests under one modal
// stop window, the flag-increment importer on the content database, the reader's questions in
// message boxes and the update notice, and the notifications to the What's Online pages and
// every window of the frame.

#include "online/UpdateRun.h"

#include <QPointer>
#include <functional>

class CCloud;
class CQMPlusMainWin;
class CXDatabase;
class QWidget;

class UpdateNowHost : public qm::UpdateRunHost {
public:
    struct Parts {
        CCloud* cloud = nullptr;
        CXDatabase* database = nullptr;
        QWidget* frame = nullptr;
        CQMPlusMainWin* window = nullptr;
        std::function<std::unique_ptr<qm::StopWindow>()> makeStopWindow;
    };

    explicit UpdateNowHost(Parts parts);
    ~UpdateNowHost() override;

    qm::StopWindow& Stop() override;
    bool RequestUpdateList() override;
    bool DownloadFile(const QString& name, const QString& description,
                      const qm::UpdateProgress& progress) override;
    std::unique_ptr<qm::UpdateProgress> MakeProgress(int files, qint64 totalBytes) override;
    QString LastFlagIncrement() override;
    bool ImportFlagIncrement(const QString& path, qm::UpdateProgress& progress) override;
    void RebuildBackInTime() override;
    bool VerifyChecksum(const QString& path) override;
    void ShowMessage(const QString& text) override;
    bool AskContinue() override;
    bool ConfirmUpdates(const QStringList& lines, bool& suppress) override;
    qint64 Now() override;
    QString Setting(QStringView section, QStringView key, const QString& def) override;
    void WriteSetting(QStringView section, QStringView key, const QString& value) override;
    void SetFrameStatus(const QString& text) override;
    void Notify(int changes) override;

    /// Runs Update Now for `window` with the program's parts.
    static void RunFor(CQMPlusMainWin& window);

private:
    Parts parts_;
    std::unique_ptr<qm::StopWindow> stop_;
};
