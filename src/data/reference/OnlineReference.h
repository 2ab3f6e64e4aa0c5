#pragma once

// A reference to an item delivered online: the item is a downloaded file in the download
// folder, named by the item's file code (".rcv" for articles, ".grf" for media).

#include "data/reference/Reference.h"
#include "data/rin/Rin.h"

class COnlineReference : public CReference {
public:
    COnlineReference(const CRin& rin, QString fileName);

    const QString& GetFileName() const { return fileName_; }

    /// The download folder plus the file name; empty when no download folder is configured.
    QString GetFilePath() const override;
    /// The download folder; nullopt when none is configured.
    std::optional<QString> GetDirectory(bool prompt) const override;
    /// True when the downloaded file exists.
    bool IsAvailable() const override;
    std::unique_ptr<CReference> Clone() const override;
    /// Also takes the file name when `other` is an online reference.
    void Assign(const CReference& other) override;

private:
    QString fileName_;
};
