#pragma once

// A CReference names one content item for the rest of the program: its title, subject category,
// kind, RIN, disc and place in the content data, the search hits inside it, and the folder and
// file where it lives. Subclasses for keyword, topic, online and mini-article items replace
// some of the virtual operations. A reference handed to another window or list belongs to the
// receiver.

#include "data/reference/DataDirType.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CHitList;
class CReferenceList;
namespace qm {
struct RomLinkRecord;
}

class CReference {
public:
    /// Origins of a reference: the kind of code that made it.
    enum Origin { kOriginKeyword = 0, kOriginTopic = 1, kOriginPlain = 3 };

    /// Empty title and link text, origin 3, every number 0.
    CReference();
    /// Fills category, kind, block number and count, disc and link from the RIN link table
    /// (the range default when the RIN has no record); the RIN stays the one given. Without a
    /// table only the RIN is set. `title` is Windows-1252 text.
    CReference(std::uint32_t rin, std::string title);
    CReference(const CReference& other);
    CReference& operator=(const CReference& other);
    virtual ~CReference();

    // Overridable operations.
    virtual void SetChildList(std::unique_ptr<CReferenceList> list);
    virtual const CReferenceList* GetChildList() const { return nullptr; }
    /// True when `other` names the same RIN.
    virtual bool IsSame(const CReference& other) const { return other.rin_ == rin_; }
    virtual std::string GetExtraText() const { return {}; }
    virtual int GetDisc() const { return disc_; }
    /// The item's full path: its folder (prompting for the disc) plus the file name of its kind,
    /// matched without regard to case when the file exists. Empty when the folder cannot be
    /// located. Throws qm::NotSupportedError for a kind without a file.
    virtual QString GetFilePath() const;
    /// The data folder of the item's kind; throws qm::NotSupportedError for other kinds.
    virtual DataDirType GetLocationIndex() const;
    /// The folder of GetLocationIndex() on GetDisc(); nullopt when it cannot be located.
    virtual std::optional<QString> GetDirectory(bool prompt) const;
    virtual bool IsAvailable() const { return true; }
    /// Sets the link text to "qm:" followed by the RIN in decimal and returns it.
    virtual const std::string& GetLinkText();
    virtual std::unique_ptr<CReference> Clone() const;
    /// Copies everything but the auxiliary RIN; the hits are deep-copied.
    virtual void Assign(const CReference& other);

    /// The file name of an item of `kind` and `rin` ("qm.dat", "AM000010.mov", ...); empty for
    /// a kind without a file.
    static QString FileNameForKind(std::uint32_t kind, std::uint32_t rin);

    const std::string& GetTitle() const { return title_; }
    /// Fills `buffer` with zero bytes and copies the title into it when the title is shorter
    /// than `size`; a longer title leaves the buffer empty.
    void CopyTitle(char* buffer, int size) const;
    void SetTitle(std::string title) { title_ = std::move(title); }
    /// Sets the title to `first` followed by `second`, in the title's own storage.
    void AssignTitle(std::string_view first, std::string_view second = {})
    {
        // Appending to the cleared title copies the bytes and no more.
        title_.clear();
        if (first.size() + second.size() > title_.capacity())
            title_.reserve(first.size() + second.size());
        if (!first.empty())
            title_.append(first.data(), first.size());
        title_.append(second.data(), second.size());
    }
    int GetOrigin() const { return origin_; }
    std::int32_t GetReserved() const { return reserved_; }
    void SetReserved(std::int32_t value) { reserved_ = value; }
    std::uint32_t GetCategory() const { return category_; }
    void SetCategory(std::uint32_t category) { category_ = category; }
    std::uint32_t GetMediaType() const { return kind_; }
    void SetMediaType(std::uint32_t kind) { kind_ = kind; }
    std::uint32_t GetRin() const { return rin_; }
    void SetRin(std::uint32_t rin) { rin_ = rin; }
    /// The online RIN of the article update to show with the article, 0 for none.
    std::uint32_t GetUpdateRin() const { return updateRin_; }
    void SetUpdateRin(std::uint32_t rin) { updateRin_ = rin; }
    /// Where the item lies in the content data file "qm.dat", in 512-byte blocks.
    std::int32_t GetBlockNumber() const { return blockNumber_; }
    void SetBlockNumber(std::int32_t block) { blockNumber_ = block; }
    /// The item's length in 512-byte blocks (0 to 255).
    std::uint8_t GetBlockCount() const { return blockCount_; }
    void SetBlockCount(std::uint8_t count) { blockCount_ = count; }
    const std::string& GetLinkString() const { return linkText_; }
    void SetLinkString(std::string link) { linkText_ = std::move(link); }
    void SetDisc(int disc) { disc_ = disc; }
    /// 0 no linked item, -1 a linked item whose RIN is not known yet, else its RIN.
    std::int32_t GetLink() const { return link_; }
    void SetLink(std::int32_t link) { link_ = link; }
    void SetLinkFlag(int flag) { link_ = flag != 0 ? -1 : 0; }
    std::uint32_t GetAuxRin() const { return auxRin_; }
    void SetAuxRin(std::uint32_t rin) { auxRin_ = rin; }

    CHitList* GetHitList() const { return hitList_.get(); }
    /// Holds `list` (null allowed) in place of the held one, which is deleted.
    void SetHitList(std::unique_ptr<CHitList> list);

    /// The RIN link step of the RIN constructor.
    void FillFromRomLink(std::uint32_t rin);
    /// Takes RIN, category, kind, blocks, disc and link flag from a RIN link record.
    void FillFromRomLinkRecord(const qm::RomLinkRecord& record);

protected:
    explicit CReference(int origin);

private:
    std::string title_;
    std::int32_t origin_ = kOriginPlain;
    std::int32_t reserved_ = 0;
    std::uint32_t category_ = 0;
    std::uint32_t kind_ = 0;
    std::uint32_t rin_ = 0;
    std::uint32_t updateRin_ = 0;
    std::int32_t blockNumber_ = 0;
    std::uint8_t blockCount_ = 0;
    std::string linkText_;
    std::unique_ptr<CHitList> hitList_;
    std::int32_t disc_ = 0;
    std::int32_t link_ = 0;
    std::uint32_t auxRin_ = 0;
};
