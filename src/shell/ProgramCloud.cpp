/*
 * Joins the online cloud to the running program. CreateProgramCloud returns one part that owns the
 * cloud, the user interface it asks through, and the downloader that gives picture documents
 * access to it. Requests from the cloud go out through the interface object, which looks up the
 * frame and base window at each call instead of keeping them. The downloader is registered in the
 * shared media services for as long as the part lives.
 */
#include "shell/ProgramCloud.h"

#include "article/ArticleFileCheck.h"
#include "media/MediaServices.h"
#include "online/CCloud.h"
#include "online/CTrueIp.h"
#include "online/CloudUi.h"
#include "online/ui/ModalStopWindow.h"
#include "online/ui/OnlineDialogs.h"
#include "platform/Message.h"
#include "platform/RegisteredMessages.h"
#include "shell/CBaseWindow.h"
#include "shell/CQMApp.h"
#include "shell/ShellHost.h"
#include "ui/CQMMainWin.h"
#include "ui/CQMToolbar.h"
#include "ui/CStatusWin.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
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
    void ShowWarning(const QString& text) override
    {
        app_.GetHost().ShowMessage(text, ShellHost::Icon::Warning);
    }
    bool AskOkCancel(const QString& text) override
    {
        // Any answer but Ok counts as a refusal; the two questions below work the same way with
        // Retry and Yes.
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

    std::unique_ptr<StopWindow> CreateStopWindow() override
    {
        // The stop window can be needed before there is a frame; it then gets the base window as
        // parent and no toolbar, stop button or status window.
        CBaseWindow* frame = app_.GetFrame();
        if (!frame)
            return std::make_unique<ModalStopWindow>(app_.GetBaseWindow(), nullptr, nullptr,
                                                     nullptr);
        // The cast gives null when there is no toolbar or it is of another class, and the stop
        // button is then passed as null too.
        auto* toolbar = qobject_cast<CQMToolbar*>(frame->GetToolbar());
        return std::make_unique<ModalStopWindow>(
            frame, toolbar, toolbar ? toolbar->GetStopButton() : nullptr, frame->GetStatusWin());
    }
    QObject* MainWindow() override { return app_.GetBaseWindow(); }
    std::optional<QString> RunOnlineConfigDialog(const QString& folder) override
    {
        COnlineConfigDlg dialog(app_.GetBaseWindow(), app_.GetCloud());
        dialog.SetPath(folder);
        // The callback asks for the frame when it runs, and does nothing if there is none.
        dialog.SetAfterIspSetUp([this] {
            // The What's Online window shows the last update again.
            if (CBaseWindow* frame = app_.GetFrame())
                postMessage(frame->GetPlusMainWin(),
                            RegisterMessage(QStringLiteral("QM:UPDATE LASTUPDATE")), 0, 0);
        });
        // An empty optional means cancelled, which the caller can tell from a confirmed dialog
        // whose path is empty.
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.GetPath();
    }
    int RunDeleteFilesDialog() override
    {
        CDeleteFilesDlg dialog(app_.GetBaseWindow());
        // 0 stands for a cancelled dialog.
        return dialog.exec() == QDialog::Accepted ? dialog.choice() : 0;
    }
    void SetWaitCursor(bool on) override
    {
        // Override cursors stack in Qt, so each call with true has to be paired with one with
        // false.
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }

private:
    int ask(const QString& text, QMessageBox::StandardButtons buttons)
    {
        MessageBoxLook look;
        look.icon = QMessageBox::Question;
        look.buttons = buttons;
        return showMessageBox(app_.GetBaseWindow(), text, look);
    }

    CQMApp& app_;
};

/// The picture documents' way to fetch an item delivered online.
class CloudItemDownloader : public OnlineItemDownloader {
public:
    explicit CloudItemDownloader(CCloud& cloud)
        : cloud_(cloud)
    {
    }
    bool DownloadOnlineItem(const CReference& item) override
    {
        return cloud_.DownloadOnlineItem(item);
    }

private:
    CCloud& cloud_;
};

class ProgramCloudPart : public CloudPart {
public:
    // The profile file must be there before this part is made, since it is dereferenced here. The
    // cloud receives a factory instead of a finished connection object: the time limits are read
    // from the profile each time the factory is called. The factory holds `app` by reference, so
    // `app` must outlive the cloud.
    explicit ProgramCloudPart(CQMApp& app)
        : ui_(app)
        , cloud_(*app.GetProfileFile(), ui_,
                 [&app] {
                     return std::make_unique<CTrueIp>(
                         [](const QString& url) { return QDesktopServices::openUrl(QUrl(url)); },
                         ReadRequestTimeLimits(*app.GetProfileFile()));
                 })
        , downloader_(cloud_)
    {
        cloud_.SetProgramDir(app.GetUserDataDir());
        cloud_.SetArticleCheck(OpensAsArticle);
        // The services are read, changed in one field and set back, so that the entries registered
        // by others are kept.
        MediaServices media = mediaServices();
        media.downloader = &downloader_;
        setMediaServices(std::move(media));
    }
    ~ProgramCloudPart() override
    {
        // The shared services hold a plain pointer to a member of this object. It is cleared here
        // because the destructor body runs before the members are destroyed; otherwise the pointer
        // would dangle.
        MediaServices media = mediaServices();
        media.downloader = nullptr;
        setMediaServices(std::move(media));
    }
    int Initialize() override { return cloud_.Initialize(); }
    int RefreshState() override { return cloud_.RefreshState(); }
    CCloud* Get() override { return &cloud_; }

private:
    // The order of these members matters: the cloud is built on `ui_` and the downloader refers to
    // `cloud_`. Destruction runs in reverse, so each goes before what it uses.
    MessageBoxCloudUi ui_;
    CCloud cloud_;
    CloudItemDownloader downloader_;
};

} // namespace

std::unique_ptr<CloudPart> CreateProgramCloud(CQMApp& app)
{
    return std::make_unique<ProgramCloudPart>(app);
}

} // namespace qm
