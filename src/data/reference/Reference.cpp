/*
 * Holds one item's data and turns its RIN and kind into a file path. A record from the RIN link
 * table supplies category, kind, blocks, disc and link; the kind then picks both the file name and
 * the data folder, and the folder locator finds that folder for the item's disc. The table and the
 * locator may be absent, and both are fetched at each use. A kind given a file name in
 * FileNameForKind also needs a folder in GetLocationIndex, which throws for kinds it does not
 * list.
 */
#include "data/reference/Reference.h"

#include "data/article/ArticleRecordLoader.h"
#include "data/reference/HitList.h"
#include "data/reference/NotSupportedError.h"
#include "data/reference/ReferenceList.h"
#include "data/reference/ReferenceServices.h"
#include "data/reference/RomLink.h"
#include "data/rin/Rin.h"
#include "platform/PathResolver.h"

#include <algorithm>

namespace {

// Digits '1' to '8' select bits 0 to 7, so '3' gives 1 << 2 = 4; other characters give 0.
std::uint32_t categoryFromDigit(char digit)
{
    return digit >= '1' && digit <= '8' ? 1u << (digit - '1') : 0;
}

std::uint32_t kindFromDigit(char digit)
{
    // The record's digit is the index, so the order matters: '0' is an article, '7' a QTVR item.
    static constexpr std::uint32_t kKinds[] = {
        MEDIA_ARTICLE,    MEDIA_ANIMATION, MEDIA_VIDEO, MEDIA_PICTURE,    MEDIA_PICTUREANDSOUND,
        MEDIA_SIMULATION, MEDIA_MAP,       MEDIA_QTVR,  qm::kMediaNoFile, MEDIA_PHOTOBUBBLES,
    };
    return digit >= '0' && digit <= '9' ? kKinds[digit - '0'] : 0;
}

} // namespace

CReference::CReference() = default;

CReference::CReference(int origin)
    : origin_(origin)
{
}

CReference::CReference(std::uint32_t rin, std::string title)
{
    FillFromRomLink(rin);
    title_ = std::move(title);
}

CReference::CReference(const CReference& other)
{
    // Inside a constructor this runs CReference's own Assign, even when a subclass is being built.
    Assign(other);
}

CReference& CReference::operator=(const CReference& other)
{
    // Here the call is virtual, so a subclass also copies its own fields.
    Assign(other);
    return *this;
}

CReference::~CReference() = default;

void CReference::SetChildList(std::unique_ptr<CReferenceList>) {}

void CReference::FillFromRomLink(std::uint32_t rin)
{
    rin_ = rin;
    const qm::RomLinkLookup* table = qm::referenceServices().romLinks;
    qm::RomLinkRecord record;
    if (table == nullptr || !table->LookupRomLink(rin, record))
        return;
    // The next call takes the RIN from the record, so the requested one is put there first.
    record.rin = rin;
    FillFromRomLinkRecord(record);
}

void CReference::FillFromRomLinkRecord(const qm::RomLinkRecord& record)
{
    rin_ = record.rin;
    category_ = categoryFromDigit(record.category);
    kind_ = kindFromDigit(record.kind);
    // The low 24 bits are a signed block number, sign-extended here.
    blockNumber_ = static_cast<std::int32_t>(record.blocks << 8) >> 8;
    // The top byte is the count: blocks 0x05FFFFFE gives 5 blocks at block number -2.
    blockCount_ = static_cast<std::uint8_t>(record.blocks >> 24);
    disc_ = record.disc >= '0' && record.disc <= '9' ? record.disc - '0' : 0;
    link_ = record.link != '0' ? -1 : 0;
}

void CReference::CopyTitle(char* buffer, int size) const
{
    if (buffer == nullptr || size <= 0)
        return;
    std::fill(buffer, buffer + size, '\0');
    // The strict comparison leaves room for the closing zero: a 7-character title needs size 8.
    if (title_.size() < static_cast<std::size_t>(size))
        std::copy(title_.begin(), title_.end(), buffer);
}

void CReference::SetHitList(std::unique_ptr<CHitList> list)
{
    hitList_ = std::move(list);
}

