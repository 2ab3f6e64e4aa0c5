/*
 * Loads one picture record and answers from it until the next Create. Create empties the document,
 * makes sure the item is available, loads and checks the record, copies the hot spots and named
 * items out of it, and sets loaded_ last. The text and hot-spot accessors then read either those
 * copies or the record held by graphic_, and give empty, zero or null results while nothing is
 * loaded. Pictures are not kept: a request selects a component, inflates it and decodes it anew.
 */
#include "media/CGrfDocument.h"

#include "data/reference/NotSupportedError.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceList.h"
#include "data/rin/Rin.h"
#include "media/MediaServices.h"
#include "ui/CDib.h"

#include <algorithm>
#include <bit>

#ifndef QM_RIGHTS_NOTICE
#error "QM_RIGHTS_NOTICE comes from the build (src/media/CMakeLists.txt)"
#endif

namespace {

constexpr std::uint32_t kCopyableKinds = MEDIA_PICTURE | MEDIA_SOUND | MEDIA_MAP;

// Kinds of a media item with an outside file of its own.
constexpr std::uint32_t kKindsWithMediaFile = MEDIA_SOUND | MEDIA_PHOTOBUBBLES | MEDIA_QTVR |
                                              MEDIA_ANIMATION | MEDIA_VIDEO | MEDIA_SIMULATION;

// The four values come as top, left, bottom, right. The casts make them signed, so 0xFFFB becomes
// -5, an edge outside the picture.
GrfHotSpot hotSpotOf(const PictureHotSpot& h)
{
    GrfHotSpot spot;
    spot.top = static_cast<std::int16_t>(h.v0);
    spot.left = static_cast<std::int16_t>(h.v2);
    spot.bottom = static_cast<std::int16_t>(h.v4);
    spot.right = static_cast<std::int16_t>(h.v6);
    spot.value = h.value;
    spot.kind = h.kind;
    return spot;
}

// A length of 0 or less (as a signed number) means the text is absent.
bool present(std::uint32_t length)
{
    // 0xFFFFFFFF becomes -1 here and counts as absent, not as a huge length.
    return static_cast<std::int32_t>(length) > 0;
}

} // namespace

CGrfDocument::CGrfDocument() = default;
// Defined here rather than in the header, where CReference is only declared: unique_ptr needs the
// full type to delete it.
CGrfDocument::~CGrfDocument() = default;

void CGrfDocument::release()
{
    // graphic_ keeps its old record at this point; loaded_ being false is what stops the accessors
    // from using it.
    loaded_ = false;
    preview_ = false;
    reference_.reset();
    hotSpots_.clear();
    namedItems_.clear();
    captionCache_.clear();
}

bool CGrfDocument::Create(const CReference& ref, bool preview)
{
    // This destroys the held clone, so ref must not be the object GetReference returned.
    release();
    if (!ref.IsAvailable()) {
        qm::OnlineItemDownloader* downloader = qm::mediaServices().downloader;
        if (downloader == nullptr || !downloader->DownloadOnlineItem(ref))
            return false;
    }
    // Previews of disc-2 items come from the disc-1 store. A reference without a disc (no RIN
    // link record) is taken for a disc-1 item.
    const int disc = ref.GetDisc() == 2 && !preview ? 2 : 1;
    const CCompressedStore* store = qm::mediaStores().Get(disc);
    // checkRecord runs only on a record that has loaded, and before loaded_ is set, so it has to
    // read graphic_ directly: recordText would still answer with empty texts.
    if (store == nullptr || !graphic_.Load(*store, ref.GetRin()) || !checkRecord()) {
        graphic_ = CCompressedGraphic();
        qm::warnReader(QStringLiteral("Link to unresolved image %1").arg(qint32(ref.GetRin())));
        return false;
    }
    for (const PictureHotSpot& h : graphic_.GetHotSpots())
        hotSpots_.push_back(hotSpotOf(h));
    namedItems_ = graphic_.GetOverlayItems();
    preview_ = preview;
    reference_ = ref.Clone();
    loaded_ = true;
    return true;
}

// The reader has checked the tables' places; this checks what they point at.
bool CGrfDocument::checkRecord() const
{
    const PictureDescriptor& d = graphic_.GetDescriptor();
    const std::size_t size = graphic_.GetRecord().size();
    // An offset equal to the size is refused too, since no byte lies there. A text lacking its NUL
    // passes, because recordText stops at the record's end.
    if (d.titleOffset >= size)
        return false;
    for (int i = 0; i < d.textCount; ++i) {
        if (d.texts[static_cast<std::size_t>(i)].offset >= size)
            return false;
    }
    for (int i = 0; i < d.itemListCount; ++i) {
        if (!graphic_.GetItemList(i))
            return false;
    }
    for (const OverlayItem& item : graphic_.GetOverlayItems()) {
        if (item.NamesItemList() && item.value >= d.itemListCount)
            return false;
    }
    return true;
}

