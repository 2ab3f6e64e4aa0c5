/*
 * Two settings turn the shared reference tab into this pane, and a change of its selection becomes
 * a message that asks the parent window to show the chosen picture.
 */
#include "media/ui/browse/CMediaOverviewWin.h"

#include "data/reference/ReferenceList.h"
#include "data/rin/Rin.h"
#include "media/CMediaDisplayRef.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/CQMListWindow.h"

CMediaOverviewWin::CMediaOverviewWin(QWidget* parent)
    : CReferenceTab(parent)
{
    // Set here because Create reads the flag when it decides whether to build the radio buttons
    // and how far down the list starts.
    SetHasSelector(false);
    SetReportsVisibility(true);
}

CMediaOverviewWin::~CMediaOverviewWin() = default;

void CMediaOverviewWin::OnListSelChanged(const NMTreeView&)
{
    const CQMListWindow* list = referenceList();
    const auto* item =
        list ? reinterpret_cast<const CReference*>(list->GetItemParam(list->GetSelectedItem()))
             : nullptr;
    // A selection without a reference behind it, or one of another media kind, posts nothing.
    if (!item)
        return;
    const std::uint32_t kind = item->GetMediaType();
    if (kind != MEDIA_PICTURE && kind != MEDIA_PICTUREANDSOUND)
        return;
    CReferenceList listed;
    listedReferences().CopyAll(&listed);
    auto display = std::make_unique<CMediaDisplayRef>(item, &listed, 1);
    qm::postMessage<CMediaDisplayRef>(parentWidget(), qm::QMM_SHOWMEDIALIST, -1,
                                      std::move(display));
}