QString CReference::FileNameForKind(std::uint32_t kind, std::uint32_t rin)
{
    const char* pattern = nullptr;
    switch (kind) {
    case MEDIA_ARTICLE:
    case MEDIA_PICTURE:
    case MEDIA_MAP:
    case MEDIA_TABLE:
        return QString::fromLatin1(qm::kContentDataFileName);
    case MEDIA_ANIMATION:
        pattern = "AM%1.mov";
        break;
    case MEDIA_VIDEO:
        pattern = "VD%1.mov";
        break;
    case MEDIA_PICTUREANDSOUND:
    case MEDIA_SOUND:
        pattern = "AU%1.mov";
        break;
    case MEDIA_SIMULATION:
        pattern = "si%1.dll";
        break;
    case MEDIA_QTVR:
        pattern = "QR%1.mov";
        break;
    case MEDIA_PHOTOBUBBLES:
        pattern = "Bu%1.bub";
        break;
    default:
        return {};
    }
    // Only the last four digits of the RIN count, padded to six: an animation with RIN 1230010
    // gives "AM000010.mov".
    return QString::fromLatin1(pattern).arg(rin % 10'000, 6, 10, QLatin1Char('0'));
}

QString CReference::GetFilePath() const
{
    const QString name = FileNameForKind(kind_, rin_);
    // Tested before the folder is located, so a kind without a file never causes a disc prompt.
    if (name.isEmpty())
        throw qm::NotSupportedError("no file for kind " + std::to_string(kind_));
    const std::optional<QString> folder = GetDirectory(true);
    if (!folder)
        return {};
    // The content data file's name stands for the article store: no file of that name is
    // looked for (which would list the folder on every article opened).
    if (name == QLatin1String(qm::kContentDataFileName))
        return *folder + name;
    if (auto existing = qm::resolvePathNoCase(*folder, name))
        return *existing;
    // No matching file was found, so a non-empty result does not prove that the file exists.
    return *folder + name;
}

DataDirType CReference::GetLocationIndex() const
{
    switch (kind_) {
    case MEDIA_ARTICLE:
    case MEDIA_PICTURE:
    case MEDIA_MAP:
    case MEDIA_TABLE:
        return DATADIR_CONTENT;
    case MEDIA_ANIMATION:
        return DATADIR_ANIMATIONS;
    case MEDIA_VIDEO:
    case MEDIA_QTVR:
        return DATADIR_MOVIES;
    case MEDIA_PICTUREANDSOUND:
    case MEDIA_SOUND:
        return DATADIR_SOUND;
    case MEDIA_SIMULATION:
        return DATADIR_SIMS;
    case MEDIA_PHOTOBUBBLES:
        return DATADIR_PHOTO;
    // These kinds have a folder type but no file name, so GetFilePath still throws for them.
    case qm::kMediaNoFile:
    case qm::kMediaMiniArticle:
    case qm::kMediaTimeline:
        return DATADIR_OTHER;
    default:
        throw qm::NotSupportedError("no data folder for kind " + std::to_string(kind_));
    }
}

std::optional<QString> CReference::GetDirectory(bool prompt) const
{
    qm::DataFolderLocator* folders = qm::referenceServices().folders;
    if (folders == nullptr)
        return std::nullopt;
    // Type and disc come from virtual calls, so a subclass can redirect the folder by overriding
    // either one.
    return folders->LocateDataPath(GetLocationIndex(), GetDisc(), prompt);
}

const std::string& CReference::GetLinkText()
{
    // Replaces whatever SetLinkString stored; the returned reference is to the member itself and
    // changes with it.
    linkText_ = "qm:" + std::to_string(rin_);
    return linkText_;
}

std::unique_ptr<CReference> CReference::Clone() const
{
    // A subclass without its own Clone is copied as a plain CReference.
    auto copy = std::make_unique<CReference>();
    copy->Assign(*this);
    return copy;
}

void CReference::Assign(const CReference& other)
{
    // Without this test a self-assignment would delete the hits below before copying them.
    if (&other == this)
        return;
    title_ = other.title_;
    origin_ = other.origin_;
    reserved_ = other.reserved_;
    category_ = other.category_;
    kind_ = other.kind_;
    rin_ = other.rin_;
    updateRin_ = other.updateRin_;
    blockNumber_ = other.blockNumber_;
    blockCount_ = other.blockCount_;
    linkText_ = other.linkText_;
    disc_ = other.disc_;
    link_ = other.link_;
    hitList_.reset();
    if (other.hitList_) {
        // The new list's cursor starts at 0, whatever walk is under way in the source.
        hitList_ = std::make_unique<CHitList>();
        other.hitList_->CopyTo(hitList_.get());
    }
}
