#pragma once

// A picture document: the in-memory form of one "GR" record of the media stores, for a
// picture, map, sound, movie, bubble view or simulation item. It answers for the record's
// texts, hot spots, named items (zoom-out target, overlay lists, groups), its four pictures
// and the name of the item's outside media file; it draws nothing.
//
// Record layout (all numbers big-endian; offsets count from the record's start):
//   OFFSET  SIZE  FIELD
//   0       2     "GR"
//   2       4     RIN of the item        6  4  RIN of the related article
//   14      1     permission: 'Y' allows copying, 'N' forbids printing
//   16      4     title offset
//   24/28   4+4   caption offset and length (0 or less: no caption)
//   32/36   4+4   credit offset and length (0 or less: no credit)
//   40/48   4+4   hot-spot table offset and count (16 bytes an entry, below)
//   52/60   4+4   named-item table offset and count (8 bytes: byte, byte, u16 kind, u32 value)
//   64/72   4+4   text-entry table offset and count (8 bytes: u32 text offset, u16, 2 unused)
//   76/84   4+4   group table offset and count (12 bytes: u32 member-list offset, 4 unused,
//                 u32 member count); a member is a NUL-terminated name and a 4-byte RIN
//   88..135       components 3, 4, 1, 2 (thumbnail, main, legend or locator, small picture)
// Hot spot: top, left, bottom, right (signed 16-bit, picture pixels), u32 value (target RIN
// or sound number), 2 unused bytes, u16 kind (0 link, 1 caption, 3 sound; others inert).
//
// The record is read by CCompressedGraphic, which refuses tables that leave the record; Create
// also refuses a record whose title, text entries, member lists or group indexes leave it, so
// no accessor ever reads past the record. Texts are Windows-1252 bytes.

#include "data/store/CompressedGraphic.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CDib;
class CHitList;
class CReference;
class CReferenceList;

/// One hot spot of a picture, in picture pixels.
struct GrfHotSpot {
    enum Kind : std::uint16_t { kLink = 0, kCaption = 1, kSound = 3 };

    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    std::uint32_t value = 0; ///< the target RIN of a link, the sound number of a sound
    std::uint16_t kind = 0;

    /// Takes part in hit testing: it has a value, or it is a caption.
    bool IsLive() const { return value != 0 || kind == kCaption; }
    /// The point lies strictly inside (a point on an edge is outside).
    bool Contains(int x, int y) const { return left < x && x < right && top < y && y < bottom; }
};

class CGrfDocument {
public:
    /// Field numbers of search hits inside a picture: its hot spots, its caption, and text
    /// entry n as kFirstTextEntryField + n.
    static constexpr int kHotSpotsField = 220;
    static constexpr int kCaptionField = 221;
    static constexpr int kFirstTextEntryField = 223;

    CGrfDocument();
    ~CGrfDocument();
    CGrfDocument(const CGrfDocument&) = delete;
    CGrfDocument& operator=(const CGrfDocument&) = delete;

    /// Reads the record of `ref` from the media stores (see MediaServices). An item that is
    /// not available is downloaded first; when that fails Create returns false without a
    /// message. A disc-2 item asked for as a `preview` (thumbnail or small picture only) is
    /// read from disc 1's store. A missing or damaged record shows "Link to unresolved image
    /// %li" and returns false. Whatever was held before is released first, so a failed Create
    /// leaves an empty document. The document keeps a clone of `ref`.
    bool Create(const CReference& ref, bool preview);

    bool IsLoaded() const { return loaded_; }
    bool IsPreview() const { return preview_; }
    /// The clone of the reference the document was made from; null when not loaded.
    const CReference* GetReference() const { return reference_.get(); }

    // Texts: views into the record, valid while the document lives and holds this record;
    // empty when not loaded.
    std::string_view GetTitle() const;
    /// The caption, then "\r\n\r\n" when there is a caption, then the credit when there is one.
    const std::string& GetCaptionText() const;
    std::string_view GetCreditText() const;
    /// The product's rights notice, the same for every record (a build setting).
    static std::string_view GetNoticeText();
    /// Text entry n (the text of the n-th caption hot spot); nullopt when n is out of range.
    std::optional<std::string_view> GetTextEntry(int n) const;