std::string_view CGrfDocument::recordText(std::uint32_t offset) const
{
    const std::vector<std::uint8_t>& record = graphic_.GetRecord();
    if (!loaded_ || offset >= record.size())
        return {};
    const auto* begin = reinterpret_cast<const char*>(record.data()) + offset;
    const std::size_t room = record.size() - offset;
    // Ends at the first NUL or at the end of the record, whichever comes first. With 100 bytes,
    // offset 90 and no NUL after it, the result is the last 10 bytes.
    return {begin, static_cast<std::size_t>(std::find(begin, begin + room, '\0') - begin)};
}

// `length` bytes at `offset`, up to a NUL among them; the reader has checked the range.
std::string_view CGrfDocument::recordRange(std::uint32_t offset, std::uint32_t length) const
{
    if (!loaded_ || !present(length))
        return {};
    const std::string_view text = recordText(offset);
    return text.substr(0, std::min<std::size_t>(text.size(), length));
}

std::string_view CGrfDocument::GetTitle() const
{
    return recordText(graphic_.GetDescriptor().titleOffset);
}

std::string_view CGrfDocument::GetCreditText() const
{
    const PictureDescriptor& d = graphic_.GetDescriptor();
    return recordRange(d.caption2Offset, d.caption2Length);
}

const std::string& CGrfDocument::GetCaptionText() const
{
    // Built at the first call and kept until release clears it. An empty cache means not yet
    // built, so a record without caption and credit merely repeats the work and gets an empty
    // string again.
    if (captionCache_.empty() && loaded_) {
        const PictureDescriptor& d = graphic_.GetDescriptor();
        if (present(d.captionLength)) {
            captionCache_ = recordRange(d.captionOffset, d.captionLength);
            captionCache_ += "\r\n\r\n";
        }
        captionCache_ += GetCreditText();
    }
    return captionCache_;
}

std::string_view CGrfDocument::GetNoticeText()
{
    return QM_RIGHTS_NOTICE;
}

// An entry whose text is empty gives an empty view, while nullopt means there is no such entry.
std::optional<std::string_view> CGrfDocument::GetTextEntry(int n) const
{
    if (n < 0 || n >= GetTextEntryCount())
        return std::nullopt;
    return recordText(graphic_.GetDescriptor().texts[static_cast<std::size_t>(n)].offset);
}

int CGrfDocument::GetTextEntryCount() const
{
    return loaded_ ? graphic_.GetDescriptor().textCount : 0;
}

std::uint32_t CGrfDocument::GetRin() const
{
    return loaded_ ? graphic_.GetDescriptor().rin : 0;
}

std::unique_ptr<CReference> CGrfDocument::CreateArticleReference() const
{
    if (!loaded_)
        return nullptr;
    return std::make_unique<CReference>(graphic_.GetDescriptor().relatedRin,
                                        std::string(GetTitle()));
}

CHitList* CGrfDocument::GetHitList() const
{
    return reference_ ? reference_->GetHitList() : nullptr;
}

std::uint32_t CGrfDocument::kind() const
{
    return reference_ ? reference_->GetMediaType() : 0;
}

bool CGrfDocument::CanCopy() const
{
    return loaded_ && (kind() & kCopyableKinds) != 0 &&
           graphic_.GetDescriptor().printPermission == 'Y';
}

// Differs from CanCopy in a byte that is neither 'Y' nor 'N': such an item may be printed but not
// copied.
bool CGrfDocument::CanPrint() const
{
    return loaded_ && (kind() & kCopyableKinds) != 0 &&
           graphic_.GetDescriptor().printPermission != 'N';
}

const GrfHotSpot* CGrfDocument::GetHotSpot(int index) const
{
    if (index < 0 || index >= GetHotSpotCount())
        return nullptr;
    return &hotSpots_[static_cast<std::size_t>(index)];
}

