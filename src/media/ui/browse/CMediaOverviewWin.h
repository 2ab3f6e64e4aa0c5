#pragma once

// The overview tab of the Browse Media window ("OVERLAYS"): a reference-list tab without the
// source selector, in dark colours, listing the media of the current set. Selecting a picture
// (or a picture with sound) asks the parent window to show it (QMM_SHOWMEDIALIST, wParam -1,
// with the tab's references as the list); a double-click opens nothing.

#include "media/ui/browse/CReferenceTab.h"

class CMediaOverviewWin : public CReferenceTab {
    Q_OBJECT
public:
    explicit CMediaOverviewWin(QWidget* parent = nullptr);
    ~CMediaOverviewWin() override;

    qm::ColorRef GetCaptionBkColor() const override { return qm::paletteIndex(58); }
    qm::ColorRef GetActiveCaptionTextColor() const override { return qm::paletteIndex(10); }
    qm::ColorRef GetBkColor() const override { return 0x02404347; }

protected:
    void OnListSelChanged(const NMTreeView& notify) override;
    void OnListDoubleClick() override {}
};
