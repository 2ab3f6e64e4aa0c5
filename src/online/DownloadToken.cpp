/*
 * Turns the [Online] settings into transfer requests and keeps the state of each transfer as the
 * library reports it. A Create function constructs the token and runs build, which asks the
 * derived class for URL, output path and parameters and gives up at the first one that is missing,
 * after a message. The finished request carries a callback into OnRequestStatus, which updates
 * flags, byte counts and error texts. GetPercent and the header's getters read that state, so
 * their answers change only as reports arrive or SetActive is called.
 */
#include "online/DownloadToken.h"

#include "online/DownloadedContent.h"
#include "platform/PathResolver.h"
#include "online/TrueIpCodes.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsKeys.h"

#include <QDir>
#include <QUrl>

namespace qm {

using namespace trueip;
using namespace settings;

namespace {

constexpr const char* kUpdateListTemporary = "online.tmp";
constexpr int kVersionParts[] = {3, 0, 0, 508}; ///< the third part is the library's version

void show(const DownloadContext& context, const QString& text)
{
    // An empty std::function throws std::bad_function_call when called, so a context without a
    // message handler stays silent.
    if (context.showMessage)
        context.showMessage(text);
}

/// The [Online] value of `key`, or nothing after the "not properly configured" message.
std::optional<QString> readRequired(const DownloadContext& context, QStringView key,
                                    QStringView def, const QString& missingText)
{
    const QString value = context.settings->getString(kSectionOnline, key, def.toString());
    if (value.isEmpty()) {
        show(context, missingText);
        return std::nullopt;
    }
    return value;
}

} // namespace

int CDownloadToken::GetPercent() const
{
    // Rules out a division by zero and keeps negative values, such as the -1 of an unknown total,
    // out of the unsigned conversions below.
    if (!m_Started || m_TotalBytes <= 0 || m_BytesReceived <= 0)
        return 0;
    // Widened before multiplying: where long has 32 bits, 30,000,000 bytes times 100 would
    // overflow it.
    const auto received = static_cast<unsigned long long>(m_BytesReceived);
    const auto total = static_cast<unsigned long long>(m_TotalBytes);
    unsigned long long percent = received * 100 / total;
    // Division rounds down, so 5 of 1000 bytes gives 0 and is raised to 1 to show that data has
    // arrived.
    if (percent == 0)
        percent = 1;
    if (received < total && percent > 99)
        percent = 99;
    // More bytes than announced, say 60 of 50, work out at 120 and are reported as 100.
    return static_cast<int>(std::min<unsigned long long>(percent, 100));
}

void CDownloadToken::OnRequestStatus(const RequestNotification& notification)
{
    // The status pointer is read unchecked, so every notification must carry one.
    const CStatus& status = *notification.status;
    m_MajorCode = status.majorCode;
    m_MinorCode = status.minorCode;
    switch (status.majorCode) {
    case kTransferPending:
        m_Active = true;
        break;
    case kTransferBegun:
        m_Started = true;
        m_Active = true;
        m_TotalBytes = notification.totalBytes;
        m_BytesReceived = 0;
        break;
    case kTransferInProgress:
        // For this report the minor code is the running byte count, so it replaces the old value
        // and is not added to it.
        m_BytesReceived = status.minorCode;
        break;
    case kTransferEnded:
        m_Ended = true;
        m_Active = false;
        break;
    case kTransferCancelled:
        m_Cancelled = true;
        m_Active = false;
        break;
    // Any code not listed above counts as a failure and ends the activity; only here are the texts
    // kept.
    default:
        m_Failed = true;
        m_Active = false;
        m_MajorText = status.majorText;
        m_MinorText = status.minorText;
        break;
    }
}

// Runs from Create, after construction, because the virtual getters would not reach the derived
// class from the base constructor. The request is filled only once all three parts have succeeded.
bool CDownloadToken::build(const DownloadContext& context)
{
    std::optional<QString> url = GetUrl(context);
    if (!url)
        return false;
    std::optional<QString> outputPath = GetOutputPath(context);
    if (!outputPath)
        return false;
    std::optional<QMap<QString, QString>> parameters;
    if (!GetParameters(context, parameters))
        return false;
    request_.url = *url;
    request_.outputPath = *outputPath;
    request_.parameters = std::move(parameters);
    // The callback holds a plain pointer to this token, so the token must outlive the last report.
    request_.callback = [this](const RequestNotification& n) { OnRequestStatus(n); };
    return true;
}

bool CDownloadToken::GetParameters(const DownloadContext&,
                                   std::optional<QMap<QString, QString>>& parameters) const
{
    // No value at all, as opposed to an empty map, marks a request without parameters.
    parameters.reset();
    return true;
}

std::optional<QString> CDownloadToken::SiteUrl(const DownloadContext& context, QStringView pathKey,
                                               QStringView pathDefault,
                                               const QString& pathMissingText)
{
    // The path is read before the site, so when both are empty only the path's message appears.
    const std::optional<QString> path =
        readRequired(context, pathKey, pathDefault, pathMissingText);
    if (!path)
        return std::nullopt;
    const std::optional<QString> site = readRequired(
        context, kKeySite, kDefaultSite,
        QStringLiteral("Online features not properly configured: [Online] Site entry missing."));
    if (!site)
        return std::nullopt;
    return *site + *path; // joined as written: the site carries its own final slash
}

std::unique_ptr<CIdentifyToken> CIdentifyToken::Create(const DownloadContext& context)
{
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<CIdentifyToken> token(new CIdentifyToken);
    return token->build(context) ? std::move(token) : nullptr;
}

std::optional<QString> CIdentifyToken::GetUrl(const DownloadContext& context) const
{
    return SiteUrl(
        context, kKeyIdentify, kDefaultIdentify,
        QStringLiteral(
            "Online features not properly configured: [Online] Identify entry missing."));
}

std::optional<QString> CIdentifyToken::GetOutputPath(const DownloadContext& context) const
{
    return QDir(context.downloadDir).filePath(QString::fromLatin1(kUpdateListTemporary));
}

bool CIdentifyToken::GetParameters(const DownloadContext& context,
                                   std::optional<QMap<QString, QString>>& parameters) const
{
    const QString& dialer = context.dialerDll;
    if (dialer.isEmpty()) {
        show(context, QStringLiteral("Unable to register online: No support dll."));
        return false;
    }
    int version[4];
    std::copy(std::begin(kVersionParts), std::end(kVersionParts), version);
    if (context.library)
        version[2] = context.library->GetTrueIPVersion();
    parameters = QMap<QString, QString>{
        {QStringLiteral("ISP_USED"), dialer},
        {QStringLiteral("VERSION"),
         QString::asprintf("%d.%d.%d.%d", version[0], version[1], version[2], version[3])},
    };
    return true;
}

std::unique_ptr<CGetObjectToken> CGetObjectToken::Create(const DownloadContext& context,
                                                         const QString& objectName)
{
    // Checked before a token exists, since the name becomes part of both the URL and a local file
    // path.
    if (!IsBareFileName(objectName)) {
        show(context,
             QStringLiteral("Unable to download \"%1\": not a valid file name.").arg(objectName));
        return nullptr;
    }
    std::unique_ptr<CGetObjectToken> token(new CGetObjectToken(objectName));
    return token->build(context) ? std::move(token) : nullptr;
}

std::optional<QString> CGetObjectToken::GetUrl(const DownloadContext& context) const
{
    const std::optional<QString> base =
        SiteUrl(context, kKeyGetObject, kDefaultGetObject,
                QStringLiteral(
                    "Online features not properly configured: [Online] Get_Object entry missing"));
    if (!base)
        return std::nullopt;
    // Only the name is encoded, so "a b.rcv" becomes "a%20b.rcv" while the slashes of the base
    // stay intact.
    return *base + QString::fromLatin1(QUrl::toPercentEncoding(m_ObjectName));
}

std::optional<QString> CGetObjectToken::GetOutputPath(const DownloadContext& context) const
{
    return QDir(context.downloadDir).filePath(m_ObjectName + QLatin1String(kPartialDownloadSuffix));
}

} // namespace qm
