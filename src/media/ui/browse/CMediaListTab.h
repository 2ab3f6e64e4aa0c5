#pragma once

// The media list tab of the Browse Media window ("BROWSE MEDIA"): a reference-list tab with the
// source selector whose CURRENT list holds the media items (of the media kinds only) of the
// article or search on view, sorted by title. It reports its visibility to the feature window
// on show, and its close box asks its owner to hide it (the Browse Media window's pane toggle).

#include "media/ui/browse/CReferenceTab.h"

#include <functional>

class CMediaListTab : public CReferenceTab {
    Q_OBJECT
public:
    explicit CMediaListTab(QWidget* parent = nullptr);
    ~CMediaListTab() override;

    /// Keeps copies of the references of `list` whose kind is a media kind and lists them;
    /// nothing for null.
    void SetMediaList(const CReferenceList* list);
    const CReferenceList* GetMediaList() const { return media_.get(); }

    /// What closing the tab runs (the Browse Media window's pane toggle); it hides the tab
    /// while none is set.
    void SetCloseCommand(std::function<void()> command) { closeCommand_ = std::move(command); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<CReferenceList> media_;
    std::function<void()> closeCommand_;
};
