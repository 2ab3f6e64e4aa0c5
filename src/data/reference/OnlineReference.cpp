/*
 * Finds downloaded files by joining the configured download folder with a reference's file name.
 * The folder is asked for on each call and not stored; GetDirectory warns when it is missing,
 * while GetFilePath and IsAvailable stay silent.
 */
#include "data/reference/OnlineReference.h"

#include "data/reference/ReferenceServices.h"
#include "platform/PathResolver.h"

#include <QFileInfo>

namespace {

/// The configured download folder ending with '/', empty when none is configured.
QString downloadFolder()
{
    const auto& folder = qm::referenceServices().downloadFolder;
    QString path = folder ? folder() : QString();
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

} // namespace

COnlineReference::COnlineReference(const CRin& rin, QString fileName)
    : fileName_(std::move(fileName))
{
    // The base is default-built and given the RIN alone, which skips the RIN link table lookup of
    // the two-argument constructor.
    SetRin(rin.GetRin());
}

std::optional<QString> COnlineReference::GetDirectory(bool) const
{
    const QString path = downloadFolder();
    if (path.isEmpty() || !QFileInfo(path.chopped(1)).isDir()) {
        qm::reportReferenceWarning(QString::fromLatin1(kFolderMissing));
        return std::nullopt;
    }
    return path;
}

QString COnlineReference::GetFilePath() const
{
    const QString folder = downloadFolder();
    if (folder.isEmpty() || !qm::IsBareFileName(fileName_))
        return {};
    if (auto existing = qm::resolvePathNoCase(folder, fileName_))
        return *existing;
    // No such file was found: this is the path it would have, so callers must test for existence.
    return folder + fileName_;
}

bool COnlineReference::IsAvailable() const
{
    const QString path = GetFilePath();
    return !path.isEmpty() && QFileInfo(path).isFile();
}

std::unique_ptr<CReference> COnlineReference::Clone() const
{
    auto copy = std::make_unique<COnlineReference>(CRin(GetRin()), fileName_);
    // The constructor sets just RIN and file name; Assign brings title, kind, hits and the rest.
    copy->Assign(*this);
    return copy;
}

void COnlineReference::Assign(const CReference& other)
{
    CReference::Assign(other);
    if (const auto* online = dynamic_cast<const COnlineReference*>(&other))
        fileName_ = online->fileName_;
}

CMiniArticleReference::CMiniArticleReference(const CRin& rin, std::string title,
                                             std::string updateText)
{
    SetRin(rin.GetRin());
    SetTitle(std::move(title));
    // GetLinkText would overwrite this text with its "qm:" form; GetLinkString reads it unchanged.
    SetLinkString(std::move(updateText));
    SetMediaType(qm::kMediaMiniArticle);
}
