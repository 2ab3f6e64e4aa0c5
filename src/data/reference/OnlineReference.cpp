#include "data/reference/OnlineReference.h"

#include "data/reference/ReferenceServices.h"
#include "platform/PathResolver.h"

#include <QFileInfo>

COnlineReference::COnlineReference(const CRin& rin, QString fileName)
    : fileName_(std::move(fileName))
{
    SetRin(rin.GetRin());
}

std::optional<QString> COnlineReference::GetDirectory(bool) const
{
    const auto& folder = qm::referenceServices().downloadFolder;
    QString path = folder ? folder() : QString();
    if (path.isEmpty())
        return std::nullopt;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString COnlineReference::GetFilePath() const
{
    const std::optional<QString> folder = GetDirectory(false);
    if (!folder)
        return {};
    if (auto existing = qm::resolvePathNoCase(*folder, fileName_))
        return *existing;
    return *folder + fileName_;
}

bool COnlineReference::IsAvailable() const
{
    const QString path = GetFilePath();
    return !path.isEmpty() && QFileInfo(path).isFile();
}

std::unique_ptr<CReference> COnlineReference::Clone() const
{
    auto copy = std::make_unique<COnlineReference>(CRin(GetRin()), fileName_);
    copy->Assign(*this);
    return copy;
}

void COnlineReference::Assign(const CReference& other)
{
    CReference::Assign(other);
    if (const auto* online = dynamic_cast<const COnlineReference*>(&other))
        fileName_ = online->fileName_;
}