    /// The item's own RIN, from the record.
    std::uint32_t GetRin() const;
    /// A new reference to the related article, titled with the document's title.
    std::unique_ptr<CReference> CreateArticleReference() const;
    /// The search hits of the document's reference, or null.
    CHitList* GetHitList() const;
    /// The RIN of a linked item. No item of the stores has one: always 0.
    std::uint32_t GetLinkedRin() const { return 0; }
    /// Pictures, sounds and maps whose permission byte is 'Y'.
    bool CanCopy() const;
    /// Pictures, sounds and maps whose permission byte is not 'N'.
    bool CanPrint() const;

    // Hot spots. Hot-spot numbers count from 1 (0: none); indexes count from 0.
    int GetHotSpotCount() const { return static_cast<int>(hotSpots_.size()); }
    int GetTextEntryCount() const;
    int GetNamedItemCount() const { return static_cast<int>(namedItems_.size()); }
    const GrfHotSpot* GetHotSpot(int index) const;
    /// The number of the first live hot spot in table order holding (x, y); 0 when none.
    int HitTest(int x, int y) const;
    /// For a link hot spot, a new reference to its target with an empty title; else null.
    std::unique_ptr<CReference> CreateHotSpotReference(int hot) const;
    /// The sound number of a sound hot spot, else 0.
    std::uint32_t GetHotSpotSound(int hot) const;
    /// For a caption hot spot, 223 + the number of caption hot spots before it; else 0.
    int GetCaptionId(int hot) const;
    /// The n-th caption hot spot (from 0), or null.
    const GrfHotSpot* GetCaptionHotSpot(int n) const;

    // Named items and groups.
    const OverlayItem* GetNamedItem(int index) const;
    /// A new reference to the map named by the first "ZOOM_OUT" item; null when none.
    std::unique_ptr<CReference> CreateZoomOutReference() const;
    /// One reference per member of every group named by a "MAP_OLAY" or "TRA_OLAY" item, in
    /// item and member order, titled with the member's name; null when there is no member.
    std::unique_ptr<CReferenceList> GetOverlayList() const;
    /// The same for "GROUP" items.
    std::unique_ptr<CReferenceList> GetGroupList() const;

    // Pictures, each decoded when asked for; null when the component is missing, does not
    // inflate or is not a picture.
    std::unique_ptr<CDib> GetThumbnailPicture();
    std::unique_ptr<CDib> GetPicture();
    std::unique_ptr<CDib> GetSmallPicture();
    /// The legend and the locator are one picture.
    std::unique_ptr<CDib> GetLegendPicture();
    std::unique_ptr<CDib> GetLocatorPicture();

    /// The item's outside media file, from its kind and its RIN modulo 10,000 ("AU002345.mov").
    /// Throws qm::NotSupportedError for a kind without one (pictures, maps, articles, ...).
    QString GetMediaFileName() const;
    /// The folder of the item's media files; nullopt when it cannot be located.
    std::optional<QString> GetMediaDirectory(bool prompt) const;

private:
    void release();
    bool checkRecord() const;
    std::string_view recordText(std::uint32_t offset) const;
    std::string_view recordRange(std::uint32_t offset, std::uint32_t length) const;
    std::unique_ptr<CReferenceList>
    membersOfGroupsNamed(std::initializer_list<std::string_view> names) const;
    std::unique_ptr<CDib> fetchPicture(int component);
    std::uint32_t kind() const;

    CCompressedGraphic graphic_;
    std::unique_ptr<CReference> reference_;
    std::vector<GrfHotSpot> hotSpots_;
    std::vector<OverlayItem> namedItems_;
    mutable std::string captionCache_;
    bool preview_ = false;
    bool loaded_ = false;
};
