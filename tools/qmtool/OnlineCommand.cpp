// qmtool serve-site and qmtool online: the loopback site; one online request to a site with
// every report the connection library makes; the reader's update check and download run
// headless, with the stop window's texts on the console.
#include "Commands.h"
#include "ConsoleCloud.h"
#include "article/ArticleFileCheck.h"
#include "online/CCloud.h"
#include "online/CTrueIp.h"
#include "online/CloudUi.h"
#include "online/DownloadToken.h"
#include "online/SiteServer.h"
#include "online/StatusTexts.h"
#include "online/TrueIpCodes.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsKeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <cstdio>

namespace qmtool {

// Runs until the application's event loop ends and returns that loop's exit code. Wrong arguments
// give 2, a failed listen 1.
int runServeSite(const QStringList& args)
{
    if (args.isEmpty() || args.size() > 2 || !QFileInfo(args[0]).isDir()) {
        std::fprintf(stderr, "usage: qmtool %s\n", kServeSiteUsage);
        return 2;
    }
    qm::SiteServer server(args[0]);
    // A port that is left out, or that toUShort cannot read, is passed as 0. The address printed
    // below is therefore the one to use.
    if (!server.listen(args.size() == 2 ? args[1].toUShort() : 0)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    std::printf("serving %s at %s\n", qPrintable(args[0]), qPrintable(server.baseUrl()));
    // Output to a pipe is buffered and the event loop blocks, so without the flush a script
    // waiting for the address might not see it.
    std::fflush(stdout);
    return QCoreApplication::exec();
}

namespace {

/// The reader's own operation: the update check, or the download of NAME after it.
int runCloudOperation(qm::ProfileFile& settings, const QString& settingsFile,
                      const QString& objectName)
{
    ConsoleCloudUi ui;
    // The factory reads the time limits from the settings each time it is called, so a library
    // object gets the values of that moment. It holds the settings by reference, and they must
    // outlive the cloud object.
    CCloud cloud(settings, ui, [&settings] {
        return std::make_unique<qm::CTrueIp>(nullptr, qm::ReadRequestTimeLimits(settings));
    });
    cloud.SetArticleCheck(qm::OpensAsArticle);
    cloud.SetProgramDir(QFileInfo(settingsFile).absolutePath() + u'/');
    if (cloud.Initialize() != 1)
        return 1;
    // An empty object name selects the update check, which is how runOnline asks for it.
    const bool ok = objectName.isEmpty()
                        ? cloud.RequestUpdatesFile(nullptr)
                        : cloud.DownloadFile(nullptr, objectName, objectName, nullptr, true);
    if (ok)
        std::printf("saved in %s\n", qPrintable(cloud.GetDownloadDir()));
    return ok ? 0 : 1;
}

} // namespace

// "check" and "download" run the reader's whole operation through CCloud, while "identify" and
// "get" send one request directly and print each report. Returns 2 for wrong arguments, 1 on
// failure and 0 on success.
int runOnline(const QStringList& args)
{
    const bool identify = args.size() == 2 && args[1] == u"identify";
    const bool get = args.size() == 3 && args[1] == u"get";
    const bool check = args.size() == 2 && args[1] == u"check";
    const bool download = args.size() == 3 && args[1] == u"download";
    if (!identify && !get && !check && !download) {
        std::fprintf(stderr, "usage: qmtool %s\n", kOnlineUsage);
        return 2;
    }
    if (check || download) {
        qm::ProfileFile settings(args[0]);
        return runCloudOperation(settings, args[0], download ? args[2] : QString());
    }
    const qm::ProfileFile settings(args[0]);
    // Without a folder in the settings, the default one is taken beside the settings file, not in
    // the current folder.
    const QString downloadDir = settings.getString(
        qm::settings::kSectionOnline, qm::settings::kKeyDownload,
        QFileInfo(args[0]).absoluteDir().filePath(qm::settings::kDefaultDownloadFolder.toString()));
    if (!QDir().mkpath(downloadDir)) {
        std::fprintf(stderr, "cannot create the download folder %s\n", qPrintable(downloadDir));
        return 1;
    }
    // Declared before the context and the token, so it is destroyed after them; the context keeps
    // a plain pointer to it.
    qm::CTrueIp library({});
    qm::DownloadContext context;
    context.settings = &settings;
    context.downloadDir = downloadDir;
    context.dialerDll = qm::CTrueIp::GetDialerDll();
    context.library = &library;
    context.showMessage = [](const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    };
    std::unique_ptr<qm::CDownloadToken> token;
    if (identify)
        token = qm::CIdentifyToken::Create(context);
    else
        token = qm::CGetObjectToken::Create(context, args[2]);
    if (!token)
        return 1;

    QEventLoop loop;
    // The token must take in the notification first, since IsActive is asked afterwards to decide
    // whether to leave the loop. A negative byte total is not printed.
    token->request()->callback = [&token, &loop](const qm::RequestNotification& n) {
        token->OnRequestStatus(n);
        std::printf("0x%lX %ld %s%s\n", n.status->majorCode, n.status->minorCode,
                    qPrintable(n.status->majorText),
                    n.totalBytes >= 0 ? qPrintable(QStringLiteral(" (%1 bytes)").arg(n.totalBytes))
                                      : "");
        if (!token->IsActive())
            loop.quit();
    };
    const long accepted = library.RequestUrl(token->request());
    if (accepted != qm::trueip::kSuccess) {
        std::fprintf(stderr, "%s\n", qPrintable(qm::GetRequestFailureText(accepted)));
        return 1;
    }
    // The request may already be over when RequestUrl returns. Its quit() would then have come
    // before exec() and had no effect, and the loop would wait for good.
    if (token->IsActive())
        loop.exec();
    // Being no longer active is not enough for success: a token that stopped without having ended
    // is reported with its failure codes.
    if (!token->IsEnded()) {
        std::fprintf(stderr, "%s %s\n",
                     qPrintable(qm::GetRequestFailureText(token->GetMajorCode())),
                     qPrintable(token->GetMinorText()));
        return 1;
    }
    std::printf("saved %s\n", qPrintable(token->request()->outputPath));
    return 0;
}

} // namespace qmtool