int CGrfDocument::HitTest(int x, int y) const
{
    for (std::size_t i = 0; i < hotSpots_.size(); ++i) {
        // Edges are outside, so a spot from 10 to 20 answers for 11 to 19. Where spots overlap,
        // the earlier one wins; adding one keeps 0 free for no hit.
        if (hotSpots_[i].IsLive() && hotSpots_[i].Contains(x, y))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

std::unique_ptr<CReference> CGrfDocument::CreateHotSpotReference(int hot) const
{
    // Number 0, no hot spot, becomes index -1, which GetHotSpot answers with null.
    const GrfHotSpot* spot = GetHotSpot(hot - 1);
    if (spot == nullptr || spot->kind != GrfHotSpot::kLink)
        return nullptr;
    return std::make_unique<CReference>(spot->value, std::string());
}

std::uint32_t CGrfDocument::GetHotSpotSound(int hot) const
{
    const GrfHotSpot* spot = GetHotSpot(hot - 1);
    return spot != nullptr && spot->kind == GrfHotSpot::kSound ? spot->value : 0;
}

int CGrfDocument::GetCaptionId(int hot) const
{
    const GrfHotSpot* spot = GetHotSpot(hot - 1);
    if (spot == nullptr || spot->kind != GrfHotSpot::kCaption)
        return 0;
    // Counts the captions in front of this one. With the kinds link, caption, sound, caption,
    // number 4 has one before it and gives 224, the field of text entry 1.
    const auto before =
        std::count_if(hotSpots_.begin(), hotSpots_.begin() + (hot - 1),
                      [](const GrfHotSpot& h) { return h.kind == GrfHotSpot::kCaption; });
    return kFirstTextEntryField + static_cast<int>(before);
}

const GrfHotSpot* CGrfDocument::GetCaptionHotSpot(int n) const
{
    if (n < 0)
        return nullptr;
    for (const GrfHotSpot& spot : hotSpots_) {
        // n goes down only at captions, because the kind is tested first: for n = 1 the first
        // caption lowers it to 0 and the second is returned.
        if (spot.kind == GrfHotSpot::kCaption && n-- == 0)
            return &spot;
    }
    return nullptr;
}

const OverlayItem* CGrfDocument::GetNamedItem(int index) const
{
    if (index < 0 || index >= GetNamedItemCount())
        return nullptr;
    return &namedItems_[static_cast<std::size_t>(index)];
}

std::unique_ptr<CReference> CGrfDocument::CreateZoomOutReference() const
{
    for (const OverlayItem& item : namedItems_) {
        if (item.name == "ZOOM_OUT")
            return std::make_unique<CReference>(item.value, std::string());
    }
    return nullptr;
}

std::unique_ptr<CReferenceList>
CGrfDocument::membersOfGroupsNamed(std::initializer_list<std::string_view> names) const
{
    // Created with the first member, so null tells the caller there is none, even when matching
    // groups exist but are empty.
    std::unique_ptr<CReferenceList> list;
    for (const OverlayItem& item : namedItems_) {
        if (std::find(names.begin(), names.end(), item.name) == names.end())
            continue;
        // Create has checked that every named group lies inside the record.
        const auto members = graphic_.GetItemList(static_cast<int>(item.value));
        for (const PictureListItem& member : members.value_or(std::vector<PictureListItem>())) {
            if (!list)
                list = std::make_unique<CReferenceList>();
            list->AddTail(std::make_unique<CReference>(member.rin, member.name));
        }
    }
    return list;
}

std::unique_ptr<CReferenceList> CGrfDocument::GetOverlayList() const
{
    return membersOfGroupsNamed({"MAP_OLAY", "TRA_OLAY"});
}

std::unique_ptr<CReferenceList> CGrfDocument::GetGroupList() const
{
    return membersOfGroupsNamed({"GROUP"});
}

std::unique_ptr<CDib> CGrfDocument::fetchPicture(int component)
{
    if (!loaded_ || graphic_.GetComponentInfo(component)[1] == 0)
        return nullptr;
    // ReadComponent takes no component number and works on the one selected here, so the selection
    // has to come directly before it.
    graphic_.SetComponent(component);
    const std::optional<std::vector<std::uint8_t>> gif = graphic_.ReadComponent();
    if (!gif || gif->empty())
        return nullptr;
    auto dib = std::make_unique<CDib>();
    try {
        // A false result and a UserException both end as null, so callers need only one test.
        if (!dib->ReadGifMemory(gif->data(), gif->size()))
            return nullptr;
    } catch (const qm::UserException&) {
        return nullptr; // the kit has told the reader what was wrong with the picture
    }
    return dib;
}

// Components: 1 legend or locator, 2 small picture, 3 thumbnail, 4 main picture.
std::unique_ptr<CDib> CGrfDocument::GetThumbnailPicture()
{
    return fetchPicture(3);
}

std::unique_ptr<CDib> CGrfDocument::GetPicture()
{
    return fetchPicture(4);
}

std::unique_ptr<CDib> CGrfDocument::GetSmallPicture()
{
    return fetchPicture(2);
}

std::unique_ptr<CDib> CGrfDocument::GetLegendPicture()
{
    return fetchPicture(1);
}

std::unique_ptr<CDib> CGrfDocument::GetLocatorPicture()
{
    return fetchPicture(1);
}

QString CGrfDocument::GetMediaFileName() const
{
    const std::uint32_t k = kind();
    // Exactly one kind bit must be set, since the file name depends on a single kind. An empty
    // document has kind 0 and throws as well.
    if (std::popcount(k) != 1 || (k & kKindsWithMediaFile) == 0)
        throw qm::NotSupportedError("no media file for kind " + std::to_string(k));
    return CReference::FileNameForKind(k, GetRin());
}

std::optional<QString> CGrfDocument::GetMediaDirectory(bool prompt) const
{
    if (!reference_)
        return std::nullopt;
    try {
        return reference_->GetDirectory(prompt);
    } catch (const qm::NotSupportedError&) {
        return std::nullopt; // a kind without a folder of its own
    }
}
