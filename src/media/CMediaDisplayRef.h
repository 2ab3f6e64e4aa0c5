#pragma once

// The navigation state of the Browse Media window: the media item on show and the media list
// it was chosen from. A window that wants an item shown builds one and posts it with
// QMM_SHOWMEDIALIST; once the item is shown the state goes onto the frame's history, which
// hands it (or a clone) back with QMM_RESTORESTATE.

#include "ui/CQMStateObj.h"

#include <cstdint>
#include <functional>
#include <memory>

class CReference;
class CReferenceList;

class CMediaDisplayRef : public CQMStateObj {
public:
    /// The kinds a media list holds: animations, videos, pictures, pictures with sound,
    /// simulations, QTVR items, sounds and bubble views.
    static constexpr std::uint32_t kMediaKinds = 0x11BE00;

    /// The RIN of the item linked to `item` (0 for none); by default read from the item's
    /// picture document.
    using LinkedRinLookup = std::function<std::uint32_t(const CReference& item)>;

    /// Titled "Media", feature 8005. Keeps a clone of `current` (none when null) and, when a
    /// `list` is given, a list of its media references in order: a reference with a known
    /// linked item is listed as that item, one whose linked item is not known yet as the item
    /// `lookup` finds (itself when none); the rest as clones. The caller keeps both arguments.
    CMediaDisplayRef(const CReference* current, const CReferenceList* list, int listShown,
                     const LinkedRinLookup& lookup = DocumentLinkedRin);
    CMediaDisplayRef(const CMediaDisplayRef& other);
    CMediaDisplayRef& operator=(const CMediaDisplayRef&) = delete;
    ~CMediaDisplayRef() override;

    /// Copies id, title, current item, list (media kinds only), list-shown flag and list source
    /// of `other`.
    void CopyFrom(const CMediaDisplayRef& other);

    /// The current item's disc; 1 without one.
    int GetDisc() const override;
    /// The current item's data folder; 1 without one (or for a kind without a folder).
    int GetLocationIndex() const override;
    std::unique_ptr<CQMStateObj> Clone() const override;

    /// Keeps a clone of `ref` as the current item (the caller keeps `ref`).
    void ReplaceCurrent(const CReference& ref);
    /// Keeps a copy of the media references of `list` as the state's list (none for null).
    void ReplaceMediaList(const CReferenceList* list);
    /// 1 when the window that built the state already shows the media list.
    void SetListShown(int shown) { listShown_ = shown; }
    /// The source the media list showed beside the item (CURRENT 0, ALL DISC 1 1, ALL DISC 2
    /// 2), kNoListSource until the item was shown.
    static constexpr int kNoListSource = -1;
    void SetListSource(int source) { listSource_ = source; }
    int GetListSource() const { return listSource_; }

    const CReference* GetCurrent() const { return current_.get(); }
    const CReferenceList* GetMediaList() const { return list_.get(); }
    int GetListShown() const { return listShown_; }

    /// The linked item of the item's picture document (FALSE preview); 0 when it does not open.
    static std::uint32_t DocumentLinkedRin(const CReference& item);

private:
    std::unique_ptr<CReference> current_;
    std::unique_ptr<CReferenceList> list_;
    int listShown_ = 0;
    int listSource_ = kNoListSource;
};
