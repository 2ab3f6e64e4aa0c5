#pragma once

// References to items delivered online. A COnlineReference names a file in the download folder
// (the item's file code with ".rcv" for an article, ".grf" for a picture) that is there once the
// item has been downloaded. A CMiniArticleReference is an update entry of the online extras; it
// behaves as a plain reference.

#include "data/reference/Reference.h"
#include "data/rin/Rin.h"

class COnlineReference : public CReference {
public:
    /// The text shown when the download folder cannot be found.
    static constexpr const char* kFolderMissing =
        "The download directory is not configured properly and could not be found.";

    COnlineReference(const CRin& rin, QString fileName);

    const QString& GetFileName() const { return fileName_; }

    /// The download folder plus the file name, with one separator between them; empty when
    /// the file name is empty or not a bare file name, or no download folder is configured.
    QString GetFilePath() const override;
    /// The download folder, ending with '/'. When it is not configured, cannot be found or is
    /// not a folder, kFolderMissing is reported as a warning and the answer is nullopt.
    std::optional<QString> GetDirectory(bool prompt) const override;
    /// True when the downloaded file exists; never reports anything.
    bool IsAvailable() const override;
    std::unique_ptr<CReference> Clone() const override;
    /// Also takes the file name when `other` is an online reference.
    void Assign(const CReference& other) override;

private:
    QString fileName_;
};

class CMiniArticleReference : public CReference {
public:
    /// The RIN of `rin`, the title, the update's text as the link text, of the mini-article kind.
    CMiniArticleReference(const CRin& rin, std::string title, std::string updateText);
};
