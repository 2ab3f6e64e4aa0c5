#include "shell/ProgramCloud.h"

#include "online/CCloud.h"
#include "online/CTrueIp.h"
#include "online/CloudUi.h"
#include "shell/CQMApp.h"
#include "shell/ShellHost.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace qm {

namespace {

class MessageBoxCloudUi : public CloudUi {
public:
    explicit MessageBoxCloudUi(CQMApp& app)
        : app_(app)
    {
    }
    void ShowMessage(const QString& text) override { app_.GetHost().ShowMessage(text); }
    bool AskOkCancel(const QString& text) override
    {
        return ask(text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    }
    bool AskRetryCancel(const QString& text) override
    {
        return ask(text, QMessageBox::Retry | QMessageBox::Cancel) == QMessageBox::Retry;
    }
    bool AskYesNo(const QString& text) override
    {
        return ask(text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }

private:
    int ask(const QString& text, QMessageBox::StandardButtons buttons)
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Quillmark"), text, buttons,
                        app_.GetBaseWindow());
        return box.exec();
    }

    CQMApp& app_;
};

class ProgramCloudPart : public CloudPart {
public:
    explicit ProgramCloudPart(CQMApp& app)
        : ui_(app)
        , cloud_(*app.GetProfileFile(), ui_, [] {
            return std::make_unique<CTrueIp>(
                [](const QString& url) { return QDesktopServices::openUrl(QUrl(url)); });
        })
    {
    }
    int Initialize() override { return cloud_.Initialize(); }
    int RefreshState() override { return cloud_.RefreshState(); }
    CCloud* Get() override { return &cloud_; }

private:
    MessageBoxCloudUi ui_;
    CCloud cloud_;
};

} // namespace

std::unique_ptr<CloudPart> CreateProgramCloud(CQMApp& app)
{
    return std::make_unique<ProgramCloudPart>(app);
}

} // namespace qm
